#include "editors/zelmor_combo.h"

#include "editors/editor_focus.h"
#include "editors/related_window.h"
#include "platform/classlib/dc.h"

namespace {

// String table entries of the boolean texts.
constexpr UINT kTrueText = 2;
constexpr UINT kFalseText = 3;

}  // namespace

// ---------------------------------------------------------------------------------------------
// CZelmorComboEdit

IMPLEMENT_DYNCREATE(CZelmorComboEdit, CEdit)

BEGIN_MESSAGE_MAP(CZelmorComboEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CZelmorComboEdit::CZelmorComboEdit() = default;
CZelmorComboEdit::~CZelmorComboEdit() = default;

void CZelmorComboEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != '\t') {
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    return;
  }
  // May delete the combo and this object with it.
  zelmor::tab_to_button_or_list(m_pListCtrl);
}

UINT CZelmorComboEdit::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTTAB; }

// ---------------------------------------------------------------------------------------------
// CZelmorCombo

IMPLEMENT_DYNCREATE(CZelmorCombo, CComboBox)

BEGIN_MESSAGE_MAP(CZelmorCombo, CComboBox)
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
  ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorEdit)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CZelmorCombo::CZelmorCombo() = default;
CZelmorCombo::~CZelmorCombo() = default;

DWORD CZelmorCombo::GetWindowStyle() { return WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST; }

int CZelmorCombo::GetDropDownHeight() { return 100; }

BOOL CZelmorCombo::IsRelatedWnd(CWnd* pWnd) { return zelmor::is_below_editor(this, pWnd) ? TRUE : FALSE; }

void CZelmorCombo::OnSelChanged() {}

void CZelmorCombo::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != '\t') {
    CComboBox::OnChar(nChar, nRepCnt, nFlags);
    return;
  }
  // May delete this editor: moving the focus to the list closes the editors.
  zelmor::tab_to_button_or_list(m_pListCtrl);
}

UINT CZelmorCombo::OnGetDlgCode() { return CComboBox::OnGetDlgCode() | DLGC_WANTTAB; }

void CZelmorCombo::OnKillFocus(CWnd* pNewWnd) {
  // m_bBrowsing is not asked here: the combo box reports the loss to the list as well
  // (CBN_KILLFOCUS), and the list decides by the new focus alone. While the button runs its
  // dialog the button, not the combo, has lost the focus.
  if (m_pListCtrl == nullptr || pNewWnd == m_pButton || IsRelatedWnd(pNewWnd)) {
    CComboBox::OnKillFocus(pNewWnd);
    return;
  }
  // Destroys and deletes this editor; nothing may touch it afterwards.
  m_pListCtrl->UpdateAndDestroyEditors();
}

LRESULT CZelmorCombo::OnCtlColorEdit(WPARAM, LPARAM lParam) {
  // Only an editable combo has an edit child, and the child asks for its colours each time it
  // paints: the first request is where it can be taken over.
  if (m_ctrlEdit.GetSafeHwnd() == nullptr) m_ctrlEdit.SubclassWindow(reinterpret_cast<HWND>(lParam));
  return Default();
}

void CZelmorCombo::OnDestroy() {
  if (m_ctrlEdit.GetSafeHwnd() != nullptr) m_ctrlEdit.UnsubclassWindow();
  CComboBox::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// CZelmorBooleanCombo

IMPLEMENT_DYNCREATE(CZelmorBooleanCombo, CZelmorCombo)

BEGIN_MESSAGE_MAP(CZelmorBooleanCombo, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CZelmorBooleanCombo::CZelmorBooleanCombo() = default;
CZelmorBooleanCombo::~CZelmorBooleanCombo() = default;

int CZelmorBooleanCombo::OnCreate(LPCREATESTRUCT cs) {
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  CString text;
  text.LoadString(kTrueText);
  AddString(text);
  text.LoadString(kFalseText);
  AddString(text);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// CZelmorFontNameCombo

IMPLEMENT_DYNCREATE(CZelmorFontNameCombo, CZelmorCombo)

BEGIN_MESSAGE_MAP(CZelmorFontNameCombo, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CZelmorFontNameCombo::CZelmorFontNameCombo() = default;
CZelmorFontNameCombo::~CZelmorFontNameCombo() = default;

DWORD CZelmorFontNameCombo::GetWindowStyle() { return CZelmorCombo::GetWindowStyle() | CBS_SORT; }

int CZelmorFontNameCombo::OnCreate(LPCREATESTRUCT cs) {
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  CDC* dc = GetDC();
  if (dc != nullptr) {
    // No face name: one font of each typeface.
    ::EnumFonts(dc->GetSafeHdc(), nullptr, &EnumFontsCallback, reinterpret_cast<LPARAM>(this));
    ReleaseDC(dc);
  }
  return 0;
}

int CZelmorFontNameCombo::EnumFontsCallback(const LOGFONT* logfont, const TEXTMETRIC* metrics, DWORD font_type,
                                            LPARAM data) {
  return reinterpret_cast<CZelmorFontNameCombo*>(data)->AddFont(logfont, metrics, font_type);
}

int CZelmorFontNameCombo::AddFont(const LOGFONT* logfont, const TEXTMETRIC*, DWORD) {
  AddString(logfont->lfFaceName);
  return 1;
}
