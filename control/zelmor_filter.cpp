// Hidden rows: the search filter and collapsed categories take rows out of the list view and
// keep them, with their texts, records and selection, until they show again.
#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "control/zelmor_ctrl.h"
#include "control/zelmor_extensions.h"

namespace {

// Bytes in lower case, ASCII letters only: the bytes of other UTF-8 characters match as they are.
struct LowerTable {
  unsigned char lower[256];
  constexpr LowerTable() : lower() {
    for (int c = 0; c < 256; ++c) lower[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
};
constexpr LowerTable kLower;

unsigned char lower(char c) { return kLower.lower[static_cast<unsigned char>(c)]; }

// Whether text holds part, which is in lower case already, in any case.
bool contains_any_case(const CString& text, std::string_view part) {
  if (part.empty()) return true;
  const char* whole = text.GetString();
  std::size_t length = static_cast<std::size_t>(text.GetLength());
  if (length < part.size()) return false;
  unsigned char first = static_cast<unsigned char>(part[0]);
  for (std::size_t i = 0; i + part.size() <= length; ++i) {
    if (lower(whole[i]) != first) continue;
    std::size_t k = 1;
    while (k < part.size() && lower(whole[i + k]) == static_cast<unsigned char>(part[k])) ++k;
    if (k == part.size()) return true;
  }
  return false;
}

std::string_view view_of(const CString& text) { return {text.GetString(), static_cast<std::size_t>(text.GetLength())}; }

// Where part, which is in lower case already, lies in text in any case: each place, not
// overlapping, as a byte offset.
std::vector<std::size_t> places_any_case(std::string_view text, std::string_view part) {
  std::vector<std::size_t> places;
  if (part.empty()) return places;
  for (std::size_t i = 0; i + part.size() <= text.size();) {
    std::size_t k = 0;
    while (k < part.size() && lower(text[i + k]) == static_cast<unsigned char>(part[k])) ++k;
    if (k == part.size()) {
      places.push_back(i);
      i += k;
    } else {
      ++i;
    }
  }
  return places;
}

// The list view's margins between a cell's edge and its text: the label's left edge is that
// of its label rectangle, the value's that of its cell.
constexpr int kLabelTextMargin = 2;
constexpr int kValueTextMargin = 6;

int text_width(HDC dc, const char* text, std::size_t length) {
  SIZE size{};
  ::GetTextExtentPoint32(dc, text, static_cast<int>(length), &size);
  return size.cx;
}

void fill(HDC dc, const RECT& r, COLORREF colour) {
  ::SetDCBrushColor(dc, colour);
  ::FillRect(dc, &r, reinterpret_cast<HBRUSH>(::GetStockObject(DC_BRUSH)));
}

// The search field shows the filter, whoever set it; its change notice then finds the filter
// already set.
void show_filter_in_field(CZelmorExtensions& ext) {
  CWnd* field = ext.search_field.get();
  if (!field || !field->GetSafeHwnd()) return;
  CString shown;
  field->GetWindowText(shown);
  if (shown != ext.rows.filter) field->SetWindowText(ext.rows.filter);
}

}  // namespace

bool CZelmorCtrl::filter_matches(const CString& label, const CString& value) {
  std::string_view filter = view_of(ext_->rows.lowered_filter);
  return contains_any_case(label, filter) || contains_any_case(value, filter);
}

namespace {

ZelmorHiddenRow kept_row(const LVROW& row) {
  return ZelmorHiddenRow{row.label, row.value, row.iImage, row.state, reinterpret_cast<CZelmorItemData*>(row.lParam)};
}

}  // namespace

// Every row of the list view in one message; the texts point into the list until it changes.
std::vector<LVROW> CZelmorCtrl::list_rows() {
  std::vector<LVROW> rows(static_cast<std::size_t>(GetItemCount()));
  LVROWS request{rows.data(), static_cast<int>(rows.size())};
  auto got = static_cast<std::size_t>(SendMessage(LVM_GETROWS, 0, reinterpret_cast<LPARAM>(&request)));
  rows.resize(std::min(got, rows.size()));
  return rows;
}

// Brings the kept rows up to date with the list view's, or starts keeping them.
void CZelmorCtrl::capture_rows() {
  ZelmorRowsState& rows = ext_->rows;
  std::vector<LVROW> shown = list_rows();
  if (!rows.active) {
    rows.rows.clear();
    rows.rows.reserve(shown.size());
    rows.shown.resize(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
      rows.rows.push_back(kept_row(shown[i]));
      rows.shown[i] = i;
    }
    rows.active = true;
    return;
  }
  for (std::size_t i = 0; i < shown.size() && i < rows.shown.size(); ++i) rows.rows[rows.shown[i]] = kept_row(shown[i]);
}

// Which kept rows pass the filter and lie in no collapsed category. A category shows while
// there is no filter, or while its label or one of its rows matches.
std::vector<bool> CZelmorCtrl::passing_rows() {
  const std::vector<ZelmorHiddenRow>& rows = ext_->rows.rows;
  bool filtering = !ext_->rows.filter.IsEmpty();
  std::vector<bool> pass(rows.size(), false);
  std::size_t category = rows.size();
  bool collapsed = false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ZelmorHiddenRow& row = rows[i];
    bool matches = !filtering || filter_matches(row.label, row.value);
    if (is_category(row.record)) {
      category = i;
      collapsed = ext_->categories.collapsed.count(row.record) != 0;
      pass[i] = matches;
      continue;
    }
    if (!matches) continue;
    if (category < rows.size()) pass[category] = true;
    pass[i] = !collapsed;
  }
  return pass;
}

// The list view takes the passing rows in one step: they are hidden and shown, not deleted and
// inserted, so no row notification goes out.
void CZelmorCtrl::rebuild_list(const std::vector<bool>& pass) {
  ZelmorRowsState& rows = ext_->rows;
  rows.shown.clear();
  std::vector<LVROW> shown;
  int focus = -1;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    if (!pass[i]) continue;
    const ZelmorHiddenRow& row = rows.rows[i];
    if (focus == -1 && (row.state & LVIS_SELECTED)) focus = static_cast<int>(shown.size());
    shown.push_back(LVROW{row.label.GetString(), row.value.GetString(), reinterpret_cast<LPARAM>(row.record), row.image,
                          row.state});
    rows.shown.push_back(i);
  }
  LVROWS given{shown.data(), static_cast<int>(shown.size())};
  bare_row_ = -1;  // the rows are given anew
  rows.detaching = true;
  SendMessage(LVM_SETROWS, 0, reinterpret_cast<LPARAM>(&given));
  rows.detaching = false;
  if (focus != -1) EnsureVisible(focus, FALSE);
  Invalidate();
}

