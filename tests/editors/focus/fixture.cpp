#include "tests/editors/focus/fixture.h"

#include "demo/res/resource.h"

namespace editors_focus {

using support::EditableFruitCombo;
using support::FruitCombo;

IMPLEMENT_DYNCREATE(CountingEdit, CZelmorEdit)
IMPLEMENT_DYNCREATE(CountingCombo, FruitCombo)
IMPLEMENT_DYNCREATE(CountingEditableCombo, EditableFruitCombo)
IMPLEMENT_DYNCREATE(CountingDate, CZelmorDateCtrl)
IMPLEMENT_DYNCREATE(CountingTime, CZelmorTimeCtrl)
IMPLEMENT_DYNCREATE(CountingIP, CZelmorIPAddressCtrl)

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
  m_list.AttachComboBox(kComboRow, RUNTIME_CLASS(CountingCombo), 0);
  m_list.SetComboText(kComboRow, "Banana");
  m_list.AttachComboBox(kEditableRow, RUNTIME_CLASS(CountingEditableCombo), 0);
  m_list.SetComboText(kEditableRow, "Kiwi");
  m_list.AttachOpaqueBrowser(kComboButtonRow, RUNTIME_CLASS(CountingCombo), RUNTIME_CLASS(CZelmorBrowseButton), 0);
  m_list.SetComboText(kComboButtonRow, "Cherry");
  m_list.AttachDateTime(kDateRow, RUNTIME_CLASS(CountingDate), 0);
  m_list.SetItemDateTime(kDateRow, support::kStoredTime);
  m_list.AttachDateTime(kTimeRow, RUNTIME_CLASS(CountingTime), 0);
  m_list.SetItemDateTime(kTimeRow, support::kStoredTime);
  m_list.AttachIPAddress(kAddressRow, RUNTIME_CLASS(CountingIP), 0);
  m_list.SetItemIPAddress(kAddressRow, 0x0A000001);
  m_list.AttachColorSelector(kColourRow, RUNTIME_CLASS(CZelmorBrowseButton), 0, TRUE);
  m_list.SetItemColor(kColourRow, RGB(0x12, 0xAB, 0xCD));
  return TRUE;
}

void EditorsFocus::SetUp() {
  register_resources();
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

}  // namespace editors_focus
