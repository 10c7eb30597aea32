/*
 * Checks that dates and times become text as the Windows format functions make it, with the
 * patterns taken from the POSIX locale that the environment names. The fixture saves the locale
 * variables, starts each of its tests in the C locale and restores them, so a test can switch
 * locale while it runs. Small helpers wrap the two format functions and turn a failure into a
 * visible text. Tests that need en_US.UTF-8 skip themselves where it is not installed. The
 * strftime conversion and the calendar arithmetic are tested directly, without the fixture.
 */
#include "platform/nls/nls.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "tests/support/time.h"

namespace {

// Asks the C library to load only the time category. A null handle means the locale cannot be
// loaded; otherwise the new object belongs to the caller and is freed here.
bool locale_installed(const char* name) {
  locale_t handle = newlocale(LC_TIME_MASK, name, static_cast<locale_t>(0));
  if (handle) freelocale(handle);
  return handle != static_cast<locale_t>(0);
}

// Sets the three locale variables for one test and puts the old values back afterwards.
class LocaleEnvironment : public ::testing::Test {
 protected:
  // In order of precedence. The same index is used for saved_ and for the arguments of use().
  static constexpr const char* kVariables[3] = {"LC_ALL", "LC_TIME", "LANG"};

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kVariables[i]);
      // Copied into a string at once, because a later setenv or unsetenv may invalidate the
      // pointer that getenv gave.
      if (value) saved_[i] = value;
    }
    use("C", "", "");
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }
  // Empty means unset.
  void use(const std::string& lc_all, const std::string& lc_time, const std::string& lang) {
    const std::string values[3] = {lc_all, lc_time, lang};
    for (int i = 0; i < 3; ++i) {
      // LC_ALL outranks the others, so a test of LC_TIME or LANG has to pass it as empty.
      if (values[i].empty()) {
        unsetenv(kVariables[i]);
      } else {
        setenv(kVariables[i], values[i].c_str(), 1);
      }
    }
  }
  // GTEST_SKIP only leaves the function it is in, so the tests skip themselves:
  //   if (!has_en_us()) GTEST_SKIP() << kNoEnUs;
  static bool has_en_us() { return locale_installed("en_US.UTF-8"); }
  static constexpr const char* kNoEnUs = "en_US.UTF-8 is not installed (scripts/setup.sh generates it)";

 private:
  // No value means the variable was unset, which TearDown must tell from one that was set but
  // empty.
  std::optional<std::string> saved_[3];
};

// A null picture leaves the pattern to the locale and the flags. The functions return 0 on
// failure, shown as a text that no expected value equals.
std::string date_text(DWORD flags, const SYSTEMTIME& t, const char* picture = nullptr) {
  char buffer[128];
  const int n = GetDateFormat(LOCALE_USER_DEFAULT, flags, &t, picture, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer) : "<failed>";
}

std::string time_text(DWORD flags, const SYSTEMTIME& t, const char* picture = nullptr) {
  char buffer[128];
  const int n = GetTimeFormat(LOCALE_USER_DEFAULT, flags, &t, picture, buffer, sizeof buffer);
  return n > 0 ? std::string(buffer) : "<failed>";
}

