// The month calendar control, window class "SysMonthCal32": one month as a grid of days under
// a title with the month and year and arrows to the previous and next month, the selected day
// highlighted and today framed.
//
// The calendar always shows the month of its selected day, with the trailing days of the
// months around it in grey. A click on a day selects it, a click on an arrow moves the
// selection a month back or on; the arrow keys move it by a day or a week, Page Up and Page
// Down by a month, Home and End to the first and last day of the month. Every change of the
// selection sends MCN_SELCHANGE; a click on a day, and Enter, also send MCN_SELECT. Both go,
// as WM_NOTIFY with an NMSELCHANGE, to the window given as parent at creation, also when the
// calendar is a popup (whose window parent is the top-level owner).
//
// A calendar created with WS_POPUP is a drop-down: its creator captures the mouse for it and
// gives it the focus. A press outside it, Escape and WM_CANCELMODE send MCN_DISMISS to the
// creator, which closes it; the press goes no further.
//
// Handled: the MCM_ messages below, WM_SETFONT / WM_GETFONT, WM_GETDLGCODE (DLGC_WANTARROWS,
// and DLGC_WANTALLKEYS as a drop-down), painting, the mouse and keys named above. Everything
// else goes to DefWindowProc.
#pragma once

#include "platform/window/window.h"

#define MONTHCAL_CLASS "SysMonthCal32"

// Styles.
#define MCS_DAYSTATE 0x0001
#define MCS_MULTISELECT 0x0002
#define MCS_WEEKNUMBERS 0x0004
#define MCS_NOTODAYCIRCLE 0x0008  // today is not framed
#define MCS_NOTODAY 0x0010        // no "Today:" line at the bottom

// Messages.
#define MCM_FIRST 0x1000
// lParam SYSTEMTIME*: receives the selected day (time fields zero). Answers TRUE.
#define MCM_GETCURSEL (MCM_FIRST + 1)
// lParam const SYSTEMTIME*: selects that day without notifying; FALSE for an invalid date.
#define MCM_SETCURSEL (MCM_FIRST + 2)
// lParam RECT*: the smallest window client rectangle that shows a whole month. Answers TRUE.
#define MCM_GETMINREQRECT (MCM_FIRST + 9)
// wParam MCSC_ index, lParam COLORREF: answers the previous colour, or -1 for a bad index.
#define MCM_SETCOLOR (MCM_FIRST + 10)
#define MCM_GETCOLOR (MCM_FIRST + 11)
// lParam const SYSTEMTIME* (null: the current date): the day framed as today.
#define MCM_SETTODAY (MCM_FIRST + 12)
#define MCM_GETTODAY (MCM_FIRST + 13)
// lParam 0-6, 0 for Monday as the classic control counts: the first column. Answers the old
// value in the low word.
#define MCM_SETFIRSTDAYOFWEEK (MCM_FIRST + 15)
#define MCM_GETFIRSTDAYOFWEEK (MCM_FIRST + 16)

// Colour indices of MCM_SETCOLOR.
#define MCSC_BACKGROUND 0  // around the month
#define MCSC_TEXT 1        // the days
#define MCSC_TITLEBK 2     // behind the title
#define MCSC_TITLETEXT 3
#define MCSC_MONTHBK 4       // behind the days
#define MCSC_TRAILINGTEXT 5  // the days of the months around

// Notifications (WM_NOTIFY codes).
#define MCN_FIRST (0U - 750U)
#define MCN_SELCHANGE (MCN_FIRST + 1)
#define MCN_SELECT (MCN_FIRST + 4)
// This platform's own: a drop-down calendar asks its creator to close it without a pick.
#define MCN_DISMISS (MCN_FIRST + 2)

// MCN_SELCHANGE and MCN_SELECT: the selected day in both members.
struct NMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};
typedef NMSELCHANGE* LPNMSELCHANGE;
typedef NMSELCHANGE NMSELECT;
typedef NMSELCHANGE* LPNMSELECT;

namespace zelmor {
// Registers "SysMonthCal32"; calling it again does nothing.
void register_monthcal_class();
}  // namespace zelmor
