// Shapes: rectangles, lines, polygons and ellipses with the current pen and brush, the classic
// three-dimensional edges, the focus rectangle, frame controls and single pixels. Lines are
// laid pixel by pixel so that they are as crisp as the classic look wants.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/gdi/objects.h"

namespace zelmor::gdi {

// Adds a rectangle to the current path without filling it; callers then fill or clip. Right and
// bottom are exclusive. With a matrix that only translates, the coordinates go to cairo as they
// are. Otherwise two opposite corners are transformed and rounded: at a scale of 1.5 with no
// offset, left 1 becomes 1.5 and snaps to 2, right 3 becomes 4.5 and snaps to 5. Rectangles that
// share an edge round it alike, so neither gap nor overlap appears between them.
void add_rectangle(cairo_t* cr, int left, int top, int right, int bottom) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xx == 1.0 && m.yy == 1.0 && m.xy == 0.0 && m.yx == 0.0) {
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    return;
  }
  // A scaled DC: place the edges on whole device pixels. The path keeps device coordinates,
  // so the matrix can be put back at once.
  auto snap = [](double device) { return std::floor(device + 0.5); };
  double l = snap(m.xx * left + m.xy * top + m.x0), t = snap(m.yx * left + m.yy * top + m.y0);
  double r = snap(m.xx * right + m.xy * bottom + m.x0), b = snap(m.yx * right + m.yy * bottom + m.y0);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, l, t, r - l, b - t);
  cairo_set_matrix(cr, &m);
}

void fill_rect(cairo_t* cr, int left, int top, int right, int bottom, COLORREF color) {
  // Empty and inverted rectangles are dropped here, so callers can pass insets that have crossed
  // over. Without the test, a negative width would still give cairo an area to fill.
  if (right <= left || bottom <= top) return;
  set_source(cr, color);
  add_rectangle(cr, left, top, right, bottom);
  // The fill consumes the path and uses whatever operator is set on the context, which is how
  // InvertRect turns this same function into an inversion.
  cairo_fill(cr);
}

