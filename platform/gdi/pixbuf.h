// Images in formats other than the platform's own bitmaps (PNG, run-length bitmaps), decoded by
// gdk-pixbuf. The library is loaded on the first such image, so that a program whose images are
// all plain bitmaps and icons never maps it.
#pragma once

#include <cairo.h>

#include <cstddef>

#include "platform/gdi/gdi.h"

namespace zelmor::gdi {

// Decodes an image file held in memory with gdk-pixbuf's loader of the type named ("png", "bmp",
// "ico") into a premultiplied ARGB32 surface, which the caller owns. Null when the bytes do not
// decode, when they decode to a picture beyond acceptable_image_size, or when gdk-pixbuf cannot
// be loaded.
cairo_surface_t* decode_with_pixbuf(const BYTE* bytes, size_t size, const char* type);

}  // namespace zelmor::gdi
