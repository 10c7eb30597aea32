/// \file
/// CZelmorSpinCtrl: the up-down control beside the edit box of a spin row. It steps the number
/// in its buddy, the row's CZelmorEdit, within the range the class gives; the value itself lives
/// only in the edit box's text.
///
/// Focus. Clicking the spin gives the focus to its buddy; should the spin hold the focus and
/// lose it to the buddy, the editors stay open; losing it to any other window commits the row
/// and closes the editors, the spin included. The spin has no keys of its own.
#pragma once

#include "platform/classlib/spinbutton.h"

class CZelmorCtrl;
class CZelmorEdit;

class CZelmorSpinCtrl : public CSpinButtonCtrl {
  DECLARE_DYNCREATE(CZelmorSpinCtrl)
 public:
  CZelmorSpinCtrl();
  ~CZelmorSpinCtrl() override;

  /// The window style the control creates the spin with: WS_CHILD | WS_VISIBLE |
  /// UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS. No UDS_AUTOBUDDY: the
  /// control gives the buddy.
  virtual DWORD GetWindowStyle();
  /// The range the control sets: 0 to 100. Overrides must set both.
  virtual void GetDefaultRange(int& nLower, int& nUpper);

  CZelmorCtrl* m_pListCtrl = nullptr;  ///< the control that owns the editor
  int m_nItem = -1;                    ///< the row being edited
  CZelmorEdit* m_pEdit = nullptr;      ///< the buddy edit editor, set just before the window is made

 protected:
  afx_msg void OnKillFocus(CWnd* pNewWnd);

  DECLARE_MESSAGE_MAP()
};
