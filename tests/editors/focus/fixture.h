// An options list in a modeless dialog made from the demonstration's main dialog template, with
// one more push button, driven through the dialog manager as a user would: rows of every
// editor kind whose commit hooks are counted.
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

namespace editors_focus {

// How often each commit hook ran since the fixture was set up.
struct HookCounts {
  int edit = 0;
  int combo = 0;
  int date = 0;
  int ip = 0;
  int total() const { return edit + combo + date + ip; }
};
extern HookCounts g_hooks;

class CountingEdit : public CZelmorEdit {
  DECLARE_DYNCREATE(CountingEdit)
 public:
  void OnEditChanged() override { ++g_hooks.edit; }
};

// A drop-down list of "Apple", "Banana" and "Cherry".
class FruitCombo : public CZelmorCombo {
  DECLARE_DYNCREATE(FruitCombo)
 public:
  void OnSelChanged() override { ++g_hooks.combo; }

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
  kEditRow,          // edit "alpha"
  kFileRow,          // file edit "/tmp/a.txt" with a browse button
  kSpinRow,          // spin edit "42"
  kComboRow,         // drop-down list "Banana"
  kEditableRow,      // editable combo "Kiwi"
  kComboButtonRow,   // drop-down list "Cherry" with a browse button
  kDateRow,          // date 2024-03-05 14:07:09
  kTimeRow,          // time, same value
  kAddressRow,       // 10.0.0.1
  kColourRow,        // a browse button alone
  kRowCount
};

constexpr int kOtherButtonId = 1200;

// The dialog: the template's OK, Cancel and list, and an "Other" push button after them in
// tab order. OK and Cancel are counted instead of ending the dialog.
class FocusDialog : public CDialog {
 public:
  CZelmorCtrl m_list;
  HWND m_hOther = nullptr;
  int m_nOk = 0;
  int m_nCancel = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override { ++m_nOk; }
  void OnCancel() override { ++m_nCancel; }
};

class EditorsFocus : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:

  // A fresh dialog with the rows' first values, hook counts at 0.
  void restart();
  // Runs everything queued, with keys going through the dialog manager as in the program's
  // own message loop.
  void pump();
  void click(HWND hwnd, POINT client);
  void click_centre(HWND hwnd);
  void click_row(int row);
  void key(UINT vk, unsigned modifiers = zelmor::kNoModifiers);
  void type(const std::string& text);
  // Clicks the row, then moves into its editor with the right arrow key, as a user does.
  void open(int row);

  // No editor is live.
  bool editors_closed() const;
  std::string value_text(int row) { return list().GetItemText(row, 1).GetString(); }
  CZelmorCtrl& list() { return dialog_.m_list; }
  const CZelmorCtrl& list() const { return dialog_.m_list; }
  HWND focus() const { return ::GetFocus(); }
  zelmor::HeadlessHost& host() { return session_.host(); }

  zelmor::HeadlessSession session_;
  FocusDialog dialog_;
};

}  // namespace editors_focus
