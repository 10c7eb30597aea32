// One line of text in a Pango layout of its own, kept until the text or the font changes.
#include "platform/gdi/text_line.h"

#include <algorithm>

#include "platform/gdi/objects.h"

namespace zelmor {

namespace {

// The text with every byte that is not part of a UTF-8 character, and every zero, made '?'.
std::string laid_out_text(std::string_view utf8) {
  // The copy is patched in place, so its length never changes and an offset into the result is
  // also an offset into utf8.
  std::string out(utf8);
  const char* start = out.data();
  const char* end = start + out.size();
  const char* bad = nullptr;
  while (start < end && !g_utf8_validate(start, end - start, &bad)) {
    out[static_cast<std::size_t>(bad - out.data())] = '?';
    start = bad + 1;
  }
  return out;
}

// Byte offsets of the cursor positions among log attributes, one per character and one more.
std::vector<std::size_t> stops_of(const std::string& text, const PangoLogAttr* attrs, int count) {
  std::vector<std::size_t> stops;
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < count; ++i) {
    // Attribute i belongs to the i-th character, so p steps one character for each attribute. For
    // e, a combining acute (two bytes) and x, the stops are 0, 3 and 4. The end of the text counts
    // as a stop whatever its attribute says.
    if (attrs[i].is_cursor_position || p >= end) stops.push_back(static_cast<std::size_t>(p - text.data()));
    if (p >= end) break;
    p = g_utf8_next_char(p);
  }
  // Callers rely on 0 and text.size() being present even if the attributes run out early. Empty
  // text gives the single stop 0.
  if (stops.empty() || stops.back() != text.size()) stops.push_back(text.size());
  if (stops.front() != 0) stops.insert(stops.begin(), 0);
  return stops;
}

// The result can still be null if the default font is not found either, so the caller has to test
// it.
std::shared_ptr<gdi::FontObject> font_or_default(HFONT font) {
  if (auto found = gdi::find_font(font)) return found;
  return gdi::find_font(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// The caller owns one reference to the result and must release it; null means no attributes at
// all.
PangoAttrList* attributes_for(const gdi::FontObject& font, std::size_t from, std::size_t to) {
  if (from >= to) return font.attributes ? pango_attr_list_ref(font.attributes) : nullptr;
  // The font's list is shared by whoever uses that font, so the underline goes into a copy;
  // inserting it in the original would underline other text too.
  PangoAttrList* list = font.attributes ? pango_attr_list_copy(font.attributes) : pango_attr_list_new();
  PangoAttribute* underline = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
  underline->start_index = static_cast<guint>(from);
  underline->end_index = static_cast<guint>(to);
  // The list takes ownership of the attribute, which must not be freed here.
  pango_attr_list_insert(list, underline);
  return list;
}

}  // namespace

std::vector<std::size_t> cursor_stops(std::string_view utf8) {
  std::string text = laid_out_text(utf8);
  // Pango wants one attribute more than there are characters, for the position after the last one.
  int count = static_cast<int>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size()))) + 1;
  std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(count));
  pango_get_log_attrs(text.data(), static_cast<int>(text.size()), -1, pango_language_from_string("en-us"), attrs.data(),
                      count);
  return stops_of(text, attrs.data(), count);
}

// Owns one reference to the Pango layout, hence no copying. The text is kept beside it because the
// byte offsets Pango answers are resolved against these same bytes.
struct TextLine::Layout {
  Layout() : layout(pango_layout_new(gdi::pango_context())) { pango_layout_set_single_paragraph_mode(layout, TRUE); }
  ~Layout() { g_object_unref(layout); }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;
  PangoLayout* layout;
  std::string text;
};

// These members are defined here, where Layout is a complete type, as unique_ptr needs. A
// moved-from line has a null layout_, which the other methods test for and set() replaces.
TextLine::TextLine() : layout_(std::make_unique<Layout>()) {}
TextLine::~TextLine() = default;
TextLine::TextLine(TextLine&&) noexcept = default;
TextLine& TextLine::operator=(TextLine&&) noexcept = default;

