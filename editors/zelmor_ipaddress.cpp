#include "editors/zelmor_ipaddress.h"

#include "editors/related_window.h"

IMPLEMENT_DYNCREATE(CZelmorIPAddressCtrl, CIPAddressCtrl)

BEGIN_MESSAGE_MAP(CZelmorIPAddressCtrl, CIPAddressCtrl)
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
