// An options list in a dialog made from the demonstration's main dialog template, driven on the
// headless host through the dialog manager as the program's own message loop drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "control/zelmor_ctrl.h"
#include "platform/classlib/dialog.h"
#include "platform/host/headless/headless_host.h"

namespace support {

// The template's OK, Cancel and list, the list bound to m_list.
class OptionsDialog : public CDialog {
 public:
  CZelmorCtrl m_list;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};

// A fixture's user: clicks and keys through the headless host, each followed by a pump. The
// fixture says which list its rows are in.
class DialogDriver : public ::testing::Test {
 public:
  virtual CZelmorCtrl& list() = 0;
  virtual const CZelmorCtrl& list() const = 0;

  // The demonstration's resources and the common controls, as the program registers them.
  static void register_resources();
  // Runs everything queued, with keys going through the dialog manager, until nothing is left.
  void pump();
  void click(HWND hwnd, POINT client);
  void click_centre(HWND hwnd);
  void click_row(int row);
  void key(UINT vk, unsigned modifiers = zelmor::kNoModifiers);
  void type(const std::string& text);
  // Clicks the row and moves into its editor with the right arrow key, as a user does.
  void open(int row);
  // No editor is live.
  bool editors_closed() const;
  std::string value_text(int row) { return list().GetItemText(row, 1).GetString(); }
  HWND focus() const { return ::GetFocus(); }
  zelmor::HeadlessHost& host() { return session_.host(); }

  zelmor::HeadlessSession session_;
};

}  // namespace support