void CZelmorCtrl::refresh_hidden_rows() {
  commit_and_close();
  forget_cell_tip();
  capture_rows();
  std::vector<bool> pass = passing_rows();
  std::vector<std::size_t> would_show;
  for (std::size_t i = 0; i < pass.size(); ++i) {
    if (pass[i]) would_show.push_back(i);
  }
  if (would_show != ext_->rows.shown) rebuild_list(pass);
  // Every row shows again: the list view holds the whole list, and nothing more is kept.
  if (would_show.size() == ext_->rows.rows.size()) {
    ext_->rows.active = false;
    ext_->rows.rows.clear();
    ext_->rows.shown.clear();
  }
  // A selected row that is hidden now shows no description, one that shows again shows its own.
  update_description();
}

bool CZelmorCtrl::mark_filter_match(NMLVCUSTOMDRAW* draw, LRESULT* result) {
  if (ext_->rows.filter.IsEmpty() || (draw->iSubItem != 0 && draw->iSubItem != 1)) return false;
  int item = static_cast<int>(draw->nmcd.dwItemSpec);
  if (!filter_matches(GetItemText(item, draw->iSubItem), CString())) return false;
  ::SelectObject(draw->nmcd.hdc, static_cast<HFONT>(m_BoldFont));
  if (CZelmorItemData* record = record_of(item)) {
    bool label = draw->iSubItem == 0;
    draw->clrText = label ? record->m_LabelTextColor : record->m_ValueTextColor;
    draw->clrTextBk = label ? record->m_LabelBackColor : record->m_ValueBackColor;
  }
  *result = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
  return true;
}

