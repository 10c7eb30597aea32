// The editors' life: creation and placement over the value cell, the commit of their value into
// the row, closing them when the focus leaves, their destruction, and the two private messages.
#include <algorithm>
#include <vector>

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

// A new editor object of a run-time class, with the control's back-links set.
template <typename Editor>
Editor* make_editor(CRuntimeClass* editor_class, CZelmorCtrl* control, int item) {
  CObject* made = editor_class->CreateObject();
  auto* editor = dynamic_cast<Editor*>(made);
  if (!editor) {
    delete made;
    return nullptr;
  }
  editor->m_pListCtrl = control;
  editor->m_nItem = item;
  return editor;
}

bool derives(CRuntimeClass* c, CRuntimeClass* base) { return c && c->IsDerivedFrom(base); }

// An editor that has a window, as opposed to one whose window could not be made.
bool has_window(const CWnd* editor) { return editor && ::IsWindow(editor->m_hWnd); }

template <typename Editor>
void destroy_editor(Editor*& editor) {
  if (!editor) return;
  editor->DestroyWindow();
  if (!editor) return;
  Editor* gone = editor;
  editor = nullptr;
  delete gone;
}

// The live editors' windows, in the list's client coordinates.
std::vector<CWnd*> editor_windows(CZelmorCtrl& list) {
  std::vector<CWnd*> windows;
  for (CWnd* editor :
       {static_cast<CWnd*>(list.m_pCombo), static_cast<CWnd*>(list.m_pEdit), static_cast<CWnd*>(list.m_pDateTime),
        static_cast<CWnd*>(list.m_pIPAddress), static_cast<CWnd*>(list.m_pSpin), static_cast<CWnd*>(list.m_pButton)}) {
    if (has_window(editor)) windows.push_back(editor);
  }
  return windows;
}

CRect rect_in_list(CZelmorCtrl& list, CWnd* editor) {
  CRect rect;
  editor->GetWindowRect(&rect);
  list.ScreenToClient(&rect);
  return rect;
}

// Where rows show: the client area below the header.
CRect rows_area(CZelmorCtrl& list) {
  CRect area;
  list.GetClientRect(&area);
  if (list.m_ctrlHeader.GetSafeHwnd() && list.m_ctrlHeader.IsWindowVisible()) {
    area.top = std::max(area.top, rect_in_list(list, &list.m_ctrlHeader).bottom);
  }
  return area;
}

// How far to scroll along one axis so that [low, high) shows in [start, end), its low end
// first when it does not fit.
int scroll_to_show(int low, int high, int start, int end) {
  if (low < start) return low - start;
  if (high > end) return std::min(high - end, low - start);
  return 0;
}

