// The static control (window class "Static"): a text label or an icon, drawn on the
// background its parent gives through WM_CTLCOLORSTATIC. It never takes the focus and lets
// the mouse through to what lies below it.
//
// Messages handled: STM_SETICON, STM_GETICON, STM_SETIMAGE, STM_GETIMAGE (icons only),
// WM_GETDLGCODE, WM_NCHITTEST, WM_SETFONT, WM_GETFONT, WM_PAINT, WM_ERASEBKGND, WM_ENABLE.
// Everything else goes to DefWindowProc, which keeps the text and repaints on WM_SETTEXT.
//
// Painting: the default colours are the button face and the window text colour; the parent's
// WM_CTLCOLORSTATIC may set other colours on the device context and answer its own brush.
// A disabled label is drawn in the grey text colour. '&' marks the next character as a
// mnemonic, underlined, unless SS_NOPREFIX is set.
#pragma once

#include "platform/base/types.h"
#include "platform/window/window.h"

#define WC_STATIC "Static"
#define WC_STATICA WC_STATIC

// Kinds (the low five bits of the style, SS_TYPEMASK).
#define SS_LEFT 0x00000000L    // text aligned left, wrapped at word breaks
#define SS_CENTER 0x00000001L  // text centred, wrapped
#define SS_RIGHT 0x00000002L   // text aligned right, wrapped
#define SS_ICON 0x00000003L    // the icon set with STM_SETICON, at the top left
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_SIMPLE 0x0000000BL          // one line, aligned left
#define SS_LEFTNOWORDWRAP 0x0000000CL  // aligned left, lines cut rather than wrapped
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
#define SS_TYPEMASK 0x0000001FL
// Further style bits.
#define SS_NOPREFIX 0x00000080L     // '&' is drawn as it is
#define SS_NOTIFY 0x00000100L       // accepted
#define SS_CENTERIMAGE 0x00000200L  // text centred vertically, on one line
#define SS_SUNKEN 0x00001000L       // accepted
#define SS_ENDELLIPSIS 0x00004000L  // text cut with "..." at its end

// Messages.
#define STM_SETICON 0x0170   // wParam the icon (not owned); answers the previous one
#define STM_GETICON 0x0171   // answers the icon
#define STM_SETIMAGE 0x0172  // wParam IMAGE_ICON, lParam the icon; answers the previous one
#define STM_GETIMAGE 0x0173  // wParam IMAGE_ICON; answers the icon

// Notification codes (with SS_NOTIFY), in the high word of WM_COMMAND's wParam.
#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

namespace zelmor {

// Registers "Static"; calling it again does nothing.
void register_static_class();

}  // namespace zelmor
