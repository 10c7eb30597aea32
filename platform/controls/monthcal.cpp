// The month calendar control (see monthcal.h): state, geometry, painting and input.
#include "platform/controls/monthcal.h"
#include "platform/controls/controls.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "platform/controls/datetime_dc.h"
#include "platform/nls/nls.h"
#include "platform/window/manager.h"

namespace zelmor::monthcal {

namespace {

using datetime::draw_line;
using datetime::MeasuringDC;
using datetime::ScopedFont;
using datetime::text_height;
using datetime::text_size;

// The upper limit for navigation by days and months, and also for MCM_SETCURSEL, so that no route
// can select a day past the end of this year.
constexpr int kLastNavigableYear = 9999;
constexpr int kMargin = 4;
constexpr COLORREF kTodayFrame = RGB(255, 0, 0);

// One of these is attached to each calendar window by on_create. The message handlers change it
// and ask for a repaint, and the painting code derives everything it draws from it, so no layout
// or displayed month is stored separately.
struct CalendarState : WindowState {
  HWND hwnd = nullptr;
  HWND notify = nullptr;  // the window given as parent at creation
  SYSTEMTIME selected{};  // date only
  SYSTEMTIME today{};
  HFONT font = nullptr;
  // Indexed by the MCSC_ constants, so the order of the values set in on_create must match them.
  std::array<COLORREF, 6> colours{};
  int first_day = 0;  // the weekday of the first column, 0 for Sunday
  LocaleTexts texts;

  // Read from the window on each call and not cached, so a style changed after creation counts
  // from the next use.
  DWORD style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
  bool is_drop_down() const { return (style() & WS_POPUP) != 0; }
};

CalendarState* state_of(HWND hwnd) { return window_state_as<CalendarState>(hwnd); }

// ---------------------------------------------------------------------------------------------
// Dates as day numbers, so that moving by days and weeks crosses months and years.

int day_number(int year, int month, int day) {
  // Days since 1 March of year 0 of a calendar whose years start in March.
  year -= month <= 2 ? 1 : 0;
  // The calendar repeats every 400 years, or 146097 days, so the sum is split into whole eras and
  // a rest. For 1 March 2000 era is 5 and the rest 0, which gives 730485; 1 January 2000 counts as
  // year 1999 and gives 730425, 60 days earlier.
  const int era = year / 400;
  const int year_of_era = year - era * 400;
  // Months count from March as 0, which puts the leap day at the very end of the year. The
  // fraction 153/5 then yields the days before each month: 0 for March, 31 for April, 61 for May.
  const int day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era;
}

// Builds a date with its weekday worked out and its time fields zero. Dates kept in the state go
// through here, so a caller's time of day or wrong weekday never gets in.
SYSTEMTIME date_of(int year, int month, int day) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  t.wDayOfWeek = static_cast<WORD>(day_of_week(year, month, day));
  return t;
}

// The inverse of day_number. The number must not be negative, because the division that finds the
// era rounds towards zero.
SYSTEMTIME date_of_number(int number) {
  const int era = number / 146097;
  const int day_of_era = number - era * 146097;
  // The corrections take out the leap days before dividing by 365. On the last day of an era,
  // 146096, they give 146096 - 100 + 4 - 1 = 145999, so the year is 399; without the last one it
  // would be 400, a year too many.
  const int year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int mp = (5 * day_of_year + 2) / 153;
  const int day = day_of_year - (153 * mp + 2) / 5 + 1;
  // Turns the March-based month back: 0 to 9 become March to December, 10 and 11 become January
  // and February, which belong to the next calendar year, hence the 1 added below.
  const int month = mp < 10 ? mp + 3 : mp - 9;
  const int year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return date_of(year, month, day);
}

int day_number(const SYSTEMTIME& t) { return day_number(t.wYear, t.wMonth, t.wDay); }

// Numbers outside the supported years stop at the first or last day, so a move by days or a click
// on a trailing cell at either end still yields a selectable date.
SYSTEMTIME clamp_date(int number) {
  const int first = day_number(kFirstYear, 1, 1);
  const int last = day_number(kLastNavigableYear, 12, 31);
  return date_of_number(std::clamp(number, first, last));
}

SYSTEMTIME add_days(const SYSTEMTIME& t, int days) { return clamp_date(day_number(t) + days); }

SYSTEMTIME add_months(const SYSTEMTIME& t, int months) {
  // Counts months from year 0 so that steps carry over the year. 31 January 2024 plus one month is
  // 24288 + 1 = 24289, that is year 2024 and month 2, and the day is cut to 29. Going back then
  // gives 29 January, since the original day is not remembered.
  int index = t.wYear * 12 + (t.wMonth - 1) + months;
  index = std::clamp(index, kFirstYear * 12, kLastNavigableYear * 12 + 11);
  const int year = index / 12;
  const int month = index % 12 + 1;
  return date_of(year, month, std::min<int>(t.wDay, days_in_month(year, month)));
}

bool same_date(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

SYSTEMTIME today_date() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return date_of(now.wYear, now.wMonth, now.wDay);
}

// ---------------------------------------------------------------------------------------------
// Geometry: one function places every part, for painting and hit testing alike.

struct CalendarLayout {
  RECT title{};
  RECT previous{};  // arrow buttons inside the title
  RECT next{};
  RECT headings{};
  RECT grid{};
  RECT today{};  // the "Today:" line, empty with MCS_NOTODAY
  int cell_width = 0;
  int cell_height = 0;
  int first_number = 0;  // day number of the top-left cell

