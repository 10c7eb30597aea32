// The members of the smaller control objects (header, IP address, calendar, date-time picker,
// static icon, tooltip) against real controls, checking what the control then shows or answers.
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/datetimectrl.h"
#include "platform/classlib/dc.h"
#include "platform/classlib/headerctrl.h"
#include "platform/classlib/ipaddressctrl.h"
#include "platform/classlib/static.h"
#include "platform/classlib/tooltipctrl.h"
#include "platform/host/headless/headless_host.h"

namespace {

// Gives each test a headless session and a visible popup to be the control's parent. The session
// is declared before the window object, so it is constructed first and destroyed last. Tests that
// send keys or advance the clock call pump() before they check the outcome.
class ControlMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    wc.lpszClassName = "ControlMembersParent";
    RegisterClass(&wc);
    ASSERT_TRUE(
        holder.CreateEx(0, "ControlMembersParent", "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
  }
  // Runs before the members are destroyed, so the window goes while the session still exists.
  void TearDown() override { holder.DestroyWindow(); }
  zelmor::HeadlessSession session;
  CWnd holder;  // a permanent object: a temporary one would go when the loop is next idle
  CWnd* parent = &holder;
};

// The item keeps the pointer, not a copy, so the buffer must outlive it. The mask tells the header
// that both the text and the width are set.
HDITEM text_item(char* text, int width) {
  HDITEM item{};
  item.mask = HDI_TEXT | HDI_WIDTH;
  item.pszText = text;
  item.cxy = width;
  return item;
}

TEST_F(ControlMembers, HeaderItems) {
  CHeaderCtrl header;
  ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 0, 300, 20), parent, 1));
  char name[] = "Name", value[] = "Value", first[] = "First";
  HDITEM a = text_item(name, 100), b = text_item(value, 80), c = text_item(first, 50);
  EXPECT_EQ(header.InsertItem(0, &a), 0);
  EXPECT_EQ(header.InsertItem(9, &b), 1);  // past the end appends
  EXPECT_EQ(header.InsertItem(0, &c), 0);
  // The second insert at 0 pushes the others up, so the order is now First (50), Name (100), Value
  // (80).
  EXPECT_EQ(header.GetItemCount(), 3);

  CRect r;
  // Item 1 is Name: it starts where First ends, at 50, and ends at 50 + 100 = 150.
  ASSERT_TRUE(header.GetItemRect(1, &r));
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.right, 150);
  EXPECT_FALSE(header.GetItemRect(3, &r));

  HDITEM wider{};
  // With HDI_WIDTH alone in the mask the null pszText is not taken as a new text.
  wider.mask = HDI_WIDTH;
  wider.cxy = 120;
  EXPECT_TRUE(header.SetItem(0, &wider));
  header.GetItemRect(1, &r);
  EXPECT_EQ(r.left, 120);  // the items after it move along
  EXPECT_FALSE(header.SetItem(7, &wider));

  // Removing First makes Name item 0, which the text read below relies on.
  EXPECT_TRUE(header.DeleteItem(0));
  EXPECT_FALSE(header.DeleteItem(5));
  char read[16] = "";
  HDITEM back{};
  back.mask = HDI_TEXT;
  back.pszText = read;
  // The header copies the text into the caller's buffer, and this is the limit for that copy.
  back.cchTextMax = sizeof read;
  header.GetItem(0, &back);
  EXPECT_STREQ(read, "Name");
  EXPECT_EQ(header.GetItemCount(), 2);
}

TEST_F(ControlMembers, IpAddressFieldRangeBringsTypedNumbersWithin) {
  CIPAddressCtrl address;
  ASSERT_TRUE(address.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 34), parent, 2));
  // The range is applied when the field loses the focus, not while typing: the 5 entered below
  // becomes 10.
  address.SetFieldRange(0, 10, 20);
  // The limits are swapped into 100 to 200, so a typed 250 comes back as 200.
  address.SetFieldRange(1, 200, 100);  // given the wrong way round
  address.SetFieldRange(7, 1, 2);      // no such field: nothing changes
  address.SetFieldFocus(0);
  session->type("5").pump();
  address.SetFieldFocus(1);  // field 0 loses the focus
  session->type("250").pump();
  address.SetFieldFocus(2);
  session->type("250").pump();
  // Takes the focus out of field 2, so its number goes through the same check as the other two.
  parent->SetFocus();
  BYTE f0 = 0, f1 = 0, f2 = 0, f3 = 0;
  address.GetAddress(f0, f1, f2, f3);
  EXPECT_EQ(f0, 10);
  EXPECT_EQ(f1, 200);
  EXPECT_EQ(f2, 250);  // the whole byte is allowed by default
}

