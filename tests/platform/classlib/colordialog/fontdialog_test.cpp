// The font dialog run modally on the headless host, used as a user would.
#include <gtest/gtest.h>

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/fontdialog.h"
#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog.h"
#include "platform/controls/listbox.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

using Step = std::function<void(zelmor::HeadlessHost&, CFontDialog&)>;

// Called once for each font found, so being called at all means the family exists. The flag comes
// in through the LPARAM and stays false when nothing matches.
int note_family(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  (void)lf;
  // Zero ends the enumeration, as one match is enough.
  return 0;
}

// The well-known faces are served by the Liberation families when those are installed.
bool liberation_installed() {
  // Both must be found: the tests use a serif face, Times New Roman, and a sans one, Arial.
  bool serif = false, sans = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamilies(dc, "Liberation Serif", &note_family, reinterpret_cast<LPARAM>(&serif));
  EnumFontFamilies(dc, "Liberation Sans", &note_family, reinterpret_cast<LPARAM>(&sans));
  ReleaseDC(nullptr, dc);
  return serif && sans;
}

class FontDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    // A skip in SetUp also keeps the test body from running.
    if (!liberation_installed()) GTEST_SKIP() << "the Liberation fonts are not installed";
  }
  // Queues the steps before DoModal, which does not return until the dialog has closed. One step
  // therefore has to end the dialog. The queued lambdas hold references to the steps and the
  // dialog, so both must outlive this call; a braced list passed as the argument does, as it lives
  // until the full expression ends.
  INT_PTR run(CFontDialog& dlg, const std::vector<Step>& steps) {
    for (const Step& step : steps) host().when_idle([&dlg, &step, this] { step(host(), dlg); });
    return dlg.DoModal();
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  zelmor::HeadlessSession session_;
};

LOGFONT times_12_bold() {
  LOGFONT lf{};
  // A negative height is the character height in pixels: 12 points at 96 dpi is 12 * 96 / 72 = 16.
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "Times New Roman");
  return lf;
}

