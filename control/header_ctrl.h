// The options list's header: it commits and closes the editors when a column drag begins.
#pragma once

#include "platform/classlib/headerctrl.h"

class CZelmorCtrl;

class CZelmorHeaderCtrl : public CHeaderCtrl {
 public:
  CZelmorHeaderCtrl() = default;
  CZelmorCtrl* m_pListCtrl = nullptr;  // the control whose header this is

 protected:
  afx_msg BOOL OnBeginTrack(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()
};
