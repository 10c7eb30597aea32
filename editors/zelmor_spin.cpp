/*
 * Supplies the spin's style and default range, and closes the row's editors when the focus goes
 * anywhere but to the buddy edit.
 */
#include "editors/zelmor_spin.h"

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_edit.h"

IMPLEMENT_DYNCREATE(CZelmorSpinCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CZelmorSpinCtrl, CSpinButtonCtrl)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CZelmorSpinCtrl::CZelmorSpinCtrl() = default;
CZelmorSpinCtrl::~CZelmorSpinCtrl() = default;

DWORD CZelmorSpinCtrl::GetWindowStyle() {
  return WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
}

void CZelmorSpinCtrl::GetDefaultRange(int& nLower, int& nUpper) {
  nLower = 0;
  nUpper = 100;
}

void CZelmorSpinCtrl::OnKillFocus(CWnd* pNewWnd) {
  // The test of pNewWnd matters while m_pEdit is null: without it, focus going to no window would
  // pass for a move to the buddy.
  if (m_pListCtrl == nullptr || (pNewWnd != nullptr && pNewWnd == m_pEdit)) {
    CSpinButtonCtrl::OnKillFocus(pNewWnd);
    return;
  }
  // Destroys and deletes this spin; nothing may touch it afterwards.
  m_pListCtrl->UpdateAndDestroyEditors();
}
