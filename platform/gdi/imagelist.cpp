// Image lists: equal-sized images cut from bitmap strips, with transparency from a mask bitmap
// or a mask colour, drawn plain, on a background colour or blended with the highlight.
#include <algorithm>
#include <functional>

#include "platform/gdi/objects.h"

namespace zelmor::gdi {

namespace {

using TransparentTest = std::function<bool(std::uint32_t argb, int x, int y)>;

// Cuts a bitmap into images cx wide, left to right, and appends them. Pixels for which the
// test holds become fully transparent. Answers the index of the first image, -1 for none.
int append_strip(ImageListObject* list, cairo_surface_t* strip, const TransparentTest& transparent) {
  int w = cairo_image_surface_get_width(strip), h = cairo_image_surface_get_height(strip);
  // Integer division drops leftover columns: a strip 100 wide with cx 16 gives 6 images and
  // ignores the last 4 columns. A strip narrower than one image gives 0 and adds nothing.
  int count = w / list->cx;
  if (count <= 0) return -1;
  // Pixels are read straight from memory below, so pending cairo drawing has to land there first.
  cairo_surface_flush(strip);
  const unsigned char* in = cairo_image_surface_get_data(strip);
  int in_stride = cairo_image_surface_get_stride(strip);
  int first = static_cast<int>(list->images.size());
  for (int i = 0; i < count; ++i) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, list->cx, list->cy);
    cairo_surface_flush(image);
    unsigned char* out = cairo_image_surface_get_data(image);
    int out_stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < list->cy; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(out + y * out_stride);
      for (int x = 0; x < list->cx; ++x) {
        int sx = i * list->cx + x;
        // A strip shorter than the list's images leaves their lower rows transparent; rows beyond
        // cy in a taller strip are never read.
        if (y >= h) {
          row[x] = 0;
          continue;
        }
        std::uint32_t p = reinterpret_cast<const std::uint32_t*>(in + y * in_stride)[sx];
        // The test counts only in a list created with ILC_MASK; without that flag pixels are
        // copied unchanged even when a mask was given. The test gets strip coordinates, not image
        // ones, so a mask bitmap is laid out like the whole strip.
        row[x] = (list->flags & ILC_MASK) && transparent && transparent(p, sx, y) ? 0 : p;
      }
    }
    cairo_surface_mark_dirty(image);
    // The list owns the surface from here on; removing or replacing the image destroys it.
    list->images.push_back(image);
  }
  return first;
}

bool is_black(std::uint32_t argb) { return (argb & 0xFFFFFF) == 0; }

// Masks with an image's alpha, pixel for pixel also when the DC is scaled.
void mask_nearest(cairo_t* cr, cairo_surface_t* image, int x, int y) {
  // A pattern matrix maps drawing coordinates to image coordinates, hence the negative offsets:
  // with x = 10, drawing column 10 reads image column 0.
  cairo_pattern_t* mask = cairo_pattern_create_for_surface(image);
  cairo_pattern_set_filter(mask, CAIRO_FILTER_NEAREST);
  cairo_matrix_t at;
  cairo_matrix_init_translate(&at, -x, -y);
  cairo_pattern_set_matrix(mask, &at);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
}

}  // namespace

}  // namespace zelmor::gdi

using namespace zelmor::gdi;

// The two unnamed parameters, the initial and grow counts, have no effect, since the image vector
// grows as needed.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
  auto list = std::make_unique<ImageListObject>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  return add_image_list(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!find_image_list(list)) return FALSE;
  remove_image_list(list);
  return TRUE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  ImageListObject* l = find_image_list(list);
  std::shared_ptr<BitmapObject> b = find_bitmap(image);
  if (!l || !b) return -1;
  std::shared_ptr<BitmapObject> m = mask ? find_bitmap(mask) : nullptr;
  if (!m) return append_strip(l, b->surface, nullptr);
  cairo_surface_t* ms = m->surface;
  cairo_surface_flush(ms);
  int mw = cairo_image_surface_get_width(ms), mh = cairo_image_surface_get_height(ms);
  const unsigned char* md = cairo_image_surface_get_data(ms);
  int mstride = cairo_image_surface_get_stride(ms);
  // Any mask colour but black makes the pixel transparent, and pixels outside a smaller mask are
  // kept. The lambda holds a raw pointer into the mask's pixels, which is valid because m outlives
  // this call.
  return append_strip(l, b->surface, [=](std::uint32_t, int x, int y) {
    if (x >= mw || y >= mh) return false;
    return !is_black(reinterpret_cast<const std::uint32_t*>(md + y * mstride)[x]);
  });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF mask) {
  ImageListObject* l = find_image_list(list);
  std::shared_ptr<BitmapObject> b = find_bitmap(image);
  if (!l || !b) return -1;
  if (mask == CLR_NONE) return append_strip(l, b->surface, nullptr);
  COLORREF key = mask & 0xFFFFFF;
  // The pixel is brought into COLORREF byte order before comparing. Pixels with zero alpha are
  // already transparent and need no match.
  return append_strip(l, b->surface,
                      [key](std::uint32_t p, int, int) { return argb_to_colorref(p) == key && (p >> 24) != 0; });
}

