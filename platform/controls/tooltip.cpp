/*
 * Implements a one-line popup whose owner drives it by messages. A delayed request hides the tip
 * and starts a timer; its tick, like an immediate request, goes through popup, which measures the
 * text, finds a place near the pointer and shows the window. The text itself stays with the
 * window, while the font and the delay sit in a TooltipState attached at WM_NCCREATE, before which
 * messages get default handling. Measuring and painting share the font and the padding, so a
 * change to one has to be matched in the other.
 */
#include "platform/controls/tooltip.h"

#include <algorithm>
#include <string>

#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor {
namespace {

constexpr UINT_PTR kShowTimer = 1;
// Between the frame and the text.
constexpr int kPaddingX = 3;
constexpr int kPaddingY = 1;

struct TooltipState : WindowState {
  HFONT font = nullptr;
  int initial_delay = kTooltipInitialDelay;
};

HFONT font_of(const TooltipState& s) {
  return s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

std::string window_text(HWND hwnd) {
  // The extra character is room for the terminating zero that GetWindowText writes; the resize
  // then cuts the string to the characters really copied.
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The window size that holds the text in the tip's font, frame and padding included.
SIZE tip_size(HWND hwnd, const TooltipState& s) {
  // Stays all zero when there is no device context, so the size falls back to frame and padding
  // alone, 8 by 4 pixels.
  RECT text{};
  if (HDC dc = GetDC(hwnd)) {
    HGDIOBJ old = SelectObject(dc, font_of(s));
    std::string shown = window_text(hwnd);
    DrawText(dc, shown.c_str(), -1, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
  }
  // Never wider than the screen: a longer text ends in an ellipsis.
  int width = text.right - text.left + 2 * (1 + kPaddingX);
  // The 1 is the frame. A text measuring 50 by 13 gives a window of 58 by 17.
  return SIZE{std::min(width, GetSystemMetrics(SM_CXSCREEN)), text.bottom - text.top + 2 * (1 + kPaddingY)};
}

// Below the pointer, or above it when the screen ends first; kept inside the screen sideways.
POINT tip_origin(POINT pointer, SIZE size) {
  int screen_w = GetSystemMetrics(SM_CXSCREEN);
  int screen_h = GetSystemMetrics(SM_CYSCREEN);
  POINT at{pointer.x, pointer.y + kTooltipPointerGap};
  // With a screen 600 high, the pointer at y 590 and a tip 17 high, 610 + 17 passes the bottom, so
  // the tip starts at 590 - 17 - 2 = 571.
  if (at.y + size.cy > screen_h) at.y = pointer.y - size.cy - 2;
  // The outer max wins when the tip does not fit, so its left or top edge stays on the screen.
  at.x = std::max<LONG>(0, std::min<LONG>(at.x, screen_w - size.cx));
  at.y = std::max<LONG>(0, std::min<LONG>(at.y, screen_h - size.cy));
  return at;
}

void pop(HWND hwnd) {
  KillTimer(hwnd, kShowTimer);
  if (IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_HIDE);
}

void place(HWND hwnd, const TooltipState& s, POINT origin) {
  SIZE size = tip_size(hwnd, s);
  MoveWindow(hwnd, origin.x, origin.y, size.cx, size.cy, TRUE);
}

// SetTimer timers repeat, so the timer is killed first to make the delayed show happen once. An
// empty text hides the tip instead of showing an empty frame.
void popup(HWND hwnd, const TooltipState& s) {
  KillTimer(hwnd, kShowTimer);
  if (GetWindowTextLength(hwnd) == 0) {
    pop(hwnd);
    return;
  }
  POINT pointer{};
  GetCursorPos(&pointer);
  place(hwnd, s, tip_origin(pointer, tip_size(hwnd, s)));
  InvalidateRect(hwnd, nullptr, TRUE);
  // SW_SHOWNA shows the window without activating it, so the owner keeps the activation.
  ShowWindow(hwnd, SW_SHOWNA);
}

// Starting with pop both hides a tip still showing and drops an earlier pending show, so repeated
// requests leave one timer running with the full delay.
void popup_after_delay(HWND hwnd, const TooltipState& s) {
  pop(hwnd);
  SetTimer(hwnd, kShowTimer, static_cast<UINT>(s.initial_delay), nullptr);
}

void paint(HWND hwnd, const TooltipState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT rc{};
  GetClientRect(hwnd, &rc);
  FillRect(dc, &rc, GetSysColorBrush(COLOR_INFOBK));
  FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME));
  SelectObject(dc, font_of(s));
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  SetBkMode(dc, TRANSPARENT);
  RECT text = rc;
  // The same inset that tip_size added; a text wider than the capped window is cut here by
  // DT_END_ELLIPSIS.
  InflateRect(&text, -(1 + kPaddingX), -(1 + kPaddingY));
  std::string shown = window_text(hwnd);
  DrawText(dc, shown.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  EndPaint(hwnd, &ps);
}

// Both kinds set the one delay there is, and other kinds change nothing. Any negative time
// restores the default, and larger ones are capped to fit an int.
LRESULT set_delay(TooltipState& s, WPARAM kind, LPARAM ms) {
  if (kind != TTDT_AUTOMATIC && kind != TTDT_INITIAL) return 0;
  s.initial_delay = ms < 0 ? kTooltipInitialDelay : static_cast<int>(std::min<LPARAM>(ms, 0x7FFFFFFF));
  return 0;
}

LRESULT set_text(HWND hwnd, const TooltipState& s, WPARAM wparam, LPARAM lparam) {
  // The new text has to be stored before place runs, because tip_size reads it back from the
  // window. A hidden tip can be left alone, since popup measures again.
  LRESULT answer = DefWindowProc(hwnd, WM_SETTEXT, wparam, lparam);
  if (!IsWindowVisible(hwnd)) return answer;
  RECT r{};
  GetWindowRect(hwnd, &r);
  place(hwnd, s, POINT{r.left, r.top});
  InvalidateRect(hwnd, nullptr, TRUE);
  return answer;
}

// The focus is never ours: the window that had it has it back at once, or the owner when
// that window went on losing it.
void refuse_focus(HWND hwnd, HWND lost) { SetFocus(IsWindow(lost) ? lost : GetParent(hwnd)); }

LRESULT tooltip_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) set_window_state(hwnd, std::make_unique<TooltipState>());
  TooltipState* s = window_state_as<TooltipState>(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  if (auto font = font_message(hwnd, s->font, message, wparam, lparam)) return *font;
  switch (message) {
    case TTM_POPUPAFTERDELAY: popup_after_delay(hwnd, *s); return 0;
    case TTM_POPUP: popup(hwnd, *s); return 0;
    case TTM_POP: pop(hwnd); return 0;
    case TTM_SETDELAYTIME: return set_delay(*s, wparam, lparam);
    case TTM_GETDELAYTIME: return (wparam == TTDT_AUTOMATIC || wparam == TTDT_INITIAL) ? s->initial_delay : 0;
    case WM_TIMER:
      if (wparam == kShowTimer) popup(hwnd, *s);
      return 0;
    case WM_SETTEXT: return set_text(hwnd, *s, wparam, lparam);
    case WM_PAINT: paint(hwnd, *s); return 0;
    // paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_SETFOCUS: refuse_focus(hwnd, reinterpret_cast<HWND>(wparam)); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

void register_tooltip_class() { register_control_class(TOOLTIPS_CLASS, tooltip_proc, CS_GLOBALCLASS); }

}  // namespace zelmor
