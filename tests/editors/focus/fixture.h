// An options list in a modeless dialog made from the demonstration's main dialog template, with
// one more push button, driven through the dialog manager as a user would: rows of every
// editor kind whose commit hooks are counted.
#pragma once

#include "tests/support/dialog_driver.h"
#include "tests/support/editor_rows.h"

namespace editors_focus {

using support::g_hooks;
using support::HookCounts;

class CountingEdit : public CZelmorEdit {
  DECLARE_DYNCREATE(CountingEdit)
 public:
  void OnEditChanged() override { ++g_hooks.edit; }
};

// The fruit combos, counting their selection hook.
class CountingCombo : public support::FruitCombo {
  DECLARE_DYNCREATE(CountingCombo)
 public:
  void OnSelChanged() override { ++g_hooks.combo; }
};

class CountingEditableCombo : public support::EditableFruitCombo {
  DECLARE_DYNCREATE(CountingEditableCombo)
 public:
  void OnSelChanged() override { ++g_hooks.combo; }
};

class CountingDate : public CZelmorDateCtrl {
  DECLARE_DYNCREATE(CountingDate)
 public:
  void OnDateTimeChanged() override { ++g_hooks.date; }
};

class CountingTime : public CZelmorTimeCtrl {
  DECLARE_DYNCREATE(CountingTime)
 public:
  void OnDateTimeChanged() override { ++g_hooks.date; }
};

class CountingIP : public CZelmorIPAddressCtrl {
  DECLARE_DYNCREATE(CountingIP)
 public:
  void OnIPAddressChanged() override { ++g_hooks.ip; }
};

enum Row {
  kEditRow,         // edit "alpha"
  kFileRow,         // file edit "/tmp/a.txt" with a browse button
  kSpinRow,         // spin edit "42"
  kComboRow,        // drop-down list "Banana"
  kEditableRow,     // editable combo "Kiwi"
  kComboButtonRow,  // drop-down list "Cherry" with a browse button
  kDateRow,         // date 2024-03-05 14:07:09
  kTimeRow,         // time, same value
  kAddressRow,      // 10.0.0.1
  kColourRow,       // a browse button alone
  kRowCount
};

constexpr int kOtherButtonId = 1200;

// The dialog: the template's OK, Cancel and list, and an "Other" push button after them in
// tab order. OK and Cancel are counted instead of ending the dialog.
class FocusDialog : public support::OptionsDialog {
 public:
  HWND m_hOther = nullptr;
  int m_nOk = 0;
  int m_nCancel = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override { ++m_nOk; }
  void OnCancel() override { ++m_nCancel; }
};

class EditorsFocus : public support::DialogDriver {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // A fresh dialog with the rows' first values, hook counts at 0.
  void restart();
  CZelmorCtrl& list() override { return dialog_.m_list; }
  const CZelmorCtrl& list() const override { return dialog_.m_list; }

  FocusDialog dialog_;
};

}  // namespace editors_focus