// Scrolls the list, whole rows up and down, so that the editors of a row that were created
// partly or wholly outside the rows' area (under a scroll bar, past the list's edge) show, and
// moves them with their row.
void scroll_editors_into_view(CZelmorCtrl& list, int item) {
  std::vector<CWnd*> windows = editor_windows(list);
  if (windows.empty()) return;
  CRect all = rect_in_list(list, windows.front());
  for (CWnd* editor : windows) all.UnionRect(all, rect_in_list(list, editor));
  CRect area = rows_area(list);
  CRect before;
  if (!list.GetItemRect(item, &before, LVIR_BOUNDS) || before.Height() <= 0) return;
  int row_height = before.Height();
  int dx = scroll_to_show(all.left, all.right, area.left, area.right);
  int dy = scroll_to_show(all.top, all.bottom, area.top, area.bottom);
  // Whole rows, and downwards never so far that the editors' top goes out.
  int rows = dy > 0 ? std::min((dy + row_height - 1) / row_height, (all.top - area.top) / row_height)
                    : -((-dy + row_height - 1) / row_height);
  if (dx == 0 && rows == 0) return;
  list.SendMessage(LVM_SCROLL, static_cast<WPARAM>(dx), rows * row_height);
  CRect after;
  list.GetItemRect(item, &after, LVIR_BOUNDS);
  int moved_x = after.left - before.left, moved_y = after.top - before.top;
  if (moved_x == 0 && moved_y == 0) return;
  for (CWnd* editor : windows) {
    CRect rect = rect_in_list(list, editor);
    editor->SetWindowPos(nullptr, rect.left + moved_x, rect.top + moved_y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

CZelmorCtrl::EditorKind CZelmorCtrl::editor_kind(CRuntimeClass* editor_class) {
  static const struct {
    CRuntimeClass* base;
    EditorKind kind;
  } kinds[] = {
      {RUNTIME_CLASS(CZelmorCombo), EditorKind::combo},
      {RUNTIME_CLASS(CZelmorEdit), EditorKind::edit},
      {RUNTIME_CLASS(CZelmorDateCtrl), EditorKind::date},
      {RUNTIME_CLASS(CZelmorIPAddressCtrl), EditorKind::address},
      {RUNTIME_CLASS(CZelmorBrowseButton), EditorKind::button},
  };
  for (const auto& entry : kinds) {
    if (derives(editor_class, entry.base)) return entry.kind;
  }
  return EditorKind::none;
}

CWnd* CZelmorCtrl::editor_of(EditorKind kind) const {
  switch (kind) {
    case EditorKind::combo: return m_pCombo;
    case EditorKind::edit: return m_pEdit;
    case EditorKind::date: return m_pDateTime;
    case EditorKind::address: return m_pIPAddress;
    case EditorKind::button: return m_pButton;
    case EditorKind::none: break;
  }
  return nullptr;
}

CZelmorCtrl::EditorKind CZelmorCtrl::live_kind() const {
  // A row has one primary editor; a button that is there beside an edit or combo is its
  // companion, so the button comes last.
  ZELMOR_ASSERT(
      (m_pCombo != nullptr) + (m_pEdit != nullptr) + (m_pDateTime != nullptr) + (m_pIPAddress != nullptr) <= 1,
      "the edited row has more than one primary editor");
  for (EditorKind kind :
       {EditorKind::combo, EditorKind::edit, EditorKind::date, EditorKind::address, EditorKind::button}) {
    if (editor_of(kind)) return kind;
  }
  return EditorKind::none;
}

CWnd* CZelmorCtrl::companion_editor() const {
  if (m_pSpin) return m_pSpin;
  return live_kind() == EditorKind::button ? nullptr : m_pButton;
}

void CZelmorCtrl::make_editor_font() {
  LOGFONT lf{};
  HFONT list_font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!list_font) list_font = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  ::GetObject(list_font, sizeof lf, &lf);
  m_Font.DeleteObject();
  m_Font.CreateFontIndirect(&lf);
}

void CZelmorCtrl::create_primary_object(CZelmorItemData* record, int item, CString* text) {
  CRuntimeClass* c = record->m_pRuntimeClass1;
  switch (editor_kind(c)) {
    case EditorKind::combo:
      *text = GetComboText(item);
      m_pCombo = make_editor<CZelmorCombo>(c, this, item);
      if (m_pCombo) m_pCombo->m_ctrlEdit.m_pListCtrl = this;
      break;
    case EditorKind::edit:
      *text = GetEditText(item);
      m_pEdit = make_editor<CZelmorEdit>(c, this, item);
      break;
    case EditorKind::date:
      m_pDateTime = make_editor<CZelmorDateCtrl>(c, this, item);
      if (m_pDateTime) GetItemDateTime(item, m_pDateTime->m_DateTime);
      break;
    case EditorKind::address: m_pIPAddress = make_editor<CZelmorIPAddressCtrl>(c, this, item); break;
    case EditorKind::button:
      m_pButton = make_editor<CZelmorBrowseButton>(c, this, item);
      if (m_pButton && record->m_Type == ItemTypeColor) m_pButton->SetColor(GetItemColor(item));
      if (m_pButton && record->m_Type == ItemTypeFont) {
        LOGFONT lf{};
        GetItemFont(item, &lf);
        m_pButton->SetLogFont(&lf);
      }
      break;
    case EditorKind::none: break;
  }
}

void CZelmorCtrl::create_companion_object(CZelmorItemData* record, int item) {
  CRuntimeClass* c = record->m_pRuntimeClass2;
  if (!c) return;
  if (derives(c, RUNTIME_CLASS(CZelmorSpinCtrl))) {
    m_pSpin = make_editor<CZelmorSpinCtrl>(c, this, item);
  } else if (!m_pButton) {
    // A row whose primary editor is a button already has its one button.
    m_pButton = make_editor<CZelmorBrowseButton>(c, this, item);
  }
}

void CZelmorCtrl::create_primary_window(CZelmorItemData* record, const CRect& item_rect, int value_width,
                                        const CString& text) {
  CRuntimeClass* c = record->m_pRuntimeClass1;
  CRect editor(item_rect.right - value_width, item_rect.top, item_rect.right, item_rect.bottom);
  WPARAM font = reinterpret_cast<WPARAM>(static_cast<HFONT>(m_Font));
  // A companion button takes its width off the right end of an edit or combo.
  int right = m_pButton && record->m_pRuntimeClass2 ? item_rect.right - m_pButton->GetWidth() : item_rect.right;
  switch (editor_kind(c)) {
    case EditorKind::combo:
      if (m_pCombo) create_combo_window(editor, right, text);
      break;
    case EditorKind::edit:
      if (!m_pEdit) break;
      editor.right = right;
      editor.bottom = editor.top + m_pEdit->GetHeight(item_rect.Height());
      m_pEdit->CreateEx(WS_EX_CLIENTEDGE, "Edit", text, m_pEdit->GetWindowStyle(), editor, this, IDC_ZELMOR_EDIT);
      m_pEdit->SendMessage(WM_SETFONT, font, TRUE);
      break;
    case EditorKind::date:
      if (!m_pDateTime) break;
      m_pDateTime->Create(m_pDateTime->GetWindowStyle(), editor, this, IDC_ZELMOR_DATETIME);
      m_pDateTime->SendMessage(WM_SETFONT, font, TRUE);
      m_pDateTime->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&m_pDateTime->m_DateTime));
      break;
    case EditorKind::address:
      if (!m_pIPAddress) break;
      m_pIPAddress->Create(m_pIPAddress->GetWindowStyle(), editor, this, IDC_ZELMOR_IPADDRESS);
      m_pIPAddress->SendMessage(WM_SETFONT, font, TRUE);
      m_pIPAddress->SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(GetItemIPAddress(m_nControlItem)));
      break;
    case EditorKind::button: CreateBrowseButton(c, item_rect); return;
    case EditorKind::none: return;
  }
  // A button that is the row's primary editor takes the focus only from the right arrow key.
  CWnd* primary = primary_editor();
  if (m_bAutoFocusEditor && primary) primary->SetFocus();
}

