// A headless options list inside a parent window that reflects the list's notifications, with
// editor classes that count their hooks, for the tests of the list's input, painting, filter,
// categories, description, tips and undo.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "editors/zelmor_spin.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/editor_rows.h"

using support::g_hooks;
using support::HookCounts;

class CountingEdit : public CZelmorEdit {
  DECLARE_DYNCREATE(CountingEdit)
 public:
  ~CountingEdit() override { ++g_hooks.edits_deleted; }
  void OnEditChanged() override { ++g_hooks.edit; }
};

// An edit that closes the editing whenever it loses the focus, as the finished edit editor
// does for a window outside the editing.
class ClosingEdit : public CountingEdit {
  DECLARE_DYNCREATE(ClosingEdit)
 protected:
  afx_msg void OnKillFocus(CWnd* new_focus);
  DECLARE_MESSAGE_MAP()
};

class CountingCombo : public CZelmorBooleanCombo {
  DECLARE_DYNCREATE(CountingCombo)
 public:
  void OnSelChanged() override { ++g_hooks.combo; }
};

// The options list, watching when its private focus message arrives: it must be posted, so
// it is handled only after the click or key that opened the editors.
class WatchedCtrl : public CZelmorCtrl {
 public:
  int focus_messages = 0;
  int focus_messages_inside = 0;  // of those, the ones handled inside a click or key handler

 protected:
  afx_msg LRESULT OnFocusEditor(WPARAM wparam, LPARAM lparam);
  afx_msg BOOL OnClick(NMHDR* header, LRESULT* result);
  afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

 private:
  bool inside_ = false;
};

class OptionsListTest : public ::testing::Test {
 protected:
  // Rows that add_kind_rows makes, one of each kind.
  enum KindRow { kEdit, kCombo, kSpin, kFile, kFolder, kColour, kFont, kTime, kIP, kPlain, kClosing, kKindRows };

  void SetUp() override;
  void TearDown() override;

 public:
  // A new list view of the given size in the parent, subclassed as the options list.
  void make_list(int width = 320, int height = 300);
  // Appends a row with a label and a value text; image is the small image's index.
  int add_row(const std::string& label, const std::string& value = "", int image = -1);
  void add_kind_rows();
  // Appends count edit rows "Row i" / "Value i" of class CountingEdit.
  void add_edit_rows(int count);
  CZelmorItemData* record(int row) { return reinterpret_cast<CZelmorItemData*>(ctrl_->GetItemData(row)); }

  HWND list() const { return ctrl_->m_hWnd; }
  HWND header() const { return ctrl_->m_ctrlHeader.m_hWnd; }
  // Middle of a row's label cell, in list client coordinates.
  POINT label_point(int row);
  // A click well after the previous one, so two never make a double click.
  void click(HWND hwnd, POINT pt) { session_->advance(1000).click(hwnd, pt).pump(); }
  void click_row(int row) { click(list(), label_point(row)); }
  void ctrl_click_row(int row);
  void key(UINT vk) { session_->key(vk).pump(); }
  std::vector<int> selected_rows();
  int focused_row();
  std::string value_text(int row) { return ctrl_->GetItemText(row, 1).str(); }

  zelmor::HeadlessSession session_;
  CWnd parent_;
  std::unique_ptr<WatchedCtrl> ctrl_;
};
