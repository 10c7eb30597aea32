// Device contexts: window DCs over a top-level surface, memory DCs over bitmaps, their saved
// states, clipping and coordinate origins.
#include <algorithm>
#include <cmath>

#include "platform/gdi/objects.h"

namespace zelmor::gdi {

namespace {

// Keeps a table of device contexts keyed by handle and gives drawing code a Cairo context set up
// for each one. Creation functions build a DcRecord with its default objects and clip, then
// register it; the public functions look the record up by handle and mostly read or change its
// DcState. Clip regions are held in logical surface coordinates, and clip changes only mark the
// Cairo clip stale. begin_draw brings the target, clip and matrix up to date, so it must run
// before drawing. Releasing or deleting a DC erases its record, whose destructor frees the Cairo
// objects.
std::unordered_map<std::uintptr_t, std::unique_ptr<DcRecord>>& dcs() {
  static std::unordered_map<std::uintptr_t, std::unique_ptr<DcRecord>> table;
  return table;
}

// Each selection is held as a pair: the handle is what SelectObject and GetCurrentObject answer,
// the object is what drawing uses. Both must change together.
void default_objects(DcState* s) {
  s->font_handle = reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  s->font = find_font(s->font_handle);
  s->brush_handle = reinterpret_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  s->brush = find_brush(s->brush_handle);
  s->pen_handle = reinterpret_cast<HPEN>(GetStockObject(BLACK_PEN));
  s->pen = find_pen(s->pen_handle);
}

void drop_target(DcRecord* dc) {
  if (dc->cr) cairo_destroy(dc->cr);
  if (dc->target) cairo_surface_destroy(dc->target);
  dc->cr = nullptr;
  dc->target = nullptr;
  // A new Cairo context starts unclipped, so the clip has to be applied again before the next
  // drawing.
  dc->clip_dirty = true;
}

// Makes the Cairo surface and context over the DC's pixels.
bool make_target(DcRecord* dc) {
  drop_target(dc);
  if (dc->kind == DcRecord::Kind::window) {
    Surface* s = dc->window_surface;
    if (!s || s->width <= 0 || s->height <= 0) return false;
    // target_alive compares these three values with the surface to notice a resize. The Cairo
    // surface made below borrows the pixels and does not own them.
    dc->window_pixels = s->pixels.data();
    dc->window_width = s->width;
    dc->window_height = s->height;
    dc->target = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(s->pixels.data()),
                                                     CAIRO_FORMAT_ARGB32, s->width, s->height, s->stride_bytes());
  } else {
    if (!dc->bitmap) return false;
    // The added reference lets drop_target destroy the target in the same way for both kinds
    // without taking the bitmap's own surface away.
    dc->target = cairo_surface_reference(dc->bitmap->surface);
  }
  if (cairo_surface_status(dc->target) != CAIRO_STATUS_SUCCESS) {
    drop_target(dc);
    return false;
  }
  dc->cr = cairo_create(dc->target);
  cairo_set_antialias(dc->cr, CAIRO_ANTIALIAS_NONE);
  return true;
}

// A window DC still draws on the pixels it was made for: its top-level window lives and the
// surface was not reallocated by a resize. After a resize it follows the new pixels.
bool target_alive(DcRecord* dc) {
  // A memory DC gets its target on first use, and again after select_bitmap has dropped it.
  if (dc->kind == DcRecord::Kind::memory) return dc->cr != nullptr || make_target(dc);
  // The surface is looked up afresh from the root window. The stored pointer is only compared
  // until it matches, because the surface it names may be gone.
  Surface* s = window_surface(dc->root);
  if (!s || s != dc->window_surface) return false;
  if (!dc->cr || s->pixels.data() != dc->window_pixels || s->width != dc->window_width ||
      s->height != dc->window_height) {
    return make_target(dc);
  }
  return true;
}

void apply_clip(DcRecord* dc) {
  cairo_t* cr = dc->cr;
  // cairo_clip can only narrow the current clip, so the old one is reset first. The identity
  // matrix matters too: the rectangles are added in target pixels, and a matrix left from earlier
  // drawing would move them.
  cairo_reset_clip(cr);
  cairo_identity_matrix(cr);
  cairo_region_t* r = dc->state.clip.get();
  int n = cairo_region_num_rectangles(r);
  cairo_new_path(cr);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t rect;
    cairo_region_get_rectangle(r, i, &rect);
    if (dc->scale == 1.0) {
      cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
      continue;
    }
    // Both corners are converted, rather than the width and height, so that rectangles sharing an
    // edge still share it after conversion and leave no gap or overlap.
    POINT a = to_target_pixel(dc, POINT{rect.x, rect.y});
    POINT b = to_target_pixel(dc, POINT{rect.x + rect.width, rect.y + rect.height});
    cairo_rectangle(cr, a.x, a.y, b.x - a.x, b.y - a.y);
  }
  // An empty region must hide everything; the zero-sized rectangle gives a clip with no area.
  if (n == 0) cairo_rectangle(cr, 0, 0, 0, 0);
  cairo_clip(cr);
  dc->clip_dirty = false;
}

