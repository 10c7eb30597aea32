/*
 * Builds the dialog the focus tests run in: a list whose rows cover the editor kinds, filled with
 * known values, and an extra button that can take the focus away from the list. SetUp registers
 * the resources and calls restart, which replaces an existing dialog, clears the shared counters
 * in g_hooks and creates a new one; creation runs OnInitDialog, where the rows are attached and
 * filled.
 */
#include "tests/editors/focus/fixture.h"

#include "demo/res/resource.h"

namespace editors_focus {

using support::EditableFruitCombo;
using support::FruitCombo;

// The second name must be the real C++ base: IsDerivedFrom follows this link, and the list creates
// editors from the run-time class.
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
  // GetWindowRect answers in screen coordinates, but a child window is placed in its parent's
  // client coordinates.
  ScreenToClient(&ok);
  m_hOther = ::CreateWindowEx(0, "Button", "Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, ok.top, ok.Width(),
                              ok.Height(), m_hWnd, reinterpret_cast<HMENU>(kOtherButtonId), nullptr, nullptr);
  // The position of a label is its row number, so the order must match the row constants; restart
  // checks the count against kRowCount.
  support::insert_labels(
      m_list, {"Edit", "File", "Spin", "Combo", "Editable", "Combo button", "Date", "Time", "Address", "Colour"});
  using support::Kind;
  const support::Classes counting{.edit = RUNTIME_CLASS(CountingEdit),
                                  .combo = RUNTIME_CLASS(CountingCombo),
                                  .spin = RUNTIME_CLASS(CZelmorSpinCtrl),
                                  .button = RUNTIME_CLASS(CZelmorBrowseButton),
                                  .date = RUNTIME_CLASS(CountingDate),
                                  .time = RUNTIME_CLASS(CountingTime),
                                  .address = RUNTIME_CLASS(CountingIP)};
  support::attach_rows(m_list,
                       {{kEditRow, Kind::edit},
                        {kFileRow, Kind::file},
                        {kSpinRow, Kind::spin},
                        {kComboRow, Kind::combo},
                        {kComboButtonRow, Kind::combo_button},
                        {kDateRow, Kind::date},
                        {kTimeRow, Kind::time},
                        {kAddressRow, Kind::address},
                        {kColourRow, Kind::colour}},
                       counting);
  // Attached separately because the class set above has a single combo slot, already taken by
  // CountingCombo.
  m_list.AttachComboBox(kEditableRow, RUNTIME_CLASS(CountingEditableCombo), 0);

  m_list.SetEditText(kEditRow, "alpha");
  m_list.SetFileEditText(kFileRow, "/tmp/a.txt");
  m_list.SetEditText(kSpinRow, "42");
  m_list.SetComboText(kComboRow, "Banana");
  m_list.SetComboText(kEditableRow, "Kiwi");
  m_list.SetComboText(kComboButtonRow, "Cherry");
  m_list.SetItemDateTime(kDateRow, support::kStoredTime);
  m_list.SetItemDateTime(kTimeRow, support::kStoredTime);
  // 0x0A000001 is 10.0.0.1.
  m_list.SetItemIPAddress(kAddressRow, 0x0A000001);
  m_list.SetItemColor(kColourRow, RGB(0x12, 0xAB, 0xCD));
  return TRUE;
}

void EditorsFocus::SetUp() {
  register_resources();
  restart();
}

void EditorsFocus::restart() {
  if (dialog_.GetSafeHwnd() != nullptr) dialog_.DestroyWindow();
  // Delivers what the old dialog left in the queue before the counters are cleared, so it cannot
  // count towards the new one.
  pump();
  g_hooks = HookCounts{};
  dialog_.m_nOk = dialog_.m_nCancel = 0;
  ASSERT_TRUE(dialog_.Create(IDD_APP_DIALOG));
  pump();
  ASSERT_NE(dialog_.m_hOther, nullptr);
  ASSERT_EQ(list().GetItemCount(), kRowCount);
}

void EditorsFocus::TearDown() {
  // A test may already have closed the dialog.
  if (dialog_.GetSafeHwnd() != nullptr) dialog_.DestroyWindow();
}

}  // namespace editors_focus
