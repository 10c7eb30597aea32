// A top-level window that does nothing but hold the windows a test puts in it.
#pragma once

#include "platform/window/window.h"

namespace support {

// A visible popup whose procedure is DefWindowProc, at the top-left of the screen unless the
// test places it.
inline HWND make_plain_window(int width, int height, POINT at = {0, 0}) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = "SupportPlainWindow";
  RegisterClass(&wc);  // already there after the first test
  return CreateWindowEx(0, "SupportPlainWindow", "", WS_POPUP | WS_VISIBLE, at.x, at.y, width, height, nullptr, nullptr,
                        nullptr, nullptr);
}

}  // namespace support
