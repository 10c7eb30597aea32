/*
 * Tells an X11 window manager how to treat SDL windows, hands the input focus to them and looks up
 * a session bus address on the display. The window calls first turn the SDL_Window into a display
 * and window pair through native_of and leave early when that pair tests false. Those that change
 * something end with XFlush, since Xlib would otherwise hold the requests in its buffer.
 * Activation takes one of two paths, depending on whether a window manager answers. The bus lookup
 * stands apart: it opens and closes an xcb connection of its own. A build without SDL's X11 driver
 * gets stubs.
 */
#include "platform/host/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>

#include "platform/host/sdl/x11_native.h"
#endif

namespace zelmor::x11 {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// False lets the server create a name that nobody has used yet, so a property can be set before
// any other program has mentioned it.
Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

// BadMatch belongs with the errors about gone windows because XSetInputFocus raises it for a
// window that was unmapped after is_viewable looked. The reported flag covers all other errors
// together: after the first, later ones are silent, even of another kind.
int on_error(Display* display, XErrorEvent* e) {
  if (e->error_code == BadWindow || e->error_code == BadDrawable || e->error_code == BadMatch) return 0;
  static bool reported = false;
  if (!reported) {
    char text[256] = "";
    XGetErrorText(display, e->error_code, text, sizeof text);
    std::fprintf(stderr, "X11 error passed over: %s (request %d)\n", text, e->request_code);
    reported = true;
  }
  return 0;
}

// IsViewable demands that the ancestors are mapped too, not just the window itself. A failed query
// counts as not viewable.
bool is_viewable(const Native& n) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(n.display, n.window, &attributes) && attributes.map_state == IsViewable;
}

// The result may also be None or PointerRoot; neither equals the id of a real window, so
// has_input_focus can compare without a special case.
Window focused_window(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  return focus;
}

void set_window_type(const Native& n, const char* type) {
  Atom value = atom(n.display, type);
  // Format 32 means an array of C longs to Xlib, whatever their size in memory, so the Atom can be
  // passed as it is.
  XChangeProperty(n.display, n.window, atom(n.display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&value), 1);
}

// The Motif hints' layout and bits, as window managers read them.
struct MotifHints {
  // Says which of the members below count; a member whose bit is missing here is ignored.
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long input_mode;
  unsigned long status;
};
constexpr unsigned long kHintFunctions = 1, kHintDecorations = 2;
// The two sets number the same idea differently: resizing is 2 among the functions but 4 among the
// decorations, so a bit of one must not be put in the other.
constexpr unsigned long kFunctionResize = 2, kFunctionMove = 4, kFunctionMinimize = 8, kFunctionMaximize = 16,
                        kFunctionClose = 32;
constexpr unsigned long kDecorBorder = 2, kDecorResize = 4, kDecorTitle = 8, kDecorMenu = 16, kDecorMinimize = 32,
                        kDecorMaximize = 64;

MotifHints motif_hints(const FrameStyle& frame) {
  // Moving and closing are offered whatever the style. With only resizable set, functions becomes
  // 4 + 32 + 2 = 38 and decorations 2 + 8 + 16 + 4 = 30.
  MotifHints h{kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
               kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  if (frame.resizable) h.functions |= kFunctionResize, h.decorations |= kDecorResize;
  if (frame.minimize_box) h.functions |= kFunctionMinimize, h.decorations |= kDecorMinimize;
  if (frame.maximize_box) h.functions |= kFunctionMaximize, h.decorations |= kDecorMaximize;
  return h;
}

// A window that cannot be resized keeps its minimum and maximum size at its present size.
void fix_size(const Native& n) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(n.display, n.window, &attributes)) return;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return;
  long supplied = 0;
  // The present hints are read first because setting them replaces the whole property.
  // XAllocSizeHints returns zeroed memory, so a window without hints starts from none.
  XGetWMNormalHints(n.display, n.window, hints, &supplied);
  hints->flags |= PMinSize | PMaxSize;
  hints->min_width = hints->max_width = attributes.width;
  hints->min_height = hints->max_height = attributes.height;
  XSetWMNormalHints(n.display, n.window, hints);
  XFree(hints);
}

}  // namespace

