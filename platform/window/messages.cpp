// Messages, the queue, input routing, timers, capture, focus, activation and the painting
// schedule of the window manager.
//
// The loop takes, in this order: posted messages, then input, then painting (WM_PAINT for a
// window with something invalid), then due timers. When nothing is left it runs the idle hooks,
// presents what was drawn and waits for the host.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/window/state.h"

namespace zelmor {

namespace {

// Keeps a window's record alive while a call into its procedure is on the stack.
class DispatchGuard {
 public:
  explicit DispatchGuard(WindowRecord* r) : record_(r) { ++record_->dispatch_depth; }
  ~DispatchGuard() {
    if (--record_->dispatch_depth > 0) return;
    auto& z = wm().zombies;
    auto at = std::find_if(z.begin(), z.end(), [this](auto& p) { return p.get() == record_; });
    if (at != z.end()) z.erase(at);
  }
  DispatchGuard(const DispatchGuard&) = delete;
  DispatchGuard& operator=(const DispatchGuard&) = delete;

 private:
  WindowRecord* record_;
};

LRESULT call_procedure(WindowRecord* r, UINT message, WPARAM wparam, LPARAM lparam) {
  DispatchGuard guard(r);
  ++wm().send_depth;
  LRESULT result = r->proc(r->handle, message, wparam, lparam);
  --wm().send_depth;
  return result;
}

bool matches_filter(HWND hwnd, HWND filter) {
  if (!filter) return true;
  WindowRecord* f = wm().find(filter);
  WindowRecord* r = wm().find(hwnd);
  return f && r && is_ancestor_or_self(f, r);
}

WPARAM mouse_key_state() {
  WPARAM state = 0;
  if (wm().key_down[VK_LBUTTON]) state |= MK_LBUTTON;
  if (wm().key_down[VK_RBUTTON]) state |= MK_RBUTTON;
  if (wm().key_down[VK_MBUTTON]) state |= MK_MBUTTON;
  if (wm().key_down[VK_SHIFT]) state |= MK_SHIFT;
  if (wm().key_down[VK_CONTROL]) state |= MK_CONTROL;
  return state;
}

void set_key(UINT vk, bool down) {
  if (vk >= 256) return;
  if (down && !wm().key_down[vk]) wm().key_toggled[vk] ^= 1;
  wm().key_down[vk] = down ? 1 : 0;
  // A left- or right-hand key decides the generic key's state from both hands.
  auto mirror = [](UINT left, UINT right, UINT both) {
    wm().key_down[both] = (wm().key_down[left] || wm().key_down[right]) ? 1 : 0;
  };
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) mirror(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) mirror(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) mirror(VK_LMENU, VK_RMENU, VK_MENU);
}

// The window that mouse input at a screen point goes to: the capture, else the window under
// the point. Null when the input is to be dropped.
WindowRecord* mouse_target(POINT screen) {
  if (WindowRecord* c = wm().find(wm().capture)) return c;
  WindowRecord* top = top_level_at(screen);
  if (!top || !is_enabled_chain(top)) return nullptr;
  return deepest_at(top, screen);
}

UINT button_message(MouseButton b, bool down, bool double_click) {
  switch (b) {
    case MouseButton::left: return double_click ? WM_LBUTTONDBLCLK : (down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
    case MouseButton::right: return double_click ? WM_RBUTTONDBLCLK : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
    case MouseButton::middle: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
  }
  return WM_NULL;
}

UINT button_vk(MouseButton b) {
  return b == MouseButton::left ? VK_LBUTTON : (b == MouseButton::right ? VK_RBUTTON : VK_MBUTTON);
}

bool is_double_click(WindowRecord* target, const InputEvent& e) {
  auto& m = wm();
  bool dbl = (target->cls->info.style & CS_DBLCLKS) && m.last_click_window == target->handle &&
             m.last_click_button == e.button && now() - m.last_click_time <= 500 &&
             std::abs(m.last_click_pos.x - e.screen.x) <= 4 && std::abs(m.last_click_pos.y - e.screen.y) <= 4;
  if (dbl) {
    m.last_click_window = nullptr;
  } else {
    m.last_click_window = target->handle;
    m.last_click_pos = e.screen;
    m.last_click_time = now();
    m.last_click_button = e.button;
  }
  return dbl;
}

void activate_for_click(WindowRecord* target) {
  WindowRecord* root = root_of(target);
  if (!root || (root->ex_style & WS_EX_NOACTIVATE) || root->handle == wm().active) return;
  SetActiveWindow(root->handle);
}

void lose_app_focus() {
  auto& m = wm();
  if (!m.app_has_focus) return;
  // An open drop-down closes first; it holds the capture.
  if (HWND capture = m.capture) SendMessage(capture, WM_CANCELMODE, 0, 0);
  m.app_has_focus = false;
  HWND lost = m.focus;
  m.saved_focus = lost;
  m.focus = nullptr;
  if (IsWindow(lost)) SendMessage(lost, WM_KILLFOCUS, 0, 0);
}

void gain_app_focus() {
  auto& m = wm();
  if (m.app_has_focus) return;
  m.app_has_focus = true;
  HWND back = m.saved_focus;
  m.saved_focus = nullptr;
  if (!IsWindow(back)) return;
  m.focus = back;
  SendMessage(back, WM_SETFOCUS, 0, 0);
}

// Turns one input event into a message; false when the event makes none (dropped, or handled
// here).
bool message_from_input(const InputEvent& e, MSG* msg) {
  auto& m = wm();
  *msg = MSG{};
  msg->time = static_cast<DWORD>(now());
  switch (e.kind) {
    case InputEvent::mouse_move:
    case InputEvent::mouse_button: {
      m.cursor = e.screen;
      if (e.kind == InputEvent::mouse_button) set_key(button_vk(e.button), e.down);
      WindowRecord* target = mouse_target(e.screen);
      if (!target || !is_enabled_chain(target)) return false;
      bool dbl = false;
      if (e.kind == InputEvent::mouse_button && e.down) {
        activate_for_click(target);
        target = wm().find(target->handle);
        if (!target) return false;
        dbl = is_double_click(target, e);
      }
      POINT local = e.screen;
      POINT o = client_origin_screen(target);
      local.x -= o.x, local.y -= o.y;
      msg->hwnd = target->handle;
      msg->message = e.kind == InputEvent::mouse_move ? WM_MOUSEMOVE : button_message(e.button, e.down, dbl);
      msg->wParam = mouse_key_state();
      msg->lParam = MAKELPARAM(local.x, local.y);
      msg->pt = e.screen;
      return true;
    }
    case InputEvent::wheel: {
      m.cursor = e.screen;
      WindowRecord* target = m.find(m.focus);
      if (!target) target = mouse_target(e.screen);
      if (!target || !is_enabled_chain(target)) return false;
      msg->hwnd = target->handle;
      msg->message = WM_MOUSEWHEEL;
      msg->wParam = MAKEWPARAM(mouse_key_state(), e.delta);
      msg->lParam = MAKELPARAM(e.screen.x, e.screen.y);
      msg->pt = e.screen;
      return true;
    }
    case InputEvent::key:
    case InputEvent::text: {
      bool down = e.kind == InputEvent::text ? true : e.down;
      UINT vk = e.kind == InputEvent::text ? VK_PACKET : e.vk;
      if (e.kind == InputEvent::key) set_key(vk, down);
      WindowRecord* target = m.find(m.focus);
      if (!target) target = m.find(m.active);
      if (!target || !is_enabled_chain(target)) return false;
      bool alt = m.key_down[VK_MENU] != 0;
      bool sys = (alt || vk == VK_F10) && !m.key_down[VK_CONTROL];
      msg->hwnd = target->handle;
      msg->message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
      msg->wParam = vk;
      LPARAM lp = 1;
      if (alt) lp |= static_cast<LPARAM>(KF_ALTDOWN) << 16;
      if (!down) lp |= static_cast<LPARAM>(0xC000) << 16;
      if (e.kind == InputEvent::text) lp |= static_cast<LPARAM>(e.code_point) << 32;
      msg->lParam = lp;
      msg->pt = m.cursor;
      return true;
    }
    case InputEvent::app_focus:
      if (e.down) gain_app_focus();
      else lose_app_focus();
      return false;
    case InputEvent::close: {
      WindowRecord* t = m.find(e.target);
      if (!t || !is_enabled_chain(t)) return false;
      msg->hwnd = t->handle;
      msg->message = WM_SYSCOMMAND;
      msg->wParam = SC_CLOSE;
      msg->pt = m.cursor;
      return true;
    }
    case InputEvent::activate: {
      WindowRecord* t = m.find(e.target);
      if (!t || (t->ex_style & WS_EX_NOACTIVATE)) return false;
      if (!is_enabled_chain(t)) {
        // A window disabled by its modal dialog hands the activation to that dialog.
        for (HWND top : m.top_levels) {
          WindowRecord* d = m.find(top);
          if (d && d->owner == t->handle && (d->style & WS_VISIBLE) && is_enabled_chain(d) &&
              !(d->ex_style & WS_EX_NOACTIVATE)) {
            t = d;
          }
        }
        if (!is_enabled_chain(t)) return false;
      }
      SetActiveWindow(t->handle);
      return false;
    }
  }
  return false;
}

// Pre-order search for a window that needs painting: parents before children, lower siblings
// before higher ones.
WindowRecord* find_invalid(WindowRecord* r) {
  if (!(r->style & WS_VISIBLE)) return nullptr;
  if (!IsRectEmpty(&r->update) || r->frame_dirty) return r;
  for (auto it = r->children.rbegin(); it != r->children.rend(); ++it) {
    if (WindowRecord* c = wm().find(*it)) {
      if (WindowRecord* hit = find_invalid(c)) return hit;
    }
  }
  return nullptr;
}

WindowRecord* next_to_paint(HWND filter) {
  if (filter) {
    WindowRecord* f = wm().find(filter);
    return f ? find_invalid(f) : nullptr;
  }
  for (HWND top : wm().top_levels) {
    if (WindowRecord* t = wm().find(top)) {
      if (WindowRecord* hit = find_invalid(t)) return hit;
    }
  }
  return nullptr;
}

Timer* next_due_timer(HWND filter) {
  Timer* best = nullptr;
  std::uint64_t t = now();
  for (Timer& timer : wm().timers) {
    if (timer.due > t || (timer.hwnd && !matches_filter(timer.hwnd, filter))) continue;
    if (!best || timer.due < best->due) best = &timer;
  }
  return best;
}

int ms_to_next_timer() {
  if (wm().timers.empty()) return -1;
  std::uint64_t t = now();
  std::uint64_t soonest = UINT64_MAX;
  for (const Timer& timer : wm().timers) soonest = std::min(soonest, timer.due);
  return soonest <= t ? 0 : static_cast<int>(std::min<std::uint64_t>(soonest - t, 1u << 30));
}

void run_idle() {
  auto hooks = wm().idle_hooks;
  for (auto& hook : hooks) hook();
  for (HWND top : wm().top_levels) {
    WindowRecord* t = wm().find(top);
    if (!t || !t->surface_dirty) continue;
    t->surface_dirty = false;
    if (host() && (t->style & WS_VISIBLE)) host()->present(top, *t->surface);
  }
}

// Takes the next message by the loop's order. False when there is none.
bool take_message(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  auto& m = wm();
  auto in_range = [&](UINT message) { return (first == 0 && last == 0) || (message >= first && message <= last); };
  for (auto it = m.posted.begin(); it != m.posted.end(); ++it) {
    if ((it->hwnd == nullptr || matches_filter(it->hwnd, filter)) && in_range(it->message)) {
      *msg = *it;
      if (remove) m.posted.erase(it);
      return true;
    }
  }
  if (m.quit_posted) {
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(m.quit_code);
    if (remove) m.quit_posted = false;
    return true;
  }
  while (!m.input.empty()) {
    InputEvent e = m.input.front();
    if (!remove) {
      // Peeking cannot make the message without acting on the input; report that one is there.
      *msg = MSG{};
      msg->message = WM_NULL;
      return true;
    }
    m.input.pop_front();
    if (message_from_input(e, msg)) return true;
  }
  if (in_range(WM_PAINT)) {
    if (WindowRecord* r = next_to_paint(filter)) {
      *msg = MSG{r->handle, WM_PAINT, 0, 0, static_cast<DWORD>(now()), m.cursor};
      return true;
    }
  }
  if (in_range(WM_TIMER)) {
    if (Timer* t = next_due_timer(filter)) {
      *msg = MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), static_cast<DWORD>(now()), m.cursor};
      if (remove) t->due = now() + std::max<UINT>(t->elapse, 1);
      return true;
    }
  }
  return false;
}

