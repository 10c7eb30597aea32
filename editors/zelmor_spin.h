// CZelmorSpinCtrl: the up-down control beside the edit box of a spin row. It steps the number
// in its buddy, the row's CZelmorEdit, within the range the class gives; the value itself lives
// only in the edit box's text.
#pragma once

#include "platform/classlib/spinbutton.h"

class CZelmorCtrl;
class CZelmorEdit;

class CZelmorSpinCtrl : public CSpinButtonCtrl {
  DECLARE_DYNCREATE(CZelmorSpinCtrl)
 public:
  CZelmorSpinCtrl();
  ~CZelmorSpinCtrl() override;

  // The window style the control creates the spin with: WS_CHILD | WS_VISIBLE |
  // UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS. No UDS_AUTOBUDDY: the
  // control gives the buddy.
  virtual DWORD GetWindowStyle();
  // The range the control sets: 0 to 100. Overrides must set both.
  virtual void GetDefaultRange(int& nLower, int& nUpper);

  CZelmorCtrl* m_pListCtrl = nullptr;  // the control that owns the editor
  int m_nItem = -1;                    // the row being edited
  CZelmorEdit* m_pEdit = nullptr;      // the buddy edit editor, set just before the window is made

  DECLARE_MESSAGE_MAP()
};
