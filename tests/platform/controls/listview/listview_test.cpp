// The list view and its header, driven through the headless host as a user and a caller would.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/listview.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

// One notification the list's parent received, with what the list said about the row named
// while the notification was being handled.
struct Notice {
  // The list itself or its header, whose notifications the list passes on to its parent.
  HWND from = nullptr;
  UINT code = 0;
  // The row, or the column for a header notification; -1 when notice_from reads no index for the
  // code, as with LVN_KEYDOWN.
  int item = -1;
  int sub_item = 0;
  // The row value carried by the list's own LVN_ notifications, to be compared with param_then; it
  // stays 0 for the other codes.
  LPARAM lparam = 0;
  int count_then = -1;     // LVM_GETITEMCOUNT inside the handler
  LPARAM param_then = -1;  // the row's value at item, read inside the handler
  DWORD stage = 0;         // NM_CUSTOMDRAW
};

class ListViewTest;
// The running fixture, which parent_proc needs because a window procedure has no object of its
// own. It is null outside SetUp to TearDown.
ListViewTest* g_test = nullptr;
// The list's procedure from before count_scroll_messages replaced it; counting_proc forwards to
// it.
WNDPROC g_list_proc = nullptr;
int g_scroll_messages = 0;

// Declared ahead because SetUp registers it, while its definition needs the complete fixture
// class.
LRESULT parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

// Counts the scroll messages and forwards each message unchanged, so the list behaves as it would
// without the counter.
LRESULT counting_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_VSCROLL || message == WM_HSCROLL) ++g_scroll_messages;
  return CallWindowProc(g_list_proc, hwnd, message, wparam, lparam);
}

// Holds the parent window, the list under test and the notices the parent received. The helpers
// act on the member list, so a test that calls make_list again moves them all to the new window;
// tests that do so in a loop destroy the old list first.
class ListViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelmor::register_listview_class();
    WNDCLASS wc{};
    wc.lpfnWndProc = parent_proc;
    wc.lpszClassName = "ListViewTestParent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClass(&wc);
    // Set before a list can be created, so that notifications sent while rows and columns are
    // being added are recorded as well.
    g_test = this;
    g_scroll_messages = 0;
    parent = CreateWindowEx(0, "ListViewTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                            nullptr, nullptr);
  }
  // The session is the first member and so is destroyed last, after notices and answer are gone.
  // With g_test null, a notification arriving that late goes to DefWindowProc instead of touching
  // destroyed members.
  void TearDown() override { g_test = nullptr; }

  // A list 300 x 200 with two columns of 150 and the given rows "Row i" / "Value i", value 1000 + i.
  HWND make_list(DWORD style = LVS_REPORT, int rows = 0) {
    // The member list keeps its old value until CreateWindowEx returns, so notice_from would not
    // read a notification sent during creation as one from this list.
    list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, 300, 200, parent,
                          reinterpret_cast<HMENU>(1011), nullptr, nullptr);
    add_column(0, "Property", 150);
    add_column(1, "Value", 150);
    for (int i = 0; i < rows; ++i) add_row(i, "Row " + std::to_string(i), "Value " + std::to_string(i));
    session->pump();
    return list;
  }
  void add_column(int index, const char* text, int width) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.pszText = const_cast<char*>(text);
    c.cx = width;
    SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
  }
  // Returns the row the list chose, which can differ from index when index is past the end; the
  // second text is sent to that returned row. The row's value follows the index asked for, so
  // values can repeat: inserting at 0 into rows valued 1000 and 1001 gives a second 1000.
  int add_row(int index, const std::string& label, const std::string& value = "") {
    LVITEM it{};
    it.mask = LVIF_TEXT | LVIF_PARAM;
    it.iItem = index;
    it.pszText = const_cast<char*>(label.c_str());
    it.lParam = 1000 + index;
    int row = static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it)));
    if (!value.empty()) {
      LVITEM sub{};
      sub.iSubItem = 1;
      sub.pszText = const_cast<char*>(value.c_str());
      SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
    }
    return row;
  }
  // Returns at most 63 characters, since the buffer of 64 includes the terminator; longer texts
  // come back cut.
  std::string text_of(int row, int sub_item = 0) {
    char buffer[64] = "";
    LVITEM it{};
    it.iSubItem = sub_item;
    it.pszText = buffer;
    it.cchTextMax = sizeof buffer;
    SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
    return buffer;
  }
  // Starts lParam at -1, which no row made by add_row has, so a refused LVM_GETITEM shows as -1
  // and not as a plausible value.
  LPARAM param_of(int row) {
    LVITEM it{};
    it.mask = LVIF_PARAM;
    it.iItem = row;
    it.lParam = -1;
    SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
    return it.lParam;
  }
  UINT state_of(int row) {
    return static_cast<UINT>(
        SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED | LVIS_FOCUSED));
  }
  std::vector<int> selected_rows() {
    std::vector<int> out;
    // The search starts after the row given, so -1 begins at row 0 and each hit is fed back as the
    // next start. With rows 1 and 3 selected the calls answer 1, 3 and then -1, which ends the
    // loop.
    for (int i = -1;
         (i = static_cast<int>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;) {
      out.push_back(i);
    }
    return out;
  }
  // Changes just the state bits named in mask; a row of -1 applies the change to all rows.
  void set_state(int row, UINT state, UINT mask) {
    LVITEM it{};
    it.state = state;
    it.stateMask = mask;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
  }
  // The message takes its request through the rectangle it fills: left holds the part wanted and
  // top the sub-item. The structure must therefore be set up afresh for each call.
  RECT sub_item_rect(int row, int sub_item, int code = LVIR_BOUNDS) {
    RECT r{code, sub_item, 0, 0};
    SendMessage(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
    return r;
  }
  // The middle of a cell; for sub-item 0 of the label, since its bounds are the whole row's.
  POINT centre_of(int row, int sub_item) {
    RECT r = sub_item_rect(row, sub_item, LVIR_LABEL);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  int top_index() { return static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0)); }
  int per_page() { return static_cast<int>(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0)); }
  int count() { return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); }
  HWND header() { return reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0)); }
  // A click a user makes well after the last one, so that two are never a double click.
  void click(POINT pt) { session->advance(1000).click(list, pt).pump(); }
  // Call this after make_list and once per list. A second call on the same window would store
  // counting_proc itself in g_list_proc, and the forwarding would then recurse without end.
  void count_scroll_messages() {
    g_list_proc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(counting_proc)));
  }
  // Returns copies in order of arrival, so a test may go on causing notifications while it holds
  // the result.
  std::vector<Notice> notices_of(UINT code) const {
    std::vector<Notice> out;
    for (const Notice& n : notices) {
      if (n.code == code) out.push_back(n);
    }
    return out;
  }

 public:
  zelmor::HeadlessSession session;
  HWND parent = nullptr;
  HWND list = nullptr;
  std::vector<Notice> notices;
  std::function<LRESULT(NMHDR*)> answer;  // the parent's answer to a notification, 0 without
};

