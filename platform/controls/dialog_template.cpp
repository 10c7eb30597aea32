/*
 * Converts dialog templates between their binary layouts, classic and extended, and a
 * DialogTemplate that owns its strings and bytes, and builds such templates in code. Reading runs
 * one cursor over the bytes: layout signature, header, then one record per control, each starting
 * at a multiple of four from the template's start. Writing emits the same fields in the same
 * order, so a change to one side needs its twin on the other. Text is UTF-16 in the bytes and
 * UTF-8 in the structs. The style must be known before the font fields, because it decides whether
 * they exist.
 */
#include "platform/controls/dialog_template.h"

#include <array>
#include <cstring>

#include "platform/base/messages.h"
#include "platform/base/resources.h"

namespace zelmor {

namespace {

constexpr WORD kExtendedVersion = 1;
constexpr WORD kExtendedSignature = 0xFFFF;
constexpr WORD kOrdinalMark = 0xFFFF;

// The order is part of the format: a class number is the index here plus kFirstPredefinedClass, so
// "Button" is 0x80 and "ComboBox" 0x85. Reordering would change what existing templates mean.
constexpr std::array<const char*, 6> kPredefinedClasses = {"Button",  "Edit",      "Static",
                                                           "ListBox", "ScrollBar", "ComboBox"};
constexpr WORD kFirstPredefinedClass = 0x0080;

// The ranges pick one to four bytes: U+20AC falls below 0x10000 and becomes E2 82 AC. Surrogates
// are not checked here; TemplateReader::text joins or rejects them before it calls.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one code point of UTF-8 at text[i], advancing i. A malformed sequence gives U+FFFD
// and skips one byte, so that any byte string can be written.
char32_t next_code_point(const std::string& text, size_t& i) {
  // The cast to unsigned matters: a plain char may be signed, and bytes from 0x80 up would then
  // turn negative and break the shifts and comparisons below.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one, such
  // as a continuation byte. The bounds test that follows lets the loop read the remaining bytes
  // without another check.
  size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x06 ? 2 : (lead >> 4) == 0x0E ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // Smallest code point that needs each length, indexed by length. It rejects overlong forms: C0
  // 80 decodes to 0, below the 0x80 required for two bytes. Surrogates and values above 0x10FFFF
  // are refused as well, so the writer can always encode the result in UTF-16.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += length;
  return c;
}

// Reads little-endian fields from a byte range, failing instead of reading past its end.
// After the first failure every further read fails too, so a parse can check once per record.
class TemplateReader {
 public:
  // Borrows the bytes and the error string, so both must outlive the reader; error may be null.
  TemplateReader(const BYTE* bytes, size_t size, std::string* error) : bytes_(bytes), size_(size), error_(error) {}

  bool fail(const char* what, const char* problem) {
    // Only the first failure is reported, since ok_ is already false for later ones. For a
    // truncated field the position is where that field starts, because take has not moved yet.
    if (ok_ && error_) {
      *error_ = std::string("dialog template: ") + problem + " at byte " + std::to_string(pos_) + " (" + what + ")";
    }
    ok_ = false;
    return false;
  }

  bool word(WORD* out, const char* what) {
    if (!take(2, what)) return false;
    *out = static_cast<WORD>(bytes_[pos_ - 2] | (bytes_[pos_ - 1] << 8));
    return true;
  }

  bool dword(DWORD* out, const char* what) {
    WORD low = 0;
    WORD high = 0;
    if (!word(&low, what) || !word(&high, what)) return false;
    *out = static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16);
    return true;
  }

  bool signed_word(short* out, const char* what) {
    WORD w = 0;
    if (!word(&w, what)) return false;
    *out = static_cast<short>(w);
    return true;
  }

  bool byte(BYTE* out, const char* what) {
    if (!take(1, what)) return false;
    *out = bytes_[pos_ - 1];
    return true;
  }

  bool bytes(size_t count, std::vector<BYTE>* out, const char* what) {
    if (!take(count, what)) return false;
    out->assign(bytes_ + pos_ - count, bytes_ + pos_);
    return true;
  }

