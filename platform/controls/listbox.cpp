// The list box: its window procedure, selection, keys, mouse and painting.
#include "platform/controls/listbox.h"
#include "platform/controls/controls.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/controls/edit_text.h"
#include "platform/controls/listbox_rows.h"
#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor::listbox {

namespace {

// Turns the messages of a "ListBox" window into changes of one ListBoxState and repaints from it.
// listbox_proc creates the state at WM_NCCREATE and passes later messages to dispatch, which picks
// a handler. Selection, caret and top are row indexes, so adding or removing a row has to go
// through shift_rows to keep them on the right rows. Keys and mouse select through select_by_user,
// which tells the parent, while the LB_ messages call select_row and stay silent. A parent may
// destroy the window while it handles a notification, so code that goes on after one first checks
// that the window still exists.
struct ListBoxState : WindowState {
  HWND hwnd = nullptr;
  RowList rows;
  int selected = -1;  // the selected row, -1 for none
  int caret = 0;      // the row with the focus rectangle
  int top = 0;        // the first row shown
  HFONT font = nullptr;
  int row_height = 13;
  bool scroll_bar = false;  // created with WS_VSCROLL: a scroll bar shows when rows do not fit
  bool has_focus = false;
  bool tracking = false;        // the button went down on a row and is held
  bool dragging_thumb = false;  // the button went down on the thumb and is held
  int thumb_grab = 0;           // where in the thumb it was grabbed
  DWORD style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
};

ListBoxState* state_of(HWND hwnd) { return window_state_as<ListBoxState>(hwnd); }

// Built afresh from the state at each call, so a layout taken before a change of rows, top or size
// is stale and has to be taken again.
ListLayout layout_of(const ListBoxState& s) {
  ListLayout l;
  GetClientRect(s.hwnd, &l.area);
  l.row_height = s.row_height;
  l.count = s.rows.count();
  l.top = s.top;
  l.scroll_bar_allowed = s.scroll_bar;
  return l;
}

// Answers false when the parent's handler destroyed the window; the caller must then leave s
// alone. The handle is copied first so that the check after SendMessage does not read s. Without
// LBS_NOTIFY nothing is sent and the answer is true.
bool notify(const ListBoxState& s, WORD code) {
  HWND hwnd = s.hwnd;
  if (!(s.style() & LBS_NOTIFY)) return true;
  SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
  return IsWindow(hwnd) != FALSE;
}

void set_top(ListBoxState& s, int top) {
  top = layout_of(s).clamp_top(top);
  if (top == s.top) return;
  s.top = top;
  InvalidateRect(s.hwnd, nullptr, TRUE);
}

// Selects a row without telling anyone; -1 clears.
void select_row(ListBoxState& s, int index) {
  // An index that is no row clears the selection but leaves the caret, so the keys still have a
  // row to start from.
  s.selected = s.rows.is_row(index) ? index : -1;
  if (s.selected >= 0) s.caret = s.selected;
  set_top(s, layout_of(s).top_showing(s.selected));
  InvalidateRect(s.hwnd, nullptr, TRUE);
}

// The user chose a row: select it and send LBN_SELCHANGE when that changed the selection.
bool select_by_user(ListBoxState& s, int index) {
  // True here means that the window still exists, not that the selection changed.
  if (!s.rows.is_row(index) || index == s.selected) return true;
  select_row(s, index);
  return notify(s, LBN_SELCHANGE);
}

// After a row was inserted at index or removed from it (delta +1 or -1).
void shift_rows(ListBoxState& s, int index, int delta) {
  // The rows must already have changed. With row 3 selected, an insertion at 3 moves the selection
  // to 4, a removal at 1 moves it to 2, and a removal at 3 clears it.
  if (delta < 0 && s.selected == index) s.selected = -1;
  else if (s.selected >= index) s.selected += delta;
  // A caret on the removed row keeps its index and so lands on the row that moved up. If that was
  // the last row, the clamp pulls it back: with three rows and the caret at 2, removing row 2
  // leaves it at 1. An empty list gives 0.
  if (s.caret > index || (s.caret == index && delta > 0)) s.caret += delta;
  s.caret = std::clamp(s.caret, 0, std::max(0, s.rows.count() - 1));
  s.top = layout_of(s).clamp_top(s.top);
  InvalidateRect(s.hwnd, nullptr, TRUE);
}

LRESULT add_row(ListBoxState& s, LPARAM lparam, int index, bool sorted) {
  const char* text = lparam ? reinterpret_cast<const char*>(lparam) : "";
  // An index of -2, passed for LB_ADDSTRING, lets the row list choose the place; other values are
  // the position to insert at.
  int at = index == -2 ? s.rows.add(text, sorted) : s.rows.insert(index, text);
  if (at < 0) return LB_ERR;
  shift_rows(s, at, +1);
  return at;
}

LRESULT delete_row(ListBoxState& s, WPARAM wparam) {
  int index = static_cast<int>(wparam);
  if (!s.rows.remove(index)) return LB_ERR;
  shift_rows(s, index, -1);
  return s.rows.count();
}

LRESULT reset(ListBoxState& s) {
  s.rows.clear();
  s.selected = -1;
  s.caret = 0;
  s.top = 0;
  InvalidateRect(s.hwnd, nullptr, TRUE);
  return 0;
}

// The buffer must hold the text and its terminating null, one byte more than the length answered
// here and by LB_GETTEXTLEN.
LRESULT get_text(const ListBoxState& s, WPARAM wparam, LPARAM lparam) {
  const Row* row = s.rows.at(static_cast<int>(wparam));
  if (!row) return LB_ERR;
  if (lparam) std::memcpy(reinterpret_cast<char*>(lparam), row->text.c_str(), row->text.size() + 1);
  return static_cast<LRESULT>(row->text.size());
}

// Clearing with -1 works but still answers LB_ERR, as -1 is no row.
LRESULT set_current(ListBoxState& s, WPARAM wparam) {
  int index = static_cast<int>(wparam);
  select_row(s, index);
  return s.rows.is_row(index) ? index : LB_ERR;
}

LRESULT select_string(ListBoxState& s, WPARAM wparam, LPARAM lparam) {
  int found = s.rows.find_prefix(static_cast<int>(wparam), lparam ? reinterpret_cast<const char*>(lparam) : "");
  if (found < 0) return LB_ERR;
  select_row(s, found);
  return found;
}

LRESULT item_rect(const ListBoxState& s, WPARAM wparam, LPARAM lparam) {
  int index = static_cast<int>(wparam);
  if (!s.rows.is_row(index) || !lparam) return LB_ERR;
  *reinterpret_cast<RECT*>(lparam) = layout_of(s).row_rect(index);
  return LB_OKAY;
}

// The high word is 1 when the point is on no row, and the low word then holds the nearest one.
// With top 5, height 13 and 10 rows, a point 100 below the top of the rows gives 5 + 7 = 12,
// clamped to 9. An empty list gives 0.
LRESULT item_from_point(const ListBoxState& s, LPARAM lparam) {
  ListLayout l = layout_of(s);
  POINT p = point_of(lparam);
  int row = l.row_at(p);
  if (row >= 0) return row;
  RECT rows = l.rows_rect();
  int nearest = std::clamp(l.top + (p.y - rows.top) / std::max(1, l.row_height), 0, std::max(0, l.count - 1));
  return MAKELRESULT(nearest, 1);
}

// Keys: each computes the row to go to.
struct KeyBinding {
  UINT vk;
  int (*target)(const ListBoxState& s);
};

// One row less than fits, so that a row of the old page stays in view: 8 visible rows move by 7.
// At least 1, so that the key still moves in a very low window.
int page(const ListBoxState& s) { return std::max(1, layout_of(s).visible_rows() - 1); }
int current(const ListBoxState& s) { return s.selected >= 0 ? s.selected : s.caret; }

// Targets may lie outside the list, since key_down clamps them. With nothing selected, Down takes
// the caret row itself, so in a fresh list it selects row 0 rather than row 1.
constexpr KeyBinding kKeyBindings[] = {
    {VK_UP, [](const ListBoxState& s) { return current(s) - 1; }},
    {VK_DOWN, [](const ListBoxState& s) { return s.selected < 0 ? s.caret : s.selected + 1; }},
    {VK_PRIOR, [](const ListBoxState& s) { return current(s) - page(s); }},
    {VK_NEXT, [](const ListBoxState& s) { return current(s) + page(s); }},
    {VK_HOME, [](const ListBoxState&) { return 0; }},
    {VK_END, [](const ListBoxState& s) { return s.rows.count() - 1; }},
};

LRESULT key_down(ListBoxState& s, WPARAM vk) {
  for (const KeyBinding& b : kKeyBindings) {
    if (b.vk != vk) continue;
    // An empty list has to be skipped, because std::clamp needs an upper bound that is not below
    // the lower one, and here it would be -1.
    if (s.rows.count() > 0) select_by_user(s, std::clamp(b.target(s), 0, s.rows.count() - 1));
    return 0;
  }
  return 0;
}

// Each character is a search of its own, starting from the current row; earlier keystrokes are not
// collected into a longer prefix. Control characters are ignored.
LRESULT typed(ListBoxState& s, WPARAM code_point) {
  if (code_point < 0x20) return 0;
  int found = s.rows.find_prefix(current(s), edit::utf8_of(static_cast<std::uint32_t>(code_point)));
  if (found >= 0) select_by_user(s, found);
  return 0;
}

LRESULT button_down(ListBoxState& s, LPARAM lparam, bool double_click) {
  HWND hwnd = s.hwnd;
  // Taking the focus sends LBN_SETFOCUS, whose handler may destroy the window or change the rows.
  // Hence the check, and the layout is taken only afterwards.
  if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd)) return 0;
  }
  ListLayout l = layout_of(s);
  POINT p = point_of(lparam);
  ListLayout::Part part = l.hit(p);
  if (part == ListLayout::Part::row) {
    if (!select_by_user(s, l.row_at(p))) return 0;
    // A double click selects first and then reports, without starting a drag.
    if (double_click) {
      notify(s, LBN_DBLCLK);
      return 0;
    }
    s.tracking = true;
  } else if (part == ListLayout::Part::thumb) {
    s.dragging_thumb = true;
    // Grabbing at y 40 a thumb whose top is 34 stores 6. mouse_move subtracts it again, so the
    // thumb does not jump to the pointer.
    s.thumb_grab = p.y - l.thumb_rect().top;
  } else if (part != ListLayout::Part::none) {
    // The other scroll bar parts act once per press and take no capture.
    set_top(s, l.top_after(part));
    return 0;
  } else {
    return 0;
  }
  // With the capture, moves and the release still arrive when the pointer leaves the window.
  SetCapture(hwnd);
  return 0;
}

