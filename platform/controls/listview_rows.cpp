// The list view's programming interface: the LVM_ messages for rows, columns, rectangles,
// scrolling, image lists, colours and extended styles.
#include <strings.h>
#include <algorithm>
#include <cstring>

#include "platform/controls/listview_state.h"
#include "platform/gdi/gdi.h"
#include "platform/window/accessibility.h"

namespace zelmor::listview {

namespace {

// Cuts the text to size - 1 bytes and terminates it: "Report" into a buffer of 4 gives "Rep" and a
// copied count of 3. With no buffer or a size below 1 nothing is written and the count stays 0.
void copy_text(const char* text, LPSTR buffer, int size, int* copied = nullptr) {
  if (copied) *copied = 0;
  if (!buffer || size <= 0) return;
  // The size check above must come first: a size of 0 would wrap round to a huge size_t here and
  // the copy would run past the buffer.
  size_t n = std::min(std::strlen(text), static_cast<size_t>(size) - 1);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  if (copied) *copied = static_cast<int>(n);
}

// A text given by the caller; the callback marker stands for no text, since the list keeps
// every text itself.
const char* given_text(LPCSTR text) { return text && text != LPSTR_TEXTCALLBACK ? text : ""; }

RowRecord& row_at(ListState* st, int row) { return st->rows[static_cast<size_t>(row)]; }

// ---------------------------------------------------------------------------------------------
// Rows.

void shift_marks_for_insert(ListState* st, int row) {
  // A mark of -1 means none and stays so, since row is at least 0. An insertion at 2 moves a focus
  // on 2 to 3 and leaves a focus on 1 alone.
  if (st->focus_row >= row) ++st->focus_row;
  if (st->anchor_row >= row) ++st->anchor_row;
}

// Takes the index the row had before it was erased. A mark on that row becomes -1, and marks
// further down follow their rows: deleting row 2 turns a focus on 5 into 4.
void shift_marks_for_delete(ListState* st, int row) {
  if (st->focus_row == row) st->focus_row = -1;
  else if (st->focus_row > row) --st->focus_row;
  if (st->anchor_row == row) st->anchor_row = -1;
  else if (st->anchor_row > row) --st->anchor_row;
}

// Returns the index the row really got, or -1 for a bad item. An index past the end appends: iItem
// 100 in a list of 3 rows gives 3. A wanted state is not written into the new record but goes
// through set_row_state at the end, once the row is in place and reported.
[[gnu::noinline]] LRESULT insert_row(HWND hwnd, ListState* st, const LVITEM* item) {
  if (!item || item->iItem < 0 || item->iSubItem != 0) return -1;
  int row = std::min(item->iItem, row_count(st));
  RowRecord rec;
  if (item->mask & LVIF_TEXT) rec.texts.set(st->texts, 0, given_text(item->pszText));
  if (item->mask & LVIF_IMAGE) rec.image = item->iImage;
  if (item->mask & LVIF_PARAM) rec.param = item->lParam;
  st->rows.insert(static_cast<size_t>(row), rec);
  // The marks move before the parent is notified, so a handler that asks for the focused row
  // already gets its new index.
  shift_marks_for_insert(st, row);
  after_growth(hwnd, st, row);
  NMLISTVIEW nm{};
  nm.iItem = row;
  nm.lParam = row_at(st, row).param;
  notify(hwnd, &nm.hdr, LVN_INSERTITEM);
  if (accessibility_hooks && IsWindow(hwnd)) a11y_notify(hwnd, A11yEvent::row_inserted, row);
  // The handlers just called may have destroyed the list or deleted rows, so window and index are
  // both tested again. Bits outside stateMask do not count: a state of LVIS_SELECTED with an empty
  // stateMask changes nothing.
  if ((item->mask & LVIF_STATE) && (item->state & item->stateMask) && IsWindow(hwnd) && is_row(st, row)) {
    set_row_state(hwnd, st, row, item->state, item->stateMask);
  }
  return row;
}

// Reports one row gone while it is still at its index; false when the list went away.
bool report_deleted(HWND hwnd, ListState* st, int row) {
  NMLISTVIEW nm{};
  nm.iItem = row;
  // The row's lParam goes along so that the parent can find, and release, whatever it keeps for
  // this row.
  nm.lParam = row_at(st, row).param;
  notify(hwnd, &nm.hdr, LVN_DELETEITEM);
  if (!IsWindow(hwnd)) return false;
  if (!accessibility_hooks) return true;
  a11y_notify(hwnd, A11yEvent::row_deleted, row);
  return IsWindow(hwnd) != FALSE;
}

// The row is reported first, while it is still complete, and taken apart afterwards. FALSE means
// that there was no such row, or that a handler destroyed the list or left no row at this index.
LRESULT delete_row(HWND hwnd, ListState* st, int row) {
  if (!is_row(st, row)) return FALSE;
  if (!report_deleted(hwnd, st, row) || !is_row(st, row)) return FALSE;
  // The count goes down while the row's state can still be read. next_item and set_item_state take
  // a shortcut when it is 0, so a count that is too low would make them overlook selected rows.
  if (row_at(st, row).state & LVIS_SELECTED) --st->selected_count;
  // The record's texts live in the list's shared pool, so they are dropped from it before the
  // record that refers to them is erased.
  row_at(st, row).texts.drop(st->texts);
  st->rows.erase(static_cast<size_t>(row));
  compact_texts(st);
  shift_marks_for_delete(st, row);
  layout(hwnd, st);
  // The rows below have each moved up by one, so everything from this index down is painted again,
  // and the frame too, since the scroll bars depend on the row count.
  invalidate_rows_from(hwnd, st, row);
  invalidate_frame(hwnd);
  return TRUE;
}

// Writes just the fields named in the mask. The param and state belong to the whole row and are
// given for any sub-item, while the image belongs to the label, so other sub-items get -1. Text is
// cut to the caller's buffer.
LRESULT get_item(ListState* st, LVITEM* item) {
  if (!item || !is_row(st, item->iItem) || item->iSubItem < 0) return FALSE;
  const RowRecord& r = row_at(st, item->iItem);
  if (item->mask & LVIF_TEXT) copy_text(r.texts.get(item->iSubItem), item->pszText, item->cchTextMax);
  if (item->mask & LVIF_IMAGE) item->iImage = item->iSubItem == 0 ? r.image : -1;
  if (item->mask & LVIF_PARAM) item->lParam = r.param;
  // Bits the caller did not ask for in stateMask come back as 0, whether or not the row has them.
  if (item->mask & LVIF_STATE) item->state = r.state & item->stateMask;
  if (item->mask & LVIF_INDENT) item->iIndent = 0;
  return TRUE;
}

// Text can be set for any sub-item; image, param and state are taken for sub-item 0 alone and
// ignored otherwise. When a state is given, the result is that of set_row_state.
LRESULT set_item(HWND hwnd, ListState* st, const LVITEM* item) {
  if (!item || !is_row(st, item->iItem) || item->iSubItem < 0) return FALSE;
  int row = item->iItem;
  RowRecord& r = row_at(st, row);
  if (item->mask & LVIF_TEXT) {
    r.texts.set(st->texts, item->iSubItem, given_text(item->pszText));
    // r is used again below, so compact_texts may move texts about but must leave the row array
    // where it is.
    compact_texts(st);
  }
  if (item->iSubItem == 0) {
    if (item->mask & LVIF_IMAGE) r.image = item->iImage;
    if (item->mask & LVIF_PARAM) r.param = item->lParam;
  }
  // The repaint is asked for before the state changes, because after set_row_state the list may be
  // gone.
  invalidate_row(hwnd, st, row);
  if (item->iSubItem == 0 && (item->mask & LVIF_STATE)) {
    return set_row_state(hwnd, st, row, item->state, item->stateMask) ? TRUE : FALSE;
  }
  return TRUE;
}

// The row comes from the message's wparam; the item's own iItem and mask are not looked at. A null
// text or the callback marker empties the cell.
LRESULT set_item_text(HWND hwnd, ListState* st, int row, const LVITEM* item) {
  if (!item || !is_row(st, row) || item->iSubItem < 0) return FALSE;
  row_at(st, row).texts.set(st->texts, item->iSubItem, given_text(item->pszText));
  compact_texts(st);
  invalidate_row(hwnd, st, row);
  return TRUE;
}

// Returns the bytes copied without the terminator, so a text of 10 bytes read with cchTextMax 5
// gives 4. A bad row or item gives 0, just as an empty cell does.
LRESULT get_item_text(ListState* st, int row, LVITEM* item) {
  if (!item || !is_row(st, row) || item->iSubItem < 0) return 0;
  int copied = 0;
  copy_text(row_at(st, row).texts.get(item->iSubItem), item->pszText, item->cchTextMax, &copied);
  return copied;
}

// Row -1 stands for every row; any other index is passed on to set_row_state.
LRESULT set_item_state(HWND hwnd, ListState* st, int row, const LVITEM* item) {
  if (!item) return FALSE;
  if (row != -1) return set_row_state(hwnd, st, row, item->state, item->stateMask) ? TRUE : FALSE;
  // Clearing the selection of a list that has none is common and costs nothing.
  if (item->stateMask == LVIS_SELECTED && !(item->state & LVIS_SELECTED) && st->selected_count == 0) return TRUE;
  // The row count is read afresh on each pass, as a handler may delete rows in between; the window
  // is tested after each row for the same reason.
  for (int i = 0; i < row_count(st); ++i) {
    set_row_state(hwnd, st, i, item->state, item->stateMask);
    if (!IsWindow(hwnd)) return FALSE;
  }
  return TRUE;
}

// All wanted bits must be set together. With nothing wanted every row fits, so next_item without
// state flags simply steps to the neighbouring row.
bool has_wanted_state(const RowRecord& r, UINT wanted) { return (r.state & wanted) == wanted; }

// The first row after start, for searches that begin after a row: 0 for any start below the
// first row, the row count for a start at or past the last one (INT_MAX included).
int first_row_after(const ListState* st, int start) {
  // The comparison comes first so that start + 1 is not computed for INT_MAX. With 5 rows, -1
  // gives 0, 2 gives 3 and 4 gives 5, where a forward loop ends at once.
  return start >= row_count(st) ? row_count(st) : std::max(start + 1, 0);
}

// Searches from start without looking at start itself; -1 begins at the first row. The rows form a
// single column, so nothing lies to the left or right of one.
LRESULT next_item(const ListState* st, int start, UINT flags) {
  UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  if ((flags & LVNI_SELECTED) && st->selected_count == 0) return -1;
  if (flags & (LVNI_TOLEFT | LVNI_TORIGHT)) return -1;
  if (flags & LVNI_ABOVE) {
    // A start past the end is brought back first: 100 in a list of 5 rows begins at row 4. A start
    // of 0 or less finds nothing.
    for (int i = std::min(start, row_count(st)) - 1; i >= 0; --i) {
      if (has_wanted_state(st->rows[static_cast<size_t>(i)], wanted)) return i;
    }
    return -1;
  }
  // The focused row is known by index, so no scan is needed. If no row has the focus, focus_row is
  // -1 and the answer is -1 for any start.
  if (wanted == LVNI_FOCUSED) return st->focus_row > start ? st->focus_row : -1;
  for (int i = first_row_after(st, start); i < row_count(st); ++i) {
    if (has_wanted_state(st->rows[static_cast<size_t>(i)], wanted)) return i;
  }
  return -1;
}

// Case is ignored. With LVFI_PARTIAL just the length of the wanted text is compared, so "rep"
// finds "Report". psz must not be null; find_item sees to that before it calls here.
bool label_matches(const char* label, const LVFINDINFO* find) {
  if (find->flags & LVFI_PARTIAL) return strncasecmp(label, find->psz, std::strlen(find->psz)) == 0;
  return strcasecmp(label, find->psz) == 0;
}

// When both a param and a text are asked for, the param decides and the text is ignored.
LRESULT find_item(const ListState* st, int start, const LVFINDINFO* find) {
  if (!find) return -1;
  bool by_param = (find->flags & LVFI_PARAM) != 0;
  bool by_text = (find->flags & (LVFI_STRING | LVFI_PARTIAL)) && find->psz;
  if (!by_param && !by_text) return -1;
  int n = row_count(st);
  int first = first_row_after(st, start);
  // Wrapping visits each row once and comes to start last: with 5 rows and start 3 the order is 4,
  // 0, 1, 2, 3. Without LVFI_WRAP only row 4 is tried.
  int span = (find->flags & LVFI_WRAP) ? n : n - first;
  for (int k = 0; k < span; ++k) {
    // first may equal the row count; the remainder turns that into row 0 when wrapping. In an
    // empty list span is 0, so the loop does not run.
    int i = (first + k) % std::max(n, 1);
    const RowRecord& r = st->rows[static_cast<size_t>(i)];
    if (by_param && r.param == find->lParam) return i;
    if (!by_param && label_matches(r.texts.get(0), find)) return i;
  }
  return -1;
}

// Fills the caller's array and returns how many entries were written. The texts handed out are the
// list's own, so a caller must copy them if it needs them after the rows change.
LRESULT get_rows(const ListState* st, int first, LVROWS* out) {
  if (!out || !out->rows || first < 0) return 0;
  // With 10 rows, first 8 and count 5 this gives 2; with first 12 the difference is -2 and becomes
  // 0. Raising a negative count to 0 keeps the bounds of the clamp in order.
  int n = std::clamp(row_count(st) - first, 0, std::max(out->count, 0));
  for (int k = 0; k < n; ++k) {
    const RowRecord& r = st->rows[static_cast<size_t>(first + k)];
    out->rows[k] = LVROW{r.texts.get(0), r.texts.get(1), r.param, r.image, r.state};
  }
  return n;
}

// The rows of the list become the rows given: no row is reported deleted or inserted, for none
// is; the accessibility layer hears of the change as rows gone and come.
LRESULT set_rows(HWND hwnd, ListState* st, const LVROWS* in) {
  // Bad input leaves the list as it was and answers with its present row count.
  if (!in || in->count < 0 || (in->count > 0 && !in->rows)) return row_count(st);
  if (accessibility_hooks) {
    // Rows are reported from the last to the first, so a listener that removes them one by one
    // finds each index still valid.
    for (int i = row_count(st) - 1; i >= 0 && IsWindow(hwnd); --i) a11y_notify(hwnd, A11yEvent::row_deleted, i);
    if (!IsWindow(hwnd)) return 0;
  }
  RowArray rows(static_cast<size_t>(in->count));
  TextPool texts;
  bool single = (GetWindowLong(hwnd, GWL_STYLE) & LVS_SINGLESEL) != 0;
  // Count and marks start from nothing because the loop below rebuilds them from the states given.
  st->selected_count = 0;
  st->focus_row = -1;
  st->anchor_row = -1;
  for (int i = 0; i < in->count; ++i) {
    const LVROW& given = in->rows[i];
    RowRecord& r = rows[static_cast<size_t>(i)];
    r.texts.assign(texts, given.label, given.value);
    r.param = given.lParam;
    r.image = given.iImage;
    r.state = given.state;
    // The first row that claims the focus keeps it and later ones lose the bit. The next line does
    // the same for the selection in a single-selection list: with rows 1 and 4 both given as
    // selected, row 1 stays and the count is 1. Both bits are cleared before they are counted.
    if ((r.state & LVIS_FOCUSED) && st->focus_row != -1) r.state &= ~static_cast<UINT>(LVIS_FOCUSED);
    if ((r.state & LVIS_SELECTED) && single && st->selected_count > 0) r.state &= ~static_cast<UINT>(LVIS_SELECTED);
    if (r.state & LVIS_FOCUSED) st->focus_row = i;
    if (r.state & LVIS_SELECTED) ++st->selected_count;
  }
  // The texts given may be the list's own: the old rows go only now.
  st->rows = std::move(rows);
  // Rows and pool are replaced together, since the new rows refer to texts in the new pool.
  st->texts = std::move(texts);
  st->top_row = 0;
  layout(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
  invalidate_frame(hwnd);
  if (accessibility_hooks) {
    for (int i = 0; i < row_count(st) && IsWindow(hwnd); ++i) a11y_notify(hwnd, A11yEvent::row_inserted, i);
  }
  return row_count(st);
}

LRESULT get_item_rect(HWND hwnd, ListState* st, int row, RECT* rect) {
  if (!rect) return FALSE;
  // rect->left carries the code of the wanted part on entry, so it is passed by value before the
  // rectangle is overwritten.
  return item_rect(hwnd, st, row, rect->left, rect) ? TRUE : FALSE;
}

LRESULT get_sub_item_rect(HWND hwnd, ListState* st, int row, RECT* rect) {
  if (!rect) return FALSE;
  // On entry rect->top holds the sub-item and rect->left the part wanted; both are read before the
  // answer replaces them.
  return sub_item_rect(hwnd, st, row, rect->top, rect->left, rect) ? TRUE : FALSE;
}

// Both distances are in pixels, but the list scrolls vertically by whole rows, and by at least
// one. With rows 16 high, a dy of 40 moves 2 rows and a dy of -5 moves one row up.
LRESULT scroll_by(HWND hwnd, ListState* st, int dx, int dy) {
  if (dy != 0) {
    int rows = dy / std::max(1, st->row_height);
    if (rows == 0) rows = dy > 0 ? 1 : -1;
    scroll_to_row(hwnd, st, st->top_row + rows);
  }
  if (dx != 0) scroll_to_x(hwnd, st, st->scroll_x + dx);
  return TRUE;
}

LRESULT redraw_items(HWND hwnd, ListState* st, int first, int last) {
  int from, to;
  visible_rows(hwnd, st, &from, &to);
  // The range is cut to the rows on show, with to exclusive, so a request up to INT_MAX costs no
  // more than one page.
  for (int i = std::max(first, from); i <= last && i < to; ++i) invalidate_row(hwnd, st, i);
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Columns. The list keeps its columns and shows them in its header; widths come back from the
// header whenever it reports a change, for the user may drag them.

HDITEM header_item_of(const Column& c, UINT mask) {
  HDITEM item{};
  item.mask = mask;
  item.cxy = c.width;
  // The item borrows the column's text, so it must be used before the column changes or goes away.
  item.pszText = const_cast<LPSTR>(c.text.c_str());
  item.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
  return item;
}

// LVCF_SUBITEM has no counterpart in the header. A change of that field alone gives 0, and
// set_column then sends the header nothing.
UINT header_mask_of(UINT lv_mask) {
  UINT mask = 0;
  if (lv_mask & LVCF_WIDTH) mask |= HDI_WIDTH;
  if (lv_mask & LVCF_TEXT) mask |= HDI_TEXT;
  if (lv_mask & LVCF_FMT) mask |= HDI_FORMAT;
  return mask;
}

void columns_changed(HWND hwnd, ListState* st) {
  st->header_placed = RECT{};
  layout(hwnd, st);
  InvalidateRect(hwnd, nullptr, TRUE);
  invalidate_frame(hwnd);
}

// The header may settle on another width than the one it was given, so its answer becomes the
// column's width. Without a header, or if it does not answer, the stored width stays. The caller
// checks the index.
void read_back_width(ListState* st, int column) {
  HDITEM item{};
  item.mask = HDI_WIDTH;
  if (IsWindow(st->header) &&
      SendMessage(st->header, HDM_GETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item))) {
    st->columns[static_cast<size_t>(column)].width = item.cxy;
  }
}

bool is_column(const ListState* st, int column) { return column >= 0 && column < static_cast<int>(st->columns.size()); }

// An index past the last column appends and a negative one gives -1. Texts are found by column
// position, not by sub_item, which is stored here and given back by get_column.
LRESULT insert_column(HWND hwnd, ListState* st, int column, const LVCOLUMN* in) {
  if (!in || column < 0) return -1;
  column = std::min(column, static_cast<int>(st->columns.size()));
  Column c;
  if (in->mask & LVCF_FMT) c.fmt = in->fmt;
  if (in->mask & LVCF_WIDTH) c.width = std::max(0, in->cx);
  if (in->mask & LVCF_TEXT) c.text = given_text(in->pszText);
  c.sub_item = (in->mask & LVCF_SUBITEM) ? in->iSubItem : column;
  // A column put in front of others takes their place in every row, and starts empty.
  if (column < static_cast<int>(st->columns.size())) {
    // Inserting at 1 moves each row's text 1 to 2, and so on. Without this the new column would
    // show its right neighbour's texts and every later column would be off by one.
    for (RowRecord& r : st->rows) r.texts.insert_empty(st->texts, column);
    compact_texts(st);
  }
  st->columns.insert(st->columns.begin() + column, c);
  if (IsWindow(st->header)) {
    HDITEM item = header_item_of(c, HDI_WIDTH | HDI_TEXT | HDI_FORMAT);
    SendMessage(st->header, HDM_INSERTITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
  }
  columns_changed(hwnd, st);
  return column;
}

LRESULT delete_column(HWND hwnd, ListState* st, int column) {
  if (!is_column(st, column)) return FALSE;
  st->columns.erase(st->columns.begin() + column);
  // The texts move up with the columns, so those that follow keep their own. Deleting column 0
  // makes the next column's text the row's label.
  for (RowRecord& r : st->rows) r.texts.erase(st->texts, column);
  compact_texts(st);
  if (IsWindow(st->header)) SendMessage(st->header, HDM_DELETEITEM, static_cast<WPARAM>(column), 0);
  columns_changed(hwnd, st);
  return TRUE;
}

LRESULT get_column(const ListState* st, int column, LVCOLUMN* out) {
  if (!out || !is_column(st, column)) return FALSE;
  const Column& c = st->columns[static_cast<size_t>(column)];
  if (out->mask & LVCF_FMT) out->fmt = c.fmt;
  if (out->mask & LVCF_WIDTH) out->cx = c.width;
  if (out->mask & LVCF_TEXT) copy_text(c.text.c_str(), out->pszText, out->cchTextMax);
  if (out->mask & LVCF_SUBITEM) out->iSubItem = c.sub_item;
  // Columns are shown in the order they are stored, so the order is the index itself.
  if (out->mask & LVCF_ORDER) out->iOrder = column;
  return TRUE;
}

// The stored column changes first, the header is told next, and its width is read back last, so
// that list and header agree before the new layout.
LRESULT set_column(HWND hwnd, ListState* st, int column, const LVCOLUMN* in) {
  if (!in || !is_column(st, column)) return FALSE;
  Column& c = st->columns[static_cast<size_t>(column)];
  if (in->mask & LVCF_FMT) c.fmt = in->fmt;
  if (in->mask & LVCF_WIDTH) c.width = std::max(0, in->cx);
  if (in->mask & LVCF_TEXT) c.text = given_text(in->pszText);
  if (in->mask & LVCF_SUBITEM) c.sub_item = in->iSubItem;
  UINT mask = header_mask_of(in->mask);
  if (mask && IsWindow(st->header)) {
    HDITEM item = header_item_of(c, mask);
    SendMessage(st->header, HDM_SETITEM, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
    // The header's notifications can run the parent's code during the message. The window and the
    // index are therefore tested again, and c must not be used from here on, as the column array
    // may have changed.
    if (!IsWindow(hwnd)) return FALSE;
    if (is_column(st, column)) read_back_width(st, column);
  }
  columns_changed(hwnd, st);
  return TRUE;
}

int text_width(HWND hwnd, const ListState* st, const char* text) {
  SIZE size{0, 0};
  if (HDC dc = GetDC(hwnd)) {
    SelectObject(dc, font_of(st));
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    ReleaseDC(hwnd, dc);
  }
  return size.cx;
}

// The width that shows every text of a column (and its heading, when asked).
int fitting_width(HWND hwnd, const ListState* st, int column, bool with_heading) {
  // The 12 pixels match the 6 that draw_sub_item_cell leaves on each side of a text: a heading 50
  // wide needs 62.
  int widest = with_heading ? text_width(hwnd, st, st->columns[static_cast<size_t>(column)].text.c_str()) + 12 : 0;
  HDC dc = GetDC(hwnd);
  if (!dc) return widest;
  // The widths hold only for the font the rows are painted with, so the same font_of choice is
  // selected here. One DC serves all rows instead of one for each text.
  SelectObject(dc, font_of(st));
  int extra = 12;
  if (column == 0 && st->images[LVSIL_SMALL]) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(st->images[LVSIL_SMALL], &cx, &cy);
    // The label shares its cell with the image: with images 16 wide, a text of 80 needs 80 + 16 +
    // 8 = 104.
    extra = cx + 8;
  }
  for (const RowRecord& r : st->rows) {
    const char* text = r.texts.get(column);
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::strlen(text)), &size);
    widest = std::max<int>(widest, size.cx + extra);
  }
  ReleaseDC(hwnd, dc);
  return widest;
}

LRESULT set_column_width(HWND hwnd, ListState* st, int column, int width) {
  if (!is_column(st, column)) return FALSE;
  // The two automatic widths are negative codes, so they are replaced before the clamp below,
  // which would turn them into 0.
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    width = fitting_width(hwnd, st, column, width == LVSCW_AUTOSIZE_USEHEADER);
  }
  LVCOLUMN c{};
  c.mask = LVCF_WIDTH;
  c.cx = std::max(0, width);
  // Going through set_column tells the header as well and takes back the width it settles on.
  return set_column(hwnd, st, column, &c);
}

// ---------------------------------------------------------------------------------------------
// Looks.

LRESULT set_image_list(HWND hwnd, ListState* st, int kind, HIMAGELIST list) {
  // kind is an index into the images array, so it is checked before use. The answer 0 means either
  // a bad kind or that no list was set before.
  if (kind < LVSIL_NORMAL || kind > LVSIL_STATE) return 0;
  HIMAGELIST old = st->images[kind];
  st->images[kind] = list;
  // The rows are drawn with the small images alone, so the other kinds need no new layout or
  // repaint.
  if (kind == LVSIL_SMALL) {
    measure(hwnd, st);
    layout(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  // The former list is handed back and not destroyed here, so it remains the caller's to release.
  return reinterpret_cast<LRESULT>(old);
}

// The value is stored as given, CLR_DEFAULT included. The resolved_ functions turn that into a
// system colour at each use, so a default colour follows a change of the system colours.
LRESULT set_colour(HWND hwnd, COLORREF* slot, LPARAM value) {
  *slot = static_cast<COLORREF>(value);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT set_extended_style(HWND hwnd, ListState* st, DWORD mask, DWORD value) {
  DWORD old = st->ex_style;
  // A mask of 0 means that all bits are replaced. Otherwise bits outside the mask survive: 0x21
  // with mask 0x20 and value 0 becomes 0x01.
  if (mask == 0) mask = 0xFFFFFFFF;
  st->ex_style = (old & ~mask) | (value & mask);
  if (st->ex_style != old) {
    layout(hwnd, st);
    InvalidateRect(hwnd, nullptr, TRUE);
  }
  return static_cast<LRESULT>(old);
}

LRESULT hit_test_message(HWND hwnd, ListState* st, LVHITTESTINFO* info, bool sub_items) {
  if (!info) return -1;
  return hit_test(hwnd, st, info, sub_items);
}

}  // namespace

// The parent hears LVN_DELETEALLITEMS once, with iItem -1, and then LVN_DELETEITEM for each row.
// After any of these calls the list may be gone, and then st must not be touched.
void delete_all_rows(HWND hwnd, ListState* st) {
  if (st->rows.empty()) return;
  NMLISTVIEW nm{};
  nm.iItem = -1;
  notify(hwnd, &nm.hdr, LVN_DELETEALLITEMS);
  if (!IsWindow(hwnd)) return;
  // Every row is reported while all of them are still in place.
  for (int i = 0; i < row_count(st); ++i) {
    if (!report_deleted(hwnd, st, i)) return;
  }
  // Rows, texts, selected count and marks are reset together before layout, which would otherwise
  // work with indexes of rows that no longer exist.
  st->rows.clear();
  st->texts.clear();
  st->selected_count = 0;
  st->focus_row = -1;
  st->anchor_row = -1;
  st->top_row = 0;
  layout(hwnd, st);
  // A list that is being destroyed is not painted again, so the repaint is left out.
  if (!st->destroying) {
    InvalidateRect(hwnd, nullptr, TRUE);
    invalidate_frame(hwnd);
  }
}

// Any message other than LVM_GETITEM is taken as a request for text, so the caller must pass just
// these two kinds.
LRESULT answer_item_query(ListState* st, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* item = reinterpret_cast<LVITEM*>(lparam);
  if (message == LVM_GETITEM) return get_item(st, item);
  return get_item_text(st, static_cast<int>(static_cast<LONG_PTR>(wparam)), item);
}

// Whatever is neither LVM_INSERTITEM nor LVM_SETITEM is treated as setting a text, with the row in
// wparam.
LRESULT answer_row_change(HWND hwnd, ListState* st, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* item = reinterpret_cast<LVITEM*>(lparam);
  if (message == LVM_INSERTITEM) return insert_row(hwnd, st, item);
  if (message == LVM_SETITEM) return set_item(hwnd, st, item);
  return set_item_text(hwnd, st, static_cast<int>(static_cast<LONG_PTR>(wparam)), item);
}

// Returns true when the message was handled and *result holds the answer. For any other message it
// returns false and leaves *result as it was.
bool on_list_message(HWND hwnd, ListState* st, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  // The cast through the signed type keeps -1 as -1, which LVM_SETITEMSTATE reads as every row and
  // LVM_GETNEXTITEM as a start before the first.
  int index = static_cast<int>(static_cast<LONG_PTR>(wparam));
  // These are views of one lparam, made before the message is known. Each case may use only the
  // one that fits its message, since for some lparam is a plain number.
  auto* item = reinterpret_cast<LVITEM*>(lparam);
  auto* column = reinterpret_cast<LVCOLUMN*>(lparam);
  auto* rect = reinterpret_cast<RECT*>(lparam);
  LRESULT& r = *result;
  // The row questions and the messages that fill a list are answered before the procedure
  // comes here.
  switch (message) {
    case LVM_DELETEITEM: r = delete_row(hwnd, st, index); return true;
    case LVM_DELETEALLITEMS:
      delete_all_rows(hwnd, st);
      r = TRUE;
      return true;
    case LVM_SETITEMSTATE: r = set_item_state(hwnd, st, index, item); return true;
    case LVM_GETNEXTITEM: r = next_item(st, index, static_cast<UINT>(lparam)); return true;
    case LVM_GETSELECTEDCOUNT: r = st->selected_count; return true;
    case LVM_FINDITEM: r = find_item(st, index, reinterpret_cast<const LVFINDINFO*>(lparam)); return true;
    case LVM_GETROWS: r = get_rows(st, index, reinterpret_cast<LVROWS*>(lparam)); return true;
    case LVM_SETROWS: r = set_rows(hwnd, st, reinterpret_cast<const LVROWS*>(lparam)); return true;
    case LVM_GETITEMRECT: r = get_item_rect(hwnd, st, index, rect); return true;
    case LVM_GETSUBITEMRECT: r = get_sub_item_rect(hwnd, st, index, rect); return true;
    case LVM_HITTEST: r = hit_test_message(hwnd, st, reinterpret_cast<LVHITTESTINFO*>(lparam), false); return true;
    case LVM_SUBITEMHITTEST:
      r = hit_test_message(hwnd, st, reinterpret_cast<LVHITTESTINFO*>(lparam), true);
      return true;
    case LVM_GETTOPINDEX: r = st->top_row; return true;
    case LVM_GETCOUNTPERPAGE: r = rows_per_page(hwnd, st); return true;
    case LVM_ENSUREVISIBLE:
      r = is_row(st, index) ? TRUE : FALSE;
      ensure_visible(hwnd, st, index);
      return true;
    // The horizontal distance travels in wparam and the vertical one in lparam, so index is a
    // number of pixels here.
    case LVM_SCROLL: r = scroll_by(hwnd, st, index, static_cast<int>(lparam)); return true;
    case LVM_REDRAWITEMS: r = redraw_items(hwnd, st, index, static_cast<int>(lparam)); return true;
    case LVM_UPDATE:
      r = is_row(st, index) ? TRUE : FALSE;
      invalidate_row(hwnd, st, index);
      return true;
    case LVM_INSERTCOLUMN: r = insert_column(hwnd, st, index, column); return true;
    case LVM_DELETECOLUMN: r = delete_column(hwnd, st, index); return true;
    case LVM_GETCOLUMN: r = get_column(st, index, column); return true;
    case LVM_SETCOLUMN: r = set_column(hwnd, st, index, column); return true;
    case LVM_GETCOLUMNWIDTH: r = is_column(st, index) ? st->columns[static_cast<size_t>(index)].width : 0; return true;
    case LVM_SETCOLUMNWIDTH: r = set_column_width(hwnd, st, index, static_cast<int>(lparam)); return true;
    case LVM_GETHEADER: r = reinterpret_cast<LRESULT>(st->header); return true;
    case LVM_SETIMAGELIST: r = set_image_list(hwnd, st, index, reinterpret_cast<HIMAGELIST>(lparam)); return true;
    case LVM_GETIMAGELIST:
      r = (index >= 0 && index <= LVSIL_STATE) ? reinterpret_cast<LRESULT>(st->images[index]) : 0;
      return true;
    case LVM_SETBKCOLOR: r = set_colour(hwnd, &st->bk_color, lparam); return true;
    // The colour getters answer with the colour actually painted, so a list set to CLR_DEFAULT
    // reports the system colour.
    case LVM_GETBKCOLOR: r = resolved_bk_color(st); return true;
    case LVM_SETTEXTCOLOR: r = set_colour(hwnd, &st->text_color, lparam); return true;
    case LVM_GETTEXTCOLOR: r = resolved_text_color(st); return true;
    case LVM_SETTEXTBKCOLOR: r = set_colour(hwnd, &st->text_bk_color, lparam); return true;
    case LVM_GETTEXTBKCOLOR: r = resolved_text_bk_color(st); return true;
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
      r = set_extended_style(hwnd, st, static_cast<DWORD>(wparam), static_cast<DWORD>(lparam));
      return true;
    case LVM_GETEXTENDEDLISTVIEWSTYLE: r = st->ex_style; return true;
    case LVM_GETSTRINGWIDTH: r = lparam ? text_width(hwnd, st, reinterpret_cast<LPCSTR>(lparam)) : 0; return true;
    default: return false;
  }
}

}  // namespace zelmor::listview