// Picks the structure behind the header from the notification code, since the cast is valid just
// for the code that carries that structure. For the list's own notifications it also queries the
// list at once, while the list is still waiting for the parent's answer.
Notice notice_from(ListViewTest* t, NMHDR* hdr) {
  Notice n;
  n.from = hdr->hwndFrom;
  n.code = hdr->code;
  // In custom draw, dwItemSpec is the row during the item stages; during CDDS_PREPAINT it names no
  // row, so tests select that stage by its stage value.
  if (hdr->code == NM_CUSTOMDRAW) {
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    n.stage = cd->nmcd.dwDrawStage;
    n.item = static_cast<int>(cd->nmcd.dwItemSpec);
    n.sub_item = cd->iSubItem;
  } else if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK) {
    auto* ia = reinterpret_cast<NMITEMACTIVATE*>(hdr);
    n.item = ia->iItem;
    n.sub_item = ia->iSubItem;
  } else if (hdr->hwndFrom == t->list && hdr->code <= LVN_FIRST && hdr->code > LVN_LAST && hdr->code != LVN_KEYDOWN) {
    // Codes in a range count downwards from FIRST as unsigned numbers, which is why the range test
    // reads "<= LVN_FIRST and > LVN_LAST". LVN_KEYDOWN is left out because it carries a key
    // structure without iItem.
    auto* lv = reinterpret_cast<NMLISTVIEW*>(hdr);
    n.item = lv->iItem;
    n.sub_item = lv->iSubItem;
    n.lparam = lv->lParam;
    n.count_then = static_cast<int>(SendMessage(t->list, LVM_GETITEMCOUNT, 0, 0));
    LVITEM it{};
    it.mask = LVIF_PARAM;
    it.iItem = lv->iItem;
    // If the row has already gone, LVM_GETITEM fails and this -1 remains, so param_then tells a
    // removed row from one still in place.
    it.lParam = -1;
    SendMessage(t->list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it));
    n.param_then = it.lParam;
  } else if (hdr->code <= HDN_FIRST && hdr->code > HDN_LAST) {
    // For a header notification this index is a column, not a row.
    n.item = reinterpret_cast<NMHEADER*>(hdr)->iItem;
  }
  return n;
}

// Turns WM_NOTIFY into a recorded Notice and then gives the test's answer. All other messages, and
// notifications that arrive without a running fixture, take the default processing.
LRESULT parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY && g_test) {
    auto* hdr = reinterpret_cast<NMHDR*>(lparam);
    // Recorded before answer runs, because answer may destroy the list, after which the queries in
    // notice_from would find nothing.
    g_test->notices.push_back(notice_from(g_test, hdr));
    // The returned value reaches the control as the parent's decision, for instance TRUE to refuse
    // an LVN_ITEMCHANGING.
    if (g_test->answer) return g_test->answer(hdr);
    return 0;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// Compares channel by channel with a tolerance: a difference of 7 still matches and one of 8 does
// not. The channel values are promoted to int, so the subtraction can go below zero before abs.
bool is_close(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) < 8 && std::abs(GetGValue(a) - GetGValue(b)) < 8 &&
         std::abs(GetBValue(a) - GetBValue(b)) < 8;
}

// Counts the matching pixels of r in the window's own coordinates; the right and bottom edges are
// excluded, so a 16 by 16 rectangle gives at most 256.
int count_pixels(zelmor::HeadlessHost& host, HWND hwnd, RECT r, COLORREF colour) {
  int n = 0;
  for (LONG y = r.top; y < r.bottom; ++y) {
    for (LONG x = r.left; x < r.right; ++x) n += is_close(host.pixel(hwnd, POINT{x, y}), colour) ? 1 : 0;
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// Views and the header.

TEST_F(ListViewTest, HeaderIsChildZeroInEveryViewAndShowsOnlyInReportView) {
  // LVS_NOCOLUMNHEADER in report view is the case that separates existing from showing: the header
  // window must still be there, but hidden.
  struct Case {
    DWORD view;
    bool shown;
  };
  for (Case c : {Case{LVS_ICON, false}, Case{LVS_SMALLICON, false}, Case{LVS_LIST, false}, Case{LVS_REPORT, true},
                 Case{LVS_REPORT | LVS_NOCOLUMNHEADER, false}}) {
    SCOPED_TRACE(c.view);
    make_list(c.view);
    ASSERT_NE(header(), nullptr);
    EXPECT_EQ(GetDlgItem(list, 0), header());
    EXPECT_EQ(IsWindowVisible(header()) != FALSE, c.shown);
    DestroyWindow(list);
  }
}

TEST_F(ListViewTest, SwitchingToReportWithSetWindowLongShowsTheHeaderAboveTheRows) {
  make_list(LVS_ICON, 3);
  // Taken in icon view, where no header takes up space, so row 0 starts at 0.
  RECT before = sub_item_rect(0, 0);
  LONG style = GetWindowLong(list, GWL_STYLE);
  // The view is a two-bit number: icon 0, report 1, small icon 2, list 3. Clearing the bit of
  // value 2 and setting the bit of value 1 gives 1, report view, whichever view the list had
  // before.
  SetWindowLong(list, GWL_STYLE, (style & ~LVS_SMALLICON) | LVS_REPORT);
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  session->pump();
  ASSERT_EQ(GetDlgItem(list, 0), header());
  EXPECT_TRUE(IsWindowVisible(header()));
  RECT header_rect;
  GetWindowRect(header(), &header_rect);
  RECT after = sub_item_rect(0, 0);
  EXPECT_EQ(before.top, 0);
  // Row 0 must begin exactly where the header ends; a list that ignored the style change would
  // still answer 0.
  EXPECT_EQ(after.top, header_rect.bottom - header_rect.top);
  EXPECT_EQ(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT);
}

// ---------------------------------------------------------------------------------------------
// Answers of the programming interface.

TEST_F(ListViewTest, RowsKeepTheirTextsImagesValuesAndStates) {
  // The indices shift as the test goes: "Third" lands at 2 behind the two rows made here, then
  // "First" goes in at 0, so "Row 0" moves to 1 and "Third" to 3.
  make_list(LVS_REPORT, 2);
  LVITEM it{};
  it.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_STATE;
  it.iItem = 99;  // past the end: appended
  it.pszText = const_cast<char*>("Third");
  it.iImage = 4;
  it.lParam = 77;
  it.state = LVIS_SELECTED;
  // Without this mask the state bit above would not be applied, even though LVIF_STATE is set.
  it.stateMask = LVIS_SELECTED;
  EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it)), 2);
  EXPECT_EQ(add_row(0, "First", "one"), 0);
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(text_of(0), "First");
  EXPECT_EQ(text_of(0, 1), "one");
  EXPECT_EQ(text_of(1), "Row 0");
  EXPECT_EQ(text_of(1, 1), "Value 0");
  EXPECT_EQ(text_of(3), "Third");
  // "Third" was never given a second text, and such a text reads as empty.
  EXPECT_EQ(text_of(3, 1), "");
  EXPECT_EQ(param_of(3), 77);
  // The selection belongs to the row and not to its index: "Third" was selected at 2 and is found
  // at 3 after the insertion in front.
  EXPECT_EQ(selected_rows(), std::vector<int>{3});
  EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  LVITEM get{};
  get.mask = LVIF_IMAGE;
  get.iItem = 3;
  SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&get));
  EXPECT_EQ(get.iImage, 4);

  // Deleting a column moves the later columns' texts down.
  EXPECT_TRUE(SendMessage(list, LVM_DELETECOLUMN, 0, 0));
  // "one" was sub-item 1 and becomes the label once column 0 is gone.
  EXPECT_EQ(text_of(0), "one");
  EXPECT_EQ(SendMessage(list, LVM_GETHEADER, 0, 0), reinterpret_cast<LRESULT>(header()));
  EXPECT_EQ(SendMessage(header(), HDM_GETITEMCOUNT, 0, 0), 1);
}