void CZelmorCtrl::create_combo_window(CRect editor, int right, const CString& text) {
  editor.right = right;
  editor.bottom = editor.top + m_pCombo->GetDropDownHeight();
  m_pCombo->Create(m_pCombo->GetWindowStyle(), editor, this, IDC_ZELMOR_COMBO);
  m_pCombo->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_Font)), TRUE);
  DWORD kind = m_pCombo->GetStyle() & 3;
  if (kind == CBS_SIMPLE || kind == CBS_DROPDOWN) {
    m_pCombo->SetWindowText(text);
  } else if (!text.IsEmpty()) {
    // Every entry begins with the empty text: searching for it would select the first entry,
    // and leaving the row untouched would store that entry. An empty value opens with no
    // selection instead, and stays empty.
    m_pCombo->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetString()));
  }
}

BOOL CZelmorCtrl::CreateEditors(int item) {
  CZelmorItemData* record = record_of(item);
  if (!record || !record->m_bEnabled) return FALSE;
  if (m_nControlItem != -1) {
    // Editors still open over a row (a program's own call) commit and go, as when the user
    // leaves them: one row's editors are live at a time. The commit's hook may change the rows.
    commit_and_close();
    record = record_of(item);
    if (!record || !record->m_bEnabled) return FALSE;
  }
  m_nControlItem = item;
  make_editor_font();
  CString text;
  create_primary_object(record, item, &text);
  create_companion_object(record, item);

  CRect item_rect;
  GetItemRect(item, &item_rect, LVIR_BOUNDS);
  HDITEM column{};
  column.mask = HDI_WIDTH;
  if (m_ctrlHeader.m_hWnd) m_ctrlHeader.SendMessage(HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&column));
  create_primary_window(record, item_rect, column.cxy, text);

  CRuntimeClass* companion = record->m_pRuntimeClass2;
  if (companion && derives(companion, RUNTIME_CLASS(CZelmorSpinCtrl))) {
    CRect editor(item_rect.right - column.cxy, item_rect.top, item_rect.right, item_rect.bottom);
    if (has_window(m_pEdit)) {
      CRect edit_rect;
      m_pEdit->GetWindowRect(&edit_rect);
      ScreenToClient(&edit_rect);
      editor = edit_rect;
    }
    CreateSpinCtrl(companion, item_rect, editor);
  } else if (companion) {
    CreateBrowseButton(companion, item_rect);
    switch (live_kind()) {
      case EditorKind::edit: m_pEdit->m_pButton = m_pButton; break;
      case EditorKind::combo: m_pCombo->m_pButton = m_pButton; break;
      default: break;
    }
  }
  scroll_editors_into_view(*this, item);
  return TRUE;
}

