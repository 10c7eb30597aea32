// The edit control's geometry (where each character is, scrolling) and its painting.
#include <algorithm>

#include "platform/controls/controls.h"
#include "platform/controls/edit_state.h"
#include "platform/gdi/gdi.h"

namespace zelmor::edit {

namespace {

HFONT font_of(const EditState& s) { return font_or_default(s.font); }

bool is_password(const EditState& s) { return (s.style() & ES_PASSWORD) && s.password_char; }

std::string password_of(const EditState& s) { return utf8_of(static_cast<unsigned char>(s.password_char)); }

int line_height_of(const EditState& s) {
  MeasuringDC dc(s.hwnd, s.font);
  TEXTMETRIC tm{};
  return dc.get() && GetTextMetrics(dc.get(), &tm) ? tm.tmHeight : 13;
}

// Where a position of the text is in the shown text. A password shows one character for each
// of the text's; a composition sits at the caret, so positions after the caret move right.
std::size_t shown_position(const EditState& s, std::size_t pos) {
  if (is_password(s)) {
    auto at = std::lower_bound(s.stops.begin(), s.stops.end(), pos);
    return static_cast<std::size_t>(at - s.stops.begin()) * password_of(s).size();
  }
  if (!s.composing.empty() && pos > s.caret) return pos + s.composing.size();
  return pos;
}

// The position of the text that a position of the shown text stands for; a position inside
// the composition stands for the caret.
std::size_t text_position(const EditState& s, std::size_t shown) {
  if (is_password(s)) {
    std::size_t k = shown / password_of(s).size();
    return s.stops[std::min(k, s.stops.size() - 1)];
  }
  if (s.composing.empty() || shown <= s.caret) return shown;
  if (shown >= s.caret + s.composing.size()) return shown - s.composing.size();
  return s.caret;
}

int text_width(const EditState& s) { return s.line.width(); }

int area_width(const EditGeometry& g) { return std::max<int>(0, g.text_area.right - g.text_area.left); }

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
  auto brush =
      reinterpret_cast<HBRUSH>(parent ? SendMessage(parent, static_look ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                    reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(s.hwnd))
                                      : 0);
  if (!brush) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(back));
    brush = GetSysColorBrush(back);
  }
  if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return Colours{brush, GetTextColor(dc)};
}

// The selected part again, in the highlight colours, clipped to the selection so that the
// characters sit exactly where the unselected drawing put them.
void draw_selection(EditState& s, HDC dc, const EditGeometry& g) {
  RECT band{g.origin_x + x_of_position(s, s.selection_start()), g.text_top,
            g.origin_x + x_of_position(s, s.selection_end()), g.text_top + s.line_height};
  if (band.right < band.left) std::swap(band.left, band.right);
  int saved = SaveDC(dc);
  IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
  FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  s.line.draw(dc, g.origin_x, g.text_top);
  RestoreDC(dc, saved);
}

// The caret, a one-pixel line; the input method hears where it is.
void draw_caret(EditState& s, HDC dc, const EditGeometry& g) {
  int x = g.origin_x + x_of_caret(s);
  x = std::clamp<int>(x, 0, std::max<int>(0, g.client.right - 1));
  RECT line{x, g.text_top, x + 1, std::min<LONG>(g.text_top + s.line_height, g.client.bottom)};
  InvertRect(dc, &line);
  set_text_input_rect(s.hwnd, line);
}

}  // namespace

void ensure_layout(EditState& s) {
  if (!s.layout_dirty) return;
  s.layout_dirty = false;
  s.line_height = line_height_of(s);
  HFONT font = font_of(s);
  if (is_password(s)) {
    s.stops = cursor_stops(s.text);
    std::string shown;
    for (std::size_t i = 1; i < s.stops.size(); ++i) shown += password_of(s);
    s.line.set(font, shown);
  } else if (!s.composing.empty()) {
    std::string shown = s.text;
    shown.insert(s.caret, s.composing);
    s.line.set(font, shown, s.caret, s.caret + s.composing.size());
    s.stops = cursor_stops(s.text);
  } else {
    s.line.set(font, s.text);
    s.stops = s.line.stops();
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
  TextLine probe;
  if (is_password(s)) {
    std::string shown;
    for (std::size_t i = 1; i < cursor_stops(text).size(); ++i) shown += password_of(s);
    probe.set(font_of(s), shown);
  } else {
    probe.set(font_of(s), text);
  }
  return probe.width();
}

int x_of_position(EditState& s, std::size_t pos) {
  ensure_layout(s);
  return s.line.x_of(shown_position(s, pos));
}

int x_of_caret(EditState& s) {
  ensure_layout(s);
  std::size_t shown = shown_position(s, s.caret);
  if (!is_password(s) && !s.composing.empty()) shown += s.composing_cursor;
  return s.line.x_of(shown);
}

std::size_t position_at(EditState& s, int client_x) {
  EditGeometry g = edit_geometry(s);
  return stop_at_or_before(s, text_position(s, s.line.position_at(client_x - g.origin_x)));
}

std::size_t next_stop(EditState& s, std::size_t pos) {
  ensure_layout(s);
  auto at = std::upper_bound(s.stops.begin(), s.stops.end(), pos);
  return at == s.stops.end() ? s.text.size() : *at;
}

std::size_t previous_stop(EditState& s, std::size_t pos) {
  ensure_layout(s);
  auto at = std::lower_bound(s.stops.begin(), s.stops.end(), pos);
  return at == s.stops.begin() ? 0 : *(at - 1);
}

std::size_t stop_at_or_before(EditState& s, std::size_t pos) {
  ensure_layout(s);
  auto at = std::upper_bound(s.stops.begin(), s.stops.end(), pos);
  return at == s.stops.begin() ? 0 : *(at - 1);
}

std::size_t stop_at_or_after(EditState& s, std::size_t pos) {
  ensure_layout(s);
  auto at = std::lower_bound(s.stops.begin(), s.stops.end(), pos);
  return at == s.stops.end() ? s.text.size() : *at;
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
  int caret = x_of_caret(s);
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
  s.line.draw(dc, g.origin_x, g.text_top);
  bool show_selection = s.has_focus || (s.style() & ES_NOHIDESEL);
  if (s.has_selection() && show_selection) draw_selection(s, dc, g);
  if (s.has_focus && IsWindowEnabled(s.hwnd)) draw_caret(s, dc, g);
  SelectObject(dc, old_font);
  EndPaint(s.hwnd, &ps);
}

}  // namespace zelmor::edit
