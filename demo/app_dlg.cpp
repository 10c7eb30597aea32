#include "demo/app_dlg.h"

#include <cstring>

#include "demo/app.h"
#include "demo/res/resource.h"
#include "platform/gdi/gdi.h"
#include "platform/nls/nls.h"

BEGIN_MESSAGE_MAP(CAppDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

CAppDlg::CAppDlg(CWnd* parent)
    : CDialog(IDD_APP_DIALOG, parent),
      m_strDayOfWeek("Monday"),
      m_strFirstName("Your Name"),
      m_strRating("3"),
      m_clrColor(0),
      m_lfFont{},
      m_strFontName("Times New Roman"),
      m_bBoolean(TRUE),
      m_stDate{},
      m_stTime{},
      m_dwIP(0),
      m_hIcon(theApp.LoadIcon(IDR_MAINFRAME)) {
  m_lfFont.lfCharSet = ANSI_CHARSET;
  std::strncpy(m_lfFont.lfFaceName, "Times New Roman", LF_FACESIZE);
  GetLocalTime(&m_stDate);
  GetLocalTime(&m_stTime);
}

namespace {

struct SampleRow {
  const char* label;
  int image;
  int CAppDlg::*index;
};

// The sixteen rows in insertion order.
const SampleRow kRows[] = {
    {"Your First Name", ROW_IMAGE_EDIT_BOX, &CAppDlg::m_nFirstNameItem},
    {"Day of the Week", ROW_IMAGE_COMBO_BOX, &CAppDlg::m_nDayOfWeekItem},
    {"Rating", ROW_IMAGE_SPIN_EDIT, &CAppDlg::m_nRatingItem},
    {"A File edit box", ROW_IMAGE_OPEN_FOLDER, &CAppDlg::m_nFileItem},
    {"A Folder edit box", ROW_IMAGE_OPEN_FOLDER, &CAppDlg::m_nFolderItem},
    {"A Color selector", ROW_IMAGE_COLOURS, &CAppDlg::m_nColorItem},
    {"A Font selector", ROW_IMAGE_SCRIPT_F, &CAppDlg::m_nFontItem},
    {"A Font Name combo", ROW_IMAGE_SCRIPT_F, &CAppDlg::m_nFontNameItem},
    {"A Boolean combo", ROW_IMAGE_CHECK_BOX, &CAppDlg::m_nBooleanItem},
    {"Your Shoe Size !!", ROW_IMAGE_FOOTPRINT, &CAppDlg::m_nShoeSizeItem},
    {"Your Shoe Size (Combo)!!", ROW_IMAGE_FOOTPRINT, &CAppDlg::m_nShoeSizeComboItem},
    {"Date example ", ROW_IMAGE_SCREEN_AND_PEN, &CAppDlg::m_nDateItem},
    {"Time example ", ROW_IMAGE_SCREEN_AND_PEN, &CAppDlg::m_nTimeItem},
    {"An IP Address selector", ROW_IMAGE_ADDRESS, &CAppDlg::m_nIPAddressItem},
    {"Should cause the item fonts to change wildly", ROW_IMAGE_EDIT_BOX, &CAppDlg::m_nWildFontsItem},
    {"Your First Name", ROW_IMAGE_COMBO_BOX, &CAppDlg::m_nFirstNameComboItem},
};

}  // namespace

void CAppDlg::load_rows() {
  m_ctrlOptions.DeleteAllItems();
  int position = 0;
  for (const SampleRow& row : kRows) {
    this->*row.index = m_ctrlOptions.InsertItem(LVIF_TEXT | LVIF_IMAGE, position++, row.label, 0, 0, row.image, 0);
  }
  m_ImageList.Create(IDB_ROW_IMAGES, 16, 1, RGB(255, 0, 255));
  m_ctrlOptions.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL,
                            reinterpret_cast<LPARAM>(m_ImageList.GetSafeHandle()));
}

void CAppDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_OPTIONS_LIST, m_ctrlOptions);
  if (!dx->m_bSaveAndValidate) load_rows();
}

BOOL CAppDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  return TRUE;
}

void CAppDlg::OnPaint() {
  if (!IsIconic()) {
    CDialog::OnPaint();
    return;
  }
  CPaintDC dc(this);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
  int cx = GetSystemMetrics(SM_CXICON);
  int cy = GetSystemMetrics(SM_CYICON);
  CRect rect;
  GetClientRect(&rect);
  int x = (rect.Width() - cx + 1) / 2;
  int y = (rect.Height() - cy + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CAppDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