// The texts share one pool per list: replaced texts leave waste behind until the list moves
// the live ones into a fresh pool. Whatever the order of changes, every row keeps its own.
TEST_F(ListViewTest, TextsStayWholeThroughManyChangesColumnMovesAndDeletes) {
  make_list(LVS_REPORT);
  constexpr int kRows = 300;
  // What the list should hold: one vector of texts per row, which may be shorter than the number
  // of columns. Each change below is made to both the list and this model, and check compares the
  // two.
  std::vector<std::vector<std::string>> model(kRows);
  // The row must already be in model, which is indexed without a check; the row's own vector grows
  // when a later sub-item is set first.
  auto set_text = [&](int row, int sub_item, const std::string& text) {
    LVITEM it{};
    it.iSubItem = sub_item;
    it.pszText = const_cast<char*>(text.c_str());
    SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&it));
    auto& texts = model[static_cast<size_t>(row)];
    if (texts.size() <= static_cast<size_t>(sub_item)) texts.resize(static_cast<size_t>(sub_item) + 1);
    texts[static_cast<size_t>(sub_item)] = text;
  };
  // The ASSERTs leave just this lambda, so after a mismatch the test carries on with its next
  // step. The trace names the step at which the texts went wrong.
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    ASSERT_EQ(count(), static_cast<int>(model.size()));
    for (size_t row = 0; row < model.size(); ++row) {
      // Sub-item 2 is read too, though make_list adds just two columns: a text set without a
      // column must be kept all the same.
      for (size_t sub = 0; sub < 3; ++sub) {
        std::string want = sub < model[row].size() ? model[row][sub] : "";
        // The expected text is cut to 63 characters to match what the buffer in text_of can
        // return.
        ASSERT_EQ(text_of(static_cast<int>(row), static_cast<int>(sub)), want.substr(0, 63)) << row << "/" << sub;
      }
    }
  };
  for (int i = 0; i < kRows; ++i) {
    add_row(i, "");
    set_text(i, 0, "Row " + std::to_string(i));
  }
  // Rounds of texts of changing lengths, in both columns and a third, leave far more waste
  // than texts.
  for (int round = 0; round < 60; ++round) {
    for (int i = 0; i < kRows; ++i) {
      // Sub-items 1 and 2 take turns and the length runs from 0 to 39. Row 5 gets 35 letters in
      // sub-item 2 in round 0, and in round 5, as (35 + 5) % 40 is 0, an empty text in sub-item 1.
      // So texts grow, shrink and vanish over 18,000 replacements.
      set_text(i, 1 + (i + round) % 2, std::string(static_cast<size_t>((i * 7 + round) % 40), 'a' + round % 26));
    }
  }
  check("after the rounds");
  // A text longer than a chunk, and one given from the list's own text.
  set_text(5, 1, std::string(100000, 'x'));
  char own[64] = "";
  LVITEM get{};
  get.iSubItem = 0;
  get.pszText = own;
  get.cchTextMax = sizeof own;
  SendMessage(list, LVM_GETITEMTEXT, 7, reinterpret_cast<LPARAM>(&get));
  // Rows 7 and 8 must both read "Row 7" afterwards: setting the one may not disturb the other.
  set_text(8, 0, own);
  check("after the long text");
  // A new row's texts set in order go onto its block's end while the block is the pool's last
  // and its chunk has room; a text too long for the room, or a block that is no longer the
  // last, is made anew.
  for (int n = 0; n < 2; ++n) {
    int row = static_cast<int>(model.size());
    // Comes before set_text, which indexes model by the new row.
    model.emplace_back();
    add_row(row, "");
    set_text(row, 0, "Tail " + std::to_string(n));
    // The first new row, 300, gets a short second text; the second one, 301, gets 70,000
    // characters, too long to go on behind its label.
    set_text(row, 1, n == 0 ? "value" : std::string(70000, 'v'));
  }
  // Row 300 gets its third text after row 301 was added, so its block is no longer the last.
  set_text(static_cast<int>(model.size()) - 2, 2, "after the next row");
  set_text(static_cast<int>(model.size()) - 1, 2, "third");
  check("after texts set in order");
  // Runs from the end so that a deletion does not shift the rows still to be deleted. It takes
  // 299, 296 and so on down to 2, which is 100 rows, and leaves 202; the two rows added last move
  // down with the rest.
  for (int i = kRows - 1; i >= 0; i -= 3) {
    SendMessage(list, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
    model.erase(model.begin() + i);
  }
  add_column(0, "Front", 50);  // every row gains an empty first text
  for (auto& texts : model) texts.insert(texts.begin(), std::string());
  check("after deletes and a column in front");
  // Undoes the column in front, so each text must return to the sub-item it had before.
  SendMessage(list, LVM_DELETECOLUMN, 0, 0);
  for (auto& texts : model) texts.erase(texts.begin());
  check("after the column went");
}