void CZelmorCtrl::CreateSpinCtrl(CRuntimeClass* spin_class, CRect item_rect, CRect editor_rect) {
  if (!derives(spin_class, RUNTIME_CLASS(CZelmorSpinCtrl)) || !m_pSpin) return;
  m_pSpin->m_pEdit = m_pEdit;
  CRect spin(editor_rect.right, editor_rect.top, item_rect.right, editor_rect.bottom);
  m_pSpin->Create(m_pSpin->GetWindowStyle(), spin, this, IDC_ZELMOR_SPIN);
  m_pSpin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_pEdit ? m_pEdit->m_hWnd : nullptr), 0);
  int lower = 0, upper = 0;
  m_pSpin->GetDefaultRange(lower, upper);
  m_pSpin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
  m_pSpin->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_Font)), TRUE);
}

void CZelmorCtrl::CreateBrowseButton(CRuntimeClass* button_class, CRect item_rect) {
  if (!derives(button_class, RUNTIME_CLASS(CZelmorBrowseButton)) || !m_pButton) return;
  int width = m_pButton->GetWidth();
  CRect button(item_rect.right - width, item_rect.top, item_rect.right, item_rect.bottom);
  // A companion button sits beside an edit or a combo, as tall as it, owned by it.
  CWnd* partner = nullptr;
  switch (live_kind()) {
    case EditorKind::edit: partner = m_pButton->m_pEdit = m_pEdit; break;
    case EditorKind::combo: partner = m_pButton->m_pCombo = m_pCombo; break;
    default: break;
  }
  if (has_window(partner)) {
    CRect partner_rect;
    partner->GetWindowRect(&partner_rect);
    ScreenToClient(&partner_rect);
    button.bottom = partner_rect.bottom;
  }
  m_pButton->Create(m_pButton->GetCaption(), m_pButton->GetWindowStyle(), button, this, IDC_ZELMOR_BUTTON);
  if (partner) m_pButton->SetOwner(partner);
  m_pButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(m_Font)), TRUE);
}

void CZelmorCtrl::DestroyEditors() {
  bool outermost = !destroying_editors_;
  destroying_editors_ = true;
  // The button and the spin must not reach a partner that is deleted before them.
  if (m_pButton) {
    m_pButton->m_pEdit = nullptr;
    m_pButton->m_pCombo = nullptr;
  }
  if (m_pSpin) m_pSpin->m_pEdit = nullptr;
  destroy_editor(m_pCombo);
  destroy_editor(m_pEdit);
  destroy_editor(m_pDateTime);
  destroy_editor(m_pIPAddress);
  destroy_editor(m_pSpin);
  destroy_editor(m_pButton);
  m_Font.DeleteObject();
  m_nControlItem = -1;
  if (outermost) destroying_editors_ = false;
}

void CZelmorCtrl::UpdateItemFromEditor(int /*item*/) {
  if (committing_) return;
  committing_ = true;
  if (ext_) undo_before_commit(m_nControlItem);
  commit_live_editor();
  if (ext_) undo_after_commit();
  committing_ = false;
}

void CZelmorCtrl::commit_live_editor() {
  int row = m_nControlItem;
  EditorKind kind = live_kind();
  if (!has_window(editor_of(kind))) return;
  switch (kind) {
    case EditorKind::combo: commit_combo(row); break;
    case EditorKind::edit: {
      CString text;
      m_pEdit->GetWindowText(text);
      SetEditText(row, text);
      m_pEdit->OnEditChanged();
      break;
    }
    case EditorKind::date: commit_date(row); break;
    case EditorKind::address: commit_address(row); break;
    case EditorKind::button: commit_button(row); break;
    case EditorKind::none: break;
  }
}

