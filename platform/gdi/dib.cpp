// Device-independent bitmaps decoded here: headers, colour masks, palettes and rows, and the
// AND mask of icon images.
#include "platform/gdi/dib.h"

#include <array>
#include <bit>

namespace zelmor::gdi {

namespace {

constexpr std::int64_t kMaxImageSide = 16384;
constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 25;

constexpr std::uint32_t kRgb = 0;        // BI_RGB
constexpr std::uint32_t kBitFields = 3;  // BI_BITFIELDS
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

// The fields of a header that the decoder uses; height is the picture's, without an icon's
// mask.
struct Header {
  std::uint32_t size = 0;
  bool core = false;
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool top_down = false;
  int bpp = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t colors = 0;  // palette entries that follow the header and masks
};

Header parse(const BYTE* dib, int height_factor) {
  Header h;
  h.size = read_u32(dib);
  h.core = h.size == 12;
  h.width = h.core ? read_u16(dib + 4) : static_cast<std::int32_t>(read_u32(dib + 4));
  std::int64_t height = h.core ? read_u16(dib + 6) : static_cast<std::int32_t>(read_u32(dib + 8));
  h.top_down = height < 0;
  h.height = (height < 0 ? -height : height) / height_factor;
  h.bpp = read_u16(dib + (h.core ? 10 : 14));
  if (!h.core) {
    h.compression = read_u32(dib + 16);
    h.colors = read_u32(dib + 32);
  }
  if (h.colors == 0 && h.bpp <= 8) h.colors = 1u << h.bpp;
  return h;
}

// Colour masks that follow a BITMAPINFOHEADER rather than sit inside a later header.
size_t trailing_masks(const Header& h) { return h.size == 40 && h.compression == kBitFields ? 12 : 0; }

// One colour channel of a 16- or 32-bit pixel, taken out by its mask and brought to 8 bits:
// wider fields keep their top bits, narrower ones repeat theirs (5 bits v give v << 3 | v >> 2),
// so that full scale stays full scale.
class Channel {
 public:
  Channel() = default;
  explicit Channel(std::uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), bits_(std::popcount(mask)) {}
  bool present() const { return mask_ != 0; }
  bool contiguous() const { return ((mask_ >> shift_) & ((mask_ >> shift_) + 1)) == 0; }
  std::uint32_t operator()(std::uint32_t pixel) const {
    if (!mask_) return 0;
    std::uint32_t v = (pixel & mask_) >> shift_;
    if (bits_ >= 8) return v >> (bits_ - 8);
    std::uint32_t out = 0;
    int have = 0;
    for (; have < 8; have += bits_) out = (out << bits_) | v;
    return out >> (have - 8);
  }

