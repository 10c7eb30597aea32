// SYSTEMTIME values written as a date and a time of day, for the tests of the date controls and
// of the locale functions.
#pragma once

#include "platform/nls/nls.h"

namespace support {

// The fields as given and nothing more: the day of the week stays 0.
inline SYSTEMTIME make_time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

// The same with its day of the week, as the date controls hand values out.
inline SYSTEMTIME make_dated(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return zelmor::with_day_of_week(make_time(year, month, day, hour, minute, second));
}

}  // namespace support
