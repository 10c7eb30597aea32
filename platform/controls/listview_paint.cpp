// Painting the list view: the visible rows cell by cell under the custom-draw protocol, grid
// lines, the focus rectangle, and the list's own scroll bars in the non-client area.
//
// Custom draw, per paint:
//   CDDS_PREPAINT                 answer CDRF_NOTIFYITEMDRAW asks for the item stages,
//                                 CDRF_NOTIFYPOSTPAINT for CDDS_POSTPAINT, CDRF_SKIPDEFAULT
//                                 paints no rows.
//   CDDS_ITEMPREPAINT (each row)  clrText / clrTextBk and uItemState (clear CDIS_SELECTED to
//                                 paint a selected row as unselected) apply to the row; answers
//                                 CDRF_NEWFONT (the font left in the DC paints the row),
//                                 CDRF_SKIPDEFAULT, CDRF_NOTIFYSUBITEMDRAW, CDRF_NOTIFYPOSTPAINT.
//   CDDS_ITEMPREPAINT|CDDS_SUBITEM (each cell, when asked) the list font is in the DC again and
//                                 the colours are the list's; CDRF_NEWFONT and the colours
//                                 written apply to that cell only.
//   CDDS_ITEMPOSTPAINT, CDDS_POSTPAINT when asked, after the row or after everything.
// Any notification may destroy the list; painting stops there.
#include <algorithm>

#include "platform/controls/listview_state.h"
#include "platform/gdi/gdi.h"

