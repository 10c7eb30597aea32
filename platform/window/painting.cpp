// The painting schedule: invalid areas, the order in which windows are asked to paint, and
// where a window's pixels are on its top-level surface.
#include <algorithm>

#include "platform/window/state.h"

namespace zelmor {

namespace {

// Pre-order search for a window that needs painting: parents before children, lower siblings
// before higher ones.
WindowRecord* find_invalid(WindowRecord* r) {
  // A hidden window ends the search for its whole branch, because nothing below it can show.
  // Whatever is marked there stays marked and is found once the window is visible again.
  if (!(r->style & WS_VISIBLE)) return nullptr;
  if (!IsRectEmpty(&r->update) || r->frame_dirty) return r;
  // The children are kept top first, so the reverse walk starts at the lowest one. Where siblings
  // overlap, the higher one paints later and ends up over the lower.
  for (auto it = r->children.rbegin(); it != r->children.rend(); ++it) {
    if (WindowRecord* c = wm().find(*it)) {
      if (WindowRecord* hit = find_invalid(c)) return hit;
    }
  }
  return nullptr;
}
}  // namespace

// Gives one window per call and clears nothing, so the caller must dispatch to it before asking
// again. A filter limits the search to that window and its descendants.
WindowRecord* next_to_paint(HWND filter) {
  if (filter) {
    WindowRecord* f = wm().find(filter);
    return f ? find_invalid(f) : nullptr;
  }
  for (HWND top : wm().top_levels) {
    if (WindowRecord* t = wm().find(top)) {
      if (WindowRecord* hit = find_invalid(t)) return hit;
    }
  }
  return nullptr;
}

void dispatch_paint(WindowRecord* r) {
  // Each SendMessage below runs a window procedure that may destroy the window, so the record is
  // looked up again by handle after each one.
  HWND hwnd = r->handle;
  if (r->frame_dirty) {
    // Cleared before the message goes out, so that a frame marked dirty again during WM_NCPAINT is
    // kept for the next round.
    r->frame_dirty = false;
    SendMessage(hwnd, WM_NCPAINT, 1, 0);
  }
  r = wm().find(hwnd);
  if (!r || IsRectEmpty(&r->update)) return;
  SendMessage(hwnd, WM_PAINT, 0, 0);
  // A procedure that paints without validating would be asked again forever.
  if ((r = wm().find(hwnd))) r->update = RECT{0, 0, 0, 0};
}

// The invalid area is one bounding rectangle: (0,0,10,10) followed by (50,50,60,60) gives
// (0,0,60,60). A null rect stands for the whole client area.
void invalidate_client(WindowRecord* r, const RECT* rect, bool erase) {
  // A window that is hidden, or has a hidden ancestor, collects nothing here. ShowWindow makes up
  // for it by invalidating the whole subtree.
  if (!is_visible_chain(r)) return;
  RECT client = client_rect_of(r);
  RECT area = rect ? *rect : client;
  // A rectangle that misses the client area changes nothing, not even the erase flag.
  if (!IntersectRect(&area, &area, &client)) return;
  UnionRect(&r->update, &r->update, &area);
  r->update_erase = r->update_erase || erase;
}
void invalidate_subtree(WindowRecord* r) {
  r->frame_dirty = true;
  invalidate_client(r, nullptr, true);
  for (HWND child : r->children) {
    if (WindowRecord* c = wm().find(child)) invalidate_subtree(c);
  }
}

// Marks what lies around and beneath r in its parent. Sibling rectangles use the same parent
// client coordinates as r's, so they compare directly. Overlapping siblings are repainted with all
// their descendants, since the parent paints again beneath them. A top-level window has no parent
// here and marks nothing.
void invalidate_under(WindowRecord* r) {
  WindowRecord* parent = parent_of(r);
  if (!parent) return;
  invalidate_client(parent, &r->rect, true);
  for (HWND sibling : parent->children) {
    WindowRecord* s = wm().find(sibling);
    RECT overlap;
    if (s && s != r && IntersectRect(&overlap, &s->rect, &r->rect)) invalidate_subtree(s);
  }
}

bool paint_geometry(HWND hwnd, PaintGeometry* out) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !out) return false;
  WindowRecord* root = root_of(r);
  out->surface = root->surface.get();
  // Without a surface there is nowhere to paint; at this point only the surface field of the
  // result has been written.
  if (!out->surface) return false;
  // Surface coordinates are the top-level window's own: its window rectangle starts at 0, 0.
  POINT root_origin{root->rect.left, root->rect.top};
  POINT client = client_origin_screen(r);
  // With the root at (100,50) and the client area at screen (130,90), the client origin is
  // (30,40). Insets of 1 at the left and top then put the window origin at (29,39).
  out->client_origin = POINT{client.x - root_origin.x, client.y - root_origin.y};
  RECT in = insets_of(r);
  out->window_origin = POINT{out->client_origin.x - in.left, out->client_origin.y - in.top};
  RECT c = client_rect_of(r);
  out->visible_client =
      RECT{out->client_origin.x, out->client_origin.y, out->client_origin.x + c.right, out->client_origin.y + c.bottom};
  out->visible_window =
      RECT{out->window_origin.x, out->window_origin.y, out->window_origin.x + (r->rect.right - r->rect.left),
           out->window_origin.y + (r->rect.bottom - r->rect.top)};
  // Every ancestor's client area cuts both rectangles. This must come before the children are
  // collected, because they are clipped against the final visible_client.
  for (WindowRecord* a = parent_of(r); a; a = parent_of(a)) {
    POINT ao = client_origin_screen(a);
    RECT ac = client_rect_of(a);
    RECT area{ao.x - root_origin.x, ao.y - root_origin.y, ao.x - root_origin.x + ac.right,
              ao.y - root_origin.y + ac.bottom};
    IntersectRect(&out->visible_client, &out->visible_client, &area);
    IntersectRect(&out->visible_window, &out->visible_window, &area);
  }
  out->children.clear();
  for (HWND child : r->children) {
    WindowRecord* k = wm().find(child);
    if (!k || !(k->style & WS_VISIBLE)) continue;
    RECT kr = k->rect;
    OffsetRect(&kr, out->client_origin.x, out->client_origin.y);
    // A child shows only inside its parent's client area; beyond it, the parent's frame is
    // the parent's to paint.
    if (IntersectRect(&kr, &kr, &out->visible_client)) out->children.push_back(kr);
  }
  return true;
}