// The logical pixels that cover a surface's device pixels along one side.
int logical_extent(int device, double scale) {
  // Rounds up so that a partly covered last pixel stays inside the clip: 101 device pixels at
  // scale 1.5 are 67.3 logical ones, so 68.
  return scale == 1.0 ? device : static_cast<int>(std::ceil(device / scale));
}

HDC add_dc(std::unique_ptr<DcRecord> dc) {
  std::uintptr_t h = new_handle_value();
  dcs()[h] = std::move(dc);
  return reinterpret_cast<HDC>(h);
}

// A DC on a window: origin at the client area (or the window rectangle), clipped to what is
// visible of it without its visible children.
HDC window_dc(HWND hwnd, bool whole_window, const RECT* update_client) {
  PaintGeometry g;
  if (!paint_geometry(hwnd, &g) || !g.surface) return nullptr;
  auto dc = std::make_unique<DcRecord>();
  dc->kind = DcRecord::Kind::window;
  dc->hwnd = hwnd;
  dc->root = GetAncestor(hwnd, GA_ROOT);
  // Without a root ancestor the window counts as its own root, as target_alive needs one to find
  // the surface.
  if (!dc->root) dc->root = hwnd;
  dc->window_surface = g.surface;
  dc->scale = g.surface->scale;
  dc->origin = whole_window ? g.window_origin : g.client_origin;
  Region clip(whole_window ? g.visible_window : g.visible_client);
  // Bounds the clip to the surface, in logical pixels like the region itself.
  clip.intersect(RECT{0, 0, logical_extent(g.surface->width, dc->scale), logical_extent(g.surface->height, dc->scale)});
  for (const RECT& child : g.children) clip.subtract(child);
  if (update_client) {
    RECT u = *update_client;
    // The update rectangle comes in client coordinates, while the clip is in surface coordinates.
    OffsetRect(&u, g.client_origin.x, g.client_origin.y);
    clip.intersect(u);
  }
  dc->state.clip = clip;
  default_objects(&dc->state);
  // The target is made before the DC is registered, so on failure the record is freed here and no
  // handle exists.
  if (!make_target(dc.get())) return nullptr;
  return add_dc(std::move(dc));
}

// Ends a window or screen DC, but only through the call that matches how it was obtained: paint is
// true for EndPaint and false for ReleaseDC. Other memory DCs are refused and need DeleteDC.
bool release(HDC hdc, bool paint) {
  auto& table = dcs();
  auto it = table.find(reinterpret_cast<std::uintptr_t>(hdc));
  if (it == table.end() || it->second->paint != paint) return false;
  if (it->second->kind != DcRecord::Kind::window && !it->second->screen) return false;
  // Copied out first, since erasing the entry destroys the record.
  HWND hwnd = it->second->hwnd;
  table.erase(it);
  if (hwnd) note_drawn(hwnd);
  return true;
}

