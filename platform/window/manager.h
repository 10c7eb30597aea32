// What the window manager offers to the rest of the platform: the host interface, input from
// the host, the surfaces that painting draws on, per-window control state and idle hooks.
// The control, its editors and the demonstration never include it. Outside platform/ it is
// included by the window manager's own tests (tests/platform/window), by the tests and
// benchmarks that make or install a host or read surfaces and the top-level windows themselves
// (tests/support/quiet_host.h, tests/soak, bench/), and, through the hosts' headers, by
// whatever drives a host. A test or benchmark that needs only a fresh start and pumping
// includes platform/window/testing.h instead.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/window.h"

// The input method's text being composed, for the focused window: wParam the cursor (a byte
// offset into the text), lParam a const char* to the UTF-8 text, empty when composing ended.
// The text lives until the next input is taken from the queue; a window copies what it keeps.
#define WM_COMPOSITION 0x03E0

namespace zelmor {

// A surface's block of pixels: the window manager's own memory, or a block that the host
// supplied (Host::surface_pixels), which goes back to the host through its release when the
// surface is resized or goes.
class SurfacePixels {
 public:
  using Release = void (*)(void* context);
  SurfacePixels() = default;
  // A host's block of count pixels; release(context) is called once, when it is given up.
  SurfacePixels(std::uint32_t* data, std::size_t count, Release release, void* context)
      : data_(data), size_(count), release_(release), context_(context) {}
  SurfacePixels(SurfacePixels&& other) noexcept { take(other); }
  SurfacePixels& operator=(SurfacePixels&& other) noexcept {
    if (this != &other) {
      give_back();
      take(other);
    }
    return *this;
  }
  SurfacePixels(const SurfacePixels&) = delete;
  SurfacePixels& operator=(const SurfacePixels&) = delete;
  ~SurfacePixels() { give_back(); }

  std::uint32_t* data() { return data_; }
  const std::uint32_t* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint32_t& operator[](std::size_t i) { return data_[i]; }
  const std::uint32_t& operator[](std::size_t i) const { return data_[i]; }
  // count pixels of one value: the block in place when it has that size, else memory of the
  // window manager's own in place of it.
  void assign(std::size_t count, std::uint32_t value) {
    if (count != size_) {
      give_back();
      owned_.reset(new std::uint32_t[count]);
      data_ = owned_.get();
      size_ = count;
    }
    std::fill(data_, data_ + size_, value);
  }
  // The host's context for its block when release is that host's own, null otherwise.
  void* host_block(Release release) const { return release_ == release ? context_ : nullptr; }