// Over the cell the list view has painted: the system highlight behind each matched run of
// characters, and those characters again in the highlight's text colour. In a row shown
// selected, which wears the highlight already, the two colours swap. A text cut short by the
// ellipsis is marked only as far as it shows whole.
void CZelmorCtrl::paint_filter_highlight(NMLVCUSTOMDRAW* draw) {
  if (ext_->rows.filter.IsEmpty() || (draw->iSubItem != 0 && draw->iSubItem != 1)) return;
  int item = static_cast<int>(draw->nmcd.dwItemSpec);
  if (is_category(record_of(item))) return;
  CString text = GetItemText(item, draw->iSubItem);
  std::vector<std::size_t> places = places_any_case(view_of(text), view_of(ext_->rows.lowered_filter));
  if (places.empty()) return;
  HDC dc = draw->nmcd.hdc;
  CRect cell(draw->nmcd.rc);
  CRect room = cell;
  if (draw->iSubItem == 0) {
    GetItemRect(item, &room, LVIR_LABEL);
    room.DeflateRect(kLabelTextMargin, 0);
  } else {
    room.DeflateRect(kValueTextMargin, 0);
  }
  int saved = ::SaveDC(dc);
  ::SelectObject(dc, static_cast<HFONT>(m_BoldFont));
  const char* chars = text.GetString();
  std::size_t length = static_cast<std::size_t>(text.GetLength());
  int shown_right = room.right;
  if (text_width(dc, chars, length) > room.Width()) shown_right -= text_width(dc, "...", 3);
  ::IntersectClipRect(dc, room.left, cell.top, std::min(shown_right, cell.right), cell.bottom);
  bool selected = (draw->nmcd.uItemState & CDIS_SELECTED) && ::GetFocus() == m_hWnd;
  COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_HIGHLIGHT);
  COLORREF ink = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_HIGHLIGHTTEXT);
  std::size_t part = static_cast<std::size_t>(ext_->rows.lowered_filter.GetLength());
  TEXTMETRIC metrics{};
  ::GetTextMetrics(dc, &metrics);
  int band_top = (cell.top + cell.bottom - metrics.tmHeight) / 2;
  ::SetTextColor(dc, ink);
  ::SetBkMode(dc, TRANSPARENT);
  for (std::size_t at : places) {
    int left = room.left + text_width(dc, chars, at);
    CRect run(left, cell.top, left + text_width(dc, chars + at, part), cell.bottom);
    fill(dc,
         CRect(run.left, std::max(band_top, static_cast<int>(cell.top)), run.right,
               std::min(band_top + static_cast<int>(metrics.tmHeight), static_cast<int>(cell.bottom))),
         back);
    ::DrawText(dc, chars + at, static_cast<int>(part), &run, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  ::RestoreDC(dc, saved);
}

void CZelmorCtrl::SetFilterText(const CString& text) {
  if (!ext_ && text.IsEmpty()) return;
  if (extensions().rows.filter == text) return;
  ext_->rows.filter = text;
  ext_->rows.lowered_filter = text;
  for (int i = 0; i < text.GetLength(); ++i) ext_->rows.lowered_filter.SetAt(i, static_cast<char>(lower(text[i])));
  show_filter_in_field(*ext_);
  refresh_hidden_rows();
  // The rows shown may be the same, their marks are not.
  Invalidate(FALSE);
}

CString CZelmorCtrl::GetFilterText() { return ext_ ? ext_->rows.filter : CString(); }

BOOL CZelmorCtrl::IsFilterMatch(int item) {
  if (!ext_ || ext_->rows.filter.IsEmpty() || item < 0 || item >= GetItemCount()) return FALSE;
  return filter_matches(GetItemText(item, 0), GetItemText(item, 1)) ? TRUE : FALSE;
}

int CZelmorCtrl::GetAllRowCount() {
  return ext_ && ext_->rows.active ? static_cast<int>(ext_->rows.rows.size()) : GetItemCount();
}

bool CZelmorCtrl::reveal_record(CZelmorItemData* record) {
  if (!ext_ || !ext_->rows.active) return false;
  const std::vector<ZelmorHiddenRow>& rows = ext_->rows.rows;
  auto kept = std::find_if(rows.begin(), rows.end(), [record](const ZelmorHiddenRow& r) { return r.record == record; });
  if (kept == rows.end()) return false;
  // The filter goes, and so does the collapse of the row's category.
  ext_->rows.filter.Empty();
  ext_->rows.lowered_filter.Empty();
  show_filter_in_field(*ext_);
  for (auto it = std::make_reverse_iterator(kept); it != rows.rend(); ++it) {
    if (is_category(it->record)) {
      ext_->categories.collapsed.erase(it->record);
      break;
    }
  }
  refresh_hidden_rows();
  return true;
}

void CZelmorCtrl::row_inserted(int item) {
  ZelmorRowsState& rows = ext_->rows;
  if (!rows.active || rows.detaching) return;
  auto at = static_cast<std::size_t>(item);
  std::size_t pos =
      at < rows.shown.size() ? rows.shown[at] : (rows.shown.empty() ? rows.rows.size() : rows.shown.back() + 1);
  // After the last row shown: after the rows its collapsed category hides there too.
  if (at >= rows.shown.size() && !rows.shown.empty()) {
    std::size_t owner = rows.shown.back() + 1;
    while (owner > 0 && !is_category(rows.rows[owner - 1].record)) --owner;
    if (owner > 0 && ext_->categories.collapsed.count(rows.rows[owner - 1].record) != 0) {
      while (pos < rows.rows.size() && !is_category(rows.rows[pos].record)) ++pos;
    }
  }
  rows.rows.insert(rows.rows.begin() + static_cast<std::ptrdiff_t>(pos), ZelmorHiddenRow{});
  for (std::size_t& s : rows.shown) {
    if (s >= pos) ++s;
  }
  rows.shown.insert(rows.shown.begin() + static_cast<std::ptrdiff_t>(std::min(at, rows.shown.size())), pos);
}

namespace {

// A collapsed category's rows now belong to the category before it, or to none; those that
// show there come back at once, or the user could not reach them. The list view still holds
// the heading at its index, and deletes it next: it stays there among the rows given.
void show_rows_of_deleted_category(CZelmorCtrl& list, ZelmorRowsState& rows, const std::vector<bool>& pass,
                                   const ZelmorHiddenRow& heading, std::size_t pos, int item) {
  if (list.m_nControlItem >= item) list.DestroyEditors();
  auto row_of = [](const ZelmorHiddenRow& r) {
    return LVROW{r.label.GetString(), r.value.GetString(), reinterpret_cast<LPARAM>(r.record), r.image, r.state};
  };
  std::vector<std::size_t> shown;
  std::vector<LVROW> given;
  bool heading_given = false;
  for (std::size_t i = 0, k = 0; i < rows.rows.size(); ++i) {
    bool was_shown = k < rows.shown.size() && rows.shown[k] == i;
    if (was_shown) ++k;
    if (!was_shown && !(i >= pos && pass[i])) continue;
    if (i >= pos && !heading_given) {
      given.push_back(row_of(heading));
      heading_given = true;
    }
    given.push_back(row_of(rows.rows[i]));
    shown.push_back(i);
  }
  if (!heading_given) given.push_back(row_of(heading));
  rows.shown = std::move(shown);
  LVROWS all{given.data(), static_cast<int>(given.size())};
  rows.detaching = true;
  list.SendMessage(LVM_SETROWS, 0, reinterpret_cast<LPARAM>(&all));
  rows.detaching = false;
}

}  // namespace

bool CZelmorCtrl::row_deleted(int item) {
  ZelmorRowsState& rows = ext_->rows;
  if (rows.detaching) return false;
  CZelmorItemData* record = record_of(item);
  forget_undo_of(record);
  ext_->descriptions.erase(record);
  bool was_selected = GetItemState(item, LVIS_SELECTED) != 0;
  ext_->categories.categories.erase(record);
  bool was_collapsed = ext_->categories.collapsed.erase(record) != 0;
  auto at = static_cast<std::size_t>(item);
  if (rows.active && at < rows.shown.size()) {
    if (was_collapsed) capture_rows();  // the rows shown as they are, to give them back below
    std::size_t pos = rows.shown[at];
    ZelmorHiddenRow heading = rows.rows[pos];
    rows.rows.erase(rows.rows.begin() + static_cast<std::ptrdiff_t>(pos));
    rows.shown.erase(rows.shown.begin() + static_cast<std::ptrdiff_t>(at));
    for (std::size_t& s : rows.shown) {
      if (s > pos) --s;
    }
    if (was_collapsed) show_rows_of_deleted_category(*this, rows, passing_rows(), heading, pos, item);
  }
  // No change notice tells the description pane that a selected row went, or came back.
  if (ext_->description && (was_selected || was_collapsed)) {
    int next = GetNextItem(-1, LVNI_SELECTED);
    if (next == item) next = GetNextItem(item, LVNI_SELECTED);
    ext_->description->SetWindowText(next == -1 ? CString() : GetItemDescription(next));
  }
  return true;
}

void CZelmorCtrl::record_replaced(CZelmorItemData* earlier, CZelmorItemData* record) {
  // The history was of the earlier editors' values; the help text is the row's own.
  forget_undo_of(earlier);
  if (auto described = ext_->descriptions.extract(earlier)) ext_->descriptions[record] = std::move(described.mapped());
  for (ZelmorHiddenRow& kept : ext_->rows.rows) {
    if (kept.record == earlier) kept.record = record;
  }
  // An option row heads no rows: what the heading folded shows again.
  ext_->categories.categories.erase(earlier);
  if (ext_->categories.collapsed.erase(earlier) != 0) refresh_hidden_rows();
}

void CZelmorCtrl::drop_hidden_rows() {
  ZelmorRowsState& rows = ext_->rows;
  if (!rows.active) return;
  std::vector<bool> shown(rows.rows.size(), false);
  for (std::size_t s : rows.shown) shown[s] = true;
  for (std::size_t i = 0; i < rows.rows.size(); ++i) {
    if (shown[i]) continue;
    CZelmorItemData* record = rows.rows[i].record;
    forget_undo_of(record);
    ext_->descriptions.erase(record);
    ext_->categories.categories.erase(record);
    ext_->categories.collapsed.erase(record);
    records_.free(record);
  }
  rows.rows.clear();
  rows.shown.clear();
  rows.active = false;
}

// A program that deletes every row deletes the hidden ones too; the shown ones go with their
// list view rows. The parent sees the notification as well.
BOOL CZelmorCtrl::OnDeleteAllItems(NMHDR*, LRESULT* result) {
  *result = 0;
  if (ext_ && !ext_->rows.detaching) drop_hidden_rows();
  return FALSE;
}
