// The list view's window procedure: creation and destruction, layout, row states, scrolling,
// focus and the notifications from its header. The LVM_ messages are in listview_rows.cpp,
// painting in listview_paint.cpp, mouse and keys in listview_input.cpp.
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/controls/listview_state.h"
#include "platform/gdi/gdi.h"
#include "platform/window/accessibility.h"

namespace zelmor::listview {

// ---------------------------------------------------------------------------------------------
// Layout.

void measure(HWND hwnd, ListState* st) {
  int text_height = 13;
  if (HDC dc = GetDC(hwnd)) {
    SelectObject(dc, font_of(st));
    TEXTMETRIC tm{};
    if (GetTextMetrics(dc, &tm)) text_height = tm.tmHeight;
    ReleaseDC(hwnd, dc);
  }
  int cx = 0, cy = 0;
  if (st->images[LVSIL_SMALL]) ImageList_GetIconSize(st->images[LVSIL_SMALL], &cx, &cy);
  st->row_height = std::max(text_height + 4, cy + 1);
  st->header_height = st->header ? header_preferred_height(st->header) : 0;
}

namespace {

constexpr int kBarSize = 16;

// The view bits of the style that change what the list shows, read from the style word in
// place.
DWORD view_bits(const ListState* st) {
  return *st->style & (LVS_TYPEMASK | LVS_NOCOLUMNHEADER | LVS_NOSORTHEADER | LVS_NOSCROLL);
}

void show_header_for_view(HWND hwnd, ListState* st) {
  if (!IsWindow(st->header)) return;
  DWORD style = static_cast<DWORD>(GetWindowLong(st->header, GWL_STYLE));
  DWORD buttons = (GetWindowLong(hwnd, GWL_STYLE) & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS;
  SetWindowLong(st->header, GWL_STYLE, static_cast<LONG>((style & ~static_cast<DWORD>(HDS_BUTTONS)) | buttons));
  bool shown = is_report_header_shown(hwnd);
  if (shown != ((style & WS_VISIBLE) != 0)) ShowWindow(st->header, shown ? SW_SHOWNA : SW_HIDE);
}

// Which scroll bars the rows need. A vertical bar narrows the client area, which may make the
// columns need a horizontal bar, which shortens it in turn: two rounds settle it.
void choose_scroll_bars(HWND hwnd, const ListState* st, bool* need_v, bool* need_h) {
  *need_v = *need_h = false;
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (style & LVS_NOSCROLL) return;
  RECT client;
  GetClientRect(hwnd, &client);
  int width = client.right + ((style & WS_VSCROLL) ? kBarSize : 0);
  int height = client.bottom + ((style & WS_HSCROLL) ? kBarSize : 0);
  int rows_height = height - ((st->header && is_report_header_shown(hwnd)) ? st->header_height : 0);
  int row_h = std::max(1, st->row_height);
  int total = total_width(st);
  for (int round = 0; round < 2; ++round) {
    int h = rows_height - (*need_h ? kBarSize : 0);
    *need_v = row_count(st) > std::max(1, h / row_h);
    *need_h = total > width - (*need_v ? kBarSize : 0);
  }
}

void set_scroll_bars(HWND hwnd, bool need_v, bool need_h) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD wanted =
      (style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL)) | (need_v ? WS_VSCROLL : 0) | (need_h ? WS_HSCROLL : 0);
  if (wanted == style) return;
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(wanted));
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
}

void clamp_scroll(HWND hwnd, ListState* st) {
  st->top_row = std::clamp(st->top_row, 0, bar_range(hwnd, st, true).max_pos);
  st->scroll_x = std::clamp(st->scroll_x, 0, bar_range(hwnd, st, false).max_pos);
}

// The header moves left with the rows and ends at the client area's right edge: a child that
// reached into the scroll bar would be cut out of the list's own frame painting.
void place_header(HWND hwnd, ListState* st) {
  if (!IsWindow(st->header)) return;
  RECT client;
  GetClientRect(hwnd, &client);
  int width = static_cast<int>(client.right) + st->scroll_x;
  RECT want{-st->scroll_x, 0, -st->scroll_x + width, st->header_height};
  if (EqualRect(&want, &st->header_placed)) return;
  st->header_placed = want;
  MoveWindow(st->header, want.left, want.top, want.right - want.left, want.bottom - want.top, TRUE);
}

