// The demonstration's main dialog, run modally, is closed, confirmed or cancelled while one of
// its rows' dialogs (the shoe size, the colour, the file) runs its own loop inside it: both
// loops end, the dialog answers as asked, and nothing that the rows' editors held is used
// after it went.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "demo/app_dlg.h"
#include "demo/res/resource.h"
#include "demo/res/resources.h"
#include "editors/zelmor_browse_button.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"

namespace {

class DemoReentrancy : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    InitCommonControls();
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  zelmor::HeadlessSession session_;
};

void click_centre(zelmor::HeadlessHost& host, HWND hwnd) {
  CRect r;
  ::GetClientRect(hwnd, &r);
  host.advance(1000);
  host.click(hwnd, r.CenterPoint());
}

TEST_F(DemoReentrancy, MainDialogEndsWhileARowsDialogRuns) {
  struct Ending {
    const char* what;
    std::function<void(CAppDlg&)> act;
    INT_PTR result;
  };
  const Ending endings[] = {
      {"close box", [](CAppDlg& d) { d.PostMessage(WM_CLOSE); }, IDCANCEL},
      {"OK", [](CAppDlg& d) { d.PostMessage(WM_COMMAND, IDOK); }, IDOK},
      {"Cancel", [](CAppDlg& d) { d.PostMessage(WM_COMMAND, IDCANCEL); }, IDCANCEL},
  };
  struct Row {
    const char* what;
    int CAppDlg::*index;
  };
  const Row rows[] = {
      {"shoe size", &CAppDlg::m_nShoeSizeItem},
      {"shoe size combo", &CAppDlg::m_nShoeSizeComboItem},
      {"colour", &CAppDlg::m_nColorItem},
      {"file", &CAppDlg::m_nFileItem},
  };
  for (const Ending& e : endings) {
    for (const Row& r : rows) {
      for (UINT inner_key : {VK_ESCAPE, VK_RETURN}) {
        SCOPED_TRACE(testing::Message() << r.what << ", " << e.what << ", inner "
                                        << (inner_key == VK_RETURN ? "OK" : "Cancel"));
        CAppDlg dlg;
        bool opened = false;
        HWND inner = nullptr;
        host().when_idle([&] {
          int row = dlg.*r.index;
          dlg.m_ctrlOptions.EnsureVisible(row, FALSE);
          CRect rect;
          dlg.m_ctrlOptions.GetItemRect(row, &rect, LVIR_BOUNDS);
          host().advance(1000);
          host().click(dlg.m_ctrlOptions.m_hWnd, CPoint(rect.left + 20, rect.CenterPoint().y));
        });
        host().when_idle([&] {
          opened = dlg.m_ctrlOptions.m_pButton != nullptr;
          if (opened) click_centre(host(), dlg.m_ctrlOptions.m_pButton->m_hWnd);
        });
        host().when_idle([&] {
          inner = ::GetActiveWindow();
          e.act(dlg);
        });
        host().when_idle([&] { host().key(inner_key); });
        // With no action left a waiting loop ends as the program would on quitting.
        INT_PTR result = dlg.DoModal();
        EXPECT_EQ(host().pending_actions(), 0u);
        host().pump();
        EXPECT_TRUE(opened);
        EXPECT_NE(inner, dlg.m_hWnd);
        EXPECT_EQ(result, e.result);
        EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
      }
    }
  }
}

}  // namespace
