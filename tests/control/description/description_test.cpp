// The description line shows the selected row's help text in a pane under the list, and the
// splitter between them shares the height.
#include <climits>
#include <functional>
#include <string>

#include "tests/support/list_fixture.h"

namespace {

class DescriptionTest : public OptionsListTest {
 protected:
  void SetUp() override {
    OptionsListTest::SetUp();
    add_edit_rows(3);
    ctrl_->SetItemDescription(0, "The first row.");
    ctrl_->SetItemDescription(2, "The last row.");
    ctrl_->GetWindowRect(&before_);
  }
  std::string pane_text() {
    CString text;
    ctrl_->GetDescriptionPane()->GetWindowText(text);
    return text.str();
  }
  CRect rect_of(CWnd* window) {
    CRect r;
    window->GetWindowRect(&r);
    return r;
  }
  CRect before_;
};

TEST_F(DescriptionTest, ThePaneShowsTheSelectedRowsHelpText) {
  ASSERT_TRUE(ctrl_->ShowDescription(TRUE, 60));
  ASSERT_NE(ctrl_->GetDescriptionPane(), nullptr);
  CRect pane = rect_of(ctrl_->GetDescriptionPane());
  CRect list = rect_of(ctrl_.get());
  EXPECT_EQ(pane.bottom, before_.bottom);
  EXPECT_EQ(pane.Height(), 60);
  EXPECT_EQ(list.top, before_.top);
  EXPECT_LT(list.bottom, pane.top);
  struct Case {
    std::function<void(DescriptionTest&)> select;
    const char* shown;
  };
  const Case cases[] = {
      {[](DescriptionTest& t) { t.click_row(0); }, "The first row."},
      {[](DescriptionTest& t) { t.key(VK_DOWN); }, ""},  // a row without one
      {[](DescriptionTest& t) { t.key(VK_DOWN); }, "The last row."},
      {[](DescriptionTest& t) { t.ctrl_->SetItemDescription(2, "Changed."); }, "Changed."},
  };
  for (const Case& c : cases) {
    c.select(*this);
    EXPECT_EQ(pane_text(), c.shown);
  }
  EXPECT_FALSE(ctrl_->SetItemDescription(99, "no row"));
  ASSERT_TRUE(ctrl_->ShowDescription(FALSE));
  EXPECT_EQ(ctrl_->GetDescriptionPane(), nullptr);
  EXPECT_EQ(rect_of(ctrl_.get()), before_);
}

TEST_F(DescriptionTest, ASelectedRowThatIsHiddenShowsNoDescription) {
  ASSERT_TRUE(ctrl_->ShowDescription(TRUE, 60));
  click_row(0);
  ASSERT_EQ(pane_text(), "The first row.");
  ctrl_->SetFilterText("Row 2");
  EXPECT_EQ(pane_text(), "");
  ctrl_->SetFilterText("");
  EXPECT_EQ(pane_text(), "The first row.");
}

// Rows a collapsed category hides and shows again take the pane with them, and so does a
// selected row that is deleted.
TEST_F(DescriptionTest, ThePaneFollowsTheSelectionThroughCollapsedAndDeletedRows) {
  ASSERT_TRUE(ctrl_->ShowDescription(TRUE, 60));
  ctrl_->SetItemCategory(1);
  click_row(2);
  struct Case {
    std::function<void(CZelmorCtrl&)> change;
    const char* shown;
  };
  const Case cases[] = {
      {[](CZelmorCtrl& c) { c.ExpandCategory(1, FALSE); }, ""},
      {[](CZelmorCtrl& c) { c.ExpandAllCategories(TRUE); }, "The last row."},
      {[](CZelmorCtrl& c) { c.DeleteItem(2); }, ""},
  };
  for (const Case& c : cases) {
    c.change(*ctrl_);
    EXPECT_EQ(pane_text(), c.shown);
  }
}

TEST_F(DescriptionTest, DraggingTheSplitterSharesTheHeight) {
  ASSERT_TRUE(ctrl_->ShowDescription(TRUE, 60));
  CRect pane = rect_of(ctrl_->GetDescriptionPane());
  CRect list = rect_of(ctrl_.get());
  // The splitter lies between the two.
  HWND splitter = ::ChildWindowFromPoint(parent_.m_hWnd, [&] {
    CPoint p((list.left + list.right) / 2, (list.bottom + pane.top) / 2);
    parent_.ScreenToClient(&p);
    return p;
  }());
  ASSERT_NE(splitter, nullptr);
  ASSERT_NE(splitter, ctrl_->m_hWnd);
  session_->press_left(splitter, POINT{20, 2})
      .move_to(splitter, POINT{20, -28})
      .release_left(splitter, POINT{20, -28})
      .pump();
  EXPECT_EQ(rect_of(ctrl_.get()).bottom, list.bottom - 30);
  EXPECT_EQ(rect_of(ctrl_->GetDescriptionPane()).top, pane.top - 30);
  EXPECT_EQ(rect_of(ctrl_->GetDescriptionPane()).bottom, pane.bottom);
  // Never past the least height of either.
  ctrl_->MoveDescriptionSplitter(10000);
  EXPECT_GE(rect_of(ctrl_->GetDescriptionPane()).Height(), 16);
  ctrl_->MoveDescriptionSplitter(-10000);
  EXPECT_GE(rect_of(ctrl_.get()).Height(), 16);
}

// However far a program moves the boundary, it goes that way until the other side has its least
// height.
TEST_F(DescriptionTest, TheSplitterMovedAnyDistanceStopsAtTheLeastHeights) {
  ASSERT_TRUE(ctrl_->ShowDescription(TRUE, 60));
  struct Case {
    int dy;
    bool list_shortest;  // where it stops: the list, or the pane, at its least height
  };
  for (Case c : {Case{INT_MAX, false}, Case{INT_MIN, true}, Case{INT_MAX - 1, false}, Case{INT_MIN + 1, true}}) {
    SCOPED_TRACE(c.dy);
    ctrl_->MoveDescriptionSplitter(c.dy);
    EXPECT_EQ(rect_of(c.list_shortest ? static_cast<CWnd*>(ctrl_.get()) : ctrl_->GetDescriptionPane()).Height(), 16);
    EXPECT_EQ(rect_of(ctrl_->GetDescriptionPane()).bottom, before_.bottom);
  }
}

// The search field takes its height from the top of the list; a list the splitter made short
// takes it back from the pane, and where neither can spare it the field is refused.
TEST_F(DescriptionTest, TheSearchFieldTakesItsRoomFromTheListOrThePane) {
  struct Case {
    const char* what;
    int list_height;  // the list's height before the pane comes
    int pane_height;  // 0: no pane
    bool shown;
  };
  const Case cases[] = {
      {"a list the splitter made as short as it goes", 200, 1000, true},
      {"a short list without a pane", 30, 0, false},
      {"a short list over a pane that cannot spare enough", 50, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctrl_->ShowSearchField(FALSE);
    ctrl_->ShowDescription(FALSE);
    CRect start = before_;
    parent_.ScreenToClient(&start);
    start.bottom = start.top + c.list_height;
    ctrl_->MoveWindow(&start);
    if (c.pane_height) {
      ASSERT_TRUE(ctrl_->ShowDescription(TRUE, c.pane_height));
    }
    CRect list = rect_of(ctrl_.get());
    EXPECT_EQ(ctrl_->ShowSearchField(TRUE) != FALSE, c.shown);
    CRect after = rect_of(ctrl_.get());
    if (!c.shown) {
      EXPECT_EQ(ctrl_->GetSearchField(), nullptr);
      EXPECT_EQ(after, list);
      continue;
    }
    ASSERT_NE(ctrl_->GetSearchField(), nullptr);
    CRect field = rect_of(ctrl_->GetSearchField());
    CRect pane = rect_of(ctrl_->GetDescriptionPane());
    EXPECT_EQ(field.top, list.top);
    EXPECT_EQ(after.top, field.bottom);
    EXPECT_GE(after.Height(), 16);
    EXPECT_LT(after.bottom, pane.top);
    EXPECT_GE(pane.Height(), 16);
    EXPECT_EQ(pane.bottom, list.top + c.list_height);
  }
}

// The pointer shows up-down arrows over the splitter, also while it drags the splitter over
// the list, and the arrow elsewhere.
TEST_F(DescriptionTest, ThePointerOverTheSplitterShowsTheResizeCursor) {
  ASSERT_TRUE(ctrl_->ShowDescription(TRUE, 60));
  ASSERT_TRUE(ctrl_->ShowSearchField(TRUE));
  HWND pane = ctrl_->GetDescriptionPane()->m_hWnd;
  HWND search = ctrl_->GetSearchField()->m_hWnd;
  CRect list_rect = rect_of(ctrl_.get());
  CPoint on_bar((list_rect.left + list_rect.right) / 2, list_rect.bottom + 2);
  parent_.ScreenToClient(&on_bar);
  HWND splitter = ::ChildWindowFromPoint(parent_.m_hWnd, on_bar);
  ASSERT_NE(splitter, ctrl_->m_hWnd);
  HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW), resize = ::LoadCursor(nullptr, IDC_SIZENS);
  HCURSOR ibeam = ::LoadCursor(nullptr, IDC_IBEAM);
  ASSERT_NE(arrow, resize);
  ASSERT_NE(arrow, ibeam);
  struct Step {
    const char* what;
    std::function<void(zelmor::HeadlessHost&)> act;
    HCURSOR shown;
  };
  HWND over_list = list();
  const Step steps[] = {
      {"over the list",
       [&](zelmor::HeadlessHost& h) {
         h.move_to(over_list, POINT{40, 40});
       },
       arrow},
      {"over the splitter",
       [&](zelmor::HeadlessHost& h) {
         h.move_to(splitter, POINT{20, 2});
       },
       resize},
      {"over the pane",
       [&](zelmor::HeadlessHost& h) {
         h.move_to(pane, POINT{20, 20});
       },
       arrow},
      {"over the search field",
       [&](zelmor::HeadlessHost& h) {
         h.move_to(search, POINT{10, 5});
       },
       ibeam},
      {"dragging over the list",
       [&](zelmor::HeadlessHost& h) {
         h.press_left(splitter, POINT{20, 2}).move_to(splitter, POINT{20, -40});
       },
       resize},
      {"let go over the list",
       [&](zelmor::HeadlessHost& h) {
         h.release_left(splitter, POINT{20, -40}).move_to(over_list, POINT{40, 10});
       },
       arrow},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(session_.host());
    session_->pump();
    EXPECT_EQ(session_->cursor(), s.shown);
    EXPECT_EQ(::GetCursor(), s.shown);
  }
}

}  // namespace