  // Cells count from 0 to 41, left to right and then down, the same order in which hit_test
  // computes its index and paint_days adds to first_number.
  RECT cell(int index) const {
    const int column = index % 7;
    const int row = index / 7;
    const LONG left = grid.left + column * cell_width;
    const LONG top = grid.top + row * cell_height;
    return RECT{left, top, left + cell_width, top + cell_height};
  }
};

struct Metrics {
  int cell_width;
  int cell_height;
  int title_height;
  int headings_height;
  int today_height;
};

// Measures with the font currently selected in the DC, so callers must select the calendar's font
// first. A column is as wide as the widest of "00" and the weekday names, plus padding.
Metrics metrics_of(HDC dc, const CalendarState& s) {
  const int line = text_height(dc);
  int widest = text_size(dc, "00").cx;
  for (const std::string& name : s.texts.day_abbrevs) widest = std::max<int>(widest, text_size(dc, name).cx);
  const bool has_today = !(s.style() & MCS_NOTODAY);
  // A height of 0 makes the today rectangle empty, which is what paint_today and hit_test check to
  // leave that line out.
  return Metrics{widest + 6, line + 2, line + 10, line + 4, has_today ? line + 6 : 0};
}

// Must add up the same parts as layout_of. With a text line of 13 and a widest text of 18, cells
// are 24 by 15, so the width is 168 + 8 = 176 and the height 23 + 17 + 90 + 19 + 8 = 157.
RECT minimum_client(HDC dc, const CalendarState& s) {
  const Metrics m = metrics_of(dc, s);
  const int width = 7 * m.cell_width + 2 * kMargin;
  const int height = m.title_height + m.headings_height + 6 * m.cell_height + m.today_height + 2 * kMargin;
  return RECT{0, 0, width, height};
}

CalendarLayout layout_of(HDC dc, const CalendarState& s) {
  const Metrics m = metrics_of(dc, s);
  RECT client{};
  GetClientRect(s.hwnd, &client);
  CalendarLayout l;
  l.cell_width = m.cell_width;
  l.cell_height = m.cell_height;
  const int month_width = 7 * m.cell_width;
  // Centres the month in a wider window but never goes left of the margin. With a month 168 wide,
  // a client width of 200 gives 16, while 170 gives 1 and so falls back to 4.
  const int left = client.left + std::max(kMargin, static_cast<int>(client.right - client.left - month_width) / 2);
  l.title =
      RECT{client.left + kMargin, client.top + kMargin, client.right - kMargin, client.top + kMargin + m.title_height};
  const int arrow = m.title_height - 4;
  l.previous = RECT{l.title.left + 2, l.title.top + 2, l.title.left + 2 + arrow, l.title.bottom - 2};
  l.next = RECT{l.title.right - 2 - arrow, l.title.top + 2, l.title.right - 2, l.title.bottom - 2};
  l.headings = RECT{left, l.title.bottom, left + month_width, l.title.bottom + m.headings_height};
  l.grid = RECT{left, l.headings.bottom, left + month_width, l.headings.bottom + 6 * m.cell_height};
  l.today = RECT{left, l.grid.bottom, left + month_width, l.grid.bottom + m.today_height};
  const int first_of_month = day_number(s.selected.wYear, s.selected.wMonth, 1);
  // The number of days of the previous month shown before the 1st. The 7 added keeps the value
  // from going negative: a month starting on Sunday (0) with Monday (1) first gives 6. Six plus 31
  // days is 37, so the 42 cells always hold the whole month.
  const int lead = (day_of_week(s.selected.wYear, s.selected.wMonth, 1) - s.first_day + 7) % 7;
  l.first_number = first_of_month - lead;
  return l;
}

enum class Part { nothing, previous, next, day, today };

struct Hit {
  Part part = Part::nothing;
  SYSTEMTIME date{};
};

Hit hit_test(HDC dc, const CalendarState& s, POINT pt) {
  const CalendarLayout l = layout_of(dc, s);
  if (PtInRect(&l.previous, pt)) return Hit{Part::previous, {}};
  if (PtInRect(&l.next, pt)) return Hit{Part::next, {}};
  if (PtInRect(&l.grid, pt)) {
    // PtInRect leaves out the right and bottom edges, so the column stays within 0 to 6, the row
    // within 0 to 5 and the index within 0 to 41.
    const int index = (pt.y - l.grid.top) / l.cell_height * 7 + (pt.x - l.grid.left) / l.cell_width;
    return Hit{Part::day, clamp_date(l.first_number + index)};
  }
  if (!IsRectEmpty(&l.today) && PtInRect(&l.today, pt)) return Hit{Part::today, s.today};
  return {};
}

// ---------------------------------------------------------------------------------------------
// Painting: reads the state only.

void fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void frame(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(dc, &rect, brush);
  DeleteObject(brush);
}

std::string title_text(const CalendarState& s) {
  return s.texts.month_names[s.selected.wMonth - 1] + " " + std::to_string(s.selected.wYear);
}

void paint_title(HDC dc, const CalendarState& s, const CalendarLayout& l) {
  fill(dc, l.title, s.colours[MCSC_TITLEBK]);
  RECT previous = l.previous;
  // DrawFrameControl takes a rectangle it may write to, so it gets copies and the layout stays
  // constant.
  RECT next = l.next;
  DrawFrameControl(dc, &previous, DFC_SCROLL, DFCS_SCROLLLEFT);
  DrawFrameControl(dc, &next, DFC_SCROLL, DFCS_SCROLLRIGHT);
  SetTextColor(dc, s.colours[MCSC_TITLETEXT]);
  draw_line(dc, title_text(s), l.title, DT_CENTER);
}

void paint_headings(HDC dc, const CalendarState& s, const CalendarLayout& l) {
  SetTextColor(dc, s.colours[MCSC_TITLEBK]);
  for (int column = 0; column < 7; ++column) {
    // Only the left and right of the grid cell are used, to line each name up with its column; top
    // and bottom come from the heading row, less one pixel for the line drawn below it.
    RECT cell = l.cell(column);
    cell.top = l.headings.top;
    cell.bottom = l.headings.bottom - 1;
    draw_line(dc, s.texts.day_abbrevs[(s.first_day + column) % 7], cell, DT_CENTER);
  }
  HPEN pen = CreatePen(PS_SOLID, 1, s.colours[MCSC_TEXT]);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, l.headings.left, l.headings.bottom - 1, nullptr);
  LineTo(dc, l.headings.right, l.headings.bottom - 1);
  // The old pen goes back first, because a pen must not be deleted while it is selected into a DC.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void paint_days(HDC dc, const CalendarState& s, const CalendarLayout& l) {
  fill(dc, l.grid, s.colours[MCSC_MONTHBK]);
  const bool frame_today = !(s.style() & MCS_NOTODAYCIRCLE);
  for (int index = 0; index < 42; ++index) {
    const SYSTEMTIME date = date_of_number(l.first_number + index);
    const RECT cell = l.cell(index);
    COLORREF text = date.wMonth == s.selected.wMonth ? s.colours[MCSC_TEXT] : s.colours[MCSC_TRAILINGTEXT];
    if (same_date(date, s.selected)) {
      fill(dc, cell, GetSysColor(COLOR_HIGHLIGHT));
      text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    // Drawn after the highlight, which would otherwise cover the frame when today is also the
    // selected day.
    if (frame_today && same_date(date, s.today)) frame(dc, cell, kTodayFrame);
    SetTextColor(dc, text);
    draw_line(dc, std::to_string(date.wDay), cell, DT_CENTER);
  }
}

void paint_today(HDC dc, const CalendarState& s, const CalendarLayout& l) {
  if (IsRectEmpty(&l.today)) return;
  char date[64];
  // If formatting fails the buffer is made an empty string, so the line still shows its label and
  // no uninitialised characters.
  if (GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &s.today, nullptr, date, sizeof date) == 0) date[0] = 0;
  RECT sample{l.today.left + 2, l.today.top + 3, l.today.left + 2 + l.cell_width, l.today.bottom - 3};
  if (!(s.style() & MCS_NOTODAYCIRCLE)) frame(dc, sample, kTodayFrame);
  RECT text = l.today;
  text.left = sample.right + 4;
  SetTextColor(dc, s.colours[MCSC_TEXT]);
  draw_line(dc, std::string("Today: ") + date, text, DT_LEFT);
}

