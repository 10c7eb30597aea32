#include "editors/zelmor_edit.h"

#include "editors/editor_focus.h"
#include "editors/window_watch.h"
#include "editors/zelmor_spin.h"
#include "platform/classlib/folderpicker.h"

namespace {

// String table entries of the dialogs' titles and of the file filter.
constexpr UINT kFolderCaption = 6;
constexpr UINT kFileCaption = 7;
constexpr UINT kFileFilter = 8;
// String table entry of the file dialog's confirm button.
constexpr UINT kFileDialogOk = 1;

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

namespace {

// Opens the folder picker at the folder the editor shows.
int CALLBACK BrowseCallbackProc(HWND hwnd, UINT message, LPARAM, LPARAM data) {
  if (message == BFFM_INITIALIZED) ::SendMessage(hwnd, BFFM_SETSELECTION, TRUE, data);
  return 0;
}

}  // namespace

void CZelmorEdit::BrowseForFolder(const CString& sFolder) {
  char display_name[MAX_PATH] = "";
  CString title = GetBrowseForFolderCaption();
  BROWSEINFO bi{};
  bi.hwndOwner = m_pListCtrl ? m_pListCtrl->GetSafeHwnd() : nullptr;
  bi.pidlRoot = nullptr;
  bi.pszDisplayName = display_name;
  bi.lpszTitle = title;
  bi.ulFlags = BIF_RETURNONLYFSDIRS;
  bi.lpfn = &BrowseCallbackProc;
  bi.lParam = reinterpret_cast<LPARAM>(sFolder.GetString());
  zelmor::WindowWatch self(this);
  LPITEMIDLIST chosen = SHBrowseForFolder(&bi);
  if (!chosen) return;
  char path[MAX_PATH] = "";
  // The picker may have outlived this editor: the choice is then dropped.
  if (SHGetPathFromIDList(chosen, path) && self.alive()) SetWindowText(path);
  LPMALLOC allocator = nullptr;
  if (SHGetMalloc(&allocator) == S_OK && allocator) {
    allocator->Free(chosen);
    allocator->Release();
  }
}

void CZelmorEdit::BrowseForFile(const CString& sFile) {
  CString filter = GetFileExtensionFilter();
  CZelmorFileDialog dialog(TRUE, nullptr, sFile, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, m_pListCtrl);
  CString title = GetBrowseForFileCaption();
  dialog.GetOFN().lpstrTitle = title;
  zelmor::WindowWatch self(this);
  if (dialog.DoModal() == IDOK && self.alive()) SetWindowText(dialog.GetPathName());
}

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

IMPLEMENT_DYNAMIC(CZelmorFileDialog, CFileDialog)

BEGIN_MESSAGE_MAP(CZelmorFileDialog, CFileDialog)
END_MESSAGE_MAP()

CZelmorFileDialog::CZelmorFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                                     LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd, 0) {}

void CZelmorFileDialog::OnInitDone() {
  CString ok = load_string(kFileDialogOk);
  ::SendMessage(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, IDOK, reinterpret_cast<LPARAM>(ok.GetString()));
}
