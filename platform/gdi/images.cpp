// Bitmaps and icons: decoding (device-independent bitmaps here, other formats with
// gdk-pixbuf), memory bitmaps, block transfers and icon drawing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>

#include "platform/base/resources.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixbuf.h"

namespace zelmor::gdi {

namespace {

void write_u32(BYTE* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}
void write_u16(BYTE* p, std::uint16_t v) { p[0] = static_cast<BYTE>(v), p[1] = static_cast<BYTE>(v >> 8); }

// The largest file handed to a decoder. Pictures larger than acceptable_image_size allows are
// refused before any pixel memory is asked for, by us or by gdk-pixbuf, whose loaders trust
// header fields.
constexpr size_t kMaxImageBytes = size_t{64} << 20;

std::uint32_t read_u32_be(const BYTE* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// Whether PNG bytes start with the signature and a header chunk of an acceptable size.
bool png_header_ok(const BYTE* bytes, size_t size) {
  static const BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (size < 24 || std::memcmp(bytes, kSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
  return acceptable_image_size(read_u32_be(bytes + 16), read_u32_be(bytes + 20));
}

// Whether .bmp file bytes (with the 14-byte file header) can be given to the decoder: the
// picture's bits start inside the file, after the headers.
bool bmp_file_ok(const BYTE* bytes, size_t size) {
  if (size < 14 + 12 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  std::uint32_t bits = read_u32(bytes + 10);
  return bits <= size && bits >= 14 + read_u32(bytes + 14) && dib_header_ok(bytes + 14, size - 14, 1);
}

// The DIB inside bitmap bytes, and where its rows begin counted from its start.
struct DibBytes {
  const BYTE* dib = nullptr;
  size_t size = 0;
  size_t bits = 0;
};

// The DIB of resource bytes, which may lack the 14-byte file header; false when the headers
// are not ones a decoder can be given.
bool find_dib(const BYTE* bytes, size_t size, DibBytes* out) {
  if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    if (!bmp_file_ok(bytes, size)) return false;
    *out = DibBytes{bytes + 14, size - 14, read_u32(bytes + 10) - size_t{14}};
    return true;
  }
  if (size < 40 || !dib_header_ok(bytes, size, 1)) return false;
  *out = DibBytes{bytes, size, dib_bits_offset(bytes)};
  return true;
}

// A compressed bitmap (run-length, or a picture of another format inside) through gdk-pixbuf,
// which wants a .bmp file.
cairo_surface_t* decode_compressed_bitmap(const DibBytes& d) {
  std::vector<BYTE> file(14 + d.size);
  file[0] = 'B', file[1] = 'M';
  write_u32(&file[2], static_cast<std::uint32_t>(file.size()));
  write_u32(&file[10], static_cast<std::uint32_t>(14 + d.bits));
  std::memcpy(&file[14], d.dib, d.size);
  return decode_with_pixbuf(file.data(), file.size(), "bmp");
}

std::shared_ptr<BitmapObject> bitmap_from_bmp(const BYTE* bytes, size_t size) {
  DibBytes d;
  if (!bytes || size > kMaxImageBytes || !find_dib(bytes, size, &d)) return nullptr;
  cairo_surface_t* surface =
      dib_uncompressed(d.dib) ? decode_dib(d.dib, d.size, d.bits, DibUse::bitmap) : decode_compressed_bitmap(d);
  if (!surface) return nullptr;
  auto b = std::make_shared<BitmapObject>();
  b->surface = surface;
  b->bits_per_pixel = dib_depth(d.dib) ? dib_depth(d.dib) : 32;
  return b;
}

// The depth of one icon image from its directory entry, or from its own header.
int icon_depth(const BYTE* entry, const BYTE* image, size_t size) {
  int bits = read_u16(entry + 6);
  if (bits) return bits;
  if (size >= 16 && read_u32(image) == 40) return read_u16(image + 14);
  int colors = entry[2];
  return colors == 0 ? 8 : colors <= 2 ? 1 : colors <= 16 ? 4 : 8;
}

// One icon image that is not an uncompressed DIB, through gdk-pixbuf: a PNG, or a DIB
// handed over as an icon file of its own, since its loader picks one image of many.
cairo_surface_t* decode_other_icon_image(const BYTE* entry, const BYTE* image, size_t length) {
  if (length >= 8 && std::memcmp(image, "\x89PNG", 4) == 0)
    return png_header_ok(image, length) ? decode_with_pixbuf(image, length, "png") : nullptr;
  std::vector<BYTE> single(22 + length);
  write_u16(&single[2], 1);
  write_u16(&single[4], 1);
  std::memcpy(&single[6], entry, 12);
  write_u32(&single[18], 22);
  std::memcpy(&single[22], image, length);
  return decode_with_pixbuf(single.data(), single.size(), "ico");
}

// Every image of an .ico file.
std::unique_ptr<IconObject> icon_from_ico(const BYTE* bytes, size_t size) {
  if (!bytes || size < 6 || size > kMaxImageBytes || read_u16(bytes) != 0 ||
      (read_u16(bytes + 2) != 1 && read_u16(bytes + 2) != 2))
    return nullptr;
  int count = read_u16(bytes + 4);
  if (size < 6 + 16 * static_cast<size_t>(count)) return nullptr;
  auto icon = std::make_unique<IconObject>();
  for (int i = 0; i < count; ++i) {
    const BYTE* entry = bytes + 6 + 16 * i;
    std::uint32_t length = read_u32(entry + 8), offset = read_u32(entry + 12);
    if (offset > size || length > size - offset || length == 0) continue;
    const BYTE* image = bytes + offset;
    bool png = length >= 8 && std::memcmp(image, "\x89PNG", 4) == 0;
    if (!png && !dib_header_ok(image, length, 2)) continue;
    IconImage img;
    img.surface = !png && dib_uncompressed(image) ? decode_dib(image, length, dib_bits_offset(image), DibUse::icon)
                                                  : decode_other_icon_image(entry, image, length);
    if (!img.surface) continue;
    img.width = cairo_image_surface_get_width(img.surface);
    img.height = cairo_image_surface_get_height(img.surface);
    img.depth = icon_depth(entry, image, length);
    icon->images.push_back(img);
  }
  if (icon->images.empty()) return nullptr;
  std::stable_sort(icon->images.begin(), icon->images.end(), [](const IconImage& a, const IconImage& b) {
    return a.width != b.width ? a.width < b.width : a.depth < b.depth;
  });
  return icon;
}

// The icon of a program without one of its own: a small window with a blue title bar.
IconImage generic_icon_image(int size) {
  IconImage img;
  img.width = img.height = size;
  img.depth = 32;
  img.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(img.surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  int m = size / 16;
  fill_rect(cr, m, 2 * m, size - m, size - 2 * m, RGB(0, 0, 0));
  fill_rect(cr, 2 * m, 3 * m, size - 2 * m, size - 3 * m, RGB(255, 255, 255));
  fill_rect(cr, 2 * m, 3 * m, size - 2 * m, 3 * m + std::max(2, size / 6), RGB(0, 0, 128));
  cairo_destroy(cr);
  return img;
}

// A file's bytes; empty when it cannot be read or is larger than any image handed to the
// decoder.
std::vector<BYTE> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size <= 0 || static_cast<std::uint64_t>(size) > kMaxImageBytes) return {};
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// A copy of part of a surface, for transfers whose source and destination are one surface.
cairo_surface_t* snapshot(cairo_surface_t* source, int x, int y, int width, int height) {
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, source, -x, -y);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

// The logical size an image of device pixels shows at on a DC of this scale.
int logical_size(int device, double scale) {
  return scale == 1.0 ? device : std::max(1, static_cast<int>(std::lround(device / scale)));
}

cairo_operator_t operator_for(DWORD rop) {
  switch (rop) {
    case SRCAND: return CAIRO_OPERATOR_MULTIPLY;
    case SRCPAINT: return CAIRO_OPERATOR_LIGHTEN;
    case SRCINVERT: return CAIRO_OPERATOR_DIFFERENCE;
    default: return CAIRO_OPERATOR_SOURCE;
  }
}

BOOL transfer(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  DcRecord* d = find_dc(dst);
  cairo_t* cr = begin_draw(d);
  if (!cr) return FALSE;
  switch (rop) {
    case BLACKNESS: fill_rect(cr, x, y, x + width, y + height, RGB(0, 0, 0)); return TRUE;
    case WHITENESS: fill_rect(cr, x, y, x + width, y + height, RGB(255, 255, 255)); return TRUE;
    case PATCOPY:
    case PATINVERT: {
      const BrushObject* b = d->state.brush.get();
      if (!b || b->hollow) return TRUE;
      if (rop == PATINVERT) cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      fill_rect(cr, x, y, x + width, y + height, b->color);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      return TRUE;
    }
    case DSTINVERT:
      cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
      fill_rect(cr, x, y, x + width, y + height, RGB(255, 255, 255));
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      return TRUE;
    default: break;
  }
  DcRecord* s = find_dc(src);
  cairo_surface_t* source = dc_target(s);
  if (!source || (cr = begin_draw(d)) == nullptr) return FALSE;
  POINT sp = to_surface(s, POINT{sx, sy});
  POINT from = to_target_pixel(s, sp), to = to_target_pixel(s, POINT{sp.x + sw, sp.y + sh});
  cairo_surface_t* image = snapshot(source, from.x, from.y, to.x - from.x, to.y - from.y);
  cairo_operator_t op = operator_for(rop);
  // A window surface stays opaque: transparent source pixels land as black, as their colour
  // values say.
  if (op == CAIRO_OPERATOR_SOURCE && d->kind == DcRecord::Kind::window) {
    fill_rect(cr, x, y, x + width, y + height, RGB(0, 0, 0));
    op = CAIRO_OPERATOR_OVER;
  }
  paint_surface(cr, image, x, y, width, height, op);
  cairo_surface_destroy(image);
  return TRUE;
}

}  // namespace

// Paints an image surface into a rectangle, scaled when the sizes differ. The rectangle's
// edges go to whole device pixels; an image that has exactly as many pixels as the rectangle
// covers, logical or device, is copied pixel for pixel, so a scaled DC shows an image of its
// logical size in even blocks and one picked at device size unchanged.
void paint_surface(cairo_t* cr, cairo_surface_t* image, int x, int y, int width, int height, cairo_operator_t op) {
  int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return;
  CairoSave saved(cr);
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  auto snap = [](double device) { return std::floor(device + 0.5); };
  double left = snap(m.xx * x + m.x0), top = snap(m.yy * y + m.y0);
  double device_w = snap(m.xx * (x + width) + m.x0) - left, device_h = snap(m.yy * (y + height) + m.y0) - top;
  bool exact = (w == width && h == height) || (w == device_w && h == device_h);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, left, top, device_w, device_h);
  cairo_clip(cr);
  cairo_translate(cr, left, top);
  if (w != device_w || h != device_h) cairo_scale(cr, device_w / w, device_h / h);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), exact ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_set_operator(cr, op);
  cairo_paint(cr);
}

}  // namespace zelmor::gdi

using namespace zelmor;
using namespace zelmor::gdi;

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (!find_dc(hdc)) return nullptr;
  return add_bitmap(new_bitmap(std::max(1, width), std::max(1, height), 0xFF000000u));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits) {
  if (planes != 1 || (bits_per_pixel != 1 && bits_per_pixel != 24 && bits_per_pixel != 32)) return nullptr;
  std::shared_ptr<BitmapObject> b = new_bitmap(width, height, 0xFF000000u);
  if (!b) return nullptr;
  b->bits_per_pixel = static_cast<int>(bits_per_pixel);
  if (bits) {
    const auto* in = static_cast<const BYTE*>(bits);
    auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(b->surface));
    int stride = cairo_image_surface_get_stride(b->surface) / 4;
    int row_bytes = static_cast<int>(((width * static_cast<int>(bits_per_pixel) + 15) / 16) * 2);
    for (int y = 0; y < height; ++y) {
      const BYTE* row = in + y * row_bytes;
      for (int x = 0; x < width; ++x) {
        std::uint32_t rgb;
        if (bits_per_pixel == 1) rgb = (row[x / 8] >> (7 - x % 8)) & 1 ? 0xFFFFFF : 0;
        else if (bits_per_pixel == 24) rgb = row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16);
        else rgb = read_u32(row + 4 * x) & 0xFFFFFF;
        out[y * stride + x] = 0xFF000000u | rgb;
      }
    }
    cairo_surface_mark_dirty(b->surface);
  }
  return add_bitmap(b);
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
  return transfer(dst, x, y, width, height, src, src_x, src_y, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop) {
  return transfer(dst, x, y, width, height, src, src_x, src_y, src_width, src_height, rop);
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name) {
  if (!name || !IS_INTRESOURCE(name)) return nullptr;
  ResourceData data = find_resource(ZELMOR_RT_BITMAP, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
  if (!data) return nullptr;
  return add_bitmap(bitmap_from_bmp(data.bytes, data.size));
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!name) return nullptr;
  if (!instance && IS_INTRESOURCE(name)) {
    auto id = reinterpret_cast<ULONG_PTR>(name);
    if (id >= 32512 && id <= 32517) {
      static HICON generic = [] {
        auto icon = std::make_unique<IconObject>();
        icon->images = {generic_icon_image(16), generic_icon_image(32), generic_icon_image(48)};
        icon->stock = true;
        return add_icon(std::move(icon));
      }();
      return generic;
    }
  }
  if (!IS_INTRESOURCE(name)) return nullptr;
  auto id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  ResourceData data = find_resource(ZELMOR_RT_ICON_FILE, id);
  if (!data) return nullptr;
  // A resource's icon is shared: loading it again answers the same handle, so a program that
  // loads its icon for every dialog and never destroys it (as classic programs do) keeps one.
  // A destroyed icon, or a resource registered again with other bytes, loads anew.
  struct SharedIcon {
    const BYTE* bytes = nullptr;
    size_t size = 0;
    HICON icon = nullptr;
  };
  static std::unordered_map<UINT, SharedIcon> shared;
  SharedIcon& slot = shared[id];
  if (slot.icon && slot.bytes == data.bytes && slot.size == data.size && find_icon(slot.icon)) return slot.icon;
  if (slot.icon && find_icon(slot.icon)) DestroyIcon(slot.icon);
  std::unique_ptr<IconObject> icon = icon_from_ico(data.bytes, data.size);
  slot = SharedIcon{data.bytes, data.size, icon ? add_icon(std::move(icon)) : nullptr};
  return slot.icon;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  // System cursors carry no pixels here: the host shows its own arrow.
  if (instance || !name || !IS_INTRESOURCE(name)) return nullptr;
  static std::unordered_map<ULONG_PTR, HCURSOR> cursors;
  auto id = reinterpret_cast<ULONG_PTR>(name);
  HCURSOR& slot = cursors[id];
  if (!slot) {
    auto cursor = std::make_unique<IconObject>();
    cursor->stock = true;
    cursor->cursor = true;
    slot = add_icon(std::move(cursor));
  }
  return slot;
}