// A control that keeps rows of its own (a filter) takes and gives the rows in one message
// each way; nothing is reported deleted or inserted, and the state rules still hold.
TEST_F(ListViewTest, RowsTakenAndGivenInBulkSendNoRowNotifications) {
  // The same three rows are given in both cases; selected is what the list must make of their
  // states under its own style.
  struct Case {
    const char* what;
    DWORD style;
    std::vector<int> selected;
  };
  const Case cases[] = {
      {"multiple selection", LVS_REPORT, {0, 2}},
      {"single selection", LVS_REPORT | LVS_SINGLESEL, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_list(c.style, 4);
    set_state(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Receives the rows. wparam of LVM_GETROWS is the first row wanted and the answer is the
    // number of rows filled in, so got[0] is row 1 here and got[1], with value 1002, is row 2.
    LVROW got[3] = {};
    LVROWS request{got, 3};
    ASSERT_EQ(SendMessage(list, LVM_GETROWS, 1, reinterpret_cast<LPARAM>(&request)), 3);
    EXPECT_STREQ(got[0].label, "Row 1");
    EXPECT_STREQ(got[2].value, "Value 3");
    EXPECT_EQ(got[1].lParam, 1002);
    EXPECT_EQ(got[0].state & (LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    // Asks for more than the list has: from row 3 on there is one row, so one entry is written.
    request.count = 9;
    EXPECT_EQ(SendMessage(list, LVM_GETROWS, 3, reinterpret_cast<LPARAM>(&request)), 1) << "only the rows there";
    // Fetched again because the call before put row 3 into got[0].
    SendMessage(list, LVM_GETROWS, 1, reinterpret_cast<LPARAM>(&request));
    // The list's own texts given back, and states that break the rules: two focused rows, and
    // two selected ones in a single-selection list.
    LVROW given[3] = {got[0], got[2], {"New", nullptr, 77, 3, LVIS_SELECTED | LVIS_FOCUSED}};
    LVROWS rows{given, 3};
    // Drops the notices from filling the list and setting the state, so that the check for none
    // covers LVM_SETROWS alone.
    notices.clear();
    EXPECT_EQ(SendMessage(list, LVM_SETROWS, 0, reinterpret_cast<LPARAM>(&rows)), 3);
    EXPECT_TRUE(notices.empty());
    // Giving rows replaces the old ones: the four rows become three, not seven.
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(text_of(0), "Row 1");
    EXPECT_EQ(text_of(1, 1), "Value 3");
    EXPECT_EQ(text_of(2), "New");
    EXPECT_EQ(text_of(2, 1), "");
    EXPECT_EQ(param_of(2), 77);
    // Where the rules allow one row, the first claimant wins. Row 0 and row 2 both arrive selected
    // and focused: with multiple selection both stay selected, with LVS_SINGLESEL just row 0, and
    // the focus is on row 0 in both cases.
    EXPECT_EQ(selected_rows(), c.selected);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), static_cast<LRESULT>(c.selected.size()));
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0);
    // The rows are the list's own now: they change and go as any row.
    EXPECT_EQ(add_row(3, "Last"), 3);
    SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
    // Three given rows and the added one. Reporting resumes for ordinary deletions, although
    // giving the rows reported nothing.
    EXPECT_EQ(notices_of(LVN_DELETEITEM).size(), 4u);
    DestroyWindow(list);
  }
}

TEST_F(ListViewTest, RowsAndColumnsThatAreNotThereAnswerFalseOrMinusOne) {
  make_list(LVS_REPORT, 3);
  char buffer[16] = "unchanged";
  LVITEM it{};
  it.mask = LVIF_TEXT | LVIF_PARAM;
  it.pszText = buffer;
  it.cchTextMax = sizeof buffer;
  RECT rect{LVIR_BOUNDS, 0, 0, 0};
  LVCOLUMN column{};
  column.mask = LVCF_WIDTH;
  LVFINDINFO find{};
  find.flags = LVFI_STRING;
  find.psz = "Row 1";
  LVFINDINFO find_wrapping = find;
  find_wrapping.flags |= LVFI_WRAP;
  // The largest row an int can hold. Adding one to it would overflow, so a search "after" it must
  // end with -1, or start over at row 0 when wrapping, where it finds "Row 1" at 1.
  const auto kLastInt = static_cast<WPARAM>(INT32_MAX);
  struct Case {
    const char* what;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    int item;  // it.iItem before the call
    LRESULT expected;
  };
  const Case cases[] = {
      {"get row -1", LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it), -1, FALSE},
      {"get row past the end", LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&it), 3, FALSE},
      {"set row -1", LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it), -1, FALSE},
      {"set row past the end", LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&it), 3, FALSE},
      {"insert at -1", LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it), -1, -1},
      {"insert without an item", LVM_INSERTITEM, 0, 0, 0, -1},
      {"delete row -1", LVM_DELETEITEM, static_cast<WPARAM>(-1), 0, 0, FALSE},
      {"delete row past the end", LVM_DELETEITEM, 3, 0, 0, FALSE},
      {"text of row past the end", LVM_GETITEMTEXT, 3, reinterpret_cast<LPARAM>(&it), 0, 0},
      {"set text of row -1", LVM_SETITEMTEXT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&it), 0, FALSE},
      {"state of row past the end", LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&it), 0, FALSE},
      {"rectangle of row past the end", LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rect), 0, FALSE},
      {"rectangle without a rectangle", LVM_GETITEMRECT, 0, 0, 0, FALSE},
      {"rectangle of column past the end", LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&rect), 0, FALSE},
      {"next after the last row", LVM_GETNEXTITEM, 2, LVNI_ALL, 0, -1},
      {"selected when none is", LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED, 0, -1},
      {"next after row INT_MAX", LVM_GETNEXTITEM, kLastInt, LVNI_ALL, 0, -1},
      {"found after row INT_MAX", LVM_FINDITEM, kLastInt, reinterpret_cast<LPARAM>(&find), 0, -1},
      {"found after row INT_MAX, wrapping", LVM_FINDITEM, kLastInt, reinterpret_cast<LPARAM>(&find_wrapping), 0, 1},
      {"delete column past the end", LVM_DELETECOLUMN, 2, 0, 0, FALSE},
      {"get column past the end", LVM_GETCOLUMN, 5, reinterpret_cast<LPARAM>(&column), 0, FALSE},
      {"width of column past the end", LVM_GETCOLUMNWIDTH, 5, 0, 0, 0},
      {"unknown image list", LVM_SETIMAGELIST, 7, 1, 0, 0},
      {"hit test without a point", LVM_HITTEST, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The table holds the addresses of it and rect, so changing them here changes what the message
    // receives.
    it.iItem = c.item;
    // Set anew for each case because a rectangle message may overwrite it. The 5 in top is the
    // sub-item for LVM_GETSUBITEMRECT, past the two columns.
    rect = RECT{LVIR_BOUNDS, 5, 0, 0};
    EXPECT_EQ(SendMessage(list, c.message, c.wparam, c.lparam), c.expected);
  }
  // The refused reads must not have written into the caller's buffer.
  EXPECT_STREQ(buffer, "unchanged");
  EXPECT_EQ(count(), 3);
  // Columns go one by one until there are none, as a caller that clears them does.
  int deleted = 0;
  while (SendMessage(list, LVM_DELETECOLUMN, 0, 0)) ++deleted;
  EXPECT_EQ(deleted, 2);
}