  // A NUL-terminated UTF-16 text, decoded to UTF-8.
  bool text(std::string* out, const char* what) {
    // On failure out may keep the part decoded so far.
    out->clear();
    for (;;) {
      WORD unit = 0;
      if (!word(&unit, what)) return false;
      if (unit == 0) return true;
      char32_t c = unit;
      if (unit >= 0xDC00 && unit <= 0xDFFF) return fail(what, "unpaired low surrogate");
      if (unit >= 0xD800 && unit <= 0xDBFF) {
        WORD low = 0;
        if (!word(&low, what)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail(what, "unpaired high surrogate");
        // Each half carries ten bits: D83D DE00 gives 0x3D << 10 | 0x200 = 0xF600, plus 0x10000 is
        // U+1F600.
        c = 0x10000 + ((static_cast<char32_t>(unit - 0xD800) << 10) | (low - 0xDC00));
      }
      append_utf8(*out, c);
    }
  }

  // None (a single 0x0000), a number (0xFFFF and the number) or a text.
  bool name(TemplateName* out, const char* what) {
    *out = TemplateName{};
    WORD first = 0;
    // Peeking leaves the first unit for text to read again, either as the first character or as
    // the terminator of an empty name.
    if (!peek_word(&first, what)) return false;
    if (first == kOrdinalMark) {
      pos_ += 2;
      out->is_ordinal = true;
      return word(&out->ordinal, what);
    }
    return text(&out->text, what);
  }

  // Rounds up from the start of the template, not from the memory address: 33 becomes 36 and 36
  // stays. The result may lie past the end, which take checks for.
  void align_to_dword() { pos_ = (pos_ + 3) & ~static_cast<size_t>(3); }
  // Moves only the position; an earlier failure stays in force.
  void rewind() { pos_ = 0; }

 private:
  bool take(size_t count, const char* what) {
    if (!ok_) return false;
    // The first test keeps size_ - pos_ from wrapping around when alignment has stepped past the
    // end. Comparing the remainder also avoids an overflow in pos_ + count.
    if (pos_ > size_ || size_ - pos_ < count) return fail(what, "truncated");
    pos_ += count;
    return true;
  }

  bool peek_word(WORD* out, const char* what) {
    if (!word(out, what)) return false;
    pos_ -= 2;
    return true;
  }

  const BYTE* bytes_;
  size_t size_;
  std::string* error_;
  size_t pos_ = 0;
  bool ok_ = true;
};

bool read_item_class(TemplateReader& in, std::string* out) {
  TemplateName name;
  if (!in.name(&name, "control class")) return false;
  if (!name.is_ordinal) {
    *out = name.text;
    return true;
  }
  const char* predefined = predefined_class_name(name.ordinal);
  // Going through fail, rather than just returning false, gives the caller a message with the
  // position.
  if (!predefined) return in.fail("control class", "unknown predefined class number");
  *out = predefined;
  return true;
}

// A size of zero is valid and leaves the data empty.
bool read_creation_data(TemplateReader& in, std::vector<BYTE>* out) {
  WORD size = 0;
  return in.word(&size, "creation data size") && in.bytes(size, out, "creation data");
}

bool read_classic_item(TemplateReader& in, DialogItemTemplate* item) {
  WORD id = 0;
  // These results can go unchecked because a failed reader stays failed: the checked read of the
  // id below fails if any field before it did.
  in.dword(&item->style, "control style");
  in.dword(&item->ex_style, "control extended style");
  in.signed_word(&item->x, "control position");
  in.signed_word(&item->y, "control position");
  in.signed_word(&item->cx, "control size");
  in.signed_word(&item->cy, "control size");
  if (!in.word(&id, "control id")) return false;
  // The 16-bit id is sign-extended, so 0xFFFF becomes -1, as the extended layout's 32-bit id
  // 0xFFFFFFFF does.
  item->id = static_cast<short>(id);
  return read_item_class(in, &item->class_name) && in.name(&item->title, "control title") &&
         read_creation_data(in, &item->creation_data);
}

bool read_extended_item(TemplateReader& in, DialogItemTemplate* item) {
  DWORD id = 0;
  // Here the extended style comes before the style, the reverse of the classic record, and the id
  // takes 32 bits.
  in.dword(&item->help_id, "control help id");
  in.dword(&item->ex_style, "control extended style");
  in.dword(&item->style, "control style");
  in.signed_word(&item->x, "control position");
  in.signed_word(&item->y, "control position");
  in.signed_word(&item->cx, "control size");
  in.signed_word(&item->cy, "control size");
  if (!in.dword(&id, "control id")) return false;
  item->id = static_cast<int>(id);
  return read_item_class(in, &item->class_name) && in.name(&item->title, "control title") &&
         read_creation_data(in, &item->creation_data);
}

// The part of the header both layouts share, from the position to the caption.
bool read_geometry_and_names(TemplateReader& in, DialogTemplate* t) {
  in.signed_word(&t->x, "dialog position");
  in.signed_word(&t->y, "dialog position");
  in.signed_word(&t->cx, "dialog size");
  in.signed_word(&t->cy, "dialog size");
  return in.name(&t->menu, "menu") && in.name(&t->window_class, "window class") && in.text(&t->caption, "caption");
}

bool read_header(TemplateReader& in, DialogTemplate* t, WORD* count) {
  if (t->extended) {
    in.dword(&t->help_id, "help id");
    in.dword(&t->ex_style, "extended style");
    in.dword(&t->style, "style");
  } else {
    in.dword(&t->style, "style");
    in.dword(&t->ex_style, "extended style");
  }
  if (!in.word(count, "control count") || !read_geometry_and_names(in, t)) return false;
  // Without DS_SETFONT the font fields are absent and the next bytes belong to the first control;
  // reading them anyway would shift everything after.
  if (!t->has_font()) return true;
  in.word(&t->point_size, "font size");
  if (t->extended) {
    in.word(&t->weight, "font weight");
    in.byte(&t->italic, "font italic flag");
    in.byte(&t->charset, "font character set");
  }
  // Also reports a failure in the unchecked font fields above.
  return in.text(&t->face, "font face");
}

// Writes little-endian fields; every control record is aligned from the template's start.
class TemplateWriter {
 public:
  void word(WORD w) {
    out_.push_back(static_cast<BYTE>(w & 0xFF));
    out_.push_back(static_cast<BYTE>(w >> 8));
  }
  void dword(DWORD d) {
    word(static_cast<WORD>(d & 0xFFFF));
    word(static_cast<WORD>(d >> 16));
  }
  void signed_word(short s) { word(static_cast<WORD>(s)); }
  void byte(BYTE b) { out_.push_back(b); }
  void bytes(const std::vector<BYTE>& data) { out_.insert(out_.end(), data.begin(), data.end()); }

