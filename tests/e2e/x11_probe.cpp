// A small tool for the end-to-end tests: grabs a window of the X display, saves it as PNG and
// prints the colours of pixels in window coordinates.
//
//   x11_probe WINDOW-ID|root [--png FILE] [--pixel X,Y]... [--region X0,Y0,X1,Y1]...
//
// Each --pixel prints "X,Y R G B"; each --region prints the number of pixels in it that are not
// pure white, then the number that are not the classic button face grey, then the rightmost
// column that is not white (-1 for none); --white-below X,Y prints the first row at or below Y
// whose pixel in column X is white (-1 for none).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Rgb {
  int r, g, b;
};

Rgb pixel_of(XImage* image, int x, int y) {
  unsigned long p = XGetPixel(image, x, y);
  return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

bool save_png(XImage* image, const char* path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image->width, image->height);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < image->height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < image->width; ++x) {
      Rgb c = pixel_of(image, x, y);
      row[x] = (static_cast<uint32_t>(c.r) << 16) | (static_cast<uint32_t>(c.g) << 8) | static_cast<uint32_t>(c.b);
    }
  }
  cairo_surface_mark_dirty(surface);
  bool ok = cairo_surface_write_to_png(surface, path) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: x11_probe WINDOW-ID [--png FILE] [--pixel X,Y]... [--region X0,Y0,X1,Y1]...\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "x11_probe: cannot open the display\n");
    return 1;
  }
  // "root" reads the whole screen, where windows that overlap one another are composed.
  Window window = std::strcmp(argv[1], "root") == 0 ? DefaultRootWindow(display)
                                                    : static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) {
    std::fprintf(stderr, "x11_probe: no such window\n");
    return 1;
  }
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) {
    std::fprintf(stderr, "x11_probe: cannot read the window\n");
    return 1;
  }
  int status = 0;
  for (int i = 2; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--png" && i + 1 < argc) {
      if (!save_png(image, argv[++i])) status = 1;
    } else if (arg == "--pixel" && i + 1 < argc) {
      int x = 0, y = 0;
      std::sscanf(argv[++i], "%d,%d", &x, &y);
      if (x < 0 || y < 0 || x >= image->width || y >= image->height) {
        std::printf("%d,%d outside\n", x, y);
        continue;
      }
      Rgb c = pixel_of(image, x, y);
      std::printf("%d,%d %d %d %d\n", x, y, c.r, c.g, c.b);
    } else if (arg == "--region" && i + 1 < argc) {
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      std::sscanf(argv[++i], "%d,%d,%d,%d", &x0, &y0, &x1, &y1);
      int not_white = 0, not_face = 0, rightmost = -1;
      for (int y = y0; y < y1 && y < image->height; ++y) {
        for (int x = x0; x < x1 && x < image->width; ++x) {
          Rgb c = pixel_of(image, x, y);
          if (!(c.r == 255 && c.g == 255 && c.b == 255)) {
            ++not_white;
            if (x > rightmost) rightmost = x;
          }
          if (!(c.r == 192 && c.g == 192 && c.b == 192)) ++not_face;
        }
      }
      std::printf("%d %d %d\n", not_white, not_face, rightmost);
    } else if (arg == "--white-below" && i + 1 < argc) {
      int x = 0, y = 0;
      std::sscanf(argv[++i], "%d,%d", &x, &y);
      int found = -1;
      for (; y < image->height && x >= 0 && x < image->width; ++y) {
        Rgb c = pixel_of(image, x, y);
        if (c.r == 255 && c.g == 255 && c.b == 255) {
          found = y;
          break;
        }
      }
      std::printf("%d\n", found);
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return status;
}
