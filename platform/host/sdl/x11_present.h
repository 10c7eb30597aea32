// Presenting a top-level window's pixels straight from the memory they are drawn in: a SysV
// shared-memory segment that the X server reads (MIT-SHM), one per surface, so the pixels are
// held once and a present is one request for the damaged part. Used when the video driver is
// X11, the display offers MIT-SHM and the window's visual is 24- or 32-bit TrueColor laid out
// as the surface is (red 0xFF0000, green 0xFF00, blue 0xFF, in the machine's byte order); in
// every other case the SDL host copies into SDL's window surface as before.
#pragma once

#include <cstdint>

#include "platform/window/manager.h"

struct SDL_Window;

namespace zelmor::x11 {

// Turns shared images on or off for the surfaces allocated from now on (off until the host
// opens on X11 and asks for them).
void use_shared_images(bool on);

// A block of width x height pixels in a shared segment, or an empty one when shared images are
// off or the display lacks MIT-SHM. The segment is made known to the X server as soon as the
// display is (attach_shared_images); until then it is plain memory.
SurfacePixels shared_pixels(int width, int height);

// The display of this SDL window is the one to attach to: the blocks made so far are attached
// to it, and the later ones as they are made. The first call asks whether it has MIT-SHM.
void attach_shared_images(SDL_Window* window);

// Shows the part (x, y, w, h) of the surface in the SDL window straight from its shared block,
// and waits until the server has read it. False, having done nothing, when the surface has no
// attached block or the window cannot show it: the caller copies in the old way.
bool present_shared(SDL_Window* window, const Surface& surface, int x, int y, int w, int h);

// The SDL window goes: what was kept for it is freed.
void forget_window(SDL_Window* window);

}  // namespace zelmor::x11
