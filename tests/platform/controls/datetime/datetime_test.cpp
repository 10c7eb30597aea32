// The date-time picker and its month calendar, driven as a user through the headless host.
#include "platform/controls/datetime.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"
#include "platform/nls/nls.h"
#include "tests/support/time.h"

namespace {

using zelmor::HeadlessSession;

// A notification the parent received, with where the focus was at that moment.
struct Heard {
  UINT code;
  // Filled for DTN_DATETIMECHANGE and zero for other codes.
  DWORD flags;
  // The new value for a picker change, or the first selected day for a calendar notification; all
  // zero for the rest.
  SYSTEMTIME st;
  HWND focus;
};
// Global because the window procedure has no other way to reach the tests. It outlives each test,
// so it is cleared in SetUp and again wherever a test wants to count from a fresh start.
std::vector<Heard> g_heard;
std::vector<UINT> g_target_messages;

// Reads the common header first and casts to a longer structure only once the code says which one
// was sent. The fields are copied because the sender's structure need not outlive the call.
LRESULT parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY) {
    const NMHDR* nm = reinterpret_cast<const NMHDR*>(lparam);
    Heard heard{nm->code, 0, {}, GetFocus()};
    if (nm->code == DTN_DATETIMECHANGE) {
      const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lparam);
      heard.flags = change->dwFlags;
      heard.st = change->st;
    }
    if (nm->code == MCN_SELCHANGE || nm->code == MCN_SELECT)
      heard.st = reinterpret_cast<const NMSELCHANGE*>(lparam)->stSelStart;
    g_heard.push_back(heard);
    return 0;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// Notes the left button messages that reach a plain child window, so a test can tell whether a
// click was passed on.
LRESULT target_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) g_target_messages.push_back(message);
  return DefWindowProc(hwnd, message, wparam, lparam);
}

std::vector<UINT> heard_codes() {
  std::vector<UINT> codes;
  for (const Heard& h : g_heard) codes.push_back(h.code);
  return codes;
}

// Leaves out the weekday and the milliseconds; tests that care about the weekday compare it
// separately.
bool same_date_time(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
         a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

std::string text_of(HWND hwnd) {
  char buffer[128] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

class DateTimePickerTest : public ::testing::Test {
 protected:
  // Registers the classes, empties the shared records and makes the parent. Window classes last
  // for the whole process, while the records must not carry over from one test to the next.
  void SetUp() override {
    zelmor::install_gdi();
    zelmor::register_datetime_class();
    WNDCLASS wc{};
    wc.lpfnWndProc = parent_proc;
    wc.lpszClassName = "DateTimeTestParent";
    // A system colour index stands in for a brush here, and one is added because a null brush
    // would mean no background.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClass(&wc);  // already there after the first test
    wc.lpfnWndProc = target_proc;
    wc.lpszClassName = "DateTimeTestTarget";
    RegisterClass(&wc);
    g_heard.clear();
    g_target_messages.clear();
    parent_ = CreateWindowEx(0, "DateTimeTestParent", "Parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                             nullptr, nullptr, nullptr);
  }

  // Makes a picker with a known value and then clears g_heard, so a test sees just the
  // notifications caused by its own steps. Calling it a second time in a test also drops what was
  // heard before.
  HWND create_picker(DWORD style, const SYSTEMTIME& value) {
    HWND picker = CreateWindowEx(0, DATETIMEPICK_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 160, 24,
                                 parent_, reinterpret_cast<HMENU>(105), nullptr, nullptr);
    EXPECT_TRUE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value)));
    session_->pump();
    g_heard.clear();
    return picker;
  }

  // Also checks that the picker holds a date, so it is not for a picker that has been set to none.
  static SYSTEMTIME value_of(HWND picker) {
    SYSTEMTIME t{};
    EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)), GDT_VALID);
    return t;
  }

  // Null while no calendar is open, which is how the tests tell open from closed.
  static HWND calendar_of(HWND picker) { return reinterpret_cast<HWND>(SendMessage(picker, DTM_GETMONTHCAL, 0, 0)); }

  // A point in the middle of the field that follows the shown text's first prefix_length bytes.
  static POINT field_point(HWND picker, size_t prefix_length, size_t field_length) {
    const std::string text = text_of(picker);
    HDC dc = GetDC(picker);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(picker, WM_GETFONT, 0, 0));
    // The extents must be taken in the font the picker draws with; a null answer to WM_GETFONT
    // means none was set, so the default font is used.
    HGDIOBJ old = SelectObject(dc, font ? font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    SIZE before{}, field{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(prefix_length), &before);
    GetTextExtentPoint32(dc, text.c_str() + prefix_length, static_cast<int>(field_length), &field);
    // The earlier font goes back into the device context before it is released.
    SelectObject(dc, old);
    ReleaseDC(picker, dc);
    constexpr int kTextLeft = 4;  // inside the sunken edge and its padding
    return POINT{kTextLeft + before.cx + field.cx / 2, 12};
  }

  // Eight pixels in from the right edge, at half height, where the drop-down button is.
  static POINT button_point(HWND picker) {
    RECT client{};
    GetClientRect(picker, &client);
    return POINT{client.right - 8, client.bottom / 2};
  }

  HeadlessSession session_;
  HWND parent_ = nullptr;
};