namespace zelmor::listview {

HFONT font_of(const ListState* st) {
  return st->font ? st->font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

COLORREF resolved_bk_color(const ListState* st) {
  return st->bk_color == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : st->bk_color;
}

COLORREF resolved_text_color(const ListState* st) {
  return st->text_color == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : st->text_color;
}

COLORREF resolved_text_bk_color(const ListState* st) {
  return st->text_bk_color == CLR_DEFAULT ? resolved_bk_color(st) : st->text_bk_color;
}

namespace {

// Space between a cell's edge and its text: the label sits close to its image.
constexpr int kLabelPadding = 2;
constexpr int kSubItemPadding = 6;

// What one paint knows besides the state.
struct Painter {
  HWND hwnd;
  const ListState* st;
  HDC dc;
  RECT update;
  bool focused;
  bool enabled;
  bool gridlines;
  bool full_row;
};

// The colours and font a cell is painted with.
struct CellLook {
  HFONT font;
  COLORREF text;
  COLORREF back;  // CLR_NONE: leave the background
  bool selected;  // shown selected (highlight or, without the focus, button face)
};

bool overlaps(const RECT& a, const RECT& b) {
  RECT r;
  return IntersectRect(&r, &a, &b) != FALSE;
}

void fill(HDC dc, const RECT& r, COLORREF colour) {
  if (colour == CLR_NONE || IsRectEmpty(&r)) return;
  // The DC's own brush takes any colour without making a brush per cell.
  SetDCBrushColor(dc, colour);
  FillRect(dc, &r, reinterpret_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

LRESULT custom_draw(const Painter& p, NMLVCUSTOMDRAW* nm, DWORD stage) {
  nm->nmcd.dwDrawStage = stage;
  nm->nmcd.hdc = p.dc;
  return notify(p.hwnd, &nm->nmcd.hdr, NM_CUSTOMDRAW);
}

COLORREF text_colour(const Painter& p, COLORREF asked) {
  if (!p.enabled) return GetSysColor(COLOR_GRAYTEXT);
  return asked == CLR_DEFAULT ? resolved_text_color(p.st) : asked;
}

COLORREF back_colour(const Painter& p, COLORREF asked) {
  return asked == CLR_DEFAULT ? resolved_text_bk_color(p.st) : asked;
}

// A selected cell shows the highlight while the list has the focus; without it, only with
// LVS_SHOWSELALWAYS and in the button face colour, else as the custom colours say.
CellLook selected_look(const Painter& p, CellLook look) {
  if (!look.selected) return look;
  if (p.focused) {
    look.text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    look.back = GetSysColor(COLOR_HIGHLIGHT);
  } else {
    look.back = GetSysColor(COLOR_BTNFACE);
  }
  return look;
}

UINT text_alignment(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
  }
}

void draw_text(const Painter& p, const char* text, RECT r, int fmt, const CellLook& look) {
  SelectObject(p.dc, look.font);
  SetTextColor(p.dc, look.text);
  SetBkMode(p.dc, TRANSPARENT);
  DrawText(p.dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX | text_alignment(fmt));
}

// The part of a cell inside the grid lines.
RECT inside_grid(const Painter& p, RECT r) {
  if (p.gridlines) {
    r.right = std::max(r.left, r.right - 1);
    r.bottom = std::max(r.top, r.bottom - 1);
  }
  return r;
}

void draw_label_cell(const Painter& p, int row, RECT cell, const CellLook& look) {
  const RowRecord& rec = p.st->rows[static_cast<size_t>(row)];
  RECT inner = inside_grid(p, cell);
  RECT label = label_rect(p.hwnd, p.st, row);
  label.right = inner.right;
  label.bottom = inner.bottom;
  // Without full-row selection only the label shows the selection.
  CellLook plain = look;
  plain.selected = false;
  CellLook shown = selected_look(p, look);
  fill(p.dc, inner, p.full_row ? shown.back : plain.back);
  if (!p.full_row) fill(p.dc, label, shown.back);
  HIMAGELIST images = p.st->images[LVSIL_SMALL];
  if (images && rec.image >= 0) {
    RECT icon = icon_rect(p.hwnd, p.st, row);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(images, &cx, &cy);
    int saved = SaveDC(p.dc);
    IntersectClipRect(p.dc, inner.left, inner.top, inner.right, inner.bottom);
    ImageList_Draw(images, rec.image, p.dc, icon.left, icon.top + (icon.bottom - icon.top - cy) / 2, ILD_TRANSPARENT);
    RestoreDC(p.dc, saved);
  }
  RECT text = label;
  text.left += kLabelPadding;
  text.right -= kLabelPadding;
  draw_text(p, rec.texts.get(0), text, LVCFMT_LEFT, shown);
}

void draw_sub_item_cell(const Painter& p, int row, int column, RECT cell, const CellLook& look) {
  const RowRecord& rec = p.st->rows[static_cast<size_t>(row)];
  RECT inner = inside_grid(p, cell);
  CellLook shown = p.full_row ? selected_look(p, look) : CellLook{look.font, look.text, look.back, false};
  fill(p.dc, inner, shown.back);
  RECT text = inner;
  InflateRect(&text, -kSubItemPadding, 0);
  draw_text(p, rec.texts.get(column), text, p.st->columns[static_cast<size_t>(column)].fmt, shown);
}

// Paints one cell, asking the parent first when it wants the cells; false when the list went away.
bool paint_cell(const Painter& p, NMLVCUSTOMDRAW* nm, int row, int column, bool ask, CellLook look) {
  RECT cell = cell_rect(p.hwnd, p.st, row, column);
  if (!overlaps(cell, p.update)) return true;
  LRESULT answer = CDRF_DODEFAULT;
  if (ask) {
    SelectObject(p.dc, font_of(p.st));
    nm->nmcd.rc = cell;
    nm->iSubItem = column;
    nm->clrText = resolved_text_color(p.st);
    nm->clrTextBk = resolved_text_bk_color(p.st);
    answer = custom_draw(p, nm, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
    if (!IsWindow(p.hwnd)) return false;
    look.font = (answer & CDRF_NEWFONT) ? reinterpret_cast<HFONT>(GetCurrentObject(p.dc, OBJ_FONT)) : font_of(p.st);
    look.text = text_colour(p, nm->clrText);
    look.back = back_colour(p, nm->clrTextBk);
  }
  if (!(answer & CDRF_SKIPDEFAULT)) {
    if (column == 0) {
      draw_label_cell(p, row, cell, look);
    } else {
      draw_sub_item_cell(p, row, column, cell, look);
    }
  }
  if (answer & CDRF_NOTIFYPOSTPAINT) {
    custom_draw(p, nm, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM);
    if (!IsWindow(p.hwnd)) return false;
  }
  return true;
}

void draw_focus(const Painter& p, int row) {
  if (!p.focused || row != p.st->focus_row) return;
  RECT r = p.full_row ? row_bounds(p.hwnd, p.st, row) : label_rect(p.hwnd, p.st, row);
  r = inside_grid(p, r);
  SetTextColor(p.dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(p.dc, GetSysColor(COLOR_WINDOW));
  DrawFocusRect(p.dc, &r);
}

bool paint_row(const Painter& p, int row, bool ask_items) {
  const RowRecord& rec = p.st->rows[static_cast<size_t>(row)];
  NMLVCUSTOMDRAW nm{};
  nm.nmcd.rc = row_bounds(p.hwnd, p.st, row);
  nm.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
  nm.nmcd.uItemState =
      ((rec.state & LVIS_SELECTED) ? CDIS_SELECTED : 0) | ((p.focused && row == p.st->focus_row) ? CDIS_FOCUS : 0);
  nm.nmcd.lItemlParam = rec.param;
  nm.clrText = resolved_text_color(p.st);
  nm.clrTextBk = resolved_text_bk_color(p.st);
  LRESULT answer = CDRF_DODEFAULT;
  SelectObject(p.dc, font_of(p.st));
  if (ask_items) {
    answer = custom_draw(p, &nm, CDDS_ITEMPREPAINT);
    if (!IsWindow(p.hwnd)) return false;
  }
  if (!(answer & CDRF_SKIPDEFAULT)) {
    bool selectable = p.focused || (GetWindowLong(p.hwnd, GWL_STYLE) & LVS_SHOWSELALWAYS);
    CellLook look{};
    look.font = (answer & CDRF_NEWFONT) ? reinterpret_cast<HFONT>(GetCurrentObject(p.dc, OBJ_FONT)) : font_of(p.st);
    look.text = text_colour(p, nm.clrText);
    look.back = back_colour(p, nm.clrTextBk);
    look.selected = selectable && (nm.nmcd.uItemState & CDIS_SELECTED);
    bool ask_cells = (answer & CDRF_NOTIFYSUBITEMDRAW) != 0;
    for (int c = 0; c < static_cast<int>(p.st->columns.size()); ++c) {
      if (!paint_cell(p, &nm, row, c, ask_cells, look)) return false;
      if (!is_row(p.st, row)) return true;
    }
    draw_focus(p, row);
  }
  if (answer & CDRF_NOTIFYPOSTPAINT) {
    nm.nmcd.rc = row_bounds(p.hwnd, p.st, row);
    nm.iSubItem = 0;
    custom_draw(p, &nm, CDDS_ITEMPOSTPAINT);
    if (!IsWindow(p.hwnd)) return false;
  }
  return true;
}

// Grid lines run down the columns and across the rows for the whole height of the list, as
// far as the columns reach.
void paint_grid(const Painter& p) {
  RECT area = rows_area(p.hwnd, p.st);
  LONG right = std::min<LONG>(area.right, total_width(p.st) - p.st->scroll_x);
  HBRUSH line = GetSysColorBrush(COLOR_BTNFACE);
  int h = std::max(1, p.st->row_height);
  for (LONG y = area.top + h - 1; y < area.bottom; y += h) {
    RECT r{area.left, y, right, y + 1};
    FillRect(p.dc, &r, line);
  }
  LONG x = -p.st->scroll_x;
  for (const Column& c : p.st->columns) {
    x += c.width;
    RECT r{x - 1, area.top, x, area.bottom};
    if (r.left >= area.right) break;
    FillRect(p.dc, &r, line);
  }
}

bool paint_rows(const Painter& p, bool ask_items) {
  int first, last;
  visible_rows(p.hwnd, p.st, &first, &last);
  for (int row = first; row < last && row < row_count(p.st); ++row) {
    if (!overlaps(row_bounds(p.hwnd, p.st, row), p.update)) continue;
    if (!paint_row(p, row, ask_items)) return false;
  }
  if (p.gridlines) paint_grid(p);
  return true;
}

}  // namespace

void paint(HWND hwnd, ListState* st) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  Painter p{hwnd,
            st,
            dc,
            ps.rcPaint,
            GetFocus() == hwnd,
            IsWindowEnabled(hwnd) != FALSE,
            (st->ex_style & LVS_EX_GRIDLINES) != 0,
            (st->ex_style & LVS_EX_FULLROWSELECT) != 0};
  COLORREF bk = resolved_bk_color(st);
  fill(dc, ps.rcPaint, bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : bk);
  SelectObject(dc, font_of(st));
  NMLVCUSTOMDRAW nm{};
  GetClientRect(hwnd, &nm.nmcd.rc);
  nm.clrText = resolved_text_color(st);
  nm.clrTextBk = resolved_text_bk_color(st);
  LRESULT answer = custom_draw(p, &nm, CDDS_PREPAINT);
  bool alive = IsWindow(hwnd) != FALSE;
  if (alive && !(answer & CDRF_SKIPDEFAULT)) alive = paint_rows(p, (answer & CDRF_NOTIFYITEMDRAW) != 0);
  if (alive && (answer & CDRF_NOTIFYPOSTPAINT)) {
    NMLVCUSTOMDRAW post{};
    GetClientRect(hwnd, &post.nmcd.rc);
    custom_draw(p, &post, CDDS_POSTPAINT);
  }
  EndPaint(hwnd, &ps);
}

// ---------------------------------------------------------------------------------------------
// Scroll bars, drawn in the window's own coordinates.

namespace {

RECT to_window(RECT r, POINT offset) {
  OffsetRect(&r, offset.x, offset.y);
  return r;
}

void paint_arrow(HDC dc, RECT r, UINT kind, bool pressed, bool inactive) {
  DrawFrameControl(dc, &r, DFC_SCROLL, kind | (pressed ? DFCS_PUSHED | DFCS_FLAT : 0) | (inactive ? DFCS_INACTIVE : 0));
}

void paint_bar(HDC dc, const ListState* st, const BarGeometry& g, bool vertical, POINT offset) {
  bool inactive = IsRectEmpty(&g.thumb);
  bool mine = st->bar.part != BarPart::none && st->bar.vertical == vertical;
  paint_arrow(dc, to_window(g.arrow_up, offset), vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT,
              mine && st->bar.part == BarPart::line_up, inactive);
  paint_arrow(dc, to_window(g.arrow_down, offset), vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT,
              mine && st->bar.part == BarPart::line_down, inactive);
  RECT track = to_window(g.track, offset);
  FillRect(dc, &track, reinterpret_cast<HBRUSH>(COLOR_SCROLLBAR + 1));
  if (inactive) return;
  RECT thumb = to_window(g.thumb, offset);
  FillRect(dc, &thumb, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT);
}

}  // namespace

void paint_scroll_bars(HWND hwnd, const ListState* st) {
  BarGeometry v = bar_geometry(hwnd, st, true);
  BarGeometry h = bar_geometry(hwnd, st, false);
  if (!v.shown && !h.shown) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  RECT insets = nonclient_insets(hwnd);
  POINT offset{insets.left, insets.top};
  if (v.shown) paint_bar(dc, st, v, true, offset);
  if (h.shown) paint_bar(dc, st, h, false, offset);
  if (v.shown && h.shown) {
    RECT corner = to_window(RECT{v.bar.left, h.bar.top, v.bar.right, h.bar.bottom}, offset);
    FillRect(dc, &corner, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  }
  ReleaseDC(hwnd, dc);
}

}  // namespace zelmor::listview
