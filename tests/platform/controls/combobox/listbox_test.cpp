// The list box, driven through the headless host: rows and searches, selection by mouse and
// keys, and its own scroll bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/listbox.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/parent_window.h"

namespace {

// Fixture for tests that make list boxes under one parent window and read them back through the
// LB_ messages, as a dialog would.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { zelmor::register_listbox_class(); }

  // A list box 150 x 100 with a client edge and rows "Row 0", "Row 1", ...
  HWND make_list(DWORD style, int rows) {
    // Passing WS_EX_CLIENTEDGE makes the client area smaller than the window, so the tests measure
    // it instead of assuming 150 x 100.
    HWND list = parent.child("ListBox", "", style, RECT{10, 10, 160, 110}, 300, WS_EX_CLIENTEDGE);
    for (int i = 0; i < rows; ++i) {
      std::string text = "Row " + std::to_string(i);
      SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    session->pump();
    return list;
  }
  static int selected(HWND list) { return static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0)); }
  static int top(HWND list) { return static_cast<int>(SendMessage(list, LB_GETTOPINDEX, 0, 0)); }
  // Asks the control for the row's rectangle, so a click finds the row whatever the font height.
  // The point is in client coordinates and lands on the row only while that row is scrolled into
  // view.
  static POINT row_point(HWND list, int i) {
    RECT r{};
    SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    return POINT{r.left + 10, (r.top + r.bottom) / 2};
  }

  // Declared before the parent so that the session exists when the parent's window is made and
  // outlives it on the way out.
  zelmor::HeadlessSession session;
  support::ParentWindow parent;
};

TEST_F(ListBoxTest, RowsSortSearchAndKeepTheirData) {
  HWND list = make_list(LBS_SORT, 0);
  for (const char* text : {"pear", "Apple", "fig", "apricot"}) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  char text[32];
  // Sorting ignores case, giving Apple, apricot, fig, pear as rows 0 to 3.
  SendMessage(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "apricot");
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 3, 0), 4);
  EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 4, 0), LB_ERR);
  // A search starts after the row it is given: -1 begins at the top and finds Apple, while 0 skips
  // Apple and finds apricot.
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("AP")), 0);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("ap")), 1);
  EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("FIG")), 2);
  EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("pe")), 3);
  EXPECT_EQ(selected(list), 3);
  SendMessage(list, LB_SETITEMDATA, 3, 77);
  // LB_INSERTSTRING places the row where it is told even in a sorted list, so pear moves from row
  // 3 to row 4.
  SendMessage(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zucchini"));
  EXPECT_EQ(selected(list), 4);  // the selection and the data stay with their row
  EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 4, 0), 77);
  // The return value is the number of rows left, five less one, not the index that was passed.
  EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 4, 0), 4);
  EXPECT_EQ(selected(list), LB_ERR);
  EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 9, 0), LB_ERR);
  SendMessage(list, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(parent.commands.empty());  // no LBS_NOTIFY
}

TEST_F(ListBoxTest, MouseAndKeysSelectAndNotify) {
  HWND list = make_list(LBS_NOTIFY | WS_VSCROLL, 20);
  session->click(list, row_point(list, 2)).pump();
  EXPECT_EQ(GetFocus(), list);
  EXPECT_EQ(selected(list), 2);
  EXPECT_EQ(parent.count(LBN_SETFOCUS), 1);
  EXPECT_EQ(parent.count(LBN_SELCHANGE), 1);
  session->key(VK_DOWN).pump();
  EXPECT_EQ(selected(list), 3);
  session->key(VK_END).pump();
  EXPECT_EQ(selected(list), 19);
  EXPECT_GT(top(list), 0);  // the selection is kept in view
  session->key(VK_HOME).pump();
  EXPECT_EQ(top(list), 0);
  session->type("r").pump();  // the next row beginning with the letter
  EXPECT_EQ(selected(list), 1);
  // Five changes so far: the click, Down, End, Home and the typed letter.
  EXPECT_EQ(parent.count(LBN_SELCHANGE), 5);
  // A selection made by message is not reported to the parent, so the count stays at five.
  SendMessage(list, LB_SETCURSEL, 4, 0);
  EXPECT_EQ(parent.count(LBN_SELCHANGE), 5);
  // Lets time pass so that the first click cannot count towards the double click.
  session->advance(1000);
  session->double_click(list, row_point(list, 4)).pump();
  EXPECT_EQ(parent.count(LBN_DBLCLK), 1);
  EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(ListBoxTest, ItsScrollBarShowsOnlyWhenTheRowsDoNotFit) {
  HWND few = make_list(WS_VSCROLL, 2);
  RECT client, row;
  GetClientRect(few, &client);
  SendMessage(few, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  // Two rows fit, so the row spans the whole client width although the style has WS_VSCROLL.
  EXPECT_EQ(row.right, client.right);
  DestroyWindow(few);

  HWND list = make_list(WS_VSCROLL, 20);
  GetClientRect(list, &client);
  SendMessage(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
  int bar = GetSystemMetrics(SM_CXVSCROLL);
  // The bar lies inside the client area: the client rectangle keeps its width and the rows give up
  // the space.
  EXPECT_EQ(row.right, client.right - bar);
  int visible = client.bottom / (row.bottom - row.top);
  session->click(list, {client.right - bar / 2, client.bottom - 4}).pump();  // the down arrow
  EXPECT_EQ(top(list), 1);
  session->click(list, {client.right - bar / 2, 4}).pump();  // the up arrow
  EXPECT_EQ(top(list), 0);
  session->advance(1000);
  // Going up by the bar's width and two more pixels clears the down arrow. With the top row at 0
  // the thumb is at the upper end, so the point is on the track, and the click moves one page.
  session->click(list, {client.right - bar / 2, client.bottom - bar - 2}).pump();  // the track below the thumb
  EXPECT_EQ(top(list), visible);
  session->wheel(list, -WHEEL_DELTA).pump();
  EXPECT_EQ(top(list), visible + 3);
  SendMessage(list, LB_SETTOPINDEX, 19, 0);
  // Row 19 cannot be on top, because the last page stays full: with 7 rows visible the top row
  // would stop at 13.
  EXPECT_EQ(top(list), 20 - visible);
  EXPECT_EQ(selected(list), LB_ERR);  // scrolling selects nothing
}

}  // namespace
