// The drawing layer's own state: the records behind GDI handles and device contexts, shared by
// the source files of platform/gdi only.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor::gdi {

// ---------------------------------------------------------------------------------------------
// RAII for the Cairo objects that records own.

// A region in surface coordinates; copies are deep.
class Region {
 public:
  Region() : r_(cairo_region_create()) {}
  explicit Region(const RECT& rect);
  Region(const Region& other) : r_(cairo_region_copy(other.r_)) {}
  Region& operator=(const Region& other);
  ~Region() { cairo_region_destroy(r_); }
  cairo_region_t* get() const { return r_; }
  void intersect(const RECT& rect);
  void subtract(const RECT& rect);
  bool empty() const { return cairo_region_is_empty(r_); }
  bool contains(int x, int y) const { return cairo_region_contains_point(r_, x, y); }
  RECT extents() const;
  int kind() const;  // NULLREGION, SIMPLEREGION or COMPLEXREGION

 private:
  cairo_region_t* r_;
};

// Saves a Cairo context's state and restores it when the scope ends, on every way out.
class CairoSave {
 public:
  explicit CairoSave(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~CairoSave() { cairo_restore(cr_); }
  CairoSave(const CairoSave&) = delete;
  CairoSave& operator=(const CairoSave&) = delete;

 private:
  cairo_t* cr_;
};

// ---------------------------------------------------------------------------------------------
// GDI objects. The records own Cairo and Pango objects and free them once, in their
// destructors: they are shared by handle and pointer, never copied.

enum class ObjectKind { font, brush, pen, bitmap };

struct GdiObject {
  explicit GdiObject(ObjectKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ObjectKind kind;
  bool stock = false;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(ObjectKind::font) {}
  ~FontObject() override;
  LOGFONT logfont{};
  // Owned. Read it through font_description(): a font asked for by its cell height gets its
  // size there, when it is first used, since finding it loads the face.
  PangoFontDescription* description = nullptr;
  bool sized = false;
  PangoAttrList* attributes = nullptr;  // underline and strike-out; owned, may be null
  PangoLayout* layout = nullptr;        // reused for every call with this font; owned
  bool have_metrics = false;
  TEXTMETRIC metrics{};
  int baseline = 0;  // pixels from the cell top
  // Widths of texts measured lately; cleared when it grows past a few hundred entries.
  std::unordered_map<std::string, LONG> widths;
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(ObjectKind::brush) {}
  COLORREF color = 0;
  bool hollow = false;
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(ObjectKind::pen) {}
  int style = PS_SOLID;
  int width = 1;
  COLORREF color = 0;
};

// Pixels of a bitmap: a Cairo image surface, 32-bit premultiplied ARGB.
struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(ObjectKind::bitmap) {}
  ~BitmapObject() override;
  cairo_surface_t* surface = nullptr;  // owned
  int bits_per_pixel = 32;             // the depth of the source it was made from
  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
};

// One image of an icon.
struct IconImage {
  int width = 0;
  int height = 0;
  int depth = 0;                       // bits per pixel of the source image
  cairo_surface_t* surface = nullptr;  // owned by the IconObject
};

struct IconObject {
  IconObject() = default;
  ~IconObject();
  IconObject(const IconObject&) = delete;
  IconObject& operator=(const IconObject&) = delete;
  std::vector<IconImage> images;  // smallest first
  bool stock = false;
  bool cursor = false;
  // The image whose width is closest to size, larger ones preferred on ties; null when empty.
  const IconImage* closest(int size) const;
};

struct ImageListObject {
  ImageListObject() = default;
  ~ImageListObject();
  ImageListObject(const ImageListObject&) = delete;
  ImageListObject& operator=(const ImageListObject&) = delete;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  COLORREF bk_color = CLR_NONE;
  std::vector<cairo_surface_t*> images;  // owned, cx x cy, premultiplied ARGB with transparency
};

// Handles. Every kind takes values from one counter, so no value is ever seen twice.
std::uintptr_t new_handle_value();

HGDIOBJ add_object(std::shared_ptr<GdiObject> object);
std::shared_ptr<GdiObject> find_object(HGDIOBJ handle);
template <typename T>
std::shared_ptr<T> find_as(HGDIOBJ handle, ObjectKind kind) {
  std::shared_ptr<GdiObject> o = find_object(handle);
  if (!o || o->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(o);
}
inline std::shared_ptr<FontObject> find_font(HFONT h) {
  return find_as<FontObject>(reinterpret_cast<HGDIOBJ>(h), ObjectKind::font);
}
inline std::shared_ptr<BrushObject> find_brush(HBRUSH h) {
  return find_as<BrushObject>(reinterpret_cast<HGDIOBJ>(h), ObjectKind::brush);
}
inline std::shared_ptr<PenObject> find_pen(HPEN h) {
  return find_as<PenObject>(reinterpret_cast<HGDIOBJ>(h), ObjectKind::pen);
}
inline std::shared_ptr<BitmapObject> find_bitmap(HBITMAP h) {
  return find_as<BitmapObject>(reinterpret_cast<HGDIOBJ>(h), ObjectKind::bitmap);
}
// A brush argument: a brush handle or a system colour index plus one. Null for neither.
std::shared_ptr<BrushObject> brush_argument(HBRUSH h);

HICON add_icon(std::unique_ptr<IconObject> icon);
IconObject* find_icon(HICON icon);
bool remove_icon(HICON icon);  // stock icons stay
HIMAGELIST add_image_list(std::unique_ptr<ImageListObject> list);
ImageListObject* find_image_list(HIMAGELIST list);
void remove_image_list(HIMAGELIST list);

// Bitmaps made from decoded pixels.
std::shared_ptr<BitmapObject> new_bitmap(int width, int height, std::uint32_t fill_argb);
HBITMAP add_bitmap(std::shared_ptr<BitmapObject> bitmap);

// ---------------------------------------------------------------------------------------------
// Fonts (text.cpp).

// The shared Pango context: 96 dpi, grey anti-aliasing. Text is laid out in logical pixels
// at this resolution whatever the scale; a scaled DC renders the glyphs at device size.
PangoContext* pango_context();
std::shared_ptr<FontObject> make_font(const LOGFONT& logfont);
PangoFontDescription* font_description(FontObject& font);
const TEXTMETRIC& font_metrics(FontObject& font);

// ---------------------------------------------------------------------------------------------
// Device contexts.

struct DcState {
  HFONT font_handle = nullptr;
  std::shared_ptr<FontObject> font;
  HBRUSH brush_handle = nullptr;
  std::shared_ptr<BrushObject> brush;
  HPEN pen_handle = nullptr;
  std::shared_ptr<PenObject> pen;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  COLORREF dc_brush_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  UINT text_align = TA_LEFT | TA_TOP;
  POINT viewport{};
  POINT window_org{};
  POINT position{};  // current position, logical
  Region clip;       // surface coordinates
};

struct DcRecord {
  enum class Kind { window, memory };
  DcRecord() = default;
  ~DcRecord();
  DcRecord(const DcRecord&) = delete;
  DcRecord& operator=(const DcRecord&) = delete;
  Kind kind = Kind::window;
  HWND hwnd = nullptr;
  HWND root = nullptr;
  bool paint = false;   // made by BeginPaint
  bool screen = false;  // GetDC of no window: a memory DC that draws nowhere
  // The target of a window DC: the top-level surface's pixels as they were when the Cairo
  // surface was made over them; a resize reallocates them and the DC follows.
  Surface* window_surface = nullptr;
  const std::uint32_t* window_pixels = nullptr;
  int window_width = 0;
  int window_height = 0;
  // The target of a memory DC.
  HBITMAP bitmap_handle = nullptr;
  std::shared_ptr<BitmapObject> bitmap;
  cairo_surface_t* target = nullptr;  // owned reference
  cairo_t* cr = nullptr;              // owned
  POINT origin{};                     // device (0, 0) in surface coordinates
  // Device pixels of the target per logical pixel: the window surface's scale, 1 for bitmaps.
  double scale = 1.0;
  DcState state;
  std::vector<DcState> saved;
  bool clip_dirty = true;
};

DcRecord* find_dc(HDC hdc);

// The Cairo context of a DC, ready to draw in logical coordinates: target checked, clip and
// origin applied, anti-aliasing off, operator OVER. Null when the DC can no longer draw.
cairo_t* begin_draw(DcRecord* dc);
// Logical to surface coordinates and back.
POINT to_surface(const DcRecord* dc, POINT logical);
RECT to_surface(const DcRecord* dc, const RECT& logical);
// The DC's target surface (window surface or selected bitmap), flushed, or null.
cairo_surface_t* dc_target(DcRecord* dc);

// Adds a rectangle in user coordinates to the path with its edges on device pixels, each
// rounded as device_coordinate rounds, so that rectangles that meet in logical pixels meet
// on the device at any scale. Under a plain translation it is cairo_rectangle.
void add_rectangle(cairo_t* cr, int left, int top, int right, int bottom);
// A surface point (logical) as a pixel of the DC's target.
POINT to_target_pixel(const DcRecord* dc, POINT surface);

// Paints an image surface into a rectangle in logical coordinates. An image whose pixels
// match the rectangle's logical or device size is copied pixel for pixel (nearest, never
// blurred); others are scaled smoothly.
void paint_surface(cairo_t* cr, cairo_surface_t* image, int x, int y, int width, int height, cairo_operator_t op);

// Colours.
void set_source(cairo_t* cr, COLORREF color);
COLORREF sys_color(int index);
// Fills a rectangle in logical coordinates with a colour, crisp.
void fill_rect(cairo_t* cr, int left, int top, int right, int bottom, COLORREF color);

// Pixels: premultiplied ARGB to COLORREF and back.
COLORREF argb_to_colorref(std::uint32_t argb);
std::uint32_t colorref_to_argb(COLORREF color);

}  // namespace zelmor::gdi
