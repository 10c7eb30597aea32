// Device-independent bitmaps: the header checks every image decoder here starts with, and the
// decoder of the uncompressed forms, which bitmaps and icons of this platform almost always
// are.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi.h"

namespace zelmor::gdi {

// Little-endian fields of the image formats' headers.
inline std::uint32_t read_u32(const BYTE* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline std::uint16_t read_u16(const BYTE* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Whether a picture of this size may be decoded: at most 16384 pixels a side and 2^25 pixels
// (128 MB as ARGB). Larger ones are refused before any pixel memory is asked for.
bool acceptable_image_size(std::int64_t width, std::int64_t height);

// Whether a DIB's header (BITMAPCOREHEADER, or BITMAPINFOHEADER and its later forms) is one a
// decoder can be given: a known header size that the bytes hold, one plane, a known depth, at
// most 256 palette colours, and an acceptable size. Icon images hold their mask below the
// picture, so their header gives twice the height (height_factor 2).
bool dib_header_ok(const BYTE* dib, size_t size, int height_factor);

// The bits per pixel a sound DIB header gives (0 for a compressed picture of another format).
int dib_depth(const BYTE* dib);

// Where the pixel rows of a DIB given without a file header begin, from its start: after the
// header, the colour masks and the palette. The header must have passed dib_header_ok.
size_t dib_bits_offset(const BYTE* dib);

// Whether decode_dib takes this DIB (which passed dib_header_ok): uncompressed at any depth,
// or colour masks at 16 or 32 bits. Run-length and embedded pictures are for another decoder.
bool dib_uncompressed(const BYTE* dib);

// What the bytes after the picture hold, and so how transparency is told.
enum class DibUse {
  bitmap,  // nothing: opaque, unless 32 bits of colour masks give alpha that is not all zero
  icon,    // the AND mask: a set bit is a transparent pixel, unless 32 bits carry alpha
};

// Decodes a DIB whose header passed dib_header_ok (with height factor 2 for an icon) and
// dib_uncompressed into a premultiplied ARGB32 surface, which the caller owns. bits is where
// the pixel rows begin, counted from dib; the rows (and an icon's mask after them) must lie
// within size. Palette indices past the palette read as black. Null for bytes that do not
// hold the picture or masks that are not contiguous runs of bits.
cairo_surface_t* decode_dib(const BYTE* dib, size_t size, size_t bits, DibUse use);

}  // namespace zelmor::gdi
