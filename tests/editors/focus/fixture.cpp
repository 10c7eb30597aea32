#include "tests/editors/focus/fixture.h"

#include "demo/res/resource.h"
#include "demo/res/resources.h"
#include "platform/controls/controls.h"

namespace editors_focus {

HookCounts g_hooks;

IMPLEMENT_DYNCREATE(CountingEdit, CZelmorEdit)
IMPLEMENT_DYNCREATE(FruitCombo, CZelmorCombo)
IMPLEMENT_DYNCREATE(EditableFruitCombo, FruitCombo)
IMPLEMENT_DYNCREATE(CountingDate, CZelmorDateCtrl)
IMPLEMENT_DYNCREATE(CountingTime, CZelmorTimeCtrl)
IMPLEMENT_DYNCREATE(CountingIP, CZelmorIPAddressCtrl)

BEGIN_MESSAGE_MAP(FruitCombo, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int FruitCombo::OnCreate(LPCREATESTRUCT cs) {
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  for (const char* fruit : {"Apple", "Banana", "Cherry"}) AddString(fruit);
  return 0;
}

void FocusDialog::DoDataExchange(CDataExchange* dx) { DDX_Control(dx, IDC_OPTIONS_LIST, m_list); }

BOOL FocusDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect ok;
  ::GetWindowRect(::GetDlgItem(m_hWnd, IDOK), &ok);
  ScreenToClient(&ok);
  m_hOther = ::CreateWindowEx(0, "Button", "Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, ok.top, ok.Width(),
                              ok.Height(), m_hWnd, reinterpret_cast<HMENU>(kOtherButtonId), nullptr, nullptr);
  const char* labels[kRowCount] = {"Edit", "File", "Spin", "Combo", "Editable", "Combo button",
                                   "Date", "Time", "Address", "Colour"};
  for (int i = 0; i < kRowCount; ++i) m_list.InsertItem(i, labels[i]);
  m_list.AttachEditBox(kEditRow, RUNTIME_CLASS(CountingEdit), 0);
  m_list.SetEditText(kEditRow, "alpha");
  m_list.AttachFileEditBox(kFileRow, RUNTIME_CLASS(CountingEdit), RUNTIME_CLASS(CZelmorBrowseButton), 0);
  m_list.SetFileEditText(kFileRow, "/tmp/a.txt");
  m_list.AttachSpinEdit(kSpinRow, RUNTIME_CLASS(CountingEdit), RUNTIME_CLASS(CZelmorSpinCtrl), 0);
  m_list.SetEditText(kSpinRow, "42");
  m_list.AttachComboBox(kComboRow, RUNTIME_CLASS(FruitCombo), 0);
  m_list.SetComboText(kComboRow, "Banana");
  m_list.AttachComboBox(kEditableRow, RUNTIME_CLASS(EditableFruitCombo), 0);
  m_list.SetComboText(kEditableRow, "Kiwi");
  m_list.AttachOpaqueBrowser(kComboButtonRow, RUNTIME_CLASS(FruitCombo), RUNTIME_CLASS(CZelmorBrowseButton), 0);
  m_list.SetComboText(kComboButtonRow, "Cherry");
  const SYSTEMTIME stored{2024, 3, 2, 5, 14, 7, 9, 0};
  m_list.AttachDateTime(kDateRow, RUNTIME_CLASS(CountingDate), 0);
  m_list.SetItemDateTime(kDateRow, stored);
  m_list.AttachDateTime(kTimeRow, RUNTIME_CLASS(CountingTime), 0);
  m_list.SetItemDateTime(kTimeRow, stored);
  m_list.AttachIPAddress(kAddressRow, RUNTIME_CLASS(CountingIP), 0);
  m_list.SetItemIPAddress(kAddressRow, 0x0A000001);
  m_list.AttachColorSelector(kColourRow, RUNTIME_CLASS(CZelmorBrowseButton), 0, TRUE);
  m_list.SetItemColor(kColourRow, RGB(0x12, 0xAB, 0xCD));
  return TRUE;
}

void EditorsFocus::SetUp() {
  register_demo_resources();
  InitCommonControls();
  restart();
}

void EditorsFocus::restart() {
  if (dialog_.GetSafeHwnd() != nullptr) dialog_.DestroyWindow();
  pump();
  g_hooks = HookCounts{};
  dialog_.m_nOk = dialog_.m_nCancel = 0;
  ASSERT_TRUE(dialog_.Create(IDD_APP_DIALOG));
  pump();
  ASSERT_NE(dialog_.m_hOther, nullptr);
  ASSERT_EQ(list().GetItemCount(), kRowCount);
}

void EditorsFocus::TearDown() {
  if (dialog_.GetSafeHwnd() != nullptr) dialog_.DestroyWindow();
}

void EditorsFocus::pump() {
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
    // What is left (idle work, temporary objects) runs as the loop goes idle.
    host().pump();
    if (!any) break;
  }
}

void EditorsFocus::click(HWND hwnd, POINT client) {
  // Apart in time, so that two clicks at one place are not a double click.
  host().advance(1000);
  host().click(hwnd, client);
  pump();
}

void EditorsFocus::click_centre(HWND hwnd) {
  CRect rect;
  ::GetClientRect(hwnd, &rect);
  click(hwnd, rect.CenterPoint());
}

void EditorsFocus::click_row(int row) {
  CRect rect;
  list().GetItemRect(row, &rect, LVIR_BOUNDS);
  click(list().m_hWnd, CPoint(rect.left + 20, rect.CenterPoint().y));
}

void EditorsFocus::key(UINT vk, unsigned modifiers) {
  host().key(vk, modifiers);
  pump();
}

void EditorsFocus::type(const std::string& text) {
  host().type(text);
  pump();
}

void EditorsFocus::open(int row) {
  click_row(row);
  key(VK_RIGHT);
}

bool EditorsFocus::editors_closed() const {
  const CZelmorCtrl& l = list();
  return l.m_nControlItem == -1 && !l.m_pCombo && !l.m_pEdit && !l.m_pSpin && !l.m_pButton && !l.m_pDateTime &&
         !l.m_pIPAddress;
}

}  // namespace editors_focus
