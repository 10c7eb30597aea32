// Row records: attaching them, the typed value accessors and their text forms, the kind
// predicates, enabling, and freeing a record with its row.
#include <cstring>
#include <memory>

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "editors/zelmor_spin.h"
#include "platform/base/assert.h"
#include "platform/gdi/gdi.h"

namespace {

// Each live editor's row moves one down.
template <typename... Editors>
void move_editor_rows_down(Editors*... editors) {
  ((editors != nullptr ? ++editors->m_nItem : 0), ...);
}

// String table entries of the boolean value texts.
constexpr UINT kTrueText = 2;
constexpr UINT kFalseText = 3;

}  // namespace

CZelmorItemData* CZelmorCtrl::record_of(int item) {
  // One question of the list: a row that is not there answers no item.
  LVITEM it{};
  it.mask = LVIF_PARAM;
  it.iItem = item;
  if (item < 0 || !GetItem(&it)) return nullptr;
  return reinterpret_cast<CZelmorItemData*>(it.lParam);
}

CZelmorItemData* CZelmorCtrl::store_new_record(int item, ItemType type, CRuntimeClass* primary,
                                               CRuntimeClass* companion, DWORD item_data) {
  // Editors open over the row are of its earlier kind: their value goes into the row first, and
  // they close, rather than commit later into a record of another kind.
  if (item != -1 && item == m_nControlItem) commit_and_close();
  // The record is complete before the row takes it: one store, after one look for the record
  // it replaces unless the row is the one just inserted bare.
  CZelmorItemData* record = records_.make();
  record->m_dwItemData = item_data;
  record->m_pRuntimeClass1 = primary;
  record->m_pRuntimeClass2 = companion;
  record->m_Type = type;
  CZelmorItemData* earlier = item == bare_row_ ? nullptr : record_of(item);
  if (item == bare_row_) bare_row_ = -1;
  BOOL stored = SetItem(item, 0, LVIF_PARAM, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(record));
  if (!stored) {
    records_.free(record);  // not a row: the record is freed here rather than lost
    return nullptr;
  }
  ZELMOR_ASSERT(record_of(item) == record, "a row took a record and does not hold it");
  // The row owns one record at a time; the one it had before is replaced.
  if (ext_ && earlier) record_replaced(earlier, record);
  records_.free(earlier);
  return record;
}

