/*
 * Routes the ANSI and Unicode begin-track notifications to one handler that ends any open edit.
 */
#include "control/header_ctrl.h"

#include "control/zelmor_ctrl.h"

BEGIN_MESSAGE_MAP(CZelmorHeaderCtrl, CHeaderCtrl)
  ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, OnBeginTrack)
  ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
END_MESSAGE_MAP()

BOOL CZelmorHeaderCtrl::OnBeginTrack(NMHDR*, LRESULT* result) {
  if (m_pListCtrl && m_pListCtrl->m_nControlItem != -1) {
    m_pListCtrl->UpdateItemFromEditor(m_pListCtrl->m_nControlItem);
    m_pListCtrl->DestroyEditors();
  }
  *result = 0;
  // FALSE lets the parent window receive the notification too.
  return FALSE;
}
