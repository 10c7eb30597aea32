// Fonts and text: LOGFONT fields honoured, face substitution and enumeration, DrawText's
// formats, background modes.
#include <cstring>
#include <set>
#include <string>

#include "platform/gdi/text_line.h"
#include "tests/platform/gdi/gdi_fixture.h"

using namespace gdi_test;

namespace {

// Builds the font from a zeroed LOGFONT, so fields without a parameter keep their zero defaults.
// The zeroing also terminates the face name: strncpy copies at most LF_FACESIZE - 1 characters and
// the last byte stays 0. The caller owns the font and has to delete it.
HFONT make_font(LONG height, LONG weight = FW_NORMAL, bool italic = false, bool underline = false,
                const char* face = "MS Sans Serif") {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&lf);
}

// Holds one 300 by 120 window and its DC for the length of a test. The helpers select a font, do
// their work and put the previous font back, so a test may delete its font right after a helper
// returns.
class TextTest : public GdiTest {
 protected:
  void SetUp() override {
    GdiTest::SetUp();
    w = top(300, 120);
    // Messages left by creating the window are handled now, before the test puts ink on the
    // surface.
    zelmor::test::pump_until_idle();
    hdc = GetDC(w);
    SetBkMode(hdc, TRANSPARENT);
  }
  void TearDown() override {
    // The DC goes back before the base fixture tears down, the reverse of the order in SetUp.
    ReleaseDC(w, hdc);
    GdiTest::TearDown();
  }
  // Clears the client area and draws with a font, returning the ink's bounding box.
  RECT ink_of(HFONT font, const std::function<void()>& body) {
    // This matches the size given to top() in SetUp; a larger window would leave old ink outside
    // the cleared and searched area.
    RECT all{0, 0, 300, 120};
    // The fill has to give kWhite, because ink_box below takes that colour as the empty
    // background.
    FillRect(hdc, &all, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old = SelectObject(hdc, font);
    body();
    SelectObject(hdc, old);
    return ink_box(w, all, kWhite);
  }
  SIZE extent(HFONT font, const char* text) {
    HGDIOBJ old = SelectObject(hdc, font);
    SIZE s{};
    GetTextExtentPoint32(hdc, text, static_cast<int>(std::strlen(text)), &s);
    SelectObject(hdc, old);
    return s;
  }
  // The metrics are those of the font as realised on this DC, which may differ by a pixel from the
  // height asked for in the LOGFONT.
  TEXTMETRIC metrics(HFONT font) {
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, old);
    return tm;
  }
  HWND w = nullptr;
  HDC hdc = nullptr;
};

TEST_F(TextTest, DefaultGuiFontIsEightPointMsSansSerif) {
  LOGFONT lf{};
  // The ANSI LOGFONT takes 60 bytes: five 4-byte LONGs, eight one-byte fields and a 32-byte face
  // name.
  ASSERT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), 60);
  // Eight points at 96 dots per inch are 8 * 96 / 72 = 10.67, rounded to 11; the minus sign asks
  // for character height, not cell height.
  EXPECT_EQ(lf.lfHeight, -11);
  EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
  TEXTMETRIC tm = metrics(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  // The cell is the 11-pixel character height plus internal leading, so this range allows for one
  // to three pixels of leading.
  EXPECT_GE(tm.tmHeight, 12);
  EXPECT_LE(tm.tmHeight, 14);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_GT(tm.tmAveCharWidth, 3);
  EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
}

TEST_F(TextTest, HeightIsCharacterHeightWhenNegativeAndCellHeightWhenPositive) {
  struct Case {
    LONG height;
    LONG em;    // expected tmHeight - tmInternalLeading, or 0 to skip
    LONG cell;  // expected tmHeight, or 0 to skip
  };
  // For -24 the cell height less the internal leading must be within 1 of 24, and the cell itself
  // is not checked. For 20 the whole cell must be within 1 of 20. Height 0 asks for a default
  // size, expected here to have an 11-pixel character height.
  const Case cases[] = {{-11, 11, 0}, {-24, 24, 0}, {20, 0, 20}, {40, 0, 40}, {0, 11, 0}};
  for (const Case& c : cases) {
    HFONT f = make_font(c.height);
    TEXTMETRIC tm = metrics(f);
    if (c.em) {
      EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, c.em, 1) << c.height;
    }
    if (c.cell) {
      EXPECT_NEAR(tm.tmHeight, c.cell, 1) << c.height;
    }
    DeleteObject(f);
  }
}

