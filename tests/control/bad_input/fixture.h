// An options list in a dialog made from the demonstration's main dialog template, with one row
// of every kind edited by the library's own editor classes, for driving it with bad input and
// with actions that run inside nested loops.
#pragma once

#include <functional>
#include <string>

#include "tests/support/dialog_driver.h"
#include "tests/support/editor_rows.h"

namespace bad_input {

using support::EditableFruitCombo;
using support::FruitCombo;
using support::kStoredTime;

enum Row {
  kEditRow,      // edit "alpha"
  kComboRow,     // drop-down list "Banana"
  kEditableRow,  // editable combo "Kiwi"
  kSpinRow,      // spin edit "42"
  kFileRow,      // file edit "/tmp/a.txt" with a browse button
  kFolderRow,    // folder edit "/tmp" with a browse button
  kColourRow,    // colour RGB(0x12, 0xAB, 0xCD)
  kFontRow,      // font "Serif"
  kDateRow,      // date 2024-03-05 14:07:09
  kTimeRow,      // time, same value
  kAddressRow,   // 10.0.0.1
  kBooleanRow,   // boolean combo "True"
  kPlainRow,     // no record, "plain"
  kRowCount
};

// The dialog: the template's OK, Cancel and list. OK and Cancel end it (modal) or destroy it
// (modeless).
class ListDialog : public support::OptionsDialog {
 public:
  bool m_bModeless = false;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override { close(IDOK); }
  void OnCancel() override { close(IDCANCEL); }

 private:
  void close(int result);
};

class BadInput : public support::DialogDriver {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh modeless dialog with the rows' first values.
  void restart();
  // Moves the focus to the OK button, which leaves whatever editor is open.
  void leave();
  // Clicks the open row's browse button; `inside` runs in the dialog that opens, given its
  // window, and ends it. Answers the window that was active then.
  HWND browse(const std::function<void(HWND dialog)>& inside);
  CZelmorCtrl& list() override { return dialog_.m_list; }
  const CZelmorCtrl& list() const override { return dialog_.m_list; }

  ListDialog dialog_;
};

}  // namespace bad_input