// Compares bytes, including those after the end of the face name. That works for fonts that start
// zeroed and are then copied whole; leftover bytes behind the name would make equal fonts differ.
bool same_font(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string text_of(CFontDialog& dlg, int id) {
  // Longer text is cut to 63 characters and a terminator.
  char text[64] = {};
  ::GetDlgItemText(dlg.m_hWnd, id, text, sizeof text);
  return text;
}

std::vector<std::string> rows_of(CFontDialog& dlg, int id) {
  std::vector<std::string> rows;
  HWND list = ::GetDlgItem(dlg.m_hWnd, id);
  int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra byte. Going
    // through c_str() below drops it again, so that rows compare equal to plain literals.
    std::string row(static_cast<size_t>(::SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
    rows.push_back(row.c_str());
  }
  return rows;
}

std::string selected_row(CFontDialog& dlg, int id) {
  LRESULT row = ::SendDlgItemMessage(dlg.m_hWnd, id, LB_GETCURSEL, 0, 0);
  // A list without a selection gives a marker text, which makes a failed comparison readable and
  // avoids indexing with LB_ERR.
  return row == LB_ERR ? std::string("<none>") : rows_of(dlg, id)[static_cast<size_t>(row)];
}

void click_item(zelmor::HeadlessHost& host, CFontDialog& dlg, int id) {
  HWND item = ::GetDlgItem(dlg.m_hWnd, id);
  CRect r;
  ::GetClientRect(item, &r);
  // The client rectangle starts at 0,0, so its centre is already in the item's own coordinates.
  host.click(item, r.CenterPoint());
}

// Scrolls the row into view and clicks it.
void click_row(zelmor::HeadlessHost& host, CFontDialog& dlg, int id, const char* text) {
  HWND list = ::GetDlgItem(dlg.m_hWnd, id);
  // Starting from -1 searches the whole list, and the match has to cover the full row: "Bold" does
  // not find "Bold Italic".
  LRESULT row = ::SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_NE(row, LB_ERR) << text;
  ::SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
  // The rectangle depends on the scroll position, so it is asked for after the row has been made
  // the top one.
  CRect r;
  ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  host.click(list, r.CenterPoint());
}

void type_into(zelmor::HeadlessHost& host, CFontDialog& dlg, int id, const std::string& text) {
  click_item(host, dlg, id);
  // Ctrl+A selects the old text so that the typing replaces it. The click before it gives the
  // field the focus. The dialog's reaction to this input is checked in a later step, once the loop
  // has handled it.
  host.key('A', zelmor::kCtrl).type(text);
}

TEST_F(FontDialogTest, ListsTheFacesSortedWithTheStylesAndSizes) {
  CFontDialog dlg;
  run(dlg, {[](zelmor::HeadlessHost& h, CFontDialog& d) {
        std::vector<std::string> faces = rows_of(d, IDC_FONT_FACE);
        for (const char* face : {"Times New Roman", "Arial", "Courier New"}) {
          EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;
        }
        for (size_t i = 1; i < faces.size(); ++i) {
          // Strictly less, ignoring case, so a face listed twice fails as well as one out of
          // order.
          EXPECT_LT(strcasecmp(faces[i - 1].c_str(), faces[i].c_str()), 0) << faces[i - 1] << " / " << faces[i];
        }
        EXPECT_EQ(rows_of(d, IDC_FONT_STYLE), (std::vector<std::string>{"Regular", "Italic", "Bold", "Bold Italic"}));
        std::vector<std::string> sizes = rows_of(d, IDC_FONT_SIZE);
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.front(), "8");
        EXPECT_EQ(sizes.back(), "72");
        EXPECT_TRUE(::GetDlgItem(d.m_hWnd, IDC_FONT_UNDERLINE));  // CF_EFFECTS by default
        click_item(h, d, IDCANCEL);
      }});
}

TEST_F(FontDialogTest, StartsFromTheGivenFontAndCancelChangesNothing) {
  LOGFONT initial = times_12_bold();
  // A separate copy, since the dialog is handed a pointer to initial and could write through it.
  const LOGFONT given = initial;
  CFontDialog dlg(&initial);
  // Passing a font to the constructor is what sets this flag; the test does not set it itself.
  EXPECT_TRUE(dlg.m_cf.Flags & CF_INITTOLOGFONTSTRUCT);
  INT_PTR result = run(dlg, {[](zelmor::HeadlessHost& h, CFontDialog& d) {
                               EXPECT_EQ(text_of(d, IDC_FONT_FACE_EDIT), "Times New Roman");
                               EXPECT_EQ(selected_row(d, IDC_FONT_FACE), "Times New Roman");
                               EXPECT_EQ(selected_row(d, IDC_FONT_STYLE), "Bold");
                               EXPECT_EQ(text_of(d, IDC_FONT_SIZE_EDIT), "12");
                               EXPECT_EQ(selected_row(d, IDC_FONT_SIZE), "12");
                               // The user changes everything, then thinks better of it.
                               type_into(h, d, IDC_FONT_FACE_EDIT, "Arial");
                               click_row(h, d, IDC_FONT_STYLE, "Italic");
                             },
                             [](zelmor::HeadlessHost& h, CFontDialog& d) { click_item(h, d, IDCANCEL); }});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(same_font(dlg.m_lf, given));
  EXPECT_TRUE(same_font(initial, given));
  // The size is answered from an accepted choice, so it stays 0 after Cancel although the field
  // showed 12.
  EXPECT_EQ(dlg.GetSize(), 0);
}

// A height of any int, INT_MIN included, opens the dialog on a size it can answer: at most
// the largest one OK takes.
TEST_F(FontDialogTest, ExtremeHeightsOpenOnTheLargestSize) {
  // At 96 dpi the limit of 1638 points is 1638 * 96 / 72 = 2184 pixels, so -2184 sits exactly on
  // it. INT32_MIN has no positive counterpart in 32 bits, so a plain negation would overflow. The
  // last row shows that an ordinary height is not clamped.
  const struct {
    LONG height;
    const char* shown;
  } cases[] = {{INT32_MIN, "1638"}, {INT32_MAX, "1638"}, {-2184, "1638"}, {-16, "12"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    LOGFONT lf = times_12_bold();
    lf.lfHeight = c.height;
    CFontDialog dlg(&lf);
    INT_PTR result = run(dlg, {[&](zelmor::HeadlessHost& h, CFontDialog& d) {
                           EXPECT_EQ(text_of(d, IDC_FONT_SIZE_EDIT), c.shown);
                           // OK has to accept the size shown; if it refused, the dialog would stay
                           // open and the result would not be IDOK.
                           click_item(h, d, IDOK);
                         }});
    EXPECT_EQ(result, IDOK);
  }
}

TEST_F(FontDialogTest, OkAnswersTheFacesStyleSizeAndEffectsPicked) {
  LOGFONT initial = times_12_bold();
  CFontDialog dlg(&initial);
  INT_PTR result = run(
      dlg, {[](zelmor::HeadlessHost& h, CFontDialog& d) {
              // The face is typed while the style and size are picked from their lists. The next
              // step checks the other half of each pair: the list row follows the typed face, and
              // the edits follow the clicked rows.
              type_into(h, d, IDC_FONT_FACE_EDIT, "Arial");
              click_row(h, d, IDC_FONT_STYLE, "Italic");
              click_row(h, d, IDC_FONT_SIZE, "14");
              click_item(h, d, IDC_FONT_UNDERLINE);
            },
            [](zelmor::HeadlessHost& h, CFontDialog& d) {
              EXPECT_EQ(selected_row(d, IDC_FONT_FACE), "Arial");
              EXPECT_EQ(text_of(d, IDC_FONT_STYLE_EDIT), "Italic");
              EXPECT_EQ(text_of(d, IDC_FONT_SIZE_EDIT), "14");
              // The sample is drawn in the font picked.
              LOGFONT sample{};
              auto font = reinterpret_cast<HFONT>(::SendDlgItemMessage(d.m_hWnd, IDC_FONT_SAMPLE, WM_GETFONT, 0, 0));
              ASSERT_TRUE(::GetObject(font, sizeof sample, &sample));
              EXPECT_STREQ(sample.lfFaceName, "Arial");
              // 14 points at 96 dpi is 14 * 96 / 72 = 18.67, rounded to 19 and negative for a
              // character height.
              EXPECT_EQ(sample.lfHeight, -19);
              EXPECT_TRUE(sample.lfItalic);
              click_item(h, d, IDOK);
            }});
  ASSERT_EQ(result, IDOK);
  LOGFONT lf{};
  dlg.GetCurrentFont(&lf);
  EXPECT_TRUE(same_font(lf, dlg.m_lf));
  EXPECT_STREQ(lf.lfFaceName, "Arial");
  EXPECT_EQ(lf.lfHeight, -19);
  // The dialog started on Bold; picking Italic, not Bold Italic, has to bring the weight back to
  // normal.
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_FALSE(lf.lfStrikeOut);
  EXPECT_EQ(dlg.GetFaceName(), "Arial");
  // In tenths of a point, so 14 points is 140.
  EXPECT_EQ(dlg.GetSize(), 140);
  EXPECT_FALSE(dlg.IsBold());
  EXPECT_TRUE(dlg.IsItalic());
  EXPECT_TRUE(dlg.IsUnderline());
  EXPECT_STREQ(initial.lfFaceName, "Times New Roman");  // the caller's copy is left alone
}

TEST_F(FontDialogTest, OkStaysOpenWhileAFieldNamesNoFont) {
  struct Case {
    int field;
    const char* text;
  };
  // One case for a face that is not in the list and one for a size that is not a number. Each
  // changes a single field, so the refusal can be put down to that field.
  for (Case c : {Case{IDC_FONT_FACE_EDIT, "No Such Face"}, Case{IDC_FONT_SIZE_EDIT, "big"}}) {
    SCOPED_TRACE(c.text);
    LOGFONT initial = times_12_bold();
    CFontDialog dlg(&initial);
    INT_PTR result = run(dlg, {[&](zelmor::HeadlessHost& h, CFontDialog& d) {
                                 type_into(h, d, c.field, c.text);
                                 click_item(h, d, IDOK);
                               },
                               [&](zelmor::HeadlessHost& h, CFontDialog& d) {
                                 // OK was clicked in the step before, so a live window here means
                                 // it was refused. The focus has moved to the field at fault, and
                                 // Escape then ends the dialog with the original face kept.
                                 EXPECT_TRUE(::IsWindow(d.m_hWnd));
                                 EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, c.field));
                                 h.key(VK_ESCAPE);
                               }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_STREQ(dlg.m_lf.lfFaceName, "Times New Roman");
  }
}

// The font the sample control is using, read back from its handle. Without a font the result stays
// zeroed, with an empty face name.
LOGFONT sample_font(CFontDialog& dlg) {
  LOGFONT lf{};
  auto font = reinterpret_cast<HFONT>(::SendDlgItemMessage(dlg.m_hWnd, IDC_FONT_SAMPLE, WM_GETFONT, 0, 0));
  if (font) ::GetObject(font, sizeof lf, &lf);
  return lf;
}

// A font without a height (as an options list's font row may hold) leaves the size empty, and
// the sample still shows its face, at the default height.
TEST_F(FontDialogTest, SampleOfAFontWithoutAHeightShowsItsFace) {
  LOGFONT initial{};
  std::strcpy(initial.lfFaceName, "Times New Roman");
  CFontDialog dlg(&initial);
  LOGFONT shown{};
  // Starts as something other than the expected empty text, so the check fails if the step never
  // runs.
  std::string size = "?";
  run(dlg, {[&](zelmor::HeadlessHost& h, CFontDialog& d) {
        size = text_of(d, IDC_FONT_SIZE_EDIT);
        shown = sample_font(d);
        click_item(h, d, IDCANCEL);
      }});
  EXPECT_EQ(size, "");
  EXPECT_STREQ(shown.lfFaceName, "Times New Roman");
  // Height 0 is how GDI is asked for its default height, so the zero is passed through and not
  // replaced by a computed size.
  EXPECT_EQ(shown.lfHeight, 0);
}

// The sample pixels of the text colour: how many are near the colour.
int pixels_near(zelmor::HeadlessHost& host, HWND hwnd, COLORREF colour) {
  CRect r;
  ::GetClientRect(hwnd, &r);
  int count = 0;
  for (int y = 0; y < r.bottom; ++y) {
    for (int x = 0; x < r.right; ++x) {
      COLORREF p = host.pixel(hwnd, {x, y});
      // The distance is the sum of the differences in red, green and blue. Smoothed text edges are
      // blends, so near shades count too: against pure red, (255, 40, 10) is 50 away and counts,
      // while (255, 30, 30) is 60 away and does not.
      int d = std::abs(GetRValue(p) - GetRValue(colour)) + std::abs(GetGValue(p) - GetGValue(colour)) +
              std::abs(GetBValue(p) - GetBValue(colour));
      if (d < 60) ++count;
    }
  }
  return count;
}

// With CF_EFFECTS the Effects group has a Color box that starts on the given colour, colours
// the sample and answers the choice; without it there is none and the colour stays as given.
TEST_F(FontDialogTest, ColorBoxUnderEffectsColoursTheSampleAndAnswersTheChoice) {
  LOGFONT initial = times_12_bold();
  CFontDialog dlg(&initial);
  // Set after construction and before the dialog runs, as the box takes its first selection from
  // it.
  dlg.m_cf.rgbColors = RGB(255, 0, 0);
  std::string label;
  std::vector<std::string> colours;
  int red_before = 0, blue_after = 0;
  INT_PTR result = run(dlg, {[&](zelmor::HeadlessHost& h, CFontDialog& d) {
                               HWND box = ::GetDlgItem(d.m_hWnd, IDC_FONT_COLOR);
                               ASSERT_TRUE(box);
                               // The label is the window just before the box in z-order. Alt with
                               // its letter moves on from a label to the next control, so this
                               // order also matters for the Alt+C below.
                               char text[32] = {};
                               ::GetWindowText(::GetWindow(box, GW_HWNDPREV), text, sizeof text);
                               label = text;
                               ::GetWindowText(box, text, sizeof text);
                               EXPECT_STREQ(text, "Red");
                               int count = static_cast<int>(::SendMessage(box, CB_GETCOUNT, 0, 0));
                               for (int i = 0; i < count; ++i) {
                                 ::SendMessage(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
                                 colours.push_back(text);
                               }
                               // Counted before the keys are sent. They are handled after this
                               // step returns, so the blue is counted in the next one.
                               red_before = pixels_near(h, ::GetDlgItem(d.m_hWnd, IDC_FONT_SAMPLE), RGB(255, 0, 0));
                               // The user picks Blue from the keyboard: Alt+C, then down to it.
                               h.key('C', zelmor::kAlt).type("b");
                             },
                             [&](zelmor::HeadlessHost& h, CFontDialog& d) {
                               blue_after = pixels_near(h, ::GetDlgItem(d.m_hWnd, IDC_FONT_SAMPLE), RGB(0, 0, 255));
                               click_item(h, d, IDOK);
                             }});
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(label, "&Color:");
  EXPECT_EQ(colours, (std::vector<std::string>{"Black", "Maroon", "Green", "Olive", "Navy", "Purple", "Teal", "Gray",
                                               "Silver", "Red", "Lime", "Yellow", "Blue", "Fuchsia", "Aqua", "White"}));
  // A loose lower bound: the exact number depends on how the glyphs are drawn, but some text must
  // have the colour.
  EXPECT_GT(red_before, 10);
  EXPECT_GT(blue_after, 10);
  EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 255));

  // Flags without CF_EFFECTS. The dialog is closed with OK here, so the unchanged colour shows
  // that accepting does not reset it.
  CFontDialog plain(&initial, CF_SCREENFONTS);
  plain.m_cf.rgbColors = RGB(255, 0, 0);
  // Starts true so that a step that never ran would fail the check.
  bool has_box = true;
  run(plain, {[&](zelmor::HeadlessHost& h, CFontDialog& d) {
        has_box = ::GetDlgItem(d.m_hWnd, IDC_FONT_COLOR) != nullptr;
        click_item(h, d, IDOK);
      }});
  EXPECT_FALSE(has_box);
  EXPECT_EQ(plain.GetColor(), RGB(255, 0, 0));
}

// The dialog's '&' letters, each pressed with Alt from the OK button, and with the letter alone
// where the focus is on a check box.
TEST_F(FontDialogTest, MnemonicsLeadToTheirFieldsAndBoxes) {
  struct Case {
    // The control that has the focus when the key is pressed. The last two cases start on a check
    // box, which takes no text, so the dialog can treat a bare letter as a mnemonic; in an edit
    // the letter would be typed.
    int from;
    UINT key;
    unsigned modifiers;
    int focus;    // the control that has the focus afterwards
    int checked;  // a check box checked by the key, or 0
  };
  const Case cases[] = {
      {IDOK, 'F', zelmor::kAlt, IDC_FONT_FACE_EDIT, 0},
      {IDOK, 'Y', zelmor::kAlt, IDC_FONT_STYLE_EDIT, 0},
      {IDOK, 'S', zelmor::kAlt, IDC_FONT_SIZE_EDIT, 0},
      {IDOK, 'K', zelmor::kAlt, IDC_FONT_STRIKEOUT, IDC_FONT_STRIKEOUT},
      {IDOK, 'U', zelmor::kAlt, IDC_FONT_UNDERLINE, IDC_FONT_UNDERLINE},
      {IDOK, 'C', zelmor::kAlt, IDC_FONT_COLOR, 0},
      {IDC_FONT_STRIKEOUT, 'U', zelmor::kNoModifiers, IDC_FONT_UNDERLINE, IDC_FONT_UNDERLINE},
      {IDC_FONT_UNDERLINE, 'F', zelmor::kNoModifiers, IDC_FONT_FACE_EDIT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key " << static_cast<char>(c.key) << " from " << c.from);
    // This font has neither underline nor strikeout, so both boxes start clear and a check found
    // later came from the key.
    LOGFONT initial = times_12_bold();
    CFontDialog dlg(&initial);
    int focus = 0;
    std::vector<int> checked;
    run(dlg, {[&](zelmor::HeadlessHost& h, CFontDialog& d) {
                // The focus is moved directly, then the key is queued; its effect is read in the
                // second step.
                d.GotoDlgCtrl(d.GetDlgItem(c.from));
                h.key(c.key, c.modifiers);
              },
              [&](zelmor::HeadlessHost& h, CFontDialog& d) {
                focus = ::GetDlgCtrlID(::GetFocus());
                // Looks at both boxes and not just the expected one, so a key that also checks the
                // other box fails.
                for (int id : {IDC_FONT_STRIKEOUT, IDC_FONT_UNDERLINE}) {
                  if (::SendDlgItemMessage(d.m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED) checked.push_back(id);
                }
                h.key(VK_ESCAPE);
              }});
    EXPECT_EQ(focus, c.focus);
    // A 0 in the case means that no box may be checked, so it is compared as an empty list.
    EXPECT_EQ(checked, c.checked ? std::vector<int>{c.checked} : std::vector<int>{});
  }
}

}  // namespace
