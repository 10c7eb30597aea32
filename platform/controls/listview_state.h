// The list view's own data and geometry, shared by its source files only.
//
// The list is a state structure (ListState), a paint function that only reads it
// (listview_paint.cpp), input handlers that change it and invalidate (listview_input.cpp) and
// the message handlers of its programming interface (listview.cpp). Painting and hit testing
// use the geometry functions declared here.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/controls/listview.h"
#include "platform/window/manager.h"

namespace zelmor::listview {

// Where the rows' text blocks live: chunks filled one block after the other, so that a block
// costs its own bytes and no allocation of its own. A replaced or deleted block stays where it
// is (a text handed to the list may be read from it while the new one is built) and its bytes
// count as waste; once the waste outgrows the live bytes, the list moves its live blocks into
// a fresh pool (compact_texts), which keeps the pool within twice what the rows hold.
class TextPool {
 public:
  char* allocate(std::size_t size) {
    if (capacity_ - used_ < size) add_chunk(size);
    char* block = chunks_.back().get() + used_;
    used_ += size;
    live_ += size;
    last_ = block;
    return block;
  }
  void release(std::size_t size) {
    live_ -= size;
    waste_ += size;
  }
  // The block of size bytes given out last moves down over the block given out before it,
  // old, whose bytes come back: a row whose texts are set one after the other holds one block
  // and leaves no waste. Null when old was not the block before.
  char* replace_tail(char* old, std::size_t old_size, char* block, std::size_t size);
  // Lengthens block by size bytes when it is the block given out last (it ends where the pool's
  // free room begins) and its chunk has room for them: answers where the new bytes go, else
  // null.
  char* extend_last(const char* block, std::size_t size) {
    if (!block || block != last_ || capacity_ - used_ < size) return nullptr;
    char* end = chunks_.back().get() + used_;
    used_ += size;
    live_ += size;
    return end;
  }
  bool wants_compaction() const { return waste_ > kMinWaste && waste_ > live_; }
  // Frees every chunk: for a list that lost all its rows.
  void clear() { *this = TextPool(); }

 private:
  // Starts a chunk with room for a block of size bytes.
  void add_chunk(std::size_t size);
  static constexpr std::size_t kFirstChunk = 1024;
  static constexpr std::size_t kLargestChunk = 64 * 1024;
  static constexpr std::size_t kMinWaste = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::size_t used_ = 0;      // bytes given out of the last chunk
  std::size_t capacity_ = 0;  // its size
  std::size_t live_ = 0;
  std::size_t waste_ = 0;
  const char* last_ = nullptr;  // the block given out last, which ends at used_
};

// The texts of one row, one per sub-item, packed into a single block of the list's pool: a
// 16-bit count, then each text with its terminating zero. A row without any text holds no
// block at all. The pool owns the bytes; a row gives its block back with drop.
class RowTexts {
 public:
  // The text of a sub-item; "" when it has none.
  const char* get(int sub_item) const;
  void set(TextPool& pool, int sub_item, const char* text);
  // Sets the texts of sub-items 0 and 1 at once, the others empty.
  void assign(TextPool& pool, const char* label, const char* value);
  // Removes a sub-item's text, moving the later ones down; inserts an empty one, moving the
  // later ones up. For deleting and inserting columns.
  void erase(TextPool& pool, int sub_item);
  void insert_empty(TextPool& pool, int sub_item);
  // Gives the block back to its pool; copies it into another pool.
  void drop(TextPool& pool);
  void move_to(TextPool& fresh);
  bool empty() const { return !block_; }