void dispatch_paint(WindowRecord* r) {
  HWND hwnd = r->handle;
  if (r->frame_dirty) {
    r->frame_dirty = false;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
  }
  r = wm().find(hwnd);
  if (!r || IsRectEmpty(&r->update)) return;
  SendMessage(hwnd, WM_PAINT, 0, 0);
  // A procedure that paints without validating would be asked again forever.
  if ((r = wm().find(hwnd))) r->update = RECT{0, 0, 0, 0};
}

void invalidate_client(WindowRecord* r, const RECT* rect, bool erase) {
  if (!is_visible_chain(r)) return;
  RECT client = client_rect_of(r);
  RECT area = rect ? *rect : client;
  if (!IntersectRect(&area, &area, &client)) return;
  UnionRect(&r->update, &r->update, &area);
  r->update_erase = r->update_erase || erase;
}

}  // namespace

std::uint64_t now() {
  if (wm().host) return wm().host->now_ms();
  return wm().fallback_clock;
}

void set_host(Host* h) { wm().host = h; }
Host* host() { return wm().host; }

void forget_window(WindowRecord* r) {
  auto& m = wm();
  HWND hwnd = r->handle;
  m.timers.erase(std::remove_if(m.timers.begin(), m.timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 m.timers.end());
  if (m.focus == hwnd) m.focus = nullptr;
  if (m.saved_focus == hwnd) m.saved_focus = nullptr;
  if (m.capture == hwnd) m.capture = nullptr;
  if (m.active == hwnd) m.active = nullptr;
  if (m.last_click_window == hwnd) m.last_click_window = nullptr;
  m.posted.erase(std::remove_if(m.posted.begin(), m.posted.end(), [hwnd](const MSG& msg) { return msg.hwnd == hwnd; }),
                 m.posted.end());
  r->children.clear();
  auto found = m.windows.find(hwnd);
  if (found == m.windows.end()) return;
  std::unique_ptr<WindowRecord> owned = std::move(found->second);
  m.windows.erase(found);
  if (owned->dispatch_depth > 0) m.zombies.push_back(std::move(owned));
}

void release_capture_within(WindowRecord* r) {
  WindowRecord* c = wm().find(wm().capture);
  if (c && is_ancestor_or_self(r, c)) ReleaseCapture();
}

void move_focus_out_of(WindowRecord* r) {
  auto& m = wm();
  HWND* slot = m.app_has_focus ? &m.focus : &m.saved_focus;
  WindowRecord* f = m.find(*slot);
  if (!f || !is_ancestor_or_self(r, f)) return;
  // The nearest ancestor that survives takes the focus.
  WindowRecord* heir = parent_of(r);
  while (heir && (heir->destroying || !(heir->style & WS_VISIBLE))) heir = parent_of(heir);
  HWND loser = f->handle;
  HWND gainer = heir ? heir->handle : nullptr;
  *slot = gainer;
  if (!m.app_has_focus) return;
  SendMessage(loser, WM_KILLFOCUS, reinterpret_cast<WPARAM>(gainer), 0);
  if (gainer && m.focus == gainer) SendMessage(gainer, WM_SETFOCUS, reinterpret_cast<WPARAM>(loser), 0);
}

void invalidate_subtree(WindowRecord* r) {
  r->frame_dirty = true;
  invalidate_client(r, nullptr, true);
  for (HWND child : r->children) {
    if (WindowRecord* c = wm().find(child)) invalidate_subtree(c);
  }
}

void invalidate_under(WindowRecord* r) {
  WindowRecord* parent = parent_of(r);
  if (!parent) return;
  invalidate_client(parent, &r->rect, true);
  for (HWND sibling : parent->children) {
    WindowRecord* s = wm().find(sibling);
    RECT overlap;
    if (s && s != r && IntersectRect(&overlap, &s->rect, &r->rect)) invalidate_subtree(s);
  }
}

void set_minimized(WindowRecord* r, bool minimized) {
  if (r->minimized == minimized) return;
  r->minimized = minimized;
  HWND hwnd = r->handle;
  RECT client = client_rect_of(r);
  SendMessage(hwnd, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  if (WindowRecord* again = wm().find(hwnd)) invalidate_subtree(again);
}

bool paint_geometry(HWND hwnd, PaintGeometry* out) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !out) return false;
  WindowRecord* root = root_of(r);
  out->surface = root->surface.get();
  if (!out->surface) return false;
  // Surface coordinates are the top-level window's own: its window rectangle starts at 0, 0.
  POINT root_origin{root->rect.left, root->rect.top};
  POINT client = client_origin_screen(r);
  out->client_origin = POINT{client.x - root_origin.x, client.y - root_origin.y};
  RECT in = insets_of(r);
  out->window_origin = POINT{out->client_origin.x - in.left, out->client_origin.y - in.top};
  RECT c = client_rect_of(r);
  out->visible_client = RECT{out->client_origin.x, out->client_origin.y, out->client_origin.x + c.right,
                             out->client_origin.y + c.bottom};
  out->visible_window = RECT{out->window_origin.x, out->window_origin.y,
                             out->window_origin.x + (r->rect.right - r->rect.left),
                             out->window_origin.y + (r->rect.bottom - r->rect.top)};
  for (WindowRecord* a = parent_of(r); a; a = parent_of(a)) {
    POINT ao = client_origin_screen(a);
    RECT ac = client_rect_of(a);
    RECT area{ao.x - root_origin.x, ao.y - root_origin.y, ao.x - root_origin.x + ac.right, ao.y - root_origin.y + ac.bottom};
    IntersectRect(&out->visible_client, &out->visible_client, &area);
    IntersectRect(&out->visible_window, &out->visible_window, &area);
  }
  out->children.clear();
  for (HWND child : r->children) {
    WindowRecord* k = wm().find(child);
    if (!k || !(k->style & WS_VISIBLE)) continue;
    RECT kr = k->rect;
    OffsetRect(&kr, out->client_origin.x, out->client_origin.y);
    // A child shows only inside its parent's client area; beyond it, the parent's frame is
    // the parent's to paint.
    if (IntersectRect(&kr, &kr, &out->visible_client)) out->children.push_back(kr);
  }
  return true;
}

