/*
 * Fills an options list from a table of sample rows and exchanges ten of their values with the
 * dialog's members. Each table entry names the kind of row, its editor classes and the member that
 * receives the row's index; load_rows inserts the rows, and DoDataExchange uses those indices to
 * pair rows with values. A load therefore has to build the rows before it writes a value. With
 * m_bExtended set before the dialog runs, category rows are mixed in and the extra features are
 * turned on after the first load.
 */
#include "demo/app_dlg.h"

#include <cstring>

#include "control/zelmor_ddx.h"
#include "demo/extended.h"
#include "demo/res/resource.h"
#include "demo/samples.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "platform/classlib/app.h"
#include "platform/gdi/gdi.h"
#include "platform/nls/nls.h"

BEGIN_MESSAGE_MAP(CAppDlg, CDialog)
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

namespace {
// The icon comes through the application object, when there is one (tests run the dialog
// without one).
HICON load_main_icon() {
  CWinApp* app = AfxGetApp();
  return app ? app->LoadIcon(IDR_MAINFRAME) : ::LoadIcon(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
}
}  // namespace

// The values set here are what the first load exchange writes into the rows, so they are the
// dialog's defaults.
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
      m_hIcon(load_main_icon()) {
  m_lfFont.lfCharSet = ANSI_CHARSET;
  // The name takes 15 of the 32 characters; strncpy fills the rest with zeros, so the name is
  // terminated.
  std::strncpy(m_lfFont.lfFaceName, "Times New Roman", LF_FACESIZE);
  GetLocalTime(&m_stDate);
  GetLocalTime(&m_stTime);
}

namespace {

// How a sample row becomes an option row.
enum class Attach { edit, combo, spin_edit, file, folder, color, font, opaque, date_time, ip_address };

// The index is a pointer to member, which lets one loop store each row's position in a different
// CAppDlg field. A null companion means the row has a single editor.
struct SampleRow {
  const char* label;
  int image;
  int CAppDlg::*index;
  Attach attach;
  CRuntimeClass* editor;
  CRuntimeClass* companion;
  const char* value;  // a value text set right after attaching, or null
};

// The sixteen rows in insertion order, with their editors.
const SampleRow kRows[] = {
    {"Your First Name", ROW_IMAGE_EDIT_BOX, &CAppDlg::m_nFirstNameItem, Attach::edit, RUNTIME_CLASS(CDemoEdit), nullptr,
     nullptr},
    {"Day of the Week", ROW_IMAGE_COMBO_BOX, &CAppDlg::m_nDayOfWeekItem, Attach::combo, RUNTIME_CLASS(CDowComboBox),
     nullptr, nullptr},
    {"Rating", ROW_IMAGE_SPIN_EDIT, &CAppDlg::m_nRatingItem, Attach::spin_edit, RUNTIME_CLASS(CDemoEdit),
     RUNTIME_CLASS(CDemoSpin), nullptr},
    {"A File edit box", ROW_IMAGE_OPEN_FOLDER, &CAppDlg::m_nFileItem, Attach::file, RUNTIME_CLASS(CZelmorEdit),
     RUNTIME_CLASS(CZelmorBrowseButton), nullptr},
    {"A Folder edit box", ROW_IMAGE_OPEN_FOLDER, &CAppDlg::m_nFolderItem, Attach::folder, RUNTIME_CLASS(CZelmorEdit),
     RUNTIME_CLASS(CZelmorBrowseButton), nullptr},
    {"A Color selector", ROW_IMAGE_COLOURS, &CAppDlg::m_nColorItem, Attach::color, RUNTIME_CLASS(CZelmorBrowseButton),
     nullptr, nullptr},
    {"A Font selector", ROW_IMAGE_SCRIPT_F, &CAppDlg::m_nFontItem, Attach::font, RUNTIME_CLASS(CZelmorBrowseButton),
     nullptr, nullptr},
    {"A Font Name combo", ROW_IMAGE_SCRIPT_F, &CAppDlg::m_nFontNameItem, Attach::combo,
     RUNTIME_CLASS(CZelmorFontNameCombo), nullptr, nullptr},
    {"A Boolean combo", ROW_IMAGE_CHECK_BOX, &CAppDlg::m_nBooleanItem, Attach::combo,
     RUNTIME_CLASS(CZelmorBooleanCombo), nullptr, nullptr},
    {"Your Shoe Size !!", ROW_IMAGE_FOOTPRINT, &CAppDlg::m_nShoeSizeItem, Attach::opaque,
     RUNTIME_CLASS(COpaqueShoeButton), nullptr, "Small"},
    {"Your Shoe Size (Combo)!!", ROW_IMAGE_FOOTPRINT, &CAppDlg::m_nShoeSizeComboItem, Attach::opaque,
     RUNTIME_CLASS(CShoeComboBox), RUNTIME_CLASS(COpaqueShoeButton2), "Small"},
    {"Date example ", ROW_IMAGE_SCREEN_AND_PEN, &CAppDlg::m_nDateItem, Attach::date_time,
     RUNTIME_CLASS(CZelmorDateCtrl), nullptr, nullptr},
    {"Time example ", ROW_IMAGE_SCREEN_AND_PEN, &CAppDlg::m_nTimeItem, Attach::date_time,
     RUNTIME_CLASS(CZelmorTimeCtrl), nullptr, nullptr},
    {"An IP Address selector", ROW_IMAGE_ADDRESS, &CAppDlg::m_nIPAddressItem, Attach::ip_address,
     RUNTIME_CLASS(CZelmorIPAddressCtrl), nullptr, nullptr},
    {"Should cause the item fonts to change wildly", ROW_IMAGE_EDIT_BOX, &CAppDlg::m_nWildFontsItem, Attach::edit,
     RUNTIME_CLASS(CDemoEdit2), nullptr, nullptr},
    {"Your First Name", ROW_IMAGE_COMBO_BOX, &CAppDlg::m_nFirstNameComboItem, Attach::combo,
     RUNTIME_CLASS(CFirstNameComboBox), nullptr, nullptr},
};

// The companion is passed on only for the spin, file, folder and opaque kinds; the others ignore
// it. The two shoe rows get their text from the table because DoDataExchange has no value for
// them.
void attach_row(CZelmorCtrl& list, int item, const SampleRow& row) {
  switch (row.attach) {
    case Attach::edit: list.AttachEditBox(item, row.editor, 0); break;
    case Attach::combo: list.AttachComboBox(item, row.editor, 0); break;
    case Attach::spin_edit: list.AttachSpinEdit(item, row.editor, row.companion, 0); break;
    case Attach::file: list.AttachFileEditBox(item, row.editor, row.companion, 0); break;
    case Attach::folder: list.AttachFolderEditBox(item, row.editor, row.companion, 0); break;
    case Attach::color: list.AttachColorSelector(item, row.editor, 0, TRUE); break;
    case Attach::font: list.AttachFontSelector(item, row.editor, 0); break;
    case Attach::opaque: list.AttachOpaqueBrowser(item, row.editor, row.companion, 0); break;
    case Attach::date_time: list.AttachDateTime(item, row.editor, 0); break;
    case Attach::ip_address: list.AttachIPAddress(item, row.editor, 0); break;
  }
  if (row.value) list.SetItemText(item, 1, row.value);
}

}  // namespace

// Two counters run here: position counts inserted rows, headings included, while sample counts
// table entries only. On the extended page the headings take positions 0 and 4 around the first
// three samples, so sample 3, "A File edit box", goes in at position 5. Headings and descriptions
// are looked up by sample, never by position.
void CAppDlg::load_rows() {
  m_ctrlOptions.DeleteAllItems();
  int position = 0;
  int sample = 0;
  for (const SampleRow& row : kRows) {
    const char* heading = m_bExtended ? category_before_row(sample) : nullptr;
    if (heading) {
      m_ctrlOptions.SetItemCategory(m_ctrlOptions.InsertItem(LVIF_TEXT | LVIF_IMAGE, position++, heading, 0, 0, -1, 0));
    }
    int item = m_ctrlOptions.InsertItem(LVIF_TEXT | LVIF_IMAGE, position++, row.label, 0, 0, row.image, 0);
    // Keeps the index InsertItem returned, since headings make it differ from the entry's place in
    // the table.
    this->*row.index = item;
    attach_row(m_ctrlOptions, item, row);
    if (m_bExtended) m_ctrlOptions.SetItemDescription(item, description_of_row(sample));
    ++sample;
  }
  // Images are 16 pixels wide, and magenta marks the transparent pixels. The image list is a
  // member because the list view works with its handle after this method returns.
  m_ImageList.Create(IDB_ROW_IMAGES, 16, 1, RGB(255, 0, 255));
  m_ctrlOptions.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_ImageList.GetSafeHandle()));
}