void paint(HWND hwnd, CalendarState* s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  {
    // The font must be selected before layout_of, which measures text. The block ends the font's
    // scope before EndPaint, while the DC is still valid.
    ScopedFont font(dc, s->font);
    RECT client{};
    GetClientRect(hwnd, &client);
    fill(dc, client, s->colours[MCSC_BACKGROUND]);
    SetBkMode(dc, TRANSPARENT);
    const CalendarLayout l = layout_of(dc, *s);
    paint_title(dc, *s, l);
    paint_headings(dc, *s, l);
    paint_days(dc, *s, l);
    paint_today(dc, *s, l);
  }
  EndPaint(hwnd, &ps);
}

// ---------------------------------------------------------------------------------------------
// Changes and notifications.

// Sends an NMSELCHANGE-shaped notification; answers whether the calendar still exists.
bool notify(CalendarState* s, UINT code) {
  // Copied before sending, because the receiver may destroy the calendar while handling the
  // message, and s must not be read after that.
  HWND hwnd = s->hwnd;
  NMSELCHANGE nm{};
  nm.nmhdr.hwndFrom = hwnd;
  nm.nmhdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd));
  nm.nmhdr.code = code;
  nm.stSelStart = s->selected;
  nm.stSelEnd = s->selected;
  // Falls back to the current parent when the window recorded at creation is null or already gone.
  HWND target = IsWindow(s->notify) ? s->notify : GetParent(hwnd);
  if (target) SendMessage(target, WM_NOTIFY, nm.nmhdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  return IsWindow(hwnd) != FALSE;
}

