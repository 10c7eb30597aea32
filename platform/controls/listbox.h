// The list box, window class "ListBox": one column of text rows, a single selection, and a
// vertical scroll bar of its own when the rows do not fit.
//
// Rows are UTF-8 texts, each with a LPARAM of the caller's (LB_SETITEMDATA). With LBS_SORT,
// LB_ADDSTRING keeps the rows in order, compared without regard to case; LB_INSERTSTRING
// always inserts where it is told. Searches (LB_FINDSTRING, LB_FINDSTRINGEXACT,
// LB_SELECTSTRING) ignore case, start after the row given (-1: from the first row) and wrap
// around; an empty text matches no row.
//
// Handled messages: WM_SETFONT, WM_GETFONT, WM_PAINT, WM_SIZE, WM_SETFOCUS, WM_KILLFOCUS,
// WM_ENABLE, WM_GETDLGCODE (DLGC_WANTARROWS | DLGC_WANTCHARS), WM_KEYDOWN (Up, Down, Page
// Up, Page Down, Home, End), WM_CHAR (moves to the next row beginning with the character),
// the left button (a press selects the row under it and a drag follows the mouse; a double
// click sends LBN_DBLCLK; on the scroll bar, the arrows and the track scroll and the thumb
// drags), WM_MOUSEWHEEL (scrolls three rows a notch), WM_CAPTURECHANGED and the LB_ messages
// below. Only single selection is supported: LBS_MULTIPLESEL and LBS_EXTENDEDSEL are ignored.
//
// Notifications, with LBS_NOTIFY, as WM_COMMAND with MAKEWPARAM(id, code) and lParam the
// list box: LBN_SELCHANGE after the user changed the selection (never for LB_SETCURSEL),
// LBN_DBLCLK, LBN_SETFOCUS, LBN_KILLFOCUS.
#pragma once

#include "platform/window/window.h"

// Styles.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NODATA 0x2000L
#define LBS_NOSEL 0x4000L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

// Messages. Indices are 0-based; texts are zero-terminated UTF-8.
#define LB_ADDSTRING 0x0180     // lParam the text: answers its index
#define LB_INSERTSTRING 0x0181  // wParam the index (-1: the end), lParam the text: answers the index or LB_ERR
#define LB_DELETESTRING 0x0182  // wParam the index: answers the rows left or LB_ERR
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185      // wParam TRUE selects, FALSE clears; lParam the index (-1: all)
#define LB_SETCURSEL 0x0186   // wParam the index, -1 for none: answers it, LB_ERR for none or no row
#define LB_GETSEL 0x0187      // wParam the index: answers whether it is selected
#define LB_GETCURSEL 0x0188   // answers the selected row or LB_ERR
#define LB_GETTEXT 0x0189     // wParam the index, lParam a buffer big enough: answers the length
#define LB_GETTEXTLEN 0x018A  // wParam the index: answers the length in bytes or LB_ERR
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C  // wParam the start, lParam the prefix: selects the match, answers it or LB_ERR
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F  // wParam the start, lParam the prefix: answers the match or LB_ERR
#define LB_GETSELCOUNT 0x0190
#define LB_SETTOPINDEX 0x0197  // wParam the row to show first
#define LB_GETITEMRECT 0x0198  // wParam the index, lParam RECT*, client coordinates
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A  // wParam the index, lParam the value
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0  // lParam the height of every row in pixels
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2  // wParam the start, lParam the text: answers the match or LB_ERR
#define LB_ITEMFROMPOINT 0x01A9    // lParam MAKELPARAM(x, y): the nearest row, high word 1 when outside the rows

#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// Notification codes.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

namespace zelmor {

// Registers "ListBox"; calling it again does nothing.
void register_listbox_class();

}  // namespace zelmor
