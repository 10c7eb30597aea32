// CZelmorIPAddressCtrl: the four-field address editor of IP address rows. The address lives in
// the window while the editor is open and in the row otherwise; the class gives the dotted
// text that the row shows for an address.
#pragma once

#include "platform/classlib/ipaddressctrl.h"

class CZelmorCtrl;

class CZelmorIPAddressCtrl : public CIPAddressCtrl {
  DECLARE_DYNCREATE(CZelmorIPAddressCtrl)
 public:
  CZelmorIPAddressCtrl();
  ~CZelmorIPAddressCtrl() override;

  // The row's text for an address, first field in the most significant byte: "1.2.3.4".
  // Depends only on the address: the control also asks objects that have no window.
  virtual CString GetDisplayText(DWORD dwAddress);
  // The window style the control creates the editor with: WS_CHILD | WS_VISIBLE.
  virtual DWORD GetWindowStyle();
  // TRUE when pWnd is a window below this editor (one of its fields); FALSE for null and for
  // the editor itself. Overrides must still answer TRUE for the fields.
  virtual BOOL IsRelatedWnd(CWnd* pWnd);
  // Called after the control has stored the address in the row, before it destroys the
  // editor. Does nothing here.
  virtual void OnIPAddressChanged();

  CZelmorCtrl* m_pListCtrl = nullptr;  // the control that owns the editor
  int m_nItem = -1;                    // the row being edited

  DECLARE_MESSAGE_MAP()
};
