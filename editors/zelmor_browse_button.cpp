#include "editors/zelmor_browse_button.h"

#include "control/zelmor_ctrl.h"
#include "editors/window_watch.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_edit.h"
#include "platform/classlib/colordialog.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/fontdialog.h"

namespace {

// The width of text in device units, in the font selected into dc.
int text_width(CDC* dc, const char* text, int length) {
  SIZE size{};
  ::GetTextExtentPoint32(dc->GetSafeHdc(), text, length, &size);
  // A size converts as the distance between two converted points.
  POINT ends[2] = {{0, 0}, {size.cx, size.cy}};
  dc->LPtoDP(ends, 2);
  return ends[1].x - ends[0].x;
}

}  // namespace

IMPLEMENT_DYNCREATE(CZelmorBrowseButton, CButton)

BEGIN_MESSAGE_MAP(CZelmorBrowseButton, CButton)
  ON_WM_KILLFOCUS()
  ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CZelmorBrowseButton::CZelmorBrowseButton() = default;
CZelmorBrowseButton::~CZelmorBrowseButton() = default;

DWORD CZelmorBrowseButton::GetWindowStyle() { return WS_CHILD | WS_VISIBLE; }

int CZelmorBrowseButton::GetWidth() {
  // Without the control's window there is nothing to measure with (a DC of no window would
  // be the screen's).
  CDC* dc = m_pListCtrl != nullptr && m_pListCtrl->GetSafeHwnd() != nullptr ? m_pListCtrl->GetDC() : nullptr;
  if (dc == nullptr) return 20;
  // No font is selected: the button gets the editor font only later, so this is the width in
  // the device context's default font.
  int margin = text_width(dc, "    ", 4);
  CString caption = GetCaption();
  int text = text_width(dc, caption, caption.GetLength());
  m_pListCtrl->ReleaseDC(dc);
  return margin + text;
}

CString CZelmorBrowseButton::GetCaption() { return "..."; }

void CZelmorBrowseButton::BrowseForColor() {
  zelmor::WindowWatch self(this);
  CColorDialog dialog(m_Color, 0, nullptr);
  dialog.m_cc.Flags |= CC_FULLOPEN;
  // The editors, this button among them, may have been closed while the dialog ran; then the
  // choice has no row to go to.
  if (dialog.DoModal() != IDOK || !self.alive()) return;
  SetColor(dialog.GetColor());
  // The choice is one change of the row's value, which the list can undo.
  m_pListCtrl->BeginUndoableChange(m_nItem);
  m_pListCtrl->SetItemColor(m_nItem, m_Color);
  m_pListCtrl->EndUndoableChange();
  m_pListCtrl->PostRecreateEditors();
}

void CZelmorBrowseButton::BrowseForFont() {
  zelmor::WindowWatch self(this);
  CFontDialog dialog(&m_Font, CF_EFFECTS | CF_SCREENFONTS, nullptr, nullptr);
  if (dialog.DoModal() != IDOK || !self.alive()) return;
  dialog.GetCurrentFont(&m_Font);
  m_pListCtrl->BeginUndoableChange(m_nItem);
  m_pListCtrl->SetItemFont(m_nItem, &m_Font);
  m_pListCtrl->EndUndoableChange();
  m_pListCtrl->PostRecreateEditors();
}

void CZelmorBrowseButton::BrowseForOpaque() {}

void CZelmorBrowseButton::OnChange() {}

void CZelmorBrowseButton::OnClicked() {
  if (m_nItem == -1 || !m_pListCtrl) return;
  auto* record = reinterpret_cast<CZelmorItemData*>(m_pListCtrl->GetItemData(m_nItem));
  if (!record || !record->m_pRuntimeClass1) return;
  CRuntimeClass* primary = record->m_pRuntimeClass1;
  if (primary->IsDerivedFrom(RUNTIME_CLASS(CZelmorEdit))) {
    if (record->m_Type == ItemTypeOpaque) {
      BrowseForOpaque();
      return;
    }
    if (!m_pEdit || (record->m_Type != ItemTypeFileEdit && record->m_Type != ItemTypeFolderEdit)) return;
    // The dialog takes the focus from the button; the edit's flag keeps the editors open. The
    // dialog may still outlive them (the program can close them meanwhile), and this button
    // with them: only the edit is touched afterwards, and only if it still lives.
    CZelmorEdit* edit = m_pEdit;
    zelmor::WindowWatch edit_alive(edit);
    edit->m_bBrowsing = TRUE;
    CString text;
    edit->GetWindowText(text);
    if (record->m_Type == ItemTypeFileEdit) edit->BrowseForFile(text);
    else edit->BrowseForFolder(text);
    if (edit_alive.alive()) edit->m_bBrowsing = FALSE;
  } else if (primary->IsDerivedFrom(RUNTIME_CLASS(CZelmorCombo))) {
    if (record->m_Type == ItemTypeOpaque) BrowseForOpaque();
  } else if (record->m_Type == ItemTypeColor) {
    BrowseForColor();
  } else if (record->m_Type == ItemTypeFont) {
    BrowseForFont();
  } else if (record->m_Type == ItemTypeOpaque) {
    BrowseForOpaque();
  }
}

void CZelmorBrowseButton::OnKillFocus(CWnd* new_focus) {
  if (m_pEdit) {
    if ((new_focus && new_focus == m_pListCtrl->m_pEdit) || m_pEdit->m_bBrowsing) {
      Default();
      return;
    }
    m_pListCtrl->UpdateAndDestroyEditors();  // this button is deleted on the way
    return;
  }
  if (m_pCombo) {
    if ((new_focus && new_focus == m_pListCtrl->m_pCombo) || m_pCombo->m_bBrowsing) {
      Default();
      return;
    }
    m_pListCtrl->UpdateAndDestroyEditors();
    return;
  }
  Default();
}
