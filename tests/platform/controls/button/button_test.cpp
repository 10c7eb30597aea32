#include "platform/controls/button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/controls/static.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/parent_window.h"

namespace {

using support::Notice;
using support::ParentWindow;

constexpr int kButtonId = 42;
constexpr int kCaptionLeft = 17;  // a check box's caption starts after its square and the gap

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelmor::register_button_class();
    zelmor::register_static_class();
    parent = std::make_unique<ParentWindow>();
  }
  HWND button(DWORD style = BS_PUSHBUTTON, RECT r = {20, 20, 100, 44}, int id = kButtonId) {
    return parent->child(WC_BUTTON, "&OK", style | WS_TABSTOP, r, id);
  }
  std::vector<Notice> clicks() const { return parent->of(WM_COMMAND, BN_CLICKED); }

  zelmor::HeadlessSession session;
  std::unique_ptr<ParentWindow> parent;
};

TEST_F(ButtonTest, ClickSendsOneBnClickedAfterReleasingTheCapture) {
  HWND b = button();
  session->click(b, {10, 10}).pump();
  auto got = clicks();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].wparam, MAKEWPARAM(kButtonId, BN_CLICKED));
  EXPECT_EQ(got[0].from, b);
  EXPECT_EQ(got[0].capture, nullptr);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, OnlyAReleaseInsideClicks) {
  struct Case {
    const char* name;
    POINT through;  // where the cursor goes while the button is held
    POINT release;
    size_t clicks;
  };
  const Case cases[] = {
      {"released outside", {10, 10}, {200, 200}, 0},
      {"out and back in", {200, 200}, {10, 10}, 1},
      {"released on the edge", {10, 10}, {79, 23}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parent->notices.clear();
    HWND b = button();
    session->press_left(b, {10, 10}).pump();
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, BST_PUSHED);
    session->move_to(b, c.through).release_left(b, c.release).pump();
    EXPECT_EQ(clicks().size(), c.clicks);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, KeysThatClick) {
  struct Case {
    DWORD style;
    UINT vk;
    size_t clicks;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, VK_SPACE, 1},
      {BS_DEFPUSHBUTTON, VK_RETURN, 1},
      {BS_AUTOCHECKBOX, VK_SPACE, 1},
      {BS_AUTOCHECKBOX, VK_RETURN, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " key " << c.vk);
    parent->notices.clear();
    HWND b = button(c.style);
    SetFocus(b);
    session->key(c.vk).pump();
    EXPECT_EQ(clicks().size(), c.clicks);
    DestroyWindow(b);
  }
}

TEST_F(ButtonTest, SpaceReleasedAfterTheFocusLeftDoesNotClick) {
  HWND b = button();
  HWND other = button(BS_PUSHBUTTON, {120, 20, 200, 44}, 43);
  SetFocus(b);
  session->key_down(VK_SPACE).pump();
  SetFocus(other);
  session->key_up(VK_SPACE).pump();
  EXPECT_TRUE(clicks().empty());
}

TEST_F(ButtonTest, HandlerMayDestroyTheButton) {
  HWND b = button();
  parent->on_notice = [&](const Notice& n) -> LRESULT {
    if (n.code == BN_CLICKED) DestroyWindow(n.from);
    return 0;
  };
  session->click(b, {10, 10}).pump();
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(clicks().size(), 1u);
  b = button();
  SetFocus(b);
  session->key(VK_SPACE).pump();
  EXPECT_FALSE(IsWindow(b));
  EXPECT_EQ(SendMessage(b, BM_CLICK, 0, 0), 0);
}

