// Fonts and text: LOGFONT to Pango font descriptions, text metrics, TextOut, ExtTextOut,
// DrawText and text extents. Each font keeps its description and one Pango layout, so drawing
// a row of text costs a set_text and a show and nothing else.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/gdi/objects.h"

namespace zelmor::gdi {

namespace {

// The em size used when a font asks for height zero.
constexpr int kDefaultEmPixels = 11;
// Taller fonts than this are made this tall: past it the text renderer refuses the size.
constexpr double kMostEmPixels = 4096;

// The generic family that fontconfig falls back to for a face of this pitch and family.
const char* generic_family(BYTE pitch_and_family) {
  switch (pitch_and_family & 0xF0) {
    case FF_ROMAN: return "serif";
    case FF_MODERN: return "monospace";
    default: break;
  }
  if ((pitch_and_family & 0x03) == FIXED_PITCH) return "monospace";
  return "sans-serif";
}

// The faces of the classic user interface. None is installed here; they are served by the
// Arial-compatible family, whose widths are closest to theirs, before any other sans face.
bool is_interface_face(const char* face) {
  static const char* const kFaces[] = {"MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Microsoft Sans Serif",
                                       "Tahoma",        "System",       "Helv",           "MS Dialog"};
  for (const char* f : kFaces) {
    if (g_ascii_strcasecmp(f, face) == 0) return true;
  }
  return false;
}

// Pixels of ascent plus descent for an em of 100 pixels, for heights given as cell heights.
double cell_per_em(PangoFontDescription* description) {
  PangoFontDescription* probe = pango_font_description_copy(description);
  pango_font_description_set_absolute_size(probe, 100.0 * PANGO_SCALE);
  PangoFontMetrics* m = pango_context_get_metrics(pango_context(), probe, nullptr);
  double cell = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / double(PANGO_SCALE);
  pango_font_metrics_unref(m);
  pango_font_description_free(probe);
  return cell > 0 ? cell / 100.0 : 1.0;
}

// Pango needs valid UTF-8, so callers pass their text through here before any layout. Bytes that
// do not decode are replaced, which can make the result longer than count; later code therefore
// uses the string's own size.
std::string valid_utf8(const char* text, int count) {
  if (!text || count <= 0) return std::string();
  if (g_utf8_validate(text, count, nullptr)) return std::string(text, static_cast<size_t>(count));
  gchar* fixed = g_utf8_make_valid(text, count);
  std::string s(fixed);
  g_free(fixed);
  return s;
}

// A negative count means null-terminated text. DrawText accepts that form, whereas TextOut and
// GetTextExtentPoint32 reject negative counts.
int byte_count(const char* text, int count) {
  if (!text) return 0;
  return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

// A DC without a font gets the stock system font on first use and keeps it. The reference is good
// only while the DC's state still holds that font.
FontObject& dc_font(DcRecord* dc) {
  if (!dc->state.font) dc->state.font = find_font(reinterpret_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
  return *dc->state.font;
}

// How a layout is to be laid out for one call.
struct LayoutRequest {
  int width = -1;  // pixels; -1 for no limit
  bool wrap = false;
  bool ellipsize = false;
  bool single_line = true;
  PangoAlignment alignment = PANGO_ALIGN_LEFT;
  PangoAttrList* attributes = nullptr;  // null for the font's own
};

// Sets every property a request can vary, not just the unusual ones, because the font's own layout
// is used again and would otherwise carry over the width or attributes of the previous text.
void apply(PangoLayout* layout, FontObject& font, const std::string& text, const LayoutRequest& request) {
  pango_layout_set_attributes(layout, request.attributes ? request.attributes : font.attributes);
  pango_layout_set_single_paragraph_mode(layout, request.single_line);
  // Pango counts in units of 1/1024 pixel, so 80 pixels become 81920. The -1 for "no limit" has to
  // pass through unscaled.
  pango_layout_set_width(layout, request.width < 0 ? -1 : request.width * PANGO_SCALE);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
  // Ellipsized paragraphs keep to one line each (a height of -1).
  pango_layout_set_ellipsize(layout, request.ellipsize ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
  pango_layout_set_height(layout, -1);
  pango_layout_set_alignment(layout, request.alignment);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
}

// Laid-out texts kept for reuse: a list repainted shows the same texts in the same fonts, and
// shaping them again on every frame is most of the cost of drawing text. The cache holds the
// most recently used layouts, a bounded number of them; a font's leave with the font.
class LayoutCache {
 public:
  static constexpr size_t kCapacity = 512;

  // The layout returned still belongs to the cache: a later miss can evict it and the font's end
  // removes it, so callers use it at once and do not unref it. A cached layout does not go stale,
  // since a font's size is fixed once and the rest of the request is in the key.
  PangoLayout* find_or_make(FontObject& font, const std::string& text, const LayoutRequest& request) {
    std::string key = key_of(font, text, request);
    auto found = index_.find(key);
    if (found != index_.end()) {
      // Splicing moves the list node without invalidating iterators, so the index entry stays
      // correct.
      entries_.splice(entries_.begin(), entries_, found->second);
      return found->second->layout;
    }
    // Evicts the least recently used entry before adding, so the cache does not exceed its
    // capacity.
    if (entries_.size() >= kCapacity) drop(std::prev(entries_.end()));
    PangoLayout* layout = pango_layout_new(pango_context());
    pango_layout_set_font_description(layout, font_description(font));
    apply(layout, font, text, request);
    // The entry takes a copy of the key and the index then gets the original by move; the other
    // way round, the entry would store an emptied string.
    entries_.push_front(Entry{key, &font, layout});
    index_.emplace(std::move(key), entries_.begin());
    return layout;
  }

  void forget(const FontObject* font) {
    for (auto it = entries_.begin(); it != entries_.end();) {
      // The successor is taken first because drop destroys the node that it points to.
      auto next = std::next(it);
      if (it->font == font) drop(it);
      it = next;
    }
  }

 private:
  // The key is repeated here so that drop can find the index entry from the list side. The entry
  // owns one reference to its layout; the font pointer is only compared, not followed.
  struct Entry {
    std::string key;
    const FontObject* font;
    PangoLayout* layout;
  };

  static std::string key_of(const FontObject& font, const std::string& text, const LayoutRequest& request) {
    const FontObject* font_address = &font;
    int fields[] = {request.width, static_cast<int>(request.alignment),
                    (request.wrap ? 1 : 0) | (request.ellipsize ? 2 : 0) | (request.single_line ? 4 : 0)};
    std::string key(sizeof font_address + sizeof fields, '\0');
    std::memcpy(key.data(), &font_address, sizeof font_address);
    std::memcpy(key.data() + sizeof font_address, fields, sizeof fields);
    return key + text;
  }

  void drop(std::list<Entry>::iterator it) {
    g_object_unref(it->layout);
    // The index entry has to go first, as the key it is looked up by lives in the list node erased
    // next.
    index_.erase(it->key);
    entries_.erase(it);
  }

  std::list<Entry> entries_;
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

LayoutCache& layout_cache() {
  // Never destroyed, so that a font released while the program's statics are torn down can still
  // call forget.
  static LayoutCache* cache = new LayoutCache;  // lives as long as the fonts it serves
  return *cache;
}

// A layout of the text for the request. Layouts with attributes of their own (underlined
// prefixes) are made in the font's own layout each time; the rest come from the cache.
PangoLayout* prepare(FontObject& font, const std::string& text, const LayoutRequest& request) {
  if (!request.attributes) return layout_cache().find_or_make(font, text, request);
  font_description(font);  // sizes the font's own layout
  apply(font.layout, font, text, request);
  return font.layout;
}

// Uses the logical extents and not the ink, so spaces count and the height is that of the full
// line whichever letters occur.
SIZE layout_size(PangoLayout* layout) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return SIZE{logical.width, logical.height};
}

void show(cairo_t* cr, PangoLayout* layout, int x, int y, COLORREF color) {
  set_source(cr, color);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  // Drops the current point set for the text, so that it cannot become part of the next path built
  // on this context.
  cairo_new_path(cr);
}

// Text with '&' prefixes: the text shown and the byte offsets of the characters to underline.
struct PrefixedText {
  std::string text;
  std::vector<int> underlined;
};

// "Save && E&xit" becomes "Save & Exit" with offset 8, the x, to underline. Offsets are bytes in
// the output, taken before the character is appended. A lone '&' at the end is dropped. Working by
// bytes is sound because '&' never occurs inside a multi-byte UTF-8 sequence.
PrefixedText strip_prefixes(const std::string& in, bool keep_marks) {
  PrefixedText out;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '&' && i + 1 < in.size()) {
      ++i;
      if (in[i] != '&' && keep_marks) out.underlined.push_back(static_cast<int>(out.text.size()));
    } else if (in[i] == '&') {
      continue;
    }
    out.text += in[i];
  }
  return out;
}

// The font's attributes are shared by its other texts, so the underlines go into a copy, which the
// caller must unref. The list takes ownership of each attribute inserted.
PangoAttrList* underline_attributes(FontObject& font, const PrefixedText& p) {
  PangoAttrList* list = font.attributes ? pango_attr_list_copy(font.attributes) : pango_attr_list_new();
  for (int at : p.underlined) {
    const char* start = p.text.c_str() + at;
    const char* next = g_utf8_next_char(start);
    PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    a->start_index = static_cast<guint>(at);
    // The range ends after the whole character, which can be several bytes long; without a range
    // the underline would cover all of the text.
    a->end_index = static_cast<guint>(next - p.text.c_str());
    pango_attr_list_insert(list, a);
  }
  return list;
}

// Draws one line of text at a reference point with the DC's alignment, colours and
// background mode. Answers the width drawn.
int draw_line(DcRecord* dc, cairo_t* cr, int x, int y, const std::string& text) {
  FontObject& font = dc_font(dc);
  const TEXTMETRIC& tm = font_metrics(font);
  PangoLayout* layout = prepare(font, text, LayoutRequest{});
  SIZE size = layout_size(layout);
  UINT align = dc->state.text_align;
  // The alignments are not separate bits: TA_CENTER contains the bit of TA_RIGHT and TA_BASELINE
  // that of TA_BOTTOM. The full value must therefore be compared first, or centred text would be
  // set flush right.
  if ((align & TA_CENTER) == TA_CENTER) x -= size.cx / 2;
  else if (align & TA_RIGHT) x -= size.cx;
  if ((align & TA_BASELINE) == TA_BASELINE) y -= font.baseline;
  else if (align & TA_BOTTOM) y -= tm.tmHeight;
  if (dc->state.bk_mode == OPAQUE) fill_rect(cr, x, y, x + size.cx, y + tm.tmHeight, dc->state.bk_color);
  show(cr, layout, x, y, dc->state.text_color);
  return size.cx;
}

}  // namespace

// One context, made on first use, serves measuring and drawing alike, so the widths reported match
// what is drawn. Hinted metrics round advances to whole pixels, and the fixed language keeps the
// choice of fonts from depending on the user's locale.
PangoContext* pango_context() {
  static PangoContext* context = [] {
    PangoFontMap* map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 96.0);
    PangoContext* c = pango_font_map_create_context(map);
    // The context keeps its own reference to the font map.
    g_object_unref(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(c, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(c, 96.0);
    pango_context_set_language(c, pango_language_from_string("en-us"));
    return c;
  }();
  return context;
}

FontObject::~FontObject() {
  // Cache keys contain the font's address. If its layouts stayed behind, a new font allocated at
  // the same address could be given them.
  layout_cache().forget(this);
  if (layout) g_object_unref(layout);
  if (attributes) pango_attr_list_unref(attributes);
  if (description) pango_font_description_free(description);
}

std::shared_ptr<FontObject> make_font(const LOGFONT& logfont) {
  auto f = std::make_shared<FontObject>();
  f->logfont = logfont;
  // Terminates the name before it is read as a string, since the caller's array may be filled to
  // its last byte.
  f->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
  f->description = pango_font_description_new();
  std::string family = f->logfont.lfFaceName;
  // Pango tries a comma-separated list in order. "Tahoma" with no family bits gives
  // "Tahoma,Arial,sans-serif"; an empty name leaves just the generic family.
  if (!family.empty()) family += ",";
  if (is_interface_face(f->logfont.lfFaceName)) family += "Arial,";
  family += generic_family(logfont.lfPitchAndFamily);
  pango_font_description_set_family(f->description, family.c_str());
  // FW_DONTCARE is zero and has to be caught before the clamp, which would turn it into 100, the
  // thinnest weight.
  int weight = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(logfont.lfWeight, 100, 1000);
  pango_font_description_set_weight(f->description, static_cast<PangoWeight>(weight));
  pango_font_description_set_style(f->description, logfont.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  if (logfont.lfUnderline || logfont.lfStrikeOut) {
    f->attributes = pango_attr_list_new();
    if (logfont.lfUnderline) pango_attr_list_insert(f->attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (logfont.lfStrikeOut) pango_attr_list_insert(f->attributes, pango_attr_strikethrough_new(TRUE));
  }
  f->layout = pango_layout_new(pango_context());
  pango_layout_set_attributes(f->layout, f->attributes);
  // A size in pixels per em costs nothing; a cell height is resolved on first use.
  if (logfont.lfHeight <= 0) font_description(*f);
  return f;
}

// Works out the size once and does nothing on later calls. A negative height is the em itself, so
// -13 gives 13 pixels; a positive one is a cell height, divided by the measured ratio and never
// below 1. The description is sized before it is given to the layout, which takes a copy.
PangoFontDescription* font_description(FontObject& font) {
  if (font.sized) return font.description;
  LONG height = font.logfont.lfHeight;
  double em = kDefaultEmPixels;
  if (height < 0) em = -static_cast<double>(height);
  else if (height > 0) em = std::max(1.0, std::round(height / cell_per_em(font.description)));
  pango_font_description_set_absolute_size(font.description, std::min(em, kMostEmPixels) * PANGO_SCALE);
  pango_layout_set_font_description(font.layout, font.description);
  font.sized = true;
  return font.description;
}

// Measured once, then answered from the font. The flag is set last, after all fields are filled.
// Callers ask for the metrics before they prepare their own layout, as this function prepares
// several.
const TEXTMETRIC& font_metrics(FontObject& font) {
  if (font.have_metrics) return font.metrics;
  TEXTMETRIC& tm = font.metrics;
  PangoLayout* layout = prepare(font, "Xg", LayoutRequest{});
  SIZE cell = layout_size(layout);
  // Rounds from Pango units to the nearest pixel. The descent is then what remains of the height,
  // so ascent and descent add up exactly.
  font.baseline = (pango_layout_get_baseline(layout) + PANGO_SCALE / 2) / PANGO_SCALE;
  tm.tmHeight = cell.cy;
  tm.tmAscent = font.baseline;
  tm.tmDescent = cell.cy - font.baseline;
  int em = pango_font_description_get_size(font_description(font)) / PANGO_SCALE;
  tm.tmInternalLeading = std::max(0, cell.cy - em);
  tm.tmExternalLeading = 0;
  tm.tmAveCharWidth = layout_size(prepare(font, "x", LayoutRequest{})).cx;
  LONG widest = 0;
  for (const char* probe : {"W", "M", "@", "m", "w"})
    widest = std::max(widest, layout_size(prepare(font, probe, LayoutRequest{})).cx);
  tm.tmMaxCharWidth = widest;
  tm.tmWeight = font.logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : font.logfont.lfWeight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x1F;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = font.logfont.lfItalic ? 1 : 0;
  tm.tmUnderlined = font.logfont.lfUnderline ? 1 : 0;
  tm.tmStruckOut = font.logfont.lfStrikeOut ? 1 : 0;
  bool fixed = std::strcmp(generic_family(font.logfont.lfPitchAndFamily), "monospace") == 0;
  tm.tmPitchAndFamily = static_cast<BYTE>((font.logfont.lfPitchAndFamily & 0xF0) | TMPF_TRUETYPE | TMPF_VECTOR |
                                          (fixed ? 0 : TMPF_FIXED_PITCH));
  tm.tmCharSet = font.logfont.lfCharSet;
  font.have_metrics = true;
  return tm;
}

}  // namespace zelmor::gdi

namespace zelmor {

void warm_up_text() {
  // The default GUI font's description, as make_font builds it, without making a font object.
  PangoFontDescription* description = pango_font_description_from_string("MS Sans Serif,Arial,sans-serif");
  pango_font_description_set_absolute_size(description, 11 * PANGO_SCALE);
  // Uses the shared context, so that what gets loaded and rendered here is found again by the
  // fonts made later.
  PangoLayout* layout = pango_layout_new(gdi::pango_context());
  pango_layout_set_font_description(layout, description);
  // The printable ASCII characters, shaped and drawn: what the first texts need of the face
  // (outlines, hinted metrics, the rendered glyphs, which the font keeps) is then ready, as is
  // the code that composites them.
  char printable[0x7F - 0x20 + 1] = {};
  for (int c = 0x20; c < 0x7F; ++c) printable[c - 0x20] = static_cast<char>(c);
  pango_layout_set_text(layout, printable, -1);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, logical.width), std::max(1, logical.height));
  cairo_t* cr = cairo_create(surface);
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(layout);
  pango_font_description_free(description);
}

}  // namespace zelmor

using namespace zelmor::gdi;

HFONT CreateFontIndirect(const LOGFONT* logfont) {
  if (!logfont) return nullptr;
  return reinterpret_cast<HFONT>(add_object(make_font(*logfont)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strikeout, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                 DWORD pitch_and_family, LPCSTR face) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  // Reduced to 0 or 1 before narrowing: a value such as 256 would become 0 in a byte.
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfStrikeOut = strikeout ? 1 : 0;
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(out_precision);
  lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
  // Copies at most one byte less than the array holds; the zeroed struct supplies the terminator.
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC metrics) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !metrics) return FALSE;
  *metrics = font_metrics(dc_font(dc));
  return TRUE;
}

// Without a buffer the answer is the size needed, terminator included; with one it is the number
// of characters copied, without it. For "Arial" a null buffer gives 6, and a size of 4 yields
// "Ari" and 3. The name is the one requested, not that of the face substituted for it.
int GetTextFace(HDC hdc, int size, LPSTR face) {
  DcRecord* dc = find_dc(hdc);
  if (!dc) return 0;
  const char* name = dc_font(dc).logfont.lfFaceName;
  int n = static_cast<int>(std::strlen(name));
  if (!face) return n + 1;
  if (size <= 0) return 0;
  n = std::min(n, size - 1);
  std::memcpy(face, name, static_cast<size_t>(n));
  face[n] = '\0';
  return n;
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !size || count < 0 || (!text && count > 0)) return FALSE;
  FontObject& font = dc_font(dc);
  // Measuring is asked for the same few texts over and over (column widths, dialog units).
  std::string key = valid_utf8(text, count);
  auto known = font.widths.find(key);
  if (known == font.widths.end()) {
    // The widths are discarded all at once when 512 have gathered, which bounds the memory without
    // tracking use. The new entry is added after that, so known points into the map as it now
    // stands.
    if (font.widths.size() >= 512) font.widths.clear();
    LONG width = layout_size(prepare(font, key, LayoutRequest{})).cx;
    known = font.widths.emplace(std::move(key), width).first;
  }
  *size = SIZE{known->second, font_metrics(font).tmHeight};
  return TRUE;
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  return GetTextExtentPoint32(hdc, text, count, size);
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || count < 0 || (!text && count > 0)) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  bool update_cp = dc->state.text_align & TA_UPDATECP;
  // With TA_UPDATECP the DC's position replaces the coordinates passed in, and the width drawn
  // then moves it on, so successive calls continue the same line.
  if (update_cp) x = dc->state.position.x, y = dc->state.position.y;
  int width = draw_line(dc, cr, x, y, valid_utf8(text, count));
  if (update_cp) dc->state.position.x += width;
  return TRUE;
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT*) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || (!text && count > 0)) return FALSE;
  cairo_t* cr = begin_draw(dc);
  if (!cr) return FALSE;
  // Comes before the test for empty text, so a call without text can serve just to fill a
  // rectangle.
  if (rect && (options & ETO_OPAQUE))
    fill_rect(cr, rect->left, rect->top, rect->right, rect->bottom, dc->state.bk_color);
  if (count == 0) return TRUE;
  // Limits the clip below to this call.
  CairoSave saved(cr);
  if (rect && (options & ETO_CLIPPED)) {
    add_rectangle(cr, rect->left, rect->top, rect->right, rect->bottom);
    cairo_clip(cr);
  }
  bool update_cp = dc->state.text_align & TA_UPDATECP;
  if (update_cp) x = dc->state.position.x, y = dc->state.position.y;
  int width = draw_line(dc, cr, x, y, valid_utf8(text, static_cast<int>(count)));
  if (update_cp) dc->state.position.x += width;
  return TRUE;
}