TEST_F(LocaleEnvironment, CLocaleDatesTimesAndPictures) {
  struct Case {
    bool is_date;
    DWORD flags;
    SYSTEMTIME time;
    const char* picture;
    const char* expected;
  };
  // Two quotes in a row give one quote, both outside and inside quoted text. Midnight is 12 on the
  // 12-hour clock, so 0:30 is 12:30 AM. TIME_NOTIMEMARKER drops the marker together with the space
  // beside it: "tt h:mm" gives "1:00". TIME_FORCE24HOURFORMAT makes even a lone h count to 24 and
  // drops the marker too: 13:00 with "h:mm tt" gives "13:00".
  const Case cases[] = {
      {true, DATE_SHORTDATE, support::make_time(2024, 12, 25), nullptr, "12/25/24"},
      {true, 0, support::make_time(2024, 12, 25), nullptr, "12/25/24"},
      {true, DATE_LONGDATE, support::make_time(2024, 12, 25), nullptr, "Wednesday, December 25, 2024"},
      {true, 0, support::make_time(2005, 3, 7), "d/M/y", "7/3/5"},
      {true, 0, support::make_time(2005, 3, 7), "dd MMM yyyy", "07 Mar 2005"},
      {true, 0, support::make_time(2005, 3, 7), "ddd dddd MMMM", "Mon Monday March"},
      {true, 0, support::make_time(2005, 3, 7), "'day' d 'of' MMMM", "day 7 of March"},
      {true, 0, support::make_time(2005, 3, 7), "''yy'' 'it''s'", "'05' it's"},
      // Time letters are plain text to the date function, and the other way round.
      {true, 0, support::make_time(2005, 3, 7, 9), "dd hh:mm", "07 hh:mm"},
      {false, 0, support::make_time(2005, 3, 7, 9), "dd HH", "dd 09"},
      {false, 0, support::make_time(2024, 1, 1, 14, 5, 9), nullptr, "14:05:09"},
      {false, TIME_NOSECONDS, support::make_time(2024, 1, 1, 14, 5, 9), nullptr, "14:05"},
      {false, TIME_NOMINUTESORSECONDS, support::make_time(2024, 1, 1, 14, 5, 9), nullptr, "14"},
      {false, 0, support::make_time(2024, 1, 1, 0, 30), "hh:mm tt", "12:30 AM"},
      {false, 0, support::make_time(2024, 1, 1, 13, 0), "h t", "1 P"},
      {false, 0, support::make_time(2024, 1, 1, 9, 5, 3), "H:m:s", "9:5:3"},
      {false, TIME_NOTIMEMARKER, support::make_time(2024, 1, 1, 13, 0), "tt h:mm", "1:00"},
      {false, TIME_FORCE24HOURFORMAT, support::make_time(2024, 1, 1, 13, 0), "h:mm tt", "13:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture ? c.picture : c.expected);
    EXPECT_EQ(c.is_date ? date_text(c.flags, c.time, c.picture) : time_text(c.flags, c.time, c.picture), c.expected);
  }
}

TEST_F(LocaleEnvironment, EnglishUsLocale) {
  if (!has_en_us()) GTEST_SKIP() << kNoEnUs;
  // SetUp has already chosen the C locale, so the format functions must follow the environment as
  // it is now. The year then has four digits and the clock twelve hours.
  use("en_US.UTF-8", "", "");
  const SYSTEMTIME t = support::make_time(2024, 12, 25, 14, 5, 9);
  EXPECT_EQ(date_text(DATE_SHORTDATE, t), "12/25/2024");
  EXPECT_EQ(date_text(DATE_LONGDATE, t), "Wednesday, December 25, 2024");
  EXPECT_EQ(time_text(0, t), "02:05:09 PM");
  EXPECT_EQ(time_text(TIME_NOTIMEMARKER, t), "02:05:09");
  EXPECT_EQ(time_text(TIME_FORCE24HOURFORMAT, t), "14:05:09");
  EXPECT_EQ(time_text(TIME_NOSECONDS, t), "02:05 PM");
}

TEST_F(LocaleEnvironment, TwoCallLengthPatternAndSmallBuffer) {
  const SYSTEMTIME t = support::make_time(2024, 12, 25, 14, 5, 9);
  using Format = int (*)(LCID, DWORD, const SYSTEMTIME*, LPCSTR, LPSTR, int);
  const struct {
    Format format;
    DWORD flags;
    const char* expected;
  } cases[] = {{GetDateFormat, DATE_LONGDATE, "Wednesday, December 25, 2024"}, {GetTimeFormat, 0, "14:05:09"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // With no buffer and size 0 the call only measures, counting the terminating null: "14:05:09"
    // needs 9.
    const int needed = c.format(LOCALE_USER_DEFAULT, c.flags, &t, nullptr, nullptr, 0);
    ASSERT_EQ(needed, static_cast<int>(std::strlen(c.expected)) + 1);

    // Four bytes more than needed, filled with a marker, so that a write beyond the stated size
    // would show at index needed.
    std::string buffer(static_cast<size_t>(needed) + 4, 'x');
    EXPECT_EQ(c.format(LOCALE_USER_DEFAULT, c.flags, &t, nullptr, buffer.data(), needed), needed);
    EXPECT_STREQ(buffer.c_str(), c.expected);
    EXPECT_EQ(buffer[static_cast<size_t>(needed)], 'x');

    // One byte too few must fail as a whole: the result is 0 and the buffer keeps its markers,
    // with no shortened text in it.
    std::string small(static_cast<size_t>(needed), 'x');
    SetLastError(0);
    EXPECT_EQ(c.format(LOCALE_USER_DEFAULT, c.flags, &t, nullptr, small.data(), needed - 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(small, std::string(static_cast<size_t>(needed), 'x'));
  }
}

TEST_F(LocaleEnvironment, InvalidTimesFlagsAndLocalesFail) {
  const struct {
    const char* what;
    bool is_date;
    SYSTEMTIME time;
  } invalid[] = {
      {"month 13", true, support::make_time(2024, 13, 1)},
      {"month 0", true, support::make_time(2024, 0, 1)},
      {"day 32", true, support::make_time(2024, 1, 32)},
      {"day 0", true, support::make_time(2024, 1, 0)},
      {"29 February 2023", true, support::make_time(2023, 2, 29)},
      {"31 April", true, support::make_time(2024, 4, 31)},
      {"year 0", true, support::make_time(0, 1, 1)},
      {"hour 24", false, support::make_time(2024, 1, 1, 24)},
      {"minute 60", false, support::make_time(2024, 1, 1, 0, 60)},
      {"second 60", false, support::make_time(2024, 1, 1, 0, 0, 60)},
  };
  char buffer[64];
  for (const auto& c : invalid) {
    SCOPED_TRACE(c.what);
    // Cleared so that an error code left by the row before cannot pass for this one.
    SetLastError(0);
    const int n = c.is_date ? GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &c.time, nullptr, buffer, 64)
                            : GetTimeFormat(LOCALE_USER_DEFAULT, 0, &c.time, nullptr, buffer, 64);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // The same day that fails for 2023 is valid here, so the check has to know leap years.
  const SYSTEMTIME leap_day = support::make_time(2024, 2, 29);
  EXPECT_EQ(date_text(DATE_SHORTDATE, leap_day), "02/29/24");

  // A picture and a format flag exclude each other, and so do the short and the long date flag. An
  // unknown locale id fails as well, as does a null buffer with a size other than 0.
  EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &leap_day, "d", buffer, 64), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
  EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE | DATE_LONGDATE, &leap_day, nullptr, buffer, 64), 0);
  EXPECT_EQ(GetDateFormat(0x1234, DATE_SHORTDATE, &leap_day, nullptr, buffer, 64), 0);
  EXPECT_EQ(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &leap_day, nullptr, nullptr, 64), 0);
}

