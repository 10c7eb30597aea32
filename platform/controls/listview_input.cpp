// The list view's mouse, keyboard, wheel and scroll-bar input.
//
// A press on a row selects at once; NM_CLICK follows on the release unless the mouse moved
// further than a few pixels in between (a drag):
//   idle --press on rows--> pressed --move > kDragDistance--> dragged
//   pressed --release--> NM_CLICK (and NM_DBLCLK after a double click) --> idle
//   dragged --release--> idle;  any state --capture lost--> idle
// A press on a scroll bar sends the list WM_VSCROLL / WM_HSCROLL and repeats on a timer while
// the button is held; dragging the thumb sends SB_THUMBTRACK, the release SB_THUMBPOSITION and
// SB_ENDSCROLL.
#include <strings.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/controls/listview_state.h"

namespace zelmor::listview {

namespace {

constexpr int kDragDistance = 4;
constexpr int kWheelRows = 3;
constexpr int kHorizontalStep = 8;
constexpr LONG kTypeAheadTimeout = 1000;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 50;

// Modifier keys in the key table; kAny leaves them to the action.
constexpr unsigned kNone = 0;
constexpr unsigned kShift = 1;
constexpr unsigned kCtrl = 2;
constexpr unsigned kAny = 0x100;

unsigned held_modifiers() {
  unsigned mods = kNone;
  if (GetKeyState(VK_SHIFT) & 0x8000) mods |= kShift;
  if (GetKeyState(VK_CONTROL) & 0x8000) mods |= kCtrl;
  return mods;
}

bool is_single_selection(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & LVS_SINGLESEL) != 0; }

// ---------------------------------------------------------------------------------------------
// Selection moves, shared by the keys and the mouse.

bool is_selected(const ListState* st, int row) {
  return is_row(st, row) && (st->rows[static_cast<size_t>(row)].state & LVIS_SELECTED);
}

void select_only(HWND hwnd, ListState* st, int row) {
  if (!deselect_all_but(hwnd, st, row) || !is_row(st, row)) return;
  set_row_state(hwnd, st, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  st->anchor_row = row;
}

// Selects the rows from the anchor to row and no others; row gets the focus.
void select_range(HWND hwnd, ListState* st, int row) {
  int anchor = is_row(st, st->anchor_row) ? st->anchor_row : (is_row(st, st->focus_row) ? st->focus_row : row);
  int lo = std::min(anchor, row), hi = std::max(anchor, row);
  for (int i = 0; i < row_count(st) && IsWindow(hwnd); ++i) {
    bool inside = i >= lo && i <= hi;
    if (inside != is_selected(st, i)) set_row_state(hwnd, st, i, inside ? LVIS_SELECTED : 0, LVIS_SELECTED);
  }
  if (!IsWindow(hwnd) || !is_row(st, row)) return;
  set_row_state(hwnd, st, row, LVIS_FOCUSED, LVIS_FOCUSED);
  st->anchor_row = anchor;
}

void toggle(HWND hwnd, ListState* st, int row) {
  UINT selected = is_selected(st, row) ? 0 : LVIS_SELECTED;
  if (!set_row_state(hwnd, st, row, selected, LVIS_SELECTED) || !is_row(st, row)) return;
  set_row_state(hwnd, st, row, LVIS_FOCUSED, LVIS_FOCUSED);
  st->anchor_row = row;
}

// Moves the focus to a row as a navigation key does: alone it selects that row only, with
// Shift it extends from the anchor, with Ctrl it moves only the focus. The row is scrolled into
// view without any scroll message.
void move_to(HWND hwnd, ListState* st, int row, unsigned mods) {
  if (row_count(st) == 0) return;
  row = std::clamp(row, 0, row_count(st) - 1);
  bool multi = !is_single_selection(hwnd);
  if ((mods & kShift) && multi) {
    select_range(hwnd, st, row);
  } else if ((mods & kCtrl) && multi) {
    set_row_state(hwnd, st, row, LVIS_FOCUSED, LVIS_FOCUSED);
  } else {
    select_only(hwnd, st, row);
  }
  if (IsWindow(hwnd)) ensure_visible(hwnd, st, row);
}

// ---------------------------------------------------------------------------------------------
// Keys.

int focus_or_first(const ListState* st) { return is_row(st, st->focus_row) ? st->focus_row : -1; }

void key_up(HWND hwnd, ListState* st, unsigned mods) {
  int f = focus_or_first(st);
  move_to(hwnd, st, f < 0 ? 0 : f - 1, mods);
}

void key_down(HWND hwnd, ListState* st, unsigned mods) {
  int f = focus_or_first(st);
  move_to(hwnd, st, f < 0 ? 0 : f + 1, mods);
}

void key_home(HWND hwnd, ListState* st, unsigned mods) { move_to(hwnd, st, 0, mods); }

void key_end(HWND hwnd, ListState* st, unsigned mods) { move_to(hwnd, st, row_count(st) - 1, mods); }

// Page Down goes to the last row of the page first, and a page further from there.
void key_page_down(HWND hwnd, ListState* st, unsigned mods) {
  int per_page = rows_per_page(hwnd, st);
  int last_shown = st->top_row + per_page - 1;
  int f = focus_or_first(st);
  move_to(hwnd, st, f < last_shown ? last_shown : f + per_page, mods);
}

void key_page_up(HWND hwnd, ListState* st, unsigned mods) {
  int per_page = rows_per_page(hwnd, st);
  int f = focus_or_first(st);
  move_to(hwnd, st, f > st->top_row ? st->top_row : f - per_page, mods);
}

void key_space(HWND hwnd, ListState* st, unsigned mods) {
  int f = focus_or_first(st);
  if (f < 0) return;
  if ((mods & kCtrl) && !is_single_selection(hwnd)) {
    toggle(hwnd, st, f);
  } else if ((mods & kShift) && !is_single_selection(hwnd)) {
    select_range(hwnd, st, f);
  } else {
    select_only(hwnd, st, f);
  }
}

void key_left(HWND hwnd, ListState* st, unsigned) { scroll_to_x(hwnd, st, st->scroll_x - kHorizontalStep); }

void key_right(HWND hwnd, ListState* st, unsigned) { scroll_to_x(hwnd, st, st->scroll_x + kHorizontalStep); }

struct KeyBinding {
  UINT vk;
  unsigned modifiers;  // kAny: the action reads them itself
  void (*action)(HWND, ListState*, unsigned);
};

const KeyBinding kKeys[] = {
    {VK_UP, kAny, key_up},       {VK_DOWN, kAny, key_down},      {VK_HOME, kAny, key_home},
    {VK_END, kAny, key_end},     {VK_NEXT, kAny, key_page_down}, {VK_PRIOR, kAny, key_page_up},
    {VK_SPACE, kAny, key_space}, {VK_LEFT, kNone, key_left},     {VK_RIGHT, kNone, key_right},
};

// ---------------------------------------------------------------------------------------------
// Type-ahead.

bool all_same(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [&](char c) { return c == s[0]; });
}

int find_label(const ListState* st, const std::string& prefix, int start) {
  int n = row_count(st);
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    if (strncasecmp(st->rows[static_cast<size_t>(i)].texts.get(0), prefix.c_str(), prefix.size()) == 0) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Scroll bars.

void send_scroll(HWND hwnd, bool vertical, int code, int pos = 0) {
  SendMessage(hwnd, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, std::clamp(pos, 0, 0xFFFF)), 0);
}

int code_of(BarPart part) {
  switch (part) {
    case BarPart::line_up: return SB_LINEUP;
    case BarPart::line_down: return SB_LINEDOWN;
    case BarPart::page_up: return SB_PAGEUP;
    case BarPart::page_down: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

void press_bar(HWND hwnd, ListState* st, bool vertical, BarPart part, const BarGeometry& g, POINT pt) {
  st->bar.part = part;
  st->bar.vertical = vertical;
  st->bar.track_pos = bar_range(hwnd, st, vertical).pos;
  st->bar.grab = vertical ? pt.y - g.thumb.top : pt.x - g.thumb.left;
  SetCapture(hwnd);
  invalidate_frame(hwnd);
  if (part == BarPart::thumb) return;
  send_scroll(hwnd, vertical, code_of(part));
  if (IsWindow(hwnd)) SetTimer(hwnd, kBarRepeatTimer, kFirstRepeatMs, nullptr);
}

bool press_on_bars(HWND hwnd, ListState* st, POINT pt) {
  for (bool vertical : {true, false}) {
    BarGeometry g = bar_geometry(hwnd, st, vertical);
    BarPart part = bar_part_at(g, vertical, pt);
    if (part != BarPart::none) {
      press_bar(hwnd, st, vertical, part, g, pt);
      return true;
    }
    if (g.shown && PtInRect(&g.bar, pt)) return true;  // an inactive bar takes the click
  }
  return false;
}

void drag_thumb(HWND hwnd, ListState* st, POINT pt) {
  bool vertical = st->bar.vertical;
  int start = (vertical ? pt.y : pt.x) - st->bar.grab;
  int pos = thumb_position_at(hwnd, st, vertical, start);
  if (pos == st->bar.track_pos) return;
  st->bar.track_pos = pos;
  send_scroll(hwnd, vertical, SB_THUMBTRACK, pos);
}

void release_bar(HWND hwnd, ListState* st) {
  BarPress bar = st->bar;
  KillTimer(hwnd, kBarRepeatTimer);
  if (bar.part == BarPart::thumb) send_scroll(hwnd, bar.vertical, SB_THUMBPOSITION, bar.track_pos);
  if (!IsWindow(hwnd)) return;
  st->bar.part = BarPart::none;
  if (GetCapture() == hwnd) ReleaseCapture();
  send_scroll(hwnd, bar.vertical, SB_ENDSCROLL);
  if (IsWindow(hwnd)) invalidate_frame(hwnd);
}

// ---------------------------------------------------------------------------------------------
// Clicks on rows.

void select_for_press(HWND hwnd, ListState* st, int row, UINT keys) {
  bool multi = !is_single_selection(hwnd);
  if (row < 0) {
    // A press below the rows clears the selection, as in the classic list.
    if (!((keys & MK_CONTROL) && multi)) deselect_all_but(hwnd, st, -1);
    return;
  }
  if ((keys & MK_SHIFT) && multi) {
    select_range(hwnd, st, row);
  } else if ((keys & MK_CONTROL) && multi) {
    toggle(hwnd, st, row);
  } else {
    select_only(hwnd, st, row);
  }
}

void send_click(HWND hwnd, const Press& press, UINT code) {
  NMITEMACTIVATE nm{};
  nm.iItem = press.row;
  nm.iSubItem = press.sub_item;
  nm.ptAction = press.at;
  unsigned mods = held_modifiers();
  nm.uKeyFlags = ((mods & kShift) ? LVKF_SHIFT : 0) | ((mods & kCtrl) ? LVKF_CONTROL : 0);
  notify(hwnd, &nm.hdr, code);
}

}  // namespace

LRESULT on_key_down(HWND hwnd, ListState* st, UINT vk) {
  NMLVKEYDOWN nm{};
  nm.wVKey = static_cast<WORD>(vk);
  notify(hwnd, &nm.hdr, LVN_KEYDOWN);
  if (!IsWindow(hwnd)) return 0;
  unsigned mods = held_modifiers();
  for (const KeyBinding& k : kKeys) {
    if (k.vk == vk && (k.modifiers == kAny || k.modifiers == mods)) {
      k.action(hwnd, st, mods);
      return 0;
    }
  }
  return 0;
}

LRESULT on_char(HWND hwnd, ListState* st, UINT ch) {
  if (ch < 0x20 || ch > 0xFF || row_count(st) == 0) return 0;
  LONG now = GetMessageTime();
  if (now - st->search_time > kTypeAheadTimeout) st->search.clear();
  if (ch == ' ' && st->search.empty()) return 0;
  st->search_time = now;
  st->search += static_cast<char>(ch);
  int f = focus_or_first(st);
  // Typing one letter again and again steps through the rows that start with it; a longer
  // prefix may still match the row it is on.
  int row = all_same(st->search) ? find_label(st, st->search.substr(0, 1), f + 1)
                                 : find_label(st, st->search, std::max(f, 0));
  if (row >= 0) move_to(hwnd, st, row, kNone);
  return 0;
}

LRESULT on_lbutton_down(HWND hwnd, ListState* st, POINT pt, UINT keys, bool double_click) {
  // The scroll bars scroll without taking the focus; the rows take it.
  if (press_on_bars(hwnd, st, pt)) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  if (!PtInRect(&client, pt)) return 0;
  if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd)) return 0;
  }
  LVHITTESTINFO info{};
  info.pt = pt;
  int row = hit_test(hwnd, st, &info, true);
  // Without full-row selection only the label column takes a row.
  if (row >= 0 && info.iSubItem != 0 && !(st->ex_style & LVS_EX_FULLROWSELECT)) row = -1;
  select_for_press(hwnd, st, row, keys);
  if (!IsWindow(hwnd)) return 0;
  st->press = Press{true, false, double_click, row, row >= 0 ? info.iSubItem : 0, pt};
  SetCapture(hwnd);
  return 0;
}