// The DC of no window: it measures text and answers device capabilities; what is drawn on it
// goes nowhere.
HDC screen_dc() {
  auto dc = std::make_unique<DcRecord>();
  dc->kind = DcRecord::Kind::memory;
  dc->screen = true;
  dc->bitmap = new_bitmap(1, 1, 0xFF000000u);
  if (!dc->bitmap) return nullptr;
  dc->state.clip = Region();
  default_objects(&dc->state);
  return add_dc(std::move(dc));
}

// What to add to a logical point to reach the surface. With origin 10, viewport 5 and window
// origin 2 the offset is 13, so logical 0 lands at 13.
POINT logical_offset(const DcRecord* dc) {
  return POINT{dc->origin.x + dc->state.viewport.x - dc->state.window_org.x,
               dc->origin.y + dc->state.viewport.y - dc->state.window_org.y};
}

}  // namespace

DcRecord::~DcRecord() { drop_target(this); }

// The table keeps ownership. The pointer stays valid while other DCs come and go, but not after
// this one is released or deleted.
DcRecord* find_dc(HDC hdc) {
  auto& table = dcs();
  auto it = table.find(reinterpret_cast<std::uintptr_t>(hdc));
  return it == table.end() ? nullptr : it->second.get();
}

// Returns the DC's own context, ready for logical coordinates, or null when there is nothing to
// draw on. The clip is rebuilt only when marked stale, so a caller that narrows it further must
// wrap that in cairo_save and cairo_restore.
cairo_t* begin_draw(DcRecord* dc) {
  if (!dc || !target_alive(dc)) return nullptr;
  if (dc->clip_dirty) apply_clip(dc);
  cairo_t* cr = dc->cr;
  POINT o = logical_offset(dc);
  cairo_identity_matrix(cr);
  // Scale goes before translate so that the offset is scaled as well: at scale 2 with offset 13,
  // logical 1 lands at (1 + 13) * 2 = 28.
  if (dc->scale != 1.0) cairo_scale(cr, dc->scale, dc->scale);
  cairo_translate(cr, o.x, o.y);
  cairo_new_path(cr);
  // The context is shared by successive drawings, so settings an earlier one changed are put back
  // here.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  return cr;
}

// For access to the pixels themselves: pending drawing is flushed, but neither clip nor origin is
// applied. The DC still owns the surface returned.
cairo_surface_t* dc_target(DcRecord* dc) {
  if (!dc || !target_alive(dc)) return nullptr;
  cairo_surface_flush(dc->target);
  return dc->target;
}

POINT to_surface(const DcRecord* dc, POINT logical) {
  POINT o = logical_offset(dc);
  return POINT{logical.x + o.x, logical.y + o.y};
}

POINT to_target_pixel(const DcRecord* dc, POINT surface) {
  return POINT{device_coordinate(surface.x, dc->scale), device_coordinate(surface.y, dc->scale)};
}

RECT to_surface(const DcRecord* dc, const RECT& logical) {
  POINT o = logical_offset(dc);
  return RECT{logical.left + o.x, logical.top + o.y, logical.right + o.x, logical.bottom + o.y};
}

}  // namespace zelmor::gdi

using namespace zelmor;
using namespace zelmor::gdi;

// A null window gives the one-pixel screen DC instead of failing.
HDC GetDC(HWND hwnd) { return hwnd ? window_dc(hwnd, false, nullptr) : screen_dc(); }
HDC GetWindowDC(HWND hwnd) { return hwnd ? window_dc(hwnd, true, nullptr) : screen_dc(); }

