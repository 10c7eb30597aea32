// Cell tips of the options list: a label or value that its cell cuts short shows its whole text
// in a tooltip once the pointer has rested on it, and the tip goes on a click, a key or when the
// pointer leaves.
#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "tests/support/list_fixture.h"

namespace {

// Takes what is queued as the program's own message loop does, each message offered to the
// objects of its window and their parents first.
void run_program_loop() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(nullptr, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

const std::string kLong = "A value far too long to be shown whole in a column of this width";

class CellTipTest : public OptionsListTest {
 public:
  HWND tip() const { return ctrl_->m_ctrlCellTip.GetSafeHwnd(); }
  bool tip_shown() const { return tip() && IsWindowVisible(tip()); }
  std::string tip_text() const {
    char text[256] = "";
    GetWindowText(tip(), text, sizeof text);
    return text;
  }
  // The middle of the part of a cell that the list shows.
  POINT cell_point(int row, int sub_item) {
    CRect r, client;
    ctrl_->GetSubItemRect(row, sub_item, LVIR_LABEL, r);
    ctrl_->GetClientRect(&client);
    r.right = std::min(r.right, client.right);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Rests the pointer on a cell for the initial delay.
  void rest_on(int row, int sub_item) {
    session_->move_to(list(), cell_point(row, sub_item)).pump();
    session_->advance(zelmor::kTooltipInitialDelay).pump();
  }
  // The pixel width a text takes in a font.
  int text_width(const std::string& text, HFONT font) {
    HDC dc = GetDC(list());
    HGDIOBJ old = SelectObject(dc, font);
    RECT r{};
    DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(list(), dc);
    return r.right - r.left;
  }
};

TEST_F(CellTipTest, ACutShortCellShowsItsWholeTextBelowThePointerAfterTheDelay) {
  add_row("Short", kLong);
  add_row(kLong, "short");
  const struct {
    int row, sub_item;
    std::string text;
  } cases[] = {{0, 1, kLong}, {1, 0, kLong}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    POINT at = cell_point(c.row, c.sub_item);
    session_->move_to(list(), at).pump();
    session_->advance(zelmor::kTooltipInitialDelay - 1).pump();
    EXPECT_FALSE(tip_shown());
    session_->advance(1).pump();
    ASSERT_TRUE(tip_shown());
    EXPECT_EQ(tip_text(), c.text);
    RECT tip_rect{};
    GetWindowRect(tip(), &tip_rect);
    POINT pointer = at;
    ClientToScreen(list(), &pointer);
    EXPECT_EQ(tip_rect.left, pointer.x);
    EXPECT_EQ(tip_rect.top, pointer.y + zelmor::kTooltipPointerGap);
    session_->move_to(parent_.m_hWnd, {450, 380}).pump();
  }
}

TEST_F(CellTipTest, CellsThatFitShowNoneAndMovingRestartsTheDelay) {
  add_row("Short", "short");
  add_row("Short", kLong);
  rest_on(0, 0);
  rest_on(0, 1);
  session_->advance(5000).pump();
  EXPECT_FALSE(tip_shown());

  // Each move before the tip shows starts the delay again: the pointer must rest.
  POINT at = cell_point(1, 1);
  session_->move_to(list(), at).pump();
  session_->advance(300).pump();
  session_->move_to(list(), {at.x + 3, at.y}).pump();
  session_->advance(300).pump();
  EXPECT_FALSE(tip_shown());
  session_->advance(200).pump();
  EXPECT_TRUE(tip_shown());
}

// The tip must be measured in the font the cell is painted with: a text that fits in the
// list's font is cut short in bold.
TEST_F(CellTipTest, MeasuresWithTheCellsOwnFont) {
  const std::string text = "Bold enough to need the room";
  int row = add_row("Label", text);
  ctrl_->AttachEditBox(row, RUNTIME_CLASS(CountingEdit), 0);
  HFONT regular = reinterpret_cast<HFONT>(::SendMessage(list(), WM_GETFONT, 0, 0));
  int plain = text_width(text, regular);
  ASSERT_LT(plain, text_width(text, static_cast<HFONT>(ctrl_->m_BoldFont)));
  // Room for the regular text exactly: the margins either side and the grid line.
  ctrl_->SetColumnWidth(1, plain + 2 * 6 + 1);
  session_->pump();
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold);
    record(row)->m_bBoldValue = bold;
    EXPECT_EQ(ctrl_->IsCellTextCut(row, 1), bold);
    rest_on(row, 1);
    EXPECT_EQ(tip_shown(), bold);
    session_->move_to(parent_.m_hWnd, {450, 380}).pump();
  }
}

TEST_F(CellTipTest, GoesOnAClickAKeyOrWhenThePointerLeaves) {
  add_row("Short", kLong);
  add_row("Other", kLong);
  ctrl_->SetFocus();
  const struct {
    const char* name;
    std::function<void(CellTipTest&)> act;
    bool back_on_the_same_cell;  // resting on there again brings it back
  } cases[] = {
      {"click", [](CellTipTest& t) { t.session_->advance(1000).click(t.list(), t.cell_point(0, 1)).pump(); }, false},
      {"key", [](CellTipTest& t) { t.key(VK_SHIFT); }, false},
      {"leave to the parent",
       [](CellTipTest& t) {
         t.session_->move_to(t.parent_.m_hWnd, {450, 380}).pump();
       },
       true},
      {"leave to the header",
       [](CellTipTest& t) {
         t.session_->move_to(t.header(), {20, 5}).pump();
       },
       true},
      {"leave the program",
       [](CellTipTest& t) {
         zelmor::input_mouse_gone();
         t.session_->pump();
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session_->move_to(list(), cell_point(1, 0)).pump();
    rest_on(0, 1);
    ASSERT_TRUE(tip_shown());
    c.act(*this);
    EXPECT_FALSE(tip_shown());
    rest_on(0, 1);
    EXPECT_EQ(tip_shown(), c.back_on_the_same_cell);
    rest_on(1, 1);
    EXPECT_TRUE(tip_shown()) << "another cell shows its own tip";
    EXPECT_EQ(GetFocus(), list());
  }
}

// Drag the divider between the two columns far to the right: the label column takes the room
// and the value is cut short.
TEST_F(CellTipTest, AWidenedLabelColumnShowsTheTipOfTheValueItCuts) {
  add_row("Name", "Every word of this value");
  rest_on(0, 1);
  EXPECT_FALSE(tip_shown());
  int divider = ctrl_->GetColumnWidth(0);
  session_->advance(1000).press_left(header(), {divider, 5}).pump();
  session_->move_to(header(), {divider + 120, 5}).pump();
  session_->release_left(header(), {divider + 120, 5}).pump();
  ASSERT_EQ(ctrl_->GetColumnWidth(0), divider + 120);
  rest_on(0, 1);
  ASSERT_TRUE(tip_shown());
  EXPECT_EQ(tip_text(), "Every word of this value");
}

// A short label whose start is scrolled out of sight is cut short as well.
TEST_F(CellTipTest, ALabelScrolledPartlyOutOfSightShowsItsTip) {
  add_row("Name", "short");
  ctrl_->SetColumnWidth(0, 400);
  ctrl_->Scroll(CSize(20, 0));
  session_->pump();
  CRect label;
  ctrl_->GetItemRect(0, &label, LVIR_LABEL);
  ASSERT_LT(label.left, 0);
  session_->move_to(list(), {30, (label.top + label.bottom) / 2}).pump();
  session_->advance(zelmor::kTooltipInitialDelay).pump();
  ASSERT_TRUE(tip_shown());
  EXPECT_EQ(tip_text(), "Name");
}

TEST_F(CellTipTest, NeitherTheTipNorItsShowingTakesTheFocus) {
  add_kind_rows();
  ctrl_->SetItemText(kPlain, 1, kLong.c_str());
  click_row(kEdit);
  HWND edit = ctrl_->m_pEdit->m_hWnd;
  ctrl_->m_pEdit->SetFocus();
  HWND active = GetActiveWindow();
  rest_on(kPlain, 1);
  ASSERT_TRUE(tip_shown());
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(GetActiveWindow(), active);
  EXPECT_EQ(ctrl_->m_nControlItem, kEdit) << "the editing goes on";
  session_->key(VK_END);
  run_program_loop();
  EXPECT_FALSE(tip_shown()) << "a key for the editor sends the tip away too";
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(CellTipTest, TurnedOffTheListShowsNoTips) {
  add_row("Short", kLong);
  ctrl_->m_bCellTips = FALSE;
  rest_on(0, 1);
  EXPECT_FALSE(tip_shown());
}

TEST_F(CellTipTest, TheTipGoesWhenARowAtOrBeforeItsOwnIsDeleted) {
  add_row("Before", "short");
  add_row("Short", kLong);
  add_row("After", "short");
  rest_on(1, 1);
  ctrl_->DeleteItem(2);
  EXPECT_TRUE(tip_shown()) << "a later row changes nothing";
  ctrl_->DeleteItem(0);
  EXPECT_FALSE(tip_shown()) << "the tip would name the wrong row";
}

TEST_F(CellTipTest, TheTipGoesWithTheList) {
  add_row("Short", kLong);
  rest_on(0, 1);
  HWND shown = tip();
  ASSERT_TRUE(tip_shown());
  ctrl_->DestroyWindow();
  EXPECT_FALSE(IsWindow(shown));
  session_->advance(1000).pump();
}

// The list object outlives its window and is given a new one, the pointer having rested on a
// tip when the first went: the new window's tips come and go as the first one's did.
TEST_F(CellTipTest, AListObjectGivenANewWindowTracksThePointerAfresh) {
  add_row("Short", kLong);
  rest_on(0, 1);
  ASSERT_TRUE(tip_shown());
  ctrl_->DestroyWindow();
  session_->pump();
  HWND hwnd = CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 10,
                             10, 320, 300, parent_.m_hWnd, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
  ASSERT_TRUE(ctrl_->SubclassWindow(hwnd));
  add_row("Short", kLong);
  rest_on(0, 1);
  ASSERT_TRUE(tip_shown());
  session_->move_to(parent_.m_hWnd, {450, 380}).pump();
  EXPECT_FALSE(tip_shown());
}

}  // namespace
