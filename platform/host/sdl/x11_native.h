// The X11 side of an SDL window, for the sources that speak X11 (x11_window.cpp,
// x11_present.cpp). Only included where SDL was built with its X11 driver.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace zelmor::x11 {

struct Native {
  Display* display = nullptr;
  Window window = 0;
  explicit operator bool() const { return display != nullptr; }
};

// The window's display and X window; empty when it is not an X11 window.
inline Native native_of(SDL_Window* window) {
  if (!window) return {};
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return Native{info.info.x11.display, info.info.x11.window};
}

}  // namespace zelmor::x11