namespace {

// The colour to fill with, or nothing for a null or hollow brush, which callers take as "skip the
// fill" and not as an error. The stock DC_BRUSH is recognised by object identity, because its
// colour lives in the DC's state and not in the brush.
std::optional<COLORREF> brush_color(const DcRecord* dc, const BrushObject* brush) {
  if (!brush || brush->hollow) return std::nullopt;
  if (brush == find_brush(reinterpret_cast<HBRUSH>(GetStockObject(DC_BRUSH))).get()) return dc->state.dc_brush_color;
  return brush->color;
}

// Whether the i-th pixel along a line of this pen style is drawn.
bool pen_pixel_on(int style, int i) {
  switch (style) {
    case PS_DOT: return i % 2 == 0;
    case PS_DASH: return i % 24 < 18;
    case PS_DASHDOT: return i % 24 < 12 || (i % 24 >= 18 && i % 24 < 20);
    case PS_DASHDOTDOT: return i % 24 < 12 || (i % 24 >= 16 && i % 24 < 18) || (i % 24 >= 20 && i % 24 < 22);
    default: return true;
  }
}

// Adds pixels to the path, merging horizontal and vertical runs into one rectangle each.
void add_pixels(cairo_t* cr, const std::vector<POINT>& pixels) {
  size_t i = 0;
  while (i < pixels.size()) {
    size_t j = i + 1;
    while (j < pixels.size() && pixels[j].y == pixels[i].y && std::abs(pixels[j].x - pixels[j - 1].x) == 1) ++j;
    if (j - i > 1) {
      LONG lo = std::min(pixels[i].x, pixels[j - 1].x), hi = std::max(pixels[i].x, pixels[j - 1].x);
      add_rectangle(cr, lo, pixels[i].y, hi + 1, pixels[i].y + 1);
      i = j;
      continue;
    }
    // A pixel with no neighbour in either direction leaves j at i + 1, so this branch also emits
    // lone pixels, as a rectangle of one by one.
    j = i + 1;
    while (j < pixels.size() && pixels[j].x == pixels[i].x && std::abs(pixels[j].y - pixels[j - 1].y) == 1) ++j;
    LONG lo = std::min(pixels[i].y, pixels[j - 1].y), hi = std::max(pixels[i].y, pixels[j - 1].y);
    add_rectangle(cr, pixels[i].x, lo, pixels[i].x + 1, hi + 1);
    i = j;
  }
}

// The pixels of a line from (x1, y1) up to, not including, (x2, y2).
void line_pixels(int x1, int y1, int x2, int y2, int style, int* counter, std::vector<POINT>* out) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    if (pen_pixel_on(style, (*counter)++)) out->push_back(POINT{x, y});
    // Both tests must use the error as it was before this step. When both hold, x and y move
    // together and the step is diagonal.
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

// Strokes segments with a pen; the last point of the chain is not drawn.
void stroke_segments(cairo_t* cr, const PenObject* pen, const POINT* points, int count, bool closed) {
  if (!pen || pen->style == PS_NULL || count < 2) return;
  set_source(cr, pen->color);
  int segments = closed ? count : count - 1;
  if (pen->width > 1) {
    cairo_set_line_width(cr, pen->width);
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    if (closed) cairo_close_path(cr);
    cairo_stroke(cr);
    return;
  }
  std::vector<POINT> pixels;
  int counter = 0;
  for (int i = 0; i < segments; ++i) {
    const POINT& a = points[i];
    // The modulo leads a closed chain's last segment back to the first point. As each segment
    // leaves out its own end, a corner is contributed by the segment that starts there and not by
    // the one that arrives.
    const POINT& b = points[(i + 1) % count];
    line_pixels(a.x, a.y, b.x, b.y, pen->style, &counter, &pixels);
  }
  add_pixels(cr, pixels);
  cairo_fill(cr);
}

// Puts the corners in order, so that callers may name any two opposite ones and the code after
// this can rely on left <= right and top <= bottom.
RECT normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

// One ring of an edge: the top and left sides in one colour, the bottom and right sides in
// another, which wins the two corners they share with the first. Shrinks the rectangle.
void edge_ring(cairo_t* cr, RECT* r, UINT sides, COLORREF top_left, COLORREF bottom_right) {
  if (sides & BF_LEFT) fill_rect(cr, r->left, r->top, r->left + 1, r->bottom, top_left);
  if (sides & BF_TOP) fill_rect(cr, r->left, r->top, r->right, r->top + 1, top_left);
  if (sides & BF_RIGHT) fill_rect(cr, r->right - 1, r->top, r->right, r->bottom, bottom_right);
  if (sides & BF_BOTTOM) fill_rect(cr, r->left, r->bottom - 1, r->right, r->bottom, bottom_right);
  if (sides & BF_LEFT) ++r->left;
  if (sides & BF_TOP) ++r->top;
  if (sides & BF_RIGHT) --r->right;
  if (sides & BF_BOTTOM) --r->bottom;
}

// Draws the outer ring, then the inner one, then the middle, each in what the previous step left
// of r, so the order cannot change. On return r is the interior, which the frame functions use to
// place their contents. BF_MONO takes precedence over BF_FLAT, and a raised bit over a sunken one
// in the same ring.
void draw_edge(cairo_t* cr, RECT* r, UINT edge, UINT flags) {
  // Keeps just the four side bits, as the flags also carry modifiers such as BF_SOFT and
  // BF_MIDDLE.
  UINT sides = flags & BF_RECT;
  bool soft = flags & BF_SOFT;
  if (edge & BDR_OUTER) {
    COLORREF tl, br;
    if (flags & BF_MONO) tl = br = sys_color(COLOR_WINDOWFRAME);
    else if (flags & BF_FLAT) tl = br = sys_color(COLOR_3DSHADOW);
    else if (edge & BDR_RAISEDOUTER)
      tl = sys_color(soft ? COLOR_3DHIGHLIGHT : COLOR_3DLIGHT), br = sys_color(COLOR_3DDKSHADOW);
    else tl = sys_color(soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW), br = sys_color(COLOR_3DHIGHLIGHT);
    edge_ring(cr, r, sides, tl, br);
  }
  if (edge & BDR_INNER) {
    COLORREF tl, br;
    if (flags & BF_MONO) tl = br = sys_color(COLOR_WINDOW);
    else if (flags & BF_FLAT) tl = br = sys_color(COLOR_3DFACE);
    else if (edge & BDR_RAISEDINNER)
      tl = sys_color(soft ? COLOR_3DLIGHT : COLOR_3DHIGHLIGHT), br = sys_color(COLOR_3DSHADOW);
    else tl = sys_color(soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW), br = sys_color(COLOR_3DLIGHT);
    edge_ring(cr, r, sides, tl, br);
  }
  if (flags & BF_MIDDLE) {
    fill_rect(cr, r->left, r->top, r->right, r->bottom, sys_color((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
  }
}

// Pixel art, one character per pixel: '#' is drawn, anything else is not.
void draw_pattern(cairo_t* cr, int x, int y, const char* const* rows, int count, COLORREF color) {
  std::vector<POINT> pixels;
  for (int row = 0; row < count; ++row) {
    for (int col = 0; rows[row][col]; ++col) {
      if (rows[row][col] == '#') pixels.push_back(POINT{x + col, y + row});
    }
  }
  set_source(cr, color);
  add_pixels(cr, pixels);
  cairo_fill(cr);
}

// A solid triangle pointing in a direction, centred in a rectangle; height rows of 2h-1 down to
// 1. On a scaled DC it is laid out in device pixels, so that it stays a clean triangle with
// rows one device pixel high.
void draw_arrow(cairo_t* cr, const RECT& logical, UINT direction, int shift, COLORREF color) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  auto device = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
  RECT r{device(m.xx * logical.left + m.x0), device(m.yy * logical.top + m.y0), device(m.xx * logical.right + m.x0),
         device(m.yy * logical.bottom + m.y0)};
  // The shift is in logical units and must be scaled like the rectangle. A shift of 1 becomes 2
  // device pixels at a scale of 1.5 but stays 1 at 1.25.
  shift = device(shift * m.xx);
  int side = std::min(r.right - r.left, r.bottom - r.top);
  // About a quarter of the shorter side, but at least 2 so that a tiny button still shows a
  // triangle. A side of 16 gives h = 4 and rows of 7, 5, 3 and 1 pixels.
  int h = std::max(2, (side + 2) / 4);
  int cx = (r.left + r.right) / 2 + shift, cy = (r.top + r.bottom) / 2 + shift;
  cairo_identity_matrix(cr);
  set_source(cr, color);
  for (int i = 0; i < h; ++i) {
    int half = h - 1 - i;  // rows from the base to the tip
    switch (direction) {
      case DFCS_SCROLLUP: cairo_rectangle(cr, cx - half, cy + h / 2 - i, 2 * half + 1, 1); break;
      case DFCS_SCROLLLEFT: cairo_rectangle(cr, cx + h / 2 - i, cy - half, 1, 2 * half + 1); break;
      case DFCS_SCROLLRIGHT: cairo_rectangle(cr, cx - h / 2 + i, cy - half, 1, 2 * half + 1); break;
      // Down is the default, so a direction without a case of its own also gives a downward arrow.
      default: cairo_rectangle(cr, cx - half, cy - h / 2 + i, 2 * half + 1, 1); break;
    }
  }
  cairo_fill(cr);
  // The matrix was replaced by the identity for the device-pixel rows and must go back, or later
  // drawing on this context would be unscaled and misplaced.
  cairo_set_matrix(cr, &m);
}

// Takes the rectangle by value because draw_edge shrinks it; the arrow is then centred in the
// interior and the caller's rectangle stays as it was.
void frame_scroll(cairo_t* cr, RECT r, UINT state) {
  UINT direction = state & 0x000F;
  if (direction == DFCS_SCROLLSIZEGRIP) {
    fill_rect(cr, r.left, r.top, r.right, r.bottom, sys_color(COLOR_3DFACE));
    for (int i = 0; i < 3; ++i) {
      for (int d = 0; d < std::min(r.right - r.left, r.bottom - r.top) - 4 * i - 2; ++d) {
        // Diagonal grooves from the bottom-right corner.
        int off = 4 * i + 2;
        fill_rect(cr, r.right - off - d, r.bottom - 1 - d, r.right - off - d + 1, r.bottom - d,
                  sys_color(COLOR_3DHIGHLIGHT));
      }
    }
    return;
  }
  bool pushed = state & DFCS_PUSHED;
  draw_edge(cr, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | (pushed ? BF_FLAT : BF_SOFT));
  if (direction == DFCS_SCROLLCOMBOBOX) direction = DFCS_SCROLLDOWN;
  int shift = pushed ? 1 : 0;
  if (state & DFCS_INACTIVE) {
    // The disabled arrow is embossed: the highlight goes first, one unit further right and down,
    // and the shadow-coloured arrow then covers all but its lower right rim.
    draw_arrow(cr, r, direction, shift + 1, sys_color(COLOR_3DHIGHLIGHT));
    draw_arrow(cr, r, direction, shift, sys_color(COLOR_3DSHADOW));
  } else {
    draw_arrow(cr, r, direction, shift, sys_color(COLOR_BTNTEXT));
  }
}

void frame_check(cairo_t* cr, const RECT& r, UINT state) {
  int side = std::min(r.right - r.left, r.bottom - r.top);
  // A square as large as fits, at the left and centred vertically. For {0,0,20,13} the side is 13
  // and the box {0,0,13,13}; the sunken edge then shrinks it to {2,2,11,11}, and the 7 by 7 tick
  // starts at x = 2 + (9 - 7) / 2 = 3.
  RECT box{r.left, r.top + (r.bottom - r.top - side) / 2, r.left + side, r.top + (r.bottom - r.top - side) / 2 + side};
  draw_edge(cr, &box, EDGE_SUNKEN, BF_RECT);
  bool grey = state & (DFCS_INACTIVE | DFCS_PUSHED);
  fill_rect(cr, box.left, box.top, box.right, box.bottom, sys_color(grey ? COLOR_3DFACE : COLOR_WINDOW));
  if (!(state & DFCS_CHECKED)) return;
  static const char* const kTick[] = {
      "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
  };
  int x = box.left + (box.right - box.left - 7) / 2, y = box.top + (box.bottom - box.top - 7) / 2;
  draw_pattern(cr, x, y, kTick, 7, sys_color((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

// The classic radio button: two rings split between a dark top-left and a light bottom-right,
// a white interior and a dot when checked. Laid out on a 12 x 12 grid scaled to the rectangle
// in device pixels, so that it is round at any scale.
void frame_radio(cairo_t* cr, const RECT& logical, UINT state) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  auto device = [](double v) { return static_cast<LONG>(std::floor(v + 0.5)); };
  RECT r{device(m.xx * logical.left + m.x0), device(m.yy * logical.top + m.y0), device(m.xx * logical.right + m.x0),
         device(m.yy * logical.bottom + m.y0)};
  cairo_identity_matrix(cr);
  int side = std::min(r.right - r.left, r.bottom - r.top);
  int x0 = r.left, y0 = r.top + (r.bottom - r.top - side) / 2;
  double c = side / 2.0, unit = side / 12.0;
  bool grey = state & (DFCS_INACTIVE | DFCS_PUSHED);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // The pixel centre's offset from the middle, in units of a twelfth of the side. At side 12,
      // pixel (0,6) gives dx = -5.5 and dy = 0.5, a distance of about 5.52, so it lies in the
      // outer ring on its dark half. A side of zero never gets here, so unit is not a zero
      // divisor.
      double dx = (x + 0.5 - c) / unit, dy = (y + 0.5 - c) / unit;
      double d = std::sqrt(dx * dx + dy * dy);
      bool top_left = dx + dy <= 0;
      int index = -1;
      if (d > 6.05) continue;
      if (d > 5.0) index = top_left ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT;
      else if (d > 3.9) index = top_left ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
      else if ((state & DFCS_CHECKED) && std::abs(dx) + std::abs(dy) <= 2.5)
        index = (state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT;
      else index = grey ? COLOR_3DFACE : COLOR_WINDOW;
      // The matrix is the identity here, so each rectangle covers exactly one device pixel.
      fill_rect(cr, x0 + x, y0 + y, x0 + x + 1, y0 + y + 1, sys_color(index));
    }
  }
  cairo_set_matrix(cr, &m);
}

// The push button is tested first, then the radio kinds. The check box has to be the fallback
// because DFCS_BUTTONCHECK is zero and cannot be tested as a bit.
void frame_button(cairo_t* cr, RECT r, UINT state) {
  if (state & DFCS_BUTTONPUSH) {
    if (state & DFCS_PUSHED) draw_edge(cr, &r, EDGE_SUNKEN, BF_RECT | BF_MIDDLE | BF_SOFT);
    else draw_edge(cr, &r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
  } else if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
    frame_radio(cr, r, state);
  } else {
    frame_check(cr, r, state);
  }
}

// The dotted focus rectangle of a scaled DC, laid on device pixels: square dots as wide as
// the scale's whole part, every other one along the border, the same at every position so
// that drawing it twice restores what was there.
void focus_dots_on_device(cairo_t* cr, const RECT& r, double scale) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  auto device = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
  int left = device(m.xx * r.left + m.x0), top = device(m.yy * r.top + m.y0);
  int right = device(m.xx * r.right + m.x0), bottom = device(m.yy * r.bottom + m.y0);
  int dot = std::max(1, static_cast<int>(std::floor(scale)));
  // With a width of 11 and dots of 2 there are 5 columns, at 0, 2, 4, 6 and then 9, as the last
  // one is moved to the right edge. At least one column and row remain however small the rectangle
  // is.
  int columns = std::max(1, (right - left) / dot), rows = std::max(1, (bottom - top) / dot);
  // The last column and row sit against the right and bottom edges.
  auto column_x = [&](int i) { return i == columns - 1 ? right - dot : left + i * dot; };
  auto row_y = [&](int j) { return j == rows - 1 ? bottom - dot : top + j * dot; };
  cairo_identity_matrix(cr);
  auto cell = [&](int i, int j) {
    if ((i + j) % 2 == 0) cairo_rectangle(cr, column_x(i), row_y(j), dot, dot);
  };
  for (int i = 0; i < columns; ++i) {
    cell(i, 0);
    if (rows > 1) cell(i, rows - 1);
  }
  // The first and last rows already include the corners, so the sides run between them.
  for (int j = 1; j < rows - 1; ++j) {
    cell(0, j);
    if (columns > 1) cell(columns - 1, j);
  }
  cairo_set_matrix(cr, &m);
  // Difference with white turns each channel v into 255 - v, so a second identical call brings the
  // old value back. The operator is reset afterwards so that later drawing does not invert too.
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  set_source(cr, RGB(255, 255, 255));
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Two by two pixels, opaque at the top left and the bottom right, repeated.
cairo_pattern_t* focus_checker() {
  static cairo_pattern_t* pattern = [] {
    cairo_surface_t* cells = cairo_image_surface_create(CAIRO_FORMAT_A8, 2, 2);
    // Cairo requires a flush before the bytes are touched directly and a mark_dirty after, or it
    // may miss the change. The rows are addressed through the stride, which can be wider than the
    // two pixels.
    cairo_surface_flush(cells);
    unsigned char* data = cairo_image_surface_get_data(cells);
    int stride = cairo_image_surface_get_stride(cells);
    data[0] = 0xFF, data[1] = 0;
    data[stride] = 0, data[stride + 1] = 0xFF;
    cairo_surface_mark_dirty(cells);
    cairo_pattern_t* p = cairo_pattern_create_for_surface(cells);
    // The pattern holds its own reference to the surface, so this one can go.
    cairo_surface_destroy(cells);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
    return p;
  }();
  return pattern;
}

}  // namespace

}  // namespace zelmor::gdi

using namespace zelmor::gdi;

// A hollow brush counts as success with nothing drawn; zero is returned only for a missing DC,
// rectangle, brush or drawing context. The shared pointer b keeps the brush alive while its colour
// is read.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DcRecord* dc = find_dc(hdc);
  std::shared_ptr<BrushObject> b = brush_argument(brush);
  if (!dc || !rect || !b) return 0;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return 0;
  if (std::optional<COLORREF> color = brush_color(dc, b.get())) {
    fill_rect(cr, rect->left, rect->top, rect->right, rect->bottom, *color);
  }
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DcRecord* dc = find_dc(hdc);
  std::shared_ptr<BrushObject> b = brush_argument(brush);
  if (!dc || !rect || !b) return 0;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return 0;
  std::optional<COLORREF> color = brush_color(dc, b.get());
  // edge_ring tests its strips and not the whole rectangle, so an empty one has to be turned away
  // here.
  if (!color || rect->right <= rect->left || rect->bottom <= rect->top) return 1;
  RECT r = *rect;
  edge_ring(cr, &r, BF_RECT, *color, *color);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !rect) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  fill_rect(cr, rect->left, rect->top, rect->right, rect->bottom, RGB(255, 255, 255));
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DcRecord* dc = find_dc(hdc);
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  RECT r = normalized(left, top, right, bottom);
  const PenObject* pen = dc->state.pen.get();
  bool outline = pen && pen->style != PS_NULL;
  if (std::optional<COLORREF> fill = brush_color(dc, dc->state.brush.get())) {
    int inset = outline ? pen->width : 0;
    // Without an outline the fill stops one pixel short at the right and bottom.
    if (outline) fill_rect(cr, r.left + inset, r.top + inset, r.right - inset, r.bottom - inset, *fill);
    else fill_rect(cr, r.left, r.top, r.right - 1, r.bottom - 1, *fill);
  }
  if (outline && r.right > r.left && r.bottom > r.top) {
    if (pen->width > 1 || pen->style != PS_SOLID) {
      // Right and bottom are exclusive, so the outline's last pixels are one less. A solid
      // one-pixel pen takes the cheaper edge_ring path with the unreduced rectangle, as edge_ring
      // subtracts the one itself.
      POINT corners[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
      stroke_segments(cr, pen, corners, 4, true);
    } else {
      RECT frame = r;
      edge_ring(cr, &frame, BF_RECT, pen->color, pen->color);
    }
  }
  return TRUE;
}

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  DcRecord* dc = find_dc(hdc);
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  RECT r = normalized(left, top, right, bottom);
  // The radii are measured between pixel centres, so that the outline runs through the border
  // pixels. A width of 11 gives rx = 5 around a centre at left + 5.5.
  double rx = (r.right - r.left - 1) / 2.0, ry = (r.bottom - r.top - 1) / 2.0;
  // A zero radius would make the scaling matrix singular, which puts a cairo context into an error
  // state that sticks.
  if (rx <= 0 || ry <= 0) return TRUE;
  // The scale is confined to building the path, so the pen later strokes with an even width and
  // not one stretched with the ellipse. It is called again for the outline because cairo_fill
  // clears the path.
  auto path = [&] {
    CairoSave saved(cr);
    cairo_translate(cr, r.left + 0.5 + rx, r.top + 0.5 + ry);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * G_PI);
  };
  if (std::optional<COLORREF> fill = brush_color(dc, dc->state.brush.get())) {
    path();
    set_source(cr, *fill);
    cairo_fill(cr);
  }
  const PenObject* pen = dc->state.pen.get();
  if (pen && pen->style != PS_NULL) {
    path();
    set_source(cr, pen->color);
    cairo_set_line_width(cr, pen->width);
    cairo_stroke(cr);
  }
  return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->state.position;
  dc->state.position = POINT{x, y};
  return TRUE;
}

