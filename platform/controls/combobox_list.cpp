// The combo box's list: opening and closing the dropped list, its popup window, the mouse over
// it, and the always-shown list of CBS_SIMPLE.
#include <memory>
#include <string>

#include "platform/controls/combobox_state.h"
#include "platform/controls/controls.h"

namespace zelmor::combo {

namespace {

using listbox::ListLayout;

// The popup's own data: only the combo box it lists. Everything else is the combo box's.
struct PopupState : WindowState {
  HWND combo = nullptr;
};

std::string field_text(const ComboState& s) {
  if (!s.edit) return std::string();
  std::string text(static_cast<size_t>(GetWindowTextLength(s.edit)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(s.edit, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The row highlighted when the list opens: with an edit field that holds text, the first row
// that begins with it; otherwise, or without such a row, the selection.
int initial_hot(const ComboState& s) {
  if (s.text_at_open.empty()) return s.selected;
  int found = s.rows.find_prefix(-1, s.text_at_open);
  return found >= 0 ? found : s.selected;
}

// A move report with the pointer where it stood when the list opened (a window appearing
// under a resting pointer makes one) is not the user's.
bool has_pointer_moved(ComboState& s, POINT client) {
  if (s.pointer_moved) return true;
  POINT screen = client;
  ClientToScreen(s.popup, &screen);
  s.pointer_moved = screen.x != s.pointer_at_open.x || screen.y != s.pointer_at_open.y;
  return s.pointer_moved;
}

// A press outside the list's window, its frame included, closes the list and goes no further.
bool is_outside(const ComboState& s, POINT p) {
  RECT frame;
  GetClientRect(s.popup, &frame);
  RECT in = nonclient_insets(s.popup);
  frame.left -= in.left, frame.top -= in.top, frame.right += in.right, frame.bottom += in.bottom;
  return !PtInRect(&frame, p);
}

LRESULT list_button_down(ComboState& s, UINT message, POINT p) {
  if (is_outside(s, p)) {
    close_list(s, false);
    return 0;
  }
  if (message == WM_RBUTTONDOWN) return 0;
  ListLayout l = list_layout(s);
  ListLayout::Part part = l.hit(p);
  if (part == ListLayout::Part::row) {
    s.hot = l.row_at(p);
    s.tracking = true;
  } else if (part == ListLayout::Part::thumb) {
    s.dragging_thumb = true;
    s.thumb_grab = p.y - l.thumb_rect().top;
  } else if (part != ListLayout::Part::none) {
    s.top = l.top_after(part);
  }
  invalidate_list(s);
  return 0;
}

LRESULT list_mouse_move(ComboState& s, POINT p) {
  ListLayout l = list_layout(s);
  if (s.dragging_thumb) {
    s.top = l.top_for_thumb(p.y - s.thumb_grab);
    invalidate_list(s);
    return 0;
  }
  int row = l.row_at(p);
  if (row >= 0 && row != s.hot && has_pointer_moved(s, p)) {
    s.hot = row;
    invalidate_list(s);
  }
  return 0;
}

// Releasing the button over a row takes it when the press was on a row or on the field that
// opened the list; a press on the scroll bar takes nothing.
LRESULT list_button_up(ComboState& s, POINT p) {
  bool tracked = s.tracking;
  s.tracking = s.dragging_thumb = false;
  int row = list_layout(s).row_at(p);
  if (!tracked || row < 0) return 0;
  s.hot = row;
  close_list(s, true);
  return 0;
}

// Input of the popup, run through CallWindowProc on the combo box's handle so that the combo
// box's record and state stay alive while the notifications of closing run.
LRESULT list_input(HWND combo, UINT message, WPARAM, LPARAM lparam) {
  ComboState* s = state_of(combo);
  if (!s || !s->dropped || !s->popup) return 0;
  POINT p = point_of(lparam);
  switch (message) {
    case WM_MOUSEMOVE: return list_mouse_move(*s, p);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: return list_button_down(*s, message, p);
    case WM_LBUTTONUP: return list_button_up(*s, p);
    case WM_CANCELMODE: close_list(*s, false); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lparam) != s->popup) close_list(*s, false);
      return 0;
    default: return 0;
  }
}

// The popup was destroyed from outside (with its owner window): the combo box forgets it.
void popup_destroyed(HWND popup, HWND combo) {
  ComboState* s = state_of(combo);
  if (!s || s->popup != popup) return;
  s->popup = nullptr;
  s->dropped = false;
  InvalidateRect(combo, nullptr, TRUE);
}

LRESULT popup_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto state = std::make_unique<PopupState>();
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
    state->combo = cs ? static_cast<HWND>(cs->lpCreateParams) : nullptr;
    set_window_state(hwnd, std::move(state));
    return DefWindowProc(hwnd, message, wparam, lparam);
  }
  auto* popup = window_state_as<PopupState>(hwnd);
  HWND combo = popup ? popup->combo : nullptr;
  switch (message) {
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: paint_dropped_list(hwnd, state_of(combo)); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED: return CallWindowProc(&list_input, combo, message, wparam, lparam);
    case WM_DESTROY: popup_destroyed(hwnd, combo); return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace

bool open_list(ComboState& s) {
  if (s.dropped || s.is_simple() || !IsWindowEnabled(s.hwnd)) return true;
  if (!notify(s, CBN_DROPDOWN)) return false;
  if (s.dropped) return true;
  s.selected_at_open = s.selected;
  s.text_at_open = field_text(s);
  GetCursorPos(&s.pointer_at_open);
  s.pointer_moved = false;
  s.hot = initial_hot(s);
  RECT r = dropped_rect(s);
  HWND popup =
      CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, "ComboLBox", "", WS_POPUP | WS_BORDER, r.left,
                     r.top, r.right - r.left, r.bottom - r.top, s.hwnd, nullptr, nullptr, s.hwnd);
  if (!popup) return true;
  s.popup = popup;
  s.dropped = true;
  s.tracking = (GetKeyState(VK_LBUTTON) & 0x8000) != 0;  // opened by a press that may end on a row
  s.dragging_thumb = false;
  show_row(s, s.hot);
  ShowWindow(popup, SW_SHOWNA);
  SetCapture(popup);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  return true;
}

void drop_list_silently(ComboState& s) {
  HWND popup = s.popup;
  s.dropped = false;
  s.popup = nullptr;
  s.tracking = s.dragging_thumb = false;
  if (IsWindow(popup)) DestroyWindow(popup);
  InvalidateRect(s.hwnd, nullptr, TRUE);
}

bool close_list(ComboState& s, bool take) {
  if (!s.dropped) return true;
  int pick = take ? s.hot : -1;
  drop_list_silently(s);
  bool changed = pick >= 0 && pick != s.selected;
  if (pick >= 0) set_selection(s, pick);
  if (!notify(s, take ? CBN_SELENDOK : CBN_SELENDCANCEL)) return false;
  if (!notify(s, CBN_CLOSEUP)) return false;
  return !changed || notify(s, CBN_SELCHANGE);
}

bool cancel_list(ComboState& s) {
  if (!s.dropped) return true;
  bool changed = s.selected != s.selected_at_open;
  drop_list_silently(s);
  restore_opening_value(s);
  if (!notify(s, CBN_SELENDCANCEL)) return false;
  if (!notify(s, CBN_CLOSEUP)) return false;
  return !changed || notify(s, CBN_SELCHANGE);
}

void refit_list(ComboState& s) {
  if (!s.popup) return;
  RECT r = dropped_rect(s);
  MoveWindow(s.popup, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  s.top = list_layout(s).clamp_top(s.top);
  invalidate_list(s);
}

void invalidate_list(const ComboState& s) {
  if (s.popup) InvalidateRect(s.popup, nullptr, TRUE);
  if (s.is_simple()) {
    RECT list = combo_geometry(s).list;
    InvalidateRect(s.hwnd, &list, TRUE);
  }
}

LRESULT simple_list_mouse(ComboState& s, UINT message, POINT p) {
  ListLayout l = list_layout(s);
  ListLayout::Part part = l.hit(p);
  if (part == ListLayout::Part::row) {
    if (!choose_by_user(s, l.row_at(p))) return 0;
    if (message == WM_LBUTTONDBLCLK) notify(s, CBN_DBLCLK);
  } else if (part != ListLayout::Part::none && part != ListLayout::Part::thumb) {
    s.top = l.top_after(part);
    invalidate_list(s);
  }
  return 0;
}

void register_list_class() { register_control_class("ComboLBox", &popup_proc, 0); }

}  // namespace zelmor::combo
