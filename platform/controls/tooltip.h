// The tooltip control (window class "tooltips_class32"): a small popup that shows one line of
// text below the pointer, on the classic tooltip background with a one-pixel frame. It never
// takes the focus or the activation and lets the mouse through to what lies below it.
//
// The window is created hidden with CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE |
// WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, TOOLTIPS_CLASS, text, WS_POPUP, ..., owner, ...);
// TTS_ styles, position and size given there are ignored. Its owner decides when it shows:
// the tooltip itself keeps the text, the font, the initial delay and the timer that ends it.
//
// Messages handled: TTM_POPUPAFTERDELAY, TTM_POPUP, TTM_POP, TTM_SETDELAYTIME,
// TTM_GETDELAYTIME, WM_SETFONT, WM_GETFONT, WM_SETTEXT (a shown tip is resized), WM_TIMER,
// WM_PAINT, WM_ERASEBKGND, WM_NCHITTEST (HTTRANSPARENT), WM_SETFOCUS (the focus goes
// straight back to the window that had it, or to the owner when that one is gone).
// Everything else goes to DefWindowProc.
//
// Placement: the tip's top-left corner is kTooltipPointerGap pixels below the pointer; a tip
// that would leave the screen at the bottom goes above the pointer instead, and one that
// would leave it at a side is moved back in.
#pragma once

#include "platform/base/types.h"
#include "platform/window/window.h"

#define TOOLTIPS_CLASS "tooltips_class32"
#define TOOLTIPS_CLASSA TOOLTIPS_CLASS

// Delay kinds of TTM_SETDELAYTIME / TTM_GETDELAYTIME.
#define TTDT_AUTOMATIC 0  // sets the initial delay (lParam -1 restores the default, 500 ms)
#define TTDT_INITIAL 3    // how long the pointer rests before the tip shows, milliseconds

// Messages.
#define TTM_SETDELAYTIME (WM_USER + 3)   // wParam TTDT_, lParam milliseconds (-1: default)
#define TTM_GETDELAYTIME (WM_USER + 21)  // wParam TTDT_; answers milliseconds
#define TTM_POP (WM_USER + 28)           // hides the tip and forgets a pending show
#define TTM_POPUP (WM_USER + 34)         // shows the tip now, below the pointer
// Shows the tip once the initial delay has passed, below where the pointer is then. Asking
// again starts the delay again; TTM_POP forgets it.
#define TTM_POPUPAFTERDELAY (WM_USER + 0x60)

namespace zelmor {

// The default initial delay, milliseconds.
constexpr int kTooltipInitialDelay = 500;
// How far below the pointer the tip starts: about the height of the arrow pointer.
constexpr int kTooltipPointerGap = 20;

// Registers "tooltips_class32"; calling it again does nothing.
void register_tooltip_class();

}  // namespace zelmor
