// The date-time picker's geometry and field arithmetic.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <tuple>

#include "platform/controls/datetime_dc.h"
#include "platform/controls/datetime_state.h"

namespace zelmor::datetime {

namespace {

constexpr int kLastYear = 9999;  // the last year a picker can show in four digits
constexpr int kEdge = 2;         // the sunken edge
constexpr int kCheckSize = 13;

// Brings n into 0 to count - 1, also for negative n, where the C++ remainder is negative: for -1
// and 12 the inner remainder is -1, adding 12 gives 11, and 11 stays.
int wrap(int n, int count) { return ((n % count) + count) % count; }

bool is_pm(const SYSTEMTIME& t) { return t.wHour >= 12; }

// Keeps the day within its month after the month or year has changed: 31 January moved to February
// becomes the 28th, or the 29th in a leap year.
void clamp_day(SYSTEMTIME* t) {
  t->wDay = static_cast<WORD>(std::min<int>(t->wDay, days_in_month(t->wYear, t->wMonth)));
}

std::string picture_for(const PickerState& s) {
  if (s.has_custom_picture) return s.custom_picture;
  const DWORD style = s.style();
  // The century style (0x000C) shares bits with the long date (0x0004) and the time format
  // (0x0008), so it is tested first and against its full mask. The time test then leaves out
  // DTS_UPDOWN, which a date picker may have as well.
  if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT) return s.texts.short_date;
  if (style & (DTS_TIMEFORMAT & ~DTS_UPDOWN)) return s.texts.time;
  if (style & DTS_LONGDATEFORMAT) return s.texts.long_date;
  return s.texts.short_date;
}

// Tells whether typed digits mean anything to a field. A day wider than two letters is a weekday
// name in Windows pictures, so there is no number to type; a month takes digits at any width.
bool takes_digits(const PictureToken& t) {
  switch (t.field) {
    case PictureField::day: return t.width <= 2;
    case PictureField::month:
    case PictureField::year:
    case PictureField::hour12:
    case PictureField::hour24:
    case PictureField::minute:
    case PictureField::second: return true;
    default: return false;
  }
}

bool is_long_year(const PictureToken& t) { return t.field == PictureField::year && t.width >= 4; }

// The largest number a field takes from typed digits.
int digit_limit(const SYSTEMTIME& value, const PictureToken& t) {
  switch (t.field) {
    case PictureField::day: return days_in_month(value.wYear, value.wMonth);
    case PictureField::month: return 12;
    case PictureField::year: return is_long_year(t) ? kLastYear : 99;
    case PictureField::hour12: return 12;
    case PictureField::hour24: return 23;
    default: return 59;
  }
}

// The value with a field set to a typed number; numbers the field cannot take change nothing
// yet (a day of 0 while a second digit may follow, a year of fewer than four digits).
SYSTEMTIME with_number(SYSTEMTIME v, const PictureToken& t, int n, size_t digits) {
  switch (t.field) {
    case PictureField::day:
      if (n >= 1 && n <= days_in_month(v.wYear, v.wMonth)) v.wDay = static_cast<WORD>(n);
      break;
    case PictureField::month:
      if (n >= 1 && n <= 12) v.wMonth = static_cast<WORD>(n);
      break;
    case PictureField::year: {
      // A two-digit year keeps the century it had.
      const int year = is_long_year(t) ? n : v.wYear / 100 * 100 + n;
      if ((!is_long_year(t) || digits == 4) && year >= kFirstYear && year <= kLastYear)
        v.wYear = static_cast<WORD>(year);
      break;
    }
    case PictureField::hour12:
      // The half of the day is kept, and 12 counts as 0 within it: typing 12 gives hour 12 in the
      // afternoon and hour 0 in the morning.
      if (n >= 1 && n <= 12) v.wHour = static_cast<WORD>((is_pm(v) ? 12 : 0) + n % 12);
      break;
    // Hours, minutes and seconds need no test here, because with_digit has already kept n within
    // digit_limit.
    case PictureField::hour24: v.wHour = static_cast<WORD>(n); break;
    case PictureField::minute: v.wMinute = static_cast<WORD>(n); break;
    case PictureField::second: v.wSecond = static_cast<WORD>(n); break;
    default: break;
  }
  clamp_day(&v);
  return with_day_of_week(v);
}

// Orders times from the year down to the milliseconds. The weekday is left out because it follows
// from the date and would upset both ordering and equality.
auto ordering_key(const SYSTEMTIME& t) {
  return std::make_tuple(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds);
}

}  // namespace

PickerState* state_of(HWND hwnd) { return window_state_as<PickerState>(hwnd); }

bool is_editable(const PictureToken& token) {
  return token.field != PictureField::literal && token.field != PictureField::era;
}