 private:
  int count() const {
    if (!block_) return 0;
    std::uint16_t n;
    std::memcpy(&n, block_, sizeof n);
    return n;
  }
  std::size_t size() const;
  // Makes the block anew with one text replaced or added; apart from set, whose common cases
  // need none of its work.
  [[gnu::noinline]] void replace_text(TextPool& pool, int sub_item, const char* text);
  // Makes the block of a row that had none from its label, which is not empty.
  void make_label_block(TextPool& pool, const char* label);
  // Adds a text after the last one in place, when the block is the pool's last and its chunk
  // has room; false otherwise.
  bool append_in_place(TextPool& pool, const char* text);
  // Makes the block anew from n texts, text_of(i) giving each.
  template <typename TextOf>
  void rebuild(TextPool& pool, int n, TextOf text_of);
  char* block_ = nullptr;
};

// One row: 24 bytes plus its text block.
struct RowRecord {
  RowTexts texts;
  LPARAM param = 0;
  int image = 0;
  UINT state = 0;  // LVIS_ bits
};

// The list's rows, in one block that grows with realloc: a row is plain bytes (its texts are a
// pointer into the pool), so the block may move as bytes, and the C library moves a large one
// by remapping its pages, neither copying the rows nor touching fresh pages for the copy, as
// a vector's growth into a new block would. Clearing keeps the block for the next rows.
class RowArray {
 public:
  RowArray() = default;
  explicit RowArray(std::size_t count);
  RowArray(RowArray&& other) noexcept
      : rows_(std::exchange(other.rows_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  RowArray& operator=(RowArray&& other) noexcept {
    if (this != &other) {
      std::free(rows_);
      rows_ = std::exchange(other.rows_, nullptr);
      size_ = std::exchange(other.size_, 0);
      capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
  }
  RowArray(const RowArray&) = delete;
  RowArray& operator=(const RowArray&) = delete;
  ~RowArray() { std::free(rows_); }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  RowRecord& operator[](std::size_t i) { return rows_[i]; }
  const RowRecord& operator[](std::size_t i) const { return rows_[i]; }
  RowRecord* begin() { return rows_; }
  RowRecord* end() { return rows_ + size_; }
  const RowRecord* begin() const { return rows_; }
  const RowRecord* end() const { return rows_ + size_; }
  // Puts a row at index at (at most the size), moving the later ones up; row is not one of the
  // array's own, which growing may move.
  void insert(std::size_t at, const RowRecord& row) {
    if (size_ == capacity_) grow();
    if (at < size_) std::memmove(rows_ + at + 1, rows_ + at, (size_ - at) * sizeof(RowRecord));
    rows_[at] = row;
    ++size_;
  }
  void erase(std::size_t at) {
    std::memmove(rows_ + at, rows_ + at + 1, (size_ - at - 1) * sizeof(RowRecord));
    --size_;
  }
  void clear() { size_ = 0; }

 private:
  static_assert(std::is_trivially_copyable_v<RowRecord> && std::is_trivially_destructible_v<RowRecord>,
                "rows are moved as bytes");
  // Doubles the room (16 rows at first).
  void grow();
  RowRecord* rows_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

struct Column {
  std::string text;
  int width = 0;
  int fmt = LVCFMT_LEFT;
  int sub_item = 0;
};

// A press of the left button on the rows, waiting for its release.
struct Press {
  bool active = false;
  bool dragged = false;
  bool double_click = false;
  int row = -1;
  int sub_item = 0;
  POINT at{};
};

// A press on one of the list's own scroll bars.
enum class BarPart { none, line_up, line_down, page_up, page_down, thumb };
struct BarPress {
  BarPart part = BarPart::none;
  bool vertical = true;
  int grab = 0;       // distance of the press from the thumb's start, pixels
  int track_pos = 0;  // the position the thumb was dragged to
};

// What a layout was made from, besides the row count: equal inputs and more rows, when the
// rows already needed the vertical bar, give the same layout.
struct LayoutInputs {
  DWORD style = 0;
  DWORD header_style = 0;
  int client_width = 0;
  int client_height = 0;
  int row_height = 0;
  int header_height = 0;
  int total_width = 0;
  bool operator==(const LayoutInputs&) const = default;
};

struct ListState : WindowState {
  // The window's style word, in its record, which outlives this state.
  const DWORD* style = nullptr;
  RowArray rows;
  TextPool texts;  // the rows' text blocks
  std::vector<Column> columns;
  HWND header = nullptr;
  HFONT font = nullptr;
  HIMAGELIST images[3] = {nullptr, nullptr, nullptr};
  DWORD ex_style = 0;
  COLORREF bk_color = CLR_DEFAULT;
  COLORREF text_color = CLR_DEFAULT;
  COLORREF text_bk_color = CLR_DEFAULT;

  // The first visible row, and the horizontal scroll offset in pixels.
  int top_row = 0;
  int scroll_x = 0;
  int row_height = 17;
  int header_height = 0;

  int selected_count = 0;
  int focus_row = -1;
  int anchor_row = -1;  // where Shift selection extends from

  Press press;
  BarPress bar;
  std::string search;  // type-ahead text and the time of its last character
  LONG search_time = 0;
  int wheel_remainder = 0;
  bool destroying = false;
  DWORD seen_view = 0xFFFFFFFF;  // view and header bits of the style at the last layout
  RECT header_placed{};          // where layout last put the header
  LayoutInputs laid_out;         // the inputs of the last layout, and whether it needed the
  bool laid_out_tall = false;    // vertical bar for its rows
  // Once an added row has been laid out and has invalidated the rows and the frame, rows past
  // the shown ones change nothing that the next paint does not redraw already: quiet_from is
  // the first row past them while that holds (until the next layout, scroll, paint or any
  // message but the row messages of a fill), -1 otherwise.
  int quiet_from = -1;
  int quiet_top = 0;  // the top row it was taken at
};

// Whether a change to the row would show nothing that is not already to be painted.
inline bool is_quiet(const ListState* st, int row) {
  return st->quiet_from >= 0 && row >= st->quiet_from && st->top_row == st->quiet_top;
}
// Whether a message leaves the quiet rows quiet: the messages that fill a list.
inline bool keeps_quiet(UINT message) {
  switch (message) {
    case LVM_INSERTITEM:
    case LVM_SETITEM:
    case LVM_SETITEMTEXT:
    case LVM_GETITEM:
    case LVM_GETITEMTEXT:
    case LVM_GETITEMCOUNT:
    case LVM_GETITEMSTATE: return true;
    default: return false;
  }
}

ListState* state_of(HWND hwnd);
inline int row_count(const ListState* st) { return static_cast<int>(st->rows.size()); }
inline bool is_row(const ListState* st, int row) { return row >= 0 && row < row_count(st); }
// Moves the rows' texts into a fresh pool when the old one holds more waste than texts.
void move_texts_to_fresh_pool(ListState* st);
inline void compact_texts(ListState* st) {
  if (st->texts.wants_compaction()) move_texts_to_fresh_pool(st);
}
bool is_report_header_shown(HWND hwnd);

// ---------------------------------------------------------------------------------------------
// Geometry, in client coordinates.

// Rows start below the header.
RECT rows_area(HWND hwnd, const ListState* st);
// Rows that fit wholly in the rows area (at least 1 when any part of a row fits).
int rows_per_page(HWND hwnd, const ListState* st);
int total_width(const ListState* st);
int column_left(const ListState* st, int column);
RECT row_bounds(HWND hwnd, const ListState* st, int row);
RECT cell_rect(HWND hwnd, const ListState* st, int row, int column);
RECT icon_rect(HWND hwnd, const ListState* st, int row);
RECT label_rect(HWND hwnd, const ListState* st, int row);
// LVIR_ rectangles of a row; false for a row that is not a row or an unknown code.
bool item_rect(HWND hwnd, const ListState* st, int row, int code, RECT* out);
bool sub_item_rect(HWND hwnd, const ListState* st, int row, int sub_item, int code, RECT* out);
// The rows [first, last) that intersect the rows area.
void visible_rows(HWND hwnd, const ListState* st, int* first, int* last);
// The row under a point, -1 when none; fills info as LVM_HITTEST does.
int hit_test(HWND hwnd, const ListState* st, LVHITTESTINFO* info, bool sub_items);
int column_of_sub_item(const ListState* st, int sub_item);

// The parts of a scroll bar, client coordinates (they lie outside the client area); shown is
// false when the bar is not there.
struct BarGeometry {
  bool shown = false;
  RECT bar{}, arrow_up{}, arrow_down{}, track{}, thumb{};
};
BarGeometry bar_geometry(HWND hwnd, const ListState* st, bool vertical);
BarPart bar_part_at(const BarGeometry& g, bool vertical, POINT pt);
// Scroll range of a bar: positions 0..max_pos, page = what one screen shows.
struct BarRange {
  int max_pos = 0;
  int page = 0;
  int pos = 0;
};
BarRange bar_range(HWND hwnd, const ListState* st, bool vertical);
int thumb_position_at(HWND hwnd, const ListState* st, bool vertical, int thumb_start);

// ---------------------------------------------------------------------------------------------
// Changing the list (listview.cpp).

// Measures the row and header heights for the font and image list.
void measure(HWND hwnd, ListState* st);
// Shows or hides the header for the view, sets the scroll bars, clamps the scroll offsets and
// places the header.
void layout(HWND hwnd, ListState* st);
// The layout and invalidation after a row was added at row: nothing to do when the row lies
// past the shown rows of a list whose last layout already needed the vertical bar, and nothing
// else it depends on has changed since. The quiet rows are known before any call; the rest
// is lay_out_growth.
void lay_out_growth(HWND hwnd, ListState* st, int row);
inline void after_growth(HWND hwnd, ListState* st, int row) {
  if (!st->destroying && !is_quiet(st, row)) lay_out_growth(hwnd, st, row);
}
// Invalidates a shown row; a quiet row is known to need nothing before any call.
void invalidate_shown_row(HWND hwnd, const ListState* st, int row);
inline void invalidate_row(HWND hwnd, const ListState* st, int row) {
  if (!is_quiet(st, row)) invalidate_shown_row(hwnd, st, row);
}
void invalidate_rows_from(HWND hwnd, const ListState* st, int row);
void invalidate_frame(HWND hwnd);
LRESULT notify(HWND hwnd, NMHDR* hdr, UINT code);
// Changes the state bits of one row with LVN_ITEMCHANGING / LVN_ITEMCHANGED; false when the
// parent refused, the row is not a row, or the list went away.
bool set_row_state(HWND hwnd, ListState* st, int row, UINT state, UINT mask);
// Clears the selection of every row but keep (-1: all).
bool deselect_all_but(HWND hwnd, ListState* st, int keep);
// Scrolling without any scroll message: to a top row, to a horizontal offset, by rows.
void scroll_to_row(HWND hwnd, ListState* st, int top_row);
void scroll_to_x(HWND hwnd, ListState* st, int x);
void ensure_visible(HWND hwnd, ListState* st, int row);
// The default processing of WM_VSCROLL and WM_HSCROLL.
void on_scroll_message(HWND hwnd, ListState* st, bool vertical, int code, int pos);

// The messages of the programming interface, LVM_ (listview_rows.cpp); false for any other.
// The questions about rows that are answered from the rows alone: the row count, a row's state,
// item and texts. The view, the layout and the quiet rows play no part in them and they change
// nothing, so the procedure answers them before it looks at the view: a walk over the rows asks
// them for every row. This answers LVM_GETITEM and LVM_GETITEMTEXT.
LRESULT answer_item_query(ListState* st, UINT message, WPARAM wparam, LPARAM lparam);
// LVM_INSERTITEM, LVM_SETITEM and LVM_SETITEMTEXT, once the view is up to date with the style.
LRESULT answer_row_change(HWND hwnd, ListState* st, UINT message, WPARAM wparam, LPARAM lparam);
bool on_list_message(HWND hwnd, ListState* st, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);
// Deletes every row with LVN_DELETEALLITEMS and then LVN_DELETEITEM for each while all are still
// there.
void delete_all_rows(HWND hwnd, ListState* st);

// ---------------------------------------------------------------------------------------------
// Painting (listview_paint.cpp).

void paint(HWND hwnd, ListState* st);
void paint_scroll_bars(HWND hwnd, const ListState* st);
COLORREF resolved_bk_color(const ListState* st);
COLORREF resolved_text_color(const ListState* st);
COLORREF resolved_text_bk_color(const ListState* st);
HFONT font_of(const ListState* st);

// ---------------------------------------------------------------------------------------------
// Input (listview_input.cpp). Each answers the message's result.

LRESULT on_key_down(HWND hwnd, ListState* st, UINT vk);
LRESULT on_char(HWND hwnd, ListState* st, UINT ch);
LRESULT on_lbutton_down(HWND hwnd, ListState* st, POINT pt, UINT keys, bool double_click);
LRESULT on_mouse_move(HWND hwnd, ListState* st, POINT pt);
LRESULT on_lbutton_up(HWND hwnd, ListState* st, POINT pt);
LRESULT on_capture_changed(HWND hwnd, ListState* st, HWND new_capture);
LRESULT on_timer(HWND hwnd, ListState* st, UINT_PTR id);
LRESULT on_mouse_wheel(HWND hwnd, ListState* st, WPARAM wparam, LPARAM lparam);

// The timer that repeats a held scroll-bar arrow or track press.
constexpr UINT_PTR kBarRepeatTimer = 0x5C01;

}  // namespace zelmor::listview