void TextLine::set(HFONT font, std::string_view utf8, std::size_t underline_from, std::size_t underline_to) {
  if (!layout_) layout_ = std::make_unique<Layout>();
  std::shared_ptr<gdi::FontObject> f = font_or_default(font);
  layout_->text = laid_out_text(utf8);
  PangoLayout* layout = layout_->layout;
  if (f) pango_layout_set_font_description(layout, gdi::font_description(*f));
  // The end is cut to the text: 2 to 9 over five bytes underlines 2 to 5, and an empty range adds
  // no underline. Null attributes clear those of the previous call.
  PangoAttrList* attributes = f ? attributes_for(*f, underline_from, std::min(underline_to, utf8.size())) : nullptr;
  pango_layout_set_attributes(layout, attributes);
  // The layout holds its own reference by now, so this one is given up.
  if (attributes) pango_attr_list_unref(attributes);
  pango_layout_set_text(layout, layout_->text.data(), static_cast<int>(layout_->text.size()));
}

int TextLine::width() const {
  if (!layout_) return 0;
  PangoRectangle logical;
  // The logical rectangle counts advances, so trailing spaces add to the width; the ink rectangle
  // would leave them out.
  pango_layout_get_pixel_extents(layout_->layout, nullptr, &logical);
  return logical.width;
}

int TextLine::x_of(std::size_t position) const {
  if (!layout_) return 0;
  const std::string& text = layout_->text;
  position = std::min(position, text.size());
  // Bytes of the form 10xxxxxx continue a character. In "aé" (61 C3 A9) position 2 steps back to
  // 1, so Pango gets an index where a character starts.
  while (position > 0 && position < text.size() && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80) {
    --position;
  }
  PangoRectangle strong;
  pango_layout_get_cursor_pos(layout_->layout, static_cast<int>(position), &strong, nullptr);
  // Pango units are rounded to the nearest pixel: 1536 units, at 1024 a pixel, give 2.
  return PANGO_PIXELS(strong.x);
}

// Pango finds the character under x, but its answer for which half of a character of several
// code points was hit is not to be trusted; the two stops around it are compared instead.
std::size_t TextLine::position_at(int x) const {
  if (!layout_) return 0;
  int index = 0, trailing = 0;
  pango_layout_xy_to_index(layout_->layout, x * PANGO_SCALE, 0, &index, &trailing);
  const std::string& text = layout_->text;
  auto hit = static_cast<std::size_t>(std::max(index, 0));
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout_->layout, &count);
  // The loop leaves the last stop at or before the hit in before and the first stop after it in
  // after. The array belongs to the layout and is not freed.
  std::size_t before = 0, after = text.size();
  const char* p = text.data();
  for (int i = 0; i < count && p <= text.data() + text.size(); ++i) {
    auto at = static_cast<std::size_t>(p - text.data());
    if (attrs[i].is_cursor_position && at <= hit) before = at;
    if (attrs[i].is_cursor_position && at > hit) {
      after = at;
      break;
    }
    if (at >= text.size()) break;
    p = g_utf8_next_char(p);
  }
  return x - x_of(before) <= x_of(after) - x ? before : after;
}

std::vector<std::size_t> TextLine::stops() const {
  // The same answer as for empty text, so callers find at least one stop.
  if (!layout_) return {0};
  int count = 0;
  const PangoLogAttr* attrs = pango_layout_get_log_attrs_readonly(layout_->layout, &count);
  return stops_of(layout_->text, attrs, count);
}

BOOL TextLine::draw(HDC hdc, int x, int y) const {
  gdi::DcRecord* dc = gdi::find_dc(hdc);
  cairo_t* cr = gdi::begin_draw(dc);
  if (!cr || !layout_) return FALSE;
  gdi::set_source(cr, dc->state.text_color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout_->layout);
  // The move above leaves a current point in the context; clearing it keeps it out of the next
  // path drawn there.
  cairo_new_path(cr);
  return TRUE;
}

}  // namespace zelmor