bool take_update_rect(HWND hwnd, RECT* rect, bool* erase) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return false;
  bool had = !IsRectEmpty(&r->update);
  if (rect) *rect = r->update;
  if (erase) *erase = r->update_erase;
  r->update = RECT{0, 0, 0, 0};
  r->update_erase = false;
  return had;
}

void note_drawn(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  if (WindowRecord* root = r ? root_of(r) : nullptr) root->surface_dirty = true;
}

void set_paint_hooks(const PaintHooks& hooks) { wm().paint_hooks = hooks; }
const PaintHooks& paint_hooks() { return wm().paint_hooks; }
void add_idle_hook(std::function<void()> hook) { wm().idle_hooks.push_back(std::move(hook)); }

void input_mouse_move(POINT screen) { wm().input.push_back({InputEvent::mouse_move, screen}); }

void input_mouse_button(POINT screen, MouseButton button, bool down) {
  InputEvent e{InputEvent::mouse_button, screen};
  e.button = button;
  e.down = down;
  wm().input.push_back(e);
}

void input_mouse_wheel(POINT screen, int delta) {
  InputEvent e{InputEvent::wheel, screen};
  e.delta = delta;
  wm().input.push_back(e);
}

void input_key(UINT vk, bool down) {
  InputEvent e{InputEvent::key, wm().cursor};
  e.vk = vk;
  e.down = down;
  wm().input.push_back(e);
}

