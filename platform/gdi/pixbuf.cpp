// gdk-pixbuf, loaded on first need: the few functions the decoding uses are resolved once.
#include "platform/gdi/pixbuf.h"

#include <dlfcn.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>

#include "platform/gdi/dib.h"

namespace zelmor::gdi {

namespace {

constexpr const char* kLibrary = "libgdk_pixbuf-2.0.so.0";

// The library's functions that decoding calls; the GObject and GLib ones are linked already.
struct PixbufLibrary {
  decltype(&gdk_pixbuf_loader_new_with_type) loader_new_with_type = nullptr;
  decltype(&gdk_pixbuf_loader_set_size) loader_set_size = nullptr;
  decltype(&gdk_pixbuf_loader_write) loader_write = nullptr;
  decltype(&gdk_pixbuf_loader_close) loader_close = nullptr;
  decltype(&gdk_pixbuf_loader_get_pixbuf) loader_get_pixbuf = nullptr;
  decltype(&gdk_pixbuf_get_width) get_width = nullptr;
  decltype(&gdk_pixbuf_get_height) get_height = nullptr;
  decltype(&gdk_pixbuf_get_n_channels) get_n_channels = nullptr;
  decltype(&gdk_pixbuf_get_rowstride) get_rowstride = nullptr;
  decltype(&gdk_pixbuf_read_pixels) read_pixels = nullptr;
};

template <typename Function>
bool resolve(void* handle, const char* name, Function* out) {
  *out = reinterpret_cast<Function>(dlsym(handle, name));
  return *out != nullptr;
}

// The library, loaded and resolved on the first call; null when it is not there or lacks a
// function (it is then not tried again).
const PixbufLibrary* pixbuf_library() {
  static const PixbufLibrary* library = []() -> const PixbufLibrary* {
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static PixbufLibrary l;
    bool ok = resolve(handle, "gdk_pixbuf_loader_new_with_type", &l.loader_new_with_type) &&
              resolve(handle, "gdk_pixbuf_loader_set_size", &l.loader_set_size) &&
              resolve(handle, "gdk_pixbuf_loader_write", &l.loader_write) &&
              resolve(handle, "gdk_pixbuf_loader_close", &l.loader_close) &&
              resolve(handle, "gdk_pixbuf_loader_get_pixbuf", &l.loader_get_pixbuf) &&
              resolve(handle, "gdk_pixbuf_get_width", &l.get_width) &&
              resolve(handle, "gdk_pixbuf_get_height", &l.get_height) &&
              resolve(handle, "gdk_pixbuf_get_n_channels", &l.get_n_channels) &&
              resolve(handle, "gdk_pixbuf_get_rowstride", &l.get_rowstride) &&
              resolve(handle, "gdk_pixbuf_read_pixels", &l.read_pixels);
    return ok ? &l : nullptr;
  }();
  return library;
}

// Refuses a picture larger than the limits when the loader learns its size, before it asks for
// the pixels: a size of zero makes the loader give up.
void refuse_huge_size(GdkPixbufLoader* loader, int width, int height, gpointer library) {
  if (!acceptable_image_size(width, height)) static_cast<const PixbufLibrary*>(library)->loader_set_size(loader, 0, 0);
}

// The decoded picture, which the caller unreferences; null when the bytes do not decode, or
// decode to a picture beyond the limits.
GdkPixbuf* decode(const PixbufLibrary& lib, const BYTE* bytes, size_t size, const char* type) {
  GError* error = nullptr;
  GdkPixbufLoader* loader = lib.loader_new_with_type(type, &error);
  if (!loader) {
    g_clear_error(&error);
    return nullptr;
  }
  g_signal_connect(loader, "size-prepared", G_CALLBACK(refuse_huge_size), const_cast<PixbufLibrary*>(&lib));
  bool ok = lib.loader_write(loader, bytes, size, &error);
  g_clear_error(&error);
  // Closing is needed whatever the write did.
  ok = lib.loader_close(loader, &error) && ok;
  g_clear_error(&error);
  GdkPixbuf* pixbuf = ok ? lib.loader_get_pixbuf(loader) : nullptr;
  if (pixbuf && !acceptable_image_size(lib.get_width(pixbuf), lib.get_height(pixbuf))) pixbuf = nullptr;
  if (pixbuf) g_object_ref(pixbuf);
  g_object_unref(loader);
  return pixbuf;
}

// The pixels of a decoded image as a premultiplied ARGB Cairo surface; null when Cairo cannot
// make a surface of that size.
cairo_surface_t* surface_from_pixbuf(const PixbufLibrary& lib, GdkPixbuf* pixbuf) {
  int w = lib.get_width(pixbuf), h = lib.get_height(pixbuf);
  int channels = lib.get_n_channels(pixbuf);
  int src_stride = lib.get_rowstride(pixbuf);
  const guchar* src = lib.read_pixels(pixbuf);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_surface_flush(s);
  unsigned char* dst = cairo_image_surface_get_data(s);
  int dst_stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const guchar* in = src + static_cast<std::ptrdiff_t>(y) * src_stride;
    auto* out = reinterpret_cast<std::uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * dst_stride);
    for (int x = 0; x < w; ++x, in += channels) {
      unsigned a = channels == 4 ? in[3] : 255;
      unsigned r = in[0] * a / 255, g = in[1] * a / 255, b = in[2] * a / 255;
      out[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

cairo_surface_t* decode_with_pixbuf(const BYTE* bytes, size_t size, const char* type) {
  const PixbufLibrary* lib = pixbuf_library();
  if (!lib || !bytes || size == 0) return nullptr;
  GdkPixbuf* pixbuf = decode(*lib, bytes, size, type);
  if (!pixbuf) return nullptr;
  cairo_surface_t* surface = surface_from_pixbuf(*lib, pixbuf);
  g_object_unref(pixbuf);
  return surface;
}

}  // namespace zelmor::gdi
