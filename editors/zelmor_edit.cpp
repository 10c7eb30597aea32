#include "editors/zelmor_edit.h"

#include "editors/editor_focus.h"
#include "editors/zelmor_spin.h"

namespace {

// String table entries of the dialogs' titles and of the file filter.
constexpr UINT kFolderCaption = 6;
constexpr UINT kFileCaption = 7;
constexpr UINT kFileFilter = 8;

CString load_string(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

}  // namespace

IMPLEMENT_DYNCREATE(CZelmorEdit, CEdit)

BEGIN_MESSAGE_MAP(CZelmorEdit, CEdit)
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CZelmorEdit::CZelmorEdit() = default;
CZelmorEdit::~CZelmorEdit() = default;

DWORD CZelmorEdit::GetWindowStyle() { return WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL; }

int CZelmorEdit::GetHeight(int nRowHeight) { return nRowHeight > 20 ? nRowHeight : 20; }

// The dialogs are not wired up yet: the edit's text stays as it is.
void CZelmorEdit::BrowseForFolder(const CString&) {}
void CZelmorEdit::BrowseForFile(const CString&) {}

CString CZelmorEdit::GetBrowseForFolderCaption() { return load_string(kFolderCaption); }
CString CZelmorEdit::GetBrowseForFileCaption() { return load_string(kFileCaption); }
CString CZelmorEdit::GetFileExtensionFilter() { return load_string(kFileFilter); }

void CZelmorEdit::OnEditChanged() {}

void CZelmorEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != '\t') {
    CEdit::OnChar(nChar, nRepCnt, nFlags);
    return;
  }
  // May delete this editor: moving the focus to the list closes the editors.
  zelmor::tab_to_button_or_list(m_pListCtrl);
}

UINT CZelmorEdit::OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTTAB; }

void CZelmorEdit::OnKillFocus(CWnd* pNewWnd) {
  // The spin gives the focus back to its buddy when clicked, so the focus moving between the
  // two is still the same editing.
  CZelmorSpinCtrl* spin = m_pListCtrl != nullptr ? m_pListCtrl->m_pSpin : nullptr;
  bool to_own_spin = pNewWnd != nullptr && pNewWnd == spin && spin->m_pEdit == this;
  if (m_pListCtrl == nullptr || pNewWnd == m_pButton || to_own_spin || m_bBrowsing) {
    CEdit::OnKillFocus(pNewWnd);
    return;
  }
  // Destroys and deletes this editor; nothing may touch it afterwards.
  m_pListCtrl->UpdateAndDestroyEditors();
}