  void text(const std::string& utf8) {
    for (size_t i = 0; i < utf8.size();) {
      char32_t c = next_code_point(utf8, i);
      // Splits code points beyond 16 bits into a surrogate pair, the inverse of
      // TemplateReader::text: U+1F600 less 0x10000 is 0xF600, giving D83D and DE00.
      if (c >= 0x10000) {
        word(static_cast<WORD>(0xD800 + ((c - 0x10000) >> 10)));
        word(static_cast<WORD>(0xDC00 + ((c - 0x10000) & 0x3FF)));
      } else {
        word(static_cast<WORD>(c));
      }
    }
    word(0);
  }

  // An empty text writes a single zero word, which is how the format says "none".
  void name(const TemplateName& n) {
    if (n.is_ordinal) {
      word(kOrdinalMark);
      word(n.ordinal);
    } else {
      text(n.text);
    }
  }

  void align_to_dword() {
    while (out_.size() % 4 != 0) out_.push_back(0);
  }

  // Moves the buffer out, so this is the last call on a writer.
  std::vector<BYTE> take() { return std::move(out_); }

 private:
  std::vector<BYTE> out_;
};

void write_item(TemplateWriter& out, const DialogItemTemplate& item, bool extended) {
  if (extended) {
    out.dword(item.help_id);
    out.dword(item.ex_style);
    out.dword(item.style);
  } else {
    out.dword(item.style);
    out.dword(item.ex_style);
  }
  out.signed_word(item.x);
  out.signed_word(item.y);
  out.signed_word(item.cx);
  out.signed_word(item.cy);
  if (extended) {
    out.dword(static_cast<DWORD>(item.id));
  } else {
    // Keeps the low 16 bits; ids from -32768 to 32767 read back unchanged, with -1 stored as
    // 0xFFFF.
    out.word(static_cast<WORD>(item.id));
  }
  // A predefined class is written as its number, so "edit" becomes FFFF 0081 and reads back as
  // "Edit". Other names are written as text.
  WORD ordinal = predefined_class_ordinal(item.class_name);
  out.name(ordinal ? TemplateName::number(ordinal) : TemplateName{item.class_name});
  out.name(item.title);
  out.word(static_cast<WORD>(item.creation_data.size()));
  out.bytes(item.creation_data);
}

void write_header(TemplateWriter& out, const DialogTemplate& t) {
  if (t.extended) {
    out.word(kExtendedVersion);
    out.word(kExtendedSignature);
    out.dword(t.help_id);
    out.dword(t.ex_style);
    out.dword(t.style);
  } else {
    out.dword(t.style);
    out.dword(t.ex_style);
  }
  // The count precedes the records, so the items must be complete before the header is written.
  out.word(static_cast<WORD>(t.items.size()));
  out.signed_word(t.x);
  out.signed_word(t.y);
  out.signed_word(t.cx);
  out.signed_word(t.cy);
  out.name(t.menu);
  out.name(t.window_class);
  out.text(t.caption);
  // The same style test as in read_header, so writer and reader agree on whether a font follows.
  if (!t.has_font()) return;
  out.word(t.point_size);
  if (t.extended) {
    out.word(t.weight);
    out.byte(t.italic);
    out.byte(t.charset);
  }
  out.text(t.face);
}

}  // namespace

bool DialogTemplate::has_font() const { return (style & DS_SETFONT) != 0; }

// Null for numbers outside 0x80 to 0x85; otherwise a pointer to a string literal, which the caller
// must not free.
const char* predefined_class_name(WORD ordinal) {
  if (ordinal < kFirstPredefinedClass) return nullptr;
  if (ordinal >= kFirstPredefinedClass + kPredefinedClasses.size()) return nullptr;
  return kPredefinedClasses[ordinal - kFirstPredefinedClass];
}

// Ignores case for ASCII letters only, whatever the locale. Zero means not predefined, which
// cannot clash with a real number since they start at 0x80.
WORD predefined_class_ordinal(const std::string& name) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < kPredefinedClasses.size(); ++i) {
    const char* known = kPredefinedClasses[i];
    // Equal lengths let the comparison below index both strings by k, and keep a mere prefix from
    // matching.
    if (name.size() != std::strlen(known)) continue;
    size_t k = 0;
    while (k < name.size() && lower(name[k]) == lower(known[k])) ++k;
    if (k == name.size()) return static_cast<WORD>(kFirstPredefinedClass + i);
  }
  return 0;
}

