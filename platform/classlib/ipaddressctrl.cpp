/*
 * Wraps an IP address control: calls become IPM_ messages and the numbers stay in the control's
 * fields. An address travels as one DWORD, which the overloads taking four bytes pack and unpack.
 */
#include "platform/classlib/ipaddressctrl.h"

IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BEGIN_MESSAGE_MAP(CIPAddressCtrl, CWnd)
END_MESSAGE_MAP()

CIPAddressCtrl::~CIPAddressCtrl() = default;

BOOL CIPAddressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  zelmor::register_ipaddress_class();
  return CWnd::Create(WC_IPADDRESS, nullptr, style, rect, parent, id);
}

void CIPAddressCtrl::SetAddress(DWORD address) { SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(address)); }

void CIPAddressCtrl::SetAddress(BYTE field0, BYTE field1, BYTE field2, BYTE field3) {
  // The first field lands in the top byte: 10, 1, 2, 3 becomes 0x0A010203.
  SendMessage(IPM_SETADDRESS, 0, MAKEIPADDRESS(field0, field1, field2, field3));
}

int CIPAddressCtrl::GetAddress(DWORD& address) const {
  return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)));
}

int CIPAddressCtrl::GetAddress(BYTE& field0, BYTE& field1, BYTE& field2, BYTE& field3) const {
  // Starting from 0 makes all four fields come out 0 if the message stores nothing.
  DWORD address = 0;
  int filled = GetAddress(address);
  field0 = static_cast<BYTE>(FIRST_IPADDRESS(address));
  field1 = static_cast<BYTE>(SECOND_IPADDRESS(address));
  field2 = static_cast<BYTE>(THIRD_IPADDRESS(address));
  field3 = static_cast<BYTE>(FOURTH_IPADDRESS(address));
  return filled;
}

void CIPAddressCtrl::ClearAddress() { SendMessage(IPM_CLEARADDRESS); }

BOOL CIPAddressCtrl::IsBlank() const { return static_cast<BOOL>(SendMessage(IPM_ISBLANK)); }

void CIPAddressCtrl::SetFieldFocus(WORD field) { SendMessage(IPM_SETFOCUS, field); }

void CIPAddressCtrl::SetFieldRange(int field, BYTE lower, BYTE upper) {
  // The lower bound goes in the low byte and the upper in the high byte: 10 to 20 becomes 20 * 256
  // + 10 = 5130.
  SendMessage(IPM_SETRANGE, static_cast<WPARAM>(field), MAKEIPRANGE(lower, upper));
}
