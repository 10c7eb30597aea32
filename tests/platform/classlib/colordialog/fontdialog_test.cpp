// The font dialog run modally on the headless host, used as a user would.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/classlib/fontdialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog.h"
#include "platform/controls/listbox.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

using Step = std::function<void(zelmor::HeadlessHost&, CFontDialog&)>;

int note_family(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  (void)lf;
  return 0;
}

// The well-known faces are served by the Liberation families when those are installed.
bool liberation_installed() {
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
    if (!liberation_installed()) GTEST_SKIP() << "the Liberation fonts are not installed";
  }
  INT_PTR run(CFontDialog& dlg, const std::vector<Step>& steps) {
    for (const Step& step : steps) host().when_idle([&dlg, &step, this] { step(host(), dlg); });
    return dlg.DoModal();
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  zelmor::HeadlessSession session_;
};

LOGFONT times_12_bold() {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "Times New Roman");
  return lf;
}

bool same_font(const LOGFONT& a, const LOGFONT& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string text_of(CFontDialog& dlg, int id) {
  char text[64] = {};
  ::GetDlgItemText(dlg.m_hWnd, id, text, sizeof text);
  return text;
}

std::vector<std::string> rows_of(CFontDialog& dlg, int id) {
  std::vector<std::string> rows;
  HWND list = ::GetDlgItem(dlg.m_hWnd, id);
  int count = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string row(static_cast<size_t>(::SendMessage(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    ::SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(row.data()));
    rows.push_back(row.c_str());
  }
  return rows;
}

std::string selected_row(CFontDialog& dlg, int id) {
  LRESULT row = ::SendDlgItemMessage(dlg.m_hWnd, id, LB_GETCURSEL, 0, 0);
  return row == LB_ERR ? std::string("<none>") : rows_of(dlg, id)[static_cast<size_t>(row)];
}

void click_item(zelmor::HeadlessHost& host, CFontDialog& dlg, int id) {
  HWND item = ::GetDlgItem(dlg.m_hWnd, id);
  CRect r;
  ::GetClientRect(item, &r);
  host.click(item, r.CenterPoint());
}

// Scrolls the row into view and clicks it.
void click_row(zelmor::HeadlessHost& host, CFontDialog& dlg, int id, const char* text) {
  HWND list = ::GetDlgItem(dlg.m_hWnd, id);
  LRESULT row = ::SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  ASSERT_NE(row, LB_ERR) << text;
  ::SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
  CRect r;
  ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
  host.click(list, r.CenterPoint());
}

void type_into(zelmor::HeadlessHost& host, CFontDialog& dlg, int id, const std::string& text) {
  click_item(host, dlg, id);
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
  const LOGFONT given = initial;
  CFontDialog dlg(&initial);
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
  EXPECT_EQ(dlg.GetSize(), 0);
}

TEST_F(FontDialogTest, OkAnswersTheFacesStyleSizeAndEffectsPicked) {
  LOGFONT initial = times_12_bold();
  CFontDialog dlg(&initial);
  INT_PTR result = run(dlg, {[](zelmor::HeadlessHost& h, CFontDialog& d) {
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
                               auto font = reinterpret_cast<HFONT>(
                                   ::SendDlgItemMessage(d.m_hWnd, IDC_FONT_SAMPLE, WM_GETFONT, 0, 0));
                               ASSERT_TRUE(::GetObject(font, sizeof sample, &sample));
                               EXPECT_STREQ(sample.lfFaceName, "Arial");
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
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_TRUE(lf.lfUnderline);
  EXPECT_FALSE(lf.lfStrikeOut);
  EXPECT_EQ(dlg.GetFaceName(), "Arial");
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
  for (Case c : {Case{IDC_FONT_FACE_EDIT, "No Such Face"}, Case{IDC_FONT_SIZE_EDIT, "big"}}) {
    SCOPED_TRACE(c.text);
    LOGFONT initial = times_12_bold();
    CFontDialog dlg(&initial);
    INT_PTR result = run(dlg, {[&](zelmor::HeadlessHost& h, CFontDialog& d) {
                                 type_into(h, d, c.field, c.text);
                                 click_item(h, d, IDOK);
                               },
                               [&](zelmor::HeadlessHost& h, CFontDialog& d) {
                                 EXPECT_TRUE(::IsWindow(d.m_hWnd));
                                 EXPECT_EQ(::GetFocus(), ::GetDlgItem(d.m_hWnd, c.field));
                                 h.key(VK_ESCAPE);
                               }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_STREQ(dlg.m_lf.lfFaceName, "Times New Roman");
  }
}

}  // namespace
