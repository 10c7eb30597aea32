/// \file
/// The date and time pickers of the options list. CZelmorDateCtrl edits a date/time row's
/// SYSTEMTIME as the user locale's short date, CZelmorTimeCtrl as its time. Each also gives the
/// text that the row shows for a value, so the row's text is always in the format of the class
/// that edits it.
///
/// Keys and focus (both pickers). The picker asks the dialog for Tab (DLGC_WANTTAB; Enter and
/// Escape keep their meaning in the dialog, or close the open calendar); Tab and Shift+Tab give
/// the focus back to the list, which commits the row. Losing the focus to a related window (the
/// dropped-down calendar; with no calendar open, no window at all) keeps the editor open;
/// losing it elsewhere commits the row and closes the editor.
#pragma once

#include "platform/classlib/datetimectrl.h"

class CZelmorCtrl;

class CZelmorDateCtrl : public CDateTimeCtrl {
  DECLARE_DYNCREATE(CZelmorDateCtrl)
 public:
  CZelmorDateCtrl();
  ~CZelmorDateCtrl() override;

  void SetDateTime(const SYSTEMTIME& st) { m_DateTime = st; }
  SYSTEMTIME GetDateTime() const { return m_DateTime; }

  /// The row's text for st: the user locale's short date; empty when the locale cannot format
  /// it. Depends only on st: the control also asks objects that have no window.
  virtual CString GetDisplayText(const SYSTEMTIME& st);
  /// The window style the control creates the picker with: WS_CHILD | WS_VISIBLE, the short
  /// date format. Overrides must keep WS_CHILD and should agree with GetDisplayText.
  virtual DWORD GetWindowStyle();
  /// TRUE when pWnd is the picker's dropped-down month calendar; with no calendar open, TRUE
  /// for null.
  virtual BOOL IsRelatedWnd(CWnd* pWnd);
  /// Called after the control has stored the picker's value in the row, before it destroys
  /// the picker. Does nothing here.
  virtual void OnDateTimeChanged();

  CZelmorCtrl* m_pListCtrl = nullptr;  ///< the control that owns the editor
  int m_nItem = -1;                    ///< the row being edited
  SYSTEMTIME m_DateTime{};             ///< the value being edited, set by the control from the row
  /// TRUE once the user has changed the picker's value. Until then the control commits
  /// m_DateTime as it was, so that a value the picker cannot show (a year past 9999, an
  /// invalid date), which it replaces by today's date on screen, is kept.
  BOOL m_bUserChanged = FALSE;

 protected:
  afx_msg BOOL OnDateTimeChange(NMHDR* header, LRESULT* result);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKillFocus(CWnd* pNewWnd);

  DECLARE_MESSAGE_MAP()
};

class CZelmorTimeCtrl : public CZelmorDateCtrl {
  DECLARE_DYNCREATE(CZelmorTimeCtrl)
 public:
  CZelmorTimeCtrl();
  ~CZelmorTimeCtrl() override;

  /// The time of st in the user locale's time format.
  CString GetDisplayText(const SYSTEMTIME& st) override;
  /// WS_CHILD | WS_VISIBLE | DTS_TIMEFORMAT.
  DWORD GetWindowStyle() override;

  DECLARE_MESSAGE_MAP()
};