void CZelmorCtrl::commit_combo(int row) {
  // A drop-down list with no entry selected was opened on a text that is not among its
  // entries; the user cannot have chosen that empty text, so the row keeps its own.
  bool is_list = (m_pCombo->GetStyle() & 3) == CBS_DROPDOWNLIST;
  if (!is_list || m_pCombo->SendMessage(CB_GETCURSEL) != CB_ERR) {
    CString text;
    m_pCombo->GetWindowText(text);
    SetComboText(row, text);
  }
  m_pCombo->OnSelChanged();
}

void CZelmorCtrl::commit_date(int row) {
  SYSTEMTIME st{};
  // Unchanged by the user, the row keeps its value, even one the picker could not show.
  if (m_pDateTime->m_bUserChanged &&
      m_pDateTime->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) == GDT_VALID) {
    m_pDateTime->m_DateTime = st;
  }
  SetItemDateTime(row, m_pDateTime->m_DateTime);
  SetEditText(row, m_pDateTime->GetDisplayText(m_pDateTime->m_DateTime));
  m_pDateTime->OnDateTimeChanged();
}

void CZelmorCtrl::commit_address(int row) {
  DWORD address = 0;
  if (m_pIPAddress->SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)) != 4) return;
  SetItemIPAddress(row, address);
  SetEditText(row, m_pIPAddress->GetDisplayText(address));
  m_pIPAddress->OnIPAddressChanged();
}

void CZelmorCtrl::commit_button(int row) {
  // Kind and value are the edited row's, never those of the row the commit was asked for: after
  // a letter key the selection, which UpdateAndDestroyEditors passes, may be on another row. A
  // colour is the button's; a font is the row's own, where the font dialog stored the choice,
  // copied into the button for its hook and stored again to rewrite the value text.
  CZelmorItemData* record = record_of(row);
  if (!record) return;
  if (record->m_Type == ItemTypeColor) {
    SetItemColor(row, m_pButton->GetColor());
  } else if (record->m_Type == ItemTypeFont) {
    LOGFONT lf{};
    GetItemFont(row, &lf);
    m_pButton->SetLogFont(&lf);
    SetItemFont(row, &lf);
  } else {
    return;
  }
  m_pButton->OnChange();
}

void CZelmorCtrl::UpdateAndDestroyEditors() {
  if (destroying_editors_) return;
  UpdateItemFromEditor(GetSelectedItem());
  DestroyEditors();
}

void CZelmorCtrl::HandleLoseFocus(CWnd* new_focus) {
  if (destroying_editors_ || m_nControlItem == -1) return;
  if (!new_focus) return;
  if (new_focus == primary_editor() || new_focus == companion_editor() || is_related_to_primary(new_focus)) return;
  int selected = GetSelectedItem();
  if (selected == -1) return;
  UpdateItemFromEditor(selected);
  DestroyEditors();
}

bool CZelmorCtrl::is_related_to_primary(CWnd* wnd) {
  switch (live_kind()) {
    case EditorKind::combo: return m_pCombo->IsRelatedWnd(wnd);
    case EditorKind::date: return m_pDateTime->IsRelatedWnd(wnd);
    case EditorKind::address: return m_pIPAddress->IsRelatedWnd(wnd);
    default: return false;
  }
}

int CZelmorCtrl::GetSelectedItem() {
  for (int i = 0; i < static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); ++i) {
    if (SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) & LVIS_SELECTED) return i;
  }
  return -1;
}

void CZelmorCtrl::PostRecreateEditors() { PostMessage(WM_ZELMOR_RECREATEEDITORS, 0, 0); }

void CZelmorCtrl::OnComboKillFocus() { HandleLoseFocus(CWnd::FromHandle(::GetFocus())); }

LRESULT CZelmorCtrl::OnFocusEditor(WPARAM, LPARAM) {
  // A button that is the row's primary editor takes the focus only from the right arrow key.
  if (live_kind() != EditorKind::button && primary_editor()) primary_editor()->SetFocus();
  return 0;
}

LRESULT CZelmorCtrl::OnRecreateEditors(WPARAM, LPARAM) {
  int row = GetSelectedItem();
  if (row == -1) return 0;
  UpdateItemFromEditor(row);
  DestroyEditors();
  CreateEditors(row);
  return 0;
}
