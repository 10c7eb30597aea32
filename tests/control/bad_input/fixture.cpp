/*
 * Builds the options dialog that the tests drive and swaps it for a fresh one between cases. SetUp
 * and restart create it modeless, which runs OnInitDialog to fill the rows; leave and browse then
 * act on whatever editor is open. One dialog object serves the whole fixture, so restart must
 * destroy its old window before creating another.
 */
#include "tests/control/bad_input/fixture.h"

#include "demo/res/resource.h"

namespace bad_input {

void ListDialog::close(int result) {
  // EndDialog only finishes a modal loop; a modeless dialog would be hidden and keep its window.
  if (m_bModeless) {
    DestroyWindow();
  } else {
    EndDialog(result);
  }
}

BOOL ListDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  // Labels follow the order of Row, so position and row number agree: "File", the fifth, is
  // kFileRow, 4. The rows must exist before editors are attached.
  support::insert_labels(m_list, {"Edit", "Combo", "Editable", "Spin", "File", "Folder", "Colour", "Font", "Date",
                                  "Time", "Address", "Boolean", "Plain"});
  using support::Kind;
  support::attach_rows(m_list, {{kEditRow, Kind::edit},
                                {kSpinRow, Kind::spin},
                                {kFileRow, Kind::file},
                                {kFolderRow, Kind::folder},
                                {kColourRow, Kind::colour},
                                {kFontRow, Kind::font},
                                {kDateRow, Kind::date},
                                {kTimeRow, Kind::time},
                                {kAddressRow, Kind::address},
                                {kBooleanRow, Kind::boolean}});
  m_list.AttachComboBox(kComboRow, RUNTIME_CLASS(FruitCombo), 0);
  m_list.AttachComboBox(kEditableRow, RUNTIME_CLASS(EditableFruitCombo), 0);

  m_list.SetEditText(kEditRow, "alpha");
  m_list.SetComboText(kComboRow, "Banana");
  m_list.SetComboText(kEditableRow, "Kiwi");
  m_list.SetEditText(kSpinRow, "42");
  m_list.SetFileEditText(kFileRow, "/tmp/a.txt");
  m_list.SetFolderEditText(kFolderRow, "/tmp");
  m_list.SetItemColor(kColourRow, RGB(0x12, 0xAB, 0xCD));
  const LOGFONT font = support::serif_font();
  m_list.SetItemFont(kFontRow, &font);
  m_list.SetItemDateTime(kDateRow, kStoredTime);
  m_list.SetItemDateTime(kTimeRow, kStoredTime);
  // High byte first: 0x0A is 10 and the last byte 1, giving 10.0.0.1.
  m_list.SetItemIPAddress(kAddressRow, 0x0A000001);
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

HWND BadInput::browse(const std::function<void(HWND dialog)>& inside) {
  HWND shown = nullptr;
  // Queued before the click, which runs the browse dialog's own loop and returns once that has
  // ended. The result stays null if the action never ran.
  host().when_idle([&] {
    shown = ::GetActiveWindow();
    inside(shown);
  });
  CRect button;
  // Needs an open row that has a button.
  list().m_pButton->GetClientRect(&button);
  click(list().m_pButton->m_hWnd, button.CenterPoint());
  return shown;
}

}  // namespace bad_input