TEST_F(ControlMembers, CalendarTodayColoursAndSize) {
  CMonthCalCtrl calendar;
  ASSERT_TRUE(calendar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 250), parent, 3));
  SYSTEMTIME day{};
  // 2024 is a leap year, so 29 February is a date and the 30th used below is not.
  day.wYear = 2024, day.wMonth = 2, day.wDay = 29;
  calendar.SetToday(&day);
  SYSTEMTIME today{};
  ASSERT_TRUE(calendar.SendMessage(MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(&today)));
  EXPECT_EQ(today.wYear, 2024);
  EXPECT_EQ(today.wMonth, 2);
  EXPECT_EQ(today.wDay, 29);
  SYSTEMTIME invalid = day;
  invalid.wDay = 30;
  calendar.SetToday(&invalid);  // not a date: today is the current date again
  calendar.SendMessage(MCM_GETTODAY, 0, reinterpret_cast<LPARAM>(&today));
  // The current date depends on when the test runs, so this only rules out the refused one.
  EXPECT_FALSE(today.wYear == 2024 && today.wMonth == 2 && today.wDay == 30);

  // The default is read from the control, so the test does not depend on its value.
  COLORREF before = static_cast<COLORREF>(calendar.SendMessage(MCM_GETCOLOR, MCSC_MONTHBK));
  EXPECT_EQ(calendar.SetColor(MCSC_MONTHBK, RGB(1, 2, 3)), before);
  EXPECT_EQ(calendar.SetColor(MCSC_MONTHBK, RGB(4, 5, 6)), RGB(1, 2, 3));
  // An unknown colour index answers -1, which no RGB() value equals because RGB() leaves the top
  // byte zero.
  EXPECT_EQ(calendar.SetColor(99, RGB(1, 1, 1)), static_cast<COLORREF>(-1));

  CRect least;
  ASSERT_TRUE(calendar.GetMinReqRect(&least));
  // The exact size depends on the font, so only a lower bound of 10 pixels per cell is checked.
  EXPECT_GT(least.Width(), 7 * 10);   // seven day columns
  EXPECT_GT(least.Height(), 6 * 10);  // six weeks
  EXPECT_FALSE(calendar.GetMinReqRect(nullptr));
}

TEST_F(ControlMembers, DateTimePickerGivesItsCalendarTheFontAndColours) {
  CDateTimeCtrl picker;
  ASSERT_TRUE(
      picker.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | DTS_SHORTDATEFORMAT, CRect(10, 10, 200, 34), parent, 4));
  CFont font;
  font.CreatePointFont(140, "Sans");
  // No calendar is open yet, so the picker has to keep the font and colours until it creates one.
  picker.SetMonthCalFont(font);
  // Nothing was set for this part before, so the first call answers -1; the second answers the
  // colour set here.
  EXPECT_EQ(picker.SetMonthCalColor(MCSC_TITLEBK, RGB(10, 20, 30)), static_cast<COLORREF>(-1));
  EXPECT_EQ(picker.SetMonthCalColor(MCSC_TITLEBK, RGB(40, 50, 60)), RGB(10, 20, 30));
  EXPECT_EQ(picker.SetMonthCalColor(99, RGB(1, 1, 1)), static_cast<COLORREF>(-1));

  picker.SetFocus();
  // F4 drops the calendar down; GetMonthCalCtrl has one to answer only while it is open.
  session->key(VK_F4).pump();
  CMonthCalCtrl* calendar = picker.GetMonthCalCtrl();
  ASSERT_NE(calendar, nullptr);
  // Compares handles: the calendar uses the very font it was given, not a similar one.
  EXPECT_EQ(reinterpret_cast<HFONT>(calendar->SendMessage(WM_GETFONT)), static_cast<HFONT>(font));
  EXPECT_EQ(static_cast<COLORREF>(calendar->SendMessage(MCM_GETCOLOR, MCSC_TITLEBK)), RGB(40, 50, 60));
  // A colour set while it is open reaches it at once.
  picker.SetMonthCalColor(MCSC_TEXT, RGB(70, 80, 90));
  EXPECT_EQ(static_cast<COLORREF>(calendar->SendMessage(MCM_GETCOLOR, MCSC_TEXT)), RGB(70, 80, 90));
  session->key(VK_ESCAPE).pump();
  EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);
}

TEST_F(ControlMembers, StaticIconIsShownAndAnswered) {
  CStatic icon_view;
  ASSERT_TRUE(icon_view.Create("", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(10, 10, 60, 60), parent, 5));
  session->pump();
  // Sampled after the pump has painted the empty control, as the background to compare the icon
  // with.
  COLORREF empty = session->pixel(icon_view.m_hWnd, {16, 16});
  // The system icon is shared, so the test works on copies that it may destroy itself.
  HICON first = ::CopyIcon(::LoadIcon(nullptr, IDI_APPLICATION));
  HICON second = ::CopyIcon(first);
  EXPECT_EQ(icon_view.SetIcon(first), nullptr);
  EXPECT_EQ(icon_view.GetIcon(), first);
  session->pump();
  // One differing pixel in the 32 x 32 area is enough, so the icon's picture does not matter.
  bool drawn = false;
  for (int y = 0; y < 32 && !drawn; ++y) {
    for (int x = 0; x < 32 && !drawn; ++x) drawn = session->pixel(icon_view.m_hWnd, {x, y}) != empty;
  }
  EXPECT_TRUE(drawn);
  EXPECT_EQ(icon_view.SetIcon(second), first);
  EXPECT_EQ(icon_view.GetIcon(), second);
  // The window goes first, so it never holds an icon that has been destroyed.
  icon_view.DestroyWindow();
  ::DestroyIcon(first);  // the caller keeps ownership
  ::DestroyIcon(second);
}

TEST_F(ControlMembers, TooltipShowsNowOrAfterItsDelay) {
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(parent));
  EXPECT_EQ(tip.GetInitialDelay(), 500);
  tip.SetInitialDelay(200);
  EXPECT_EQ(tip.GetInitialDelay(), 200);

  // Popup ignores the delay of 200 set above and needs no clock advance.
  tip.Popup("Now");
  session->pump();
  EXPECT_TRUE(tip.IsShown());
  CString text;
  tip.GetWindowText(text);
  EXPECT_EQ(text, "Now");
  tip.Pop();
  EXPECT_FALSE(tip.IsShown());

  tip.PopupAfterDelay("Later");
  // One short of the delay the tip is still hidden; the next step reaches 200 and shows it.
  session->advance(199).pump();
  EXPECT_FALSE(tip.IsShown());
  session->advance(1).pump();
  EXPECT_TRUE(tip.IsShown());
  tip.Pop();

  // A negative delay restores the default.
  tip.SetInitialDelay(-1);
  EXPECT_EQ(tip.GetInitialDelay(), 500);
}

}  // namespace