bool read_dialog_template(const BYTE* bytes, size_t size, DialogTemplate* out, std::string* error) {
  // Null bytes with size zero pass this test and then fail as truncated at the first read.
  if (!out || (!bytes && size != 0)) {
    if (error) *error = "dialog template: no bytes or no result to read into";
    return false;
  }
  TemplateReader in(bytes, size, error);
  // Parsing fills a local template, so out changes only once the whole template has been read.
  DialogTemplate t;
  WORD version = 0;
  WORD signature = 0;
  // The extended layout opens with version 1 and 0xFFFF where the classic one has its style,
  // whose upper 16 bits are never all set (that would be a popup and a child at once).
  in.word(&version, "layout signature");
  if (!in.word(&signature, "layout signature")) return false;
  t.extended = signature == kExtendedSignature;
  if (t.extended && version != kExtendedVersion)
    return in.fail("layout signature", "unknown extended template version");
  // In the classic layout the two words just read were the style's halves, so the header must be
  // read again from byte 0.
  if (!t.extended) in.rewind();
  WORD count = 0;
  if (!read_header(in, &t, &count)) return false;
  for (WORD i = 0; i < count; ++i) {
    // Must come before each record, the first included, since names and creation data can end at
    // any offset. Bytes after the last record are ignored.
    in.align_to_dword();
    DialogItemTemplate item;
    bool read = t.extended ? read_extended_item(in, &item) : read_classic_item(in, &item);
    if (!read) return false;
    t.items.push_back(std::move(item));
  }
  *out = std::move(t);
  return true;
}

std::vector<BYTE> write_dialog_template(const DialogTemplate& t) {
  TemplateWriter out;
  write_header(out, t);
  for (const DialogItemTemplate& item : t.items) {
    // Padding goes before a record, not after it, so the last one gets none.
    out.align_to_dword();
    write_item(out, item, t.extended);
  }
  return out.take();
}

bool load_dialog_template(UINT id, DialogTemplate* out, std::string* error) {
  ResourceData data = find_resource(ZELMOR_RT_DIALOG, id);
  if (!data) {
    if (error) *error = "dialog template: no dialog resource " + std::to_string(id);
    return false;
  }
  // The result holds copies of the names and data, so it does not depend on the resource bytes
  // afterwards.
  return read_dialog_template(data.bytes, data.size, out, error);
}

DialogItemTemplate dialog_item(const char* class_name, const char* title, int id, DWORD style, short x, short y,
                               short cx, short cy) {
  DialogItemTemplate item;
  item.class_name = class_name;
  // A null title is taken as empty; class_name has no such fallback and must not be null.
  item.title.text = title ? title : "";
  item.id = id;
  // Child and visible are added to every item, so callers pass only the styles particular to the
  // control.
  item.style = style | WS_CHILD | WS_VISIBLE;
  item.x = x;
  item.y = y;
  item.cx = cx;
  item.cy = cy;
  return item;
}

// Takes int so that callers can compute positions without casts; the values must fit in a short,
// as the template stores 16 bits.
void add_dialog_item(DialogTemplate* t, const char* class_name, const char* title, int id, DWORD style, int x, int y,
                     int cx, int cy) {
  t->items.push_back(dialog_item(class_name, title, id, style, static_cast<short>(x), static_cast<short>(y),
                                 static_cast<short>(cx), static_cast<short>(cy)));
}

DialogTemplate dialog_frame(const std::string& caption, short cx, short cy) {
  DialogTemplate t;
  // DS_SETFONT makes has_font true, so the size and face set below are written; clearing it would
  // drop both.
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.cx = cx;
  t.cy = cy;
  t.caption = caption;
  t.point_size = 8;
  t.face = "MS Shell Dlg";
  return t;
}

}  // namespace zelmor
