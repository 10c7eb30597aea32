// What a user does to the options list and the dialogs it opens, through the headless host:
// each step runs what it queued before it returns.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "control/zelmor_ctrl.h"
#include "platform/host/headless/headless_host.h"

namespace support {

// Clicks a row's label, which commits the row before and opens this one, then Right moves the
// focus into the row's editor.
inline void open_row(zelmor::HeadlessHost& host, CZelmorCtrl& list, int row) {
  CRect r;
  ASSERT_TRUE(list.GetItemRect(row, &r, LVIR_LABEL));
  host.click(list.m_hWnd, r.CenterPoint()).pump();
  host.key(VK_RIGHT).pump();
}

// Replaces the focused text field's whole text: Ctrl+A, then the text typed.
inline void retype(zelmor::HeadlessHost& host, const std::string& text) {
  host.key('A', zelmor::kCtrl).pump();
  host.type(text).pump();
}

// Clicks the middle of a control of the dialog that is open on top.
inline void click_dialog_item(zelmor::HeadlessHost& host, int id) {
  HWND item = ::GetDlgItem(::GetActiveWindow(), id);
  ASSERT_NE(item, nullptr);
  CRect r;
  ::GetClientRect(item, &r);
  host.click(item, r.CenterPoint()).pump();
}

}  // namespace support