BOOL CZelmorCtrl::AttachComboBox(int item, CRuntimeClass* combo_class, DWORD item_data) {
  return store_new_record(item, ItemTypeCombo, combo_class, nullptr, item_data) ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachEditBox(int item, CRuntimeClass* edit_class, DWORD item_data) {
  return store_new_record(item, ItemTypeEdit, edit_class, nullptr, item_data) ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachSpinEdit(int item, CRuntimeClass* edit_class, CRuntimeClass* spin_class, DWORD item_data) {
  return store_new_record(item, ItemTypeSpinEdit, edit_class, spin_class, item_data) ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachFileEditBox(int item, CRuntimeClass* edit_class, CRuntimeClass* button_class, DWORD item_data) {
  return store_new_record(item, ItemTypeFileEdit, edit_class, button_class, item_data) ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachFolderEditBox(int item, CRuntimeClass* edit_class, CRuntimeClass* button_class,
                                      DWORD item_data) {
  return store_new_record(item, ItemTypeFolderEdit, edit_class, button_class, item_data) ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachColorSelector(int item, CRuntimeClass* button_class, DWORD item_data,
                                      BOOL draw_color_for_icon) {
  CZelmorItemData* record = store_new_record(item, ItemTypeColor, button_class, nullptr, item_data);
  if (record) record->m_bDrawColorForIcon = draw_color_for_icon != FALSE;
  return record ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachFontSelector(int item, CRuntimeClass* button_class, DWORD item_data) {
  return store_new_record(item, ItemTypeFont, button_class, nullptr, item_data) ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachOpaqueBrowser(int item, CRuntimeClass* editor_class, CRuntimeClass* button_class,
                                      DWORD item_data) {
  return store_new_record(item, ItemTypeOpaque, editor_class, button_class, item_data) ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachDateTime(int item, CRuntimeClass* date_class, DWORD item_data) {
  return store_new_record(item, ItemTypeDateTime, date_class, nullptr, item_data) ? TRUE : FALSE;
}

BOOL CZelmorCtrl::AttachIPAddress(int item, CRuntimeClass* ip_class, DWORD item_data) {
  return store_new_record(item, ItemTypeIPAddress, ip_class, nullptr, item_data) ? TRUE : FALSE;
}

CString CZelmorCtrl::GetComboText(int item) { return GetItemText(item, 1); }
void CZelmorCtrl::SetComboText(int item, const CString& text) { SetItemText(item, 1, text); }
CString CZelmorCtrl::GetEditText(int item) { return GetComboText(item); }
void CZelmorCtrl::SetEditText(int item, const CString& text) { SetComboText(item, text); }
CString CZelmorCtrl::GetFileEditText(int item) { return GetEditText(item); }
void CZelmorCtrl::SetFileEditText(int item, const CString& text) { SetEditText(item, text); }
CString CZelmorCtrl::GetFolderEditText(int item) { return GetEditText(item); }
void CZelmorCtrl::SetFolderEditText(int item, const CString& text) { SetEditText(item, text); }

COLORREF CZelmorCtrl::GetItemColor(int item) {
  CZelmorItemData* record = record_of(item);
  return record ? record->m_Color : 0;
}

void CZelmorCtrl::SetItemColor(int item, COLORREF color) {
  CZelmorItemData* record = record_of(item);
  if (!record) return;
  record->m_Color = color;
  CString text;
  text.Format("&%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
  text.MakeUpper();
  SetEditText(item, text);
}

void CZelmorCtrl::GetItemFont(int item, LOGFONT* font) {
  CZelmorItemData* record = record_of(item);
  if (record && font) *font = record->m_Font;
}

void CZelmorCtrl::SetItemFont(int item, const LOGFONT* font) {
  CZelmorItemData* record = record_of(item);
  if (!record || !font) return;
  record->m_Font = *font;
  // The face name may fill all 32 bytes without a terminating NUL.
  SetEditText(item,
              CString(record->m_Font.lfFaceName, static_cast<int>(strnlen(record->m_Font.lfFaceName, LF_FACESIZE))));
}

void CZelmorCtrl::GetItemDateTime(int item, SYSTEMTIME& value) {
  if (CZelmorItemData* record = record_of(item)) value = record->m_DateTime;
}

namespace {

// The display text of a value, asked of a window-less object of the row's editor class.
template <typename Editor, typename Value>
CString display_text_of(CRuntimeClass* editor_class, CRuntimeClass* base, const Value& value) {
  if (!editor_class || !editor_class->IsDerivedFrom(base)) return CString();
  std::unique_ptr<CObject> temporary(editor_class->CreateObject());
  auto* editor = dynamic_cast<Editor*>(temporary.get());
  return editor ? editor->GetDisplayText(value) : CString();
}

}  // namespace

void CZelmorCtrl::SetItemDateTime(int item, const SYSTEMTIME& value) {
  CZelmorItemData* record = record_of(item);
  if (!record) return;
  record->m_DateTime = value;
  SetEditText(item, display_text_of<CZelmorDateCtrl>(record->m_pRuntimeClass1, RUNTIME_CLASS(CZelmorDateCtrl), value));
}

DWORD CZelmorCtrl::GetItemIPAddress(int item) {
  CZelmorItemData* record = record_of(item);
  return record ? record->m_dwIPAddress : 0;
}

void CZelmorCtrl::SetItemIPAddress(int item, DWORD address) {
  CZelmorItemData* record = record_of(item);
  if (!record) return;
  record->m_dwIPAddress = address;
  SetEditText(item, display_text_of<CZelmorIPAddressCtrl>(record->m_pRuntimeClass1, RUNTIME_CLASS(CZelmorIPAddressCtrl),
                                                          address));
}

BOOL CZelmorCtrl::GetItemBoolean(int item, BOOL& value) {
  CString true_text;
  true_text.LoadString(kTrueText);
  value = GetComboText(item).Compare(true_text) == 0 ? TRUE : FALSE;
  return TRUE;
}

BOOL CZelmorCtrl::SetItemBoolean(int item, BOOL value) {
  CString text;
  text.LoadString(value ? kTrueText : kFalseText);
  SetComboText(item, text);
  return TRUE;
}

DWORD CZelmorCtrl::GetItemOpaque(int item) {
  CZelmorItemData* record = record_of(item);
  return record ? record->m_dwItemData : 0;
}

void CZelmorCtrl::SetItemOpaque(int item, DWORD value) {
  if (CZelmorItemData* record = record_of(item)) record->m_dwItemData = value;
}

DWORD CZelmorCtrl::GetItemUserData(int item) { return GetItemOpaque(item); }

namespace {
BOOL is_kind(CZelmorItemData* record, ItemType type) { return record && record->m_Type == type ? TRUE : FALSE; }
}  // namespace

BOOL CZelmorCtrl::IsOpaqueBrowser(int item) { return is_kind(record_of(item), ItemTypeOpaque); }
BOOL CZelmorCtrl::IsFileEditBox(int item) { return is_kind(record_of(item), ItemTypeFileEdit); }
BOOL CZelmorCtrl::IsFolderEditBox(int item) { return is_kind(record_of(item), ItemTypeFolderEdit); }
BOOL CZelmorCtrl::IsColorSelector(int item) { return is_kind(record_of(item), ItemTypeColor); }
BOOL CZelmorCtrl::IsFontSelector(int item) { return is_kind(record_of(item), ItemTypeFont); }
BOOL CZelmorCtrl::IsComboBox(int item) { return is_kind(record_of(item), ItemTypeCombo); }
BOOL CZelmorCtrl::IsEditBox(int item) { return is_kind(record_of(item), ItemTypeEdit); }

BOOL CZelmorCtrl::SetItemEnabled(int item, BOOL enabled) {
  CZelmorItemData* record = record_of(item);
  if (!record) return FALSE;
  record->m_bEnabled = enabled != FALSE;
  COLORREF text = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  record->m_LabelTextColor = text;
  record->m_ValueTextColor = text;
  CRect bounds;
  GetItemRect(item, &bounds, LVIR_BOUNDS);
  InvalidateRect(&bounds, TRUE);
  return TRUE;
}

BOOL CZelmorCtrl::GetItemEnabled(int item, BOOL& enabled) {
  CZelmorItemData* record = record_of(item);
  if (!record) return FALSE;
  enabled = record->m_bEnabled ? TRUE : FALSE;
  return TRUE;
}

BOOL CZelmorCtrl::OnInsertItem(NMHDR* header, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLISTVIEW*>(header);
  // Only the newest row is remembered as bare: a row inserted before an older one moves it.
  bare_row_ = info->lParam == 0 ? info->iItem : -1;
  if (ext_) row_inserted(info->iItem);
  if (m_nControlItem == -1 || info->iItem > m_nControlItem) return FALSE;
  // The edited row moved one down, and its editors no longer lie over it: they follow it to
  // its new index, commit into it and close, as when the list scrolls.
  ++m_nControlItem;
  move_editor_rows_down(m_pEdit, m_pCombo, m_pSpin, m_pButton, m_pDateTime, m_pIPAddress);
  // Editors already on their way out (a row inserted from a kill-focus handler) only move.
  if (!destroying_editors_) commit_and_close();
  return FALSE;
}

BOOL CZelmorCtrl::OnDeleteItem(NMHDR* header, LRESULT* result) {
  *result = 0;
  auto* info = reinterpret_cast<NMLISTVIEW*>(header);
  bare_row_ = -1;
  // Editors of this row, or of a row after it, would name the wrong row once it is gone: they
  // close without a commit.
  if (ext_ && !row_deleted(info->iItem)) return FALSE;  // hidden, not deleted: it keeps its record
  if (m_nControlItem != -1 && info->iItem <= m_nControlItem) DestroyEditors();
  // So would a cell tip; it is looked at afresh on the next pointer move.
  if (tip_item_ != -1 && info->iItem <= tip_item_) forget_cell_tip();
  // The notification carries the row's item data, which is its record.
  records_.free(reinterpret_cast<CZelmorItemData*>(info->lParam));
  return FALSE;
}
