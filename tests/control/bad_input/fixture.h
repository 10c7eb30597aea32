// An options list in a dialog made from the demonstration's main dialog template, with one row
// of every kind edited by the library's own editor classes, for driving it with bad input and
// with actions that run inside nested loops.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "editors/zelmor_spin.h"
#include "platform/classlib/dialog.h"
#include "platform/host/headless/headless_host.h"

namespace bad_input {

// A drop-down list of "Apple", "Banana" and "Cherry".
class FruitCombo : public CZelmorCombo {
  DECLARE_DYNCREATE(FruitCombo)

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

// The same fruit in an editable combo.
class EditableFruitCombo : public FruitCombo {
  DECLARE_DYNCREATE(EditableFruitCombo)
 public:
  DWORD GetWindowStyle() override { return WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN; }
};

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
extern const SYSTEMTIME kStoredTime;

// The dialog: the template's OK, Cancel and list. OK and Cancel end it (modal) or destroy it
// (modeless).
class ListDialog : public CDialog {
 public:
  CZelmorCtrl m_list;
  bool m_bModeless = false;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override { close(IDOK); }
  void OnCancel() override { close(IDCANCEL); }

 private:
  void close(int result);
};

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A fresh modeless dialog with the rows' first values.
  void restart();
  // Runs everything queued, with keys going through the dialog manager.
  void pump();
  void click(HWND hwnd, POINT client);
  void click_row(int row);
  void key(UINT vk, unsigned modifiers = zelmor::kNoModifiers);
  // Clicks the row and moves into its editor with the right arrow key, as a user does.
  void open(int row);
  // Moves the focus to the OK button, which leaves whatever editor is open.
  void leave();
  // No editor is live.
  bool editors_closed() const;
  std::string value_text(int row) { return list().GetItemText(row, 1).GetString(); }
  CZelmorCtrl& list() { return dialog_.m_list; }
  const CZelmorCtrl& list() const { return dialog_.m_list; }
  zelmor::HeadlessHost& host() { return session_.host(); }

  zelmor::HeadlessSession session_;
  ListDialog dialog_;
};

}  // namespace bad_input