[[gnu::noinline]] void change_view(HWND hwnd, ListState* st, DWORD bits) {
  st->seen_view = bits;
  show_header_for_view(hwnd, st);
  layout(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// Picks up a view switched with SetWindowLong since the last look.
inline void sync_view(HWND hwnd, ListState* st) {
  DWORD bits = view_bits(st);
  if (bits != st->seen_view) change_view(hwnd, st, bits);
}

LayoutInputs layout_inputs(HWND hwnd, const ListState* st) {
  LayoutInputs in;
  in.style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  if (IsWindow(st->header)) in.header_style = static_cast<DWORD>(GetWindowLong(st->header, GWL_STYLE));
  RECT client;
  GetClientRect(hwnd, &client);
  in.client_width = client.right - client.left;
  in.client_height = client.bottom - client.top;
  in.row_height = st->row_height;
  in.header_height = st->header_height;
  in.total_width = total_width(st);
  return in;
}

}  // namespace

void layout(HWND hwnd, ListState* st) {
  st->quiet_from = -1;
  if (st->destroying) return;
  st->seen_view = view_bits(st);
  show_header_for_view(hwnd, st);
  bool need_v = false, need_h = false;
  choose_scroll_bars(hwnd, st, &need_v, &need_h);
  set_scroll_bars(hwnd, need_v, need_h);
  int old_top = st->top_row, old_x = st->scroll_x;
  clamp_scroll(hwnd, st);
  if (old_top != st->top_row || old_x != st->scroll_x) InvalidateRect(hwnd, nullptr, TRUE);
  place_header(hwnd, st);
  st->laid_out = layout_inputs(hwnd, st);
  st->laid_out_tall = need_v;
}

// More rows keep a needed vertical bar needed, leave the horizontal one as it was (the columns
// did not change), and only raise the largest scroll position: the layout stays as it is. The
// frame is invalidated for the thumb, and the rows from the new one on.
void lay_out_growth(HWND hwnd, ListState* st, int row) {
  if (!st->laid_out_tall || !(layout_inputs(hwnd, st) == st->laid_out)) layout(hwnd, st);
  invalidate_rows_from(hwnd, st, row);
  invalidate_frame(hwnd);
  if (!st->laid_out_tall) return;
  RECT area = rows_area(hwnd, st);
  int h = std::max(1, st->row_height);
  st->quiet_top = st->top_row;
  st->quiet_from = st->top_row + (static_cast<int>(area.bottom - area.top) + h - 1) / h;
}

// ---------------------------------------------------------------------------------------------
// Invalidation.

void invalidate_shown_row(HWND hwnd, const ListState* st, int row) {
  int first, last;
  visible_rows(hwnd, st, &first, &last);
  if (row < first || row >= last) return;
  RECT r = row_bounds(hwnd, st, row);
  RECT client;
  GetClientRect(hwnd, &client);
  r.left = client.left;
  r.right = client.right;
  InvalidateRect(hwnd, &r, TRUE);
}

void invalidate_rows_from(HWND hwnd, const ListState* st, int row) {
  RECT area = rows_area(hwnd, st);
  if (row > st->top_row) {
    int first, last;
    visible_rows(hwnd, st, &first, &last);
    // Rows past the visible ones change nothing on screen, unless the list just grew into them.
    if (row > last) return;
    area.top = std::max(area.top, row_bounds(hwnd, st, row).top);
  }
  InvalidateRect(hwnd, &area, TRUE);
}

void invalidate_frame(HWND hwnd) { RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME); }

// ---------------------------------------------------------------------------------------------
// Notifications and row states.

LRESULT notify(HWND hwnd, NMHDR* hdr, UINT code) { return send_notify(hwnd, hdr, code); }

namespace {

// Steps that make a state change keep the list's invariants: one focused row, one selected row
// with LVS_SINGLESEL. They run before the row itself changes.
bool make_room_for(HWND hwnd, ListState* st, int row, UINT old_state, UINT new_state) {
  bool gains_focus = (new_state & LVIS_FOCUSED) && !(old_state & LVIS_FOCUSED);
  if (gains_focus && is_row(st, st->focus_row) && st->focus_row != row) {
    if (!set_row_state(hwnd, st, st->focus_row, 0, LVIS_FOCUSED)) return IsWindow(hwnd) != FALSE;
  }
  bool gains_selection = (new_state & LVIS_SELECTED) && !(old_state & LVIS_SELECTED);
  if (gains_selection && (GetWindowLong(hwnd, GWL_STYLE) & LVS_SINGLESEL)) {
    if (!deselect_all_but(hwnd, st, row)) return false;
  }
  return IsWindow(hwnd) != FALSE;
}

void apply_state(HWND hwnd, ListState* st, int row, UINT new_state) {
  RowRecord& r = st->rows[static_cast<size_t>(row)];
  UINT old_state = r.state;
  r.state = new_state;
  if ((old_state ^ new_state) & LVIS_SELECTED) st->selected_count += (new_state & LVIS_SELECTED) ? 1 : -1;
  if (new_state & LVIS_FOCUSED) {
    st->focus_row = row;
  } else if (st->focus_row == row) {
    st->focus_row = -1;
  }
  invalidate_row(hwnd, st, row);
}

}  // namespace