LRESULT mouse_move(ListBoxState& s, LPARAM lparam) {
  ListLayout l = layout_of(s);
  int y = GET_Y_LPARAM(lparam);
  if (s.dragging_thumb) {
    set_top(s, l.top_for_thumb(y - s.thumb_grab));
  } else if (s.tracking && l.count > 0) {
    RECT rows = l.rows_rect();
    int row = l.top + (y - rows.top) / std::max(1, l.row_height);
    // Integer division rounds toward zero, so 5 pixels above the rows would still give the top
    // row. One row above it is taken instead, which scrolls the list up a row per move.
    if (y < rows.top) row = l.top - 1;
    select_by_user(s, std::clamp(row, 0, l.count - 1));
  }
  return 0;
}

LRESULT button_up(ListBoxState& s) {
  // Only a drag took the capture, so only a drag gives it back.
  if (!s.tracking && !s.dragging_thumb) return 0;
  s.tracking = s.dragging_thumb = false;
  ReleaseCapture();
  return 0;
}

LRESULT wheel(ListBoxState& s, WPARAM wparam) {
  int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
  // A positive delta scrolls up, three rows a notch: a delta of -240 adds 6 to top, which set_top
  // then limits.
  set_top(s, s.top - 3 * notches);
  return 0;
}

// The notification comes last because the window may be gone after it.
LRESULT focus_changed(ListBoxState& s, bool gained) {
  s.has_focus = gained;
  InvalidateRect(s.hwnd, nullptr, TRUE);
  notify(s, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
  return 0;
}

// The font handle is stored as given and not deleted here, so the sender must keep it alive while
// the list uses it. A new row height changes how many rows fit, hence the new clamp of top.
LRESULT set_font(ListBoxState& s, WPARAM wparam, LPARAM lparam) {
  s.font = reinterpret_cast<HFONT>(wparam);
  s.row_height = row_height_for(s.hwnd, s.font);
  s.top = layout_of(s).clamp_top(s.top);
  if (lparam) InvalidateRect(s.hwnd, nullptr, TRUE);
  return 0;
}

void paint(const ListBoxState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(s.hwnd, &ps);
  if (!dc) return;
  // The old font goes back before EndPaint, as the device context must not be released with ours
  // selected.
  HGDIOBJ old = SelectObject(dc, s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  RowPaint how;
  how.highlighted = s.selected;
  how.focus_row = s.has_focus ? s.caret : -1;
  how.enabled = IsWindowEnabled(s.hwnd) != FALSE;
  paint_list(dc, layout_of(s), s.rows, how);
  SelectObject(dc, old);
  EndPaint(s.hwnd, &ps);
}

// The scroll bar is drawn inside the client area, so the window keeps no frame for one.
void create_state(HWND hwnd) {
  auto s = std::make_unique<ListBoxState>();
  s->hwnd = hwnd;
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // Has to be remembered before the style bit is cleared, because style() no longer shows it
  // afterwards.
  s->scroll_bar = (style & WS_VSCROLL) != 0;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL)));
  s->row_height = row_height_for(hwnd, nullptr);
  // The window owns the state from here on, and s is empty after the move.
  set_window_state(hwnd, std::move(s));
}

