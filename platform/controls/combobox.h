// The combo box, window class "ComboBox", and its dropped-down list, window class "ComboLBox".
//
// Kinds (the two low bits of the style): CBS_SIMPLE, an edit field with the list always shown
// below it inside the combo box's window; CBS_DROPDOWN, an edit field (an "Edit" child with id
// 1001) with a list that drops down; CBS_DROPDOWNLIST, a field that shows the selected row's
// text with a list that drops down. Rows, sorting (CBS_SORT, without regard to case) and
// searches are those of the list box (listbox.h); every row begins with the empty text, so
// CB_FINDSTRING and CB_SELECTSTRING with "" find the first row after the start.
//
// Geometry. A drop-down combo box's window is its selection field: whatever height it is
// created or moved with, it takes the field's height (the font's text height plus 6) and keeps
// the height it was given as the bound of the dropped list, which shows as many rows as fit
// in that height below the field, at most all rows and at least one. A CBS_SIMPLE combo box
// keeps its height; the list fills what the field leaves.
//
// The dropped list is a popup window of class "ComboLBox" (WS_POPUP | WS_BORDER, extended
// style WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW) made for the combo box, below
// its field in screen coordinates (above it when there is no room below). It holds the mouse
// capture and never takes the focus: the combo box, or its edit field, keeps it. It opens
// with the selection highlighted (with an edit field that holds text, the first row that
// begins with it), whatever row lies under the pointer. Moving the mouse over it highlights
// the row under the mouse (a move report from where the pointer stood when the list opened is
// no move); releasing the button over a row selects that row and closes the list; a press
// outside the list closes it and goes no further. Keys (to the combo box or its field): F4,
// Alt+Down and Alt+Up open and close the list; Up, Down, Page Up, Page Down (and, without an
// edit field, Home, End and typed letters, which go to the next row beginning with the letter)
// change the selection and the field's text, open or closed, with CBN_SELCHANGE each time;
// Enter takes the highlighted row and closes; Escape closes and puts back the selection and
// the field's text that the list opened on. While the list is open the combo box and its
// field answer WM_GETDLGCODE with DLGC_WANTALLKEYS. The list closes keeping the selection as it
// is when the combo box loses the focus, on WM_CANCELMODE (the program losing the desktop's
// focus), when the combo box is hidden or disabled, and silently when it is destroyed.
//
// Window text. WM_GETTEXT and WM_GETTEXTLENGTH of a drop-down list answer the selected row's
// text, empty without a selection; WM_SETTEXT selects the row that is exactly that text, and
// answers CB_ERR without a change when there is none. With an edit field they are the field's
// text. Selecting a row, by the user or with CB_SETCURSEL or CB_SELECTSTRING, puts its text into
// the field, selected.
//
// Focus. A combo box with an edit field passes the focus on to the field (selecting its text).
// Notifications go to the parent as WM_COMMAND with MAKEWPARAM(id, code) and lParam the combo
// box: CBN_SETFOCUS when the focus enters the combo box or its field from outside, CBN_KILLFOCUS
// when it leaves both (and the list); CBN_SELCHANGE when the user changed the selection (never
// for CB_SETCURSEL or CB_SELECTSTRING); CBN_EDITUPDATE and CBN_EDITCHANGE when the user changed
// the field's text; CBN_DROPDOWN before the list shows; CBN_SELENDOK or CBN_SELENDCANCEL, then
// CBN_CLOSEUP, then CBN_SELCHANGE if the selection changed, when it closes; CBN_DBLCLK for a
// double click on a row of a CBS_SIMPLE list. A handler may destroy the combo box.
//
// Handled messages besides the CB_ ones below: WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH,
// WM_SETFONT, WM_GETFONT, WM_PAINT, WM_SIZE, WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE,
// WM_SHOWWINDOW, WM_CANCELMODE, WM_GETDLGCODE (DLGC_WANTARROWS | DLGC_WANTCHARS), WM_KEYDOWN,
// WM_SYSKEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEWHEEL (scrolls the open
// list, else default processing), WM_COMMAND from the edit field, and the WM_CTLCOLOR messages
// of the edit field, which go on to the parent. A style with WS_VSCROLL gives the list a
// scroll bar when its rows do not fit; the combo box's own window has none.
#pragma once

#include "platform/window/window.h"

// Styles.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L  // the edit field scrolls (ES_AUTOHSCROLL)
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

// Messages. Indices are 0-based; texts are zero-terminated UTF-8.
#define CB_GETEDITSEL 0x0140    // as EM_GETSEL of the field; CB_ERR without one
#define CB_LIMITTEXT 0x0141     // wParam the most bytes the user may type into the field
#define CB_SETEDITSEL 0x0142    // lParam MAKELPARAM(start, end) as EM_SETSEL of the field
#define CB_ADDSTRING 0x0143     // lParam the text: answers its index
#define CB_DELETESTRING 0x0144  // wParam the index: answers the rows left or CB_ERR
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147  // the selected row or CB_ERR
#define CB_GETLBTEXT 0x0148  // wParam the index, lParam a buffer big enough: answers the length
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A  // wParam the index (-1: the end), lParam the text
#define CB_RESETCONTENT 0x014B  // removes every row and empties the field
#define CB_FINDSTRING 0x014C    // wParam the start, lParam the prefix: the match or CB_ERR
#define CB_SELECTSTRING 0x014D  // the same, and selects the match; no match changes nothing
#define CB_SETCURSEL 0x014E     // wParam the index; -1 or no row clears and answers CB_ERR
#define CB_SHOWDROPDOWN 0x014F  // wParam TRUE opens the list, FALSE closes it
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152  // lParam RECT*: field and dropped list, screen coordinates
#define CB_SETITEMHEIGHT 0x0153          // wParam -1: the field's text height, else the rows' height
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157  // TRUE while the list is open
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

// Notification codes. The spelling matches the class library's message map header.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

namespace zelmor {

// Registers "ComboBox" and "ComboLBox", and "Edit" which the field needs; calling it again
// does nothing.
void register_combobox_class();

}  // namespace zelmor
