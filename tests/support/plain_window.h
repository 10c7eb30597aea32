// A top-level window that does nothing but hold the windows a test puts in it.
#pragma once

#include "platform/window/window.h"

namespace support {

// A visible popup at the top-left of the screen whose procedure is DefWindowProc.
inline HWND make_plain_window(int width, int height) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = "SupportPlainWindow";
  RegisterClass(&wc);  // already there after the first test
  return CreateWindowEx(0, "SupportPlainWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                        nullptr, nullptr);
}

}  // namespace support
