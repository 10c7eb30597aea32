// National language support: dates and times as text in the user's locale, the current time,
// and the calendar arithmetic that the date-time picker and the month calendar share.
//
// The user's locale is the C library's locale for time texts, named as POSIX says: LC_ALL,
// then LC_TIME, then LANG, the first that is set and not empty; "C" when none is. A name that
// is not installed falls back to "C". The system default locale is the one LANG names. Texts
// are UTF-8 whatever the locale's own character set.
//
// Pictures. A picture is a format text in which runs of letters stand for parts of a date or
// time; everything else is copied as it is, and text between single quotes is copied without
// its quotes ('' gives one quote).
//   d     day of the month, no leading zero     dd    two digits
//   ddd   abbreviated day name                   dddd  full day name (and longer runs)
//   M     month, no leading zero                 MM    two digits
//   MMM   abbreviated month name                 MMMM  full month name (and longer runs)
//   y     last two digits of the year, no zero   yy    last two digits
//   yyy   the year in full (and longer runs)     g, gg the era ("A.D.")
//   h     hour 1-12, no leading zero             hh    two digits
//   H     hour 0-23, no leading zero             HH    two digits
//   m     minute, no leading zero                mm    two digits
//   s     second, no leading zero                ss    two digits
//   t     first character of the AM/PM marker    tt    the whole marker
// GetDateFormat reads only the date letters (d M y g), GetTimeFormat only the time letters
// (h H m s t); the date-time picker reads both.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/types.h"

typedef DWORD LCID;

// Locales.
#define LOCALE_NEUTRAL 0x0000
#define LOCALE_INVARIANT 0x007F
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_NOUSEROVERRIDE 0x80000000u

// GetDateFormat flags. With neither DATE_ flag and no picture the short date is used.
#define DATE_SHORTDATE 0x00000001
#define DATE_LONGDATE 0x00000002
#define DATE_USE_ALT_CALENDAR 0x00000004
#define DATE_YEARMONTH 0x00000008

// GetTimeFormat flags; they apply to the locale's time format and to a picture alike.
#define TIME_NOMINUTESORSECONDS 0x00000001
#define TIME_NOSECONDS 0x00000002
#define TIME_NOTIMEMARKER 0x00000004
// 24-hour clock, without the AM/PM marker.
#define TIME_FORCE24HOURFORMAT 0x00000008

// Error codes that GetLastError answers after a call that failed.
#define ERROR_SUCCESS 0
#define ERROR_INVALID_PARAMETER 87
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_FLAGS 1004

// Formats the date of *time (the current local time when time is null) with the locale's
// short or long date, or with a picture when format is not null (no DATE_SHORTDATE or
// DATE_LONGDATE then). With size 0 answers the length the text needs, terminating NUL
// included, and writes nothing; otherwise writes the text and its NUL into out and answers
// that count. Answers 0 and sets the last error for a buffer that is too small (nothing is
// written), an invalid date (ERROR_INVALID_PARAMETER), an unknown locale or bad flags. The
// time part and wDayOfWeek of *time are not read: the day name comes from the date.
int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out, int size);
// The same for the time of *time with the locale's time format or a picture. The date part is
// not read; an hour past 23, a minute or second past 59 or milliseconds past 999 fail.
int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out, int size);

// The current date and time, local or universal, with wDayOfWeek filled in.
void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);

// The error code of the last national-language call that failed on this thread.
DWORD GetLastError();
void SetLastError(DWORD code);

namespace zelmor {

// Calendar arithmetic, proleptic Gregorian.
bool is_leap_year(int year);
// Days in a month (1-12) of a year; 0 for a month out of range.
int days_in_month(int year, int month);
// 0 for Sunday to 6 for Saturday.
int day_of_week(int year, int month, int day);
// The years that a SYSTEMTIME may carry.
constexpr int kFirstYear = 1601;
constexpr int kLastYear = 30827;
// True for a year in range, a month 1-12 and a day that the month has.
bool is_valid_date(const SYSTEMTIME& time);
// True for an hour 0-23, minute and second 0-59 and milliseconds 0-999.
bool is_valid_time(const SYSTEMTIME& time);
bool is_valid_systemtime(const SYSTEMTIME& time);
// The same time with wDayOfWeek computed from its date.
SYSTEMTIME with_day_of_week(SYSTEMTIME time);

// The texts of a locale that dates and times are made of. Days start with Sunday.
struct LocaleTexts {
  std::string name;        // the C library locale in use, "C" when the wanted one is missing
  std::string short_date;  // pictures
  std::string long_date;
  std::string time;
  std::array<std::string, 12> month_names;
  std::array<std::string, 12> month_abbrevs;
  std::array<std::string, 7> day_names;
  std::array<std::string, 7> day_abbrevs;
  std::string am;
  std::string pm;
  int first_day_of_week = 0;  // the day calendars start their weeks with, 0 for Sunday
};
// The name the environment gives for the user's locale, before any fallback.
std::string user_locale_name();
// The texts of a locale: LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT, LOCALE_INVARIANT ("C") or
// LOCALE_NEUTRAL (the user's). False, with *out left alone, for any other number.
bool locale_texts(LCID locale, LocaleTexts* out);
LocaleTexts user_locale_texts();

// Turns a C library time format (strftime conversions such as %d %m %Y %H %M %S %p, and the
// combined %D %T %R %r %F) into a picture. Conversions with no picture form are dropped;
// t_fmt_ampm is what %r stands for.
std::string picture_from_strftime(std::string_view format, std::string_view t_fmt_ampm = "%I:%M:%S %p");

// One part of a parsed picture: a field of the date or time, or literal text.
enum class PictureField {
  literal,  // text copied as it is
  day,      // width 1-2 digits, 3 abbreviated name, 4 full name
  month,    // width 1-2 digits, 3 abbreviated name, 4 full name
  year,     // width 1-2 last two digits, 3 or more the whole year
  era,
  hour12,
  hour24,
  minute,
  second,
  marker,  // AM/PM; width 1 its first character
};
struct PictureToken {
  PictureField field = PictureField::literal;
  int width = 0;     // the run length of a field: 1-4 for day and month, 1, 2 or 4 for the
                     // year (longer runs are 4), 1-2 for the others
  std::string text;  // for a literal
};
// Which letters a picture reads as fields.
enum PictureLetters : unsigned {
  kDateLetters = 1,  // d M y g
  kTimeLetters = 2,  // h H m s t
  kAllLetters = 3,
};
std::vector<PictureToken> parse_picture(std::string_view picture, unsigned letters = kAllLetters);
// Removes fields as the TIME_ flags ask, each with the separator that joins it to the others.
void apply_time_flags(std::vector<PictureToken>* tokens, DWORD flags);
// The text of one token for a time whose fields are valid.
std::string format_token(const PictureToken& token, const SYSTEMTIME& time, const LocaleTexts& texts);
std::string format_tokens(const std::vector<PictureToken>& tokens, const SYSTEMTIME& time, const LocaleTexts& texts);

}  // namespace zelmor