 private:
  std::uint32_t mask_ = 0;
  int shift_ = 0;
  int bits_ = 0;
};

// How the pixels of one picture become unpremultiplied 0xAARRGGBB values.
struct PixelFormat {
  int bpp = 0;
  std::array<std::uint32_t, 256> palette{};
  Channel red, green, blue, alpha;  // for 16 and 32 bits
};

// The format of a picture, or false for masks that are not contiguous runs of bits.
bool pixel_format(const BYTE* dib, size_t size, const Header& h, DibUse use, PixelFormat* f) {
  f->bpp = h.bpp;
  if (h.bpp <= 8) {
    // Indices past the palette, and entries past the bytes given, read as black.
    f->palette.fill(kOpaqueBlack);
    size_t entry = h.core ? 3 : 4, start = h.size + trailing_masks(h);
    size_t count = std::min<size_t>(h.colors, size_t{1} << h.bpp);
    if (start <= size) count = std::min(count, (size - start) / entry);
    else count = 0;
    for (size_t i = 0; i < count; ++i) {
      const BYTE* p = dib + start + i * entry;
      f->palette[i] = kOpaqueBlack | (p[2] << 16) | (p[1] << 8) | p[0];
    }
    return true;
  }
  if (h.bpp == 24) return true;
  std::uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};
  if (h.bpp == 16) masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
  if (h.bpp == 32 && use == DibUse::icon) masks[3] = 0xFF000000u;
  if (h.compression == kBitFields) {
    const BYTE* m = dib + 40;  // inside the later headers, or just after a BITMAPINFOHEADER
    if (h.size + trailing_masks(h) < 52 || size < 52) return false;
    for (int i = 0; i < 3; ++i) masks[i] = read_u32(m + 4 * i);
    if (h.size >= 56) masks[3] = read_u32(m + 12);
  }
  f->red = Channel(masks[0]), f->green = Channel(masks[1]), f->blue = Channel(masks[2]), f->alpha = Channel(masks[3]);
  return f->red.contiguous() && f->green.contiguous() && f->blue.contiguous() && f->alpha.contiguous();
}

std::uint32_t pixel_at(const BYTE* row, int x, const PixelFormat& f) {
  switch (f.bpp) {
    case 1: return f.palette[(row[x >> 3] >> (7 - (x & 7))) & 1];
    case 4: return f.palette[(row[x >> 1] >> (x & 1 ? 0 : 4)) & 0xF];
    case 8: return f.palette[row[x]];
    case 24: return kOpaqueBlack | (row[3 * x + 2] << 16) | (row[3 * x + 1] << 8) | row[3 * x];
    default: break;
  }
  std::uint32_t v = f.bpp == 16 ? read_u16(row + 2 * x) : read_u32(row + 4 * x);
  std::uint32_t a = f.alpha.present() ? f.alpha(v) : 255;
  return (a << 24) | (f.red(v) << 16) | (f.green(v) << 8) | f.blue(v);
}

std::uint64_t row_bytes(std::int64_t width, int bpp) {
  return ((static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(bpp) + 31) / 32) * 4;
}

// The pixels as stored, one surface row per picture row, from the top.
void read_rows(const BYTE* bits, const Header& h, const PixelFormat& f, std::uint32_t* out, int stride) {
  std::uint64_t row_size = row_bytes(h.width, h.bpp);
  for (std::int64_t y = 0; y < h.height; ++y) {
    const BYTE* row = bits + (h.top_down ? y : h.height - 1 - y) * row_size;
    std::uint32_t* line = out + y * stride;
    for (int x = 0; x < h.width; ++x) line[x] = pixel_at(row, x, f);
  }
}

// An icon's AND mask: a set bit makes its pixel transparent, a clear one opaque.
void apply_mask(const BYTE* mask, const Header& h, std::uint32_t* out, int stride) {
  std::uint64_t row_size = row_bytes(h.width, 1);
  for (std::int64_t y = 0; y < h.height; ++y) {
    const BYTE* row = mask + (h.top_down ? y : h.height - 1 - y) * row_size;
    std::uint32_t* line = out + y * stride;
    for (int x = 0; x < h.width; ++x) {
      bool transparent = (row[x >> 3] >> (7 - (x & 7))) & 1;
      line[x] = (line[x] & 0xFFFFFFu) | (transparent ? 0 : kOpaqueBlack);
    }
  }
}

bool any_alpha(const std::uint32_t* out, const Header& h, int stride) {
  for (std::int64_t y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x)
      if (out[y * stride + x] >> 24) return true;
  return false;
}

void make_opaque(const Header& h, std::uint32_t* out, int stride) {
  for (std::int64_t y = 0; y < h.height; ++y)
    for (int x = 0; x < h.width; ++x) out[y * stride + x] |= kOpaqueBlack;
}

void premultiply(const Header& h, std::uint32_t* out, int stride) {
  for (std::int64_t y = 0; y < h.height; ++y) {
    for (int x = 0; x < h.width; ++x) {
      std::uint32_t p = out[y * stride + x], a = p >> 24;
      if (a == 255) continue;
      std::uint32_t r = ((p >> 16) & 0xFF) * a / 255, g = ((p >> 8) & 0xFF) * a / 255, b = (p & 0xFF) * a / 255;
      out[y * stride + x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

}  // namespace

bool acceptable_image_size(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
         width * height <= kMaxImagePixels;
}

bool dib_header_ok(const BYTE* dib, size_t size, int height_factor) {
  if (!dib || size < 12) return false;
  std::uint32_t header = read_u32(dib);
  if (header != 12 && header != 40 && header != 52 && header != 56 && header != 108 && header != 124) return false;
  if (size < header) return false;
  bool core = header == 12;
  int planes = read_u16(dib + (core ? 8 : 12));
  int bpp = read_u16(dib + (core ? 10 : 14));
  std::uint32_t colors = core ? 0 : read_u32(dib + 32);
  if (planes != 1 || (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)) return false;
  if (colors > 256) return false;
  Header h = parse(dib, height_factor);
  return acceptable_image_size(h.width, h.height);
}

int dib_depth(const BYTE* dib) { return read_u16(dib + (read_u32(dib) == 12 ? 10 : 14)); }

size_t dib_bits_offset(const BYTE* dib) {
  Header h = parse(dib, 1);
  return h.size + trailing_masks(h) + static_cast<size_t>(h.colors) * (h.core ? 3 : 4);
}

bool dib_uncompressed(const BYTE* dib) {
  Header h = parse(dib, 1);
  return h.compression == kRgb || (h.compression == kBitFields && (h.bpp == 16 || h.bpp == 32));
}

cairo_surface_t* decode_dib(const BYTE* dib, size_t size, size_t bits, DibUse use) {
  Header h = parse(dib, use == DibUse::icon ? 2 : 1);
  PixelFormat format;
  if (!pixel_format(dib, size, h, use, &format)) return nullptr;
  std::uint64_t picture = row_bytes(h.width, h.bpp) * static_cast<std::uint64_t>(h.height);
  std::uint64_t mask = use == DibUse::icon ? row_bytes(h.width, 1) * static_cast<std::uint64_t>(h.height) : 0;
  if (bits > size || picture + mask > size - bits) return nullptr;
  cairo_surface_t* s =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(h.width), static_cast<int>(h.height));
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s));
  int stride = cairo_image_surface_get_stride(s) / 4;
  read_rows(dib + bits, h, format, out, stride);
  // Alpha counts only where the pixels carry some: all zero is a picture written without it.
  if (!format.alpha.present() || !any_alpha(out, h, stride)) {
    if (use == DibUse::icon) apply_mask(dib + bits + picture, h, out, stride);
    else make_opaque(h, out, stride);
  }
  premultiply(h, out, stride);
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace zelmor::gdi
