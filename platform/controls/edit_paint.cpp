// The edit control's geometry (where each character is, scrolling) and its painting.
#include <algorithm>

#include "platform/controls/edit_state.h"
#include "platform/gdi/gdi.h"

namespace zelmor::edit {

namespace {

HFONT font_of(const EditState& s) {
  return s.font ? s.font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The text as shown: one password character per character for ES_PASSWORD.
std::string shown_text(const EditState& s, std::string_view text) {
  if ((s.style() & ES_PASSWORD) && s.password_char) return std::string(character_count(text), s.password_char);
  return std::string(text);
}

// A device context on the edit with its font selected, released at the end of the scope.
class MeasuringDC {
 public:
  explicit MeasuringDC(const EditState& s) : hwnd_(s.hwnd), dc_(GetDC(s.hwnd)) {
    if (dc_) old_ = SelectObject(dc_, font_of(s));
  }
  ~MeasuringDC() {
    if (!dc_) return;
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  HDC get() const { return dc_; }
  int width(std::string_view text) const {
    SIZE size{0, 0};
    if (dc_ && !text.empty()) GetTextExtentPoint32(dc_, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
  }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_ = nullptr;
};

int text_width(const EditState& s) { return s.boundary_x.empty() ? 0 : s.boundary_x.back(); }

int area_width(const EditGeometry& g) { return std::max<int>(0, g.text_area.right - g.text_area.left); }

// The boundary index of a byte position (the character it starts).
std::size_t boundary_index(const EditState& s, std::size_t pos) {
  auto at = std::lower_bound(s.boundary_byte.begin(), s.boundary_byte.end(), pos);
  return static_cast<std::size_t>(at - s.boundary_byte.begin());
}

struct Colours {
  HBRUSH background;
  COLORREF text;
};

// Asks the parent for the colours, as WM_CTLCOLOREDIT or, for a disabled or read-only edit,
// WM_CTLCOLORSTATIC. The parent may set the DC's colours and answer a brush.
Colours parent_colours(const EditState& s, HDC dc) {
  bool disabled = !IsWindowEnabled(s.hwnd);
  bool static_look = disabled || is_read_only(s);
  int back = static_look ? COLOR_BTNFACE : COLOR_WINDOW;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(back));
  HWND parent = GetParent(s.hwnd);
  auto brush = reinterpret_cast<HBRUSH>(
      parent ? SendMessage(parent, static_look ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                           reinterpret_cast<LPARAM>(s.hwnd))
             : 0);
  if (!brush) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(back));
    brush = GetSysColorBrush(back);
  }
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return Colours{brush, GetTextColor(dc)};
}

void draw_text(HDC dc, const EditGeometry& g, const std::string& shown) {
  if (!shown.empty()) TextOut(dc, g.origin_x, g.text_top, shown.data(), static_cast<int>(shown.size()));
}

// The selected part again, in the highlight colours, clipped to the selection so that the
// characters sit exactly where the unselected drawing put them.
void draw_selection(EditState& s, HDC dc, const EditGeometry& g, const std::string& shown) {
  RECT band{g.origin_x + x_of_position(s, s.selection_start()), g.text_top,
            g.origin_x + x_of_position(s, s.selection_end()), g.text_top + s.line_height};
  int saved = SaveDC(dc);
  IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
  FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  draw_text(dc, g, shown);
  RestoreDC(dc, saved);
}

void draw_caret(EditState& s, HDC dc, const EditGeometry& g) {
  int x = g.origin_x + x_of_position(s, s.caret);
  x = std::clamp<int>(x, 0, std::max<int>(0, g.client.right - 1));
  RECT line{x, g.text_top, x + 1, std::min<LONG>(g.text_top + s.line_height, g.client.bottom)};
  InvertRect(dc, &line);
}

}  // namespace

void ensure_layout(EditState& s) {
  if (!s.layout_dirty) return;
  s.layout_dirty = false;
  MeasuringDC dc(s);
  TEXTMETRIC tm{};
  s.line_height = dc.get() && GetTextMetrics(dc.get(), &tm) ? tm.tmHeight : 13;
  s.boundary_x.clear();
  s.boundary_byte.clear();
  for (std::size_t pos = 0;; pos = next_position(s.text, pos)) {
    s.boundary_byte.push_back(pos);
    s.boundary_x.push_back(dc.width(shown_text(s, std::string_view(s.text).substr(0, pos))));
    if (pos >= s.text.size()) break;
  }
}

EditGeometry edit_geometry(EditState& s) {
  ensure_layout(s);
  EditGeometry g;
  GetClientRect(s.hwnd, &g.client);
  g.text_area = RECT{kMargin, 0, std::max<LONG>(kMargin, g.client.right - kMargin), g.client.bottom};
  int height = g.client.bottom - g.client.top;
  g.text_top = height >= s.line_height + 2 ? 1 : 0;
  int free = area_width(g) - text_width(s);
  int align = 0;
  DWORD style = s.style();
  if (free > 0 && (style & ES_CENTER)) align = free / 2;
  else if (free > 0 && (style & ES_RIGHT)) align = free - 1;
  g.origin_x = g.text_area.left + align - s.scroll_x;
  return g;
}

int shown_width(EditState& s, std::string_view text) {
  MeasuringDC dc(s);
  return dc.width(shown_text(s, text));
}

int x_of_position(EditState& s, std::size_t pos) {
  ensure_layout(s);
  std::size_t i = std::min(boundary_index(s, pos), s.boundary_x.size() - 1);
  return s.boundary_x[i];
}

// The boundary nearest to a client x.
std::size_t position_at(EditState& s, int client_x) {
  EditGeometry g = edit_geometry(s);
  int x = client_x - g.origin_x;
  auto at = std::lower_bound(s.boundary_x.begin(), s.boundary_x.end(), x);
  if (at == s.boundary_x.end()) return s.text.size();
  std::size_t i = static_cast<std::size_t>(at - s.boundary_x.begin());
  if (i > 0 && x - s.boundary_x[i - 1] < *at - x) --i;
  return s.boundary_byte[i];
}

// With ES_AUTOHSCROLL, scrolls as little as keeps the caret inside the text area, and never
// further than leaves the end of the text at the area's right edge.
void scroll_caret_into_view(EditState& s) {
  EditGeometry g = edit_geometry(s);
  if (!(s.style() & ES_AUTOHSCROLL)) {
    s.scroll_x = 0;
    return;
  }
  int width = std::max(1, area_width(g));
  int caret = x_of_position(s, s.caret);
  if (caret < s.scroll_x) s.scroll_x = caret;
  if (caret > s.scroll_x + width - 1) s.scroll_x = caret - width + 1;
  s.scroll_x = std::clamp(s.scroll_x, 0, std::max(0, text_width(s) - width + 1));
}

void paint_edit(EditState& s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(s.hwnd, &ps);
  if (!dc) return;
  HGDIOBJ old_font = SelectObject(dc, font_of(s));
  EditGeometry g = edit_geometry(s);
  Colours colours = parent_colours(s, dc);
  FillRect(dc, &g.client, colours.background);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colours.text);
  std::string shown = shown_text(s, s.text);
  draw_text(dc, g, shown);
  bool show_selection = s.has_focus || (s.style() & ES_NOHIDESEL);
  if (s.has_selection() && show_selection) draw_selection(s, dc, g, shown);
  if (s.has_focus && IsWindowEnabled(s.hwnd)) draw_caret(s, dc, g);
  SelectObject(dc, old_font);
  EndPaint(s.hwnd, &ps);
}

}  // namespace zelmor::edit
