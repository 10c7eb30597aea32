// Input from the host: queued events, and the messages they become when the loop takes them
// (the window under the mouse or the capture, the focus for keys), the key state, and the
// program losing and gaining the desktop's focus.
#include <algorithm>
#include <cstdlib>

#include "platform/window/accessibility.h"
#include "platform/window/state.h"

namespace zelmor {

namespace {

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

// The dialog that keeps a disabled top-level window disabled: the topmost visible window it
// owns that can be activated, followed down to the innermost one when that dialog has opened
// a modal dialog of its own. Null when there is none.
WindowRecord* modal_dialog_of(WindowRecord* t) {
  for (int depth = 0; t && !is_enabled_chain(t) && depth < 64; ++depth) {
    WindowRecord* found = nullptr;
    for (HWND top : wm().top_levels) {
      WindowRecord* d = wm().find(top);
      if (d && d->owner == t->handle && (d->style & WS_VISIBLE) && !(d->ex_style & WS_EX_NOACTIVATE)) found = d;
    }
    t = found;
  }
  return t && is_enabled_chain(t) ? t : nullptr;
}

void activate_modal_dialog_of(WindowRecord* disabled) {
  WindowRecord* dialog = modal_dialog_of(disabled);
  if (!dialog) return;
  HWND handle = dialog->handle;
  SetActiveWindow(handle);
  if (host() && IsWindow(handle)) host()->bring_to_front(handle);
}

void activate_for_click(WindowRecord* target) {
  WindowRecord* root = root_of(target);
  if (!root || (root->ex_style & WS_EX_NOACTIVATE) || root->handle == wm().active) return;
  SetActiveWindow(root->handle);
}

// A press on a window that a modal dialog disables goes no further, but brings that dialog
// forward, as the classic desktop does.
void activate_for_click_on_disabled(POINT screen) {
  if (wm().capture) return;
  WindowRecord* top = top_level_at(screen);
  if (top && !is_enabled_chain(top)) activate_modal_dialog_of(top);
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
  if (accessibility_hooks && IsWindow(lost)) notify_focus_moved(lost, nullptr);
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
  if (accessibility_hooks && IsWindow(back)) notify_focus_moved(nullptr, back);
}

// The pointer is now over target (null: over no window that takes it); a window that asked to
// hear of the pointer leaving it hears of it once.
void note_pointer_over(const WindowRecord* target) {
  auto& m = wm();
  if (!m.leave_tracked || (target && target->handle == m.leave_tracked)) return;
  HWND left = m.leave_tracked;
  m.leave_tracked = nullptr;
  PostMessage(left, WM_MOUSELEAVE, 0, 0);
}

// The window under the pointer chooses the pointer's shape, unless a capture holds the mouse:
// the capturing window keeps the shape it set. Answers the target again, null when it went.
WindowRecord* ask_for_cursor(WindowRecord* target, UINT mouse_message) {
  if (wm().capture) return target;
  HWND handle = target->handle;
  SendMessage(handle, WM_SETCURSOR, reinterpret_cast<WPARAM>(handle), MAKELPARAM(HTCLIENT, mouse_message));
  return wm().find(handle);
}

// Each kind of input event as the message it becomes; false when it makes none.
bool mouse_message(const InputEvent& e, MSG* msg) {
  wm().cursor = e.screen;
  bool button = e.kind == InputEvent::mouse_button;
  if (button) set_key(button_vk(e.button), e.down);
  if (button && e.down) activate_for_click_on_disabled(e.screen);
  WindowRecord* target = mouse_target(e.screen);
  note_pointer_over(target);
  if (!target || !is_enabled_chain(target)) return false;
  bool dbl = false;
  if (button && e.down) {
    activate_for_click(target);
    target = wm().find(target->handle);
    if (!target) return false;
    dbl = is_double_click(target, e);
  }
  UINT message = button ? button_message(e.button, e.down, dbl) : WM_MOUSEMOVE;
  if (!button || e.down) {
    target = ask_for_cursor(target, message);
    if (!target) return false;
  }
  POINT o = client_origin_screen(target);
  msg->hwnd = target->handle;
  msg->message = message;
  msg->wParam = mouse_key_state();
  msg->lParam = MAKELPARAM(e.screen.x - o.x, e.screen.y - o.y);
  msg->pt = e.screen;
  return true;
}

bool wheel_message(const InputEvent& e, MSG* msg) {
  wm().cursor = e.screen;
  WindowRecord* target = wm().find(wm().focus);
  if (!target) target = mouse_target(e.screen);
  if (!target || !is_enabled_chain(target)) return false;
  msg->hwnd = target->handle;
  msg->message = WM_MOUSEWHEEL;
  msg->wParam = MAKEWPARAM(mouse_key_state(), e.delta);
  msg->lParam = MAKELPARAM(e.screen.x, e.screen.y);
  msg->pt = e.screen;
  return true;
}

// A key, or one typed code point carried by a VK_PACKET key press, for the focus.
bool key_message(const InputEvent& e, MSG* msg) {
  auto& m = wm();
  bool typed = e.kind == InputEvent::text;
  bool down = typed || e.down;
  UINT vk = typed ? VK_PACKET : e.vk;
  if (!typed) set_key(vk, down);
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
  if (typed) lp |= static_cast<LPARAM>(e.code_point) << 32;
  msg->lParam = lp;
  msg->pt = m.cursor;
  return true;
}

// Composing text goes where keys go; the window manager keeps the text for the message.
bool composition_message(const InputEvent& e, MSG* msg) {
  auto& m = wm();
  WindowRecord* target = m.find(m.focus);
  if (!target || !is_enabled_chain(target)) return false;
  m.composing = e.composing;
  msg->hwnd = target->handle;
  msg->message = WM_COMPOSITION;
  msg->wParam = std::min<WPARAM>(e.code_point, m.composing.size());
  msg->lParam = reinterpret_cast<LPARAM>(m.composing.c_str());
  msg->pt = m.cursor;
  return true;
}

bool close_message(const InputEvent& e, MSG* msg) {
  WindowRecord* t = wm().find(e.target);
  if (!t || !is_enabled_chain(t)) return false;
  msg->hwnd = t->handle;
  msg->message = WM_SYSCOMMAND;
  msg->wParam = SC_CLOSE;
  msg->pt = wm().cursor;
  return true;
}

// Activation makes no message; a window disabled by its modal dialog hands it to that dialog,
// which the desktop then shows in front.
void activate(const InputEvent& e) {
  WindowRecord* t = wm().find(e.target);
  if (!t || (t->ex_style & WS_EX_NOACTIVATE)) return;
  if (is_enabled_chain(t)) {
    SetActiveWindow(t->handle);
    return;
  }
  activate_modal_dialog_of(t);
}

}  // namespace

bool message_from_input(const InputEvent& e, MSG* msg) {
  *msg = MSG{};
  msg->time = static_cast<DWORD>(now());
  switch (e.kind) {
    case InputEvent::mouse_move:
    case InputEvent::mouse_button: return mouse_message(e, msg);
    case InputEvent::mouse_gone: note_pointer_over(nullptr); return false;
    case InputEvent::wheel: return wheel_message(e, msg);
    case InputEvent::key:
    case InputEvent::text: return key_message(e, msg);
    case InputEvent::composition: return composition_message(e, msg);
    case InputEvent::close: return close_message(e, msg);
    case InputEvent::app_focus:
      if (e.down) gain_app_focus();
      else lose_app_focus();
      return false;
    case InputEvent::activate: activate(e); return false;
  }
  return false;
}

void input_mouse_move(POINT screen) { wm().input.push_back({InputEvent::mouse_move, screen}); }

void input_mouse_gone() { wm().input.push_back({InputEvent::mouse_gone, wm().cursor}); }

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

void input_composition(const std::string& utf8, std::size_t cursor) {
  InputEvent e{InputEvent::composition, wm().cursor};
  e.composing = utf8;
  e.code_point = static_cast<std::uint32_t>(std::min(cursor, utf8.size()));
  wm().input.push_back(e);
}

void set_text_input_rect(HWND hwnd, const RECT& client_rect) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !wm().host || wm().focus != hwnd) return;
  POINT o = client_origin_screen(r);
  wm().host->text_input_rect(
      RECT{client_rect.left + o.x, client_rect.top + o.y, client_rect.right + o.x, client_rect.bottom + o.y});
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
}  // namespace zelmor

