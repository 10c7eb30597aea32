// The combo box's geometry and painting: the field with its sunken edge and arrow button, the
// selected text of a drop-down list, the list of CBS_SIMPLE and the dropped list's window.
#include <algorithm>

#include "platform/controls/combobox_state.h"
#include "platform/gdi/gdi.h"

namespace zelmor::combo {

namespace {

constexpr int kEdge = 2;        // the sunken edge around the field and the simple list
constexpr int kListBorder = 1;  // WS_BORDER of the dropped list's window

HFONT font_of(const ComboState& s) {
  return s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

RECT deflated(RECT r, int by) {
  InflateRect(&r, -by, -by);
  return r;
}

// A drop-down list shows its selected row's text in the field, in the highlight colours with
// a focus rectangle while the combo box has the focus.
void paint_selected_text(HDC dc, const ComboState& s, const ComboGeometry& g, bool enabled) {
  bool lit = s.focus_inside && enabled;
  if (lit) FillRect(dc, &g.text, GetSysColorBrush(COLOR_HIGHLIGHT));
  int colour = !enabled ? COLOR_GRAYTEXT : (lit ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  SetTextColor(dc, GetSysColor(colour));
  SetBkMode(dc, TRANSPARENT);
  if (const listbox::Row* row = s.rows.at(s.selected)) {
    RECT text = g.text;
    text.left += 2;
    DrawText(dc, row->text.c_str(), static_cast<int>(row->text.size()), &text,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (lit) DrawFocusRect(dc, &g.text);
}

void paint_simple_list(HDC dc, const ComboState& s, const ComboGeometry& g, bool enabled) {
  RECT edge = g.list;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  listbox::RowPaint how;
  how.highlighted = s.selected;
  how.enabled = enabled;
  paint_list(dc, list_layout(s), s.rows, how);
}

}  // namespace

ComboGeometry combo_geometry(const ComboState& s) {
  RECT client;
  GetClientRect(s.hwnd, &client);
  ComboGeometry g;
  bool simple = s.is_simple();
  g.field = RECT{0, 0, client.right, simple ? std::min<LONG>(client.bottom, s.field_height) : client.bottom};
  RECT inner = deflated(g.field, kEdge);
  if (!simple) {
    g.button = RECT{std::max<LONG>(inner.left, inner.right - GetSystemMetrics(SM_CXVSCROLL)), inner.top, inner.right,
                    inner.bottom};
  }
  g.text = RECT{inner.left + 1, inner.top + 1, simple ? inner.right - 1 : g.button.left - 1, inner.bottom - 1};
  if (simple) g.list = RECT{0, g.field.bottom, client.right, std::max(g.field.bottom, client.bottom)};
  return g;
}

int window_height_for_field(const ComboState& s) {
  RECT in = nonclient_insets(s.hwnd);
  return s.field_height + in.top + in.bottom;
}

// As many rows as fit in the height the combo box was given, less its field, at most all rows
// and at least one; above the field when there is no room below it on the screen.
RECT dropped_rect(const ComboState& s) {
  RECT w;
  GetWindowRect(s.hwnd, &w);
  int row = std::max(1, s.row_height);
  int fit = (s.list_bound - (w.bottom - w.top) - 2 * kListBorder) / row;
  int rows = std::max(1, std::min(s.rows.count(), fit));
  int height = rows * row + 2 * kListBorder;
  RECT r{w.left, w.bottom, w.right, w.bottom + height};
  if (r.bottom > GetSystemMetrics(SM_CYSCREEN) && w.top - height >= 0) r = RECT{w.left, w.top - height, w.right, w.top};
  return r;
}

listbox::ListLayout list_layout(const ComboState& s) {
  listbox::ListLayout l;
  l.row_height = std::max(1, s.row_height);
  l.count = s.rows.count();
  l.top = s.top;
  l.scroll_bar_allowed = s.scroll_bar;
  if (s.popup) {
    GetClientRect(s.popup, &l.area);
  } else if (s.is_simple()) {
    l.area = deflated(combo_geometry(s).list, kEdge);
  } else {
    RECT r = dropped_rect(s);
    l.area = RECT{0, 0, r.right - r.left - 2 * kListBorder, r.bottom - r.top - 2 * kListBorder};
  }
  return l;
}

void paint_combo(const ComboState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(s.hwnd, &ps);
  if (!dc) return;
  HGDIOBJ old_font = SelectObject(dc, font_of(s));
  ComboGeometry g = combo_geometry(s);
  bool enabled = IsWindowEnabled(s.hwnd) != FALSE;
  FillRect(dc, &g.field, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
  RECT edge = g.field;
  DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
  if (!s.is_simple()) {
    RECT button = g.button;
    UINT state = DFCS_SCROLLCOMBOBOX | (s.dropped ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &button, DFC_SCROLL, state);
  }
  if (!s.edit) paint_selected_text(dc, s, g, enabled);
  if (s.is_simple()) paint_simple_list(dc, s, g, enabled);
  SelectObject(dc, old_font);
  EndPaint(s.hwnd, &ps);
}

void paint_dropped_list(HWND popup, const ComboState* s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(popup, &ps);
  if (!dc) return;
  if (s) {
    HGDIOBJ old_font = SelectObject(dc, font_of(*s));
    listbox::RowPaint how;
    how.highlighted = s->hot;
    paint_list(dc, list_layout(*s), s->rows, how);
    SelectObject(dc, old_font);
  } else {
    RECT client;
    GetClientRect(popup, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  }
  EndPaint(popup, &ps);
}

}  // namespace zelmor::combo
