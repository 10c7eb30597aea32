// The date-time picker's window procedure: messages, input and the drop-down calendar.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "platform/controls/controls.h"
#include "platform/controls/datetime_dc.h"
#include "platform/controls/datetime_state.h"
#include "platform/window/manager.h"

namespace zelmor::datetime {

namespace {

// Sends a plain notification to the parent; answers whether the picker still exists.
bool notify(PickerState* s, UINT code) {
  // The handle is copied out first because the parent may destroy the picker while handling the
  // notification, after which s must not be read. Callers need to stop using s in the same way
  // when the answer is false.
  HWND hwnd = s->hwnd;
  NMHDR nm{};
  send_notify(hwnd, &nm, code);
  return IsWindow(hwnd) != FALSE;
}

// Tells the parent about the current value. The time is filled in only for a checked picker;
// otherwise st stays zeroed and GDT_NONE says that there is no value. As with notify, false means
// that s must not be touched again.
bool notify_change(PickerState* s) {
  HWND hwnd = s->hwnd;
  NMDATETIMECHANGE nm{};
  nm.dwFlags = s->checked ? GDT_VALID : GDT_NONE;
  if (s->checked) nm.st = s->value;
  send_notify(hwnd, &nm.nmhdr, DTN_DATETIMECHANGE);
  return IsWindow(hwnd) != FALSE;
}

// Makes a value the picker's, from the user: checks the box and tells the parent when it
// changed. Answers whether the picker still exists.
bool change_value(PickerState* s, const SYSTEMTIME& value) {
  const SYSTEMTIME kept = clamped_to_range(*s, value);
  // The comparison uses the clamped value, so stepping past a limit while already on it sends
  // nothing. An unchecked picker goes on even when the time is equal, because checking the box is
  // itself a change for the parent.
  if (s->checked && same_time(kept, s->value)) return true;
  s->value = kept;
  s->checked = true;
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return notify_change(s);
}

// Moves the highlight to another token. A negative token means that no field was found and is
// ignored. The typed digits are dropped because they belong to the field being left: a "1" typed
// in the month must not become the start of a day.
void select_field(PickerState* s, int token) {
  if (token < 0 || token == s->selected) return;
  s->selected = token;
  s->typed.clear();
  InvalidateRect(s->hwnd, nullptr, TRUE);
}

// Steps the selected field by delta. Typed digits are dropped first, so a digit typed after an
// arrow key starts a new number. The parent may destroy the picker inside change_value, so nothing
// reads s after it.
void step_selected(PickerState* s, int delta) {
  if (s->selected < 0) return;
  s->typed.clear();
  change_value(s, stepped(s->value, s->tokens[static_cast<size_t>(s->selected)], delta));
}

// ---------------------------------------------------------------------------------------------
// The drop-down calendar.

bool has_drop_down(const PickerState& s) { return !s.has_up_down(); }

// Where the calendar goes: under the picker, or above it when the screen ends below; at the
// picker's left edge, or its right edge with DTS_RIGHTALIGN; kept on the screen.
RECT calendar_rect(const PickerState& s, SIZE size) {
  RECT picker{};
  GetWindowRect(s.hwnd, &picker);
  const int screen_width = GetSystemMetrics(SM_CXSCREEN);
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  LONG x = (s.style() & DTS_RIGHTALIGN) ? picker.right - size.cx : picker.left;
  LONG y = picker.bottom;
  // The calendar goes above only if it fits there completely. With a screen 768 high, a picker
  // from 740 to 762 and a calendar 160 high, 762 + 160 passes 768 and 740 - 160 = 580 is on the
  // screen, so y becomes 580. With no room on either side it stays below.
  if (y + size.cy > screen_height && picker.top - size.cy >= 0) y = picker.top - size.cy;
  // The outer max lets the left edge win when the calendar is wider than the screen. On a screen
  // 1024 wide, a calendar 180 wide wanted at 900 moves to 844.
  x = std::max<LONG>(0, std::min<LONG>(x, screen_width - size.cx));
  return RECT{x, y, x + size.cx, y + size.cy};
}

// Creates the calendar hidden and without a size, sets it up, then measures and places it. The
// font has to be set before MCM_GETMINREQRECT, since the size needed for a month depends on it.
// The picker is the owner window, and a null answer means that creation failed.
HWND create_calendar(PickerState* s) {
  register_monthcal_class();
  constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
  constexpr DWORD kExStyle = WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  HWND calendar = CreateWindowEx(kExStyle, MONTHCAL_CLASS, "", kStyle, 0, 0, 0, 0, s->hwnd, nullptr, nullptr, nullptr);
  if (!calendar) return nullptr;
  SendMessage(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(s->calendar_font ? s->calendar_font : s->font), FALSE);
  for (size_t i = 0; i < s->calendar_colours.size(); ++i) {
    // Only colours the parent has set are passed on; the others keep the calendar's defaults.
    if (s->calendar_colour_set[i]) SendMessage(calendar, MCM_SETCOLOR, i, static_cast<LPARAM>(s->calendar_colours[i]));
  }
  if (s->checked) SendMessage(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&s->value));
  RECT size{};
  SendMessage(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&size));
  // The calendar answers the size of its client area, so the border is added before the window is
  // placed.
  AdjustWindowRectEx(&size, kStyle, FALSE, kExStyle);
  const RECT at = calendar_rect(*s, SIZE{size.right - size.left, size.bottom - size.top});
  SetWindowPos(calendar, HWND_TOPMOST, at.left, at.top, at.right - at.left, at.bottom - at.top, SWP_NOACTIVATE);
  return calendar;
}

