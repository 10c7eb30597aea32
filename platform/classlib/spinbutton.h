// CSpinButtonCtrl: the class library's object for an up-down control ("msctls_updown32").
#pragma once

#include "platform/classlib/wnd.h"
#include "platform/controls/updown.h"

class CSpinButtonCtrl : public CWnd {
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  CSpinButtonCtrl() = default;
  ~CSpinButtonCtrl() override;

  // Creates the control as a child of parent with the UDS_ and WS_ styles, rectangle (parent's
  // client coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The buddy window whose text shows the position; null for none. SetBuddy answers the
  // previous buddy (a temporary object when it has no permanent one).
  CWnd* SetBuddy(CWnd* buddy);
  CWnd* GetBuddy() const;
  // The range in 16 bits: lower is where the down arrow goes, upper where the up arrow goes.
  void SetRange(short lower, short upper);
  void GetRange(int& lower, int& upper) const;
  void SetRange32(int lower, int upper);
  void GetRange32(int& lower, int& upper) const;
  // Sets the position (kept within the range) and answers the previous one.
  int SetPos(int pos);
  // The position in the low word and, in the high word, non-zero when the buddy's text is not
  // a number (UDM_GETPOS).
  int GetPos() const;
  int SetPos32(int pos);
  // The position; *error (when given) says whether the buddy's text is not a number.
  int GetPos32(BOOL* error = nullptr) const;
  // 10 or 16; answers the previous base, 0 when base is neither.
  int SetBase(int base);
  UINT GetBase() const;

  DECLARE_MESSAGE_MAP()
};
