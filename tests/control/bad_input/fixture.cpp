#include "tests/control/bad_input/fixture.h"

#include "demo/res/resource.h"

namespace bad_input {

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
  const LOGFONT font = support::serif_font();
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
  register_resources();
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

void BadInput::leave() {
  ::SetFocus(::GetDlgItem(dialog_.m_hWnd, IDOK));
  pump();
}

}  // namespace bad_input
