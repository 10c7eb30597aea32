// Category rows: headings over the rows after them, which collapse and expand with a click on
// their glyph, keys, or calls; and how they and the filter's matches paint.
#include <algorithm>

#include "control/zelmor_ctrl.h"
#include "control/zelmor_extensions.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr UINT kOemPlus = 0xBB;  // the =/+ key of the main block

enum class CategoryAction { kNone, kCollapse, kExpand, kExpandAll };

struct CategoryKey {
  UINT key;
  bool shift;  // whether Shift must be held; keys marked false take it either way
  CategoryAction action;
};

// For a key listed with Shift required, the same key without Shift matches nothing: a bare '8' or
// = gives kNone, so the key is left to the caller.
constexpr CategoryKey kCategoryKeys[] = {
    {VK_LEFT, false, CategoryAction::kCollapse},      {VK_RIGHT, false, CategoryAction::kExpand},
    {VK_ADD, false, CategoryAction::kExpand},         {kOemPlus, true, CategoryAction::kExpand},
    {VK_SUBTRACT, false, CategoryAction::kCollapse},  {VK_OEM_MINUS, false, CategoryAction::kCollapse},
    {VK_MULTIPLY, false, CategoryAction::kExpandAll}, {'8', true, CategoryAction::kExpandAll},
};

CategoryAction action_of(UINT key, bool shift) {
  for (const CategoryKey& k : kCategoryKeys) {
    if (k.key == key && (!k.shift || shift)) return k.action;
  }
  return CategoryAction::kNone;
}

}  // namespace

// The record pointer identifies a category, so the mark follows the row when hiding other rows
// changes its index. ext_ is null until a feature is turned on.
bool CZelmorCtrl::is_category(CZelmorItemData* record) {
  return record && ext_ && ext_->categories.categories.count(record) != 0;
}

BOOL CZelmorCtrl::SetItemCategory(int item) {
  if (item < 0 || item >= GetItemCount()) return FALSE;
  // A row that already has a record keeps it, so only a bare row needs a new one.
  if (!record_of(item) && !store_new_record(item, ItemTypeCombo, nullptr, nullptr, 0)) return FALSE;
  CZelmorItemData* record = record_of(item);
  // The open editors belong to the row's old kind, so they go, without storing, before the record
  // loses its classes.
  if (m_nControlItem == item) DestroyEditors();
  // A heading has no editors and no value.
  record->m_pRuntimeClass1 = nullptr;
  record->m_pRuntimeClass2 = nullptr;
  record->m_Type = ItemTypeNone;
  record->m_bEnabled = false;
  extensions().categories.categories.insert(record);
  forget_undo_of(record);  // an undo would write a value into the heading
  return TRUE;
}

BOOL CZelmorCtrl::IsCategory(int item) { return is_category(record_of(item)) ? TRUE : FALSE; }

// Expanded means absent from the collapsed set, so a new heading starts expanded. FALSE also comes
// back for a row that is no category.
BOOL CZelmorCtrl::IsCategoryExpanded(int item) {
  CZelmorItemData* record = record_of(item);
  return is_category(record) && ext_->categories.collapsed.count(record) == 0 ? TRUE : FALSE;
}

BOOL CZelmorCtrl::ExpandCategory(int item, BOOL expand) {
  CZelmorItemData* record = record_of(item);
  if (!is_category(record)) return FALSE;
  std::unordered_set<CZelmorItemData*>& collapsed = ext_->categories.collapsed;
  bool was_expanded = collapsed.count(record) == 0;
  // Any non-zero expand counts as TRUE. A category already in the wanted state succeeds without
  // the rows being refreshed.
  if (was_expanded == (expand != FALSE)) return TRUE;
  if (expand) collapsed.erase(record);
  else collapsed.insert(record);
  refresh_hidden_rows();
  return TRUE;
}

void CZelmorCtrl::ExpandAllCategories(BOOL expand) {
  if (!ext_) return;
  if (expand) {
    ext_->categories.collapsed.clear();
  } else {
    // Copying the whole set keeps collapsed a subset of the categories.
    ext_->categories.collapsed = ext_->categories.categories;
  }
  refresh_hidden_rows();
}