// The end point is left out with a one-pixel pen but becomes the new position, so a following
// LineTo starts by drawing it. The position moves even if the pen draws nothing. The dash pattern
// starts afresh with each call.
BOOL LineTo(HDC hdc, int x, int y) {
  DcRecord* dc = find_dc(hdc);
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  POINT points[] = {dc->state.position, POINT{x, y}};
  stroke_segments(cr, dc->state.pen.get(), points, 2, false);
  dc->state.position = POINT{x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !position) return FALSE;
  *position = dc->state.position;
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  DcRecord* dc = find_dc(hdc);
  if (!points || count < 2) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  stroke_segments(cr, dc->state.pen.get(), points, count, false);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  DcRecord* dc = find_dc(hdc);
  if (!points || count < 2) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  if (std::optional<COLORREF> fill = brush_color(dc, dc->state.brush.get())) {
    // Even-odd leaves areas that are enclosed twice unfilled, such as the centre of a five-pointed
    // star drawn in one go.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
    for (int i = 1; i < count; ++i) cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
    cairo_close_path(cr);
    set_source(cr, *fill);
    cairo_fill(cr);
    // Back to the winding rule, which the pixel rectangles of stroke_segments depend on: under
    // even-odd, overlapping ones would cancel out where lines cross.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  }
  stroke_segments(cr, dc->state.pen.get(), points, count, true);
  return TRUE;
}

BOOL DrawEdge(HDC hdc, LPRECT rect, UINT edge, UINT flags) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !rect) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  // The edge is drawn on a copy, since draw_edge shrinks its rectangle; the caller sees the
  // interior only by asking with BF_ADJUST. EDGE_RAISED with BF_RECT moves each side in by 2.
  RECT r = *rect;
  draw_edge(cr, &r, edge, flags);
  if (flags & BF_ADJUST) *rect = r;
  return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* rect) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !rect) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  RECT r = *rect;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  if (dc->scale != 1.0) {
    focus_dots_on_device(cr, r, dc->scale);
    return TRUE;
  }
  // Every other pixel of the border, by the parity of x + y so that no corner is inverted twice:
  // the border's four strips, inverted through a two-by-two checker that starts at the corner.
  cairo_save(cr);
  add_rectangle(cr, r.left, r.top, r.right, r.top + 1);
  // The guards keep thin rectangles right: one pixel high has just the top strip, two high has no
  // side strips, and one wide has just the left one.
  if (r.bottom - 1 > r.top) add_rectangle(cr, r.left, r.bottom - 1, r.right, r.bottom);
  if (r.bottom - r.top > 2) {
    add_rectangle(cr, r.left, r.top + 1, r.left + 1, r.bottom - 1);
    if (r.right - 1 > r.left) add_rectangle(cr, r.right - 1, r.top + 1, r.right, r.bottom - 1);
  }
  cairo_clip(cr);
  cairo_pattern_t* checker = focus_checker();
  cairo_matrix_t at;
  // A pattern matrix maps from user space to pattern space, hence the negative offsets: the
  // rectangle's corner lands on cell (0,0), which is opaque.
  cairo_matrix_init_translate(&at, -r.left, -r.top);
  cairo_pattern_set_matrix(checker, &at);
  cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  set_source(cr, RGB(255, 255, 255));
  cairo_mask(cr, checker);
  // Undoes the clip, the operator and the source together.
  cairo_restore(cr);
  return TRUE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT rect, UINT type, UINT state) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !rect) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  switch (type) {
    case DFC_SCROLL: frame_scroll(cr, *rect, state); return TRUE;
    case DFC_BUTTON: frame_button(cr, *rect, state); return TRUE;
    default: return FALSE;
  }
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DcRecord* dc = find_dc(hdc);
  cairo_t* cr = begin_draw(dc);
  if (!cr) return CLR_INVALID;
  // The top byte is not part of the colour. Masking it also keeps a successful result from ever
  // equalling CLR_INVALID.
  fill_rect(cr, x, y, x + 1, y + 1, color & 0x00FFFFFF);
  return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return CLR_INVALID;
  // The point is converted in two stages: surface coordinates for the test against the clip, then
  // target pixels for the read. The bounds test must follow the second conversion, because it
  // guards the pointer arithmetic below.
  POINT p = to_surface(dc, POINT{x, y});
  if (!dc->state.clip.contains(p.x, p.y)) return CLR_INVALID;
  cairo_surface_t* target = dc_target(dc);
  if (!target) return CLR_INVALID;
  p = to_target_pixel(dc, p);
  int w = cairo_image_surface_get_width(target), h = cairo_image_surface_get_height(target);
  if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return CLR_INVALID;
  const unsigned char* data = cairo_image_surface_get_data(target);
  int stride = cairo_image_surface_get_stride(target);
  return argb_to_colorref(*reinterpret_cast<const std::uint32_t*>(data + p.y * stride + p.x * 4));
}
