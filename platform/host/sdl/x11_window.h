// What the SDL host asks of an X11 desktop beyond what SDL offers: the hints that tell a window
// manager how to treat a window (a drop-down, a dialog over its owner, the frame's buttons), and
// the input focus handed between our own windows. On any other video driver each call does
// nothing and each question answers false.
//
// This file, x11_present.h, x11_native.h and their sources are the only places that know about
// X11.
#pragma once

#include <string>

struct SDL_Window;

namespace zelmor::x11 {

// The buttons and borders that a window's styles allow.
struct FrameStyle {
  bool resizable = false;  // a sizing border
  bool minimize_box = false;
  bool maximize_box = false;
};

// Xlib's answer to an error is to end the program, and requests race with windows going all
// the time (SDL wakes its own event wait through a window that may just have gone). Installed
// once the display is open: errors about a window that is gone are passed over, any other is
// reported once on standard error, and the program goes on.
void tolerate_errors();

// A drop-down: it never accepts the input focus (WM_HINTS input False).
void mark_as_popup(SDL_Window* window);
// An owned window: transient for its owner and typed as a dialog.
void mark_as_owned(SDL_Window* window, SDL_Window* owner);
// A window of its own: no transient-for hint at all, typed as a normal window.
void mark_as_unowned(SDL_Window* window);
// The functions and decorations the window manager offers (_MOTIF_WM_HINTS); a window that
// cannot be resized also keeps its minimum and maximum size at its present size.
void set_frame(SDL_Window* window, const FrameStyle& frame);

// A window manager runs on the display (one announces itself on the root window).
bool window_manager_running(SDL_Window* any);
// The window has the X input focus.
bool has_input_focus(SDL_Window* window);
// Gives the X input focus to a mapped window, which falls back to its parent if it goes.
void give_input_focus(SDL_Window* window);
// Raises the window and makes it the active one: through the window manager when one runs,
// else by taking the input focus directly. False when the window is not an X11 window.
bool activate(SDL_Window* window);

// The address of the session bus that the display already serves to this user on this machine
// (the bus that D-Bus's autolaunch through the display would find and otherwise start), empty
// when there is none or no display to ask. It asks the display named by DISPLAY over a
// connection of its own.
std::string session_bus_on_display();

}  // namespace zelmor::x11
