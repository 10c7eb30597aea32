// CDateTimeCtrl and CMonthCalCtrl over their windows.
#include "platform/classlib/datetimectrl.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"
#include "platform/nls/nls.h"
#include "tests/support/plain_window.h"
#include "tests/support/time.h"

namespace {

class DateTimeCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelmor::install_gdi();
    parent_ = support::make_plain_window(400, 300, POINT{50, 50});
  }

  // Built before SetUp runs and destroyed after a test's local controls are gone, so the host is
  // there for as long as a test makes and uses windows.
  zelmor::HeadlessSession session_;
  HWND parent_ = nullptr;
};

TEST_F(DateTimeCtrlTest, PickerValueFormatAndDroppedDownCalendar) {
  CDateTimeCtrl picker;
  // DTS_SHOWNONE is what lets the picker hold no date; the GDT_NONE check at the end depends on
  // it.
  ASSERT_TRUE(
      picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHOWNONE, RECT{10, 10, 170, 34}, CWnd::FromHandle(parent_), 105));
  EXPECT_EQ(picker.GetDlgCtrlID(), 105);

  const SYSTEMTIME date = support::make_dated(2024, 2, 10);
  EXPECT_TRUE(picker.SetTime(&date));
  SYSTEMTIME out{};
  EXPECT_EQ(picker.GetTime(&out), static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(out.wYear, 2024);
  EXPECT_EQ(out.wDay, 10);
  EXPECT_TRUE(picker.SetFormat("yyyy-MM-dd"));
  CString text;
  picker.GetWindowText(text);
  EXPECT_STREQ(text, "2024-02-10");

  EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);
  picker.SetFocus();
  // The key arrives through the host's input, so the picker needs the focus first, and pump has to
  // deliver it before the calendar is looked up.
  session_->key(VK_F4).pump();
  CMonthCalCtrl* calendar = picker.GetMonthCalCtrl();
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(calendar->IsKindOf(RUNTIME_CLASS(CMonthCalCtrl)));
  // Asking again while the calendar is open must give the same wrapper object, bound to the window
  // that DTM_GETMONTHCAL reports.
  EXPECT_EQ(calendar, picker.GetMonthCalCtrl());
  EXPECT_EQ(calendar->m_hWnd, reinterpret_cast<HWND>(picker.SendMessage(DTM_GETMONTHCAL)));
  SYSTEMTIME shown{};
  EXPECT_TRUE(calendar->GetCurSel(shown));
  EXPECT_EQ(shown.wDay, 10);
  session_->key(VK_ESCAPE).pump();
  EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);

  EXPECT_TRUE(picker.SetTime(nullptr));
  EXPECT_EQ(picker.GetTime(&out), static_cast<DWORD>(GDT_NONE));
}

TEST_F(DateTimeCtrlTest, StandaloneCalendarSelection) {
  CMonthCalCtrl calendar;
  ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 250, 200}, CWnd::FromHandle(parent_), 7));
  EXPECT_TRUE(calendar.SetCurSel(support::make_dated(2030, 7, 14)));
  // June has 30 days, so the 31st is refused; the reads below show that the refusal leaves 14 July
  // 2030 selected.
  EXPECT_FALSE(calendar.SetCurSel(support::make_dated(2030, 6, 31)));
  SYSTEMTIME selected{};
  EXPECT_TRUE(calendar.GetCurSel(selected));
  EXPECT_EQ(selected.wYear, 2030);
  EXPECT_EQ(selected.wMonth, 7);
  EXPECT_EQ(selected.wDay, 14);
  EXPECT_EQ(CMonthCalCtrl::FromHandle(calendar.m_hWnd), &calendar);
}

}  // namespace
