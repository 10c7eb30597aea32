/// \file
/// CZelmorIPAddressCtrl: the four-field address editor of IP address rows. The address lives in
/// the window while the editor is open and in the row otherwise; the class gives the dotted
/// text that the row shows for an address.
///
/// Keys and focus. The fields pass Tab and WM_GETDLGCODE on to the editor's own window, which
/// asks the dialog for Tab (DLGC_WANTTAB; Enter and Escape keep their meaning in the dialog) and
/// gives the focus back to the list on Tab or Shift+Tab. The focus moving between the fields, or
/// from the editor into its first field, keeps the editor open; the window receives
/// WM_KILLFOCUS when the focus leaves all four fields, and then commits the row and closes.
#pragma once

#include "platform/classlib/ipaddressctrl.h"

class CZelmorCtrl;

class CZelmorIPAddressCtrl : public CIPAddressCtrl {
  DECLARE_DYNCREATE(CZelmorIPAddressCtrl)
 public:
  CZelmorIPAddressCtrl();
  ~CZelmorIPAddressCtrl() override;

  /// The row's text for an address, first field in the most significant byte: "1.2.3.4".
  /// Depends only on the address: the control also asks objects that have no window.
  virtual CString GetDisplayText(DWORD dwAddress);
  /// The window style the control creates the editor with: WS_CHILD | WS_VISIBLE.
  virtual DWORD GetWindowStyle();
  /// TRUE when pWnd is a window below this editor (one of its fields); FALSE for null and for
  /// the editor itself. Overrides must still answer TRUE for the fields.
  virtual BOOL IsRelatedWnd(CWnd* pWnd);
  /// Called after the control has stored the address in the row, before it destroys the
  /// editor. Does nothing here.
  virtual void OnIPAddressChanged();

  CZelmorCtrl* m_pListCtrl = nullptr;  ///< the control that owns the editor
  int m_nItem = -1;                    ///< the row being edited

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKillFocus(CWnd* pNewWnd);

  DECLARE_MESSAGE_MAP()
};