// Reads and clears in one step, so an invalidation that comes after this call starts a new area.
// Either output may be null.
bool take_update_rect(HWND hwnd, RECT* rect, bool* erase) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return false;
  bool had = !IsRectEmpty(&r->update);
  if (rect) *rect = r->update;
  if (erase) *erase = r->update_erase;
  r->update = RECT{0, 0, 0, 0};
  r->update_erase = false;
  return had;
}

// A window draws only inside its own rectangle, so that rectangle is what its drawing damaged.
void note_drawn(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  WindowRecord* root = r ? root_of(r) : nullptr;
  if (!root) return;
  // Set before the surface is checked, so the drawing is recorded even when the window has no
  // surface yet.
  root->surface_dirty = true;
  Surface* s = root->surface.get();
  if (!s) return;
  POINT client = client_origin_screen(r);
  RECT in = insets_of(r);
  RECT area{client.x - in.left - root->rect.left, client.y - in.top - root->rect.top, 0, 0};
  area.right = area.left + (r->rect.right - r->rect.left);
  area.bottom = area.top + (r->rect.bottom - r->rect.top);
  // The edges are converted one by one, not as an origin and a size, so rectangles that share a
  // logical edge also share the device edge.
  RECT device{device_coordinate(area.left, s->scale), device_coordinate(area.top, s->scale),
              device_coordinate(area.right, s->scale), device_coordinate(area.bottom, s->scale)};
  RECT bounds{0, 0, s->width, s->height};
  if (IntersectRect(&device, &device, &bounds)) UnionRect(&s->damage, &s->damage, &device);
}
}  // namespace zelmor

using namespace zelmor;

// A null handle invalidates every top-level window with its descendants and ignores rect and
// erase; a handle that is not null but unknown fails.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) {
    if (hwnd) return FALSE;
    for (HWND top : wm().top_levels) {
      if (WindowRecord* t = wm().find(top)) invalidate_subtree(t);
    }
    return TRUE;
  }
  invalidate_client(r, rect, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  if (!rect) {
    r->update = RECT{0, 0, 0, 0};
    r->update_erase = false;
    return TRUE;
  }
  // Validation of a part keeps the invalid area a rectangle: it shrinks only when the part
  // covers whole rows or columns of it.
  RECT u = r->update;
  // With (0,0,100,50) invalid, validating (0,0,100,20) leaves (0,20,100,50). A full-width strip
  // from the middle touches neither edge and changes nothing, as the rest would not be one
  // rectangle.
  if (rect->left <= u.left && rect->right >= u.right) {
    if (rect->top <= u.top && rect->bottom > u.top) u.top = std::min(rect->bottom, u.bottom);
    if (rect->bottom >= u.bottom && rect->top < u.bottom) u.bottom = std::max(rect->top, u.top);
  }
  r->update = IsRectEmpty(&u) ? RECT{0, 0, 0, 0} : u;
  return TRUE;
}

// Only looks: the area stays invalid, unlike with take_update_rect.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  if (rect) *rect = r->update;
  return IsRectEmpty(&r->update) ? FALSE : TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  // The limit ends the loop when procedures keep invalidating windows while they paint.
  for (int guard = 0; guard < 10000; ++guard) {
    WindowRecord* next = next_to_paint(hwnd);
    if (!next) break;
    dispatch_paint(next);
    if (!IsWindow(hwnd)) break;
  }
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN, UINT flags) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  if (flags & RDW_INVALIDATE) {
    // With RDW_ALLCHILDREN the whole subtree is marked for erasing and rect is not used.
    if (flags & RDW_ALLCHILDREN) invalidate_subtree(r);
    else invalidate_client(r, rect, (flags & RDW_ERASE) != 0);
    if (flags & RDW_FRAME) r->frame_dirty = true;
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(hwnd);
  return TRUE;
}