int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon) {
  ImageListObject* l = find_image_list(list);
  IconObject* i = find_icon(icon);
  if (!l || !i) return -1;
  // The choice goes by width alone; the picture is then scaled to cx by cy if its size differs.
  const IconImage* source = i->closest(l->cx);
  if (!source || index < -1 || index >= static_cast<int>(l->images.size())) return -1;
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, l->cx, l->cy);
  cairo_t* cr = cairo_create(image);
  paint_surface(cr, source->surface, 0, 0, l->cx, l->cy, CAIRO_OPERATOR_SOURCE);
  cairo_destroy(cr);
  if (index == -1) {
    l->images.push_back(image);
    return static_cast<int>(l->images.size()) - 1;
  }
  // The new image is complete before the old one is released, and the other indices stay as they
  // were.
  cairo_surface_destroy(l->images[static_cast<size_t>(index)]);
  l->images[static_cast<size_t>(index)] = image;
  return index;
}

BOOL ImageList_Remove(HIMAGELIST list, int index) {
  ImageListObject* l = find_image_list(list);
  if (!l || index < -1 || index >= static_cast<int>(l->images.size())) return FALSE;
  if (index == -1) {
    for (cairo_surface_t* s : l->images) cairo_surface_destroy(s);
    l->images.clear();
    return TRUE;
  }
  cairo_surface_destroy(l->images[static_cast<size_t>(index)]);
  // Later images move down by one: after removing index 2, the former image 3 answers to 2.
  l->images.erase(l->images.begin() + index);
  return TRUE;
}

BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF bk, COLORREF fg,
                      UINT style) {
  ImageListObject* l = find_image_list(list);
  DcRecord* dc = find_dc(hdc);
  if (!l || !dc || index < 0 || index >= static_cast<int>(l->images.size())) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  cairo_surface_t* image = l->images[static_cast<size_t>(index)];
  // The size can only crop: in a list 16 wide, dx 10 draws 10 columns, while 0 or 40 draws all 16.
  int w = dx > 0 ? std::min(dx, l->cx) : l->cx, h = dy > 0 ? std::min(dy, l->cy) : l->cy;
  CairoSave saved(cr);
  add_rectangle(cr, x, y, x + w, y + h);
  cairo_clip(cr);
  COLORREF background = bk == CLR_DEFAULT ? l->bk_color : bk;
  if (!(style & ILD_TRANSPARENT) && background != CLR_NONE) fill_rect(cr, x, y, x + w, y + h, background);
  if (style & ILD_MASK) {
    // The mask alone: black where the image is opaque.
    set_source(cr, RGB(0, 0, 0));
    mask_nearest(cr, image, x, y);
  } else {
    // Painted at full size, so the clip above cuts off the excess instead of shrinking the
    // picture.
    paint_surface(cr, image, x, y, l->cx, l->cy, CAIRO_OPERATOR_OVER);
  }
  if (style & (ILD_BLEND25 | ILD_BLEND50)) {
    COLORREF tint = (fg == CLR_DEFAULT || fg == CLR_NONE) ? sys_color(COLOR_HIGHLIGHT) : fg;
    // ILD_BLEND50 wins when both blend bits are set.
    double amount = (style & ILD_BLEND50) ? 0.5 : 0.25;
    // The tint is first cut to the image's shape in a group, then laid over it at partial
    // strength, so transparent pixels keep what is behind them. At 0.5, an opaque channel of 200
    // under a tint of 0 ends near 100.
    cairo_push_group(cr);
    set_source(cr, tint);
    mask_nearest(cr, image, x, y);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, amount);
  }
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  return ImageList_DrawEx(list, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

int ImageList_GetImageCount(HIMAGELIST list) {
  ImageListObject* l = find_image_list(list);
  return l ? static_cast<int>(l->images.size()) : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
  ImageListObject* l = find_image_list(list);
  if (!l) return FALSE;
  if (cx) *cx = l->cx;
  if (cy) *cy = l->cy;
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color) {
  ImageListObject* l = find_image_list(list);
  if (!l) return CLR_NONE;
  COLORREF old = l->bk_color;
  // CLR_NONE is kept whole, since masking off its high byte would turn it into white.
  l->bk_color = color == CLR_NONE ? CLR_NONE : (color & 0xFFFFFF);
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST list) {
  ImageListObject* l = find_image_list(list);
  return l ? l->bk_color : CLR_NONE;
}

HIMAGELIST ImageList_LoadBitmap(HINSTANCE instance, LPCSTR name, int cx, int grow, COLORREF mask) {
  HBITMAP bitmap = LoadBitmap(instance, name);
  std::shared_ptr<BitmapObject> b = find_bitmap(bitmap);
  if (!b) return nullptr;
  // ILC_MASK has to be set here for the mask colour to take effect in append_strip.
  UINT flags = ILC_COLOR24 | (mask == CLR_NONE ? 0 : ILC_MASK);
  // The bitmap's full height becomes the image height. The max avoids a division by zero, as
  // ImageList_Create refuses a cx of 0 only after its arguments are computed.
  HIMAGELIST list = ImageList_Create(cx, b->height(), flags, b->width() / std::max(1, cx), grow);
  // Adding fails when the bitmap is narrower than cx; the empty list is then destroyed.
  if (list && ImageList_AddMasked(list, bitmap, mask) < 0) {
    ImageList_Destroy(list);
    list = nullptr;
  }
  // The list holds its own copies of the pixels, so the bitmap can go on success and failure
  // alike.
  DeleteObject(bitmap);
  return list;
}
