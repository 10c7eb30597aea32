#include "editors/zelmor_edit.h"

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