void tolerate_errors() {
  // The driver name is null until SDL's video is initialised, so a call before that installs
  // nothing. The handler is one for the whole process.
  if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") == 0) {
    XSetErrorHandler(on_error);
  }
}

void mark_as_popup(SDL_Window* window) {
  Native n = native_of(window);
  if (!n) return;
  // Null means that the window has no hints yet; then an empty set is used. Otherwise the existing
  // ones are kept and only the input member changes.
  XWMHints* hints = XGetWMHints(n.display, n.window);
  if (!hints) hints = XAllocWMHints();
  if (!hints) return;
  hints->flags |= InputHint;
  hints->input = False;
  XSetWMHints(n.display, n.window, hints);
  XFree(hints);
  XFlush(n.display);
}

void mark_as_owned(SDL_Window* window, SDL_Window* owner) {
  Native n = native_of(window);
  Native o = native_of(owner);
  // Both windows must resolve, or neither property is touched: no window is typed as a dialog
  // without also naming its owner.
  if (!n || !o) return;
  XSetTransientForHint(n.display, n.window, o.window);
  set_window_type(n, "_NET_WM_WINDOW_TYPE_DIALOG");
  XFlush(n.display);
}

void mark_as_unowned(SDL_Window* window) {
  Native n = native_of(window);
  if (!n) return;
  // Deleting a property that was never set is no error in X, so the window need not have had an
  // owner before.
  XDeleteProperty(n.display, n.window, XA_WM_TRANSIENT_FOR);
  set_window_type(n, "_NET_WM_WINDOW_TYPE_NORMAL");
  XFlush(n.display);
}

void set_frame(SDL_Window* window, const FrameStyle& frame) {
  Native n = native_of(window);
  if (!n) return;
  MotifHints hints = motif_hints(frame);
  Atom motif = atom(n.display, "_MOTIF_WM_HINTS");
  // The same atom is both the property's name and its type. The 5 counts the longs in MotifHints
  // and must follow any change to that struct.
  XChangeProperty(n.display, n.window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hints), 5);
  if (!frame.resizable) fix_size(n);
  XFlush(n.display);
}

