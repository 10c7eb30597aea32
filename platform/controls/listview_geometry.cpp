// The list view's row texts and geometry: where rows, cells, images and scroll bars are. Painting
// and hit testing both come here.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/controls/listview_state.h"
#include "platform/gdi/gdi.h"

namespace zelmor::listview {

namespace {

// Space between a column's left edge and the small image.
constexpr int kIconIndent = 2;
// Thickness of a scroll bar in pixels, and the length of its arrow buttons unless the bar is too
// short for two of them.
constexpr int kBarSize = 16;
// The thumb never gets shorter than this, and a track shorter than this gets no thumb.
constexpr int kMinThumb = 8;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Row texts.

void TextPool::add_chunk(std::size_t size) {
  // Chunks grow with the list, so that a short list holds little and a long one few chunks;
  // a block larger than a chunk has one to itself.
  std::size_t next = std::min(kLargestChunk, std::max(kFirstChunk, capacity_ * 2));
  // A block larger than the doubled size sets the capacity itself, so the next doubling starts
  // from it. capacity_ and used_ describe the last chunk only; what was left free in the one
  // before stays unused.
  capacity_ = std::max(next, size);
  chunks_.push_back(std::make_unique_for_overwrite<char[]>(capacity_));
  used_ = 0;
}

// Slides the newest block down over the one it replaces. This works only when old ends exactly
// where block begins and block ends at the last chunk's used part; otherwise it answers nullptr
// and changes nothing. With old at offset 100 (10 bytes), block at 110 (14 bytes) and used_ 124,
// block moves to 100 and used_ becomes 114.
char* TextPool::replace_tail(char* old, std::size_t old_size, char* block, std::size_t size) {
  if (chunks_.empty()) return nullptr;
  auto chunk = reinterpret_cast<std::uintptr_t>(chunks_.back().get());
  auto at = reinterpret_cast<std::uintptr_t>(old);
  // The lower bound rules out an old block in another chunk that merely happens to end where this
  // chunk begins in memory.
  if (at < chunk || old + old_size != block || block + size != chunks_.back().get() + used_) return nullptr;
  // The ranges overlap when the new block is longer than the old one, hence memmove.
  std::memmove(old, block, size);
  used_ -= old_size;
  live_ -= old_size;
  last_ = old;
  return old;
}

RowArray::RowArray(std::size_t count) {
  if (count == 0) return;
  // The memory comes from malloc because grow() passes it to realloc.
  rows_ = static_cast<RowRecord*>(std::malloc(count * sizeof(RowRecord)));
  if (!rows_) throw std::bad_alloc();
  std::uninitialized_value_construct_n(rows_, count);
  size_ = capacity_ = count;
}

// Doubles the room, starting at 16 rows. realloc may move the records as plain bytes, so RowRecord
// must stay a type that survives this, and pointers to rows do not hold across a call. The result
// goes to a local first, so a failure leaves the old array in place.
void RowArray::grow() {
  std::size_t capacity = capacity_ ? capacity_ * 2 : 16;
  auto* rows = static_cast<RowRecord*>(std::realloc(rows_, capacity * sizeof(RowRecord)));
  if (!rows) throw std::bad_alloc();
  rows_ = rows;
  capacity_ = capacity;
}

// A block is a 16-bit count followed by that many zero-terminated texts; its size is not stored
// but found by walking them. The texts "ab", "" and "c" take 2 + 3 + 1 + 2 = 8 bytes.
std::size_t RowTexts::size() const {
  if (!block_) return 0;
  const char* p = block_ + sizeof(std::uint16_t);
  for (int i = count(); i > 0; --i) p += std::strlen(p) + 1;
  return static_cast<std::size_t>(p - block_);
}

// Sub-items past the stored count read as empty, which is what lets trailing empty texts go
// unstored. The pointer leads into the row's block and holds only until that block is rebuilt or
// moved.
const char* RowTexts::get(int sub_item) const {
  if (sub_item < 0 || sub_item >= count()) return "";
  const char* p = block_ + sizeof(std::uint16_t);
  for (int i = 0; i < sub_item; ++i) p += std::strlen(p) + 1;
  return p;
}

// All changes except the two quick ways in set() come through here. text_of may answer pointers
// into the row's present block, so that block must stay untouched until the copy is complete.
template <typename TextOf>
void RowTexts::rebuild(TextPool& pool, int n, TextOf text_of) {
  // Each text is looked up and measured once; a row of a few columns needs no allocation for
  // that.
  constexpr int kFew = 8;
  const char* few[kFew];
  std::size_t few_lengths[kFew];
  std::vector<const char*> many;
  std::vector<std::size_t> many_lengths;
  const char** texts = few;
  std::size_t* lengths = few_lengths;
  if (n > kFew) {
    many.resize(static_cast<std::size_t>(n));
    many_lengths.resize(static_cast<std::size_t>(n));
    texts = many.data();
    lengths = many_lengths.data();
  }
  int kept = 0;  // trailing empty texts need no room
  for (int i = 0; i < n; ++i) {
    texts[i] = text_of(i);
    lengths[i] = std::strlen(texts[i]);
    // Empty texts before a filled one are kept to hold its position: "a", "", "b", "" stores three
    // texts. If all are empty, the row ends up with no block.
    if (lengths[i] > 0) kept = i + 1;
  }
  std::size_t old_size = size();
  char* block = nullptr;
  std::size_t size = 0;
  if (kept > 0) {
    size = sizeof(std::uint16_t);
    for (int i = 0; i < kept; ++i) size += lengths[i] + 1;
    block = pool.allocate(size);
    // The callers hold the number of texts to 0xFFFF at most, so the count fits in 16 bits.
    std::uint16_t stored = static_cast<std::uint16_t>(kept);
    std::memcpy(block, &stored, sizeof stored);
    char* p = block + sizeof stored;
    for (int i = 0; i < kept; ++i) {
      std::memcpy(p, texts[i], lengths[i] + 1);
      p += lengths[i] + 1;
    }
  }
  // The old block is read through the texts until the new one is complete, and stays in the
  // pool after that unless the new one can take its place.
  if (block_ && block) {
    // replace_tail has already taken the old size off the pool's live count, so this path must not
    // call release as well.
    if (char* moved = pool.replace_tail(block_, old_size, block, size)) {
      block_ = moved;
      return;
    }
  }
  if (block_) pool.release(old_size);
  block_ = block;
}

// Overwrites block_ without releasing it, so it is only for a row that has no block.
void RowTexts::make_label_block(TextPool& pool, const char* label) {
  std::size_t length = std::strlen(label) + 1;
  block_ = pool.allocate(sizeof(std::uint16_t) + length);
  std::uint16_t one = 1;
  std::memcpy(block_, &one, sizeof one);
  std::memcpy(block_ + sizeof one, label, length);
}

// Works only while the pool can lengthen this block where it stands. On false nothing has changed
// and the caller must rebuild.
bool RowTexts::append_in_place(TextPool& pool, const char* text) {
  std::size_t length = std::strlen(text) + 1;
  char* end = pool.extend_last(block_, length);
  if (!end) return false;
  // The text may be one of the block's own: it lies before the new bytes.
  std::memcpy(end, text, length);
  auto stored = static_cast<std::uint16_t>(count() + 1);
  std::memcpy(block_, &stored, sizeof stored);
  return true;
}

void RowTexts::set(TextPool& pool, int sub_item, const char* text) {
  if (sub_item < 0 || sub_item >= 0xFFFF) return;
  if (!text) text = "";
  // The texts of a new row are most often set in order: the label makes the block, and the
  // next one goes on the end.
  if (!block_ && sub_item == 0) {
    if (*text) make_label_block(pool, text);
    return;
  }
  // An empty text must not be appended, since a block never ends in one; replace_text drops it
  // instead.
  if (block_ && *text && sub_item == count() && append_in_place(pool, text)) return;
  replace_text(pool, sub_item, text);
}

void RowTexts::replace_text(TextPool& pool, int sub_item, const char* text) {
  // Setting sub-item 3 of a row with one text asks for four; get() answers "" for 1 and 2, which
  // fills the gap.
  int n = std::max(count(), sub_item + 1);
  rebuild(pool, n, [&](int i) { return i == sub_item ? text : get(i); });
}

// Gives the row exactly these two texts, a null one counting as empty; texts of further sub-items
// are dropped.
void RowTexts::assign(TextPool& pool, const char* label, const char* value) {
  const char* texts[2] = {label ? label : "", value ? value : ""};
  rebuild(pool, 2, [&](int i) { return texts[i]; });
}

void RowTexts::erase(TextPool& pool, int sub_item) {
  int n = count();
  if (sub_item < 0 || sub_item >= n) return;
  // Later texts move down by one: erasing 1 from "a", "b", "c" reads 0 and then 2, leaving "a",
  // "c".
  rebuild(pool, n - 1, [&](int i) { return get(i < sub_item ? i : i + 1); });
}

void RowTexts::insert_empty(TextPool& pool, int sub_item) {
  int n = count();
  // At or past the end there is nothing to shift, as a missing text already reads as empty. The
  // upper limit keeps the new count within 16 bits.
  if (sub_item < 0 || sub_item >= n || n >= 0xFFFE) return;
  rebuild(pool, n + 1, [&](int i) { return i == sub_item ? "" : get(i < sub_item ? i : i - 1); });
}

void RowTexts::drop(TextPool& pool) {
  if (block_) pool.release(size());
  block_ = nullptr;
}

// Does not release the old block, because the whole old pool is discarded once each row has moved.
void RowTexts::move_to(TextPool& fresh) {
  if (!block_) return;
  std::size_t n = size();
  char* block = fresh.allocate(n);
  std::memcpy(block, block_, n);
  block_ = block;
}

// Leaves behind the bytes of replaced and dropped texts by copying only the blocks in use. Every
// row must move before the old pool goes, and pointers from get() taken earlier no longer hold.
void move_texts_to_fresh_pool(ListState* st) {
  TextPool fresh;
  for (RowRecord& r : st->rows) r.texts.move_to(fresh);
  st->texts = std::move(fresh);
}

// ---------------------------------------------------------------------------------------------
// Basics.

ListState* state_of(HWND hwnd) { return window_state_as<ListState>(hwnd); }

bool is_report_header_shown(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return (style & LVS_TYPEMASK) == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER);
}

RECT rows_area(HWND hwnd, const ListState* st) {
  RECT area;
  GetClientRect(hwnd, &area);
  // In a window lower than the header the area becomes empty rather than upside down.
  if (st->header && is_report_header_shown(hwnd)) area.top = std::min(area.bottom, area.top + st->header_height);
  return area;
}

int rows_per_page(HWND hwnd, const ListState* st) {
  RECT area = rows_area(hwnd, st);
  // Counts whole rows only, but at least one, so that a page is never zero: 100 pixels with rows
  // of 18 give 5.
  return std::max(1, static_cast<int>(area.bottom - area.top) / std::max(1, st->row_height));
}

int total_width(const ListState* st) {
  int w = 0;
  for (const Column& c : st->columns) w += c.width;
  return w;
}

// The column is not checked and must not exceed the column count; the count itself gives the total
// width.
int column_left(const ListState* st, int column) {
  int x = 0;
  for (int i = 0; i < column; ++i) x += st->columns[static_cast<size_t>(i)].width;
  return x;
}

int column_of_sub_item(const ListState* st, int sub_item) {
  return sub_item >= 0 && sub_item < static_cast<int>(st->columns.size()) ? sub_item : -1;
}

// ---------------------------------------------------------------------------------------------
// Rows and cells.

RECT row_bounds(HWND hwnd, const ListState* st, int row) {
  RECT area = rows_area(hwnd, st);
  // The row need not be visible or exist. With the area at 20, top_row 10 and rows of 18, row 12
  // starts at 56 and row 9 at 2, behind the header.
  LONG top = area.top + static_cast<LONG>(row - st->top_row) * st->row_height;
  LONG left = -st->scroll_x;
  return RECT{left, top, left + total_width(st), top + st->row_height};
}

RECT cell_rect(HWND hwnd, const ListState* st, int row, int column) {
  RECT r = row_bounds(hwnd, st, row);
  // A list without columns gets a rectangle of no width; icon_rect and label_rect ask for column 0
  // without checking.
  if (column < 0 || column >= static_cast<int>(st->columns.size())) return RECT{r.left, r.top, r.left, r.bottom};
  r.left += column_left(st, column);
  r.right = r.left + st->columns[static_cast<size_t>(column)].width;
  return r;
}

// Without a small image list the rectangle has no width and no indent, so the label starts at the
// cell's edge. It is not cut to the column; label_rect allows for that.
RECT icon_rect(HWND hwnd, const ListState* st, int row) {
  RECT cell = cell_rect(hwnd, st, row, 0);
  int cx = 0, cy = 0;
  if (st->images[LVSIL_SMALL]) ImageList_GetIconSize(st->images[LVSIL_SMALL], &cx, &cy);
  LONG left = cell.left + (cx > 0 ? kIconIndent : 0);
  return RECT{left, cell.top, left + cx, cell.bottom};
}

RECT label_rect(HWND hwnd, const ListState* st, int row) {
  RECT cell = cell_rect(hwnd, st, row, 0);
  RECT icon = icon_rect(hwnd, st, row);
  // In a column narrower than the image the label shrinks to nothing: a cell from 0 to 10 with an
  // image ending at 18 gives a left of 10.
  cell.left = std::min(std::max(cell.left, icon.right), cell.right);
  return cell;
}

bool item_rect(HWND hwnd, const ListState* st, int row, int code, RECT* out) {
  if (!is_row(st, row) || !out) return false;
  switch (code) {
    case LVIR_BOUNDS: *out = row_bounds(hwnd, st, row); return true;
    case LVIR_ICON: *out = icon_rect(hwnd, st, row); return true;
    case LVIR_LABEL: *out = label_rect(hwnd, st, row); return true;
    case LVIR_SELECTBOUNDS: {
      if (st->ex_style & LVS_EX_FULLROWSELECT) {
        *out = row_bounds(hwnd, st, row);
      } else {
        RECT icon = icon_rect(hwnd, st, row);
        RECT label = label_rect(hwnd, st, row);
        *out = RECT{std::min(icon.left, label.left), label.top, std::max(icon.right, label.right), label.bottom};
      }
      return true;
    }
    default: return false;
  }
}

bool sub_item_rect(HWND hwnd, const ListState* st, int row, int sub_item, int code, RECT* out) {
  if (!is_row(st, row) || !out) return false;
  // Sub-item 0 follows the item codes, so LVIR_BOUNDS answers the whole row for it and not just
  // the first cell.
  if (sub_item == 0) return item_rect(hwnd, st, row, code, out);
  int column = column_of_sub_item(st, sub_item);
  if (column < 0) return false;
  RECT cell = cell_rect(hwnd, st, row, column);
  switch (code) {
    case LVIR_BOUNDS:
    case LVIR_LABEL:
    case LVIR_SELECTBOUNDS: *out = cell; return true;
    case LVIR_ICON: *out = RECT{cell.left, cell.top, cell.left, cell.bottom}; return true;
    default: return false;
  }
}

void visible_rows(HWND hwnd, const ListState* st, int* first, int* last) {
  RECT area = rows_area(hwnd, st);
  int h = std::max(1, st->row_height);
  // Rounds up to include a row cut off at the bottom: 100 pixels with rows of 18 give 6. The range
  // is half-open, last being one past the final row.
  int shown = (static_cast<int>(area.bottom - area.top) + h - 1) / h;
  *first = std::min(st->top_row, row_count(st));
  *last = std::min(row_count(st), *first + shown);
}

// Callers should go by the answer or iItem, not by flags alone: LVHT_ABOVE and
// LVHT_ONITEMSTATEICON have the same value.
int hit_test(HWND hwnd, const ListState* st, LVHITTESTINFO* info, bool sub_items) {
  RECT client;
  GetClientRect(hwnd, &client);
  info->iItem = -1;
  info->iSubItem = 0;
  info->flags = 0;
  POINT pt = info->pt;
  if (pt.y < client.top) info->flags |= LVHT_ABOVE;
  if (pt.y >= client.bottom) info->flags |= LVHT_BELOW;
  if (pt.x < client.left) info->flags |= LVHT_TOLEFT;
  if (pt.x >= client.right) info->flags |= LVHT_TORIGHT;
  if (info->flags) return -1;
  info->flags = LVHT_NOWHERE;
  RECT area = rows_area(hwnd, st);
  // Needed before the division, which rounds toward zero and would take a point on the header for
  // the top row.
  if (pt.y < area.top) return -1;
  int row = st->top_row + static_cast<int>(pt.y - area.top) / std::max(1, st->row_height);
  if (!is_row(st, row)) return -1;
  int column = -1;
  for (int c = 0; c < static_cast<int>(st->columns.size()); ++c) {
    RECT cell = cell_rect(hwnd, st, row, c);
    // The right edge belongs to the next column, and a column of zero width is never hit. Right of
    // the last column there is no hit, even with full-row selection.
    if (pt.x >= cell.left && pt.x < cell.right) column = c;
  }
  if (column < 0) return -1;
  if (column == 0) {
    RECT icon = icon_rect(hwnd, st, row);
    info->flags = PtInRect(&icon, pt) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  } else if (sub_items || (st->ex_style & LVS_EX_FULLROWSELECT)) {
    info->flags = LVHT_ONITEMLABEL;
  } else {
    return -1;
  }
  info->iItem = row;
  info->iSubItem = sub_items ? column : 0;
  return row;
}

// ---------------------------------------------------------------------------------------------
// Scroll bars.

BarRange bar_range(HWND hwnd, const ListState* st, bool vertical) {
  BarRange r;
  if (vertical) {
    r.page = rows_per_page(hwnd, st);
    r.max_pos = std::max(0, row_count(st) - r.page);
    r.pos = st->top_row;
  } else {
    RECT client;
    GetClientRect(hwnd, &client);
    r.page = static_cast<int>(client.right);
    r.max_pos = std::max(0, total_width(st) - r.page);
    r.pos = st->scroll_x;
  }
  return r;
}

namespace {

// Places the thumb in the track: its length is the page's share of the whole, its start the
// position's share of the free track.
void place_thumb(BarGeometry* g, const BarRange& range, bool vertical) {
  int track_len = vertical ? g->track.bottom - g->track.top : g->track.right - g->track.left;
  // The thumb is left unset here; bar_part_at finds no part between the arrows when it is empty.
  if (range.max_pos <= 0 || track_len < kMinThumb) return;
  long long whole = static_cast<long long>(range.max_pos) + range.page;
  int len = static_cast<int>(std::max<long long>(kMinThumb, track_len * static_cast<long long>(range.page) / whole));
  len = std::min(len, track_len);
  // With a track of 200, page 10, max_pos 90 and pos 45, the thumb is 200 * 10 / 100 = 20 long and
  // starts at 180 * 45 / 90 = 90. At pos 90 it starts at 180 and so ends with the track.
  int start = static_cast<int>((track_len - len) * static_cast<long long>(range.pos) / range.max_pos);
  g->thumb = g->track;
  if (vertical) {
    g->thumb.top = g->track.top + start;
    g->thumb.bottom = g->thumb.top + len;
  } else {
    g->thumb.left = g->track.left + start;
    g->thumb.right = g->thumb.left + len;
  }
}

}  // namespace

// The rectangles are in client coordinates but lie just outside the client area, along its right
// or bottom edge. Points tested against them must be in the same coordinates.
BarGeometry bar_geometry(HWND hwnd, const ListState* st, bool vertical) {
  BarGeometry g;
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  g.shown = (style & (vertical ? WS_VSCROLL : WS_HSCROLL)) != 0;
  if (!g.shown) return g;
  RECT client;
  GetClientRect(hwnd, &client);
  if (vertical) {
    g.bar = RECT{client.right, 0, client.right + kBarSize, client.bottom};
    // In a short window the arrows share the height: 20 pixels give two of 10 and an empty track,
    // hence no thumb.
    int arrow = std::min<int>(kBarSize, static_cast<int>(client.bottom) / 2);
    g.arrow_up = RECT{g.bar.left, 0, g.bar.right, arrow};
    g.arrow_down = RECT{g.bar.left, client.bottom - arrow, g.bar.right, client.bottom};
    g.track = RECT{g.bar.left, g.arrow_up.bottom, g.bar.right, g.arrow_down.top};
  } else {
    g.bar = RECT{0, client.bottom, client.right, client.bottom + kBarSize};
    int arrow = std::min<int>(kBarSize, static_cast<int>(client.right) / 2);
    g.arrow_up = RECT{0, g.bar.top, arrow, g.bar.bottom};
    g.arrow_down = RECT{client.right - arrow, g.bar.top, client.right, g.bar.bottom};
    g.track = RECT{g.arrow_up.right, g.bar.top, g.arrow_down.left, g.bar.bottom};
  }
  place_thumb(&g, bar_range(hwnd, st, vertical), vertical);
  return g;
}

BarPart bar_part_at(const BarGeometry& g, bool vertical, POINT pt) {
  if (!g.shown || !PtInRect(&g.bar, pt)) return BarPart::none;
  if (PtInRect(&g.arrow_up, pt)) return BarPart::line_up;
  if (PtInRect(&g.arrow_down, pt)) return BarPart::line_down;
  if (IsRectEmpty(&g.thumb)) return BarPart::none;
  if (PtInRect(&g.thumb, pt)) return BarPart::thumb;
  bool before = vertical ? pt.y < g.thumb.top : pt.x < g.thumb.left;
  return before ? BarPart::page_up : BarPart::page_down;
}

// The reverse of place_thumb, for a thumb whose leading edge is at thumb_start in client
// coordinates.
int thumb_position_at(HWND hwnd, const ListState* st, bool vertical, int thumb_start) {
  BarGeometry g = bar_geometry(hwnd, st, vertical);
  BarRange range = bar_range(hwnd, st, vertical);
  int track_start = vertical ? g.track.top : g.track.left;
  int track_len = vertical ? g.track.bottom - g.track.top : g.track.right - g.track.left;
  int thumb_len = vertical ? g.thumb.bottom - g.thumb.top : g.thumb.right - g.thumb.left;
  int free = track_len - thumb_len;
  if (free <= 0 || range.max_pos <= 0) return 0;
  int offset = std::clamp(thumb_start - track_start, 0, free);
  // Adding half of free rounds to the nearest position. With free 180 and max_pos 90, an offset of
  // 90 gives 8190 / 180 = 45; the clamp above makes a drag past either end answer 0 or max_pos.
  return static_cast<int>((offset * static_cast<long long>(range.max_pos) + free / 2) / free);
}

}  // namespace zelmor::listview
