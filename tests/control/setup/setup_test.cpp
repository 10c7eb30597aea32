// Attaching the options list to its list view window: the report view, the two extended
// styles, the two columns and the six font variants.
#include <gtest/gtest.h>

#include <cstring>

#include "control/zelmor_ctrl.h"
#include "demo/res/resources.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

// Gives each test a session and a visible parent window of its own. The tests make their lists as
// children of that parent and destroy them themselves before they end.
class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    // Registers the common control classes; without it make_list could not create a
    // "SysListView32" window.
    InitCommonControls();
    parent_ =
        CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  }
  // A list view of the given view style and client width, with three columns of its own.
  HWND make_list(DWORD view, int width) {
    // For a child window the menu argument carries the control's ID, here 1011.
    HWND list = CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | view, 0, 0, width, 200, parent_,
                               reinterpret_cast<HMENU>(1011), nullptr, nullptr);
    // These columns differ from the expected ones in number, heading and width, so a list that
    // kept any of them after attaching fails the checks.
    for (int i = 0; i < 3; ++i) {
      LVCOLUMN column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.pszText = const_cast<char*>("old");
      column.cx = 50;
      SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    return list;
  }
  zelmor::HeadlessSession session_;
  HWND parent_ = nullptr;
};

TEST_F(SetupTest, EveryViewEndsInReportViewWithTwoHalfWidthColumns) {
  struct Case {
    DWORD view;
    int width;  // window width; the list has no border, so it is also the client width
  };
  // The odd widths pin the rounding of the halves: 301 gives two columns of 150 and 257 two of
  // 128, each leaving one pixel over.
  for (Case c : {Case{LVS_ICON, 300}, Case{LVS_SMALLICON, 301}, Case{LVS_LIST, 257}, Case{LVS_REPORT, 300}}) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " width " << c.width);
    HWND list = make_list(c.view, c.width);
    CZelmorCtrl ctrl;
    ASSERT_TRUE(ctrl.SubclassWindow(list));
    // The view is a two-bit number, not a set of flags: LVS_LIST is 3 and contains the bit of
    // LVS_REPORT, which is 1, so the whole mask has to be compared.
    EXPECT_EQ(GetWindowLong(list, GWL_STYLE) & LVS_TYPEMASK, LVS_REPORT);
    LRESULT extended = SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    EXPECT_EQ(extended & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // A list view's header is its child window with ID 0.
    HWND header = GetDlgItem(list, 0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(ctrl.m_ctrlHeader.m_hWnd, header);
    EXPECT_EQ(ctrl.m_ctrlHeader.m_pListCtrl, &ctrl);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 2);
    CRect client;
    ctrl.GetClientRect(&client);
    const char* headings[] = {"Property", "Value"};
    for (int i = 0; i < 2; ++i) {
      char text[32] = {};
      LVCOLUMN column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      column.pszText = text;
      column.cchTextMax = sizeof text;
      ASSERT_TRUE(ctrl.GetColumn(i, &column));
      EXPECT_STREQ(text, headings[i]);
      EXPECT_EQ(column.cx, client.Width() / 2);
      EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
    }
    // No row is being edited straight after attaching; row numbers start at 0, so -1 can't be
    // mistaken for one.
    EXPECT_EQ(ctrl.m_nControlItem, -1);
    ctrl.DestroyWindow();
  }
}

TEST_F(SetupTest, FontVariantsChangeOnlyTheNamedFields) {
  LOGFONT base{};
  base.lfHeight = -13;
  base.lfWeight = FW_BOLD;  // already bold: the italic variant stays bold
  base.lfCharSet = DEFAULT_CHARSET;
  base.lfQuality = 3;
  std::strcpy(base.lfFaceName, "Arial");
  HFONT list_font = CreateFontIndirect(&base);
  HWND list = make_list(LVS_REPORT, 300);
  // The font has to be set before SubclassWindow, because the variants are expected to be derived
  // from the font the list has when it is attached.
  SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(list_font), FALSE);
  CZelmorCtrl ctrl;
  ASSERT_TRUE(ctrl.SubclassWindow(list));
  struct Case {
    const char* name;
    CFont* font;
    LONG weight;
    BYTE italic;
    BYTE underline;
  };
  const Case cases[] = {
      {"bold", &ctrl.m_BoldFont, FW_BOLD, 0, 0},
      {"italic", &ctrl.m_ItalicFont, FW_BOLD, 1, 0},
      {"underline", &ctrl.m_UnderlineFont, FW_BOLD, 0, 1},
      {"bold italic", &ctrl.m_BoldItalicFont, FW_BOLD, 1, 0},
      {"italic underline", &ctrl.m_ItalicUnderlineFont, FW_BOLD, 1, 1},
      {"bold italic underline", &ctrl.m_BoldItalicUnderlineFont, FW_BOLD, 1, 1},
  };
  // The fields that no variant names are compared with base, so a variant built from a default
  // font instead of the list's would fail.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LOGFONT lf{};
    ASSERT_TRUE(c.font->GetLogFont(&lf));
    EXPECT_EQ(lf.lfWeight, c.weight);
    EXPECT_EQ(lf.lfItalic, c.italic);
    EXPECT_EQ(lf.lfUnderline, c.underline);
    EXPECT_EQ(lf.lfHeight, base.lfHeight);
    EXPECT_EQ(lf.lfCharSet, base.lfCharSet);
    EXPECT_EQ(lf.lfQuality, base.lfQuality);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
  }
  // A plain list font gets bold only where the variant asks for it.
  LOGFONT plain = base;
  // With a bold base every weight above is FW_BOLD, so those cases can't show a variant adding
  // bold by mistake; from a normal base it would.
  plain.lfWeight = FW_NORMAL;
  HFONT plain_font = CreateFontIndirect(&plain);
  HWND second = make_list(LVS_REPORT, 300);
  SendMessage(second, WM_SETFONT, reinterpret_cast<WPARAM>(plain_font), FALSE);
  CZelmorCtrl other;
  ASSERT_TRUE(other.SubclassWindow(second));
  LOGFONT italic{};
  other.m_ItalicFont.GetLogFont(&italic);
  EXPECT_EQ(italic.lfWeight, FW_NORMAL);
  EXPECT_EQ(italic.lfItalic, 1);
  // WM_SETFONT leaves the font with the caller, so both lists go first and the fonts they use are
  // deleted after them.
  ctrl.DestroyWindow();
  other.DestroyWindow();
  DeleteObject(list_font);
  DeleteObject(plain_font);
}

// Here the object creates the window itself, with no earlier columns to replace: a count of 2
// comes from the setup alone, and columns added twice would make 4.
TEST_F(SetupTest, CreatingThroughTheObjectSetsUpOnce) {
  CZelmorCtrl ctrl;
  ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 200, 100), CWnd::FromHandle(parent_), 7));
  EXPECT_EQ(ctrl.GetStyle() & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
  EXPECT_EQ(SendMessage(GetDlgItem(ctrl.m_hWnd, 0), HDM_GETITEMCOUNT, 0, 0), 2);
  ctrl.DestroyWindow();
}

}  // namespace