TEST_F(ButtonTest, AutomaticCheckBoxesAndRadioGroups) {
  HWND check = button(BS_AUTOCHECKBOX, {20, 20, 100, 36}, 1);
  session->click(check, {5, 8}).pump();
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  session->click(check, {5, 8}).advance(1000).pump();
  EXPECT_EQ(SendMessage(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // Two groups of automatic radio buttons: WS_GROUP opens each one.
  HWND a1 = button(BS_AUTORADIOBUTTON | WS_GROUP, {20, 60, 100, 76}, 11);
  HWND a2 = button(BS_AUTORADIOBUTTON, {20, 80, 100, 96}, 12);
  HWND a3 = button(BS_AUTORADIOBUTTON, {20, 100, 100, 116}, 13);
  HWND b1 = button(BS_AUTORADIOBUTTON | WS_GROUP, {120, 60, 200, 76}, 21);
  SendMessage(a1, BM_SETCHECK, BST_CHECKED, 0);
  SendMessage(b1, BM_SETCHECK, BST_CHECKED, 0);
  session->click(a3, {5, 8}).pump();
  EXPECT_EQ(SendMessage(a1, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(a2, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessage(a3, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessage(b1, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, DialogCodes) {
  struct Case {
    DWORD style;
    LRESULT code;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
  };
  for (const Case& c : cases) {
    HWND b = button(c.style);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << "style " << c.style;
    DestroyWindow(b);
  }
  // The dialog manager moves the default look with BM_SETSTYLE; the other style bits stay.
  HWND b = button(BS_PUSHBUTTON | BS_LEFT);
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & (BS_TYPEMASK | BS_LEFT), BS_DEFPUSHBUTTON | BS_LEFT);
}

// The frame shows which button is the default and which one is held down.
TEST_F(ButtonTest, DefaultAndPushedFrames) {
  HWND plain = button(BS_PUSHBUTTON, {20, 20, 100, 44}, 1);
  HWND def = button(BS_DEFPUSHBUTTON, {120, 20, 200, 44}, 2);
  HWND held = button(BS_PUSHBUTTON, {220, 20, 300, 44}, 3);
  SendMessage(held, BM_SETSTATE, TRUE, 0);
  session->pump();
  EXPECT_EQ(session->pixel(plain, {0, 0}), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(session->pixel(plain, {79, 23}), GetSysColor(COLOR_3DDKSHADOW));
  EXPECT_EQ(session->pixel(def, {0, 0}), RGB(0, 0, 0));
  EXPECT_EQ(session->pixel(def, {1, 1}), GetSysColor(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(session->pixel(held, {0, 0}), RGB(0, 0, 0));
  EXPECT_EQ(session->pixel(held, {1, 1}), GetSysColor(COLOR_BTNSHADOW));
}

// The columns of a window's client area that hold dark pixels: where text was drawn.
std::vector<int> dark_columns(zelmor::HeadlessHost& host, HWND hwnd) {
  RECT c{};
  GetClientRect(hwnd, &c);
  std::vector<int> columns;
  for (int x = 0; x < c.right; ++x) {
    for (int y = 0; y < c.bottom; ++y) {
      COLORREF p = host.pixel(hwnd, {x, y});
      if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 96) {
        columns.push_back(x);
        break;
      }
    }
  }
  return columns;
}

TEST_F(ButtonTest, StaticTextAlignsOnTheParentsBackground) {
  struct Case {
    DWORD style;
    int first_min, first_max;  // where the text's first and last dark columns may be, in the
    int last_min, last_max;    // 200 pixels of the label
  };
  const Case cases[] = {
      {SS_LEFT, 0, 3, 10, 60},
      {SS_CENTER, 60, 99, 101, 140},
      {SS_RIGHT, 140, 195, 190, 199},
  };
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    HWND label = parent->child(WC_STATIC, "Label", c.style, {10, 100, 210, 120}, -1);
    session->pump();
    std::vector<int> columns = dark_columns(session.host(), label);
    ASSERT_FALSE(columns.empty());
    EXPECT_GE(columns.front(), c.first_min);
    EXPECT_LE(columns.front(), c.first_max);
    EXPECT_GE(columns.back(), c.last_min);
    EXPECT_LE(columns.back(), c.last_max);
    EXPECT_EQ(session->pixel(label, {199, 19}), GetSysColor(COLOR_BTNFACE));
    parent->brush = red;
    InvalidateRect(label, nullptr, TRUE);
    session->pump();
    EXPECT_EQ(session->pixel(label, {199, 19}), RGB(255, 0, 0));
    parent->brush = nullptr;
    DestroyWindow(label);
  }
  DeleteObject(red);
}

TEST_F(ButtonTest, StaticTextAndGroupBoxesDoNotTakeTheFocus) {
  HWND b = button();
  SetFocus(b);
  HWND label = parent->child(WC_STATIC, "Label", SS_LEFT, {10, 100, 210, 120}, -1);
  HWND group = button(BS_GROUPBOX, {10, 130, 210, 200}, -1);
  session->click(label, {5, 5}).click(group, {5, 40}).pump();
  EXPECT_EQ(GetFocus(), b);
  EXPECT_TRUE(clicks().empty());
  EXPECT_EQ(SendMessage(label, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

// The group box and the label come first, so they are above what they hold or cover.
TEST_F(ButtonTest, ClicksGoThroughGroupBoxesAndLabels) {
  button(BS_GROUPBOX, {10, 10, 300, 200}, -1);
  HWND radio = button(BS_AUTORADIOBUTTON | WS_GROUP, {30, 40, 130, 56}, 11);
  parent->child(WC_STATIC, "Label", SS_LEFT, {30, 70, 130, 90}, -1);
  HWND under = button(BS_PUSHBUTTON, {30, 70, 130, 90}, 12);
  session->click(radio, {5, 8}).click(under, {50, 10}).pump();
  EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(clicks().size(), 2u);
  EXPECT_EQ(GetFocus(), under);
}

// Where the pixels lighter and darker than the button face lie in a part of a window.
struct TextInk {
  RECT light{1 << 20, 1 << 20, -1, -1};
  RECT dark{1 << 20, 1 << 20, -1, -1};
  int darkest = 255;  // the lowest channel value of the dark pixels
  bool has_light() const { return light.right >= 0; }
  bool has_dark() const { return dark.right >= 0; }
};

void grow(RECT& r, int x, int y) {
  r.left = std::min<LONG>(r.left, x), r.top = std::min<LONG>(r.top, y);
  r.right = std::max<LONG>(r.right, x), r.bottom = std::max<LONG>(r.bottom, y);
}

TextInk ink_in(zelmor::HeadlessHost& host, HWND hwnd, RECT part) {
  TextInk ink;
  for (int y = part.top; y < part.bottom; ++y) {
    for (int x = part.left; x < part.right; ++x) {
      COLORREF p = host.pixel(hwnd, {x, y});
      int value = (GetRValue(p) + GetGValue(p) + GetBValue(p)) / 3;
      if (value > 192 + 24) grow(ink.light, x, y);
      if (value < 192 - 24) {
        grow(ink.dark, x, y);
        ink.darkest = std::min(ink.darkest, value);
      }
    }
  }
  return ink;
}

// The caption of a group box: from its left inset, as wide and high as the text in the default
// font (and the pixel of the white copy), where the frame's line is broken for it.
RECT group_caption_part(const char* text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32(dc, text, static_cast<int>(strlen(text)), &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return RECT{8, 0, 8 + size.cx + 2, size.cy};
}

// Disabled text is embossed: grey text over a white copy one pixel right and down, so that
// the white shows at the right and bottom edges; enabled text is dark and has no white copy.
TEST_F(ButtonTest, DisabledTextIsEmbossedInEveryKindOfLabel) {
  struct Case {
    const char* what;
    const char* cls;
    DWORD style;
    RECT part;  // the part of the control that holds the text and nothing else
  };
  const Case cases[] = {
      {"static text", WC_STATIC, SS_LEFT, {0, 0, 120, 24}},
      {"push button", WC_BUTTON, BS_PUSHBUTTON, {4, 4, 116, 20}},
      {"radio button", WC_BUTTON, BS_AUTORADIOBUTTON, {kCaptionLeft, 0, 120, 24}},
      {"check box", WC_BUTTON, BS_AUTOCHECKBOX, {kCaptionLeft, 0, 120, 24}},
      {"group box", WC_BUTTON, BS_GROUPBOX, group_caption_part("Label")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND w = parent->child(c.cls, "&Label", c.style, {10, 100, 130, 124}, -1);
    session->pump();
    TextInk enabled = ink_in(session.host(), w, c.part);
    ASSERT_TRUE(enabled.has_dark());
    EXPECT_FALSE(enabled.has_light());
    EXPECT_LT(enabled.darkest, 40);
    EnableWindow(w, FALSE);
    session->pump();
    TextInk disabled = ink_in(session.host(), w, c.part);
    ASSERT_TRUE(disabled.has_dark());
    ASSERT_TRUE(disabled.has_light());
    EXPECT_GT(disabled.darkest, 100);  // grey, not black
    EXPECT_LE(disabled.darkest, 140);
    EXPECT_EQ(disabled.light.right, disabled.dark.right + 1);
    EXPECT_EQ(disabled.light.bottom, disabled.dark.bottom + 1);
    EXPECT_EQ(disabled.dark.left, enabled.dark.left);
    DestroyWindow(w);
  }
}

}  // namespace