TEST_F(DateTimePickerTest, ClickingTheDayFieldAndTypingDigitsSetsTheDay) {
  HWND picker = create_picker(0, support::make_dated(2024, 2, 10, 13, 45, 30));
  ASSERT_EQ(text_of(picker), "02/10/24");

  session_->click(picker, field_point(picker, 3, 2)).pump();
  EXPECT_EQ(GetFocus(), picker);
  session_->type("25").pump();
  // The digits add up within the field: 2 first, then 2 * 10 + 5 = 25.
  EXPECT_EQ(value_of(picker).wDay, 25);
  EXPECT_EQ(text_of(picker), "02/25/24");
  ASSERT_FALSE(g_heard.empty());
  EXPECT_EQ(g_heard.back().code, DTN_DATETIMECHANGE);
  EXPECT_EQ(g_heard.back().flags, static_cast<DWORD>(GDT_VALID));
  EXPECT_EQ(g_heard.back().st.wDay, 25);

  // A third digit cannot continue 25, nor 4 take a second one in February: each starts over.
  session_->type("4").pump();
  // February 2024 has 29 days. 254 is past that, so 4 stands alone; 42 is past it too, so the next
  // digit leaves 2.
  EXPECT_EQ(value_of(picker).wDay, 4);
  session_->type("2").pump();
  EXPECT_EQ(value_of(picker).wDay, 2);

  // The two-digit year keeps its century; the time of day is untouched throughout.
  session_->key(VK_RIGHT).type("31").pump();
  const SYSTEMTIME now = value_of(picker);
  // Right moved from the day to the year, where 31 replaces 24 and the century stays 20, giving
  // 2031.
  EXPECT_TRUE(same_date_time(now, support::make_dated(2031, 2, 2, 13, 45, 30)));
  // The weekday has to follow the new date, and same_date_time does not look at it.
  EXPECT_EQ(now.wDayOfWeek, zelmor::day_of_week(2031, 2, 2));
}