bool set_row_state(HWND hwnd, ListState* st, int row, UINT state, UINT mask) {
  if (!is_row(st, row)) return false;
  UINT old_state = st->rows[static_cast<size_t>(row)].state;
  UINT new_state = (old_state & ~mask) | (state & mask);
  if (new_state == old_state) return true;
  NMLISTVIEW nm{};
  nm.iItem = row;
  nm.uNewState = new_state;
  nm.uOldState = old_state;
  nm.uChanged = LVIF_STATE;
  nm.lParam = st->rows[static_cast<size_t>(row)].param;
  if (notify(hwnd, &nm.hdr, LVN_ITEMCHANGING) || !IsWindow(hwnd)) return false;
  if (!make_room_for(hwnd, st, row, old_state, new_state) || !is_row(st, row)) return false;
  // The steps above may have changed this row too; the change applies to what it is now.
  old_state = st->rows[static_cast<size_t>(row)].state;
  new_state = (old_state & ~mask) | (state & mask);
  apply_state(hwnd, st, row, new_state);
  nm.uOldState = old_state;
  nm.uNewState = new_state;
  nm.lParam = st->rows[static_cast<size_t>(row)].param;
  notify(hwnd, &nm.hdr, LVN_ITEMCHANGED);
  if (!IsWindow(hwnd)) return false;
  if (!accessibility_hooks) return true;
  a11y_notify(hwnd, A11yEvent::selection_changed, row);
  return IsWindow(hwnd) != FALSE;
}

namespace {

bool is_selected(const ListState* st, int row) {
  return is_row(st, row) && (st->rows[static_cast<size_t>(row)].state & LVIS_SELECTED);
}

}  // namespace