void input_text(const std::string& utf8) {
  // Decode UTF-8; a malformed byte stands for itself as U+FFFD.
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp = 0xFFFD;
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > utf8.size()) {
      n = 1;
    } else if (n == 1) {
      cp = c;
    } else {
      cp = c & (0x7F >> n);
      bool ok = true;
      for (size_t k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(utf8[i + k]);
        if ((cc & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (cc & 0x3F);
      }
      if (!ok) cp = 0xFFFD, n = 1;
    }
    i += n;
    InputEvent e{InputEvent::text, wm().cursor};
    e.code_point = cp;
    wm().input.push_back(e);
  }
}

void input_app_focus(bool gained) {
  InputEvent e{InputEvent::app_focus, wm().cursor};
  e.down = gained;
  wm().input.push_back(e);
}

void input_close(HWND top) {
  InputEvent e{InputEvent::close, wm().cursor};
  e.target = top;
  wm().input.push_back(e);
}

void input_activate(HWND top) {
  InputEvent e{InputEvent::activate, wm().cursor};
  e.target = top;
  wm().input.push_back(e);
}

void pump_until_idle() {
  MSG msg;
  for (int guard = 0; guard < 1000000; ++guard) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  run_idle();
}

void reset() {
  auto& m = wm();
  std::vector<HWND> tops = m.top_levels;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) DestroyWindow(*it);
  m.posted.clear();
  m.input.clear();
  m.timers.clear();
  m.focus = m.saved_focus = m.active = m.capture = nullptr;
  m.app_has_focus = true;
  m.quit_posted = false;
  std::memset(m.key_down, 0, sizeof m.key_down);
  std::memset(m.key_toggled, 0, sizeof m.key_toggled);
  m.last_click_window = nullptr;
  run_idle();
}

}  // namespace zelmor