LRESULT dispatch(ListBoxState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  bool sorted = (s.style() & LBS_SORT) != 0;
  switch (message) {
    case WM_SETFONT: return set_font(s, wparam, lparam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    // Nothing is erased here, which avoids flicker and leaves the background to paint.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: paint(s); return 0;
    case WM_SIZE:
      s.top = layout_of(s).clamp_top(s.top);
      InvalidateRect(s.hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE: InvalidateRect(s.hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS: return focus_changed(s, true);
    case WM_KILLFOCUS: return focus_changed(s, false);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: return key_down(s, wparam);
    case WM_CHAR: return typed(s, wparam);
    case WM_LBUTTONDOWN: return button_down(s, lparam, false);
    case WM_LBUTTONDBLCLK: return button_down(s, lparam, true);
    case WM_MOUSEMOVE: return mouse_move(s, lparam);
    case WM_LBUTTONUP: return button_up(s);
    // Another window can take the capture without a button release reaching this one, so the drag
    // has to end here too.
    case WM_CAPTURECHANGED: s.tracking = s.dragging_thumb = false; return 0;
    case WM_MOUSEWHEEL: return wheel(s, wparam);
    case LB_ADDSTRING: return add_row(s, lparam, -2, sorted);
    case LB_INSERTSTRING: return add_row(s, lparam, static_cast<int>(wparam), false);
    case LB_DELETESTRING: return delete_row(s, wparam);
    case LB_RESETCONTENT: return reset(s);
    case LB_GETCOUNT: return s.rows.count();
    case LB_GETTEXT: return get_text(s, wparam, lparam);
    case LB_GETTEXTLEN: return get_text(s, wparam, 0);
    case LB_SETCURSEL: return set_current(s, wparam);
    case LB_GETCURSEL: return s.selected >= 0 ? s.selected : LB_ERR;
    case LB_GETSEL: return s.rows.is_row(static_cast<int>(wparam)) ? (static_cast<int>(wparam) == s.selected) : LB_ERR;
    // These belong to multiple-selection lists; this one holds a single selection.
    case LB_SETSEL:
    case LB_GETSELCOUNT: return LB_ERR;
    case LB_FINDSTRING:
      return s.rows.find_prefix(static_cast<int>(wparam), lparam ? reinterpret_cast<const char*>(lparam) : "");
    case LB_FINDSTRINGEXACT:
      return s.rows.find_exact(static_cast<int>(wparam), lparam ? reinterpret_cast<const char*>(lparam) : "");
    case LB_SELECTSTRING: return select_string(s, wparam, lparam);
    case LB_SETTOPINDEX:
      // Index 0 is accepted even when the list is empty.
      if (!s.rows.is_row(static_cast<int>(wparam)) && wparam != 0) return LB_ERR;
      set_top(s, static_cast<int>(wparam));
      return LB_OKAY;
    case LB_GETTOPINDEX: return s.top;
    case LB_GETITEMDATA:
      return s.rows.at(static_cast<int>(wparam)) ? s.rows.at(static_cast<int>(wparam))->data : LB_ERR;
    case LB_SETITEMDATA:
      if (!s.rows.at(static_cast<int>(wparam))) return LB_ERR;
      s.rows.at(static_cast<int>(wparam))->data = lparam;
      return LB_OKAY;
    case LB_GETITEMHEIGHT: return s.row_height;
    case LB_SETITEMHEIGHT:
      if (LOWORD(lparam) == 0) return LB_ERR;
      s.row_height = LOWORD(lparam);
      InvalidateRect(s.hwnd, nullptr, TRUE);
      return LB_OKAY;
    case LB_GETITEMRECT: return item_rect(s, wparam, lparam);
    case LB_ITEMFROMPOINT: return item_from_point(s, lparam);
    // Moves only the focus rectangle. The selection stays, and while there is one the keys go on
    // from it, not from the caret.
    case LB_SETCARETINDEX:
      if (!s.rows.is_row(static_cast<int>(wparam))) return LB_ERR;
      s.caret = static_cast<int>(wparam);
      InvalidateRect(s.hwnd, nullptr, TRUE);
      return LB_OKAY;
    case LB_GETCARETINDEX: return s.caret;
    default: return DefWindowProc(s.hwnd, message, wparam, lparam);
  }
}

LRESULT listbox_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    create_state(hwnd);
    return DefWindowProc(hwnd, message, wparam, lparam);
  }
  ListBoxState* s = state_of(hwnd);
  // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, when there is no state
  // yet.
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  return dispatch(*s, message, wparam, lparam);
}

}  // namespace

}  // namespace zelmor::listbox

namespace zelmor {

// Without CS_DBLCLKS the system sends a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK, and
// LBN_DBLCLK would not be sent for mouse clicks.
void register_listbox_class() { register_control_class("ListBox", &listbox::listbox_proc, CS_DBLCLKS); }

}  // namespace zelmor