LRESULT on_mouse_move(HWND hwnd, ListState* st, POINT pt) {
  if (st->bar.part == BarPart::thumb) {
    drag_thumb(hwnd, st, pt);
    return 0;
  }
  Press& press = st->press;
  if (!press.active || press.dragged) return 0;
  if (std::abs(pt.x - press.at.x) <= kDragDistance && std::abs(pt.y - press.at.y) <= kDragDistance) return 0;
  press.dragged = true;
  if (press.row >= 0) {
    NMLISTVIEW nm{};
    nm.iItem = press.row;
    nm.ptAction = press.at;
    notify(hwnd, &nm.hdr, LVN_BEGINDRAG);
  }
  return 0;
}

LRESULT on_lbutton_up(HWND hwnd, ListState* st, POINT) {
  if (st->bar.part != BarPart::none) {
    release_bar(hwnd, st);
    return 0;
  }
  Press press = st->press;
  st->press = Press{};
  if (!press.active) return 0;
  // The capture goes first: a click handler may open a window that takes it.
  if (GetCapture() == hwnd) ReleaseCapture();
  if (press.dragged || !IsWindow(hwnd)) return 0;
  send_click(hwnd, press, NM_CLICK);
  if (press.double_click && IsWindow(hwnd)) send_click(hwnd, press, NM_DBLCLK);
  return 0;
}

