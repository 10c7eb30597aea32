/*
 * Checks reading and writing of binary dialog templates, in the classic and the extended layout.
 * Two hand-built byte fixtures are paired with the structures they should mean, so the reader and
 * the writer are each held to fixed bytes and an error shared by both cannot cancel out. A
 * generated sample then covers round trips with and without a font, and the fields the classic
 * layout loses. The last tests feed the reader cut or malformed bytes and expect a failure with a
 * reason. Most tests read through read_ok, which reports a failed read but lets the test go on.
 */
#include "platform/controls/dialog_template.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace zelmor {
namespace {

// Template bytes put together field by field, independently of the writer under test.
struct Bytes {
  std::vector<BYTE> v;
  // Low byte first, whatever the machine's own order: 0x1234 becomes 34 12. Returning the object
  // lets a fixture be written as one chain in field order.
  Bytes& w(WORD x) {
    v.push_back(static_cast<BYTE>(x & 0xFF));
    v.push_back(static_cast<BYTE>(x >> 8));
    return *this;
  }
  Bytes& d(DWORD x) { return w(static_cast<WORD>(x & 0xFFFF)).w(static_cast<WORD>(x >> 16)); }
  // Writes UTF-16 units and a terminating zero unit, so an empty text is a single zero word.
  // Surrogates go in as they come, one word each.
  Bytes& s(const std::u16string& text) {
    for (char16_t c : text) w(c);
    return w(0);
  }
  // The word 0xFFFF stands where a string would begin and says that a number follows instead of
  // text.
  Bytes& ord(WORD x) { return w(0xFFFF).w(x); }
  // Adds 0 to 3 zero bytes. The size is counted from the start of the template, so this is only
  // right while v holds the template from its first byte.
  Bytes& pad() {
    while (v.size() % 4) v.push_back(0);
    return *this;
  }
};

// A classic template with a font and two controls: a predefined class with a text title, then
// a named class with a numeric title, a 16-bit id of 0xFFFF and three bytes of creation data.
std::vector<BYTE> classic_fixture() {
  Bytes b;
  b.d(0x80C00040).d(0).w(2).w(10).w(20).w(200).w(100);
  // The two zero words mean no menu and the default window class. The header is 58 bytes up to the
  // end of the face name, so pad adds two before the first control.
  b.w(0).w(0).s(u"Hi").w(8).s(u"MS Sans Serif").pad();
  b.d(0x50010001).d(0).w(5).w(6).w(50).w(14).w(1).ord(0x0080).s(u"OK").w(0).pad();
  // Negative coordinates are stored in two's complement: -3 is written as 0xFFFD and must read
  // back as -3. The id 0xFFFF must read back as -1.
  b.d(0x50810001).d(0x200).w(static_cast<WORD>(-3)).w(7).w(100).w(50).w(0xFFFF);
  b.s(u"SysListView32").ord(128).w(3);
  // The creation data follows its byte count of 3. Nothing pads the last control, so the template
  // ends at 147 bytes, and the writer has to stop there too to match.
  b.v.insert(b.v.end(), {1, 2, 3});
  return b.v;
}

// An extended template: numeric menu, named window class, a caption beyond ASCII (with a
// character outside the basic plane), the full font and a control with a 32-bit id.
std::vector<BYTE> extended_fixture() {
  Bytes b;
  // The words 1 and 0xFFFF mark the extended layout. Here the help id and the extended style come
  // before the style, while the classic header starts with the style.
  b.w(1).w(0xFFFF).d(7).d(0x00040000).d(0x90C800C0).w(1).w(0).w(0).w(359).w(258);
  b.ord(0x65).s(u"MyDialog").s(u"Caf\u00e9 \U0001F600").w(8).w(700);
  // The italic flag and the character set take one byte each, so they bypass w, which would write
  // two.
  b.v.push_back(1);
  b.v.push_back(1);
  b.s(u"MS Sans Serif").pad();
  b.d(9).d(0).d(0x50000000).w(1).w(2).w(3).w(4).d(0x00012345).ord(0x0082).s(u"Label").w(0);
  return b.v;
}

// The check is non-fatal, since a function that returns a value cannot use ASSERT. After a failed
// read the caller gets whatever the reader left in t, so callers check the item count before they
// index.
DialogTemplate read_ok(const std::vector<BYTE>& bytes) {
  DialogTemplate t;
  std::string error;
  EXPECT_TRUE(read_dialog_template(bytes.data(), bytes.size(), &t, &error)) << error;
  return t;
}

// Takes the place as edges and stores it as position and size: {5, 6, 55, 20} gives x 5, y 6, cx
// 50 and cy 14.
DialogItemTemplate item(const char* class_name, int id, TemplateName title, DWORD style, RECT units) {
  DialogItemTemplate i;
  i.class_name = class_name;
  i.id = id;
  i.title = std::move(title);
  i.style = style;
  i.x = static_cast<short>(units.left);
  i.y = static_cast<short>(units.top);
  i.cx = static_cast<short>(units.right - units.left);
  i.cy = static_cast<short>(units.bottom - units.top);
  return i;
}

DialogTemplate frame(bool extended, DWORD style, RECT units, const char* caption, WORD point_size, const char* face) {
  DialogTemplate t;
  t.extended = extended;
  t.style = style;
  t.x = static_cast<short>(units.left);
  t.y = static_cast<short>(units.top);
  t.cx = static_cast<short>(units.right - units.left);
  t.cy = static_cast<short>(units.bottom - units.top);
  t.caption = caption;
  t.point_size = point_size;
  t.face = face;
  return t;
}

// What the two fixtures mean.
DialogTemplate classic_meaning() {
  DialogTemplate t = frame(false, 0x80C00040, {10, 20, 210, 120}, "Hi", 8, "MS Sans Serif");
  t.items.push_back(item("Button", 1, TemplateName{"OK"}, 0x50010001, {5, 6, 55, 20}));
  // The fixture's 16-bit id 0xFFFF is expected as -1, and the edges -3 and 97 give back its width
  // of 100.
  DialogItemTemplate list = item("SysListView32", -1, TemplateName::number(128), 0x50810001, {-3, 7, 97, 57});
  list.ex_style = 0x200;
  list.creation_data = {1, 2, 3};
  t.items.push_back(list);
  return t;
}

DialogTemplate extended_meaning() {
  // The caption is held as UTF-8: the fixture's surrogate pair becomes the four bytes F0 9F 98 80.
  DialogTemplate t = frame(true, 0x90C800C0, {0, 0, 359, 258}, "Caf\xC3\xA9 \xF0\x9F\x98\x80", 8, "MS Sans Serif");
  t.help_id = 7;
  t.ex_style = 0x00040000;
  t.menu = TemplateName::number(0x65);
  t.window_class = TemplateName{"MyDialog"};
  t.weight = 700;
  t.italic = 1;
  t.charset = 1;
  DialogItemTemplate label = item("Static", 0x12345, TemplateName{"Label"}, 0x50000000, {1, 2, 4, 6});
  label.help_id = 9;
  t.items.push_back(label);
  return t;
}

// Both layouts read into what their bytes mean, and what was read writes the same bytes.
TEST(DialogTemplate, ReadsEachLayoutAndWritesTheSameBytes) {
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
    DialogTemplate meaning;
  } cases[] = {
      {"classic", classic_fixture(), classic_meaning()},
      {"extended", extended_fixture(), extended_meaning()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DialogTemplate t = read_ok(c.bytes);
    EXPECT_EQ(t, c.meaning);
    // The fields a dialog is made from, named, so that a failure says which one is wrong.
    EXPECT_EQ(t.caption, c.meaning.caption);
    EXPECT_EQ(t.face, c.meaning.face);
    // Fatal, because the loop below indexes both lists by the same i.
    ASSERT_EQ(t.items.size(), c.meaning.items.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
      EXPECT_EQ(t.items[i].id, c.meaning.items[i].id) << "item " << i;
      EXPECT_EQ(t.items[i].class_name, c.meaning.items[i].class_name) << "item " << i;
    }
    EXPECT_EQ(write_dialog_template(t), c.bytes);
  }
}

TEST(DialogTemplate, PredefinedClassNumbersNameTheirClasses) {
  const struct {
    WORD ordinal;
    const char* name;
  } cases[] = {{0x80, "Button"},  {0x81, "Edit"},      {0x82, "Static"},
               {0x83, "ListBox"}, {0x84, "ScrollBar"}, {0x85, "ComboBox"}};
  for (const auto& c : cases) {
    Bytes b;
    // The style lacks the 0x40 bit, so no font fields follow the caption. The header is then 24
    // bytes and pad adds nothing.
    b.d(0x80000000).d(0).w(1).w(0).w(0).w(10).w(10).w(0).w(0).s(u"").pad();
    b.d(0x50000000).d(0).w(0).w(0).w(1).w(1).w(5).ord(c.ordinal).w(0).w(0);
    DialogTemplate t = read_ok(b.v);
    ASSERT_EQ(t.items.size(), 1u);
    EXPECT_EQ(t.items[0].class_name, c.name);
    // Written back as the number, whatever the case of the name.
    std::string lower = c.name;
    // The cast to unsigned char keeps the argument within the range std::tolower accepts, even
    // where char is signed.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    t.items[0].class_name = lower;
    EXPECT_EQ(write_dialog_template(t), b.v) << c.name;
  }
}

DialogTemplate sample_template(bool extended, bool with_font) {
  DialogTemplate t;
  t.extended = extended;
  // The sample sets only fields its layout can hold; a help id in the classic one would be lost in
  // writing and break the round trip's comparison.
  t.help_id = extended ? 3 : 0;
  t.style = 0x80C80080 | (with_font ? 0x40 : 0);
  t.ex_style = 0x10;
  t.x = -5;
  t.y = 12;
  t.cx = 300;
  t.cy = 150;
  t.caption = "Odd";  // three characters, so the header needs padding
  if (with_font) {
    t.point_size = 9;
    t.face = "Sans";
    if (extended) {
      t.weight = 400;
      t.italic = 1;
      t.charset = 0;
    }
  }
  const char* classes[] = {"Button",    "Edit",     "Static",        "ListBox",
                           "ScrollBar", "ComboBox", "SysListView32", "msctls_updown32"};
  int id = 1000;
  for (const char* name : classes) {
    DialogItemTemplate item;
    item.help_id = extended ? static_cast<DWORD>(id) : 0;
    item.style = 0x50010000;
    item.x = static_cast<short>(id % 7);
    item.y = -2;
    item.cx = 40;
    item.cy = 12;
    // The id is raised here, before the title and creation data are derived from it. The first
    // control has id 1000 but a title of 1001 % 4 = 1 character. Creation data goes to the
    // controls with ids 1001, 1004 and 1007, the last of which ends the template.
    item.id = id++;
    item.class_name = name;
    item.title = TemplateName{std::string(static_cast<size_t>(id % 4), 'x')};
    if (id % 3 == 0) item.creation_data = {0xAA, 0xBB, 0xCC};
    t.items.push_back(item);
  }
  t.items[2].title = TemplateName::number(128);
  t.items[3].id = -1;
  return t;
}

TEST(DialogTemplate, BothLayoutsRoundTrip) {
  for (bool extended : {false, true}) {
    for (bool with_font : {false, true}) {
      DialogTemplate t = sample_template(extended, with_font);
      EXPECT_EQ(read_ok(write_dialog_template(t)), t) << "extended " << extended << ", font " << with_font;
    }
  }
}

TEST(DialogTemplate, ClassicLayoutDropsWhatItHasNoRoomFor) {
  DialogTemplate t = sample_template(false, true);
  t.help_id = 5;
  t.weight = 700;
  t.italic = 1;
  t.charset = 1;
  t.items[0].help_id = 9;
  // Only the low 16 bits fit, so 0x12345 comes back as 0x2345.
  t.items[0].id = 0x12345;
  DialogTemplate back = read_ok(write_dialog_template(t));
  EXPECT_EQ(back.help_id, 0u);
  EXPECT_EQ(back.weight, 0);
  EXPECT_EQ(back.italic, 0);
  EXPECT_EQ(back.charset, 0);
  ASSERT_FALSE(back.items.empty());
  EXPECT_EQ(back.items[0].help_id, 0u);
  EXPECT_EQ(back.items[0].id, 0x2345);

  // Without DS_SETFONT no font is written, whatever the fields hold.
  t.style &= ~static_cast<DWORD>(0x40);
  // The face is still "Sans" and the size 9 in t, so the empty values read back come from the
  // cleared style bit alone.
  back = read_ok(write_dialog_template(t));
  EXPECT_EQ(back.face, "");
  EXPECT_EQ(back.point_size, 0);
}

TEST(DialogTemplate, TextThatIsNotUtf8IsWrittenAsReplacementCharacters) {
  DialogTemplate t = sample_template(true, false);
  // The literal is split because "\xFFb" would be read as one longer hex escape. Each of the two
  // bad bytes becomes U+FFFD, which is EF BF BD in UTF-8.
  t.caption =
      "a\xFF"
      "b\xC3";  // a stray byte, and a sequence cut short at the end
  EXPECT_EQ(read_ok(write_dialog_template(t)).caption,
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(DialogTemplate, EveryTruncationFailsWithAReason) {
  std::vector<std::vector<BYTE>> templates = {classic_fixture(), extended_fixture()};
  for (bool extended : {false, true}) templates.push_back(write_dialog_template(sample_template(extended, true)));
  for (const std::vector<BYTE>& full : templates) {
    // Starts at 0, the empty input, and leaves out the full size, which is valid. Each template
    // ends in creation data or its count, so the loss of even one last byte must be noticed.
    for (size_t n = 0; n < full.size(); ++n) {
      // An exactly sized copy, so that a read past the end is caught by the sanitizer.
      std::vector<BYTE> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
      DialogTemplate t;
      std::string error;
      EXPECT_FALSE(read_dialog_template(cut.data(), cut.size(), &t, &error)) << "length " << n;
      // The reason is checked too, so that a cut taken for some other kind of damage does not
      // pass.
      EXPECT_NE(error.find("truncated"), std::string::npos) << error;
    }
  }
}

TEST(DialogTemplate, MalformedBytesFail) {
  struct Case {
    const char* what;
    std::vector<BYTE> bytes;
  };
  std::vector<BYTE> version_two = extended_fixture();
  // Changes the low byte of the version word only; the 0xFFFF after it still marks the template as
  // extended.
  version_two[0] = 2;
  // Builds a one-control classic template that is well formed except for what the arguments bring
  // in. The caption is given in UTF-16 units, so it can hold half a surrogate pair.
  const auto classic_with = [](WORD class_ordinal, const std::u16string& caption) {
    Bytes b;
    b.d(0x80000000).d(0).w(1).w(0).w(0).w(10).w(10).w(0).w(0);
    for (char16_t c : caption) b.w(c);
    b.w(0).pad();
    b.d(0x50000000).d(0).w(0).w(0).w(1).w(1).w(5).ord(class_ordinal).w(0).w(0);
    return b.v;
  };
  // 0x86 is one past the last predefined class, 0x85. The high surrogate's literal is split from
  // the "A" because A is a hex digit and would join the escape.
  const Case cases[] = {
      {"unknown extended version", version_two},
      {"unknown predefined class number", classic_with(0x86, u"A")},
      {"lone low surrogate", classic_with(0x80, u"A\xDC00")},
      {"high surrogate without its low half", classic_with(0x80,
                                                           u"\xD83D"
                                                           u"A")},
  };
  for (const Case& c : cases) {
    DialogTemplate t;
    std::string error;
    EXPECT_FALSE(read_dialog_template(c.bytes.data(), c.bytes.size(), &t, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  // And the well-formed neighbour of the last cases reads.
  read_ok(classic_with(0x85, u"A"));
}

}  // namespace
}  // namespace zelmor