// Selects a day, telling the parent when it changed; answers whether the calendar still exists.
bool select(CalendarState* s, const SYSTEMTIME& date) {
  // Choosing the selected day again sends nothing, so the parent hears MCN_SELCHANGE for real
  // changes only.
  if (same_date(date, s->selected)) return true;
  // The state is updated before the notification, so the message carries the new day and a
  // receiver that asks with MCM_GETCURSEL gets the same one.
  s->selected = date_of(date.wYear, date.wMonth, date.wDay);
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return notify(s, MCN_SELCHANGE);
}

// A day picked with the mouse sends MCN_SELECT even if it was selected already. The second message
// is skipped when the handler of the first destroyed the calendar.
void pick(CalendarState* s, const SYSTEMTIME& date) {
  if (select(s, date)) notify(s, MCN_SELECT);
}

// Only asks to be closed; the calendar neither hides nor destroys itself here. In a calendar that
// is not a drop-down this does nothing.
void dismiss(CalendarState* s) {
  if (s->is_drop_down()) notify(s, MCN_DISMISS);
}

// ---------------------------------------------------------------------------------------------
// Keys.

void key_previous_day(CalendarState* s) { select(s, add_days(s->selected, -1)); }
void key_next_day(CalendarState* s) { select(s, add_days(s->selected, 1)); }
void key_previous_week(CalendarState* s) { select(s, add_days(s->selected, -7)); }
void key_next_week(CalendarState* s) { select(s, add_days(s->selected, 7)); }
void key_previous_month(CalendarState* s) { select(s, add_months(s->selected, -1)); }
void key_next_month(CalendarState* s) { select(s, add_months(s->selected, 1)); }
void key_first_day(CalendarState* s) { select(s, date_of(s->selected.wYear, s->selected.wMonth, 1)); }
void key_last_day(CalendarState* s) {
  select(s, date_of(s->selected.wYear, s->selected.wMonth, days_in_month(s->selected.wYear, s->selected.wMonth)));
}
void key_pick(CalendarState* s) { notify(s, MCN_SELECT); }
void key_dismiss(CalendarState* s) { dismiss(s); }