TEST_F(LocaleEnvironment, LocaleVariablesInPosixOrder) {
  if (!has_en_us()) GTEST_SKIP() << kNoEnUs;
  // The first variable that is set decides, even when its locale cannot be loaded: in the last row
  // xx_YY in LC_ALL leads to C and not on to the en_US of LC_TIME.
  const struct {
    const char* lc_all;
    const char* lc_time;
    const char* lang;
    const char* name;
    const char* short_date;
  } cases[] = {
      {"C", "en_US.UTF-8", "en_US.UTF-8", "C", "MM/dd/yy"},
      {"", "en_US.UTF-8", "C", "en_US.UTF-8", "MM/dd/yyyy"},
      {"", "C", "en_US.UTF-8", "C", "MM/dd/yy"},
      {"", "", "en_US.UTF-8", "en_US.UTF-8", "MM/dd/yyyy"},
      {"", "", "", "C", "MM/dd/yy"},
      {"xx_YY.UTF-8", "en_US.UTF-8", "", "C", "MM/dd/yy"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.lc_all) + "|" + c.lc_time + "|" + c.lang);
    use(c.lc_all, c.lc_time, c.lang);
    const zelmor::LocaleTexts texts = zelmor::user_locale_texts();
    EXPECT_EQ(texts.name, c.name);
    EXPECT_EQ(texts.short_date, c.short_date);
  }
  // The system default follows LANG alone.
  use("C", "", "en_US.UTF-8");
  // LC_ALL still says C here, which would give a two-digit year; the four digits show that LANG
  // was used.
  const SYSTEMTIME t = support::make_time(2024, 12, 25);
  char buffer[32];
  ASSERT_GT(GetDateFormat(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &t, nullptr, buffer, 32), 0);
  EXPECT_STREQ(buffer, "12/25/2024");
}

