#include "platform/host/sdl/x11_present.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include "platform/host/sdl/x11_native.h"
#endif

namespace zelmor::x11 {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// A surface's block: the segment, and once the server knows it, the image over it.
struct SharedImage {
  XShmSegmentInfo segment{};
  int width = 0;
  int height = 0;
  XImage* image = nullptr;  // set while the server has the segment attached
  Display* display = nullptr;
};

// A window that shows shared images: its X window and a graphics context for it.
struct Target {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  bool fits = false;
};

struct Presenter {
  bool on = false;
  bool display_known = false;  // attach_shared_images has looked at the display
  Display* display = nullptr;  // the display to attach to, null when it cannot take shared images
  Visual* visual = nullptr;
  int depth = 0;
  int opcode = 0;                        // MIT-SHM's major opcode, to tell its errors
  std::vector<SharedImage*> unattached;  // blocks made before the display was known
  std::unordered_map<SDL_Window*, Target> targets;
};

// Never destroyed: the window manager's surfaces give their blocks back when it goes, which
// is after every other static object.
Presenter& presenter() {
  static Presenter* p = new Presenter;
  return *p;
}

// The server's answer to an attach comes later, as an error if any: caught here while the
// attach is waited for.
bool g_attach_failed = false;
int trap_attach_error(Display*, XErrorEvent* e) {
  if (e->request_code == presenter().opcode) g_attach_failed = true;
  return 0;
}

void destroy_image(XImage* image) {
  // The pixels are the segment's, and the segment's description is ours: Xlib frees neither.
  image->data = nullptr;
  image->obdata = nullptr;
  XDestroyImage(image);
}

// Makes the segment known to the server; a block that fails to attach stays plain memory,
// shown by copying.
void attach(SharedImage* s) {
  Presenter& p = presenter();
  XImage* image = XShmCreateImage(p.display, p.visual, static_cast<unsigned>(p.depth), ZPixmap, s->segment.shmaddr,
                                  &s->segment, static_cast<unsigned>(s->width), static_cast<unsigned>(s->height));
  if (!image || image->bits_per_pixel != 32 || image->bytes_per_line != s->width * 4) {
    if (image) destroy_image(image);
    return;
  }
  g_attach_failed = false;
  auto previous = XSetErrorHandler(trap_attach_error);
  Status sent = XShmAttach(p.display, &s->segment);
  XSync(p.display, False);
  XSetErrorHandler(previous);
  if (!sent || g_attach_failed) {
    destroy_image(image);
    return;
  }
  s->image = image;
  s->display = p.display;
}

void release_shared(void* context) {
  auto* s = static_cast<SharedImage*>(context);
  if (s->image) {
    XShmDetach(s->display, &s->segment);
    XSync(s->display, False);
    destroy_image(s->image);
  }
  auto& unattached = presenter().unattached;
  unattached.erase(std::remove(unattached.begin(), unattached.end(), s), unattached.end());
  shmdt(s->segment.shmaddr);
  delete s;
}

// A visual whose pixels are the surface's: 32 bits each, red, green and blue where Cairo's
// ARGB32 keeps them, in this machine's byte order. SDL prefers a DirectColor visual for its
// windows where the screen has one, and gives the window a colormap of identity ramps, so that
// shows the pixels as TrueColor does (SDL's own window surface relies on the same).
bool visual_fits(Display* display, const Visual* visual, int depth) {
  const std::uint32_t probe = 1;
  bool little_endian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
  return visual && (depth == 24 || depth == 32) && (visual->c_class == TrueColor || visual->c_class == DirectColor) &&
         visual->red_mask == 0xFF0000 && visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF &&
         ImageByteOrder(display) == (little_endian ? LSBFirst : MSBFirst);
}

void learn_display(SDL_Window* window) {
  Presenter& p = presenter();
  p.display_known = true;
  Display* d = native_of(window).display;
  int event = 0, error = 0;
  if (d && XShmQueryExtension(d) && XQueryExtension(d, "MIT-SHM", &p.opcode, &event, &error)) {
    int screen = DefaultScreen(d);
    if (visual_fits(d, DefaultVisual(d, screen), DefaultDepth(d, screen))) {
      p.display = d;
      p.visual = DefaultVisual(d, screen);
      p.depth = DefaultDepth(d, screen);
    }
  }
  std::vector<SharedImage*> waiting;
  waiting.swap(p.unattached);
  if (p.display) {
    for (SharedImage* s : waiting) attach(s);
  }
}

Target& target_of(SDL_Window* window) {
  Presenter& p = presenter();
  auto found = p.targets.find(window);
  if (found != p.targets.end()) return found->second;
  Target& t = p.targets[window];
  Native native = native_of(window);
  t.display = native.display;
  t.window = native.window;
  XWindowAttributes attributes;
  if (t.display && t.display == p.display && XGetWindowAttributes(t.display, t.window, &attributes) &&
      attributes.depth == p.depth && visual_fits(t.display, attributes.visual, attributes.depth)) {
    t.gc = XCreateGC(t.display, t.window, 0, nullptr);
    t.fits = t.gc != nullptr;
  }
  return t;
}

}  // namespace

void use_shared_images(bool on) { presenter().on = on; }

SurfacePixels shared_pixels(int width, int height) {
  Presenter& p = presenter();
  if (!p.on || (p.display_known && !p.display) || width <= 0 || height <= 0) return {};
  std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  int id = shmget(IPC_PRIVATE, count * 4, IPC_CREAT | 0600);
  if (id < 0) return {};
  void* address = shmat(id, nullptr, 0);
  // Marked for removal at once, the segment goes when its last user detaches, whatever becomes
  // of the process. Linux lets the X server attach it still; a server that cannot fails the
  // attach, and the block stays plain memory.
  shmctl(id, IPC_RMID, nullptr);
  if (address == reinterpret_cast<void*>(-1)) return {};
  auto* s = new SharedImage;
  s->segment.shmid = id;
  s->segment.shmaddr = static_cast<char*>(address);
  s->segment.readOnly = True;
  s->width = width;
  s->height = height;
  if (p.display_known) attach(s);
  else p.unattached.push_back(s);
  return SurfacePixels(static_cast<std::uint32_t*>(address), count, release_shared, s);
}

void attach_shared_images(SDL_Window* window) {
  if (presenter().on && !presenter().display_known && window) learn_display(window);
}

bool present_shared(SDL_Window* window, const Surface& surface, int x, int y, int w, int h) {
  auto* s = static_cast<SharedImage*>(surface.pixels.host_block(release_shared));
  if (!s || !s->image || s->width != surface.width || s->height != surface.height) return false;
  Target& t = target_of(window);
  if (!t.fits) return false;
  if (w <= 0 || h <= 0) return true;
  XShmPutImage(t.display, t.window, t.gc, s->image, x, y, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h),
               False);
  // The next frame may draw into the segment only once the server has read this one.
  XSync(t.display, False);
  return true;
}

void forget_window(SDL_Window* window) {
  Presenter& p = presenter();
  auto found = p.targets.find(window);
  if (found == p.targets.end()) return;
  if (found->second.gc) XFreeGC(found->second.display, found->second.gc);
  p.targets.erase(found);
}

#else

void use_shared_images(bool) {}
SurfacePixels shared_pixels(int, int) { return {}; }
void attach_shared_images(SDL_Window*) {}
bool present_shared(SDL_Window*, const Surface&, int, int, int, int) { return false; }
void forget_window(SDL_Window*) {}

#endif

}  // namespace zelmor::x11