using namespace zelmor;

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk >= 256) return 0;
  return static_cast<SHORT>((wm().key_down[vk] ? 0x8000 : 0) | (wm().key_toggled[vk] ? 1 : 0));
}

SHORT GetAsyncKeyState(int vk) { return GetKeyState(vk); }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = wm().cursor;
  return TRUE;
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR before = wm().cursor_shape;
  if (cursor == before) return before;
  wm().cursor_shape = cursor;
  if (host()) host()->set_cursor(cursor);
  return before;
}

HCURSOR GetCursor() { return wm().cursor_shape; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  auto& m = wm();
  if (track->dwFlags & TME_QUERY) {
    *track = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), m.leave_tracked ? TME_LEAVE : 0u, m.leave_tracked, 0};
    return TRUE;
  }
  if (!IsWindow(track->hwndTrack)) return FALSE;
  if (!(track->dwFlags & TME_LEAVE)) return TRUE;
  if (track->dwFlags & TME_CANCEL) {
    if (m.leave_tracked == track->hwndTrack) m.leave_tracked = nullptr;
    return TRUE;
  }
  m.leave_tracked = track->hwndTrack;
  // A window that the pointer is not over hears so at once.
  WindowRecord* under = mouse_target(m.cursor);
  if (!under || under->handle != track->hwndTrack) note_pointer_over(under);
  return TRUE;
}