// Runs in both directions. DDX_Control comes first because the steps after it work on
// m_ctrlOptions as a live window. The file, folder, shoe, wild font and second first-name rows are
// not exchanged.
void CAppDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_OPTIONS_LIST, m_ctrlOptions);
  if (!dx->m_bSaveAndValidate) load_rows();
  // Must come before the first value is read, as hidden rows shift the indices. The colour row is
  // loaded at 8; with "About you" folded it stands at 5, and index 8 is the Boolean row.
  if (dx->m_bSaveAndValidate && m_bExtended) show_every_row(m_ctrlOptions);
  DDX_ZelmorEdit(dx, IDC_OPTIONS_LIST, m_nFirstNameItem, m_strFirstName);
  DDX_ZelmorCombo(dx, IDC_OPTIONS_LIST, m_nDayOfWeekItem, m_strDayOfWeek);
  DDX_ZelmorEdit(dx, IDC_OPTIONS_LIST, m_nRatingItem, m_strRating);  // as text, whatever was typed
  DDX_ZelmorColor(dx, IDC_OPTIONS_LIST, m_nColorItem, m_clrColor);
  DDX_ZelmorFont(dx, IDC_OPTIONS_LIST, m_nFontItem, m_lfFont);
  DDX_ZelmorCombo(dx, IDC_OPTIONS_LIST, m_nFontNameItem, m_strFontName);
  DDX_ZelmorBoolean(dx, IDC_OPTIONS_LIST, m_nBooleanItem, m_bBoolean);
  DDX_ZelmorDateTime(dx, IDC_OPTIONS_LIST, m_nDateItem, m_stDate);
  DDX_ZelmorDateTime(dx, IDC_OPTIONS_LIST, m_nTimeItem, m_stTime);
  DDX_ZelmorIPAddress(dx, IDC_OPTIONS_LIST, m_nIPAddressItem, m_dwIP);
}

// The base class runs the load exchange, so the rows exist once it returns; turn_extensions_on
// needs them. Answering TRUE leaves the initial focus to the dialog manager.
BOOL CAppDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  if (m_bExtended) turn_extensions_on(m_ctrlOptions);
  return TRUE;
}

// Only a minimized window is painted here, by drawing the icon itself; otherwise the base class
// paints.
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
  // Centres the icon; the + 1 rounds an odd remainder up. A client width of 37 with a 32-pixel
  // icon gives (37 - 32 + 1) / 2 = 3.
  int x = (rect.Width() - cx + 1) / 2;
  int y = (rect.Height() - cy + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

// Windows asks for this when the minimized window is dragged; icon and cursor handles are
// interchangeable there.
HCURSOR CAppDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