void* LoadImage(HINSTANCE instance, LPCSTR name, UINT type, int, int, UINT flags) {
  if (!name) return nullptr;
  if (flags & LR_LOADFROMFILE) {
    std::vector<BYTE> bytes = read_file(name);
    if (bytes.empty()) return nullptr;
    if (type == IMAGE_BITMAP) return add_bitmap(bitmap_from_bmp(bytes.data(), bytes.size()));
    if (type == IMAGE_ICON) {
      std::unique_ptr<IconObject> icon = icon_from_ico(bytes.data(), bytes.size());
      return icon ? add_icon(std::move(icon)) : nullptr;
    }
    return nullptr;
  }
  switch (type) {
    case IMAGE_BITMAP: return LoadBitmap(instance, name);
    case IMAGE_ICON: return LoadIcon(instance, name);
    case IMAGE_CURSOR: return LoadCursor(instance, name);
    default: return nullptr;
  }
}

HICON CopyIcon(HICON icon) {
  IconObject* from = find_icon(icon);
  if (!from) return nullptr;
  auto copy = std::make_unique<IconObject>();
  copy->cursor = from->cursor;
  for (IconImage image : from->images) {
    cairo_surface_reference(image.surface);
    copy->images.push_back(image);
  }
  return add_icon(std::move(copy));
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT, HBRUSH background, UINT flags) {
  DcRecord* dc = find_dc(hdc);
  IconObject* i = find_icon(icon);
  if (!dc || !i) return FALSE;
  int wanted = width > 0 ? width : (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : 0;
  // The image that fits the size on the device: at 150 % a 32-pixel icon is drawn from the
  // 48-pixel image.
  const IconImage* image = i->closest(device_coordinate(wanted > 0 ? wanted : GetSystemMetrics(SM_CXICON), dc->scale));
  if (!image) return TRUE;
  if (width <= 0)
    width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : logical_size(image->width, dc->scale);
  if (height <= 0)
    height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : logical_size(image->height, dc->scale);
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  if (background) {
    std::shared_ptr<BrushObject> b = brush_argument(background);
    if (b && !b->hollow) fill_rect(cr, x, y, x + width, y + height, b->color);
  }
  paint_surface(cr, image->surface, x, y, width, height, CAIRO_OPERATOR_OVER);
  return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON icon) {
  return DrawIconEx(hdc, x, y, icon, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0, nullptr, DI_NORMAL);
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
  IconObject* i = find_icon(icon);
  if (!i || !info) return FALSE;
  const IconImage* image = i->closest(GetSystemMetrics(SM_CXICON));
  *info = ICONINFO{};
  info->fIcon = i->cursor ? FALSE : TRUE;
  if (!image) return TRUE;
  std::shared_ptr<BitmapObject> color = new_bitmap(image->width, image->height, 0xFF000000u);
  std::shared_ptr<BitmapObject> mask = new_bitmap(image->width, image->height, 0xFF000000u);
  if (!color || !mask) return FALSE;
  mask->bits_per_pixel = 1;
  cairo_surface_flush(image->surface);
  const unsigned char* in = cairo_image_surface_get_data(image->surface);
  int in_stride = cairo_image_surface_get_stride(image->surface);
  auto* c = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(color->surface));
  auto* m = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(mask->surface));
  int stride = cairo_image_surface_get_stride(color->surface) / 4;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      std::uint32_t p = reinterpret_cast<const std::uint32_t*>(in + y * in_stride)[x];
      c[y * stride + x] = 0xFF000000u | (p & 0xFFFFFF);
      m[y * stride + x] = (p >> 24) == 0 ? 0xFFFFFFFFu : 0xFF000000u;
    }
  }
  cairo_surface_mark_dirty(color->surface);
  cairo_surface_mark_dirty(mask->surface);
  info->hbmColor = add_bitmap(color);
  info->hbmMask = add_bitmap(mask);
  return TRUE;
}

