#include "tests/control/bad_input/fixture.h"

#include <cstring>

#include "demo/res/resource.h"
#include "demo/res/resources.h"
#include "platform/controls/controls.h"

namespace bad_input {

const SYSTEMTIME kStoredTime{2024, 3, 2, 5, 14, 7, 9, 0};

IMPLEMENT_DYNCREATE(FruitCombo, CZelmorCombo)
IMPLEMENT_DYNCREATE(EditableFruitCombo, FruitCombo)

BEGIN_MESSAGE_MAP(FruitCombo, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int FruitCombo::OnCreate(LPCREATESTRUCT cs) {
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  for (const char* fruit : {"Apple", "Banana", "Cherry"}) AddString(fruit);
  return 0;
}

void ListDialog::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_OPTIONS_LIST, m_list); }

void ListDialog::close(int result) {
  if (m_bModeless) {
    DestroyWindow();
  } else {
    EndDialog(result);
  }
}

BOOL ListDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  const char* labels[kRowCount] = {"Edit", "Combo", "Editable", "Spin", "File", "Folder", "Colour",
                                   "Font", "Date",  "Time",     "Address", "Boolean", "Plain"};
  for (int i = 0; i < kRowCount; ++i) m_list.InsertItem(i, labels[i]);
  m_list.AttachEditBox(kEditRow, RUNTIME_CLASS(CZelmorEdit), 0);
  m_list.SetEditText(kEditRow, "alpha");
  m_list.AttachComboBox(kComboRow, RUNTIME_CLASS(FruitCombo), 0);
  m_list.SetComboText(kComboRow, "Banana");
  m_list.AttachComboBox(kEditableRow, RUNTIME_CLASS(EditableFruitCombo), 0);
  m_list.SetComboText(kEditableRow, "Kiwi");
  m_list.AttachSpinEdit(kSpinRow, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorSpinCtrl), 0);
  m_list.SetEditText(kSpinRow, "42");
  m_list.AttachFileEditBox(kFileRow, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorBrowseButton), 0);
  m_list.SetFileEditText(kFileRow, "/tmp/a.txt");
  m_list.AttachFolderEditBox(kFolderRow, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorBrowseButton), 0);
  m_list.SetFolderEditText(kFolderRow, "/tmp");
  m_list.AttachColorSelector(kColourRow, RUNTIME_CLASS(CZelmorBrowseButton), 0, TRUE);
  m_list.SetItemColor(kColourRow, RGB(0x12, 0xAB, 0xCD));
  m_list.AttachFontSelector(kFontRow, RUNTIME_CLASS(CZelmorBrowseButton), 0);
  LOGFONT font{};
  font.lfHeight = -12;
  std::strcpy(font.lfFaceName, "Serif");
  m_list.SetItemFont(kFontRow, &font);
  m_list.AttachDateTime(kDateRow, RUNTIME_CLASS(CZelmorDateCtrl), 0);
  m_list.SetItemDateTime(kDateRow, kStoredTime);
  m_list.AttachDateTime(kTimeRow, RUNTIME_CLASS(CZelmorTimeCtrl), 0);
  m_list.SetItemDateTime(kTimeRow, kStoredTime);
  m_list.AttachIPAddress(kAddressRow, RUNTIME_CLASS(CZelmorIPAddressCtrl), 0);
  m_list.SetItemIPAddress(kAddressRow, 0x0A000001);
  m_list.AttachComboBox(kBooleanRow, RUNTIME_CLASS(CZelmorBooleanCombo), 0);
  m_list.SetItemBoolean(kBooleanRow, TRUE);
  m_list.SetItemText(kPlainRow, 1, "plain");
  return TRUE;
}

void BadInput::SetUp() {
  register_demo_resources();
  InitCommonControls();
  restart();
}

void BadInput::restart() {
  // Scripted actions a case did not need must not run inside the next case's loops.
  while (host().pending_actions() > 0) host().wait_for_input(0);
  if (dialog_.GetSafeHwnd() != nullptr) dialog_.DestroyWindow();
  pump();
  dialog_.m_bModeless = true;
  ASSERT_TRUE(dialog_.Create(IDD_APP_DIALOG));
  pump();
  ASSERT_EQ(list().GetItemCount(), kRowCount);
}

void BadInput::TearDown() {
  if (dialog_.GetSafeHwnd() != nullptr) dialog_.DestroyWindow();
  pump();
}

void BadInput::pump() {
  for (int round = 0; round < 100; ++round) {
    MSG msg;
    bool any = false;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      any = true;
      if (msg.message == WM_QUIT) continue;
      if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      }
    }
    host().pump();
    if (!any) break;
  }
}

void BadInput::click(HWND hwnd, POINT client) {
  // Apart in time, so that two clicks at one place are not a double click.
  host().advance(1000);
  host().click(hwnd, client);
  pump();
}

void BadInput::click_row(int row) {
  CRect rect;
  list().GetItemRect(row, &rect, LVIR_BOUNDS);
  click(list().m_hWnd, CPoint(rect.left + 20, rect.CenterPoint().y));
}

void BadInput::key(UINT vk, unsigned modifiers) {
  host().key(vk, modifiers);
  pump();
}

void BadInput::open(int row) {
  click_row(row);
  key(VK_RIGHT);
}

void BadInput::leave() {
  ::SetFocus(::GetDlgItem(dialog_.m_hWnd, IDOK));
  pump();
}

bool BadInput::editors_closed() const {
  const CZelmorCtrl& l = list();
  return l.m_nControlItem == -1 && !l.m_pCombo && !l.m_pEdit && !l.m_pSpin && !l.m_pButton && !l.m_pDateTime &&
         !l.m_pIPAddress;
}

}  // namespace bad_input