void open_calendar(PickerState* s) {
  if (s->is_calendar_open() || !has_drop_down(*s)) return;
  HWND hwnd = s->hwnd;
  HWND calendar = create_calendar(s);
  if (!calendar) return;
  // Stored before the parent is told, so that DTM_GETMONTHCAL can already answer the calendar
  // while DTN_DROPDOWN is being handled.
  s->calendar = calendar;
  s->typed.clear();
  InvalidateRect(hwnd, nullptr, TRUE);
  // The parent may set the calendar up, or destroy everything, before it shows.
  if (!notify(s, DTN_DROPDOWN) || !s->is_calendar_open()) return;
  // SW_SHOWNA shows the popup without activating it, which leaves the parent's window the active
  // one. The capture brings mouse presses outside the calendar to it as well.
  ShowWindow(calendar, SW_SHOWNA);
  SetCapture(calendar);
  SetFocus(calendar);
}

// Closes the calendar: the focus comes back to the picker first, then the calendar goes and
// the parent hears DTN_CLOSEUP (not while the picker itself is being destroyed).
void close_calendar(PickerState* s, bool tell_parent) {
  HWND calendar = s->calendar;
  if (!calendar) return;
  // Cleared before anything else, because releasing the capture, moving the focus and destroying
  // the window all send messages. A dismissal arriving from the calendar meanwhile finds no
  // calendar in on_notify, so the closing does not run twice.
  s->calendar = nullptr;
  HWND hwnd = s->hwnd;
  if (IsWindow(calendar)) {
    if (GetCapture() == calendar) ReleaseCapture();
    if (GetFocus() == calendar) SetFocus(hwnd);
    DestroyWindow(calendar);
  }
  // The focus change above can run code that destroys the picker, so the local handle is tested
  // before s is used again.
  if (!IsWindow(hwnd)) return;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (tell_parent) notify(s, DTN_CLOSEUP);
}

void toggle_calendar(PickerState* s) {
  if (s->is_calendar_open()) {
    close_calendar(s, true);
  } else {
    open_calendar(s);
  }
}

// A day picked in the calendar replaces the date and keeps the time of day.
void on_calendar_pick(PickerState* s, const SYSTEMTIME& day) {
  SYSTEMTIME value = s->value;
  value.wYear = day.wYear;
  value.wMonth = day.wMonth;
  value.wDay = day.wDay;
  // The weekday is worked out again, since the one in value belongs to the old date. Picking the
  // date already shown sends no change but still answers true, so the calendar closes. On false
  // the picker is gone and s is left alone.
  if (!change_value(s, with_day_of_week(value))) return;
  close_calendar(s, true);
}

