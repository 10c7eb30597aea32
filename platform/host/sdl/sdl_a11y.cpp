#include "platform/host/sdl/sdl_a11y.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdint>

#include "platform/a11y/bridge.h"

namespace zelmor {

namespace {

// The display connection's descriptor, -1 when it cannot be known.
int display_fd(SDL_Window* window) {
  if (!window) return -1;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
}

}  // namespace

void start_sdl_accessibility() { a11y::start_bridge(); }
void stop_sdl_accessibility() { a11y::stop_bridge(); }

int wait_sdl_event(SDL_Event* event, int timeout_ms, SDL_Window* any_window) {
  if (!a11y::bridge_running()) return timeout_ms < 0 ? SDL_WaitEvent(event) : SDL_WaitEventTimeout(event, timeout_ms);
  // Waits on the display's descriptor and GLib's together. Without a descriptor to wait on
  // (no window yet, another display system) the wait goes in short slices.
  int fd = display_fd(any_window);
  int slice = fd >= 0 ? 500 : 10;
  std::uint64_t start = SDL_GetTicks64();
  for (;;) {
    // What the bridge did may have queued messages: the window manager looks at its queue.
    if (a11y::dispatch_pending()) return SDL_PollEvent(event);
    if (SDL_PollEvent(event)) return 1;
    int left = -1;
    if (timeout_ms >= 0) {
      left = timeout_ms - static_cast<int>(SDL_GetTicks64() - start);
      if (left <= 0) return 0;
    }
    if (a11y::wait_for(fd, left < 0 ? slice : std::min(left, slice))) return SDL_PollEvent(event);
  }
}

}  // namespace zelmor