// Stepping a field wraps inside that field and carries into no other: December 2024 goes to
// January 2024, not 2025. When the new month is shorter the day is cut to its last, so January 31
// becomes February 29, and February 29 becomes the 28th in 2025.
TEST_F(DateTimePickerTest, UpAndDownWrapEachFieldAndKeepTheDayInTheMonth) {
  const struct {
    const char* what;
    SYSTEMTIME start;
    // With the short date 0 stays on the month, 1 reaches the day and 2 the year.
    int rights;  // Right presses from the month, the first field
    UINT key;
    SYSTEMTIME expected;
  } cases[] = {
      {"January 31 to February", support::make_dated(2024, 1, 31), 0, VK_UP, support::make_dated(2024, 2, 29)},
      {"December wraps to January", support::make_dated(2024, 12, 5), 0, VK_UP, support::make_dated(2024, 1, 5)},
      {"January wraps back", support::make_dated(2024, 1, 5), 0, VK_DOWN, support::make_dated(2024, 12, 5)},
      {"last day wraps to the first", support::make_dated(2024, 2, 29), 1, VK_UP, support::make_dated(2024, 2, 1)},
      {"first day wraps to the last", support::make_dated(2023, 2, 1), 1, VK_DOWN, support::make_dated(2023, 2, 28)},
      {"leap day to a common year", support::make_dated(2024, 2, 29), 2, VK_UP, support::make_dated(2025, 2, 28)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new picker for each case starts with the month selected and an empty g_heard, so no case
    // depends on the one before.
    HWND picker = create_picker(0, c.start);
    SetFocus(picker);
    for (int i = 0; i < c.rights; ++i) session_->key(VK_RIGHT);
    session_->key(c.key).pump();
    EXPECT_TRUE(same_date_time(value_of(picker), c.expected));
    // One key gives one notification; moving between fields with Right gives none. The assertion
    // also protects the index below.
    ASSERT_EQ(g_heard.size(), 1u);
    EXPECT_TRUE(same_date_time(g_heard[0].st, c.expected));
    DestroyWindow(picker);
  }
}

TEST_F(DateTimePickerTest, SetAndGetSystemTime) {
  HWND picker = create_picker(0, support::make_dated(2024, 2, 10));
  const SYSTEMTIME value = support::make_dated(1999, 12, 31, 23, 59, 58);
  EXPECT_TRUE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value)));
  EXPECT_TRUE(same_date_time(value_of(picker), value));
  // December 31, 1999 was a Friday, which is 5 when Sunday is 0.
  EXPECT_EQ(value_of(picker).wDayOfWeek, 5);

  // Each value breaks one limit: month 13, February 30, hour 24, minute 60 and year 0. A refused
  // value must leave the old one in place, as the check after the loop shows.
  for (const SYSTEMTIME& invalid :
       {support::make_dated(2024, 13, 1), support::make_dated(2024, 2, 30), support::make_dated(2024, 1, 1, 24),
        support::make_dated(2024, 1, 1, 0, 60), support::make_dated(0, 1, 1)}) {
    EXPECT_FALSE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&invalid)));
  }
  EXPECT_FALSE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_VALID, 0));
  // Having no date is allowed only with DTS_SHOWNONE, which this picker lacks.
  EXPECT_FALSE(SendMessage(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  EXPECT_TRUE(same_date_time(value_of(picker), value));
  EXPECT_EQ(SendMessage(picker, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR);
  // Values set by message are not reported to the parent; the notification is for changes made by
  // the user.
  EXPECT_TRUE(g_heard.empty());

  // The same GDT_NONE is accepted with this style. Setting a valid date afterwards brings the
  // picker back from none.
  HWND optional = create_picker(DTS_SHOWNONE, value);
  EXPECT_TRUE(SendMessage(optional, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  SYSTEMTIME out{};
  EXPECT_EQ(SendMessage(optional, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out)), GDT_NONE);
  EXPECT_TRUE(SendMessage(optional, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value)));
  EXPECT_EQ(SendMessage(optional, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&out)), GDT_VALID);
}

TEST_F(DateTimePickerTest, FormatsFollowStyleAndPicture) {
  const SYSTEMTIME value = support::make_dated(2024, 2, 10, 13, 45, 30);
  HWND long_date = create_picker(DTS_LONGDATEFORMAT, value);
  EXPECT_EQ(text_of(long_date), "Saturday, February 10, 2024");
  HWND century = create_picker(DTS_SHORTDATECENTURYFORMAT, value);
  EXPECT_EQ(text_of(century), "02/10/2024");

  HWND custom = create_picker(0, value);
  // The quoted part of the picture is literal text, so it is shown as it stands and is not a
  // field.
  EXPECT_TRUE(SendMessage(custom, DTM_SETFORMAT, 0, reinterpret_cast<LPARAM>("dd MMM yyyy 'at' HH:mm")));
  EXPECT_EQ(text_of(custom), "10 Feb 2024 at 13:45");
  // Fields of a custom picture step like the others: the minutes are the fourth field.
  SetFocus(custom);
  // End jumps to the last field, here the minutes, and Down takes 45 to 44.
  session_->key(VK_END).key(VK_DOWN).pump();
  EXPECT_EQ(text_of(custom), "10 Feb 2024 at 13:44");
  // A null picture drops the custom one and returns to the format given by the style.
  EXPECT_TRUE(SendMessage(custom, DTM_SETFORMAT, 0, 0));
  EXPECT_EQ(text_of(custom), "02/10/24");
}

TEST_F(DateTimePickerTest, TimeFormatShowsTheLocaleTimeWithAnUpDownPair) {
  HWND picker = create_picker(DTS_TIMEFORMAT, support::make_dated(2024, 2, 10, 13, 45, 30));
  EXPECT_EQ(text_of(picker), "13:45:30");

  // The up half of the pair steps the selected field, the hours; there is no calendar.
  RECT client{};
  GetClientRect(picker, &client);
  // The picker is 24 pixels high, so y = 5 falls in the upper half of the pair and steps 13 up to
  // 14.
  session_->click(picker, POINT{client.right - 8, 5}).pump();
  EXPECT_EQ(GetFocus(), picker);
  EXPECT_EQ(text_of(picker), "14:45:30");
  // Both ways of opening a calendar are tried, and neither may open one here.
  session_->key(VK_F4).key(VK_DOWN, zelmor::kAlt).pump();
  EXPECT_EQ(calendar_of(picker), nullptr);

  // Seconds wrap without carrying into the minutes.
  session_->key(VK_END).type("59").key(VK_UP).pump();
  // Typing 59 and stepping up gives 00, with the minutes still at 45.
  EXPECT_EQ(text_of(picker), "14:45:00");
}

TEST_F(DateTimePickerTest, TimeFormatInEnglishUsLocaleHasTheMarker) {
  // Opened just to learn whether the locale is installed, and freed at once; the picker finds the
  // locale through LC_ALL.
  locale_t installed = newlocale(LC_TIME_MASK, "en_US.UTF-8", static_cast<locale_t>(0));
  if (!installed) GTEST_SKIP() << "en_US.UTF-8 is not installed";
  freelocale(installed);
  const char* old = std::getenv("LC_ALL");
  // Copied into a string because the pointer from getenv may stop being valid once setenv changes
  // the variable.
  const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
  // The variable applies to the whole process, so it is changed just while the two pickers are
  // made. They keep the English format after it is put back, as the checks below show.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  HWND picker = create_picker(DTS_TIMEFORMAT, support::make_dated(2024, 2, 10, 13, 45, 30));
  HWND date = create_picker(0, support::make_dated(2024, 2, 10, 13, 45, 30));
  // A variable that was not set before is removed again, since an empty one would not be the same
  // state.
  if (saved) {
    setenv("LC_ALL", saved->c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  // Hour 13 reads as 01 with the PM marker on this locale's 12-hour clock.
  EXPECT_EQ(text_of(picker), "01:45:30 PM");
  EXPECT_EQ(text_of(date), "02/10/2024");
  SetFocus(picker);
  // The marker is the last field, so End selects it. Typing a letter there moves the hour from 13
  // to 1.
  session_->key(VK_END).type("a").pump();
  EXPECT_EQ(text_of(picker), "01:45:30 AM");
  EXPECT_EQ(value_of(picker).wHour, 1);
}

TEST_F(DateTimePickerTest, F4OpensTheCalendarAndEscapeClosesItUnchanged) {
  const SYSTEMTIME value = support::make_dated(2024, 2, 10, 13, 45, 30);
  HWND picker = create_picker(0, value);
  SetFocus(picker);
  // A closed picker leaves Enter and Escape to the dialog. While the calendar is open it asks for
  // all keys, checked further down, so that those two reach the calendar.
  EXPECT_EQ(SendMessage(picker, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  session_->key(VK_F4).pump();

  HWND calendar = calendar_of(picker);
  ASSERT_NE(calendar, nullptr);
  char name[32] = {};
  GetClassName(calendar, name, sizeof name);
  EXPECT_STREQ(name, "SysMonthCal32");
  EXPECT_EQ(GetFocus(), calendar);
  // The capture brings mouse presses outside the calendar to it, which lets it close on them.
  EXPECT_EQ(GetCapture(), calendar);
  EXPECT_TRUE(IsWindowVisible(calendar));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(calendar, GWL_STYLE)) & (WS_POPUP | WS_BORDER),
            DWORD{WS_POPUP | WS_BORDER});
  EXPECT_TRUE(GetWindowLong(calendar, GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT picker_rect{}, calendar_rect{};
  GetWindowRect(picker, &picker_rect);
  GetWindowRect(calendar, &calendar_rect);
  // The calendar hangs directly below the picker with their left edges in line.
  EXPECT_EQ(calendar_rect.top, picker_rect.bottom);
  EXPECT_EQ(calendar_rect.left, picker_rect.left);
  SYSTEMTIME shown{};
  SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
  EXPECT_EQ(shown.wDay, 10);
  EXPECT_TRUE(SendMessage(picker, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
  // Must stop the test on failure, because the next line reads the first entry.
  ASSERT_EQ(heard_codes(), std::vector<UINT>{DTN_DROPDOWN});
  EXPECT_EQ(g_heard[0].focus, picker);  // the calendar takes the focus after the parent heard

  // Moving in the calendar changes nothing until a pick; Escape leaves without one.
  session_->key(VK_RIGHT).key(VK_ESCAPE).pump();
  EXPECT_EQ(calendar_of(picker), nullptr);
  // Closing destroys the window; hiding it would not be enough.
  EXPECT_FALSE(IsWindow(calendar));
  EXPECT_EQ(GetFocus(), picker);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(same_date_time(value_of(picker), value));
  EXPECT_EQ(heard_codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_CLOSEUP}));

  // Alt+Down opens it too, and Enter there picks the day it moved to.
  g_heard.clear();
  session_->key(VK_DOWN, zelmor::kAlt).pump();
  ASSERT_NE(calendar_of(picker), nullptr);
  // Down in the calendar moves a week, from the 10th to the 17th, and Enter picks it. The time of
  // day stays 13:45:30.
  session_->key(VK_DOWN).key(VK_RETURN).pump();
  EXPECT_EQ(calendar_of(picker), nullptr);
  EXPECT_TRUE(same_date_time(value_of(picker), support::make_dated(2024, 2, 17, 13, 45, 30)));
  // The parent hears of the new value before it hears that the calendar closed.
  EXPECT_EQ(heard_codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
}

TEST_F(DateTimePickerTest, ClickingADayPicksItAndReturnsTheFocus) {
  HWND picker = create_picker(0, support::make_dated(2024, 2, 10, 13, 45, 30));
  // A title colour apart from the highlight lets the selected day be found by its colour.
  SendMessage(picker, DTM_SETMCCOLOR, MCSC_TITLEBK, RGB(0, 128, 0));
  session_->click(picker, button_point(picker)).pump();
  HWND calendar = calendar_of(picker);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(GetFocus(), calendar);

  RECT client{};
  GetClientRect(calendar, &client);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // Starts inside out, with left and top at their largest and right and bottom at -1, so the first
  // matching pixel sets all four sides. If none matches, left stays beyond right and the assertion
  // after the loop fails.
  RECT cell{client.right, client.bottom, -1, -1};
  for (LONG y = 0; y < client.bottom; ++y) {
    for (LONG x = 0; x < client.right; ++x) {
      if (session_->pixel(calendar, POINT{x, y}) != highlight) continue;
      // Right and bottom are one past the last pixel, so right - left is the true width.
      cell = RECT{std::min(cell.left, x), std::min(cell.top, y), std::max(cell.right, x + 1),
                  std::max(cell.bottom, y + 1)};
    }
  }
  ASSERT_LT(cell.left, cell.right) << "no highlighted day";
  const LONG width = cell.right - cell.left;
  // The 10th is a Saturday in the last column: the next day is first in the row below.
  const POINT next_day{cell.left - 6 * width + width / 2, cell.bottom + (cell.bottom - cell.top) / 2};
  session_->click(calendar, next_day).pump();

  EXPECT_FALSE(IsWindow(calendar));
  EXPECT_EQ(calendar_of(picker), nullptr);
  EXPECT_EQ(GetFocus(), picker);
  EXPECT_TRUE(same_date_time(value_of(picker), support::make_dated(2024, 2, 11, 13, 45, 30)));
  ASSERT_EQ(heard_codes(), (std::vector<UINT>{DTN_DROPDOWN, DTN_DATETIMECHANGE, DTN_CLOSEUP}));
  EXPECT_EQ(g_heard[1].st.wDay, 11);
  // The focus is already back on the picker when the parent hears the close.
  EXPECT_EQ(g_heard[2].focus, picker);
}

TEST_F(DateTimePickerTest, ClickOutsideClosesTheCalendarAndGoesNoFurther) {
  HWND picker = create_picker(0, support::make_dated(2024, 2, 10));
  HWND target = CreateWindowEx(0, "DateTimeTestTarget", "", WS_CHILD | WS_VISIBLE, 300, 250, 80, 40, parent_, nullptr,
                               nullptr, nullptr);
  session_->click(picker, button_point(picker)).pump();
  ASSERT_NE(calendar_of(picker), nullptr);
  g_heard.clear();

  // The middle of the 80 x 40 target, well away from the open calendar.
  session_->click(target, POINT{40, 20}).pump();
  EXPECT_EQ(calendar_of(picker), nullptr);
  EXPECT_EQ(GetFocus(), picker);
  // The press that closes the calendar is used up by it. Only the press is checked here, not the
  // release.
  EXPECT_EQ(std::count(g_target_messages.begin(), g_target_messages.end(), static_cast<UINT>(WM_LBUTTONDOWN)), 0);
  EXPECT_TRUE(same_date_time(value_of(picker), support::make_dated(2024, 2, 10)));
  EXPECT_EQ(heard_codes(), std::vector<UINT>{DTN_CLOSEUP});

  // Losing the desktop's focus closes an open calendar too, before the picker loses it.
  session_->key(VK_F4).pump();
  ASSERT_NE(calendar_of(picker), nullptr);
  session_->app_focus(false).pump();
  EXPECT_EQ(calendar_of(picker), nullptr);
  // The focus goes back to the picker as the calendar closes, and then away altogether, so no
  // window has it at the end.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(DateTimePickerTest, DestroyingThePickerClosesItsCalendar) {
  HWND picker = create_picker(0, support::make_dated(2024, 2, 10));
  SetFocus(picker);
  session_->key(VK_F4).pump();
  HWND calendar = calendar_of(picker);
  ASSERT_NE(calendar, nullptr);
  // Drops the DTN_DROPDOWN from opening, so that the later check concerns the destruction alone.
  g_heard.clear();

  DestroyWindow(picker);
  EXPECT_FALSE(IsWindow(calendar));
  EXPECT_EQ(GetCapture(), nullptr);
  // A picker being destroyed tells its parent nothing, not even DTN_CLOSEUP.
  EXPECT_TRUE(g_heard.empty());
  // Has no check of its own: a click and a key after the destruction must simply run through
  // without meeting the lost windows.
  session_->click(parent_, POINT{50, 200}).key(VK_ESCAPE).pump();
}

// Uses the calendar as an ordinary child window, without a picker, so its own MCN_ notifications
// reach parent_proc directly.
TEST(MonthCalendar, KeysMoveTheSelectionAcrossMonthsAndNotify) {
  HeadlessSession session;
  zelmor::install_gdi();
  zelmor::register_monthcal_class();
  WNDCLASS wc{};
  wc.lpfnWndProc = parent_proc;
  wc.lpszClassName = "DateTimeTestParent";
  // The picker tests may have registered this name already; they use the same parent_proc, so
  // either registration will do.
  RegisterClass(&wc);
  HWND parent = CreateWindowEx(0, "DateTimeTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                               nullptr, nullptr);
  HWND calendar = CreateWindowEx(0, MONTHCAL_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 250, 200, parent,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
  const SYSTEMTIME start = support::make_dated(2024, 1, 31);
  ASSERT_TRUE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&start)));
  const SYSTEMTIME invalid = support::make_dated(2024, 2, 30);
  // February 30 is refused and the selection stays on January 31, where the key steps begin.
  EXPECT_FALSE(SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&invalid)));
  SetFocus(calendar);
  g_heard.clear();

  // The steps form a chain, each starting from the day the one before reached, so their order
  // matters. Page Down cuts January 31 to February 29; Up from March 1 goes back seven days to
  // February 23; Down from February 29 lands on March 7. Home and End stay within the month.
  const struct {
    UINT key;
    SYSTEMTIME expected;
  } steps[] = {
      {VK_NEXT, support::make_dated(2024, 2, 29)}, {VK_RIGHT, support::make_dated(2024, 3, 1)},
      {VK_UP, support::make_dated(2024, 2, 23)},   {VK_END, support::make_dated(2024, 2, 29)},
      {VK_DOWN, support::make_dated(2024, 3, 7)},  {VK_PRIOR, support::make_dated(2024, 2, 7)},
      {VK_HOME, support::make_dated(2024, 2, 1)},  {VK_LEFT, support::make_dated(2024, 1, 31)},
  };
  for (const auto& step : steps) {
    g_heard.clear();
    session->key(step.key).pump();
    SYSTEMTIME now{};
    SendMessage(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&now));
    EXPECT_TRUE(same_date_time(now, step.expected)) << "key " << step.key;
    EXPECT_EQ(now.wDayOfWeek, step.expected.wDayOfWeek);
    // One notification per key, even when the move changes the month shown.
    ASSERT_EQ(heard_codes(), std::vector<UINT>{MCN_SELCHANGE});
    EXPECT_TRUE(same_date_time(g_heard[0].st, step.expected));
  }
  g_heard.clear();
  session->key(VK_RETURN).key(VK_ESCAPE).pump();
  EXPECT_EQ(heard_codes(), std::vector<UINT>{MCN_SELECT});  // Escape dismisses drop-downs only
}

}  // namespace
