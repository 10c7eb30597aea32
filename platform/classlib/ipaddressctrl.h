// CIPAddressCtrl: the class library's object for an IP address control ("SysIPAddress32").
#pragma once

#include "platform/classlib/wnd.h"
#include "platform/controls/ipaddress.h"

class CIPAddressCtrl : public CWnd {
  DECLARE_DYNAMIC(CIPAddressCtrl)
 public:
  CIPAddressCtrl() = default;
  ~CIPAddressCtrl() override;

  // Creates the control as a child of parent with the WS_ styles, rectangle (parent's client
  // coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The address, first field in the most significant byte; every field shows its number.
  void SetAddress(DWORD address);
  void SetAddress(BYTE field0, BYTE field1, BYTE field2, BYTE field3);
  // Stores the address (a blank field reads as 0) and answers the number of fields that are
  // not blank.
  int GetAddress(DWORD& address) const;
  int GetAddress(BYTE& field0, BYTE& field1, BYTE& field2, BYTE& field3) const;
  // Makes every field blank.
  void ClearAddress();
  // TRUE when every field is blank.
  BOOL IsBlank() const;
  // Focuses field 0 to 3 with its text selected.
  void SetFieldFocus(WORD field);
  // The numbers field 0 to 3 accepts; a number outside is brought within when the field loses
  // the focus.
  void SetFieldRange(int field, BYTE lower, BYTE upper);

  DECLARE_MESSAGE_MAP()
};