using namespace zelmor;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return 0;
  return call_procedure(r, message, wparam, lparam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!proc) return 0;
  WindowRecord* r = wm().find(hwnd);
  if (!r) return proc(hwnd, message, wparam, lparam);
  DispatchGuard guard(r);
  return proc(hwnd, message, wparam, lparam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  wm().posted.push_back(MSG{hwnd, message, wparam, lparam, static_cast<DWORD>(now()), wm().cursor});
  return TRUE;
}

void PostQuitMessage(int exit_code) {
  wm().quit_posted = true;
  wm().quit_code = exit_code;
}

BOOL PeekMessage(LPMSG msg, HWND filter, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  if (!take_message(msg, filter, first, last, (remove & PM_REMOVE) != 0)) return FALSE;
  if (remove & PM_REMOVE) {
    wm().message_pos = msg->pt;
    wm().message_time = msg->time;
  }
  return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND filter, UINT first, UINT last) {
  if (!msg) return -1;
  for (;;) {
    if (PeekMessage(msg, filter, first, last, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    run_idle();
    if (PeekMessage(msg, filter, first, last, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (!host() || !host()->wait_for_input(ms_to_next_timer())) {
      // Nothing can ever arrive: end the loop as if the program were asked to quit.
      *msg = MSG{};
      msg->message = WM_QUIT;
      return FALSE;
    }
  }
}

BOOL WaitMessage() {
  if (!wm().posted.empty() || !wm().input.empty()) return TRUE;
  return host() && host()->wait_for_input(ms_to_next_timer()) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  WPARAM ch = 0;
  switch (msg->wParam) {
    case VK_PACKET: ch = static_cast<WPARAM>(static_cast<std::uint64_t>(msg->lParam) >> 32); break;
    case VK_BACK: ch = 8; break;
    case VK_TAB: ch = 9; break;
    case VK_RETURN: ch = 13; break;
    case VK_ESCAPE: ch = 27; break;
    default: return FALSE;
  }
  if (ch == 0) return FALSE;
  UINT char_message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  wm().posted.push_back(MSG{msg->hwnd, char_message, ch, msg->lParam & 0xFFFFFFFF, msg->time, msg->pt});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  WindowRecord* r = wm().find(msg->hwnd);
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(now()));
    return 0;
  }
  if (!r) return 0;
  // A typed character reaches windows as WM_CHAR; its carrier key press goes no further.
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_PACKET) return 0;
  if (msg->message == WM_PAINT) {
    dispatch_paint(r);
    return 0;
  }
  return call_procedure(r, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
  POINT p = wm().message_pos;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

LONG GetMessageTime() { return static_cast<LONG>(wm().message_time); }
DWORD GetTickCount() { return static_cast<DWORD>(now()); }
BOOL InSendMessage() { return wm().send_depth > 0 ? TRUE : FALSE; }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  auto& timers = wm().timers;
  if (!hwnd) {
    static UINT_PTR next_id = 0x7000;
    id = ++next_id;
  }
  std::uint64_t due = now() + std::max<UINT>(elapse_ms, 1);
  for (Timer& t : timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse_ms, t.due = due, t.proc = proc;
      return hwnd ? 1 : id;
    }
  }
  timers.push_back(Timer{hwnd, id, elapse_ms, due, proc});
  return hwnd ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = wm().timers;
  auto at = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (at == timers.end()) return FALSE;
  timers.erase(at);
  return TRUE;
}

HWND SetCapture(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  HWND old = wm().capture;
  wm().capture = hwnd;
  if (old && old != hwnd && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = wm().capture;
  wm().capture = nullptr;
  if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return wm().capture; }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = wm().cursor;
  return TRUE;
}

HWND SetFocus(HWND hwnd) {
  auto& m = wm();
  WindowRecord* r = nullptr;
  if (hwnd) {
    r = m.find(hwnd);
    if (!r || r->destroying) return nullptr;
  }
  if (!m.app_has_focus) {
    HWND old = m.saved_focus;
    m.saved_focus = hwnd;
    return old;
  }
  HWND old = m.focus;
  if (old == hwnd) return old;
  if (r) {
    WindowRecord* root = root_of(r);
    if (!(root->ex_style & WS_EX_NOACTIVATE)) m.active = root->handle;
  }
  m.focus = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && m.focus == hwnd && IsWindow(hwnd)) {
    SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(IsWindow(old) ? old : nullptr), 0);
  }
  return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() { return wm().focus; }
