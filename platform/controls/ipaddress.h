// The IP address control (window class "SysIPAddress32"): four fields of up to three digits,
// separated by dots, in a sunken border. The address is one 32-bit number whose most
// significant byte is the first field.
//
// The fields are edit controls ("Edit") that are children of the control. Each field's
// procedure is the control's own, in front of the edit's:
// - digits go in; '.' or a space moves to the next field when the current one is not empty; a
//   field that reaches three digits moves on by itself, selecting the next field's text; other
//   printable characters are dropped. Backspace at the start of a field, and Left at its
//   start, move to the end of the previous field; Right at its end moves to the next one;
// - a field just entered by that automatic move, and not touched since (its text still wholly
//   selected), takes a '.' or a space as already typed and ignores it, and takes Backspace as
//   at its start, so that "192.168.1.20" types as it reads;
// - pasting (WM_PASTE, Ctrl+V, Shift+Insert) a whole dotted address fills the four fields, each
//   brought within its range, leaving the caret at the end of the last; other text of digits,
//   dots and spaces is typed into the focused field, and text with anything else is dropped;
// - WM_GETDLGCODE, Tab characters (WM_CHAR 9) and the Tab key (WM_KEYDOWN VK_TAB) in a field
//   are sent on to the control's window, and the field answers what that window answers, so
//   that whatever subclasses the control sees them;
// - a field that loses the focus brings its number within its range (0 to 255 unless
//   IPM_SETRANGE narrowed it) and, when its value changed, sends IPN_FIELDCHANGED. When the
//   focus went to a window outside the control (or to none), the control's window then
//   receives WM_KILLFOCUS naming that window; moving between the fields is no loss;
// - WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC of the fields go on to the control's parent.
//
// Messages handled by the control: IPM_CLEARADDRESS, IPM_SETADDRESS, IPM_GETADDRESS,
// IPM_SETRANGE, IPM_SETFOCUS, IPM_ISBLANK, WM_NCCREATE (adds WS_EX_CLIENTEDGE), WM_CREATE,
// WM_SIZE, WM_SETFONT, WM_GETFONT, WM_SETFOCUS (passes the focus to the first field),
// WM_LBUTTONDOWN (focuses the field nearest the click), WM_ENABLE, WM_PAINT, WM_ERASEBKGND,
// WM_GETDLGCODE (DLGC_WANTCHARS | DLGC_WANTARROWS), WM_COMMAND from the fields,
// WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC. Everything else goes to DefWindowProc.
//
// Notifications to the parent: EN_CHANGE (WM_COMMAND with MAKEWPARAM(id, EN_CHANGE) and lParam
// the control) when the user changed a field; IPN_FIELDCHANGED (WM_NOTIFY, NMIPADDRESS) when a
// field whose value changed loses the focus: the handler may change iValue, which the field
// then takes (-1 leaves it blank). The IPM_ messages change the fields without notifying.
#pragma once

#include "platform/base/types.h"
#include "platform/window/window.h"

#define WC_IPADDRESS "SysIPAddress32"
#define WC_IPADDRESSA WC_IPADDRESS

// Messages.
#define IPM_CLEARADDRESS (WM_USER + 100)  // makes every field blank; answers 0
// lParam the address, first field in the most significant byte; every field shows its number
// (0 included). Answers TRUE.
#define IPM_SETADDRESS (WM_USER + 101)
// lParam DWORD* that receives the address, a blank field counting as 0 (may be null). Answers
// the number of fields that are not blank.
#define IPM_GETADDRESS (WM_USER + 102)
// wParam the field (0 to 3), lParam MAKEIPRANGE(low, high); answers TRUE, FALSE for no field.
#define IPM_SETRANGE (WM_USER + 103)
// wParam the field to focus, with its text selected; past the last field, the first blank one
// (the first field when none is blank). Answers 0.
#define IPM_SETFOCUS (WM_USER + 104)
#define IPM_ISBLANK (WM_USER + 105)  // answers TRUE when every field is blank

#define MAKEIPRANGE(low, high) ((LPARAM)(WORD)(((BYTE)(high) << 8) + (BYTE)(low)))
#define MAKEIPADDRESS(b1, b2, b3, b4) \
  ((LPARAM)(((DWORD)(b1) << 24) + ((DWORD)(b2) << 16) + ((DWORD)(b3) << 8) + ((DWORD)(b4))))
#define FIRST_IPADDRESS(x) ((((DWORD)(x)) >> 24) & 0xff)
#define SECOND_IPADDRESS(x) ((((DWORD)(x)) >> 16) & 0xff)
#define THIRD_IPADDRESS(x) ((((DWORD)(x)) >> 8) & 0xff)
#define FOURTH_IPADDRESS(x) (((DWORD)(x)) & 0xff)

// Notifications.
#define IPN_FIRST (0U - 860U)
#define IPN_FIELDCHANGED (IPN_FIRST - 0)

struct NMIPADDRESS {
  NMHDR hdr;
  int iField;  // 0 to 3
  int iValue;  // the field's number, -1 when it is blank
};
typedef NMIPADDRESS* LPNMIPADDRESS;

namespace zelmor {

// Registers "SysIPAddress32" (and "Edit", which its fields are); calling it again does nothing.
void register_ipaddress_class();

}  // namespace zelmor
