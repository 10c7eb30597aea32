/*
 * Plays the part of a desktop without a display: it turns scripted gestures into the window
 * manager's input calls and reads the resulting pictures from the windows' surfaces in memory.
 * Gestures take client coordinates, map them to the screen and mostly return the host, so that
 * they chain. The window_ callbacks keep a record of each top-level window in windows_, which
 * title_of, icon_of and is_shown look up. Actions queued by when_idle run one at a time, in order,
 * as the message loop asks for input. HeadlessSession installs a host with set_host between two
 * resets, so that one session's state does not reach the next.
 */
#include "platform/host/headless/headless_host.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/gdi/gdi.h"

namespace zelmor {

namespace {

// These deleters let unique_ptr give back Cairo's references on every way out of a function.
struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
using Cairo = std::unique_ptr<cairo_t, CairoDeleter>;

// A Cairo view of a surface's pixels; the surface must outlive it. Cairo takes the pixels
// as writable, but only a surface held as writable is drawn on through it.
CairoSurface wrap(const Surface& s) {
  auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(s.pixels.data()));
  return CairoSurface(
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, s.width, s.height, s.stride_bytes()));
}

bool write_png(const Surface& s, const std::string& path) {
  if (s.width <= 0 || s.height <= 0) return false;
  CairoSurface image = wrap(s);
  // Cairo reports failure through an error surface, not a null pointer, so the status has to be
  // asked.
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) return false;
  return cairo_surface_write_to_png(image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool is_topmost(HWND top) { return (GetWindowLong(top, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

POINT to_screen(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  return client;
}

// The text that a key of the US layout types, or nothing for keys that type none.
std::string text_of_key(UINT vk, unsigned modifiers) {
  // With Ctrl or Alt held a key is a command, so no text follows it.
  if (modifiers & (kCtrl | kAlt)) return {};
  bool shift = (modifiers & kShift) != 0;
  if (vk == VK_SPACE) return " ";
  // Letter key codes equal the capital's ASCII code: 'C' gives "C" with Shift and "c" without.
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(shift ? vk : vk - 'A' + 'a'));
  // The string is indexed by digit, beginning with 0, so Shift and '2' give "@".
  if (vk >= '0' && vk <= '9') return std::string(1, shift ? ")!@#$%^&*("[vk - '0'] : static_cast<char>(vk));
  return {};
}

// The generic and left-hand codes of each modifier, in the order they go down.
struct ModifierKeys {
  unsigned flag;
  UINT generic;
  UINT left;
};
constexpr ModifierKeys kModifierKeys[] = {
    {kCtrl, VK_CONTROL, VK_LCONTROL},
    {kAlt, VK_MENU, VK_LMENU},
    {kShift, VK_SHIFT, VK_LSHIFT},
};

}  // namespace

HeadlessHost::HeadlessHost() { install_gdi(); }

void HeadlessHost::window_shown(HWND top, bool shown) {
  // Creates the record if this is the first news of the window.
  WindowInfo& info = windows_[top];
  info.shown = shown;
  // A window is told its title when it changes; the one it was created with shows from the start.
  char title[512] = "";
  // An empty title leaves the recorded one alone; a longer one is cut to what the buffer holds.
  if (shown && GetWindowText(top, title, sizeof title) > 0) info.title = title;
}
void HeadlessHost::window_moved(HWND, const RECT&) {}
void HeadlessHost::window_title(HWND top, const std::string& title) { windows_[top].title = title; }
void HeadlessHost::window_icon(HWND top, HICON icon) { windows_[top].icon = icon; }
// Dropping the record keeps a later window with the same handle value from inheriting its title or
// icon.
void HeadlessHost::window_destroyed(HWND top) { windows_.erase(top); }
// Nothing to copy: pixel, screen and the PNG methods fetch the surface when they are asked.
void HeadlessHost::present(HWND, const Surface&) {}

// The timeout is ignored, so no real time passes. True means that an action ran and may have made
// new work; false means that the queue is empty.
bool HeadlessHost::wait_for_input(int) {
  if (actions_.empty()) return false;
  // The action leaves the queue before it runs, so it can queue others or wait for input itself
  // without meeting itself at the front again.
  std::function<void()> action = std::move(actions_.front());
  actions_.pop_front();
  action();
  return true;
}

HeadlessHost& HeadlessHost::advance(std::uint64_t ms) {
  // Only the clock moves; no message is dispatched until the caller pumps.
  clock_ms_ += ms;
  return *this;
}

void HeadlessHost::when_idle(std::function<void()> action) { actions_.push_back(std::move(action)); }

HeadlessHost& HeadlessHost::pump() {
  pump_until_idle();
  return *this;
}

// hwnd may be a child window. The point goes from its client area to the screen, then to an offset
// from the top-level window's corner, and last to device pixels, since the surface covers the
// whole top-level window.
COLORREF HeadlessHost::pixel(HWND hwnd, POINT client) const {
  HWND top = GetAncestor(hwnd, GA_ROOT);
  const Surface* s = window_surface(top);
  RECT top_rect;
  if (!s || !GetWindowRect(top, &top_rect)) return CLR_INVALID;
  POINT p = to_screen(hwnd, client);
  int x = device_coordinate(p.x - top_rect.left, s->scale), y = device_coordinate(p.y - top_rect.top, s->scale);
  if (x < 0 || y < 0 || x >= s->width || y >= s->height) return CLR_INVALID;
  // Rows are packed without padding: in a surface 4 wide, x 1 and y 2 is element 9.
  std::uint32_t argb = s->pixels[static_cast<size_t>(y) * static_cast<size_t>(s->width) + static_cast<size_t>(x)];
  std::uint32_t a = argb >> 24;
  // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) /
  // 128 = 128. Alpha 0 has nothing to divide by and 255 needs no change, so both pass through.
  auto channel = [&](int shift) -> BYTE {
    std::uint32_t c = (argb >> shift) & 0xFF;
    // Surfaces hold premultiplied colour; a user sees the colour itself.
    if (a != 0 && a != 255) c = std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
    return static_cast<BYTE>(c);
  };
  return RGB(channel(16), channel(8), channel(0));
}

// Starts from the bare desktop colour and paints the windows over it, at the host's scale.
Surface HeadlessHost::screen() const {
  Surface out;
  out.width = device_coordinate(screen_.cx, scale_);
  out.height = device_coordinate(screen_.cy, scale_);
  out.scale = scale_;
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), kDesktopColour);
  if (out.width <= 0 || out.height <= 0) return out;
  CairoSurface target = wrap(out);
  Cairo cr(cairo_create(target.get()));
  std::vector<HWND> order = top_level_windows();
  // Two passes over the same list put topmost windows above the others wherever they stand in it.
  // Within a pass, a later window covers an earlier one.
  for (bool topmost : {false, true}) {
    for (HWND top : order) {
      Surface* s = window_surface(top);
      RECT r;
      if (!s || is_topmost(top) != topmost || !IsWindowVisible(top) || IsIconic(top) || !GetWindowRect(top, &r))
        continue;
      CairoSurface source = wrap(*s);
      cairo_set_source_surface(cr.get(), source.get(), device_coordinate(r.left, scale_),
                               device_coordinate(r.top, scale_));
      cairo_paint(cr.get());
    }
  }
  // Drawing has to be finished and flushed before the pixels are read from out directly.
  cr.reset();
  cairo_surface_flush(target.get());
  return out;
}

