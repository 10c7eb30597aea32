// National language support over the C library's locales (see nls.h).
#include "platform/nls/nls.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// One code for each thread. Success does not reset it, so it says something about a call only
// after that call has returned 0.
thread_local DWORD g_last_error = ERROR_SUCCESS;

// Returns 0 so that a caller can write "return fail(code)". No successful result is 0, because
// lengths count the closing NUL.
int fail(DWORD code) {
  g_last_error = code;
  return 0;
}

// Copies text and its NUL into out as the two-call pattern expects: size 0 asks for the
// length, a buffer that is too small gets nothing.
int write_text(const std::string& text, LPSTR out, int size) {
  // The NUL is counted: "9/5" needs 4, so a size of 4 succeeds and a size of 3 fails with nothing
  // written.
  const int needed = static_cast<int>(text.size()) + 1;
  if (size == 0) return needed;
  if (size < needed) return fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(out, text.c_str(), static_cast<size_t>(needed));
  return needed;
}

// Tests ASCII only, so the bytes of a multi-byte UTF-8 character are never taken for letters,
// whatever the C locale.
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Literal text as a picture writes it: letters inside quotes, a quote doubled.
std::string quote_literal(std::string_view text) {
  std::string out;
  bool quoted = false;
  for (char c : text) {
    // A doubled quote means one quote inside quoted text and outside it alike.
    if (c == '\'') {
      out += "''";
      continue;
    }
    // Only letters can be read as fields by parse_picture, so spaces and punctuation stay outside
    // the quotes: " de " becomes " 'de' ".
    const bool needs_quotes = is_ascii_letter(c);
    if (needs_quotes != quoted) {
      out += '\'';
      quoted = needs_quotes;
    }
    out += c;
  }
  if (quoted) out += '\'';
  return out;
}

// The C library locale of one name, for time texts and their character set.
class CLocale {
 public:
  // Tries the name for both categories, then for the time texts alone, then falls back to "C". In
  // the second case the character set is that of the C locale, so to_utf8 returns the texts
  // unconverted.
  explicit CLocale(const std::string& name) {
    handle_ = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!handle_) handle_ = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
    name_ = name;
    if (!handle_) {
      handle_ = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
      name_ = "C";
    }
  }
  ~CLocale() {
    if (handle_) freelocale(handle_);
  }
  // The object owns its locale handle; a copy would free the same handle a second time.
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;

  const std::string& name() const { return name_; }

  // A locale text, converted to UTF-8 from the locale's character set.
  // The day that weeks start with, 0 for Sunday; the C library gives it as a day counted from
  // a reference day whose date it also gives.
  int first_day_of_week() const {
#if defined(__GLIBC__)
    if (!handle_) return 0;
    // The first byte is a small number from 1 to 7, not a digit character.
    const char* first = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, handle_);
    union {
      const char* text;
      unsigned int date;
    } reference;
    // glibc returns the date itself in place of a pointer for this item, so the union reads the
    // bits back as a number and the text member must not be followed.
    reference.text = nl_langinfo_l(_NL_TIME_WEEK_1STDAY, handle_);
    const unsigned int date = reference.date;
    const int month = static_cast<int>(date / 100 % 100);
    // Data out of range falls back to Sunday, and the month is checked before it reaches the table
    // in day_of_week.
    if (!first || first[0] < 1 || first[0] > 7 || date / 10000 < 1000 || month < 1 || month > 12) return 0;
    const int reference_day = zelmor::day_of_week(static_cast<int>(date / 10000), month, static_cast<int>(date % 100));
    // The first weekday counts from 1 at the reference day. With the date 19971130, a Sunday, and
    // a first byte of 2, this is (0 + 2 - 1) % 7 = 1, Monday.
    return (reference_day + first[0] - 1) % 7;
#else
    return 0;