namespace zelmor {

bool icon_image(HICON icon, int size, std::vector<std::uint32_t>* argb, int* width, int* height) {
  gdi::IconObject* i = gdi::find_icon(icon);
  const gdi::IconImage* image = i ? i->closest(size) : nullptr;
  if (!image) return false;
  cairo_surface_flush(image->surface);
  const unsigned char* data = cairo_image_surface_get_data(image->surface);
  int stride = cairo_image_surface_get_stride(image->surface);
  if (argb) {
    argb->resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
        std::uint32_t a = p >> 24;
        (*argb)[static_cast<size_t>(y * image->width + x)] = (a << 24) | (gdi::argb_to_colorref(p) & 0xFF) << 16 |
                                                             (gdi::argb_to_colorref(p) & 0xFF00) |
                                                             ((gdi::argb_to_colorref(p) >> 16) & 0xFF);
      }
    }
  }
  if (width) *width = image->width;
  if (height) *height = image->height;
  return true;
}

std::vector<int> icon_sizes(HICON icon) {
  std::vector<int> sizes;
  if (gdi::IconObject* i = gdi::find_icon(icon)) {
    for (const gdi::IconImage& image : i->images) {
      if (sizes.empty() || sizes.back() != image.width) sizes.push_back(image.width);
    }
  }
  return sizes;
}

}  // namespace zelmor