 private:
  void give_back() {
    if (release_) release_(context_);
    owned_.reset();
    data_ = nullptr;
    size_ = 0;
    release_ = nullptr;
    context_ = nullptr;
  }
  void take(SurfacePixels& other) {
    owned_ = std::move(other.owned_);
    data_ = other.data_;
    size_ = other.size_;
    release_ = other.release_;
    context_ = other.context_;
    other.data_ = nullptr;
    other.size_ = 0;
    other.release_ = nullptr;
    other.context_ = nullptr;
  }
  std::unique_ptr<std::uint32_t[]> owned_;
  std::uint32_t* data_ = nullptr;
  std::size_t size_ = 0;
  Release release_ = nullptr;
  void* context_ = nullptr;
};

// The pixels of one top-level window: 32-bit premultiplied ARGB, row after row. width and
// height count device pixels: the window's logical size times the scale, each edge rounded
// with device_coordinate.
struct Surface {
  int width = 0;
  int height = 0;
  double scale = 1.0;  // device pixels per logical pixel
  SurfacePixels pixels;
  // The part drawn since the host was last given the surface, in device pixels; empty when
  // nothing was. A host may send only this part to the screen.
  RECT damage{};
  int stride_bytes() const { return width * 4; }
};

// The device pixel where a logical coordinate starts at a scale: logical x scale, rounded to
// the nearest pixel. Every edge goes through this one rounding, so shapes that meet in
// logical pixels meet in device pixels too, and a one-pixel line is never thinner than one
// device pixel (the scale is at least 1).
inline int device_coordinate(int logical, double scale) {
  return scale == 1.0 ? logical : static_cast<int>(std::floor(logical * scale + 0.5));
}

// Where pixels go and input comes from. One host is installed at a time; hosts turn native
// input into calls of the input functions below and present what painting drew.
//
// Coordinates and the desktop's scale. Every coordinate the program sees is a logical pixel
// at 96 dots per inch, as a classic program that knows nothing of high resolutions saw them:
// window rectangles, client points, mouse positions, system metrics, the screen size, and
// GetDeviceCaps(LOGPIXELSX) answers 96 at any scale. Only the surfaces are in device pixels:
// a top-level window's surface holds its logical size times scale(), and the drawing layer
// draws text, shapes and icons at that resolution. A host places its native windows at
// logical positions times the scale and divides native input positions by it, so that an
// application's pixel arithmetic works unchanged at 150 % or 200 %.
class Host {
 public:
  virtual ~Host() = default;
  // Device pixels per logical pixel, 1 or more; read when a surface is allocated. A host
  // decides it once, before the first window shows.
  virtual double scale() const { return 1.0; }
  // A top-level window (dialog or popup) was shown, hidden, moved, resized, retitled, given an
  // icon or destroyed.
  virtual void window_shown(HWND top, bool shown) = 0;
  virtual void window_moved(HWND top, const RECT& screen_rect) = 0;
  virtual void window_title(HWND top, const std::string& title) = 0;
  virtual void window_icon(HWND top, HICON icon) = 0;
  virtual void window_destroyed(HWND top) = 0;
  // The platform made a shown top-level window the active one on its own (a click on a window
  // that its modal dialog disables brings the dialog forward): the desktop should raise it and
  // give it the keyboard. A host without a desktop has nothing to do.
  virtual void bring_to_front(HWND /*top*/) {}
  // The surface of a top-level window holds new pixels.
  virtual void present(HWND top, const Surface& surface) = 0;
  // A block for the pixels of a top-level window's surface of width x height device pixels,
  // asked for each time the surface is allocated; an empty one (the default) has the window
  // manager allocate its own. A host supplies one that it can show without a copy.
  virtual SurfacePixels surface_pixels(HWND /*top*/, int /*width*/, int /*height*/) { return {}; }
  // Blocks until native input arrived (and was fed to the input functions) or timeout_ms
  // passed; -1 waits without a limit. Answers false when nothing can ever arrive.
  virtual bool wait_for_input(int timeout_ms) = 0;
  // Milliseconds of a monotonic clock.
  virtual std::uint64_t now_ms() = 0;
  virtual SIZE screen_size() = 0;
  virtual std::string clipboard_text() = 0;
  virtual void set_clipboard_text(const std::string& text) = 0;
  // Where the caret of the focused text field is, in screen coordinates, so that an input
  // method can put its candidate list beside it. Hosts without input methods ignore it.
  virtual void text_input_rect(const RECT& /*screen_rect*/) {}
  // The pointer's shape over the program's windows is now this cursor (SetCursor); null hides
  // it. A host without a pointer ignores it.
  virtual void set_cursor(HCURSOR /*cursor*/) {}
};

// Installs the host; the window manager does not own it. Without a host the manager runs
// with a built-in clock and never waits.
void set_host(Host* host);
Host* host();

// Input from the host, in screen coordinates. Each call queues input that the message loop
// turns into messages for the window under the cursor, the capture or the focus.
enum class MouseButton { left, right, middle };
void input_mouse_move(POINT screen);
// The pointer left every window of the program (it went to another program or the desktop).
void input_mouse_gone();
void input_mouse_button(POINT screen, MouseButton button, bool down);
void input_mouse_wheel(POINT screen, int delta);
void input_key(UINT vk, bool down);
// Typed text, one WM_CHAR per code point after TranslateMessage.
void input_text(const std::string& utf8);
// Text that an input method is composing and has not yet typed, with its cursor as a byte
// offset into it; empty text when composing ended. It reaches the focus as WM_COMPOSITION.
// Committed text comes afterwards through input_text.
void input_composition(const std::string& utf8, std::size_t cursor);
// A text field with the focus tells where its caret is (client coordinates of hwnd); the
// host hears it in screen coordinates (Host::text_input_rect).
void set_text_input_rect(HWND hwnd, const RECT& client_rect);
// The program gained or lost the desktop's focus.
void input_app_focus(bool gained);
// The user asked to close a top-level window (its close box).
void input_close(HWND top);
// The user made a top-level window the active one (clicked its frame, switched to it).
void input_activate(HWND top);

// The surface of a top-level window, null for a child or a stale handle.
Surface* window_surface(HWND top);
// A painter drew on a window's surface; its top-level window is presented when the loop next
// goes idle.
void note_drawn(HWND hwnd);

// Where a window's pixels are on its top-level surface.
struct PaintGeometry {
  Surface* surface = nullptr;
  POINT window_origin{};       // top-left of the window rectangle, in surface coordinates
  POINT client_origin{};       // top-left of the client area, in surface coordinates
  RECT visible_client{};       // the client area cut to its ancestors' client areas, surface coordinates
  RECT visible_window{};       // the window rectangle cut the same way
  std::vector<RECT> children;  // visible child windows, surface coordinates, to clip out
};
bool paint_geometry(HWND hwnd, PaintGeometry* out);
// Takes and clears the window's invalid area (client coordinates); false when it had none.
bool take_update_rect(HWND hwnd, RECT* rect, bool* erase);
// Non-client insets of a window: left, top, right and bottom border widths plus scroll bars.
RECT nonclient_insets(HWND hwnd);

// Per-window data of a control's own window procedure. It lives as long as the window's record,
// that is until the outermost dispatch that reaches the window has returned, so a control may
// keep using it after a notification whose handler destroyed the window.
class WindowState {
 public:
  virtual ~WindowState() = default;
};
// A tag per state type, so that asking for a window's state by its exact type needs no
// run-time type search; a state asked for by one of its bases still finds it by a cast.
template <typename T>
const void* window_state_tag() {
  static const char tag = 0;
  return &tag;
}
void set_window_state_tagged(HWND hwnd, std::unique_ptr<WindowState> state, const void* tag);
template <typename T>
void set_window_state(HWND hwnd, std::unique_ptr<T> state) {
  set_window_state_tagged(hwnd, std::move(state), window_state_tag<T>());
}
WindowState* window_state(HWND hwnd, const void** tag = nullptr);

struct WindowRecord;  // the window manager's own record of a window

// The records of live windows. A handle names its record's slot in its low bits and the
// window's creation serial above them, so a lookup is an index and one comparison, and a slot
// used again by a later window never answers for an earlier window's handle. A slot keeps the
// window's state beside the record, so that a control's procedure finds its state inline.
class WindowTable {
 public:
  static constexpr int kSlotBits = 20;
  static constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;

