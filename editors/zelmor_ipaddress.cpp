/*
 * Turns an address into dotted text and ends the editing: Tab hands the focus to the list, and the
 * focus loss that follows makes OnKillFocus have the list commit the row and delete this object.
 */
#include "editors/zelmor_ipaddress.h"

#include "editors/editor_focus.h"
#include "editors/related_window.h"

IMPLEMENT_DYNCREATE(CZelmorIPAddressCtrl, CIPAddressCtrl)

BEGIN_MESSAGE_MAP(CZelmorIPAddressCtrl, CIPAddressCtrl)
  ON_WM_CHAR()
  ON_WM_GETDLGCODE()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CZelmorIPAddressCtrl::CZelmorIPAddressCtrl() = default;
CZelmorIPAddressCtrl::~CZelmorIPAddressCtrl() = default;

CString CZelmorIPAddressCtrl::GetDisplayText(DWORD dwAddress) {
  CString text;
  text.Format("%u.%u.%u.%u", static_cast<unsigned>(FIRST_IPADDRESS(dwAddress)),
              static_cast<unsigned>(SECOND_IPADDRESS(dwAddress)), static_cast<unsigned>(THIRD_IPADDRESS(dwAddress)),
              static_cast<unsigned>(FOURTH_IPADDRESS(dwAddress)));
  return text;
}

DWORD CZelmorIPAddressCtrl::GetWindowStyle() { return WS_CHILD | WS_VISIBLE; }

BOOL CZelmorIPAddressCtrl::IsRelatedWnd(CWnd* pWnd) { return zelmor::is_below_editor(this, pWnd) ? TRUE : FALSE; }

void CZelmorIPAddressCtrl::OnIPAddressChanged() {}

void CZelmorIPAddressCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar != '\t') {
    CIPAddressCtrl::OnChar(nChar, nRepCnt, nFlags);
    return;
  }
  // Deletes this editor: the field loses the focus to the list, which closes the editors.
  zelmor::tab_to_list(m_pListCtrl);
}

// Without DLGC_WANTTAB the dialog would use Tab for its own navigation and OnChar would not see
// it.
UINT CZelmorIPAddressCtrl::OnGetDlgCode() { return CIPAddressCtrl::OnGetDlgCode() | DLGC_WANTTAB; }

void CZelmorIPAddressCtrl::OnKillFocus(CWnd* pNewWnd) {
  // The null test comes first because the last line calls through m_pListCtrl.
  if (m_pListCtrl == nullptr || IsRelatedWnd(pNewWnd)) {
    CIPAddressCtrl::OnKillFocus(pNewWnd);
    return;
  }
  // Destroys and deletes this editor; nothing may touch it afterwards.
  m_pListCtrl->UpdateAndDestroyEditors();
}
