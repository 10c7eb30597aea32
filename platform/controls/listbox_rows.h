// What the list box and the combo box's list share: the rows, their searches, the geometry of
// a column of rows with its scroll bar, and their painting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/window.h"

namespace zelmor::listbox {

struct Row {
  std::string text;  // UTF-8
  LPARAM data = 0;   // the caller's value
};

// Compares two texts ignoring the case of ASCII letters: <0, 0 or >0.
int compare_ignoring_case(std::string_view a, std::string_view b);

class RowList {
 public:
  int count() const { return static_cast<int>(rows_.size()); }
  bool is_row(int index) const { return index >= 0 && index < count(); }
  // The row at index, or null.
  const Row* at(int index) const { return is_row(index) ? &rows_[static_cast<size_t>(index)] : nullptr; }
  Row* at(int index) { return is_row(index) ? &rows_[static_cast<size_t>(index)] : nullptr; }
  // Adds a row after the last row that sorts before or with it (sorted), or at the end;
  // answers its index.
  int add(std::string_view text, bool sorted);
  // Inserts a row at index (-1: the end); answers its index, -1 when index is past the end.
  int insert(int index, std::string_view text);
  bool remove(int index);
  void clear() { rows_.clear(); }
  // The first row after start (-1: from the first), going round to the start, whose text
  // begins with prefix or is text, ignoring case; -1 when none. Every text begins with the
  // empty prefix.
  int find_prefix(int start, std::string_view prefix) const;
  int find_exact(int start, std::string_view text) const;

 private:
  template <typename Match>
  int find(int start, Match match) const;
  std::vector<Row> rows_;
};

// Where a column of rows goes: the rows from top down, and when they do not all fit and a scroll
// bar is allowed, a vertical scroll bar at the right edge of the area.
struct ListLayout {
  RECT area{};
  int row_height = 1;
  int count = 0;
  int top = 0;
  bool scroll_bar_allowed = true;

  enum class Part { none, row, up_arrow, down_arrow, page_up, page_down, thumb };

  // Rows that fit whole, at least one.
  int visible_rows() const;
  bool has_scroll_bar() const { return scroll_bar_allowed && count > visible_rows(); }
  int max_top() const;
  RECT rows_rect() const;
  RECT row_rect(int index) const;
  // The row under a point, -1 when the point is not over a row.
  int row_at(POINT p) const;
  RECT scroll_bar_rect() const;
  RECT up_arrow_rect() const;
  RECT down_arrow_rect() const;
  RECT thumb_rect() const;
  Part hit(POINT p) const;
  // The top that a click on a part of the scroll bar scrolls to.
  int top_after(Part part) const;
  // The top for the thumb dragged so that its top edge is at y.
  int top_for_thumb(int thumb_top_y) const;
  // The nearest top that shows row index whole.
  int top_showing(int index) const;
  int clamp_top(int top) const;
};

// The height of a row in font: its text height.
int row_height_for(HWND hwnd, HFONT font);

// Paints the visible rows and the scroll bar. highlighted is painted in the highlight
// colours; focus_row, when not -1, gets the dotted focus rectangle.
struct RowPaint {
  int highlighted = -1;
  int focus_row = -1;
  bool enabled = true;
};
void paint_list(HDC dc, const ListLayout& layout, const RowList& rows, const RowPaint& how);

}  // namespace zelmor::listbox