// A font asked for by its cell height finds its size on first use, whichever call that is:
// each first use measures the same as it does on a font already sized by its metrics.
TEST_F(TextTest, ACellHeightFontHasItsSizeWhateverUsesItFirst) {
  const char* text = "Save the file";
  // Each entry measures a width by a different route. A result is compared only with the same
  // route on the sized font, so the routes need not agree with each other.
  const std::function<LONG(HFONT)> first_uses[] = {
      [&](HFONT f) { return extent(f, text).cx; },
      [&](HFONT f) {  // an underlined prefix: laid out with attributes of its own
        // DT_CALCRECT grows the rectangle instead of drawing; as it starts at 0, box.right is the
        // measured width.
        RECT box{0, 0, 0, 0};
        HGDIOBJ old = SelectObject(hdc, f);
        DrawText(hdc, "&Save the file", -1, &box, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(hdc, old);
        return box.right;
      },
      [&](HFONT f) {
        zelmor::TextLine line;
        line.set(f, text);
        return static_cast<LONG>(line.width());
      },
  };
  HFONT sized = make_font(24);
  // Reading the metrics here sizes this font before the loop, which makes it the reference.
  const LONG cell = metrics(sized).tmHeight;
  EXPECT_NEAR(cell, 24, 1);
  int i = 0;
  for (const auto& first_use : first_uses) {
    // A new font is needed for each round, since one that has been measured before would no longer
    // show what a first use does.
    HFONT fresh = make_font(24);
    EXPECT_EQ(first_use(fresh), first_use(sized)) << "first use " << i;
    EXPECT_EQ(metrics(fresh).tmHeight, cell) << "first use " << i;
    DeleteObject(fresh);
    ++i;
  }
  DeleteObject(sized);
}

TEST_F(TextTest, WeightItalicAndUnderlineAreHonoured) {
  HFONT plain = make_font(-16), bold = make_font(-16, FW_BOLD), italic = make_font(-16, FW_NORMAL, true),
        underlined = make_font(-16, FW_NORMAL, false, true);
  EXPECT_GT(extent(bold, "Hello World").cx, extent(plain, "Hello World").cx);
  EXPECT_EQ(metrics(bold).tmWeight, FW_BOLD);
  EXPECT_EQ(metrics(italic).tmItalic, 1);

  // Letters without descenders: only an underline puts ink below the baseline.
  int ascent = metrics(plain).tmAscent;
  // With the default top alignment the text's cell starts at y = 10, so the baseline lies at 10 +
  // ascent. One extra pixel is allowed for round letters that dip just below it.
  RECT plain_ink = ink_of(plain, [&] { TextOut(hdc, 10, 10, "mean", 4); });
  RECT under_ink = ink_of(underlined, [&] { TextOut(hdc, 10, 10, "mean", 4); });
  EXPECT_LE(plain_ink.bottom, 10 + ascent + 1);
  EXPECT_GT(under_ink.bottom, 10 + ascent);

  // Italic slants: the same text puts its ink elsewhere.
  RECT upright = ink_of(plain, [&] { TextOut(hdc, 10, 10, "IIII", 4); });
  RECT slanted = ink_of(italic, [&] { TextOut(hdc, 10, 10, "IIII", 4); });
  EXPECT_FALSE(EqualRect(&upright, &slanted));
  for (HFONT f : {plain, bold, italic, underlined}) DeleteObject(f);
}

TEST_F(TextTest, FacesAreHonouredAndUnknownOnesSubstituted) {
  HFONT mono = make_font(-14, FW_NORMAL, false, false, "Courier New");
  HFONT serif = make_font(-14, FW_NORMAL, false, false, "Times New Roman");
  HFONT sans = make_font(-14, FW_NORMAL, false, false, "Arial");
  HFONT unknown = make_font(-14, FW_NORMAL, false, false, "No Such Face At All");
  EXPECT_EQ(extent(mono, "iiii").cx, extent(mono, "MMMM").cx) << "Courier New is served monospaced";
  // Differing widths show that the two names are not both served by one and the same face.
  EXPECT_NE(extent(serif, "Hello World").cx, extent(sans, "Hello World").cx);
  RECT ink = ink_of(unknown, [&] { TextOut(hdc, 5, 5, "Hello", 5); });
  EXPECT_GT(ink.right - ink.left, 20) << "an unknown face still renders";
  for (HFONT f : {mono, serif, sans, unknown}) DeleteObject(f);
}

// Enumeration callback that gathers names in the set whose address travels in lparam. A non-zero
// result asks for the next font, and the enumerating call returns the last callback's result,
// hence the 1 the test expects.
int CollectFaces(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM lparam) {
  EXPECT_EQ(type, static_cast<DWORD>(TRUETYPE_FONTTYPE));
  reinterpret_cast<std::set<std::string>*>(lparam)->insert(lf->lfFaceName);
  return 1;
}

// Checks that each style is reported under the family name that was asked for, then gathers its
// weight in the set passed through lparam.
int CollectWeights(const LOGFONT* lf, const TEXTMETRIC* tm, DWORD, LPARAM lparam) {
  EXPECT_STREQ(lf->lfFaceName, "Arial");
  EXPECT_GT(tm->tmHeight, 0);
  reinterpret_cast<std::set<LONG>*>(lparam)->insert(lf->lfWeight);
  return 1;
}

// Counts its calls in the int passed through lparam; the 0 it returns ends the enumeration after
// the first font.
int StopAtFirst(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM lparam) {
  ++*reinterpret_cast<int*>(lparam);
  return 0;
}

TEST_F(TextTest, EnumerationListsInstalledFamiliesAndTheirMetricCompatibleNames) {
  std::set<std::string> faces;
  // Without a family name the enumeration reports one font for each family; with a name, as for
  // "Arial" below, it reports the styles of that family.
  EXPECT_EQ(EnumFontFamilies(hdc, nullptr, CollectFaces, reinterpret_cast<LPARAM>(&faces)), 1);
  for (const char* name : {"Liberation Sans", "Arial", "Times New Roman", "Courier New"}) {
    EXPECT_TRUE(faces.count(name)) << name;
  }
  // The name still works when a font is created, and make_font uses it by default, yet it is not
  // listed.
  EXPECT_FALSE(faces.count("MS Sans Serif")) << "no installed family stands in for it by metrics";

  std::set<LONG> weights;
  EnumFontFamilies(hdc, "Arial", CollectWeights, reinterpret_cast<LPARAM>(&weights));
  EXPECT_TRUE(weights.count(FW_NORMAL));
  EXPECT_TRUE(weights.count(FW_BOLD));

  int calls = 0;
  EXPECT_EQ(EnumFonts(hdc, nullptr, StopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(EnumFonts(reinterpret_cast<HDC>(0x99), nullptr, StopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
}

TEST_F(TextTest, DrawTextAlignsCentresAndMeasures) {
  HFONT f = make_font(-13);
  // The font stays selected for the direct measurements. ink_of selects it again and restores it,
  // so it has to be deselected at the end before it is deleted.
  SelectObject(hdc, f);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  SIZE s{};
  GetTextExtentPoint32(hdc, "Options", 7, &s);

  RECT calc{10, 10, 10, 10};
  // DrawText returns the height of the text. The rectangle starts empty at (10, 10) and only its
  // right and bottom edges move, so the differences below are the text's size.
  EXPECT_EQ(DrawText(hdc, "Options", -1, &calc, DT_CALCRECT | DT_SINGLELINE), tm.tmHeight);
  EXPECT_EQ(calc.right - calc.left, s.cx);
  EXPECT_EQ(calc.bottom - calc.top, tm.tmHeight);

  struct Case {
    UINT format;
    double centre_x;  // expected centre of the ink, within a few pixels
    double centre_y;
  };
  RECT box{20, 20, 220, 100};
  // The box spans 20 to 220 and 20 to 100, so its centre is (120, 60). Right-aligned text ends at
  // 220 and its centre lies half the text width to the left; bottom-aligned text has its centre
  // half a cell above 100.
  const Case cases[] = {
      {DT_SINGLELINE | DT_CENTER | DT_VCENTER, 120, 60},
      {DT_SINGLELINE | DT_RIGHT | DT_VCENTER, 220 - s.cx / 2.0, 60},
      {DT_SINGLELINE | DT_LEFT | DT_BOTTOM, 20 + s.cx / 2.0, 100 - tm.tmHeight / 2.0},
  };
  for (const Case& c : cases) {
    RECT r = box;
    RECT ink = ink_of(f, [&] { DrawText(hdc, "Options", -1, &r, c.format); });
    // The tolerance is for ink that does not fill its cell evenly, because of side bearings and
    // the space above and below the letters.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, c.centre_x, 3) << c.format;
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, c.centre_y, 4) << c.format;
  }

  // Word breaks wrap within the width; without them the text stays on one line.
  const char* words = "one two three four five six";
  // The width is that of "Options", seven letters, while the words take 27 characters, so at least
  // three lines are needed.
  RECT narrow{0, 0, s.cx, 0};
  DrawText(hdc, words, -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_GE(narrow.bottom, 3 * tm.tmHeight);
  EXPECT_LE(narrow.right, s.cx + 20);
  RECT wide{0, 0, s.cx, 0};
  DrawText(hdc, words, -1, &wide, DT_CALCRECT);
  EXPECT_EQ(wide.bottom, tm.tmHeight);
  SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST_F(TextTest, TheScreenDcMeasuresText) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  SelectObject(screen, GetStockObject(DEFAULT_GUI_FONT));
  SIZE on_screen{}, on_window{};
  EXPECT_TRUE(GetTextExtentPoint32(screen, "Options", 7, &on_screen));
  SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  GetTextExtentPoint32(hdc, "Options", 7, &on_window);
  // Both DCs have the same stock font selected, so a layout measured on the screen DC fits when
  // drawn in a window.
  EXPECT_EQ(on_screen.cx, on_window.cx);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  EXPECT_TRUE(TextOut(screen, 0, 0, "drawn nowhere", 13));
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  SelectObject(hdc, GetStockObject(SYSTEM_FONT));
}

TEST_F(TextTest, EndEllipsisKeepsTheTextInsideItsRectangle) {
  HFONT f = make_font(-13);
  const char* text = "A rather long value that cannot fit";
  RECT narrow{10, 10, 80, 30};
  RECT clipped_ink = ink_of(f, [&] {
    // Each draw gets its own copy, since DrawText takes a pointer to a rectangle it may change.
    RECT r = narrow;
    DrawText(hdc, text, -1, &r, DT_SINGLELINE | DT_NOCLIP);
  });
  EXPECT_GT(clipped_ink.right, narrow.right) << "without clipping it runs past";
  RECT ellipsis_ink = ink_of(f, [&] {
    RECT r = narrow;
    // DT_NOCLIP matters here: with clipping on, the ink would stay inside the rectangle even if
    // the text had not been shortened.
    DrawText(hdc, text, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOCLIP);
  });
  EXPECT_LE(ellipsis_ink.right, narrow.right);
  // The text is cut at whole characters, so a small gap may remain: the ink has to end between 69
  // and 80.
  EXPECT_GT(ellipsis_ink.right, narrow.right - 12) << "it fills the width up to the ellipsis";
  DeleteObject(f);
}

TEST_F(TextTest, PrefixUnderlinesTheNextCharacterUnlessNoPrefix) {
  HFONT f = make_font(-16);
  SelectObject(hdc, f);
  RECT with{0, 0, 0, 0}, without{0, 0, 0, 0};
  DrawText(hdc, "&File", -1, &with, DT_CALCRECT | DT_SINGLELINE);
  DrawText(hdc, "&File", -1, &without, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SIZE file{};
  GetTextExtentPoint32(hdc, "File", 4, &file);
  // The rectangle started at 0, so its right edge is the width, which has to equal that of "File"
  // alone.
  EXPECT_EQ(with.right, file.cx) << "the '&' is not shown";
  EXPECT_GT(without.right, file.cx);

  int ascent = metrics(f).tmAscent;
  RECT r{10, 10, 200, 40};
  // None of the letters in "mean" has a descender, so ink clearly below the baseline can only be
  // the underline of the 'm'.
  RECT prefixed = ink_of(f, [&] { DrawText(hdc, "&mean", -1, &r, DT_SINGLELINE); });
  RECT doubled = ink_of(f, [&] { DrawText(hdc, "&&mean", -1, &r, DT_SINGLELINE); });
  EXPECT_GT(prefixed.bottom, 10 + ascent) << "the underline of the prefixed letter";
  EXPECT_LE(doubled.bottom, 10 + ascent + 1) << "'&&' is a plain ampersand";
  SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

TEST_F(TextTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
  HFONT f = make_font(-13);
  SelectObject(hdc, f);
  // Blue on red keeps text and background apart by channel: the red fill has no blue in it, so a
  // high blue value inside the cell can only come from the glyphs.
  SetTextColor(hdc, RGB(0, 0, 255));
  SetBkColor(hdc, RGB(255, 0, 0));
  SIZE s{};
  GetTextExtentPoint32(hdc, "Hi", 2, &s);
  SetBkMode(hdc, OPAQUE);
  TextOut(hdc, 10, 10, "Hi", 2);
  EXPECT_EQ(px(w, 10, 10), RGB(255, 0, 0));
  // The cell covers x from 10 up to but not including 10 + s.cx, so this is its last pixel and the
  // next check reads the first one outside.
  EXPECT_EQ(px(w, 10 + s.cx - 1, 10 + s.cy - 1), RGB(255, 0, 0));
  EXPECT_EQ(px(w, 10 + s.cx, 10), kWhite);
  bool blue_ink = false;
  for (int x = 10; x < 10 + s.cx; ++x)
    for (int y = 10; y < 10 + s.cy; ++y) blue_ink = blue_ink || GetBValue(px(w, x, y)) > 200;
  EXPECT_TRUE(blue_ink);

  SetBkMode(hdc, TRANSPARENT);
  // Drawn 40 pixels lower, on a part of the window still white; the corner of the cell has to stay
  // so.
  TextOut(hdc, 10, 50, "Hi", 2);
  EXPECT_EQ(px(w, 10, 50), kWhite);
  // A stock font replaces the test's own in the DC first, as a font should not be deleted while it
  // is selected.
  SelectObject(hdc, GetStockObject(SYSTEM_FONT));
  DeleteObject(f);
}

}  // namespace
