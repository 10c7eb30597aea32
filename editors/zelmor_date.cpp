#include "editors/zelmor_date.h"

#include "editors/editor_focus.h"
#include "platform/nls/nls.h"

namespace {

using FormatFunction = int (*)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int);

// Asks format for the length of the text first, then for the text; empty when either fails.
CString format_systemtime(FormatFunction format, DWORD flags, const SYSTEMTIME& st) {
  int length = format(LOCALE_USER_DEFAULT, flags, &st, nullptr, nullptr, 0);
  if (length == 0) return CString();
  CString text;
  int written = format(LOCALE_USER_DEFAULT, flags, &st, nullptr, text.GetBuffer(length), length);
  text.ReleaseBuffer(written == 0 ? 0 : -1);
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CZelmorDateCtrl

IMPLEMENT_DYNCREATE(CZelmorDateCtrl, CDateTimeCtrl)

BEGIN_MESSAGE_MAP(CZelmorDateCtrl, CDateTimeCtrl)
  ON_NOTIFY_REFLECT_EX(DTN_DATETIMECHANGE, OnDateTimeChange)
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CZelmorDateCtrl::CZelmorDateCtrl() = default;
CZelmorDateCtrl::~CZelmorDateCtrl() = default;

CString CZelmorDateCtrl::GetDisplayText(const SYSTEMTIME& st) {
  return format_systemtime(&::GetDateFormat, DATE_SHORTDATE, st);
}

DWORD CZelmorDateCtrl::GetWindowStyle() { return WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT; }

BOOL CZelmorDateCtrl::IsRelatedWnd(CWnd* pWnd) {
  HWND calendar = reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
  return pWnd == CWnd::FromHandle(calendar);
}

void CZelmorDateCtrl::OnDateTimeChanged() {}

BOOL CZelmorDateCtrl::OnDateTimeChange(NMHDR*, LRESULT* result) {
  // The picker reports only what the user does, never a value set by the control.
  m_bUserChanged = TRUE;
  *result = 0;
  return FALSE;
}

void CZelmorDateCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != '\t') {
    CDateTimeCtrl::OnChar(nChar, nRepCnt, nFlags);
    return;
  }
  // Deletes this editor: the list takes the focus and closes the editors.
  zelmor::tab_to_list(m_pListCtrl);
}

UINT CZelmorDateCtrl::OnGetDlgCode() { return CDateTimeCtrl::OnGetDlgCode() | DLGC_WANTTAB; }

void CZelmorDateCtrl::OnKillFocus(CWnd* pNewWnd) {
  if (m_pListCtrl == nullptr || IsRelatedWnd(pNewWnd)) {
    CDateTimeCtrl::OnKillFocus(pNewWnd);
    return;
  }
  // Destroys and deletes this editor; nothing may touch it afterwards.
  m_pListCtrl->UpdateAndDestroyEditors();
}

// ---------------------------------------------------------------------------------------------
// CZelmorTimeCtrl

IMPLEMENT_DYNCREATE(CZelmorTimeCtrl, CZelmorDateCtrl)

BEGIN_MESSAGE_MAP(CZelmorTimeCtrl, CZelmorDateCtrl)
END_MESSAGE_MAP()

CZelmorTimeCtrl::CZelmorTimeCtrl() = default;
CZelmorTimeCtrl::~CZelmorTimeCtrl() = default;

CString CZelmorTimeCtrl::GetDisplayText(const SYSTEMTIME& st) { return format_systemtime(&::GetTimeFormat, 0, st); }

DWORD CZelmorTimeCtrl::GetWindowStyle() { return WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT; }