int ReleaseDC(HWND, HDC hdc) { return release(hdc, false) ? 1 : 0; }

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  if (!ps || !IsWindow(hwnd)) return nullptr;
  *ps = PAINTSTRUCT{};
  RECT update{};
  bool erase = false;
  // Taken before the DC is made, because the rectangle becomes part of its clip.
  take_update_rect(hwnd, &update, &erase);
  HDC hdc = window_dc(hwnd, false, &update);
  if (!hdc) return nullptr;
  // From here only EndPaint, not ReleaseDC, can release this DC; DeleteDC still can.
  find_dc(hdc)->paint = true;
  ps->hdc = hdc;
  ps->rcPaint = update;
  ps->fErase = FALSE;
  // The window's handler runs inside this call and may already draw on the DC. A zero answer means
  // it did not erase, and fErase then tells the program to do so.
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  return hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  return release(ps->hdc, true) ? TRUE : FALSE;
}

// The argument is ignored. The DC starts on a 1 x 1 bitmap, so drawing has no useful room until
// SelectObject puts a larger one in.
HDC CreateCompatibleDC(HDC) {
  auto dc = std::make_unique<DcRecord>();
  dc->kind = DcRecord::Kind::memory;
  dc->bitmap = new_bitmap(1, 1, 0xFF000000u);
  if (!dc->bitmap) return nullptr;
  dc->state.clip = Region(RECT{0, 0, 1, 1});
  default_objects(&dc->state);
  return add_dc(std::move(dc));
}

// Takes a DC of any kind, including window and paint DCs, without the matching checks of release.
BOOL DeleteDC(HDC hdc) {
  auto& table = dcs();
  auto it = table.find(reinterpret_cast<std::uintptr_t>(hdc));
  if (it == table.end()) return FALSE;
  HWND hwnd = it->second->hwnd;
  table.erase(it);
  if (hwnd) note_drawn(hwnd);
  return TRUE;
}

HWND WindowFromDC(HDC hdc) {
  DcRecord* dc = find_dc(hdc);
  return dc ? dc->hwnd : nullptr;
}

// Selects a bitmap into a memory DC: the DC now draws on it, clipped to its size.
static HGDIOBJ select_bitmap(DcRecord* dc, HBITMAP handle, std::shared_ptr<BitmapObject> bitmap) {
  // Window DCs and the screen DC keep their pixels; SelectObject then answers null and nothing
  // changes.
  if (dc->kind != DcRecord::Kind::memory || dc->screen) return nullptr;
  HGDIOBJ old = reinterpret_cast<HGDIOBJ>(dc->bitmap_handle);
  dc->bitmap_handle = handle;
  dc->bitmap = std::move(bitmap);
  dc->state.clip = Region(RECT{0, 0, dc->bitmap->width(), dc->bitmap->height()});
  // The bitmap is not part of a saved state. Without this, RestoreDC would bring back a clip sized
  // for the bitmap that was selected earlier.
  for (DcState& s : dc->saved) s.clip = dc->state.clip;
  // The target is still over the old bitmap; target_alive makes the new one on next use.
  drop_target(dc);
  // The 1 x 1 bitmap a memory DC is made with has no handle of its own; answer a stock-like
  // placeholder so that selecting it back works.
  if (!old) {
    // Made once and shared by every memory DC that needs it.
    static HBITMAP placeholder = [] {
      std::shared_ptr<BitmapObject> b = new_bitmap(1, 1, 0xFF000000u);
      b->stock = true;
      return add_bitmap(b);
    }();
    old = reinterpret_cast<HGDIOBJ>(placeholder);
  }
  return old;
}