LRESULT on_capture_changed(HWND hwnd, ListState* st, HWND new_capture) {
  if (new_capture == hwnd) return 0;
  st->press = Press{};
  if (st->bar.part != BarPart::none) {
    st->bar.part = BarPart::none;
    KillTimer(hwnd, kBarRepeatTimer);
    invalidate_frame(hwnd);
  }
  return 0;
}

LRESULT on_timer(HWND hwnd, ListState* st, UINT_PTR id) {
  if (id != kBarRepeatTimer) return 0;
  BarPart part = st->bar.part;
  if (part == BarPart::none || part == BarPart::thumb) {
    KillTimer(hwnd, kBarRepeatTimer);
    return 0;
  }
  // A page press repeats only while the thumb has not yet reached the cursor.
  POINT cursor;
  GetCursorPos(&cursor);
  ScreenToClient(hwnd, &cursor);
  if (bar_part_at(bar_geometry(hwnd, st, st->bar.vertical), st->bar.vertical, cursor) != part) return 0;
  SetTimer(hwnd, kBarRepeatTimer, kRepeatMs, nullptr);
  send_scroll(hwnd, st->bar.vertical, code_of(part));
  return 0;
}

LRESULT on_mouse_wheel(HWND hwnd, ListState* st, WPARAM wparam, LPARAM lparam) {
  if (bar_range(hwnd, st, true).max_pos == 0) return DefWindowProc(hwnd, WM_MOUSEWHEEL, wparam, lparam);
  int delta = st->wheel_remainder + GET_WHEEL_DELTA_WPARAM(wparam);
  int notches = delta / WHEEL_DELTA;
  st->wheel_remainder = delta - notches * WHEEL_DELTA;
  if (notches != 0) scroll_to_row(hwnd, st, st->top_row - notches * kWheelRows);
  return 0;
}

}  // namespace zelmor::listview