// TRUE means the key was used up. Left on an already collapsed heading still counts as used, while
// Left on an ordinary row gives FALSE.
BOOL CZelmorCtrl::category_key(UINT key) {
  CategoryAction action = action_of(key, ::GetKeyState(VK_SHIFT) < 0);
  if (action == CategoryAction::kNone) return FALSE;
  if (action == CategoryAction::kExpandAll) {
    if (ext_->categories.categories.empty()) return FALSE;
    int row = GetSelectedItem();
    // Expanding shifts row indices, so the selection is remembered by record: with four rows
    // reappearing above it, row 3 becomes row 7.
    CZelmorItemData* selected = record_of(row);
    ExpandAllCategories(TRUE);
    if (row != -1) EnsureVisible(row_of_record(selected), FALSE);
    return TRUE;
  }
  int row = GetSelectedItem();
  if (!IsCategory(row)) return FALSE;
  ExpandCategory(row, action == CategoryAction::kExpand);
  return TRUE;
}

// The square is 8 pixels less than the label height but at least 7, centred vertically. A label 17
// high gives side 9, 4 below the top; one 12 high gives side 7, 2 below.
CRect CZelmorCtrl::category_glyph_rect(int item) {
  CRect label;
  GetItemRect(item, &label, LVIR_LABEL);
  int side = std::max(7, label.Height() - 8);
  int top = label.top + (label.Height() - side) / 2;
  return CRect(label.left + 4, top, label.left + 4 + side, top + side);
}

BOOL CZelmorCtrl::category_glyph_click() {
  DWORD pos = ::GetMessagePos();
  // Screen coordinates are signed: left of the primary monitor x is negative, and without the cast
  // to short 0xFFF6 would read as 65526 instead of -10.
  CPoint point(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
  ScreenToClient(&point);
  LVHITTESTINFO hit{};
  hit.pt = point;
  int row = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (!IsCategory(row)) return FALSE;
  CRect glyph = category_glyph_rect(row);
  // Two pixels of slack on each side make a 9-pixel glyph a 13-pixel target.
  glyph.InflateRect(2, 2);
  if (!glyph.PtInRect(point)) return FALSE;
  ExpandCategory(row, !IsCategoryExpanded(row));
  return TRUE;
}

// Category rows paint as headings, and cells that match the filter are marked. FALSE leaves the
// cell to the classic painting.
bool CZelmorCtrl::paint_extended_cell(NMLVCUSTOMDRAW* draw, LRESULT* result) {
  int item = static_cast<int>(draw->nmcd.dwItemSpec);
  CZelmorItemData* record = record_of(item);
  if (is_category(record)) {
    ::SelectObject(draw->nmcd.hdc, static_cast<HFONT>(m_BoldFont));
    // The font and colours set here reach the cell because the result is CDRF_NEWFONT.
    draw->clrText = ::GetSysColor(COLOR_BTNTEXT);
    draw->clrTextBk = ::GetSysColor(COLOR_BTNFACE);
    *result = CDRF_NEWFONT;
    return true;
  }
  return mark_filter_match(draw, result);
}

// A category row's label cell: the heading background, the glyph, and the label after it.
void CZelmorCtrl::paint_category_row(NMLVCUSTOMDRAW* draw) {
  int item = static_cast<int>(draw->nmcd.dwItemSpec);
  if (!IsCategory(item)) return;
  CDC dc;
  // The DC is the list view's, only borrowed here.
  dc.Attach(draw->nmcd.hdc);
  CRect label;
  GetItemRect(item, &label, LVIR_LABEL);
  bool selected = GetItemState(item, LVIS_SELECTED) != 0;
  COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  COLORREF text = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  dc.FillSolidRect(&label, back);
  CRect glyph = category_glyph_rect(item);
  dc.FillSolidRect(&glyph, ::GetSysColor(COLOR_WINDOW));
  CBrush frame(::GetSysColor(COLOR_BTNSHADOW));
  dc.FrameRect(&glyph, &frame);
  int mid_y = (glyph.top + glyph.bottom) / 2, mid_x = (glyph.left + glyph.right) / 2;
  COLORREF ink = ::GetSysColor(COLOR_WINDOWTEXT);
  dc.FillSolidRect(glyph.left + 2, mid_y, glyph.Width() - 4, 1, ink);
  // The bar alone reads as minus; a collapsed heading gets the upright stroke too, making a plus.
  if (!IsCategoryExpanded(item)) dc.FillSolidRect(mid_x, glyph.top + 2, 1, glyph.Height() - 4, ink);
  CFont* old = dc.SelectObject(&m_BoldFont);
  dc.SetTextColor(text);
  // FillSolidRect leaves its colour as the DC's background colour, which opaque text would paint
  // behind the letters.
  dc.SetBkMode(TRANSPARENT);
  CRect words(glyph.right + 4, label.top, label.right, label.bottom);
  dc.DrawText(GetItemText(item, 0), &words, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  dc.SelectObject(old);
  // Without Detach, the CDC destructor would delete the list view's DC.
  dc.Detach();
}