struct KeyBinding {
  UINT vk;
  void (*action)(CalendarState*);
};

constexpr KeyBinding kKeys[] = {
    {VK_LEFT, key_previous_day},    {VK_RIGHT, key_next_day},  {VK_UP, key_previous_week}, {VK_DOWN, key_next_week},
    {VK_PRIOR, key_previous_month}, {VK_NEXT, key_next_month}, {VK_HOME, key_first_day},   {VK_END, key_last_day},
    {VK_RETURN, key_pick},          {VK_ESCAPE, key_dismiss},
};

bool on_key_down(CalendarState* s, UINT vk) {
  for (const KeyBinding& binding : kKeys) {
    if (binding.vk == vk) {
      // The action may end with the window destroyed by the parent, so s is not touched again. A
      // bound key counts as handled even if nothing changed, as with Page Up in the first month.
      binding.action(s);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Mouse.

bool is_outside_window(HWND hwnd, POINT client) {
  // With the mouse captured, a press can arrive with client coordinates beyond the window, even
  // negative ones. Comparing on the screen with the whole window rectangle makes a press on the
  // border count as inside.
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  RECT window{};
  GetWindowRect(hwnd, &window);
  return !PtInRect(&window, screen);
}

void on_button_down(CalendarState* s, POINT pt) {
  HWND hwnd = s->hwnd;
  if (s->is_drop_down()) {
    // The press that ends a drop-down is used up here and reaches no other window.
    if (is_outside_window(hwnd, pt)) {
      dismiss(s);
      return;
    }
  } else if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    // Moving the focus runs other windows' handlers, which may destroy this one and its state.
    if (!IsWindow(hwnd)) return;
  }
  Hit hit;
  {
    // The measuring DC lives only for this block, so it is released before a selection notifies
    // the parent, which may destroy the window.
    MeasuringDC dc(hwnd, s->font);
    hit = hit_test(dc.get(), *s, pt);
  }
  switch (hit.part) {
    case Part::previous: select(s, add_months(s->selected, -1)); break;
    case Part::next: select(s, add_months(s->selected, 1)); break;
    case Part::day:
    case Part::today: pick(s, hit.date); break;
    case Part::nothing: break;
  }
}

// ---------------------------------------------------------------------------------------------
// Messages.

void on_create(HWND hwnd, const CREATESTRUCT* cs) {
  auto state = std::make_unique<CalendarState>();
  state->hwnd = hwnd;
  state->notify = cs ? cs->hwndParent : nullptr;
  state->texts = user_locale_texts();
  state->first_day = state->texts.first_day_of_week;
  state->today = today_date();
  // A new calendar opens on the current date, with no notification. The day kept as today is set
  // here once and afterwards changes only through MCM_SETTODAY.
  state->selected = state->today;
  state->colours = {GetSysColor(COLOR_WINDOW),      GetSysColor(COLOR_WINDOWTEXT), GetSysColor(COLOR_ACTIVECAPTION),
                    GetSysColor(COLOR_CAPTIONTEXT), GetSysColor(COLOR_WINDOW),     GetSysColor(COLOR_GRAYTEXT)};
  set_window_state(hwnd, std::move(state));
}

LRESULT on_set_cursel(CalendarState* s, const SYSTEMTIME* date) {
  // An invalid or too late date is refused before anything changes, so the earlier selection
  // stays.
  if (!date || !is_valid_date(*date) || date->wYear > kLastNavigableYear) return FALSE;
  s->selected = date_of(date->wYear, date->wMonth, date->wDay);
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT on_get_cursel(const CalendarState* s, SYSTEMTIME* out) {
  if (!out) return FALSE;
  *out = s->selected;
  return TRUE;
}

LRESULT on_min_rect(CalendarState* s, RECT* out) {
  if (!out) return FALSE;
  MeasuringDC dc(s->hwnd, s->font);
  *out = minimum_client(dc.get(), *s);
  return TRUE;
}

LRESULT on_set_colour(CalendarState* s, WPARAM index, COLORREF colour) {
  // The index is unsigned, so a negative value passed by a caller becomes huge and is refused too.
  if (index >= s->colours.size()) return -1;
  const COLORREF old = s->colours[index];
  s->colours[index] = colour;
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return old;
}

LRESULT on_set_today(CalendarState* s, const SYSTEMTIME* date) {
  s->today = date && is_valid_date(*date) ? date_of(date->wYear, date->wMonth, date->wDay) : today_date();
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return TRUE;
}

// The classic message counts Monday as 0; the state counts Sunday as 0.
LRESULT on_set_first_day(CalendarState* s, LPARAM monday_based) {
  // Converts Sunday-based to Monday-based: Sunday 0 becomes 6 and Monday 1 becomes 0. The next
  // line goes the other way, where 6 becomes 7 % 7 = 0. A value out of range leaves the first
  // column as it was.
  const int old = (s->first_day + 6) % 7;
  if (monday_based >= 0 && monday_based <= 6) s->first_day = static_cast<int>(monday_based + 1) % 7;
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return MAKELONG(old, TRUE);
}

LRESULT calendar_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    on_create(hwnd, reinterpret_cast<const CREATESTRUCT*>(lparam));
    // The state has to exist before later messages arrive; answering TRUE lets creation go on.
    return TRUE;
  }
  CalendarState* s = state_of(hwnd);
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when there is no state
  // yet.
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  if (auto font = font_message(hwnd, s->font, message, wparam, lparam)) return *font;
  switch (message) {
    case WM_PAINT: paint(hwnd, s); return 0;
    // Painting fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE:
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    // As a drop-down it claims all keys, so a dialog's key handling does not take Enter and Escape
    // before on_key_down sees them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | (s->is_drop_down() ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN: on_button_down(s, point_of(lparam)); return 0;
    case WM_KEYDOWN:
      if (on_key_down(s, static_cast<UINT>(wparam))) return 0;
      break;
    case WM_CANCELMODE: dismiss(s); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case MCM_GETCURSEL: return on_get_cursel(s, reinterpret_cast<SYSTEMTIME*>(lparam));
    case MCM_SETCURSEL: return on_set_cursel(s, reinterpret_cast<const SYSTEMTIME*>(lparam));
    case MCM_GETMINREQRECT: return on_min_rect(s, reinterpret_cast<RECT*>(lparam));
    case MCM_SETCOLOR: return on_set_colour(s, wparam, static_cast<COLORREF>(lparam));
    case MCM_GETCOLOR: return wparam < s->colours.size() ? static_cast<LRESULT>(s->colours[wparam]) : -1;
    case MCM_SETTODAY: return on_set_today(s, reinterpret_cast<const SYSTEMTIME*>(lparam));
    case MCM_GETTODAY:
      if (!lparam) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lparam) = s->today;
      return TRUE;
    case MCM_SETFIRSTDAYOFWEEK: return on_set_first_day(s, lparam);
    case MCM_GETFIRSTDAYOFWEEK: return MAKELONG((s->first_day + 6) % 7, FALSE);
    default: break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

}  // namespace zelmor::monthcal

namespace zelmor {

// The class has no redraw styles, so the WM_SIZE case above has to invalidate the whole window for
// the month to be centred anew.
void register_monthcal_class() { register_control_class(MONTHCAL_CLASS, &monthcal::calendar_proc, 0); }

}  // namespace zelmor
