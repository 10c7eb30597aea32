// The demonstration's main dialog: one options list with sixteen sample rows.
#pragma once

#include "control/zelmor_ctrl.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/imagelist.h"

class CAppDlg : public CDialog {
 public:
  explicit CAppDlg(CWnd* parent = nullptr);

  CZelmorCtrl m_ctrlOptions;
  CString m_strDayOfWeek;
  CString m_strFirstName;
  CString m_strRating;
  COLORREF m_clrColor;
  LOGFONT m_lfFont;
  CString m_strFontName;
  BOOL m_bBoolean;
  SYSTEMTIME m_stDate;
  SYSTEMTIME m_stTime;
  DWORD m_dwIP;
  HICON m_hIcon;
  int m_nDayOfWeekItem = -1;
  int m_nFirstNameItem = -1;
  int m_nRatingItem = -1;
  int m_nFileItem = -1;
  int m_nFolderItem = -1;
  int m_nColorItem = -1;
  int m_nFontItem = -1;
  int m_nFontNameItem = -1;
  int m_nBooleanItem = -1;
  int m_nShoeSizeItem = -1;
  int m_nShoeSizeComboItem = -1;
  int m_nDateItem = -1;
  int m_nTimeItem = -1;
  int m_nIPAddressItem = -1;
  int m_nWildFontsItem = -1;
  CImageList m_ImageList;
  int m_nFirstNameComboItem = -1;
  // The extended page: category rows, undo, the search field and the description line.
  bool m_bExtended = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg HCURSOR OnQueryDragIcon();

  DECLARE_MESSAGE_MAP()

 private:
  void load_rows();
};
