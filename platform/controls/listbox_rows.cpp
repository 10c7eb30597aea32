// Rows, their searches, the geometry of a column of rows and its scroll bar, and painting.
#include "platform/controls/listbox_rows.h"

#include <algorithm>

#include "platform/gdi/gdi.h"

namespace zelmor::listbox {

namespace {

// Only the bytes A to Z change. The bytes of a multi-byte UTF-8 character lie outside that range
// and pass through, so accented letters still differ by case.
char folded(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool begins_with_ignoring_case(std::string_view text, std::string_view prefix) {
  // The size test comes first, so the cut piece is exactly as long as the prefix and the
  // comparison can only be decided by its bytes.
  return text.size() >= prefix.size() && compare_ignoring_case(text.substr(0, prefix.size()), prefix) == 0;
}

int scroll_bar_width() { return GetSystemMetrics(SM_CXVSCROLL); }

// Each arrow is square, or half the bar when the bar is shorter than two squares.
int arrow_height(const RECT& bar) { return std::min<int>(scroll_bar_width(), (bar.bottom - bar.top) / 2); }

void paint_row(HDC dc, const ListLayout& layout, const Row& row, int index, const RowPaint& how) {
  RECT r = layout.row_rect(index);
  bool lit = index == how.highlighted;
  FillRect(dc, &r, GetSysColorBrush(lit ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // Disabled wins over highlighted for the text colour, while the background above still shows the
  // highlight.
  int colour = !how.enabled ? COLOR_GRAYTEXT : (lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  SetTextColor(dc, GetSysColor(colour));
  RECT text = r;
  text.left += 2;
  // The length is passed explicitly, and DT_NOPREFIX draws an ampersand as itself instead of
  // underlining the next character.
  DrawText(dc, row.text.c_str(), static_cast<int>(row.text.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void paint_scroll_bar(HDC dc, const ListLayout& layout, bool enabled) {
  UINT inactive = enabled ? 0 : DFCS_INACTIVE;
  RECT up = layout.up_arrow_rect();
  RECT down = layout.down_arrow_rect();
  DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive);
  DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
  RECT bar = layout.scroll_bar_rect();
  RECT track{bar.left, up.bottom, bar.right, down.top};
  // The track is filled before the thumb is drawn, because it covers the thumb's place too.
  FillRect(dc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
  RECT thumb = layout.thumb_rect();
  if (IsRectEmpty(&thumb)) return;
  FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
}

}  // namespace

int compare_ignoring_case(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Bytes are compared unsigned, so UTF-8 bytes from 0x80 up sort after ASCII whether or not
    // char is signed.
    auto x = static_cast<unsigned char>(folded(a[i]));
    auto y = static_cast<unsigned char>(folded(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is the start of the other, the shorter sorts first: "ab" before "ABC".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int RowList::add(std::string_view text, bool sorted) {
  auto at = rows_.end();
  if (sorted) {
    // The binary search relies on the rows already being in this same order. Equal texts keep
    // their order of arrival: adding "pear" to "Apple", "Pear" answers 2.
    at = std::upper_bound(rows_.begin(), rows_.end(), text,
                          [](std::string_view t, const Row& r) { return compare_ignoring_case(t, r.text) < 0; });
  }
  // Inserting may move the rows in memory, so the iterator is taken anew from the result before
  // the index is computed.
  at = rows_.insert(at, Row{std::string(text), 0});
  return static_cast<int>(at - rows_.begin());
}

int RowList::insert(int index, std::string_view text) {
  // An index equal to the count is accepted and appends, just as -1 does.
  if (index < -1 || index > count()) return -1;
  if (index == -1) index = count();
  rows_.insert(rows_.begin() + index, Row{std::string(text), 0});
  return index;
}

bool RowList::remove(int index) {
  if (!is_row(index)) return false;
  rows_.erase(rows_.begin() + index);
  return true;
}

template <typename Match>
int RowList::find(int start, Match match) const {
  int n = count();
  if (start < 0 || start >= n) start = -1;
  for (int k = 0; k < n; ++k) {
    // The row at start is tried last: with 5 rows and start 3 the order is 4, 0, 1, 2, 3. With no
    // rows the loop never runs, so there is no remainder by zero.
    int i = (start + 1 + k) % n;
    if (match(rows_[static_cast<size_t>(i)].text)) return i;
  }
  return -1;
}

int RowList::find_prefix(int start, std::string_view prefix) const {
  return find(start, [prefix](const std::string& t) { return begins_with_ignoring_case(t, prefix); });
}

int RowList::find_exact(int start, std::string_view text) const {
  return find(start, [text](const std::string& t) { return compare_ignoring_case(t, text) == 0; });
}

int ListLayout::visible_rows() const {
  int height = area.bottom - area.top;
  return std::max(1, height / std::max(1, row_height));
}

// The largest top leaves the last page full: 20 rows with 6 visible give 14. It is 0 when
// everything fits, which keeps the bounds in clamp_top in order.
int ListLayout::max_top() const { return std::max(0, count - visible_rows()); }

int ListLayout::clamp_top(int t) const { return std::clamp(t, 0, max_top()); }

RECT ListLayout::rows_rect() const {
  RECT r = area;
  // An area narrower than the bar leaves rows of zero width, never a negative one.
  if (has_scroll_bar()) r.right = std::max<LONG>(r.left, r.right - scroll_bar_width());
  return r;
}

// The index is not checked: rows outside the view get rectangles outside the area, and paint_list
// uses the one past the last painted row to find where the blank space starts.
RECT ListLayout::row_rect(int index) const {
  RECT rows = rows_rect();
  int y = rows.top + (index - top) * row_height;
  return RECT{rows.left, y, rows.right, y + row_height};
}

int ListLayout::row_at(POINT p) const {
  RECT rows = rows_rect();
  if (!PtInRect(&rows, p)) return -1;
  // A last row that shows only in part still counts, since the area bounds the point, not
  // visible_rows.
  int index = top + (p.y - rows.top) / std::max(1, row_height);
  return index < count ? index : -1;
}

RECT ListLayout::scroll_bar_rect() const {
  if (!has_scroll_bar()) return RECT{0, 0, 0, 0};
  return RECT{rows_rect().right, area.top, area.right, area.bottom};
}

RECT ListLayout::up_arrow_rect() const {
  RECT bar = scroll_bar_rect();
  return RECT{bar.left, bar.top, bar.right, bar.top + arrow_height(bar)};
}

RECT ListLayout::down_arrow_rect() const {
  RECT bar = scroll_bar_rect();
  return RECT{bar.left, bar.bottom - arrow_height(bar), bar.right, bar.bottom};
}

// The thumb's length shows the part of the rows in view, its place the top row; it is never
// shorter than 8 pixels, and absent when the track has no room for it.
RECT ListLayout::thumb_rect() const {
  RECT bar = scroll_bar_rect();
  int track_top = up_arrow_rect().bottom;
  int track = down_arrow_rect().top - track_top;
  if (track < 8 || count <= 0) return RECT{0, 0, 0, 0};
  // With a track of 128 pixels, 20 rows and 8 visible, the length is 51. At top 6 of 12 the thumb
  // sits 77 * 6 / 12 = 38 pixels down the track; at the largest top it ends exactly at the down
  // arrow.
  int length = std::clamp(track * visible_rows() / count, 8, track);
  int y = track_top + (max_top() > 0 ? (track - length) * top / max_top() : 0);
  return RECT{bar.left, y, bar.right, y + length};
}

ListLayout::Part ListLayout::hit(POINT p) const {
  if (row_at(p) >= 0) return Part::row;
  RECT bar = scroll_bar_rect();
  if (!PtInRect(&bar, p)) return Part::none;
  RECT up = up_arrow_rect(), down = down_arrow_rect(), thumb = thumb_rect();
  if (PtInRect(&up, p)) return Part::up_arrow;
  if (PtInRect(&down, p)) return Part::down_arrow;
  if (PtInRect(&thumb, p)) return Part::thumb;
  return p.y < thumb.top ? Part::page_up : Part::page_down;
}

int ListLayout::top_after(Part part) const {
  switch (part) {
    case Part::up_arrow: return clamp_top(top - 1);
    case Part::down_arrow: return clamp_top(top + 1);
    case Part::page_up: return clamp_top(top - visible_rows());
    case Part::page_down: return clamp_top(top + visible_rows());
    default: return top;
  }
}

int ListLayout::top_for_thumb(int thumb_top_y) const {
  RECT thumb = thumb_rect();
  int track_top = up_arrow_rect().bottom;
  int room = (down_arrow_rect().top - track_top) - (thumb.bottom - thumb.top);
  if (room <= 0) return top;
  int offset = std::clamp(thumb_top_y - track_top, 0, room);
  // This inverts thumb_rect, and adding half the room rounds to the nearest row. With 77 pixels of
  // room and a largest top of 12, offset 38 gives (456 + 38) / 77 = 6.
  return clamp_top((offset * max_top() + room / 2) / room);
}

int ListLayout::top_showing(int index) const {
  if (index < 0) return top;
  if (index < top) return clamp_top(index);
  // The row becomes the last whole one: with 6 visible and top 0, index 7 gives top 2, showing
  // rows 2 to 7.
  if (index >= top + visible_rows()) return clamp_top(index - visible_rows() + 1);
  return top;
}

int row_height_for(HWND hwnd, HFONT font) {
  HDC dc = GetDC(hwnd);
  if (!dc) return 13;
  HGDIOBJ old = SelectObject(dc, font ? font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  TEXTMETRIC tm{};
  int height = GetTextMetrics(dc, &tm) ? tm.tmHeight : 13;
  // The earlier font goes back before the DC is released, so the DC does not keep hold of the
  // caller's font.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return std::max(1, height);
}

void paint_list(HDC dc, const ListLayout& layout, const RowList& rows, const RowPaint& how) {
  RECT area = layout.rows_rect();
  // One row more than fits whole is painted, for the part of a row at the bottom.
  int last = std::min(layout.count, layout.top + layout.visible_rows() + 1);
  SetBkMode(dc, TRANSPARENT);
  // The last row may show only in part; nothing of it goes past the rows' area.
  int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  // Each row is dereferenced unchecked, so the layout's top must not be negative and its count
  // must not exceed the rows in the list.
  for (int i = layout.top; i < last; ++i) paint_row(dc, layout, *rows.at(i), i, how);
  RECT rest = area;
  // The minimum leaves this rectangle empty when the last painted row reaches or passes the
  // bottom.
  rest.top = std::min<LONG>(area.bottom, layout.row_rect(last).top);
  if (!IsRectEmpty(&rest)) FillRect(dc, &rest, GetSysColorBrush(COLOR_WINDOW));
  // The focus rectangle comes after the rows, whose backgrounds would otherwise cover it.
  if (how.focus_row >= layout.top && how.focus_row < last) {
    RECT focus = layout.row_rect(how.focus_row);
    DrawFocusRect(dc, &focus);
  }
  // The clip has to go before the scroll bar is painted, as the bar lies outside the rows' area.
  RestoreDC(dc, saved);
  if (layout.has_scroll_bar()) paint_scroll_bar(dc, layout, how.enabled);
}

}  // namespace zelmor::listbox
