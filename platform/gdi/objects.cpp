// GDI object handles: fonts, brushes, pens and bitmaps in one table, icons and image lists in
// tables of their own; stock objects and the system colours.
#include "platform/gdi/objects.h"

#include <cstring>

namespace zelmor::gdi {

namespace {

// Issues handles for drawing objects and finds, describes and frees the records behind them. A
// creating call builds a record, files it under the next counter value and returns that value as
// the handle; later calls look the value up again, and an unknown one ends in null, zero or FALSE.
// Fonts, brushes, pens and bitmaps are reference-counted, so a record can outlive its handle,
// while icons and image lists belong to their table alone. Stock objects and system colour brushes
// are made on first request, cached by index and flagged so that deletion leaves them in place.
struct Tables {
  // Raised before use, so the first handle is 0x4d000004. Starting this high keeps handles clear
  // of the small integers that brush_argument reads as system colours.
  std::uintptr_t last_handle = 0x4d000000;
  std::unordered_map<std::uintptr_t, std::shared_ptr<GdiObject>> objects;
  std::unordered_map<std::uintptr_t, std::unique_ptr<IconObject>> icons;
  std::unordered_map<std::uintptr_t, std::unique_ptr<ImageListObject>> image_lists;
  // Indexed directly by stock number; a null slot means not made yet. Slots are not cleared again,
  // so the objects they name have to stay in the table.
  HGDIOBJ stock[DC_PEN + 1]{};
  HBRUSH sys_brushes[32]{};
};

// Built on the first call, so it works even when that call comes from another file's static
// initialiser.
Tables& tables() {
  static Tables t;
  return t;
}

// The classic colour scheme, by system colour index.
constexpr COLORREF kSysColors[] = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 128, 128),    // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(192, 192, 192),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),        // COLOR_3DDKSHADOW
    RGB(192, 192, 192),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(180, 180, 180),  // 25, unused
    RGB(0, 0, 255),      // COLOR_HOTLIGHT
    RGB(16, 132, 208),   // COLOR_GRADIENTACTIVECAPTION
    RGB(181, 181, 181),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(0, 0, 128),      // COLOR_MENUHILIGHT
    RGB(192, 192, 192),  // COLOR_MENUBAR
};
// 31 at present. sys_brushes has 32 slots and is indexed up to this count, so a colour table
// longer than 32 needs a larger array too.
constexpr int kSysColorCount = static_cast<int>(sizeof(kSysColors) / sizeof(kSysColors[0]));

std::shared_ptr<BrushObject> solid_brush(COLORREF color, bool hollow) {
  auto b = std::make_shared<BrushObject>();
  // Keeps the three colour bytes and drops the top one: 0x02FF0000 is stored as 0x00FF0000.
  b->color = color & 0x00FFFFFF;
  b->hollow = hollow;
  return b;
}

std::shared_ptr<PenObject> pen_object(int style, int width, COLORREF color) {
  auto p = std::make_shared<PenObject>();
  p->style = style;
  // A width of zero or less becomes 1, so every pen built here is at least one pixel wide.
  p->width = width < 1 ? 1 : width;
  p->color = color & 0x00FFFFFF;
  return p;
}

LOGFONT stock_logfont(const char* face, LONG height, LONG weight, BYTE pitch_and_family) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfPitchAndFamily = pitch_and_family;
  // Copies at most LF_FACESIZE - 1 characters into a zeroed structure, so the name is terminated
  // even when it is cut short.
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return lf;
}