  WindowRecord* find(HWND hwnd) const {
    const Slot* s = slot_of(hwnd);
    return s ? s->record.get() : nullptr;
  }
  // The state of a live window if it was set as the type of this tag, else null.
  WindowState* state_if(HWND hwnd, const void* tag) const {
    const Slot* s = slot_of(hwnd);
    return s && s->state_tag == tag ? s->state : nullptr;
  }
  // Gives the record its handle and keeps it; null when every slot is taken.
  HWND add(std::unique_ptr<WindowRecord> record);
  // Hands back the record of a live window, which the table then forgets.
  std::unique_ptr<WindowRecord> remove(HWND hwnd);
  // What the record of a live window now holds as its state (the record owns it).
  void note_state(HWND hwnd, WindowState* state, const void* tag);

 private:
  // A slot holds its record's handle beside the record, so a lookup reads one place; a free
  // slot's handle is null.
  struct Slot {
    HWND handle = nullptr;
    std::unique_ptr<WindowRecord> record;
    WindowState* state = nullptr;
    const void* state_tag = nullptr;
  };
  const Slot* slot_of(HWND hwnd) const {
    std::uintptr_t slot = (reinterpret_cast<std::uintptr_t>(hwnd) & kSlotMask) - 1;
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    return s.handle == hwnd ? &s : nullptr;
  }
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
  std::uint64_t serial_ = 0x10;
};

// The window table, made before any other static object of the program and gone after them.
extern WindowTable g_window_table;

// A state set as a type derived from T, found by a cast.
template <typename T>
[[gnu::noinline]] T* window_state_by_base(HWND hwnd) {
  const void* tag = nullptr;
  WindowState* state = window_state(hwnd, &tag);
  if (!state || tag == window_state_tag<T>()) return nullptr;
  return dynamic_cast<T*>(state);
}
template <typename T>
inline T* window_state_as(HWND hwnd) {
  if (WindowState* state = g_window_table.state_if(hwnd, window_state_tag<T>())) return static_cast<T*>(state);
  return window_state_by_base<T>(hwnd);
}

// The object that the class library attached to a window, null when none or for a stale handle.
// The class library keeps its own map as the record of attachments; this is the fast way there.
void set_window_object(HWND hwnd, void* object);
void* window_object(HWND hwnd);
// The procedure that answers for windows through their attached object (the class library's),
// and the call it makes with that object. A message for a window whose procedure is this one and
// that has an object goes to `dispatch` with the object at once, as the procedure itself would
// send it, without looking the object up again.
using ObjectDispatch = LRESULT (*)(void* object, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
void set_object_procedure(WNDPROC procedure, ObjectDispatch dispatch);

// A control's notification to its parent (the owner of a top-level window): fills hdr as
// coming from the window (its handle, its control id, 0 unless it is a child, and the code)
// and sends it as WM_NOTIFY, answering what the parent answered; 0 without a parent. The same
// as GetDlgCtrlID, GetParent and SendMessage in turn, with the window looked up once.
LRESULT send_notify(HWND from, NMHDR* hdr, UINT code);
// The style word of a live window, read in place by the window's own procedure: it stays
// where it is for as long as the window's record and so the state that the procedure set.
// Null for a stale handle.
const DWORD* window_style_word(HWND hwnd);

// Named data that one control keeps on another window (an up-down on its buddy), freed with
// that window's record. Setting a name again replaces its data.
void set_window_property(HWND hwnd, const std::string& name, std::unique_ptr<WindowState> value);
WindowState* window_property(HWND hwnd, const std::string& name);
void remove_window_property(HWND hwnd, const std::string& name);

// The clipboard's text: the host's, or the program's own while no host is installed.
std::string clipboard_text();
void set_clipboard_text(const std::string& text);

// Called for every new window right after its record exists and before WM_NCCREATE, so that
// the class library can attach the object that is creating the window. One hook at a time.
void set_creation_hook(void (*hook)(HWND hwnd));

// Hooks that the drawing layer installs so that default processing can paint frames and
// backgrounds without the window manager knowing about drawing.
struct PaintHooks {
  void (*paint_frame)(HWND hwnd) = nullptr;               // WM_NCPAINT
  BOOL (*erase_background)(HWND hwnd, HDC dc) = nullptr;  // WM_ERASEBKGND
  HCURSOR arrow = nullptr;                                // WM_SETCURSOR over a window whose class has no cursor
};
void set_paint_hooks(const PaintHooks& hooks);
const PaintHooks& paint_hooks();

// Called, in order of registration, each time the message loop runs out of work.
void add_idle_hook(std::function<void()> hook);
// The top-level windows, bottom of the Z order first.
std::vector<HWND> top_level_windows();
// Runs the queue until nothing is left to do (posted messages, input, painting, due timers).
void pump_until_idle();
// Destroys every window, forgets the timers, queue, focus and capture: a fresh start for tests.
void reset();

}  // namespace zelmor