bool window_manager_running(SDL_Window* any) {
  Native n = native_of(any);
  if (!n) return false;
  // A window manager names a window of its own on the root window, and that window names
  // itself; a property left behind by one that has gone names a window that does not exist.
  Atom check = atom(n.display, "_NET_SUPPORTING_WM_CHECK");
  auto named_window = [&](Window on) -> Window {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window found = 0;
    // Success alone proves little: Xlib also returns it for a missing property, with type None.
    // Hence the checks on type, format and count before the data is read.
    if (XGetWindowProperty(n.display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == XA_WINDOW && format == 32 && count == 1) {
      found = *reinterpret_cast<Window*>(data);
    }
    if (data) XFree(data);
    return found;
  };
  Window wm_window = named_window(DefaultRootWindow(n.display));
  // Asking a window that has gone raises BadWindow, so this relies on the handler from
  // tolerate_errors; with it, the second query gives 0 and the answer is false.
  return wm_window != 0 && named_window(wm_window) == wm_window;
}

bool has_input_focus(SDL_Window* window) {
  Native n = native_of(window);
  return n && focused_window(n.display) == n.window;
}

void give_input_focus(SDL_Window* window) {
  Native n = native_of(window);
  if (!n) return;
  if (is_viewable(n)) XSetInputFocus(n.display, n.window, RevertToParent, CurrentTime);
  XFlush(n.display);
}

bool activate(SDL_Window* window) {
  Native n = native_of(window);
  if (!n) return false;
  if (!window_manager_running(window)) {
    XRaiseWindow(n.display, n.window);
    if (is_viewable(n)) XSetInputFocus(n.display, n.window, RevertToParent, CurrentTime);
    XFlush(n.display);
    return true;
  }
  // Asked as a pager would: the request follows the user's own click, which a window manager
  // that prevents focus stealing would otherwise hold against it.
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = n.window;
  e.xclient.message_type = atom(n.display, "_NET_ACTIVE_WINDOW");
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;
  e.xclient.data.l[1] = CurrentTime;
  // The event goes to the root window with the substructure masks because that is where a window
  // manager listens; the window to activate is named inside the event.
  XSendEvent(n.display, DefaultRootWindow(n.display), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XRaiseWindow(n.display, n.window);
  XFlush(n.display);
  return true;
}

namespace {

// The machine's id as D-Bus reads it: 32 hexadecimal digits, from its own file or the system's.
std::string machine_id() {
  for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char text[64] = {};
    // One byte stays free, and a file longer than the id gives more than 32 characters and fails
    // the check below. A usual file of 32 digits and a newline reads as 33 bytes and is trimmed to
    // 32.
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    std::string id(text, n > 0 ? static_cast<size_t>(n) : 0);
    while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
    bool hex = id.size() == 32;
    for (char c : id) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (hex) return id;
  }
  return {};
}

}  // namespace

std::string session_bus_on_display() {
  // The bus's launcher owns a selection named after the user and the machine; its window holds
  // the address as a string property. Four requests on a bare connection, without Xlib's own
  // set-up of a display.
  const char* display_name = std::getenv("DISPLAY");
  std::string machine = machine_id();
  const passwd* user = getpwuid(getuid());
  if (!display_name || !*display_name || machine.empty() || !user || !user->pw_name) return {};
  // xcb_connect returns an object even when it fails, so the error path must disconnect as well.
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return {};
  }
  std::string selection = std::string("_DBUS_SESSION_BUS_SELECTION_") + user->pw_name + "_" + machine;
  const char kAddress[] = "_DBUS_SESSION_BUS_ADDRESS";
  // Atoms that do not exist yet mean that no bus was ever announced on this display.
  auto atom = [c](xcb_intern_atom_cookie_t cookie) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
  };
  // The 1 asks only for an existing atom, so the lookup leaves no new name on the server. Both
  // requests go out before either reply is awaited, which saves a round trip.
  xcb_intern_atom_cookie_t selection_asked =
      xcb_intern_atom(c, 1, static_cast<uint16_t>(selection.size()), selection.c_str());
  xcb_intern_atom_cookie_t address_asked = xcb_intern_atom(c, 1, sizeof kAddress - 1, kAddress);
  xcb_atom_t selection_atom = atom(selection_asked);
  xcb_atom_t address_atom = atom(address_asked);
  std::string address;
  if (selection_atom != XCB_ATOM_NONE && address_atom != XCB_ATOM_NONE) {
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection_atom), nullptr);
    if (owner && owner->owner != XCB_WINDOW_NONE) {
      xcb_get_property_reply_t* value = xcb_get_property_reply(
          c, xcb_get_property(c, 0, owner->owner, address_atom, XCB_ATOM_STRING, 0, 1024), nullptr);
      // The length 1024 counts units of four bytes, so up to 4096 bytes fit. A longer value leaves
      // bytes_after above 0 and is refused rather than cut short.
      if (value && value->type == XCB_ATOM_STRING && value->format == 8 && value->bytes_after == 0) {
        // The value has no closing NUL, so its length must be passed along.
        address.assign(static_cast<const char*>(xcb_get_property_value(value)),
                       static_cast<size_t>(xcb_get_property_value_length(value)));
      }
      std::free(value);
    }
    std::free(owner);
  }
  xcb_disconnect(c);
  return address;
}

#else

void tolerate_errors() {}
void mark_as_popup(SDL_Window*) {}
void mark_as_owned(SDL_Window*, SDL_Window*) {}
void mark_as_unowned(SDL_Window*) {}
void set_frame(SDL_Window*, const FrameStyle&) {}
bool window_manager_running(SDL_Window*) { return false; }
bool has_input_focus(SDL_Window*) { return false; }
void give_input_focus(SDL_Window*) {}
bool activate(SDL_Window*) { return false; }
std::string session_bus_on_display() { return {}; }

#endif

}  // namespace zelmor::x11
