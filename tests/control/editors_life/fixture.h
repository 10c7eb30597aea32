// A list of option rows of every kind in a top-level window on the headless host, and editor
// classes that count their commit hooks and record where the control created their windows.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/host/headless/headless_host.h"
#include "tests/support/editor_rows.h"

namespace editors_life {

using support::g_hooks;
using support::HookCounts;

// An editor window as the control asked for it, before the window existed.
struct Made {
  const CWnd* editor;
  CRect rect;  // in the list's client coordinates
  UINT id;
  HWND parent;
  DWORD style;
  DWORD ex_style;
};
extern std::vector<Made> g_made;
// The last creation recorded for an editor object, or null.
const Made* made_for(const CWnd* editor);
void record_creation(const CWnd* editor, const CREATESTRUCT& cs);

class TestEdit : public CZelmorEdit {
  DECLARE_DYNCREATE(TestEdit)
 public:
  void OnEditChanged() override {
    ++g_hooks.edit;
    g_hooks.edit_row = m_nItem;
  }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    record_creation(this, cs);
    return CZelmorEdit::PreCreateWindow(cs);
  }
};

// An edit that closes the editors when the focus leaves it for anything but its button, as the
// edit editor's own handling does; with destroy_directly it only destroys them, uncommitted.
class KeenEdit : public TestEdit {
  DECLARE_DYNCREATE(KeenEdit)
 public:
  static bool destroy_directly;

 protected:
  afx_msg void OnKillFocus(CWnd* new_focus);
  DECLARE_MESSAGE_MAP()
};

// An edit whose window cannot be made.
class BrokenEdit : public TestEdit {
  DECLARE_DYNCREATE(BrokenEdit)
 public:
  BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};

// The fruit combo, counting its selection hook.
class TestCombo : public support::FruitCombo {
  DECLARE_DYNCREATE(TestCombo)
 public:
  void OnSelChanged() override { ++g_hooks.combo; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    record_creation(this, cs);
    return support::FruitCombo::PreCreateWindow(cs);
  }
};

class TestSpin : public CZelmorSpinCtrl {
  DECLARE_DYNCREATE(TestSpin)
 public:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    record_creation(this, cs);
    return CZelmorSpinCtrl::PreCreateWindow(cs);
  }
};

// A button 24 pixels wide that notes whether it still had a partner when its window went.
class TestButton : public CZelmorBrowseButton {
  DECLARE_DYNCREATE(TestButton)
 public:
  static int destroyed_with_partner;
  int GetWidth() override { return 24; }
  void OnChange() override { ++g_hooks.button; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    record_creation(this, cs);
    return CZelmorBrowseButton::PreCreateWindow(cs);
  }

 protected:
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()
};

class TestDate : public CZelmorDateCtrl {
  DECLARE_DYNCREATE(TestDate)
 public:
  void OnDateTimeChanged() override { ++g_hooks.date; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    record_creation(this, cs);
    return CZelmorDateCtrl::PreCreateWindow(cs);
  }
};

class TestTime : public CZelmorTimeCtrl {
  DECLARE_DYNCREATE(TestTime)
 public:
  void OnDateTimeChanged() override { ++g_hooks.date; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    record_creation(this, cs);
    return CZelmorTimeCtrl::PreCreateWindow(cs);
  }
};

class TestIP : public CZelmorIPAddressCtrl {
  DECLARE_DYNCREATE(TestIP)
 public:
  void OnIPAddressChanged() override { ++g_hooks.ip; }
  BOOL PreCreateWindow(CREATESTRUCT& cs) override {
    record_creation(this, cs);
    return CZelmorIPAddressCtrl::PreCreateWindow(cs);
  }
};

// The rows every test starts with; their labels begin with different letters so that typing a
// letter in the list selects one of them.
enum Row {
  kEditRow,     // edit "alpha"
  kComboRow,    // combo "Banana" (label "Basket")
  kSpinRow,     // spin edit "42"
  kPathRow,     // file edit "/tmp" with a button
  kColourRow,   // colour RGB(0x12, 0xAB, 0xCD)
  kFontRow,     // font "Serif"
  kDateRow,     // date 2024-03-05 14:07:09
  kTimeRow,     // time, same value
  kAddressRow,  // IP 1.2.3.4
  kOpaqueRow,   // a button alone, text "opaque"
  kPlainRow,    // no record, text "plain"
  kQuietRow,    // combo with a button, "Cherry"
  kKeenRow,     // KeenEdit "keen"
  kBrokenRow,   // BrokenEdit "broken"
  kRowCount
};
using support::kStoredTime;

class EditorsLife : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Deletes every row and makes the rows above again.
  void make_rows();
  // Clicks the middle of a row's label cell and lets everything that follows run.
  void click_row(int row);
  // Clicks into a window (an editor) near its left end.
  void click_into(const CWnd* wnd);
  // A window's rectangle in the list's client coordinates.
  CRect rect_in_list(const CWnd* wnd);
  CRect item_rect(int row);
  zelmor::HeadlessHost& host() { return session_.host(); }

  zelmor::HeadlessSession session_;
  CWnd parent_;
  CZelmorCtrl list_;
  CWnd other_;  // another control of the window, a push button
};

}  // namespace editors_life