// The text is stripped of prefixes, laid out and measured before anything is drawn, and
// DT_CALCRECT ends there. Otherwise the result is the distance from the rectangle's top to the
// bottom of the text: 14 pixels of text centred in a height of 30 start at 8 and give 22.
int DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  DcRecord* dc = find_dc(hdc);
  if (!dc || !rect || (!text && count != 0)) return 0;
  FontObject& font = dc_font(dc);
  const TEXTMETRIC& tm = font_metrics(font);
  std::string raw = valid_utf8(text, byte_count(text, count));
  PrefixedText shown = (format & DT_NOPREFIX) ? PrefixedText{raw, {}} : strip_prefixes(raw, !(format & DT_HIDEPREFIX));

  bool single = format & DT_SINGLELINE;
  bool calc = format & DT_CALCRECT;
  int box_width = std::max<int>(0, rect->right - rect->left);
  LayoutRequest request;
  request.single_line = single;
  request.wrap = (format & DT_WORDBREAK) && !single;
  // Ellipsis is off while measuring, so that DT_CALCRECT reports the room the whole text needs and
  // not the shortened form.
  request.ellipsize = (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) && !request.wrap && !calc;
  if (request.wrap || request.ellipsize) request.width = box_width;
  if (format & DT_CENTER) request.alignment = PANGO_ALIGN_CENTER;
  else if (format & DT_RIGHT) request.alignment = PANGO_ALIGN_RIGHT;
  PangoAttrList* attributes = shown.underlined.empty() ? nullptr : underline_attributes(font, shown);
  request.attributes = attributes;
  PangoLayout* layout = prepare(font, shown.text, request);
  SIZE size = layout_size(layout);
  if (shown.text.empty()) size = SIZE{0, tm.tmHeight};
  // Every return from here on goes through this. Attributes exist only if the layout is the font's
  // own, so cached layouts are not touched; the font's attributes are put back before the
  // temporary list is released.
  auto done = [&](int answer) {
    if (attributes) {
      pango_layout_set_attributes(layout, font.attributes);
      pango_attr_list_unref(attributes);
    }
    return answer;
  };
  if (calc) {
    rect->right = rect->left + size.cx;
    rect->bottom = rect->top + size.cy;
    return done(size.cy);
  }

  // A layout with a width aligns its lines itself; one without is placed here.
  int x = rect->left;
  // For text 40 wide in a rectangle from 0 to 100, DT_CENTER gives x = 30. Doing this for a layout
  // with a width as well would shift it twice.
  if (request.width < 0) {
    if (format & DT_CENTER) x = (rect->left + rect->right - size.cx) / 2;
    else if (format & DT_RIGHT) x = rect->right - size.cx;
  }
  int y = rect->top;
  if (single && (format & DT_VCENTER)) y = (rect->top + rect->bottom - size.cy) / 2;
  else if (single && (format & DT_BOTTOM)) y = rect->bottom - size.cy;

  cairo_t* cr = begin_draw(dc);
  if (!cr) return done(0);
  CairoSave saved(cr);
  if (!(format & DT_NOCLIP)) {
    add_rectangle(cr, rect->left, rect->top, rect->right, rect->bottom);
    cairo_clip(cr);
  }
  if (dc->state.bk_mode == OPAQUE) {
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // In a layout with a width, logical.x holds the offset that alignment gave the lines, so the
    // background follows the text and not the whole rectangle.
    fill_rect(cr, x + logical.x, y, x + logical.x + logical.width, y + logical.height, dc->state.bk_color);
  }
  show(cr, layout, x, y, dc->state.text_color);
  return done(y - rect->top + size.cy);
}

namespace zelmor {

// Disabled text is drawn twice, a highlight copy one pixel right and down and then the grey text
// over it, which looks engraved. Enabled text and pure measuring go straight to DrawText;
// measuring has to, because it must write its result to the caller's rectangle.
int draw_control_text(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format, bool enabled) {
  if (enabled || !rect || (format & DT_CALCRECT)) return DrawText(hdc, text, count, rect, format);
  COLORREF previous = GetTextColor(hdc);
  RECT raised = *rect;
  OffsetRect(&raised, 1, 1);
  SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawText(hdc, text, count, &raised, format);
  SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  int height = DrawText(hdc, text, count, rect, format);
  // The DC's text colour is restored, so callers see no change from the two passes.
  SetTextColor(hdc, previous);
  return height;
}

}  // namespace zelmor