// Must run whenever the picture changes. The selection is an index into the old tokens and the
// typed digits belong to one of them, so both are reset. The century style uses the locale's short
// date and widens its year to four digits.
void rebuild_tokens(PickerState* s) {
  s->tokens = parse_picture(picture_for(*s), kAllLetters);
  if (!s->has_custom_picture && (s->style() & DTS_SHORTDATECENTURYFORMAT) == DTS_SHORTDATECENTURYFORMAT) {
    for (PictureToken& token : s->tokens)
      if (token.field == PictureField::year) token.width = 4;
  }
  s->typed.clear();
  s->selected = first_field(*s);
}

std::string token_text(const PickerState& s, int index) {
  const PictureToken& token = s.tokens[static_cast<size_t>(index)];
  // The value keeps its old year until four digits are in, so the digits typed so far are shown in
  // its place. Without this the user would see no response to the first three keys.
  if (index == s.selected && is_long_year(token) && !s.typed.empty() && s.typed.size() < 4) return s.typed;
  return format_token(token, s.value, s.texts);
}

// Looks for the next editable token from a position, skipping literals and eras, and answers from
// itself if there is none, so the arrow keys stop at the ends. The position may lie just outside
// the list, which first_field and last_field use with -1 and the token count.
int neighbour_field(const PickerState& s, int from, int direction) {
  for (int i = from + direction; i >= 0 && i < static_cast<int>(s.tokens.size()); i += direction) {
    if (is_editable(s.tokens[static_cast<size_t>(i)])) return i;
  }
  return from;
}

int first_field(const PickerState& s) {
  const int found = neighbour_field(s, -1, 1);
  return found >= 0 ? found : -1;
}

int last_field(const PickerState& s) {
  const int count = static_cast<int>(s.tokens.size());
  const int found = neighbour_field(s, count, -1);
  return found < count ? found : -1;
}

// Works out every rectangle from the client area, the style and the current text. The DC must have
// the picker's font selected. Painting and hit testing both use this, and a result is out of date
// once the text changes, since each token's width moves those after it.
PickerLayout layout_picker(HDC dc, const PickerState& s) {
  PickerLayout l;
  RECT client{};
  GetClientRect(s.hwnd, &client);
  l.inner = client;
  InflateRect(&l.inner, -kEdge, -kEdge);
  // In a very narrow picker the inner rectangle can have a negative width; the button then shrinks
  // to zero instead of reaching outside.
  const int button_width =
      std::min<int>(GetSystemMetrics(SM_CXVSCROLL), std::max<int>(0, l.inner.right - l.inner.left));
  const RECT column{l.inner.right - button_width, l.inner.top, l.inner.right, l.inner.bottom};
  if (s.has_up_down()) {
    const LONG middle = (column.top + column.bottom) / 2;
    l.up = RECT{column.left, column.top, column.right, middle};
    l.down = RECT{column.left, middle, column.right, column.bottom};
  } else {
    l.button = column;
  }
  LONG x = l.inner.left + 2;
  if (s.style() & DTS_SHOWNONE) {
    // With a client area of 200 by 24 the inner top and bottom are 2 and 22, so the box starts at
    // (2 + 22 - 13) / 2 = 5. It spans 4 to 17 across, and the text begins at 20.
    const LONG top = (l.inner.top + l.inner.bottom - kCheckSize) / 2;
    l.check = RECT{x, top, x + kCheckSize, top + kCheckSize};
    x = l.check.right + 3;
  }
  l.text = RECT{x, l.inner.top, column.left, l.inner.bottom};
  l.tokens.reserve(s.tokens.size());
  for (size_t i = 0; i < s.tokens.size(); ++i) {
    const LONG width = text_size(dc, token_text(s, static_cast<int>(i))).cx;
    l.tokens.push_back(RECT{x, l.inner.top, x + width, l.inner.bottom});
    x += width;
  }
  return l;
}

PickerPart hit_test(const PickerLayout& l, POINT pt, int* token) {
  // The check box and buttons lie inside the inner rectangle, so they are tested before it.
  if (PtInRect(&l.check, pt)) return PickerPart::check;
  if (PtInRect(&l.button, pt)) return PickerPart::button;
  if (PtInRect(&l.up, pt)) return PickerPart::up;
  if (PtInRect(&l.down, pt)) return PickerPart::down;
  if (!PtInRect(&l.inner, pt)) return PickerPart::nothing;
  // A point between or beside fields picks the nearest field.
  *token = -1;
  LONG best = 0;
  for (size_t i = 0; i < l.tokens.size(); ++i) {
    const RECT& r = l.tokens[i];
    // The right edge is not part of a rectangle, so it counts as one away. For a token from 10 to
    // 30, x = 29 gives 0, x = 30 gives 1 and x = 7 gives 3.
    const LONG distance = pt.x < r.left ? r.left - pt.x : (pt.x >= r.right ? pt.x - r.right + 1 : 0);
    if (*token < 0 || distance < best) {
      *token = static_cast<int>(i);
      best = distance;
    }
  }
  return *token >= 0 ? PickerPart::field : PickerPart::nothing;
}

