// The date-time picker control, window class "SysDateTimePick32".
//
// The picker shows a date or a time as fields (day, month, year; hours, minutes, seconds,
// AM/PM) between literal separators, laid out from a picture (see platform/nls/nls.h): the
// user locale's short date, its long date with DTS_LONGDATEFORMAT, its time format with
// DTS_TIMEFORMAT, or a picture given with DTM_SETFORMAT. One field is selected, drawn
// highlighted while the picker has the focus.
//
// The user selects a field by clicking it or with Left, Right, Home and End, changes it with
// Up and Down (wrapping within its range; the day is kept within the month's length) and by
// typing digits: typed digits build the field's number ("2" then "5" gives 25), and a digit
// that cannot continue it starts a new number. A two-digit year keeps its century. Typing the
// first letter of AM or PM sets the marker field. Tab is left to the dialog. Each change sends
// DTN_DATETIMECHANGE to the parent.
//
// The date styles have a drop-down button at the right; a click on it, F4 or Alt+Down opens
// the month calendar ("SysMonthCal32") as a popup under the picker, DTS_RIGHTALIGN aligning
// it with the picker's right edge. The picker sends DTN_DROPDOWN once the calendar exists,
// captures the mouse for it and gives it the focus. A day picked in the calendar (a click or
// Enter) becomes the picker's date and sends DTN_DATETIMECHANGE; then, or on Escape, a press
// outside the calendar, WM_CANCELMODE or the picker's destruction, the calendar closes, the
// focus comes back to the picker and DTN_CLOSEUP is sent. DTS_UPDOWN and DTS_TIMEFORMAT show
// an up-down pair in place of the button, which steps the selected field. DTS_SHOWNONE adds
// a check box at the left: unchecked, the picker has no value (GDT_NONE).
//
// Handled: the DTM_ messages below, WM_SETFONT / WM_GETFONT (the font also goes to the
// calendar), WM_GETTEXT / WM_GETTEXTLENGTH (the text shown), WM_GETDLGCODE (DLGC_WANTARROWS | DLGC_WANTCHARS, plus
// DLGC_WANTALLKEYS while the calendar is open), WM_CANCELMODE, focus, enable and painting, the mouse and the keys named
// above. Everything else goes to DefWindowProc.
#pragma once

#include "platform/controls/monthcal.h"
#include "platform/window/window.h"

#define DATETIMEPICK_CLASS "SysDateTimePick32"

// Styles.
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_UPDOWN 0x0001    // up-down pair instead of the drop-down button
#define DTS_SHOWNONE 0x0002  // check box: the picker may hold no value
#define DTS_LONGDATEFORMAT 0x0004
#define DTS_TIMEFORMAT 0x0009              // includes DTS_UPDOWN
#define DTS_SHORTDATECENTURYFORMAT 0x000C  // the short date with a four-digit year
#define DTS_APPCANPARSE 0x0010             // accepted and ignored: fields are only edited in place
#define DTS_RIGHTALIGN 0x0020              // the calendar aligns with the picker's right edge

// Messages.
#define DTM_FIRST 0x1000
// lParam SYSTEMTIME*: receives the value. Answers GDT_VALID, or GDT_NONE when unchecked.
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
// wParam GDT_VALID with lParam const SYSTEMTIME*: the new value, TRUE; FALSE (and no change)
// for an invalid time. wParam GDT_NONE unchecks a DTS_SHOWNONE picker. Sends no notification.
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
// lParam SYSTEMTIME[2]: the minimum and maximum; answers GDTR_ bits of the limits that are set.
#define DTM_GETRANGE (DTM_FIRST + 3)
// wParam GDTR_ bits, lParam const SYSTEMTIME[2]: the limits the value is kept within.
#define DTM_SETRANGE (DTM_FIRST + 4)
// lParam LPCSTR: a picture to show the value with; null goes back to the style's format.
#define DTM_SETFORMAT (DTM_FIRST + 5)
// wParam MCSC_ index, lParam COLORREF: a colour for the calendar; answers the previous one.
#define DTM_SETMCCOLOR (DTM_FIRST + 6)
#define DTM_GETMCCOLOR (DTM_FIRST + 7)
// Answers the dropped-down calendar's window, null when it is closed.
#define DTM_GETMONTHCAL (DTM_FIRST + 8)
// wParam HFONT, lParam redraw: the calendar's font, in place of the picker's.
#define DTM_SETMCFONT (DTM_FIRST + 9)
#define DTM_GETMCFONT (DTM_FIRST + 10)

// Values of DTM_GETSYSTEMTIME, DTM_SETSYSTEMTIME and NMDATETIMECHANGE::dwFlags.
#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1
// Limits of DTM_SETRANGE / DTM_GETRANGE.
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002

// Notifications (WM_NOTIFY codes).
#define DTN_FIRST (0U - 760U)
#define DTN_DATETIMECHANGE (DTN_FIRST + 1)
#define DTN_DROPDOWN (DTN_FIRST + 6)
#define DTN_CLOSEUP (DTN_FIRST + 7)

// DTN_DATETIMECHANGE: GDT_VALID and the new value, or GDT_NONE.
struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;
  SYSTEMTIME st;
};
typedef NMDATETIMECHANGE* LPNMDATETIMECHANGE;

namespace zelmor {
// Registers "SysDateTimePick32" and the month calendar; calling it again does nothing.
void register_datetime_class();
}  // namespace zelmor