// Builds a new record on each call; GetStockObject does the caching and sets the stock flag.
// Numbers with no case here give null.
std::shared_ptr<GdiObject> make_stock(int index) {
  switch (index) {
    case WHITE_BRUSH: return solid_brush(RGB(255, 255, 255), false);
    case LTGRAY_BRUSH: return solid_brush(RGB(192, 192, 192), false);
    case GRAY_BRUSH: return solid_brush(RGB(128, 128, 128), false);
    case DKGRAY_BRUSH: return solid_brush(RGB(64, 64, 64), false);
    case BLACK_BRUSH: return solid_brush(RGB(0, 0, 0), false);
    case NULL_BRUSH: return solid_brush(0, true);
    case DC_BRUSH: return solid_brush(RGB(255, 255, 255), false);
    case WHITE_PEN: return pen_object(PS_SOLID, 1, RGB(255, 255, 255));
    case BLACK_PEN: return pen_object(PS_SOLID, 1, RGB(0, 0, 0));
    case NULL_PEN: return pen_object(PS_NULL, 1, 0);
    case DC_PEN: return pen_object(PS_SOLID, 1, RGB(0, 0, 0));
    // The default GUI font is 8-point MS Sans Serif; the system font is the bold 16-pixel cell
    // of the classic display driver.
    case DEFAULT_GUI_FONT:
    // A negative height asks for a character height, a positive one for a cell height. Eight
    // points at 96 dpi is 8 * 96 / 72 = 10.67, hence -11.
    case ANSI_VAR_FONT: return make_font(stock_logfont("MS Sans Serif", -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS));
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT: return make_font(stock_logfont("System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS));
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case SYSTEM_FIXED_FONT: return make_font(stock_logfont("Courier", -13, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    default: return nullptr;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Regions.

Region::Region(const RECT& rect) {
  // An inverted rectangle gets size zero instead of a negative one: left 10 and right 4 give width
  // 0, and so an empty region.
  cairo_rectangle_int_t r{rect.left, rect.top, std::max<int>(0, rect.right - rect.left),
                          std::max<int>(0, rect.bottom - rect.top)};
  r_ = cairo_region_create_rectangle(&r);
}

Region& Region::operator=(const Region& other) {
  if (this != &other) {
    // Copied before the old region is destroyed, so r_ goes straight from one owned region to the
    // next.
    cairo_region_t* copy = cairo_region_copy(other.r_);
    cairo_region_destroy(r_);
    r_ = copy;
  }
  return *this;
}

// An empty or inverted rectangle must still reach Cairo, as size zero, because intersecting with
// nothing has to empty the region. Returning early, as subtract does, would leave the old area in
// place.
void Region::intersect(const RECT& rect) {
  cairo_rectangle_int_t r{rect.left, rect.top, std::max<int>(0, rect.right - rect.left),
                          std::max<int>(0, rect.bottom - rect.top)};
  cairo_region_intersect_rectangle(r_, &r);
}

void Region::subtract(const RECT& rect) {
  // Taking away nothing changes nothing.
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  cairo_rectangle_int_t r{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  cairo_region_subtract_rectangle(r_, &r);
}

RECT Region::extents() const {
  if (empty()) return RECT{0, 0, 0, 0};
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r_, &e);
  return RECT{e.x, e.y, e.x + e.width, e.y + e.height};
}

int Region::kind() const {
  if (empty()) return NULLREGION;
  return cairo_region_num_rectangles(r_) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// ---------------------------------------------------------------------------------------------
// Records.

BitmapObject::~BitmapObject() {
  if (surface) cairo_surface_destroy(surface);
}

IconObject::~IconObject() {
  for (IconImage& image : images) cairo_surface_destroy(image.surface);
}

// Nearest width wins, then the wider image, then, at equal width, the deeper one. With widths 16,
// 32 and 48 and a size of 24, 16 and 32 are both 8 away and 32 is chosen. The pointer leads into
// images, so it lasts only while that vector is unchanged.
const IconImage* IconObject::closest(int size) const {
  const IconImage* best = nullptr;
  for (const IconImage& image : images) {
    if (!best) {
      best = &image;
      continue;
    }
    int d = std::abs(image.width - size);
    int best_d = std::abs(best->width - size);
    if (d < best_d || (d == best_d && image.width > best->width) ||
        (image.width == best->width && image.depth > best->depth)) {
      best = &image;
    }
  }
  return best;
}

ImageListObject::~ImageListObject() {
  for (cairo_surface_t* s : images) cairo_surface_destroy(s);
}

std::uintptr_t new_handle_value() {
  tables().last_handle += 4;
  return tables().last_handle;
}

// Null goes in and null comes out, so a creator that failed can be passed straight through, as
// add_bitmap does with the result of new_bitmap.
HGDIOBJ add_object(std::shared_ptr<GdiObject> object) {
  if (!object) return nullptr;
  std::uintptr_t h = new_handle_value();
  tables().objects[h] = std::move(object);
  return reinterpret_cast<HGDIOBJ>(h);
}

// Returns a reference of the caller's own, which keeps the record alive even if the handle is
// deleted meanwhile.
std::shared_ptr<GdiObject> find_object(HGDIOBJ handle) {
  auto& objects = tables().objects;
  auto it = objects.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == objects.end() ? nullptr : it->second;
}

// Values 1 to 31 mean a system colour plus one: COLOR_WINDOW + 1 is 6, which gives index 5, white.
// Zero must fall through to the lookup, which finds nothing, since subtracting one from it would
// wrap.
std::shared_ptr<BrushObject> brush_argument(HBRUSH h) {
  auto value = reinterpret_cast<std::uintptr_t>(h);
  if (value >= 1 && value <= static_cast<std::uintptr_t>(kSysColorCount)) {
    return find_brush(GetSysColorBrush(static_cast<int>(value - 1)));
  }
  return find_brush(h);
}

// The icon must not be null: remove_icon reads its stock flag without a check.
HICON add_icon(std::unique_ptr<IconObject> icon) {
  std::uintptr_t h = new_handle_value();
  tables().icons[h] = std::move(icon);
  return reinterpret_cast<HICON>(h);
}

// The table keeps ownership, so the pointer is good only until remove_icon erases the entry.
// Adding other icons does not move the record.
IconObject* find_icon(HICON icon) {
  auto& icons = tables().icons;
  auto it = icons.find(reinterpret_cast<std::uintptr_t>(icon));
  return it == icons.end() ? nullptr : it->second.get();
}

// True means the handle was known, not that the icon is gone: a stock icon reports true and stays.
// Erasing the entry frees the icon's surfaces through its destructor.
bool remove_icon(HICON icon) {
  auto& icons = tables().icons;
  auto it = icons.find(reinterpret_cast<std::uintptr_t>(icon));
  if (it == icons.end()) return false;
  if (!it->second->stock) icons.erase(it);
  return true;
}

HIMAGELIST add_image_list(std::unique_ptr<ImageListObject> list) {
  std::uintptr_t h = new_handle_value();
  tables().image_lists[h] = std::move(list);
  return reinterpret_cast<HIMAGELIST>(h);
}

ImageListObject* find_image_list(HIMAGELIST list) {
  auto& lists = tables().image_lists;
  auto it = lists.find(reinterpret_cast<std::uintptr_t>(list));
  return it == lists.end() ? nullptr : it->second.get();
}

void remove_image_list(HIMAGELIST list) { tables().image_lists.erase(reinterpret_cast<std::uintptr_t>(list)); }

// Null for a side outside 1 to 16384 or when Cairo cannot make the surface. The fill is written as
// it stands, so it must already be premultiplied.
std::shared_ptr<BitmapObject> new_bitmap(int width, int height, std::uint32_t fill_argb) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  auto b = std::make_shared<BitmapObject>();
  b->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // The record already owns the surface, so its destructor releases it on this return.
  if (cairo_surface_status(b->surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  // Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards;
  // otherwise pending or cached drawing could disagree with them.
  cairo_surface_flush(b->surface);
  auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(b->surface));
  // Cairo gives the stride in bytes; divided by 4 it counts whole pixels, to match the 32-bit data
  // pointer.
  int stride = cairo_image_surface_get_stride(b->surface) / 4;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) data[y * stride + x] = fill_argb;
  }
  cairo_surface_mark_dirty(b->surface);
  return b;
}

HBITMAP add_bitmap(std::shared_ptr<BitmapObject> bitmap) { return reinterpret_cast<HBITMAP>(add_object(bitmap)); }

COLORREF sys_color(int index) { return index >= 0 && index < kSysColorCount ? kSysColors[index] : 0; }

void set_source(cairo_t* cr, COLORREF color) {
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// Undoes the premultiplication, rounding to nearest, and drops the alpha. For 0x80400000, alpha is
// 128 and red 64, so red becomes (64 * 255 + 64) / 128 = 128. Alpha 0 is left out to avoid
// dividing by zero, 255 because nothing would change; the cap at 255 covers a channel larger than
// its alpha.
COLORREF argb_to_colorref(std::uint32_t argb) {
  unsigned a = argb >> 24;
  unsigned r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  if (a != 0 && a != 255) {
    r = std::min(255u, (r * 255 + a / 2) / a);
    g = std::min(255u, (g * 255 + a / 2) / a);
    b = std::min(255u, (b * 255 + a / 2) / a);
  }
  return RGB(r, g, b);
}

// The result is opaque, so it is valid premultiplied as it is. Red and blue trade places: COLORREF
// keeps red in the low byte, so pure red 0x000000FF becomes 0xFFFF0000.
std::uint32_t colorref_to_argb(COLORREF color) {
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(color)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

}  // namespace zelmor::gdi

using namespace zelmor::gdi;

HGDIOBJ GetStockObject(int index) {
  if (index < 0 || index > DC_PEN) return nullptr;
  // A reference into the fixed array, so filling it below caches the handle, and later calls
  // return the same one.
  HGDIOBJ& slot = tables().stock[index];
  if (!slot) {
    std::shared_ptr<GdiObject> o = make_stock(index);
    if (!o) return nullptr;
    // Without the flag DeleteObject would erase the record and the cached slot would go on handing
    // out a dead handle.
    o->stock = true;
    slot = add_object(std::move(o));
  }
  return slot;
}

DWORD GetSysColor(int index) { return sys_color(index); }

// One shared brush per colour index, made on first use and marked stock, so callers may pass it to
// DeleteObject without losing it for others.
HBRUSH GetSysColorBrush(int index) {
  if (index < 0 || index >= kSysColorCount) return nullptr;
  HBRUSH& slot = tables().sys_brushes[index];
  if (!slot) {
    auto b = solid_brush(sys_color(index), false);
    b->stock = true;
    slot = reinterpret_cast<HBRUSH>(add_object(b));
  }
  return slot;
}

HBRUSH CreateSolidBrush(COLORREF color) { return reinterpret_cast<HBRUSH>(add_object(solid_brush(color, false))); }

// Handles only hollow and solid brushes; the other styles give null. A hollow brush ignores the
// colour supplied.
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  if (brush->lbStyle == BS_NULL) return reinterpret_cast<HBRUSH>(add_object(solid_brush(0, true)));
  if (brush->lbStyle != BS_SOLID) return nullptr;
  return CreateSolidBrush(brush->lbColor);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  switch (style) {
    case PS_SOLID:
    case PS_DASH:
    case PS_DOT:
    case PS_DASHDOT:
    case PS_DASHDOTDOT:
    case PS_NULL:
    case PS_INSIDEFRAME: break;
    default: return nullptr;
  }
  return reinterpret_cast<HPEN>(add_object(pen_object(style, width, color)));
}

// Only the x part of the width point counts; y is ignored.
HPEN CreatePenIndirect(const LOGPEN* pen) {
  return pen ? CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor) : nullptr;
}

// Looks only among fonts, brushes, pens and bitmaps, so an icon or image list handle gives FALSE.
// A stock object gives TRUE although it is kept.
BOOL DeleteObject(zelmor::AnyGdiObject object) {
  auto& objects = tables().objects;
  auto it = objects.find(reinterpret_cast<std::uintptr_t>(object.handle));
  if (it == objects.end()) return FALSE;
  // Stock objects stay; a DC that holds a deleted object keeps its own reference to it.
  if (!it->second->stock) objects.erase(it);
  return TRUE;
}

int GetObject(zelmor::AnyGdiObject object, int size, LPVOID out) {
  std::shared_ptr<GdiObject> o = find_object(object.handle);
  if (!o) return 0;
  // With no buffer the answer is the size needed. A buffer that is too small gets nothing and the
  // result is 0; a larger one is filled only up to the structure's size.
  auto copy = [&](const void* data, int n) {
    if (!out) return n;
    if (size < n) return 0;
    std::memcpy(out, data, static_cast<size_t>(n));
    return n;
  };
  switch (o->kind) {
    case ObjectKind::font: {
      auto* f = static_cast<FontObject*>(o.get());
      return copy(&f->logfont, static_cast<int>(sizeof(LOGFONT)));
    }
    case ObjectKind::brush: {
      auto* b = static_cast<BrushObject*>(o.get());
      LOGBRUSH lb{b->hollow ? static_cast<UINT>(BS_NULL) : static_cast<UINT>(BS_SOLID), b->color, 0};
      return copy(&lb, static_cast<int>(sizeof(lb)));
    }
    case ObjectKind::pen: {
      auto* p = static_cast<PenObject*>(o.get());
      LOGPEN lp{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color};
      return copy(&lp, static_cast<int>(sizeof(lp)));
    }
    case ObjectKind::bitmap: {
      auto* b = static_cast<BitmapObject*>(o.get());
      BITMAP bm{};
      bm.bmWidth = b->width();
      bm.bmHeight = b->height();
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(b->bits_per_pixel);
      // Rows are rounded up to 16-bit words at the source's depth, not the 32 bits actually
      // stored: 5 pixels of 24 bits are 120 bits, (120 + 15) / 16 = 8 words, 16 bytes.
      bm.bmWidthBytes = ((bm.bmWidth * bm.bmBitsPixel + 15) / 16) * 2;
      return copy(&bm, static_cast<int>(sizeof(bm)));
    }
  }
  return 0;
}

DWORD GetObjectType(zelmor::AnyGdiObject object) {
  std::shared_ptr<GdiObject> o = find_object(object.handle);
  if (!o) {
    if (DcRecord* dc = find_dc(reinterpret_cast<HDC>(object.handle))) {
      // A DC obtained for no window is of the memory kind inside but has to report itself as an
      // ordinary DC.
      return dc->kind == DcRecord::Kind::memory && !dc->screen ? OBJ_MEMDC : OBJ_DC;
    }
    return 0;
  }
  switch (o->kind) {
    case ObjectKind::font: return OBJ_FONT;
    case ObjectKind::brush: return OBJ_BRUSH;
    case ObjectKind::pen: return OBJ_PEN;
    case ObjectKind::bitmap: return OBJ_BITMAP;
  }
  return 0;
}

BOOL DestroyIcon(HICON icon) { return remove_icon(icon) ? TRUE : FALSE; }
// Cursors live in the same table as icons, so both calls remove either kind.
BOOL DestroyCursor(HCURSOR cursor) { return remove_icon(cursor) ? TRUE : FALSE; }

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  // Widened first, since the product of two ints can exceed 32 bits but fits in 64.
  long long product = static_cast<long long>(number) * numerator;
  // Rounds half away from zero.
  long long half = (denominator > 0 ? denominator : -denominator) / 2;
  // Rounds the magnitudes and puts the sign back afterwards, because integer division truncates
  // toward zero. MulDiv(8, 96, 72) is (768 + 36) / 72 = 11, and MulDiv(-5, 1, 2) is -((5 + 1) / 2)
  // = -3.
  long long q = (product >= 0) == (denominator > 0) ? (std::llabs(product) + half) / std::llabs(denominator)
                                                    : -((std::llabs(product) + half) / std::llabs(denominator));
  // A quotient that does not fit an int gives -1, as a zero denominator does; -1 can also be a
  // genuine result.
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}