// Steps one field without carrying into the others: the 31st of January plus one is the 1st of
// January, and 23:59 with the minute stepped up is 23:00. A twelve-hour field stays in its half of
// the day, so 11 PM goes to 12 PM. The marker swaps halves whichever way it is stepped.
SYSTEMTIME stepped(const SYSTEMTIME& value, const PictureToken& t, int delta) {
  SYSTEMTIME v = value;
  switch (t.field) {
    case PictureField::day:
      v.wDay = static_cast<WORD>(wrap(v.wDay - 1 + delta, days_in_month(v.wYear, v.wMonth)) + 1);
      break;
    case PictureField::month: v.wMonth = static_cast<WORD>(wrap(v.wMonth - 1 + delta, 12) + 1); break;
    case PictureField::year:
      v.wYear = static_cast<WORD>(wrap(v.wYear - kFirstYear + delta, kLastYear - kFirstYear + 1) + kFirstYear);
      break;
    case PictureField::hour12: v.wHour = static_cast<WORD>((is_pm(v) ? 12 : 0) + wrap(v.wHour % 12 + delta, 12)); break;
    case PictureField::hour24: v.wHour = static_cast<WORD>(wrap(v.wHour + delta, 24)); break;
    case PictureField::minute: v.wMinute = static_cast<WORD>(wrap(v.wMinute + delta, 60)); break;
    case PictureField::second: v.wSecond = static_cast<WORD>(wrap(v.wSecond + delta, 60)); break;
    case PictureField::marker: v.wHour = static_cast<WORD>((v.wHour + 12) % 24); break;
    default: break;
  }
  clamp_day(&v);
  return with_day_of_week(v);
}

// Adds a digit to the number being typed and answers the value that results. Only typed is changed
// here; the caller applies the value. Without a selected field that takes digits, the value comes
// back as it is.
SYSTEMTIME with_digit(PickerState* s, int digit) {
  if (s->selected < 0) return s->value;
  const PictureToken& t = s->tokens[static_cast<size_t>(s->selected)];
  if (!takes_digits(t)) return s->value;
  const size_t max_digits = is_long_year(t) ? 4 : 2;
  std::string candidate = s->typed + static_cast<char>('0' + digit);
  // A digit that makes the number too long or too large starts a new one. In the month, "1" then
  // "3" would be 13, so typed becomes "3" and the month March; "1" then "2" stays as 12.
  if (candidate.size() > max_digits || std::atoi(candidate.c_str()) > digit_limit(s->value, t))
    candidate = std::string(1, static_cast<char>('0' + digit));
  s->typed = candidate;
  return with_number(s->value, t, std::atoi(candidate.c_str()), candidate.size());
}

SYSTEMTIME with_marker_letter(const PickerState& s, char letter) {
  if (s.selected < 0 || s.tokens[static_cast<size_t>(s.selected)].field != PictureField::marker) return s.value;
  auto starts_with = [letter](const std::string& marker) {
    return !marker.empty() &&
           std::tolower(static_cast<unsigned char>(marker[0])) == std::tolower(static_cast<unsigned char>(letter));
  };
  SYSTEMTIME v = s.value;
  // The current half of the day is tested too, so a letter that already matches changes nothing.
  // If both markers begin with the same letter, each press switches to the other half.
  if (starts_with(s.texts.am) && is_pm(v)) v.wHour = static_cast<WORD>(v.wHour - 12);
  else if (starts_with(s.texts.pm) && !is_pm(v)) v.wHour = static_cast<WORD>(v.wHour + 12);
  return v;
}

// Moves a value outside the limits to the nearer one; a limit counts only while its flag is set.
// The whole time is compared, so a minimum of 10:00 on a day also moves 09:00 on that day. The
// weekday is worked out again for the result.
SYSTEMTIME clamped_to_range(const PickerState& s, SYSTEMTIME value) {
  if ((s.range_flags & GDTR_MIN) && ordering_key(value) < ordering_key(s.range[0])) value = s.range[0];
  if ((s.range_flags & GDTR_MAX) && ordering_key(s.range[1]) < ordering_key(value)) value = s.range[1];
  return with_day_of_week(value);
}

bool same_time(const SYSTEMTIME& a, const SYSTEMTIME& b) { return ordering_key(a) == ordering_key(b); }

}  // namespace zelmor::datetime