LRESULT on_notify(PickerState* s, const NMHDR* nm) {
  // Notifications from other windows are ignored, as are late ones from a calendar that
  // close_calendar has already let go of.
  if (!nm || !s->calendar || nm->hwndFrom != s->calendar) return 0;
  if (nm->code == MCN_SELECT) on_calendar_pick(s, reinterpret_cast<const NMSELCHANGE*>(nm)->stSelStart);
  if (nm->code == MCN_DISMISS) close_calendar(s, true);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Keys.

void key_previous_field(PickerState* s) { select_field(s, neighbour_field(*s, s->selected, -1)); }
void key_next_field(PickerState* s) { select_field(s, neighbour_field(*s, s->selected, 1)); }
void key_first_field(PickerState* s) { select_field(s, first_field(*s)); }
void key_last_field(PickerState* s) { select_field(s, last_field(*s)); }
void key_step_up(PickerState* s) { step_selected(s, 1); }
void key_step_down(PickerState* s) { step_selected(s, -1); }
void key_drop_down(PickerState* s) { open_calendar(s); }
// Flips the check box, which exists only with DTS_SHOWNONE. The value itself is kept while
// unchecked, so checking the box again brings back the same time.
void key_toggle_check(PickerState* s) {
  if (!(s->style() & DTS_SHOWNONE)) return;
  s->checked = !s->checked;
  InvalidateRect(s->hwnd, nullptr, TRUE);
  notify_change(s);
}

// One key and what it does. The state of Alt has to match exactly, which lets VK_DOWN stand in the
// table twice: alone it steps the field, with Alt it opens the calendar.
struct KeyBinding {
  UINT vk;
  bool alt;
  void (*action)(PickerState*);
};

constexpr KeyBinding kKeys[] = {
    {VK_LEFT, false, key_previous_field}, {VK_RIGHT, false, key_next_field}, {VK_HOME, false, key_first_field},
    {VK_END, false, key_last_field},      {VK_UP, false, key_step_up},       {VK_DOWN, false, key_step_down},
    {VK_F4, false, key_drop_down},        {VK_DOWN, true, key_drop_down},    {VK_SPACE, false, key_toggle_check},
};

// Runs the action bound to a key. True means that the key is bound, even if the action had nothing
// to do, and keeps it from DefWindowProc. Alt+F4 is not in the table, so it goes on to
// DefWindowProc and can still close the window.
bool on_key(PickerState* s, UINT vk, bool alt) {
  for (const KeyBinding& binding : kKeys) {
    if (binding.vk == vk && binding.alt == alt) {
      binding.action(s);
      return true;
    }
  }
  return false;
}

// Digits go to the selected field through with_digit, which also records them in typed; letters
// can only set the AM/PM marker. False leaves the character to DefWindowProc.
bool on_char(PickerState* s, unsigned code) {
  if (code >= '0' && code <= '9') {
    change_value(s, with_digit(s, static_cast<int>(code - '0')));
    InvalidateRect(s->hwnd, nullptr, TRUE);  // a partly typed year shows its digits
    return true;
  }
  // The limit of 128 comes first because isalpha is defined only for values that fit an unsigned
  // char and EOF.
  if (code < 128 && std::isalpha(static_cast<int>(code))) {
    change_value(s, with_marker_letter(*s, static_cast<char>(code)));
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Mouse.

void on_button_down(PickerState* s, POINT pt) {
  HWND hwnd = s->hwnd;
  if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    // Taking the focus runs handlers in this and other windows at once, and one of them may
    // destroy the picker.
    if (!IsWindow(hwnd)) return;
  }
  PickerLayout layout;
  {
    // The layout is measured afresh with the picker's font, so the rectangles match what
    // paint_picker draws. The inner scope gives the DC back before any action below can notify the
    // parent.
    MeasuringDC dc(hwnd, s->font);
    layout = layout_picker(dc.get(), *s);
  }
  int token = -1;
  const PickerPart part = hit_test(layout, pt, &token);
  switch (part) {
    case PickerPart::check: key_toggle_check(s); break;
    case PickerPart::field: select_field(s, token); break;
    case PickerPart::button: toggle_calendar(s); break;
    case PickerPart::up:
    case PickerPart::down:
      // The pressed part and the capture are set before the step, so that the arrow is already
      // drawn pushed if the parent repaints while handling the change. The step comes last because
      // that notification may destroy the picker.
      s->pressed = part;
      SetCapture(hwnd);
      step_selected(s, part == PickerPart::up ? 1 : -1);
      break;
    case PickerPart::nothing: break;
  }
}

void on_button_up(PickerState* s) {
  if (s->pressed == PickerPart::nothing) return;
  // Cleared before the capture is released, so the WM_CAPTURECHANGED that follows finds nothing
  // left to do.
  s->pressed = PickerPart::nothing;
  InvalidateRect(s->hwnd, nullptr, TRUE);
  if (GetCapture() == s->hwnd) ReleaseCapture();
}

// ---------------------------------------------------------------------------------------------
// Messages.

void on_create(HWND hwnd) {
  // Runs at WM_NCCREATE, so the state exists for the messages that follow. The window takes
  // ownership of it, and s stays as a plain pointer to it. The locale texts are loaded before
  // rebuild_tokens, which takes the picture from them.
  auto state = std::make_unique<PickerState>();
  PickerState* s = state.get();
  set_window_state(hwnd, std::move(state));
  s->hwnd = hwnd;
  s->texts = user_locale_texts();
  GetLocalTime(&s->value);
  // Milliseconds take part in comparing times but no field edits them, so the starting value has
  // none.
  s->value.wMilliseconds = 0;
  rebuild_tokens(s);
}

// Sets or clears the value for the program, without a notification. A refused call returns before
// anything has changed. A valid time outside the range is accepted and moved to the nearest limit.
LRESULT on_set_system_time(PickerState* s, WPARAM flag, const SYSTEMTIME* time) {
  if (flag == GDT_NONE) {
    if (!(s->style() & DTS_SHOWNONE)) return FALSE;
    s->checked = false;
  } else if (flag == GDT_VALID) {
    if (!time || !is_valid_systemtime(*time) || time->wYear > 9999) return FALSE;
    s->value = clamped_to_range(*s, *time);
    s->checked = true;
    // Keeps an open calendar on the same date as the picker.
    if (s->is_calendar_open()) SendMessage(s->calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&s->value));
  } else {
    return FALSE;
  }
  // A half-typed number belongs to the old value and must not go on into the new one.
  s->typed.clear();
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return TRUE;
}

// The buffer is written only for a checked picker; with GDT_NONE or GDT_ERROR it is left as it
// was.
LRESULT on_get_system_time(const PickerState& s, SYSTEMTIME* out) {
  if (!out) return GDT_ERROR;
  if (!s.checked) return GDT_NONE;
  *out = s.value;
  return GDT_VALID;
}

LRESULT on_set_format(PickerState* s, LPCSTR picture) {
  // The flag, not the text, is what picture_for goes by. Rebuilding the tokens also moves the
  // selection back to the first field.
  s->has_custom_picture = picture != nullptr;
  s->custom_picture = picture ? picture : "";
  rebuild_tokens(s);
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT on_set_range(PickerState* s, WPARAM flags, const SYSTEMTIME* limits) {
  if (!limits && flags) return FALSE;
  // Each call replaces the whole range. After a call with only GDTR_MAX an earlier minimum no
  // longer holds, and flags of 0 remove both limits, which is the one case where limits may be
  // null.
  s->range_flags = 0;
  for (int i = 0; i < 2; ++i) {
    const DWORD bit = i == 0 ? GDTR_MIN : GDTR_MAX;
    if ((flags & bit) && is_valid_systemtime(limits[i])) {
      s->range[static_cast<size_t>(i)] = limits[i];
      s->range_flags |= bit;
    }
  }
  // A value now outside the range moves to the limit at once, and no notification is sent for it.
  s->value = clamped_to_range(*s, s->value);
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return TRUE;
}

// Fills both entries whatever is set: a limit that is not set comes back as a zeroed SYSTEMTIME,
// and the flags answered tell which entries count.
LRESULT on_get_range(const PickerState& s, SYSTEMTIME* limits) {
  if (!limits) return 0;
  for (int i = 0; i < 2; ++i)
    limits[i] = s.range_flags & (i == 0 ? GDTR_MIN : GDTR_MAX) ? s.range[static_cast<size_t>(i)] : SYSTEMTIME{};
  return s.range_flags;
}

// Remembers a colour for calendars opened later and passes it to one that is open now. The answer
// is -1 for an index out of range and also when no colour had been set.
LRESULT on_set_calendar_colour(PickerState* s, WPARAM index, COLORREF colour) {
  if (index >= s->calendar_colours.size()) return -1;
  const LRESULT old = s->calendar_colour_set[index] ? static_cast<LRESULT>(s->calendar_colours[index]) : -1;
  s->calendar_colours[index] = colour;
  s->calendar_colour_set[index] = true;
  if (s->is_calendar_open()) SendMessage(s->calendar, MCM_SETCOLOR, index, static_cast<LPARAM>(colour));
  return old;
}

LRESULT on_set_font(PickerState* s, HFONT font, BOOL redraw) {
  s->font = font;
  // A font set with DTM_SETMCFONT takes precedence, so the picker's font reaches an open calendar
  // only without one.
  if (s->is_calendar_open() && !s->calendar_font)
    SendMessage(s->calendar, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
  if (redraw) InvalidateRect(s->hwnd, nullptr, TRUE);
  return 0;
}

// The window text is what the picker shows.
std::string shown_text(const PickerState& s) {
  std::string text;
  for (size_t i = 0; i < s.tokens.size(); ++i) text += token_text(s, static_cast<int>(i));
  return text;
}

LRESULT on_get_text(const PickerState& s, int size, LPSTR out) {
  if (!out || size <= 0) return 0;
  const std::string text = shown_text(s);
  // The size includes the terminating null, which string::copy does not write. With size 5 the
  // text "12/31/2024" gives "12/3" and the answer 4.
  const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(out, count);
  out[count] = '\0';
  return static_cast<LRESULT>(count);
}

// Serves both gaining and losing the focus. The number being typed ends, and the picker is redrawn
// because the selected field is highlighted only while it has the focus.
LRESULT on_focus_change(PickerState* s) {
  s->typed.clear();
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return 0;
}

LRESULT on_cancel_mode(PickerState* s) {
  close_calendar(s, true);
  if (IsWindow(s->hwnd)) on_button_up(s);
  return 0;
}

LRESULT picker_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    on_create(hwnd);
    return TRUE;
  }
  PickerState* s = state_of(hwnd);
  // Messages can arrive when no state is attached, such as those sent before WM_NCCREATE.
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_PAINT: paint_picker(hwnd, s); return 0;
    // paint_picker fills the background itself, so erasing it here would only add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE:
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFONT: return on_set_font(s, reinterpret_cast<HFONT>(wparam), static_cast<BOOL>(lparam));
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_GETTEXT: return on_get_text(*s, static_cast<int>(wparam), reinterpret_cast<LPSTR>(lparam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(shown_text(*s).size());
    // Asks a dialog to leave the arrow keys and characters to the picker. Tab is not asked for
    // while the calendar is closed, so it still moves between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s->is_calendar_open() ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return on_focus_change(s);
    case WM_LBUTTONDOWN: on_button_down(s, point_of(lparam)); return 0;
    case WM_LBUTTONUP: on_button_up(s); return 0;
    case WM_CAPTURECHANGED:
      // Another window has taken the capture, so the button's release may never arrive here; the
      // pressed arrow is let go now. lParam is the window gaining the capture.
      if (s->pressed != PickerPart::nothing && reinterpret_cast<HWND>(lparam) != hwnd) {
        s->pressed = PickerPart::nothing;
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      return 0;
    case WM_KEYDOWN:
      if (on_key(s, static_cast<UINT>(wparam), false)) return 0;
      break;
    case WM_SYSKEYDOWN:
      if (on_key(s, static_cast<UINT>(wparam), true)) return 0;
      break;
    case WM_CHAR:
      if (on_char(s, static_cast<unsigned>(wparam))) return 0;
      break;
    case WM_CANCELMODE: return on_cancel_mode(s);
    case WM_NOTIFY: return on_notify(s, reinterpret_cast<const NMHDR*>(lparam));
    case WM_DESTROY: close_calendar(s, false); return 0;
    case DTM_GETSYSTEMTIME: return on_get_system_time(*s, reinterpret_cast<SYSTEMTIME*>(lparam));
    case DTM_SETSYSTEMTIME: return on_set_system_time(s, wparam, reinterpret_cast<const SYSTEMTIME*>(lparam));
    case DTM_GETRANGE: return on_get_range(*s, reinterpret_cast<SYSTEMTIME*>(lparam));
    case DTM_SETRANGE: return on_set_range(s, wparam, reinterpret_cast<const SYSTEMTIME*>(lparam));
    case DTM_SETFORMAT: return on_set_format(s, reinterpret_cast<LPCSTR>(lparam));
    case DTM_SETMCCOLOR: return on_set_calendar_colour(s, wparam, static_cast<COLORREF>(lparam));
    case DTM_GETMCCOLOR:
      return wparam < s->calendar_colours.size() && s->calendar_colour_set[wparam]
                 ? static_cast<LRESULT>(s->calendar_colours[wparam])
                 : -1;
    case DTM_GETMONTHCAL: return reinterpret_cast<LRESULT>(s->is_calendar_open() ? s->calendar : nullptr);
    case DTM_SETMCFONT: s->calendar_font = reinterpret_cast<HFONT>(wparam); return 0;
    case DTM_GETMCFONT: return reinterpret_cast<LRESULT>(s->calendar_font ? s->calendar_font : s->font);
    default: break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

}  // namespace zelmor::datetime

namespace zelmor {

void register_datetime_class() {
  register_monthcal_class();
  register_control_class(DATETIMEPICK_CLASS, &datetime::picker_proc, 0);
}

}  // namespace zelmor
