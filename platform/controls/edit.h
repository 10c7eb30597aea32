// The single-line edit control, window class "Edit".
//
// Text is UTF-8. Every position and length the control answers or takes (EM_GETSEL, EM_SETSEL,
// WM_GETTEXTLENGTH, the text limit) counts bytes; positions the caller gives are moved back to
// the start of the code point they fall in. Typed characters (WM_CHAR, one Unicode code point)
// are inserted as their UTF-8 bytes. The caret, Backspace, Delete, clicks and cuts at the limit
// go by characters as the user sees them: a letter with its combining marks, an emoji
// sequence or a flag is one step.
//
// An input method's composition (the platform's WM_COMPOSITION) is shown underlined at the
// caret, with the caret at its cursor; it is no part of the text and sends no notification.
// It goes when the input method ends it, which then types the composed text, or when the edit
// loses the focus. A read-only edit shows none. With the focus, the edit tells the host where
// its caret is (set_text_input_rect) so that the input method's window can sit beside it.
//
// Handled messages: WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_SETFONT, WM_GETFONT, WM_PAINT,
// WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE, WM_SIZE, WM_GETDLGCODE (DLGC_WANTCHARS |
// DLGC_HASSETSEL | DLGC_WANTARROWS), WM_KEYDOWN, WM_SYSKEYDOWN, WM_CHAR, WM_COMPOSITION, the
// left mouse button (click places the caret, drag selects, Shift+click extends, double click
// selects a word), WM_CAPTURECHANGED, WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR and the EM_ messages
// below. Everything else goes to DefWindowProc.
//
// Keys: Left, Right (Ctrl: by word), Home, End, each with Shift to select; Delete (Shift:
// cut), Backspace; Ctrl+A selects all, Ctrl+C / Ctrl+Insert copy, Ctrl+X cut, Ctrl+V /
// Shift+Insert paste. Tab, Enter and Escape are not inserted. The clipboard is the host's;
// without a host a clipboard of the process stands in.
//
// Painting: the parent is asked for colours with WM_CTLCOLOREDIT (WM_CTLCOLORSTATIC when the
// edit is disabled or read-only), wParam the device context and lParam the edit. A brush in
// answer fills the background and the text is drawn in the colours the parent set on the
// device context; no brush gives COLOR_WINDOW (COLOR_BTNFACE when disabled or read-only) and
// COLOR_WINDOWTEXT (COLOR_GRAYTEXT when disabled). With the focus, the caret is a steady
// one-pixel line drawn by the edit itself and the selection shows in the highlight colours.
// The WS_EX_CLIENTEDGE border is the window manager's frame.
//
// Notifications, as WM_COMMAND with MAKEWPARAM(id, code) and lParam the edit: EN_SETFOCUS,
// EN_KILLFOCUS, EN_UPDATE then EN_CHANGE after the user changed the text and after WM_SETTEXT
// and EM_REPLACESEL, EN_MAXTEXT when input was cut at the limit or at the right edge.
#pragma once

#include "platform/window/window.h"

// Styles.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L  // not supported: the control stays single-line
#define ES_UPPERCASE 0x0008L  // typed letters become capitals
#define ES_LOWERCASE 0x0010L  // typed letters become small letters
#define ES_PASSWORD 0x0020L   // shows one '*' (or EM_SETPASSWORDCHAR's) per character; no copy
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L  // scrolls to keep the caret in view; without it input stops at the edge
#define ES_NOHIDESEL 0x0100L    // keeps showing the selection without the focus
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L  // the user cannot change the text
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L  // typed characters other than digits are refused

// Messages.
#define EM_GETSEL 0x00B0   // wParam, lParam: DWORD* start and end (may be null); answers MAKELONG(start, end)
#define EM_SETSEL 0x00B1   // wParam start, lParam end; (0, -1) selects all, start -1 removes the selection
#define EM_GETRECT 0x00B2  // lParam RECT*: the area text is drawn in, client coordinates
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8  // TRUE once the user changed the text since creation or EM_SETMODIFY
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA  // always 1
#define EM_LINEINDEX 0x00BB     // 0 for line 0 or -1, else -1
#define EM_LINELENGTH 0x00C1    // the text's length; with -1 the length not selected
#define EM_REPLACESEL 0x00C2    // lParam the text that replaces the selection (the limit applies)
#define EM_GETLINE 0x00C4       // lParam a buffer whose first WORD is its size; no terminating zero
#define EM_LIMITTEXT 0x00C5     // wParam the most bytes the user may enter; 0 for no practical limit
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6  // always FALSE: there is no undo
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9     // always 0
#define EM_SETPASSWORDCHAR 0x00CC  // wParam the character; adds ES_PASSWORD, or removes it for 0
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_SETREADONLY 0x00CF  // wParam TRUE sets ES_READONLY, FALSE clears it
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6  // wParam a position: MAKELONG(x, y) of its character's top-left, -1 past the end
#define EM_CHARFROMPOS 0x00D7  // lParam MAKELPARAM(x, y) in client coordinates: the nearest position

// Notification codes. The spelling matches the class library's message map header.
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

namespace zelmor {

// Registers "Edit"; calling it again does nothing.
void register_edit_class();

// For the combo box: makes edit the field of combo. The field then passes the combo box's
// keys (Up, Down, Page Up, Page Down, F4, Alt+Up, Alt+Down, and Enter and Escape while the
// list is dropped down) to combo as WM_KEYDOWN or WM_SYSKEYDOWN, and answers WM_GETDLGCODE
// with combo's DLGC_WANTALLKEYS added.
void set_edit_combo_box(HWND edit, HWND combo);

}  // namespace zelmor
