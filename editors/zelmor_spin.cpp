#include "editors/zelmor_spin.h"

IMPLEMENT_DYNCREATE(CZelmorSpinCtrl, CSpinButtonCtrl)

BEGIN_MESSAGE_MAP(CZelmorSpinCtrl, CSpinButtonCtrl)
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