TEST(PictureFromStrftime, ConvertsConversionsAndQuotesLetters) {
  // Padded conversions become doubled letters and unpadded ones single letters: %d is dd, %-d and
  // %e are d. Literal letters are quoted, or the h in "%H h %M" would be read as an hour. The E
  // and O modifiers are ignored, and %Z, which has no picture letter, is left out.
  const struct {
    const char* format;
    const char* picture;
  } cases[] = {
      {"%m/%d/%y", "MM/dd/yy"},
      {"%d.%m.%Y", "dd.MM.yyyy"},
      {"%Y年%m月%d日", "yyyy年MM月dd日"},
      {"%-d/%-m/%y", "d/M/yy"},
      {"%e %B %Y", "d MMMM yyyy"},
      {"%a %b", "ddd MMM"},
      {"%D", "MM/dd/yy"},
      {"%T", "HH:mm:ss"},
      {"%R", "HH:mm"},
      {"%r", "hh:mm:ss tt"},
      {"%l:%M %p", "h:mm tt"},
      {"%H h %M", "HH 'h' mm"},
      {"%H o'clock", "HH 'o''clock'"},
      {"%Ey %Od", "yy dd"},
      {"%Z%H", "HH"},
      {"100%%", "100%"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zelmor::picture_from_strftime(c.format), c.picture) << c.format;
  }
}

TEST(Calendar, WeekdaysMonthLengthsAndValidity) {
  // Weekdays count from Sunday as 0, so Thursday 29 February 2024 is 4.
  EXPECT_EQ(zelmor::day_of_week(2024, 2, 29), 4);
  EXPECT_EQ(zelmor::day_of_week(2000, 1, 1), 6);
  EXPECT_EQ(zelmor::day_of_week(1601, 1, 1), 1);
  EXPECT_EQ(zelmor::day_of_week(2024, 12, 25), 3);
  // A century year is a leap year only if 400 divides it: 1900 is not, 2000 is. A month outside
  // the year has length 0.
  EXPECT_EQ(zelmor::days_in_month(1900, 2), 28);
  EXPECT_EQ(zelmor::days_in_month(2000, 2), 29);
  EXPECT_EQ(zelmor::days_in_month(2023, 2), 28);
  EXPECT_EQ(zelmor::days_in_month(2024, 13), 0);

  SYSTEMTIME now{};
  // The clock's own weekday must agree with the computed one, whatever day the test runs on.
  GetLocalTime(&now);
  EXPECT_TRUE(zelmor::is_valid_systemtime(now));
  EXPECT_EQ(now.wDayOfWeek, zelmor::day_of_week(now.wYear, now.wMonth, now.wDay));
  EXPECT_EQ(zelmor::with_day_of_week(support::make_time(2024, 12, 25)).wDayOfWeek, 3);
}

}  // namespace
