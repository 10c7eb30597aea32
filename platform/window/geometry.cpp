// Window geometry: positions, sizes, the Z order, client and screen coordinates and hit tests.
#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/window/state.h"

namespace zelmor {

namespace {

// A top-level window's pixels are held in memory, so its surface is capped, in device pixels:
// no size asked for, however large, may exhaust memory. Beyond the cap creating or resizing
// the window fails.
constexpr std::int64_t kMaxSurfaceSide = 16384;
constexpr std::int64_t kMaxSurfaceBytes = std::int64_t{256} << 20;

}  // namespace

// Whether the surface of a top-level window of this logical size fits the cap in device pixels,
// at the host's scale.
bool surface_fits(int width, int height) {
  double scale = host() ? std::max(1.0, host()->scale()) : 1.0;
  double w = std::max(width, 1) * scale, h = std::max(height, 1) * scale;
  return w <= kMaxSurfaceSide && h <= kMaxSurfaceSide && w * h * 4 <= static_cast<double>(kMaxSurfaceBytes);
}

// Whether a window at (x, y) of this size has its right and bottom edges within int's range.
bool edges_fit(int x, int y, int width, int height) {
  auto fits = [](std::int64_t edge) { return edge >= INT32_MIN && edge <= INT32_MAX; };
  return fits(std::int64_t{x} + std::max(width, 0)) && fits(std::int64_t{y} + std::max(height, 0));
}

RECT insets_of(const WindowRecord* r) {
  RECT in{0, 0, 0, 0};
  int border = 0;
  if (is_child_style(r) || (r->style & WS_CAPTION) != WS_CAPTION) {
    if (r->ex_style & WS_EX_CLIENTEDGE) border += 2;
    if (r->ex_style & WS_EX_STATICEDGE) border += 1;
    if ((r->style & WS_CAPTION) == WS_BORDER) border += 1;
    if (r->style & WS_DLGFRAME && (r->style & WS_CAPTION) != WS_CAPTION) border += 2;
  }
  in = RECT{border, border, border, border};
  if (r->style & WS_VSCROLL) in.right += kScrollBarSize;
  if (r->style & WS_HSCROLL) in.bottom += kScrollBarSize;
  return in;
}

POINT client_origin_screen(const WindowRecord* r) {
  POINT p{0, 0};
  for (const WindowRecord* w = r; w; w = parent_of(w)) {
    RECT in = insets_of(w);
    p.x += w->rect.left + in.left;
    p.y += w->rect.top + in.top;
  }
  return p;
}

RECT client_rect_of(const WindowRecord* r) {
  RECT in = insets_of(r);
  LONG w = std::max<LONG>(0, (r->rect.right - r->rect.left) - in.left - in.right);
  LONG h = std::max<LONG>(0, (r->rect.bottom - r->rect.top) - in.top - in.bottom);
  return RECT{0, 0, w, h};
}

RECT nonclient_insets(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r ? insets_of(r) : RECT{0, 0, 0, 0};
}

void resize_surface(WindowRecord* r) {
  if (!r->surface) return;
  double scale = host() ? std::max(1.0, host()->scale()) : 1.0;
  int w = device_coordinate(std::max<int>(1, r->rect.right - r->rect.left), scale);
  int h = device_coordinate(std::max<int>(1, r->rect.bottom - r->rect.top), scale);
  if (r->surface->width == w && r->surface->height == h && r->surface->scale == scale) return;
  r->surface->width = w;
  r->surface->height = h;
  r->surface->scale = scale;
  // The new block is taken before the old one goes back, so a painter's device context that
  // held the old pixels sees that they moved.
  SurfacePixels pixels = host() ? host()->surface_pixels(r->handle, w, h) : SurfacePixels{};
  pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFC0C0C0u);
  r->surface->pixels = std::move(pixels);
  r->surface->damage = RECT{0, 0, w, h};
}

void restack(WindowRecord* r, HWND insert_after) {
  WindowRecord* parent = parent_of(r);
  std::vector<HWND>& siblings = parent ? parent->children : wm().top_levels;
  auto at = std::find(siblings.begin(), siblings.end(), r->handle);
  if (at == siblings.end()) return;
  siblings.erase(at);
  // Children are kept top first; top-level windows bottom first.
  bool top_first = parent != nullptr;
  if (insert_after == HWND_TOP || insert_after == HWND_TOPMOST) {
    if (top_first) siblings.insert(siblings.begin(), r->handle);
    else siblings.push_back(r->handle);
  } else if (insert_after == HWND_BOTTOM || insert_after == HWND_NOTOPMOST) {
    if (top_first) siblings.push_back(r->handle);
    else siblings.insert(siblings.begin(), r->handle);
  } else {
    auto after = std::find(siblings.begin(), siblings.end(), insert_after);
    if (after == siblings.end()) siblings.insert(top_first ? siblings.begin() : siblings.end(), r->handle);
    else siblings.insert(top_first ? after + 1 : after, r->handle);
  }
  if (parent) InvalidateRect(parent->handle, &r->rect, TRUE);
}

}  // namespace zelmor

using namespace zelmor;

BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  int width = r->rect.right - r->rect.left, height = r->rect.bottom - r->rect.top;
  if (!(flags & SWP_NOMOVE) && !edges_fit(x, y, width, height)) return FALSE;
  if (!(flags & SWP_NOSIZE)) {
    int left = (flags & SWP_NOMOVE) ? r->rect.left : x, top = (flags & SWP_NOMOVE) ? r->rect.top : y;
    if (!edges_fit(left, top, cx, cy) || (!is_child_style(r) && !surface_fits(cx, cy))) return FALSE;
  }
  if (!(flags & SWP_NOZORDER)) restack(r, insert_after);
  RECT old = r->rect;
  RECT now = old;
  if (!(flags & SWP_NOMOVE)) {
    now.right = x + (now.right - now.left);
    now.bottom = y + (now.bottom - now.top);
    now.left = x;
    now.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    now.right = now.left + std::max(cx, 0);
    now.bottom = now.top + std::max(cy, 0);
  }
  bool moved = now.left != old.left || now.top != old.top;
  bool sized = (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
  if (moved || sized || (flags & SWP_FRAMECHANGED)) {
    if (!(flags & SWP_NOREDRAW)) invalidate_under(r);
    r->rect = now;
    if (!is_child_style(r)) {
      if (sized) resize_surface(r);
      if (host()) host()->window_moved(hwnd, r->rect);
    }
    if (!(flags & SWP_NOREDRAW)) invalidate_subtree(r);
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, 0);
    if (moved && IsWindow(hwnd)) {
      SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
    }
    if ((sized || (flags & SWP_FRAMECHANGED)) && IsWindow(hwnd)) {
      WindowRecord* again = wm().find(hwnd);
      RECT client = client_rect_of(again);
      SendMessage(hwnd, WM_SIZE, again->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                  MAKELPARAM(client.right, client.bottom));
    }
  }
  if (!IsWindow(hwnd)) return TRUE;
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !rect) return FALSE;
  POINT origin{0, 0};
  if (WindowRecord* p = parent_of(r)) origin = client_origin_screen(p);
  *rect = r->rect;
  OffsetRect(rect, origin.x, origin.y);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !rect) return FALSE;
  *rect = client_rect_of(r);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !point) return FALSE;
  POINT o = client_origin_screen(r);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !point) return FALSE;
  POINT o = client_origin_screen(r);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  if (!points) return 0;
  POINT a{0, 0}, b{0, 0};
  if (from) {
    WindowRecord* r = wm().find(from);
    if (!r) return 0;
    a = client_origin_screen(r);
  }
  if (to) {
    WindowRecord* r = wm().find(to);
    if (!r) return 0;
    b = client_origin_screen(r);
  }
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) points[i].x += dx, points[i].y += dy;
  return MAKELONG(dx, dy);
}

namespace zelmor {

// A window that answers WM_NCHITTEST with HTTRANSPARENT lets the mouse through.
static bool lets_mouse_through(HWND hwnd, POINT screen) {
  return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT;
}

// The deepest visible child of r under a screen point; disabled children are passed over, so
// their parent is hit instead, and so are children that let the mouse through, so that the
// next one below is hit.
WindowRecord* deepest_at(WindowRecord* r, POINT screen) {
  for (;;) {
    POINT o = client_origin_screen(r);
    RECT client = client_rect_of(r);
    POINT local{screen.x - o.x, screen.y - o.y};
    if (!PtInRect(&client, local)) return r;
    WindowRecord* hit = nullptr;
    std::vector<HWND> children = r->children;  // the hit test may reach code that changes them
    for (HWND child : children) {
      WindowRecord* c = wm().find(child);
      if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
      if (!PtInRect(&c->rect, local) || lets_mouse_through(child, screen)) continue;
      hit = wm().find(child);
      if (hit) break;
    }
    if (!hit) return r;
    r = hit;
  }
}

WindowRecord* top_level_at(POINT screen) {
  // Topmost windows (drop-downs) are above the others; within each kind the last is on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = wm().top_levels.rbegin(); it != wm().top_levels.rend(); ++it) {
      WindowRecord* t = wm().find(*it);
      if (!t || !(t->style & WS_VISIBLE)) continue;
      bool topmost = (t->ex_style & WS_EX_TOPMOST) != 0;
      if ((pass == 0) != topmost) continue;
      if (!PtInRect(&t->rect, screen)) continue;
      // A see-through popup (a tooltip) lets the mouse through when it says so.
      if ((t->ex_style & WS_EX_TRANSPARENT) && lets_mouse_through(t->handle, screen)) continue;
      return t;
    }
  }
  return nullptr;
}

}  // namespace zelmor

HWND WindowFromPoint(POINT screen) {
  WindowRecord* top = top_level_at(screen);
  if (!top) return nullptr;
  return deepest_at(top, screen)->handle;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  WindowRecord* r = wm().find(parent);
  if (!r) return nullptr;
  RECT c = client_rect_of(r);
  if (!PtInRect(&c, client)) return nullptr;
  for (HWND child : r->children) {
    WindowRecord* k = wm().find(child);
    if (k && (k->style & WS_VISIBLE) && PtInRect(&k->rect, client)) return child;
  }
  return parent;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD ex_style) {
  if (!rect) return FALSE;
  WindowRecord probe;
  probe.style = style;
  probe.ex_style = ex_style;
  RECT in = insets_of(&probe);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}