bool deselect_all_but(HWND hwnd, ListState* st, int keep) {
  auto done = [&] { return st->selected_count <= (is_selected(st, keep) ? 1 : 0); };
  // The selection is most often the focused row alone: look there first, so that a click in
  // a long list costs nothing like the index of the row it leaves.
  for (int likely : {st->focus_row, st->anchor_row}) {
    if (done()) return true;
    if (likely == keep || !is_selected(st, likely)) continue;
    if (!set_row_state(hwnd, st, likely, 0, LVIS_SELECTED) && !IsWindow(hwnd)) return false;
  }
  // Otherwise the count of selected rows ends the walk as soon as the last one is cleared.
  for (int i = 0; i < row_count(st); ++i) {
    if (done()) break;
    if (i == keep || !is_selected(st, i)) continue;
    if (!set_row_state(hwnd, st, i, 0, LVIS_SELECTED) && !IsWindow(hwnd)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Scrolling.

void scroll_to_row(HWND hwnd, ListState* st, int top_row) {
  top_row = std::clamp(top_row, 0, bar_range(hwnd, st, true).max_pos);
  if (top_row == st->top_row) return;
  st->top_row = top_row;
  st->quiet_from = -1;
  RECT area = rows_area(hwnd, st);
  InvalidateRect(hwnd, &area, TRUE);
  invalidate_frame(hwnd);
}

void scroll_to_x(HWND hwnd, ListState* st, int x) {
  x = std::clamp(x, 0, bar_range(hwnd, st, false).max_pos);
  if (x == st->scroll_x) return;
  st->scroll_x = x;
  place_header(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
  invalidate_frame(hwnd);
}

void ensure_visible(HWND hwnd, ListState* st, int row) {
  if (!is_row(st, row)) return;
  int per_page = rows_per_page(hwnd, st);
  if (row < st->top_row) {
    scroll_to_row(hwnd, st, row);
  } else if (row >= st->top_row + per_page) {
    scroll_to_row(hwnd, st, row - per_page + 1);
  }
}

void on_scroll_message(HWND hwnd, ListState* st, bool vertical, int code, int pos) {
  BarRange range = bar_range(hwnd, st, vertical);
  // A horizontal line is a few characters; a vertical one is a row.
  int line = vertical ? 1 : 8;
  int target = range.pos;
  switch (code) {
    case SB_LINEUP: target -= line; break;
    case SB_LINEDOWN: target += line; break;
    case SB_PAGEUP: target -= std::max(1, range.page); break;
    case SB_PAGEDOWN: target += std::max(1, range.page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      // The list's own thumb drag knows the whole position; the message carries only 16 bits.
      target = st->bar.part == BarPart::thumb && st->bar.vertical == vertical ? st->bar.track_pos : pos;
      break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = range.max_pos; break;
    default: return;
  }
  if (vertical) {
    scroll_to_row(hwnd, st, target);
  } else {
    scroll_to_x(hwnd, st, target);
  }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Window messages.

LRESULT on_create(HWND hwnd, ListState* st) {
  RECT client;
  GetClientRect(hwnd, &client);
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD header_style = WS_CHILD | HDS_HORZ | ((style & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
  st->header = CreateWindowEx(0, WC_HEADER, "", header_style, 0, 0, client.right, 0, hwnd, nullptr, nullptr, nullptr);
  if (!IsWindow(hwnd)) return -1;
  measure(hwnd, st);
  layout(hwnd, st);
  return 0;
}

void on_destroy(HWND hwnd, ListState* st) {
  // Rows are reported gone one by one, but nothing is laid out or painted any more.
  st->destroying = true;
  KillTimer(hwnd, kBarRepeatTimer);
  delete_all_rows(hwnd, st);
}

void on_set_font(HWND hwnd, ListState* st, HFONT font, bool redraw) {
  st->font = font;
  if (IsWindow(st->header)) SendMessage(st->header, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  measure(hwnd, st);
  st->header_placed = RECT{};
  layout(hwnd, st);
  if (redraw) InvalidateRect(hwnd, nullptr, TRUE);
}

void on_focus_change(HWND hwnd, bool gained) {
  InvalidateRect(hwnd, nullptr, TRUE);
  NMHDR hdr{};
  notify(hwnd, &hdr, gained ? NM_SETFOCUS : NM_KILLFOCUS);
}

void sync_column_widths(HWND hwnd, ListState* st) {
  if (!IsWindow(st->header)) return;
  for (size_t i = 0; i < st->columns.size(); ++i) {
    HDITEM item{};
    item.mask = HDI_WIDTH;
    if (SendMessage(st->header, HDM_GETITEM, i, reinterpret_cast<LPARAM>(&item))) st->columns[i].width = item.cxy;
  }
  st->header_placed = RECT{};
  layout(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The header reports to the list; the list passes every report on to its own parent, as a
// classic list view does, and answers with what the parent answered.
LRESULT on_header_notify(HWND hwnd, ListState* st, WPARAM wparam, NMHDR* hdr) {
  HWND parent = GetParent(hwnd);
  LRESULT answer = parent ? SendMessage(parent, WM_NOTIFY, wparam, reinterpret_cast<LPARAM>(hdr)) : 0;
  if (!IsWindow(hwnd)) return answer;
  switch (hdr->code) {
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
    case HDN_ENDTRACKA:
    case HDN_ENDTRACKW: sync_column_widths(hwnd, st); break;
    case HDN_ITEMCLICKA:
    case HDN_ITEMCLICKW: {
      NMLISTVIEW nm{};
      nm.iItem = -1;
      nm.iSubItem = reinterpret_cast<NMHEADER*>(hdr)->iItem;
      notify(hwnd, &nm.hdr, LVN_COLUMNCLICK);
      break;
    }
    default: break;
  }
  return answer;
}

void on_nc_paint(HWND hwnd, ListState* st, WPARAM wparam, LPARAM lparam) {
  DefWindowProc(hwnd, WM_NCPAINT, wparam, lparam);
  if (IsWindow(hwnd)) paint_scroll_bars(hwnd, st);
}

LRESULT list_message(HWND hwnd, ListState* st, UINT message, WPARAM wparam, LPARAM lparam);

LRESULT answer(HWND hwnd, ListState* st, UINT message, WPARAM wparam, LPARAM lparam) {
  // The questions answered from the rows alone come first (see answer_item_query).
  switch (message) {
    case LVM_GETITEMCOUNT: return row_count(st);
    case LVM_GETITEMSTATE: {
      int row = static_cast<int>(static_cast<LONG_PTR>(wparam));
      return is_row(st, row) ? (st->rows[static_cast<size_t>(row)].state & static_cast<UINT>(lparam)) : 0;
    }
    case LVM_GETITEM:
    case LVM_GETITEMTEXT: return answer_item_query(st, message, wparam, lparam);
    // The messages that fill a list leave the quiet rows quiet and need no other step than the
    // view's (see list_message).
    case LVM_INSERTITEM:
    case LVM_SETITEM:
    case LVM_SETITEMTEXT:
      if (st->header && !st->destroying) sync_view(hwnd, st);
      return answer_row_change(hwnd, st, message, wparam, lparam);
    default: return list_message(hwnd, st, message, wparam, lparam);
  }
}

// Creation, and a list whose state is not found by its own type.
[[gnu::noinline]] LRESULT list_proc_general(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto st = std::make_unique<ListState>();
    st->style = window_style_word(hwnd);
    set_window_state(hwnd, std::move(st));
    return DefWindowProc(hwnd, message, wparam, lparam);
  }
  ListState* st = window_state_as<ListState>(hwnd);
  if (!st) return DefWindowProc(hwnd, message, wparam, lparam);
  return answer(hwnd, st, message, wparam, lparam);
}

// Each message for a list: its state is read from the window table inline.
LRESULT list_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* st = static_cast<ListState*>(g_window_table.state_if(hwnd, window_state_tag<ListState>()));
  if (!st || message == WM_NCCREATE) return list_proc_general(hwnd, message, wparam, lparam);
  return answer(hwnd, st, message, wparam, lparam);
}

// Every other message: the view is brought up to date with the style first.
[[gnu::noinline]] LRESULT list_message(HWND hwnd, ListState* st, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!keeps_quiet(message)) st->quiet_from = -1;
  if (st->header && !st->destroying && message != WM_NCDESTROY) sync_view(hwnd, st);
  LRESULT result = 0;
  if (on_list_message(hwnd, st, message, wparam, lparam, &result)) return result;
  switch (message) {
    case WM_CREATE: return on_create(hwnd, st);
    case WM_DESTROY: on_destroy(hwnd, st); return 0;
    case WM_SIZE:
      layout(hwnd, st);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT: paint(hwnd, st); return 0;
    case WM_NCPAINT: on_nc_paint(hwnd, st, wparam, lparam); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT: on_set_font(hwnd, st, reinterpret_cast<HFONT>(wparam), lparam != 0); return 0;
    // The font in use, the stock one until another is set, so that callers can copy it.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_of(st));
    case WM_SETFOCUS: on_focus_change(hwnd, true); return 0;
    case WM_KILLFOCUS: on_focus_change(hwnd, false); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN: return on_key_down(hwnd, st, static_cast<UINT>(wparam));
    case WM_CHAR: return on_char(hwnd, st, static_cast<UINT>(wparam));
    case WM_LBUTTONDOWN: return on_lbutton_down(hwnd, st, point_of(lparam), static_cast<UINT>(wparam), false);
    case WM_LBUTTONDBLCLK: return on_lbutton_down(hwnd, st, point_of(lparam), static_cast<UINT>(wparam), true);
    case WM_MOUSEMOVE: return on_mouse_move(hwnd, st, point_of(lparam));
    case WM_LBUTTONUP: return on_lbutton_up(hwnd, st, point_of(lparam));
    case WM_CAPTURECHANGED: return on_capture_changed(hwnd, st, reinterpret_cast<HWND>(lparam));
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_TIMER: return on_timer(hwnd, st, wparam);
    case WM_MOUSEWHEEL: return on_mouse_wheel(hwnd, st, wparam, lparam);
    case WM_VSCROLL:
    case WM_HSCROLL:
      // A scroll message naming a scroll control comes from a child's control, not from the
      // list's own bars.
      if (lparam == 0) on_scroll_message(hwnd, st, message == WM_VSCROLL, LOWORD(wparam), HIWORD(wparam));
      return 0;
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lparam);
      if (hdr && hdr->hwndFrom == st->header && st->header) return on_header_notify(hwnd, st, wparam, hdr);
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace

}  // namespace zelmor::listview

namespace zelmor {

void register_listview_class() {
  register_header_class();
  register_control_class(WC_LISTVIEW, listview::list_proc, CS_GLOBALCLASS | CS_DBLCLKS);
}

}  // namespace zelmor