bool HeadlessHost::save_png(HWND hwnd, const std::string& path) const {
  // A child window's handle saves the whole top-level window it belongs to.
  const Surface* s = window_surface(GetAncestor(hwnd, GA_ROOT));
  return s && write_png(*s, path);
}

bool HeadlessHost::save_screen_png(const std::string& path) const { return write_png(screen(), path); }

std::string HeadlessHost::title_of(HWND top) const {
  // find is used because operator[] would add a record for an unknown window; such a window
  // answers with an empty title.
  auto found = windows_.find(top);
  return found == windows_.end() ? std::string() : found->second.title;
}

HICON HeadlessHost::icon_of(HWND top) const {
  auto found = windows_.find(top);
  return found == windows_.end() ? nullptr : found->second.icon;
}

bool HeadlessHost::is_shown(HWND top) const {
  auto found = windows_.find(top);
  return found != windows_.end() && found->second.shown;
}

HeadlessHost& HeadlessHost::move_to(HWND hwnd, POINT client) {
  input_mouse_move(to_screen(hwnd, client));
  return *this;
}

HeadlessHost& HeadlessHost::button(HWND hwnd, POINT client, MouseButton which, bool down) {
  POINT screen = to_screen(hwnd, client);
  // The pointer arrives before the button changes, as with a real mouse, so a drag is press_left,
  // move_to and release_left.
  input_mouse_move(screen);
  input_mouse_button(screen, which, down);
  return *this;
}