TEST_F(ListViewTest, StateOfRowMinusOneChangesEveryRowAndARefusedChangeKeepsTheOldState) {
  make_list(LVS_REPORT, 4);
  set_state(-1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(selected_rows(), (std::vector<int>{0, 1, 2, 3}));
  set_state(-1, 0, LVIS_SELECTED);
  EXPECT_TRUE(selected_rows().empty());

  // The parent refuses each change while it is still being asked about.
  answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_ITEMCHANGING ? TRUE : 0; };
  set_state(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(selected_rows().empty());
  // Four from selecting all rows and four from clearing them; the refused change to row 2 adds
  // none.
  EXPECT_TRUE(notices_of(LVN_ITEMCHANGED).size() == 8u);

  // One focused row at a time; one selected row with LVS_SINGLESEL.
  answer = nullptr;
  set_state(1, LVIS_FOCUSED, LVIS_FOCUSED);
  set_state(3, LVIS_FOCUSED, LVIS_FOCUSED);
  EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 3);
  // Row 1 lost the focus when row 3 took it, though the call named row 3 alone.
  EXPECT_EQ(state_of(1), 0u);
  // The style is changed on the living list, so the rule must be read from the current style when
  // a selection is made.
  SetWindowLong(list, GWL_STYLE, GetWindowLong(list, GWL_STYLE) | LVS_SINGLESEL);
  set_state(0, LVIS_SELECTED, LVIS_SELECTED);
  set_state(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(selected_rows(), std::vector<int>{2});
}

// ---------------------------------------------------------------------------------------------
// Rows going away.

TEST_F(ListViewTest, EveryRowThatGoesIsReportedWhileItIsStillThere) {
  struct Case {
    const char* what;
    std::function<void(ListViewTest*)> remove;
    std::vector<int> reported;
  };
  const Case cases[] = {
      {"delete one", [](ListViewTest* t) { SendMessage(t->list, LVM_DELETEITEM, 1, 0); }, {1}},
      {"delete all", [](ListViewTest* t) { SendMessage(t->list, LVM_DELETEALLITEMS, 0, 0); }, {0, 1, 2}},
      {"destroy the list", [](ListViewTest* t) { DestroyWindow(t->list); }, {0, 1, 2}},
      {"destroy its parent", [](ListViewTest* t) { DestroyWindow(t->parent); }, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Destroying the parent takes the list with it, so a case that follows such a one needs a new
    // parent first.
    if (!IsWindow(parent)) {
      parent = CreateWindowEx(0, "ListViewTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                              nullptr, nullptr);
    }
    make_list(LVS_REPORT, 3);
    // Forgets the notices from filling the list, leaving those of the removal.
    notices.clear();
    c.remove(this);
    std::vector<Notice> gone = notices_of(LVN_DELETEITEM);
    ASSERT_EQ(gone.size(), c.reported.size());
    for (size_t i = 0; i < gone.size(); ++i) {
      EXPECT_EQ(gone[i].item, c.reported[i]);
      EXPECT_EQ(gone[i].lparam, 1000 + c.reported[i]);
      EXPECT_EQ(gone[i].param_then, 1000 + c.reported[i]) << "the row is still at its index";
      // Holds for the last row of a full clear too: the list reports all three rows before it
      // removes one, so a handler still finds each index and value valid.
      EXPECT_EQ(gone[i].count_then, 3);
    }
    // Two of the cases destroy the list themselves; the others leave it for this line.
    if (IsWindow(list)) DestroyWindow(list);
  }
}

// ---------------------------------------------------------------------------------------------
// Mouse.

TEST_F(ListViewTest, ClickingARowSelectsItAndReportsTheClickOnRelease) {
  make_list(LVS_REPORT, 5);
  // Needed because the click goes to the second column, which does not belong to a row without
  // full-row selection.
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  session->pump();
  POINT value_cell = centre_of(2, 1);
  session->press_left(list, value_cell).pump();
  EXPECT_EQ(GetFocus(), list);
  // The row is selected and focused on the press, while NM_CLICK waits for the release.
  EXPECT_EQ(state_of(2), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
  EXPECT_TRUE(notices_of(NM_CLICK).empty()) << "nothing is clicked before the release";
  session->release_left(list, value_cell).pump();
  std::vector<Notice> clicks = notices_of(NM_CLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].item, 2);
  EXPECT_EQ(clicks[0].sub_item, 1);

  // Below the last row: the selection goes, the click is still reported, with no row.
  notices.clear();
  // Ten pixels under row 4, the last of five, so the point is in the list but on no row.
  click(POINT{50, sub_item_rect(4, 0).bottom + 10});
  EXPECT_TRUE(selected_rows().empty());
  ASSERT_EQ(notices_of(NM_CLICK).size(), 1u);
  EXPECT_EQ(notices_of(NM_CLICK)[0].item, -1);
}

TEST_F(ListViewTest, CtrlClickTogglesShiftClickExtendsAndADragIsNoClick) {
  make_list(LVS_REPORT, 6);
  click(centre_of(1, 0));
  session->key_down(VK_CONTROL);
  // Ctrl stays down over this click and the one on row 3: row 1 was selected by the plain click,
  // so this one toggles it off.
  click(centre_of(1, 0));
  EXPECT_TRUE(selected_rows().empty());
  click(centre_of(3, 0));
  session->key_up(VK_CONTROL).pump();
  EXPECT_EQ(selected_rows(), std::vector<int>{3});
  session->key_down(VK_SHIFT);
  // Extends from the row clicked last, 3, up to 5, so row 4 is selected without being clicked.
  click(centre_of(5, 0));
  session->key_up(VK_SHIFT).pump();
  EXPECT_EQ(selected_rows(), (std::vector<int>{3, 4, 5}));

  notices.clear();
  POINT from = centre_of(0, 0);
  // The pointer moves 20 right and 30 down with the button held, far enough to count as a drag.
  session->advance(1000).press_left(list, from).move_to(list, POINT{from.x + 20, from.y + 30}).pump();
  session->release_left(list, POINT{from.x + 20, from.y + 30}).pump();
  EXPECT_TRUE(notices_of(NM_CLICK).empty());
  // The press alone has selected row 0 and dropped the others; the drag suppresses the click and
  // not the selection.
  EXPECT_EQ(selected_rows(), std::vector<int>{0});
}

TEST_F(ListViewTest, AParentThatDestroysTheListOnClickIsSafe) {
  make_list(LVS_REPORT, 3);
  // The window is destroyed inside its own notification, so the list's code runs on after its
  // window has gone and may no longer use its rows or handle.
  answer = [this](NMHDR* hdr) -> LRESULT {
    if (hdr->code == NM_CLICK) DestroyWindow(list);
    return 0;
  };
  click(centre_of(1, 0));
  EXPECT_FALSE(IsWindow(list));
  EXPECT_EQ(notices_of(LVN_DELETEITEM).size(), 3u);
}

// ---------------------------------------------------------------------------------------------
// Keys.

TEST_F(ListViewTest, NavigationKeysMoveTheSelectionAndScrollItIntoViewWithoutScrollMessages) {
  make_list(LVS_REPORT, 50);
  // From here on scroll messages to the list are counted; key navigation is to scroll without
  // sending them.
  count_scroll_messages();
  int page = per_page();
  ASSERT_GT(page, 3);
  struct Case {
    UINT vk;
    unsigned mods;
    int focus;
    std::vector<int> selected;
  };
  // Each case starts from row 5 clicked with row 0 on top. Shift keeps 5 as the fixed end, so Down
  // gives 5 and 6 and Up gives 4 and 5. Ctrl moves the focus and leaves the selection on 5. Page
  // Down goes to the last full row in view, page - 1, before it would turn a page.
  const Case cases[] = {
      {VK_DOWN, zelmor::kNoModifiers, 6, {6}},
      {VK_UP, zelmor::kNoModifiers, 4, {4}},
      {VK_HOME, zelmor::kNoModifiers, 0, {0}},
      {VK_END, zelmor::kNoModifiers, 49, {49}},
      {VK_NEXT, zelmor::kNoModifiers, page - 1, {page - 1}},
      {VK_DOWN, zelmor::kShift, 6, {5, 6}},
      {VK_UP, zelmor::kShift, 4, {4, 5}},
      {VK_DOWN, zelmor::kCtrl, 6, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vk + c.mods * 1000);
    // The End case leaves the list scrolled to the bottom; row 5 must be back in view before it
    // can be clicked.
    SendMessage(list, LVM_ENSUREVISIBLE, 0, FALSE);
    click(centre_of(5, 0));
    session->key(c.vk, c.mods).pump();
    EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), c.focus);
    EXPECT_EQ(selected_rows(), c.selected);
    // With the next line this says the focused row is within the page shown.
    EXPECT_GE(c.focus, top_index());
    EXPECT_LT(c.focus, top_index() + page);
  }
  EXPECT_EQ(top_index(), 0);
  session->key(VK_END).pump();
  // Row 49 becomes the last full row in view, so the top row is 50 less a page.
  EXPECT_EQ(top_index(), 50 - page);
  EXPECT_EQ(g_scroll_messages, 0);
}

TEST_F(ListViewTest, TypingALabelsFirstLettersSelectsThatRow) {
  make_list(LVS_REPORT);
  // Passing count() as the index appends each label, so they keep this order as rows 0 to 3.
  for (const char* label : {"Apple", "Banana", "Blueberry", "cherry"}) add_row(count(), label);
  SetFocus(list);
  session->type("b").pump();
  EXPECT_EQ(selected_rows(), std::vector<int>{1});
  session->type("b").pump();
  EXPECT_EQ(selected_rows(), std::vector<int>{2}) << "the same letter again steps on";
  // The two-second pause ends the letters typed so far, so "C" starts a new search. It finds
  // "cherry", so case does not matter.
  session->advance(2000).type("C").pump();
  EXPECT_EQ(selected_rows(), std::vector<int>{3});
  // The two letters make one prefix, which passes over "Banana". The search also comes round from
  // row 3, the last, to row 2.
  session->advance(2000).type("bl").pump();
  EXPECT_EQ(selected_rows(), std::vector<int>{2});
}

TEST_F(ListViewTest, AnswersDialogCodesAndAlwaysHasAFontThatItSharesWithItsHeader) {
  make_list();
  EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
  // No WM_SETFONT has been sent yet, so this is the list's own default and not null.
  EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)));
  LOGFONT lf{};
  GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  // A negative height asks for characters 20 pixels high rather than lines of that height.
  lf.lfHeight = -20;
  HFONT big = CreateFontIndirect(&lf);
  add_row(0, "Row");
  RECT before = sub_item_rect(0, 0);
  SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(big), TRUE);
  EXPECT_EQ(SendMessage(list, WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
  EXPECT_EQ(SendMessage(header(), WM_GETFONT, 0, 0), reinterpret_cast<LRESULT>(big));
  RECT after = sub_item_rect(0, 0);
  EXPECT_GT(after.top, before.top) << "a taller header";
  EXPECT_GT(after.bottom - after.top, before.bottom - before.top) << "taller rows";
  // The list goes before the font it still uses is deleted; setting a font does not hand over its
  // ownership.
  DestroyWindow(list);
  DeleteObject(big);
}

// ---------------------------------------------------------------------------------------------
// Scrolling.

TEST_F(ListViewTest, WheelScrollsThreeRowsANotch) {
  make_list(LVS_REPORT, 40);
  count_scroll_messages();
  click(centre_of(0, 0));
  session->wheel(list, -WHEEL_DELTA).pump();
  EXPECT_EQ(top_index(), 3);
  // Two notches up are six rows, but just three lie above, so the list stops at row 0.
  session->wheel(list, 2 * WHEEL_DELTA).pump();
  EXPECT_EQ(top_index(), 0);
  EXPECT_EQ(g_scroll_messages, 0);
}

TEST_F(ListViewTest, ScrollBarArrowsTrackAndThumbSendScrollMessagesToTheList) {
  make_list(LVS_REPORT, 40);
  // The list turns on its own scroll bar, since 40 rows do not fit in a height of 200.
  ASSERT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL);
  count_scroll_messages();
  RECT client;
  GetClientRect(list, &client);
  // The bar lies to the right of the client area, hence an x beyond client.right. The points below
  // take an arrow as 16 pixels high: bottom - 8 is the middle of the down arrow, bottom - 20 is in
  // the track just above it, and the thumb begins at 16 plus the track's height, bottom - 32,
  // times top row / 40.
  LONG bar_x = client.right + 8;
  click(POINT{bar_x, client.bottom - 8});  // the down arrow
  EXPECT_EQ(top_index(), 1);
  EXPECT_EQ(g_scroll_messages, 2) << "SB_LINEDOWN and SB_ENDSCROLL";
  click(POINT{bar_x, client.bottom - 20});  // the track below the thumb
  // A click in the track moves by one page from row 1, where the arrow had left the list.
  EXPECT_EQ(top_index(), 1 + per_page());
  // Dragging the thumb to the bottom shows the last rows.
  session->advance(1000).press_left(list, POINT{bar_x, 16 + 2 + (client.bottom - 32) * top_index() / 40});
  // The pointer goes 40 pixels past the bottom; the thumb stops at its end, so the list shows its
  // last page and no further.
  session->move_to(list, POINT{bar_x, client.bottom + 40}).release_left(list, POINT{bar_x, client.bottom + 40}).pump();
  EXPECT_EQ(top_index(), 40 - per_page());
  // The default processing scrolls for a caller too.
  SendMessage(list, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(top_index(), 0);
}

// ---------------------------------------------------------------------------------------------
// The header.

TEST_F(ListViewTest, DraggingADividerResizesTheColumnUnlessTheParentRefuses) {
  make_list(LVS_REPORT, 3);
  RECT item{};
  SendMessage(header(), HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  // The divider is the right edge of column 0, at 150, and is grabbed at half the header's height.
  POINT divider{item.right, (item.bottom - item.top) / 2};
  // Forty pixels to the right, so the width goes from 150 to 190.
  POINT moved{item.right + 40, divider.y};
  session->press_left(header(), divider).move_to(header(), moved).release_left(header(), moved).pump();
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 190);
  EXPECT_EQ(sub_item_rect(0, 1).left, 190) << "the rows follow the column";
  std::vector<Notice> begins = notices_of(HDN_BEGINTRACK);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].from, header()) << "passed on by the list as the header sent it";
  EXPECT_EQ(begins[0].item, 0);
  EXPECT_EQ(notices_of(HDN_ENDTRACK).size(), 1u);

  // Refusing the start of the drag is enough: the moves after it must then leave the width alone.
  answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == HDN_BEGINTRACKA ? TRUE : 0; };
  // The first drag moved the divider here; grabbing it at 150 would miss it.
  divider.x = 190;
  session->advance(1000).press_left(header(), divider).move_to(header(), POINT{260, divider.y});
  session->release_left(header(), POINT{260, divider.y}).pump();
  EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 190);

  // A click on a heading is a column click.
  answer = nullptr;
  // Column 1 now runs from 190 to 340, so 250 is well inside its heading and away from the
  // dividers. The pause keeps this press from pairing with the last one as a double click.
  session->advance(1000).click(header(), POINT{250, divider.y}).pump();
  ASSERT_EQ(notices_of(LVN_COLUMNCLICK).size(), 1u);
  EXPECT_EQ(notices_of(LVN_COLUMNCLICK)[0].sub_item, 1);
}