HWND GetActiveWindow() { return wm().active; }
HWND GetForegroundWindow() { return wm().active; }
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || GetActiveWindow() == hwnd; }

HWND SetActiveWindow(HWND hwnd) {
  auto& m = wm();
  WindowRecord* r = m.find(hwnd);
  if (!r) return nullptr;
  r = root_of(r);
  hwnd = r->handle;
  HWND old = m.active;
  if (old == hwnd) return old;
  m.active = hwnd;
  restack(r, HWND_TOP);
  if (IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  if (IsWindow(hwnd) && m.active == hwnd) {
    SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(IsWindow(old) ? old : nullptr));
  }
  return IsWindow(old) ? old : nullptr;
}

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk >= 256) return 0;
  return static_cast<SHORT>((wm().key_down[vk] ? 0x8000 : 0) | (wm().key_toggled[vk] ? 1 : 0));
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) {
    if (hwnd) return FALSE;
    for (HWND top : wm().top_levels) {
      if (WindowRecord* t = wm().find(top)) invalidate_subtree(t);
    }
    return TRUE;
  }
  invalidate_client(r, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  if (!rect) {
    r->update = RECT{0, 0, 0, 0};
    r->update_erase = false;
    return TRUE;
  }
  // Validation of a part keeps the invalid area a rectangle: it shrinks only when the part
  // covers whole rows or columns of it.
  RECT u = r->update;
  if (rect->left <= u.left && rect->right >= u.right) {
    if (rect->top <= u.top && rect->bottom > u.top) u.top = std::min(rect->bottom, u.bottom);
    if (rect->bottom >= u.bottom && rect->top < u.bottom) u.bottom = std::max(rect->top, u.top);
  }
  r->update = IsRectEmpty(&u) ? RECT{0, 0, 0, 0} : u;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  if (rect) *rect = r->update;
  return IsRectEmpty(&r->update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  for (int guard = 0; guard < 10000; ++guard) {
    WindowRecord* next = next_to_paint(hwnd);
    if (!next) break;
    dispatch_paint(next);
    if (!IsWindow(hwnd)) break;
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  if (flags & RDW_INVALIDATE) {
    if (flags & RDW_ALLCHILDREN) invalidate_subtree(r);
    else invalidate_client(r, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_FRAME) r->frame_dirty = true;
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return 0;
  switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT: {
      r->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      if (!is_child_style(r) && host()) host()->window_title(hwnd, r->text);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lparam || wparam == 0) return 0;
      size_t n = std::min(r->text.size(), static_cast<size_t>(wparam) - 1);
      std::memcpy(reinterpret_cast<char*>(lparam), r->text.data(), n);
      reinterpret_cast<char*>(lparam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(r->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      else if ((wparam & 0xFFF0) == SC_MINIMIZE) ShowWindow(hwnd, SW_MINIMIZE);
      else if ((wparam & 0xFFF0) == SC_RESTORE) ShowWindow(hwnd, SW_RESTORE);
      return 0;
    case WM_MOUSEWHEEL:
      if (is_child_style(r)) return SendMessage(r->parent, message, wparam, lparam);
      return 0;
    case WM_PAINT: {
      RECT area;
      bool erase = false;
      take_update_rect(hwnd, &area, &erase);
      if (erase && paint_hooks().erase_background) paint_hooks().erase_background(hwnd, nullptr);
      return 0;
    }
    case WM_NCPAINT:
      if (paint_hooks().paint_frame) paint_hooks().paint_frame(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return paint_hooks().erase_background ? paint_hooks().erase_background(hwnd, reinterpret_cast<HDC>(wparam)) : 0;
    case WM_SETICON: {
      HICON& slot = wparam == ICON_BIG ? r->icon_big : r->icon_small;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lparam);
      if (!is_child_style(r) && host() && (wparam == ICON_BIG || !r->icon_big)) host()->window_icon(hwnd, slot);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wparam == ICON_BIG ? r->icon_big : r->icon_small);
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        WindowRecord* f = wm().find(wm().focus);
        if (!f || root_of(f) != r) SetFocus(hwnd);
      }
      return 0;
    default: return 0;
  }
}
