// The button control (window class "Button"): push buttons, the default push button, group
// boxes, check boxes and radio buttons, in the classic raised look.
//
// Messages handled: BM_GETCHECK, BM_SETCHECK, BM_GETSTATE, BM_SETSTATE, BM_SETSTYLE, BM_CLICK,
// WM_GETDLGCODE, WM_SETFONT, WM_GETFONT, WM_PAINT, WM_ERASEBKGND, WM_ENABLE, WM_SETFOCUS,
// WM_KILLFOCUS, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_LBUTTONUP,
// WM_CAPTURECHANGED, WM_CANCELMODE, WM_KEYDOWN, WM_KEYUP, WM_NCHITTEST (group boxes let the
// mouse through). Everything else goes to DefWindowProc, which keeps the caption and repaints
// on WM_SETTEXT.
//
// Clicking: the left button pressed on a button gives it the focus and the mouse capture and
// shows it pushed while the cursor stays inside; released inside, the button first releases
// the capture and then clicks. Space pressed and released clicks as well, and so does Enter on
// a push button that receives it (in dialogs the dialog manager takes Enter first).
//
// A click toggles an automatic check box, checks an automatic radio button and clears the
// other automatic radio buttons of its group (the siblings from the nearest WS_GROUP window up
// to the next one), then sends BN_CLICKED to the parent: WM_COMMAND with MAKEWPARAM(id,
// BN_CLICKED) and lParam the button. The handler may destroy the button.
#pragma once

#include "platform/base/types.h"
#include "platform/window/window.h"

#define WC_BUTTON "Button"
#define WC_BUTTONA WC_BUTTON

// Button kinds (the low four bits of the style, BS_TYPEMASK).
#define BS_PUSHBUTTON 0x00000000L       // a push button
#define BS_DEFPUSHBUTTON 0x00000001L    // a push button with the thick black frame of the default
#define BS_CHECKBOX 0x00000002L         // a check box the parent checks itself
#define BS_AUTOCHECKBOX 0x00000003L     // a check box that toggles when clicked
#define BS_RADIOBUTTON 0x00000004L      // a radio button the parent checks itself
#define BS_3STATE 0x00000005L           // a check box with a third, indeterminate state
#define BS_AUTO3STATE 0x00000006L       // the same, cycling through its states when clicked
#define BS_GROUPBOX 0x00000007L         // an etched frame with the caption in its top edge
#define BS_AUTORADIOBUTTON 0x00000009L  // a radio button that checks itself when clicked
#define BS_OWNERDRAW 0x0000000BL        // accepted; drawn as a push button
#define BS_TYPEMASK 0x0000000FL
// Further style bits.
#define BS_LEFTTEXT 0x00000020L  // check box or radio button with the box on the right
#define BS_RIGHTBUTTON BS_LEFTTEXT
#define BS_TEXT 0x00000000L
#define BS_LEFT 0x00000100L    // caption aligned left
#define BS_RIGHT 0x00000200L   // caption aligned right
#define BS_CENTER 0x00000300L  // caption centred (the default of push buttons)
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_MULTILINE 0x00002000L  // caption wrapped over several lines
#define BS_NOTIFY 0x00004000L     // also send BN_SETFOCUS and BN_KILLFOCUS
#define BS_FLAT 0x00008000L       // accepted; drawn in the classic look

// Messages.
#define BM_GETCHECK 0x00F0  // answers BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
#define BM_SETCHECK 0x00F1  // wParam the check state; answers 0
#define BM_GETSTATE 0x00F2  // answers the check state with BST_PUSHED and BST_FOCUS
#define BM_SETSTATE 0x00F3  // wParam TRUE shows the button pushed, FALSE releases it; answers 0
// wParam the new button kind (BS_TYPEMASK bits; the other style bits stay), lParam TRUE to
// redraw; answers 0. The dialog manager moves the default look with it.
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5  // clicks the button as the user would, without moving the focus

// Check and push states.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Notification codes in the high word of WM_COMMAND's wParam.
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_PUSHED BN_HILITE
#define BN_UNPUSHED BN_UNHILITE
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

namespace zelmor {

// Registers "Button"; calling it again does nothing.
void register_button_class();

}  // namespace zelmor