HGDIOBJ SelectObject(HDC hdc, AnyGdiObject object) {
  DcRecord* dc = find_dc(hdc);
  std::shared_ptr<GdiObject> o = find_object(object.handle);
  if (!dc || !o) return nullptr;
  DcState& s = dc->state;
  HGDIOBJ old = nullptr;
  // The object's own kind decides which slot changes, not the type of handle the caller passed.
  switch (o->kind) {
    case ObjectKind::font:
      old = reinterpret_cast<HGDIOBJ>(s.font_handle);
      s.font_handle = reinterpret_cast<HFONT>(object.handle);
      s.font = std::static_pointer_cast<FontObject>(o);
      break;
    case ObjectKind::brush:
      old = reinterpret_cast<HGDIOBJ>(s.brush_handle);
      s.brush_handle = reinterpret_cast<HBRUSH>(object.handle);
      s.brush = std::static_pointer_cast<BrushObject>(o);
      break;
    case ObjectKind::pen:
      old = reinterpret_cast<HGDIOBJ>(s.pen_handle);
      s.pen_handle = reinterpret_cast<HPEN>(object.handle);
      s.pen = std::static_pointer_cast<PenObject>(o);
      break;
    case ObjectKind::bitmap:
      old = select_bitmap(dc, reinterpret_cast<HBITMAP>(object.handle), std::static_pointer_cast<BitmapObject>(o));
      break;
  }
  return old;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_FONT: return reinterpret_cast<HGDIOBJ>(dc->state.font_handle);
    case OBJ_BRUSH: return reinterpret_cast<HGDIOBJ>(dc->state.brush_handle);
    case OBJ_PEN: return reinterpret_cast<HGDIOBJ>(dc->state.pen_handle);
    case OBJ_BITMAP: return reinterpret_cast<HGDIOBJ>(dc->bitmap_handle);
    default: return nullptr;
  }
}

// Returns the new depth, so the first save gives 1; RestoreDC takes that number as a level.
int SaveDC(HDC hdc) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->state);
  return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC hdc, int saved) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || saved == 0) return FALSE;
  int depth = static_cast<int>(dc->saved.size());
  // A negative number counts back from the newest: with three states saved, -1 gives level 3 and
  // -3 gives level 1, while -4 gives 0 and is refused.
  int level = saved > 0 ? saved : depth + saved + 1;
  if (level < 1 || level > depth) return FALSE;
  dc->state = dc->saved[static_cast<size_t>(level - 1)];
  // Drops the restored state and all saved after it, so restoring level 1 empties the stack.
  dc->saved.resize(static_cast<size_t>(level - 1));
  dc->clip_dirty = true;
  return TRUE;
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return ERROR;
  // Converted with the origins in force now; moving an origin later does not move the clip.
  dc->state.clip.intersect(to_surface(dc, RECT{left, top, right, bottom}));
  dc->clip_dirty = true;
  return dc->state.clip.kind();
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return ERROR;
  dc->state.clip.subtract(to_surface(dc, RECT{left, top, right, bottom}));
  dc->clip_dirty = true;
  return dc->state.clip.kind();
}

int GetClipBox(HDC hdc, LPRECT rect) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !rect) return ERROR;
  RECT e = dc->state.clip.extents();
  // The surface position of logical (0, 0) is the offset to take off again: a clip edge at 30 with
  // offset 13 is reported as 17.
  POINT o = to_surface(dc, POINT{0, 0});
  *rect = dc->state.clip.empty() ? RECT{0, 0, 0, 0} : RECT{e.left - o.x, e.top - o.y, e.right - o.x, e.bottom - o.y};
  return dc->state.clip.kind();
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return FALSE;
  POINT p = to_surface(dc, POINT{x, y});
  return dc->state.clip.contains(p.x, p.y) ? TRUE : FALSE;
}

BOOL RectVisible(HDC hdc, const RECT* rect) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !rect) return FALSE;
  Region r(to_surface(dc, *rect));
  // Only the temporary region is cut down; the DC's clip stays as it is.
  cairo_region_intersect(r.get(), dc->state.clip.get());
  return r.empty() ? FALSE : TRUE;
}

