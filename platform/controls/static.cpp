/*
 * Implements the static control, which shows text, an icon or a simple shape, depending on the
 * type bits of its window style. Each window gets a small state with its font and icon at
 * WM_NCCREATE, and the window procedure passes messages on to DefWindowProc while there is none.
 * Painting first asks the parent for colours and a background brush, fills the client area, then
 * draws by type. Text and style are read from the window at each paint, so neither has a copy here
 * that could go stale.
 */
#include "platform/controls/static.h"
#include "platform/controls/controls.h"

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor {
namespace {

struct StaticState : WindowState {
  HFONT font = nullptr;
  HICON icon = nullptr;  // SS_ICON: the icon shown; the caller keeps ownership
};

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
DWORD type_of(HWND hwnd) { return style_of(hwnd) & SS_TYPEMASK; }

std::string window_text(HWND hwnd) {
  // One character more than the length leaves room for the terminator, and the resize then cuts
  // the string to what was really copied. "OK" needs a buffer of 3 and ends with size 2.
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

void redraw(HWND hwnd) { InvalidateRect(hwnd, nullptr, TRUE); }

// The DrawText format of a text kind, or 0 for a kind that shows no text.
UINT text_format(HWND hwnd) {
  DWORD style = style_of(hwnd);
  // Besides expanding tabs, this flag keeps the format of every text kind from being 0, which
  // paint takes to mean no text; DT_LEFT itself is 0.
  UINT format = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_LEFT: format |= DT_LEFT | DT_WORDBREAK; break;
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_SIMPLE: format |= DT_LEFT | DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    default: return 0;
  }
  // Without this flag DrawText treats an ampersand as the mark of an underlined letter.
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DrawText centres vertically only in single-line mode, so word breaking has to go.
  if (style & SS_CENTERIMAGE) format = (format & ~static_cast<UINT>(DT_WORDBREAK)) | DT_SINGLELINE | DT_VCENTER;
  if (style & SS_ENDELLIPSIS) format |= DT_END_ELLIPSIS;
  return format;
}

// Sets the default colours, lets the parent change them and answers its background brush.
HBRUSH background_brush(HWND hwnd, HDC dc) {
  // The defaults must be set before the message is sent, or they would overwrite the colours the
  // parent chooses.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  LRESULT answer =
      SendMessage(GetParent(hwnd), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd));
  return answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_BTNFACE);
}

void paint_text(HWND hwnd, HDC dc, RECT rc, UINT format) {
  SetBkMode(dc, TRANSPARENT);
  std::string text = window_text(hwnd);
  draw_control_text(dc, text.c_str(), -1, &rc, format, IsWindowEnabled(hwnd) != FALSE);
}

// The filled rectangles, frames and etched lines: one colour or edge over the client area.
void paint_shape(HDC dc, DWORD type, RECT rc) {
  switch (type) {
    // System colour brushes belong to the system, so none of them is deleted here.
    case SS_BLACKRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYRECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITERECT: FillRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_BLACKFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOWFRAME)); break;
    case SS_GRAYFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_BTNSHADOW)); break;
    case SS_WHITEFRAME: FrameRect(dc, &rc, GetSysColorBrush(COLOR_WINDOW)); break;
    case SS_ETCHEDHORZ: DrawEdge(dc, &rc, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &rc, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &rc, EDGE_ETCHED, BF_RECT); break;
    default: break;
  }
}

void paint(HWND hwnd, const StaticState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT rc{};
  GetClientRect(hwnd, &rc);
  // The font is selected before the parent is asked for colours, so its WM_CTLCOLORSTATIC handler
  // gets the DC with the control's font in it.
  SelectObject(dc, s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  FillRect(dc, &rc, background_brush(hwnd, dc));
  DWORD type = type_of(hwnd);
  // The order matters: text kinds first, then an icon if one is set. An SS_ICON control without an
  // icon reaches paint_shape, which draws nothing for it, leaving just the background.
  if (UINT format = text_format(hwnd)) paint_text(hwnd, dc, rc, format);
  else if (type == SS_ICON && s.icon) DrawIconEx(dc, 0, 0, s.icon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
  else paint_shape(dc, type, rc);
  EndPaint(hwnd, &ps);
}

// The previous icon is handed back and not destroyed, so the caller can free it.
LRESULT set_icon(HWND hwnd, StaticState& s, HICON icon) {
  HICON old = s.icon;
  s.icon = icon;
  redraw(hwnd);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT static_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Unlike a handled message, this one goes on to DefWindowProc below once the state is in place.
  if (message == WM_NCCREATE) set_window_state(hwnd, std::make_unique<StaticState>());
  StaticState* s = window_state_as<StaticState>(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  if (auto font = font_message(hwnd, s->font, message, wparam, lparam)) return *font;
  switch (message) {
    case WM_PAINT: paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_ENABLE: redraw(hwnd); return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Lets mouse input through to the window underneath, so a label does not block it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case STM_SETICON: return set_icon(hwnd, *s, reinterpret_cast<HICON>(wparam));
    case STM_GETICON: return reinterpret_cast<LRESULT>(s->icon);
    // Here wParam holds the image type and lParam the handle, while STM_SETICON has the handle in
    // wParam. Other image types answer 0 and leave the icon alone.
    case STM_SETIMAGE: return wparam == IMAGE_ICON ? set_icon(hwnd, *s, reinterpret_cast<HICON>(lparam)) : 0;
    case STM_GETIMAGE: return wparam == IMAGE_ICON ? reinterpret_cast<LRESULT>(s->icon) : 0;
    default: break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

void register_static_class() {
  // The redraw styles repaint the whole control on a size change, which centred text and frames
  // need, as there is no WM_SIZE case.
  register_control_class(WC_STATIC, static_proc, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW);
}

}  // namespace zelmor
