// A host that shows nothing and never waits: a test derives from it and overrides only what it
// looks at (the clock, the scale, a script run when the loop waits).
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/manager.h"

namespace support {

class QuietHost : public zelmor::Host {
 public:
  void window_shown(HWND, bool) override {}
  void window_moved(HWND, const RECT&) override {}
  void window_title(HWND, const std::string&) override {}
  void window_icon(HWND, HICON) override {}
  void window_destroyed(HWND) override {}
  void present(HWND, const zelmor::Surface&) override {}
  bool wait_for_input(int) override { return false; }
  std::uint64_t now_ms() override { return 0; }
  SIZE screen_size() override { return SIZE{800, 600}; }
  std::string clipboard_text() override { return {}; }
  void set_clipboard_text(const std::string&) override {}
};

}  // namespace support
