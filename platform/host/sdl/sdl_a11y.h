// The SDL host's side of the accessibility bridge: starting it, and waiting for native events
// while GLib's sources (the bridge's bus connection) get their turn.
#pragma once

#include <SDL.h>

namespace zelmor {

// Starts the bridge when the session has an accessibility bus; quiet when it has none.
void start_sdl_accessibility();
void stop_sdl_accessibility();
// SDL_WaitEventTimeout (timeout_ms -1: SDL_WaitEvent), giving GLib's sources their turn while
// the bridge runs. any_window is one of our native windows, whose display connection is
// waited on; null before the first window exists.
int wait_sdl_event(SDL_Event* event, int timeout_ms, SDL_Window* any_window);

}  // namespace zelmor