// MM_TEXT is the one mode accepted, so it is also the previous mode returned. Other modes answer 0
// and change nothing.
int SetMapMode(HDC hdc, int mode) { return find_dc(hdc) && mode == MM_TEXT ? MM_TEXT : 0; }
int GetMapMode(HDC hdc) { return find_dc(hdc) ? MM_TEXT : 0; }

// Changes one origin in the state. The clip need not be marked stale, as it is held in surface
// coordinates and begin_draw works out the offset each time.
static BOOL set_point(HDC hdc, POINT DcState::*field, int x, int y, bool relative, LPPOINT old) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return FALSE;
  POINT& p = dc->state.*field;
  if (old) *old = p;
  p = relative ? POINT{p.x + x, p.y + y} : POINT{x, y};
  return TRUE;
}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return set_point(hdc, &DcState::viewport, x, y, false, old);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return set_point(hdc, &DcState::viewport, dx, dy, true, old);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return set_point(hdc, &DcState::window_org, x, y, false, old);
}
BOOL OffsetWindowOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  return set_point(hdc, &DcState::window_org, dx, dy, true, old);
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->state.viewport;
  return TRUE;
}

BOOL GetWindowOrgEx(HDC hdc, LPPOINT origin) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->state.window_org;
  return TRUE;
}

// Device points here are relative to the DC's own origin, so neither origin nor scale takes part,
// unlike in to_surface. With viewport 5 and window origin 2, logical 10 becomes 13; DPtoLP
// reverses this.
BOOL LPtoDP(HDC hdc, LPPOINT points, int count) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x += dc->state.viewport.x - dc->state.window_org.x;
    points[i].y += dc->state.viewport.y - dc->state.window_org.y;
  }
  return TRUE;
}

BOOL DPtoLP(HDC hdc, LPPOINT points, int count) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || (!points && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) {
    points[i].x -= dc->state.viewport.x - dc->state.window_org.x;
    points[i].y -= dc->state.viewport.y - dc->state.window_org.y;
  }
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (!find_dc(hdc)) return 0;
  switch (index) {
    case LOGPIXELSX:
    // Fixed whatever the DC's scale, since callers work in logical pixels and begin_draw does the
    // scaling.
    case LOGPIXELSY: return 96;
    case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
    case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
  }
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.text_color;
  // Drops the top byte, so 0x02123456 is kept as 0x00123456 and a stored colour cannot equal
  // CLR_INVALID.
  dc->state.text_color = color & 0x00FFFFFF;
  return old;
}

COLORREF GetTextColor(HDC hdc) {
  DcRecord* dc = find_dc(hdc);
  return dc ? dc->state.text_color : CLR_INVALID;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.bk_color;
  dc->state.bk_color = color & 0x00FFFFFF;
  return old;
}

COLORREF GetBkColor(HDC hdc) {
  DcRecord* dc = find_dc(hdc);
  return dc ? dc->state.bk_color : CLR_INVALID;
}

int SetBkMode(HDC hdc, int mode) {
  DcRecord* dc = find_dc(hdc);
  // An unknown mode is refused with 0, which is neither of the two valid modes.
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int old = dc->state.bk_mode;
  dc->state.bk_mode = mode;
  return old;
}

int GetBkMode(HDC hdc) {
  DcRecord* dc = find_dc(hdc);
  return dc ? dc->state.bk_mode : 0;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  DcRecord* dc = find_dc(hdc);
  // Zero is a valid alignment (left, top), so failure needs a different value.
  if (!dc) return 0xFFFFFFFFu;  // GDI_ERROR
  UINT old = dc->state.text_align;
  dc->state.text_align = align;
  return old;
}

UINT GetTextAlign(HDC hdc) {
  DcRecord* dc = find_dc(hdc);
  return dc ? dc->state.text_align : 0xFFFFFFFFu;
}

COLORREF SetDCBrushColor(HDC hdc, COLORREF color) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF old = dc->state.dc_brush_color;
  dc->state.dc_brush_color = color & 0x00FFFFFF;
  return old;
}
