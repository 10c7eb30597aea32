// The up-down control (window class "msctls_updown32"): two small arrow buttons that step a
// position within a range, usually shown at the end of a buddy window (an edit box) whose text
// shows the position.
//
// Messages handled: UDM_SETRANGE, UDM_GETRANGE, UDM_SETRANGE32, UDM_GETRANGE32, UDM_SETPOS,
// UDM_GETPOS, UDM_SETPOS32, UDM_GETPOS32, UDM_SETBUDDY, UDM_GETBUDDY, UDM_SETBASE, UDM_GETBASE,
// WM_CREATE, WM_DESTROY, WM_SETFONT, WM_GETFONT, WM_PAINT, WM_ERASEBKGND, WM_ENABLE,
// WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED, WM_CANCELMODE, WM_TIMER,
// WM_KEYDOWN, WM_KEYUP, WM_GETDLGCODE. Everything else goes to DefWindowProc.
//
// The range runs from a lower to an upper position; the up (or, with UDS_HORZ, right) arrow
// moves towards the upper one, which may be the smaller number. A new control has the range
// 100 to 0 and position 0. Steps stop at the ends, or with UDS_WRAP go round to the other end.
//
// One step, from a click on an arrow, the repeat while it is held, or an arrow key:
// 1. with UDS_SETBUDDYINT the position is first read back from the buddy's text (a text that
//    is not a number leaves the position as it was);
// 2. UDN_DELTAPOS goes to the parent (WM_NOTIFY with an NMUPDOWN of the current position and
//    the proposed change); a non-zero answer cancels the step;
// 3. the position moves, within the range, and with UDS_SETBUDDYINT is written into the
//    buddy's text (in base 10 with thousands separators unless UDS_NOTHOUSANDS, in base 16 as
//    "0x" and at least four digits);
// 4. WM_VSCROLL (WM_HSCROLL with UDS_HORZ) goes to the parent with MAKEWPARAM(SB_THUMBPOSITION,
//    position) and lParam the up-down control itself.
// When the mouse button or the arrow key is released the parent gets SB_ENDSCROLL the same way.
//
// Mouse: pressing an arrow gives the focus to the buddy (to the control itself when it has no
// buddy), captures the mouse and steps once; holding it steps again after kUpDownFirstDelay ms
// and then every kUpDownRepeatDelay ms while the cursor stays on that arrow.
//
// Buddy: UDS_ALIGNRIGHT (UDS_ALIGNLEFT) moves the control onto the buddy's right (left) end,
// as tall as the buddy and as wide as the control was (16 pixels when it was created with no
// width), and narrows the buddy by that width. UDS_ARROWKEYS makes Up and Down pressed in the
// buddy step the position: the control puts its own procedure in front of the buddy's
// (GWLP_WNDPROC) and takes it out again when it lets the buddy go, if nothing was put in front
// of it since; otherwise it stays in the buddy's chain and only passes messages on.
#pragma once

#include "platform/base/types.h"
#include "platform/window/window.h"

#define UPDOWN_CLASS "msctls_updown32"
#define UPDOWN_CLASSA UPDOWN_CLASS

// Styles.
#define UDS_WRAP 0x0001         // stepping past one end goes on from the other
#define UDS_SETBUDDYINT 0x0002  // the buddy's text shows the position
#define UDS_ALIGNRIGHT 0x0004   // sits at the buddy's right end, which it narrows
#define UDS_ALIGNLEFT 0x0008    // sits at the buddy's left end
#define UDS_AUTOBUDDY 0x0010    // the buddy is the window created just before it
#define UDS_ARROWKEYS 0x0020    // Up and Down step the position, also when typed in the buddy
#define UDS_HORZ 0x0040         // left and right arrows, WM_HSCROLL instead of WM_VSCROLL
#define UDS_NOTHOUSANDS 0x0080  // no thousands separators in the buddy's text
#define UDS_HOTTRACK 0x0100     // accepted

// Limits of the 16-bit range messages.
#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)

// Messages.
#define UDM_SETRANGE (WM_USER + 101)  // lParam MAKELONG(upper, lower), 16 bits each; answers 0
#define UDM_GETRANGE (WM_USER + 102)  // answers MAKELONG(upper, lower)
#define UDM_SETPOS (WM_USER + 103)    // lParam MAKELONG(position, 0); answers the previous position
// Answers MAKELONG(position, error): error is non-zero when the buddy's text is not a number.
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)  // wParam the buddy window or null; answers the previous buddy
#define UDM_GETBUDDY (WM_USER + 106)  // answers the buddy window
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)     // wParam 10 or 16; answers the previous base, 0 for another
#define UDM_GETBASE (WM_USER + 110)     // answers the base
#define UDM_SETRANGE32 (WM_USER + 111)  // wParam lower, lParam upper; answers 0
#define UDM_GETRANGE32 (WM_USER + 112)  // wParam int* lower, lParam int* upper (either may be null)
#define UDM_SETPOS32 (WM_USER + 113)    // lParam the position; answers the previous position
// lParam BOOL* that receives TRUE when the buddy's text is not a number (may be null);
// answers the position.
#define UDM_GETPOS32 (WM_USER + 114)

// Notifications.
#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)  // NMUPDOWN; a non-zero answer cancels the step

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;    // the position before the step
  int iDelta;  // the proposed change; the handler may change it
};
typedef NMUPDOWN* LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;

namespace zelmor {

// How long an arrow must be held before it repeats, and how often it repeats then, in ms.
constexpr UINT kUpDownFirstDelay = 400;
constexpr UINT kUpDownRepeatDelay = 100;

// Registers "msctls_updown32"; calling it again does nothing.
void register_updown_class();

}  // namespace zelmor