#endif
  }

  std::string text(nl_item item) const {
    const char* raw = handle_ ? nl_langinfo_l(item, handle_) : "";
    return to_utf8(raw ? raw : "");
  }

 private:
  std::string to_utf8(const std::string& raw) const {
    const char* codeset = handle_ ? nl_langinfo_l(CODESET, handle_) : "";
    // UTF-8 needs no conversion, and neither does ASCII, which glibc calls ANSI_X3.4-1968 and
    // reports for the C locale.
    if (!codeset || !*codeset || std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0)
      return raw;
    iconv_t cd = iconv_open("UTF-8", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return raw;
    // Leaves four bytes, the longest UTF-8 character, for each input byte. "März" in ISO-8859-1
    // has 4 bytes and gets a buffer of 20; the conversion leaves 15 unused, so the text is cut to
    // 5.
    std::string out(raw.size() * 4 + 4, '\0');
    char* in_ptr = const_cast<char*>(raw.data());
    size_t in_left = raw.size();
    char* out_ptr = out.data();
    size_t out_left = out.size();
    const size_t result = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    // A failed conversion returns the raw text whole, never a half-converted one.
    if (result == static_cast<size_t>(-1)) return raw;
    out.resize(out.size() - out_left);
    return out;
  }

  locale_t handle_ = static_cast<locale_t>(0);
  // The name that was really opened, which is "C" after a fallback and not the name asked for.
  std::string name_;
};