// ---------------------------------------------------------------------------------------------
// Painting.

TEST_F(ListViewTest, CustomDrawStagesAreAskedAndTheirFontsAndColoursUsed) {
  make_list(LVS_REPORT);
  // Both rows have the same wide text, so a difference in painted pixels can come from the font
  // alone.
  add_row(0, "Label", "WWWWWWWW");
  add_row(1, "Label", "WWWWWWWW");
  // The images are 16 by 16, which gives each row an icon rectangle for the post-paint stage to
  // fill.
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 1);
  SendMessage(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
  LOGFONT lf{};
  GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  lf.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirect(&lf);
  const COLORREF red = RGB(255, 0, 0), green = RGB(0, 160, 0);
  // Each stage is sent because the answer to the one before asked for it: the list's pre-paint
  // asks for rows, the row's pre-paint asks for cells and for a call after the row is painted.
  // Dropping one of these flags would silence the stages behind it.
  answer = [&](NMHDR* hdr) -> LRESULT {
    if (hdr->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    switch (cd->nmcd.dwDrawStage) {
      case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
      case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        if (cd->iSubItem != 1) return CDRF_DODEFAULT;
        // Written into the list's own structure, which the list reads again after the answer. Set
        // for the second column in both rows.
        cd->clrText = red;
        // Row 1 leaves here with red text in the normal font and serves as the comparison for the
        // bold row 0.
        if (cd->nmcd.dwItemSpec != 0) return CDRF_DODEFAULT;
        SelectObject(cd->nmcd.hdc, bold);
        // Tells the list that a different font has been selected into the device context.
        return CDRF_NEWFONT;
      case CDDS_ITEMPOSTPAINT: {
        // The request goes in through left, as for the other rectangle messages, and the icon's
        // rectangle comes back.
        RECT icon{LVIR_ICON, 0, 0, 0};
        SendMessage(list, LVM_GETITEMRECT, cd->nmcd.dwItemSpec, reinterpret_cast<LPARAM>(&icon));
        HBRUSH brush = CreateSolidBrush(green);
        FillRect(cd->nmcd.hdc, &icon, brush);
        DeleteObject(brush);
        return CDRF_DODEFAULT;
      }
      default: return CDRF_DODEFAULT;
    }
  };
  notices.clear();
  InvalidateRect(list, nullptr, TRUE);
  session->pump();

  std::vector<DWORD> stages;
  for (const Notice& n : notices_of(NM_CUSTOMDRAW)) {
    // Keeps the stages of row 0 and the one pre-paint of the whole list, so that row 1 does not
    // repeat the sequence.
    if (n.item == 0 || n.stage == CDDS_PREPAINT) stages.push_back(n.stage);
  }
  // The cell stage appears twice, once for each of the two columns, and the row's post-paint comes
  // after both.
  const std::vector<DWORD> expected{CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT | CDDS_SUBITEM,
                                    CDDS_ITEMPREPAINT | CDDS_SUBITEM, CDDS_ITEMPOSTPAINT};
  EXPECT_EQ(stages, expected);

  int bold_red = count_pixels(session.host(), list, sub_item_rect(0, 1), red);
  int plain_red = count_pixels(session.host(), list, sub_item_rect(1, 1), red);
  EXPECT_GT(plain_red, 0) << "clrText paints the cell's text";
  EXPECT_GT(bold_red, plain_red) << "the font the parent selected paints the cell";
  // The red set for column 1 must not carry over to the label of the same row.
  EXPECT_EQ(count_pixels(session.host(), list, sub_item_rect(0, 0, LVIR_LABEL), red), 0) << "other cells keep theirs";
  RECT icon = sub_item_rect(0, 0, LVIR_ICON);
  ASSERT_EQ(icon.right - icon.left, 16);
  // More than 160 of the icon's 256 pixels must be green, which shows that the fill came after the
  // row's own painting and was not covered by it.
  EXPECT_GT(count_pixels(session.host(), list, icon, green), 16 * 10);
  // The lambda refers to bold and the colours by reference, so it is removed before the font is
  // deleted and these locals go out of scope.
  answer = nullptr;
  DeleteObject(bold);
  ImageList_Destroy(images);
}

TEST_F(ListViewTest, SelectionShowsInHighlightColoursOnlyWhileTheListHasTheFocus) {
  const COLORREF yellow = RGB(255, 255, 0);
  struct Case {
    DWORD style;
    bool focused;
    COLORREF expected;
  };
  // With the focus the selected row is in highlight colours. Without it the row looks unselected
  // and shows the parent's yellow, unless LVS_SHOWSELALWAYS keeps it marked in the button face
  // colour.
  const Case cases[] = {
      {0, true, GetSysColor(COLOR_HIGHLIGHT)},
      {0, false, yellow},
      {LVS_SHOWSELALWAYS, false, GetSysColor(COLOR_BTNFACE)},
  };
  answer = [&](NMHDR* hdr) -> LRESULT {
    if (hdr->code != NM_CUSTOMDRAW) return 0;
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    // Gives each row a background unlike the system colours, so a pixel tells whether the list
    // used the parent's colour or its own for a selection.
    if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) cd->clrTextBk = yellow;
    return CDRF_DODEFAULT;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style + c.focused);
    make_list(LVS_REPORT | c.style, 3);
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    click(centre_of(1, 0));
    // The click in the line above gave the list the focus; moving it to the parent leaves the row
    // selected but the list unfocused.
    if (!c.focused) SetFocus(parent);
    session->pump();
    RECT cell = sub_item_rect(1, 1);
    // Sampled four pixels from the cell's right edge, clear of the short text at its left.
    EXPECT_TRUE(is_close(session->pixel(list, POINT{cell.right - 4, (cell.top + cell.bottom) / 2}), c.expected));
    RECT other = sub_item_rect(2, 1);
    // Row 2 is never selected, so it must stay yellow in all three cases.
    EXPECT_TRUE(is_close(session->pixel(list, POINT{other.right - 4, (other.top + other.bottom) / 2}), yellow));
    DestroyWindow(list);
  }
}