HeadlessHost& HeadlessHost::click(HWND hwnd, POINT client) {
  button(hwnd, client, MouseButton::left, true);
  // The point is mapped again, so the release still lands on the same client point if the press
  // moved the window.
  input_mouse_button(to_screen(hwnd, client), MouseButton::left, false);
  return *this;
}

HeadlessHost& HeadlessHost::double_click(HWND hwnd, POINT client) {
  // The clock is not advanced between the two clicks, so no time passes that could split them into
  // single ones.
  click(hwnd, client);
  POINT screen = to_screen(hwnd, client);
  input_mouse_button(screen, MouseButton::left, true);
  input_mouse_button(screen, MouseButton::left, false);
  return *this;
}

HeadlessHost& HeadlessHost::right_click(HWND hwnd, POINT client) {
  button(hwnd, client, MouseButton::right, true);
  input_mouse_button(to_screen(hwnd, client), MouseButton::right, false);
  return *this;
}

HeadlessHost& HeadlessHost::press_left(HWND hwnd, POINT client) {
  return button(hwnd, client, MouseButton::left, true);
}

HeadlessHost& HeadlessHost::release_left(HWND hwnd, POINT client) {
  return button(hwnd, client, MouseButton::left, false);
}

HeadlessHost& HeadlessHost::wheel(HWND hwnd, int delta) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // A client rectangle starts at 0, 0, so half its right and bottom is the middle. If the
  // rectangle cannot be had, the zeros above give the client origin.
  POINT screen = to_screen(hwnd, POINT{client.right / 2, client.bottom / 2});
  input_mouse_move(screen);
  input_mouse_wheel(screen, delta);
  return *this;
}

void HeadlessHost::modifiers_down(unsigned modifiers) {
  // Ctrl and Shift together send VK_CONTROL, VK_LCONTROL, VK_SHIFT, VK_LSHIFT.
  for (const ModifierKeys& m : kModifierKeys) {
    if (!(modifiers & m.flag)) continue;
    input_key(m.generic, true);
    input_key(m.left, true);
  }
}

void HeadlessHost::modifiers_up(unsigned modifiers) {
  // Walks the table backwards, so the keys come up in the exact reverse of the order they went
  // down.
  for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
    if (!(modifiers & it->flag)) continue;
    input_key(it->left, false);
    input_key(it->generic, false);
  }
}

// A whole keystroke, with the text between the key's down and up. 'A' with kShift sends Shift
// down, A down, the text "A", A up, Shift up.
HeadlessHost& HeadlessHost::key(UINT vk, unsigned modifiers) {
  modifiers_down(modifiers);
  input_key(vk, true);
  std::string text = text_of_key(vk, modifiers);
  if (!text.empty()) input_text(text);
  input_key(vk, false);
  modifiers_up(modifiers);
  return *this;
}

// Sends no text and leaves the key held until key_up is called for it.
HeadlessHost& HeadlessHost::key_down(UINT vk) {
  input_key(vk, true);
  return *this;
}

HeadlessHost& HeadlessHost::key_up(UINT vk) {
  input_key(vk, false);
  return *this;
}

HeadlessHost& HeadlessHost::type(const std::string& utf8) {
  input_text(utf8);
  return *this;
}

HeadlessHost& HeadlessHost::compose(const std::string& utf8, std::size_t cursor) {
  // The cursor is a byte offset and is held to the end of the text: 9 in a 4-byte composition
  // becomes 4.
  input_composition(utf8, std::min(cursor, utf8.size()));
  return *this;
}

HeadlessHost& HeadlessHost::app_focus(bool gained) {
  input_app_focus(gained);
  return *this;
}

HeadlessHost& HeadlessHost::close(HWND top) {
  input_close(top);
  return *this;
}

HeadlessHost& HeadlessHost::activate(HWND top) {
  input_activate(top);
  return *this;
}

HeadlessSession::HeadlessSession() {
  // Clears what earlier use left behind before the new host is installed.
  reset();
  host_ = std::make_unique<HeadlessHost>();
  set_host(host_.get());
}

HeadlessSession::~HeadlessSession() {
  // The reset comes while the host is still installed and alive. host_ is destroyed after this
  // body, when the pointer given to set_host has already been withdrawn.
  reset();
  set_host(nullptr);
}

}  // namespace zelmor