// An unset variable and an empty one look the same to the caller.
std::string env_value(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A long date in the order of the short one: the C library has no long date of its own.
std::string long_date_like(const std::string& short_date) {
  std::string order;
  // Notes each kind of field at its first appearance, though only the very first decides:
  // "dd.MM.yyyy" gives "dMy" and the day-first form, "MM/dd/yy" gives "Mdy" and the last one.
  for (const zelmor::PictureToken& token : zelmor::parse_picture(short_date, zelmor::kDateLetters)) {
    if (token.field == zelmor::PictureField::day && order.find('d') == std::string::npos) order += 'd';
    if (token.field == zelmor::PictureField::month && order.find('M') == std::string::npos) order += 'M';
    if (token.field == zelmor::PictureField::year && order.find('y') == std::string::npos) order += 'y';
  }
  if (!order.empty() && order[0] == 'y') return "dddd, yyyy MMMM d";
  if (!order.empty() && order[0] == 'd') return "dddd, d MMMM yyyy";
  return "dddd, MMMM d, yyyy";
}

zelmor::LocaleTexts texts_of(const std::string& wanted) {
  // An empty name is replaced because newlocale would take it as a request to read the
  // environment.
  const CLocale locale(wanted.empty() ? "C" : wanted);
  zelmor::LocaleTexts texts;
  texts.name = locale.name();
  // Fetched first, since either format below may contain %r, which expands to this one.
  const std::string ampm = locale.text(T_FMT_AMPM);
  texts.short_date = zelmor::picture_from_strftime(locale.text(D_FMT), ampm);
  texts.time = zelmor::picture_from_strftime(locale.text(T_FMT), ampm);
  if (texts.short_date.empty()) texts.short_date = "MM/dd/yy";
  if (texts.time.empty()) texts.time = "HH:mm:ss";
  // Must come after the fallback above, as the order of the fields is taken from the short date.
  texts.long_date = long_date_like(texts.short_date);
  static const nl_item kMonths[12] = {MON_1, MON_2, MON_3, MON_4,  MON_5,  MON_6,
                                      MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
  static const nl_item kMonthAbbrevs[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4,  ABMON_5,  ABMON_6,
                                            ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
  // DAY_1 is Sunday, which matches the 0 that day_of_week gives for it, so its result indexes
  // these names directly.
  static const nl_item kDays[7] = {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7};
  static const nl_item kDayAbbrevs[7] = {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7};
  for (int i = 0; i < 12; ++i) {
    texts.month_names[i] = locale.text(kMonths[i]);
    texts.month_abbrevs[i] = locale.text(kMonthAbbrevs[i]);
  }
  for (int i = 0; i < 7; ++i) {
    texts.day_names[i] = locale.text(kDays[i]);
    texts.day_abbrevs[i] = locale.text(kDayAbbrevs[i]);
  }
  texts.am = locale.text(AM_STR);
  texts.pm = locale.text(PM_STR);
  texts.first_day_of_week = locale.first_day_of_week();
  return texts;
}

// Pads with zeros up to width but never cuts: 7 with width 2 gives "07", and 12 with width 1 gives
// "12".
std::string number(int value, int width) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

// The first code point of a UTF-8 text.
std::string first_character(const std::string& text) {
  if (text.empty()) return text;
  // Bytes of the form 10xxxxxx continue a character, so they are taken along; cutting at one byte
  // could leave invalid UTF-8.
  size_t length = 1;
  while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
  return text.substr(0, length);
}

bool is_field(const zelmor::PictureToken& token) { return token.field != zelmor::PictureField::literal; }

// Removes tokens[index] with the separator that joins it to the rest: the literal before it
// when a field precedes that literal, else the literal after it.
void remove_field(std::vector<zelmor::PictureToken>* tokens, size_t index) {
  std::vector<zelmor::PictureToken>& t = *tokens;
  // In "HH:mm:ss tt" the marker goes together with the space before it. In "tt hh:mm" nothing
  // stands before the marker, so the next branch takes the space after it.
  if (index >= 2 && !is_field(t[index - 1]) && is_field(t[index - 2])) {
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(index - 1), t.begin() + static_cast<std::ptrdiff_t>(index + 1));
  } else if (index + 1 < t.size() && !is_field(t[index + 1])) {
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(index), t.begin() + static_cast<std::ptrdiff_t>(index + 2));
  } else {
    t.erase(t.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

void remove_fields(std::vector<zelmor::PictureToken>* tokens, zelmor::PictureField field) {
  // Walks from the end so that an erasure does not move tokens still to be visited. One removal
  // can take two tokens, which may leave the next i equal to the size; hence the bounds check.
  for (size_t i = tokens->size(); i-- > 0;) {
    if (i < tokens->size() && (*tokens)[i].field == field) remove_field(tokens, i);
  }
}

void fill_from_tm(const std::tm& tm, long nanoseconds, LPSYSTEMTIME time) {
  // A std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  time->wYear = static_cast<WORD>(tm.tm_year + 1900);
  time->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  time->wDay = static_cast<WORD>(tm.tm_mday);
  time->wHour = static_cast<WORD>(tm.tm_hour);
  time->wMinute = static_cast<WORD>(tm.tm_min);
  // A leap second arrives as 60, which is_valid_time would refuse, so it is reported as 59.
  time->wSecond = static_cast<WORD>(tm.tm_sec > 59 ? 59 : tm.tm_sec);
  time->wMilliseconds = static_cast<WORD>(nanoseconds / 1000000);
}

// A null buffer is allowed only with size 0, the call that asks for the length.
bool valid_buffer(LPSTR out, int size) { return size >= 0 && (size == 0 || out != nullptr); }

}  // namespace

namespace zelmor {

// Century years need the second test: 1900 is no leap year, 2000 is one.
bool is_leap_year(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int days_in_month(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A bad month has 0 days, so no day number fits in it.
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

int day_of_week(int year, int month, int day) {
  // Sakamoto's method: shift January and February to the end of the previous year.
  static const int kOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) year -= 1;
  // For 1 March 2024: 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday. The month
  // must be at least 1, since 0 would index before the table.
  return (year + year / 4 - year / 100 + year / 400 + kOffsets[(month - 1) % 12] + day) % 7;
}

// The weekday member is not checked; format_token works it out from the date anyway.
bool is_valid_date(const SYSTEMTIME& time) {
  return time.wYear >= kFirstYear && time.wYear <= kLastYear && time.wMonth >= 1 && time.wMonth <= 12 &&
         time.wDay >= 1 && time.wDay <= days_in_month(time.wYear, time.wMonth);
}

bool is_valid_time(const SYSTEMTIME& time) {
  return time.wHour < 24 && time.wMinute < 60 && time.wSecond < 60 && time.wMilliseconds < 1000;
}

bool is_valid_systemtime(const SYSTEMTIME& time) { return is_valid_date(time) && is_valid_time(time); }

SYSTEMTIME with_day_of_week(SYSTEMTIME time) {
  // A month out of range leaves the weekday as it was, because day_of_week could not look it up.
  if (time.wMonth >= 1 && time.wMonth <= 12)
    time.wDayOfWeek = static_cast<WORD>(day_of_week(time.wYear, time.wMonth, time.wDay));
  return time;
}

std::string user_locale_name() {
  // The usual POSIX precedence: LC_ALL overrides LC_TIME, which overrides LANG. An empty value
  // counts as unset and passes on to the next.
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    std::string value = env_value(variable);
    if (!value.empty()) return value;
  }
  return "C";
}

bool locale_texts(LCID locale, LocaleTexts* out) {
  // An unknown locale returns false and leaves *out untouched. The system default looks at LANG
  // alone, and texts_of turns an empty value into "C".
  switch (locale) {
    case LOCALE_NEUTRAL:
    case LOCALE_USER_DEFAULT: *out = texts_of(user_locale_name()); return true;
    case LOCALE_SYSTEM_DEFAULT: *out = texts_of(env_value("LANG")); return true;
    case LOCALE_INVARIANT: *out = texts_of("C"); return true;
    default: return false;
  }
}

LocaleTexts user_locale_texts() { return texts_of(user_locale_name()); }

std::string picture_from_strftime(std::string_view format, std::string_view t_fmt_ampm) {
  std::string picture;
  std::string literal;
  // Plain text gathers in literal until a field comes, then is quoted as one piece in front of it:
  // "%d de %B" becomes "dd 'de' MMMM".
  auto emit = [&](std::string_view fields) {
    picture += quote_literal(literal);
    literal.clear();
    picture += fields;
  };
  for (size_t i = 0; i < format.size(); ++i) {
    // A lone percent sign at the very end is kept as text.
    if (format[i] != '%' || i + 1 >= format.size()) {
      literal += format[i];
      continue;
    }
    ++i;
    // GNU flags and width: '-' asks for no padding; the rest change nothing a picture has.
    bool padded = true;
    while (i < format.size() && std::strchr("-_0^#", format[i])) {
      // An underscore pads with spaces, which a picture cannot express, so it takes the unpadded
      // form as well.
      if (format[i] == '-' || format[i] == '_') padded = false;
      ++i;
    }
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
    // E and O ask for a locale's alternative era or digits; they are skipped, so %Ey reads as %y.
    if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
    // A specification cut off by the end of the format is dropped; the text gathered before it is
    // still written after the loop.
    if (i >= format.size()) break;
    switch (format[i]) {
      case 'd': emit(padded ? "dd" : "d"); break;
      case 'e': emit("d"); break;
      case 'm': emit(padded ? "MM" : "M"); break;
      case 'y': emit("yy"); break;
      case 'Y': emit("yyyy"); break;
      case 'b':
      case 'h': emit("MMM"); break;
      case 'B': emit("MMMM"); break;
      case 'a': emit("ddd"); break;
      case 'A': emit("dddd"); break;
      case 'H': emit(padded ? "HH" : "H"); break;
      case 'k': emit("H"); break;
      case 'I': emit(padded ? "hh" : "h"); break;
      case 'l': emit("h"); break;
      case 'M': emit(padded ? "mm" : "m"); break;
      case 'S': emit(padded ? "ss" : "s"); break;
      case 'p':
      case 'P': emit("tt"); break;
      case 'D': emit("MM/dd/yy"); break;
      case 'F': emit("yyyy-MM-dd"); break;
      case 'T': emit("HH:mm:ss"); break;
      case 'R': emit("HH:mm"); break;
      case 'r':
        // The expansion of %r is itself a strftime format. One that contains %r would never end,
        // so it gets the fixed form, and the inner call passes an empty expansion.
        emit(t_fmt_ampm.find("%r") == std::string_view::npos && !t_fmt_ampm.empty()
                 ? picture_from_strftime(t_fmt_ampm, "")
                 : std::string("hh:mm:ss tt"));
        break;
      case 'n':
      case 't': literal += ' '; break;
      case '%': literal += '%'; break;
      default: break;  // zone, week and day numbers have no picture form
    }
  }
  // Writes out the text that follows the last field.
  emit("");
  return picture;
}

std::vector<PictureToken> parse_picture(std::string_view picture, unsigned letters) {
  std::vector<PictureToken> tokens;
  // Joins neighbouring literals into one token, whether quoted or not. remove_field depends on
  // this: it takes a single token as the whole separator between two fields.
  auto add_literal = [&](std::string_view text) {
    if (!tokens.empty() && tokens.back().field == PictureField::literal) {
      tokens.back().text += text;
    } else {
      tokens.push_back(PictureToken{PictureField::literal, 0, std::string(text)});
    }
  };
  size_t i = 0;
  while (i < picture.size()) {
    const char c = picture[i];
    if (c == '\'') {
      // Quoted text up to the closing quote; a doubled quote is one quote, in or out of quotes.
      if (i + 1 < picture.size() && picture[i + 1] == '\'') {
        add_literal("'");
        i += 2;
        continue;
      }
      std::string text;
      ++i;
      // Without a closing quote, the rest of the picture is literal text.
      while (i < picture.size()) {
        if (picture[i] == '\'') {
          if (i + 1 < picture.size() && picture[i + 1] == '\'') {
            text += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text += picture[i++];
      }
      add_literal(text);
      continue;
    }
    size_t run = 1;
    while (i + run < picture.size() && picture[i + run] == c) ++run;
    PictureField field = PictureField::literal;
    int cap = 2;
    // Only the letters of the requested kind become fields; in a picture read for dates alone, an
    // "h" stays text.
    if (letters & kDateLetters) {
      if (c == 'd') field = PictureField::day, cap = 4;
      if (c == 'M') field = PictureField::month, cap = 4;
      if (c == 'y') field = PictureField::year, cap = 4;
      if (c == 'g') field = PictureField::era;
    }
    if (letters & kTimeLetters) {
      if (c == 'h') field = PictureField::hour12;
      if (c == 'H') field = PictureField::hour24;
      if (c == 'm') field = PictureField::minute;
      if (c == 's') field = PictureField::second;
      if (c == 't') field = PictureField::marker;
    }
    if (field == PictureField::literal) {
      add_literal(picture.substr(i, run));
    } else {
      // The width is capped but the whole run is consumed, so "ddddd" is one day field of width 4
      // and not a second field of width 1.
      int width = static_cast<int>(run < static_cast<size_t>(cap) ? run : static_cast<size_t>(cap));
      // Three letters mean the full year, which format_token writes only from width 4 on.
      if (field == PictureField::year && width == 3) width = 4;
      tokens.push_back(PictureToken{field, width, {}});
    }
    i += run;
  }
  return tokens;
}

void apply_time_flags(std::vector<PictureToken>* tokens, DWORD flags) {
  if (flags & TIME_FORCE24HOURFORMAT) {
    // Only the kind of field changes and the width stays, so "hh" becomes "HH" and "h" becomes
    // "H".
    for (PictureToken& token : *tokens)
      if (token.field == PictureField::hour12) token.field = PictureField::hour24;
  }
  if (flags & (TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT)) remove_fields(tokens, PictureField::marker);
  // Each field takes a separator with it: "hh:mm:ss tt" without seconds gives "hh:mm tt", and
  // without minutes too it gives "hh tt".
  if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) remove_fields(tokens, PictureField::second);
  if (flags & TIME_NOMINUTESORSECONDS) remove_fields(tokens, PictureField::minute);
}

std::string format_token(const PictureToken& token, const SYSTEMTIME& time, const LocaleTexts& texts) {
  const int two_digits = token.width >= 2 ? 2 : 1;
  switch (token.field) {
    case PictureField::literal: return token.text;
    case PictureField::day:
      if (token.width >= 3) {
        // Worked out from the date rather than read from wDayOfWeek, which a caller may have left
        // unset.
        const int weekday = day_of_week(time.wYear, time.wMonth, time.wDay);
        return token.width == 3 ? texts.day_abbrevs[weekday] : texts.day_names[weekday];
      }
      return number(time.wDay, two_digits);
    case PictureField::month:
      // A month outside 1 to 12 cannot index the names and is written as a number instead.
      if (token.width >= 3 && time.wMonth >= 1 && time.wMonth <= 12)
        return token.width == 3 ? texts.month_abbrevs[time.wMonth - 1] : texts.month_names[time.wMonth - 1];
      return number(time.wMonth, two_digits);
    // The year 2005 comes out as "5", "05" or "2005" for widths 1, 2 and 4.
    case PictureField::year: return token.width >= 4 ? number(time.wYear, 4) : number(time.wYear % 100, two_digits);
    case PictureField::era: return "A.D.";
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    case PictureField::hour12: return number(time.wHour % 12 == 0 ? 12 : time.wHour % 12, two_digits);
    case PictureField::hour24: return number(time.wHour, two_digits);
    case PictureField::minute: return number(time.wMinute, two_digits);
    case PictureField::second: return number(time.wSecond, two_digits);
    case PictureField::marker: {
      // Noon, hour 12, already takes the afternoon text. A locale may have empty marker texts, and
      // then nothing is written.
      const std::string& marker = time.wHour < 12 ? texts.am : texts.pm;
      return token.width >= 2 ? marker : first_character(marker);
    }
  }
  return {};
}

std::string format_tokens(const std::vector<PictureToken>& tokens, const SYSTEMTIME& time, const LocaleTexts& texts) {
  std::string text;
  for (const PictureToken& token : tokens) text += format_token(token, time, texts);
  return text;
}

}  // namespace zelmor

int GetDateFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out, int size) {
  if (!valid_buffer(out, size)) return fail(ERROR_INVALID_PARAMETER);
  const DWORD kind = flags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
  // Clearing the lowest set bit leaves something only when more than one was set, as 6 & 5 = 4
  // shows, so at most one kind of date may be asked for. A caller's own format allows none.
  if ((kind & (kind - 1)) != 0 || (format && kind != 0)) return fail(ERROR_INVALID_FLAGS);
  zelmor::LocaleTexts texts;
  if (!zelmor::locale_texts(locale, &texts)) return fail(ERROR_INVALID_PARAMETER);
  SYSTEMTIME value{};
  if (time) {
    value = *time;
  } else {
    GetLocalTime(&value);
  }
  // Checks only the date members; the time members may hold anything.
  if (!zelmor::is_valid_date(value)) return fail(ERROR_INVALID_PARAMETER);
  // The caller's format comes first; without one and without a kind flag, the short date is used.
  std::string picture = format                   ? std::string(format)
                        : kind == DATE_LONGDATE  ? texts.long_date
                        : kind == DATE_YEARMONTH ? std::string("MMMM yyyy")
                                                 : texts.short_date;
  const auto tokens = zelmor::parse_picture(picture, zelmor::kDateLetters);
  return write_text(zelmor::format_tokens(tokens, value, texts), out, size);
}

int GetTimeFormat(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out, int size) {
  if (!valid_buffer(out, size)) return fail(ERROR_INVALID_PARAMETER);
  zelmor::LocaleTexts texts;
  if (!zelmor::locale_texts(locale, &texts)) return fail(ERROR_INVALID_PARAMETER);
  SYSTEMTIME value{};
  if (time) {
    value = *time;
  } else {
    GetLocalTime(&value);
  }
  if (!zelmor::is_valid_time(value)) return fail(ERROR_INVALID_PARAMETER);
  // The view points into format or texts, and both outlive the call. The tokens hold their own
  // copies of the text.
  auto tokens =
      zelmor::parse_picture(format ? std::string_view(format) : std::string_view(texts.time), zelmor::kTimeLetters);
  // The flags work on the tokens, so they apply to a caller's own format as well as to the
  // locale's.
  zelmor::apply_time_flags(&tokens, flags);
  return write_text(zelmor::format_tokens(tokens, value, texts), out, size);
}

void GetLocalTime(LPSYSTEMTIME time) {
  if (!time) return;
  timespec now{};
  // Seconds and nanoseconds come from one reading of the clock, so the milliseconds belong to the
  // second shown.
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  localtime_r(&now.tv_sec, &tm);
  fill_from_tm(tm, now.tv_nsec, time);
}

void GetSystemTime(LPSYSTEMTIME time) {
  if (!time) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm tm{};
  // Differs from GetLocalTime only here: the same clock reading is broken down as UTC.
  gmtime_r(&now.tv_sec, &tm);
  fill_from_tm(tm, now.tv_nsec, time);
}

// Reading the code does not clear it.
DWORD GetLastError() { return g_last_error; }
void SetLastError(DWORD code) { g_last_error = code; }