TEST_F(ListViewTest, GridLinesRunBetweenRowsAndColumns) {
  make_list(LVS_REPORT, 3);
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);
  session->pump();
  RECT cell = sub_item_rect(0, 1);
  COLORREF grid = GetSysColor(COLOR_BTNFACE);
  // The horizontal line takes the last pixel line of the row itself.
  EXPECT_TRUE(is_close(session->pixel(list, POINT{cell.left + 40, cell.bottom - 1}), grid));
  // The vertical line likewise lies on the last pixel of column 0, one to the left of where column
  // 1 begins.
  EXPECT_TRUE(is_close(session->pixel(list, POINT{cell.left - 1, cell.top + 3}), grid));
  // Two pixels above the line the background is untouched.
  EXPECT_TRUE(is_close(session->pixel(list, POINT{cell.left + 40, cell.bottom - 3}), GetSysColor(COLOR_WINDOW)));
}

TEST_F(ListViewTest, AHundredThousandRowsPaintOnlyTheVisibleOnes) {
  make_list(LVS_REPORT);
  for (int i = 0; i < 100000; ++i) add_row(i, "Row " + std::to_string(i));
  ASSERT_EQ(count(), 100000);
  EXPECT_EQ(text_of(99999), "Row 99999");
  // Asks for a call per painted row, so the recorded notices show which rows were painted.
  answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == NM_CUSTOMDRAW ? CDRF_NOTIFYITEMDRAW : 0; };
  // Repaints the whole list and returns the rows it painted, in order. The notices are cleared
  // first, so earlier painting and inserting do not count.
  auto rows_painted = [&] {
    notices.clear();
    InvalidateRect(list, nullptr, TRUE);
    session->pump();
    std::vector<int> rows;
    for (const Notice& n : notices_of(NM_CUSTOMDRAW)) {
      if (n.stage == CDDS_ITEMPREPAINT) rows.push_back(n.item);
    }
    return rows;
  };
  std::vector<int> first = rows_painted();
  // A page counts full rows; one more may show in part at the bottom.
  EXPECT_LE(first.size(), static_cast<size_t>(per_page() + 1));
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.front(), 0);
  SetFocus(list);
  session->key(VK_END).pump();
  EXPECT_EQ(top_index(), 100000 - per_page());
  std::vector<int> last = rows_painted();
  EXPECT_LE(last.size(), static_cast<size_t>(per_page() + 1));
  ASSERT_FALSE(last.empty());
  // After End, painting must reach the last row and still stay within one page, wherever the list
  // is scrolled.
  EXPECT_EQ(last.back(), 99999);
  answer = nullptr;
}

}  // namespace
