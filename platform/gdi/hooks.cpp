// What default window processing asks of the drawing layer: the non-client border of a window
// drawn from its styles, the class background, and reading a surface's pixels back.
#include "platform/gdi/objects.h"

namespace zelmor::gdi {

namespace {

// Draws the border layers of a window, outermost first, in the widths the window manager
// reserved for them (nonclient_insets); scroll bars are left to the window that has them.
void paint_frame(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  DWORD ex_style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_EXSTYLE));
  RECT insets = nonclient_insets(hwnd);
  int border = insets.top;  // the sides are equal; scroll bars add to right and bottom only
  if (border <= 0) return;
  RECT window;
  if (!GetWindowRect(hwnd, &window)) return;
  HDC hdc = GetWindowDC(hwnd);
  if (!hdc) return;
  RECT r{0, 0, window.right - window.left, window.bottom - window.top};
  if ((style & WS_CAPTION) == WS_BORDER && border > 0) {
    HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
    FrameRect(hdc, &r, frame);
    InflateRect(&r, -1, -1);
    --border;
  }
  if ((style & WS_DLGFRAME) && (style & WS_CAPTION) != WS_CAPTION && border >= 2) {
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
    border -= 2;
  }
  if ((ex_style & WS_EX_CLIENTEDGE) && border >= 2) {
    DrawEdge(hdc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    border -= 2;
  }
  if ((ex_style & WS_EX_STATICEDGE) && border >= 1) DrawEdge(hdc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
  // The square where two scroll bars meet belongs to neither.
  if ((style & WS_VSCROLL) && (style & WS_HSCROLL)) {
    RECT client;
    GetClientRect(hwnd, &client);
    RECT corner{insets.left + client.right, insets.top + client.bottom, window.right - window.left - insets.left,
                window.bottom - window.top - insets.top};
    FillRect(hdc, &corner, GetSysColorBrush(COLOR_3DFACE));
  }
  ReleaseDC(hwnd, hdc);
}

// Fills the client area with the class background; answers 0 for a class without one.
BOOL erase_background(HWND hwnd, HDC given) {
  char name[256];
  WNDCLASS wc{};
  if (!GetClassName(hwnd, name, sizeof name) || !GetClassInfo(nullptr, name, &wc) || !wc.hbrBackground) return 0;
  HDC hdc = given ? given : GetDC(hwnd);
  if (!hdc) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  // The DC may have a moved origin; the client area is where device (0, 0) is.
  POINT origin[2] = {{client.left, client.top}, {client.right, client.bottom}};
  DPtoLP(hdc, origin, 2);
  RECT area{origin[0].x, origin[0].y, origin[1].x, origin[1].y};
  int done = FillRect(hdc, &area, wc.hbrBackground);
  if (!given) ReleaseDC(hwnd, hdc);
  return done ? TRUE : FALSE;
}

COLORREF pixel_at(HWND hwnd, bool client, int x, int y) {
  PaintGeometry g;
  if (!paint_geometry(hwnd, &g) || !g.surface) return CLR_INVALID;
  POINT o = client ? g.client_origin : g.window_origin;
  int sx = device_coordinate(o.x + x, g.surface->scale), sy = device_coordinate(o.y + y, g.surface->scale);
  if (sx < 0 || sy < 0 || sx >= g.surface->width || sy >= g.surface->height) return CLR_INVALID;
  return argb_to_colorref(
      g.surface->pixels[static_cast<size_t>(sy) * static_cast<size_t>(g.surface->width) + static_cast<size_t>(sx)]);
}

}  // namespace

}  // namespace zelmor::gdi

namespace zelmor {

void install_gdi() {
  PaintHooks hooks = paint_hooks();
  hooks.paint_frame = gdi::paint_frame;
  hooks.erase_background = gdi::erase_background;
  hooks.arrow = LoadCursor(nullptr, IDC_ARROW);
  set_paint_hooks(hooks);
}

COLORREF surface_pixel(HWND hwnd, int client_x, int client_y) { return gdi::pixel_at(hwnd, true, client_x, client_y); }

COLORREF surface_window_pixel(HWND hwnd, int window_x, int window_y) {
  return gdi::pixel_at(hwnd, false, window_x, window_y);
}

}  // namespace zelmor
