// The combo box and its dropped list, driven through the headless host as a user and a caller
// would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/combobox.h"
#include "platform/controls/edit.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/parent_window.h"

namespace {

using support::Command;
using support::text_of;
using zelmor::kAlt;

// Row numbers in the tests count from 0 for Monday to 6 for Sunday. Tuesday and Thursday share a
// first letter, as do Saturday and Sunday, which the search and typing tests rely on.
const std::vector<std::string> kDays = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

std::string class_of(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

// The dropped lists that exist, visible or not.
std::vector<HWND> dropped_lists() {
  std::vector<HWND> out;
  // A dropped list is a popup, so it is looked for among the top-level windows and not among the
  // combo box's children. Visibility isn't asked, so an empty result means the list was destroyed
  // and not just hidden.
  for (HWND top : zelmor::top_level_windows()) {
    if (class_of(top) == "ComboLBox") out.push_back(top);
  }
  return out;
}

// In screen coordinates, so that a combo box and its popup list can be compared directly.
RECT window_rect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

class ComboBoxTest : public ::testing::Test {
 public:
  void SetUp() override { zelmor::register_combobox_class(); }

  // For the styles that drop a list, the height of r bounds that list and does not set the height
  // of the window: the default of 100 covers the field and the list together.
  HWND make_combo(DWORD style, const std::vector<std::string>& rows = kDays, RECT r = {10, 10, 160, 110}) {
    HWND combo = parent.child("ComboBox", "", style, r, 100);
    for (const std::string& row : rows) SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    session->pump();
    return combo;
  }
  // CB_ERR, which is -1, when no row is selected.
  static int selected(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0)); }
  static bool is_dropped(HWND combo) { return SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE; }
  // Item 0 asks for a row of the list; the tests pass -1 instead when they want the field's
  // height.
  static int row_height(HWND combo) { return static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0)); }
  // Takes the first list found, so it is clear which one is meant only while a single combo box is
  // open. Null when none is.
  static HWND list() {
    std::vector<HWND> lists = dropped_lists();
    return lists.empty() ? nullptr : lists.front();
  }
  // The centre of row i of the open list, in its client coordinates.
  static POINT row_point(HWND combo, int i) { return POINT{20, i * row_height(combo) + row_height(combo) / 2}; }
  void key(UINT vk, unsigned modifiers = zelmor::kNoModifiers) { session->key(vk, modifiers).pump(); }
  // The point lies in the field, in the combo box's client coordinates. On a CBS_DROPDOWNLIST
  // whose list is already open, the same click closes it.
  void open_by_click(HWND combo) { session->click(combo, {20, 8}).pump(); }

  // Declared before the parent, whose constructor already creates a window and so needs the
  // session running.
  zelmor::HeadlessSession session;
  support::ParentWindow parent;
};

// The search begins at the row after start and wraps at the end: "s" from 5 finds Sunday at 6, and
// from 6 comes round to Saturday at 5. A start of -1 begins at row 0, where the empty text matches
// at once.
TEST_F(ComboBoxTest, SelectStringTakesTheFirstPrefixMatchInAnyCaseAfterTheStart) {
  HWND combo = make_combo(CBS_DROPDOWNLIST);
  struct Case {
    int start;
    const char* text;
    int found;
  };
  const Case cases[] = {
      {-1, "tu", 1}, {-1, "THU", 3}, {-1, "s", 5}, {5, "s", 6}, {6, "s", 5}, {-1, "x", CB_ERR}, {-1, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Puts Monday back, so that a search without a match has a known selection to leave alone.
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
              c.found);
    // No match leaves the selection as it was.
    int now = c.found == CB_ERR ? 0 : c.found;
    EXPECT_EQ(selected(combo), now);
    EXPECT_EQ(text_of(combo), kDays[static_cast<size_t>(now)]);
    // The selection has moved by now, yet the answer must be the same: the search goes by the
    // start it is given, not by the selected row.
    EXPECT_EQ(SendMessage(combo, CB_FINDSTRING, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
              c.found);
  }
  // The exact search ignores case as well but wants the whole text, so "Fri" finds nothing.
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("friday")), 4);
  EXPECT_EQ(SendMessage(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("Fri")), CB_ERR);
  // Selecting by message is the program's own doing, so the parent isn't told.
  EXPECT_EQ(parent.count(CBN_SELCHANGE), 0);
}

// Equal texts keep the order they came in. "Apple" goes in before "banana", "cherry" after both
// and "apple pie" between them; "Banana" then lands at 3, behind "banana" at 2 and ahead of
// "cherry".
TEST_F(ComboBoxTest, SortedCombosInsertInOrderIgnoringCase) {
  HWND combo = make_combo(CBS_DROPDOWNLIST | CBS_SORT, {});
  std::vector<int> at;
  for (const char* text : {"banana", "Apple", "cherry", "apple pie", "Banana"}) {
    at.push_back(static_cast<int>(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))));
  }
  EXPECT_EQ(at, (std::vector<int>{0, 0, 2, 1, 3}));
  SendMessage(combo, CB_SETCURSEL, 2, 0);                                     // "banana"
  SendMessage(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("zebra"));  // where it is told
  std::vector<std::string> rows;
  // CB_GETLBTEXT isn't told the size of the buffer, so the rows must fit: the longest, "apple
  // pie", needs 10 bytes with its terminator.
  char text[64];
  for (int i = 0; i < SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    rows.push_back(text);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"zebra", "Apple", "apple pie", "banana", "Banana", "cherry"}));
  EXPECT_EQ(text_of(combo), "banana");  // the selection stays with its row
  // "zebra" pushed "banana" from row 2 to row 3, so this deletes the selected row, and the
  // selection and the text go with it.
  SendMessage(combo, CB_DELETESTRING, 3, 0);
  EXPECT_EQ(selected(combo), CB_ERR);
  EXPECT_EQ(text_of(combo), "");
}

// Without an edit field, setting the text is an exact search that ignores case: "friday" selects
// Friday, while "Fri" is refused and changes nothing. With a field, any text is accepted, whether
// or not a row has it.
TEST_F(ComboBoxTest, WindowTextIsTheSelectedRowOrTheEditField) {
  HWND list = make_combo(CBS_DROPDOWNLIST);
  EXPECT_EQ(text_of(list), "");
  EXPECT_EQ(SendMessage(list, CB_SETCURSEL, 2, 0), 2);
  EXPECT_EQ(text_of(list), "Wednesday");
  EXPECT_EQ(GetWindowTextLength(list), 9);
  EXPECT_EQ(SendMessage(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("friday")), TRUE);
  EXPECT_EQ(text_of(list), "Friday");
  EXPECT_EQ(SendMessage(list, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Fri")), CB_ERR);
  EXPECT_EQ(text_of(list), "Friday");
  // Here CB_ERR is the normal answer to clearing the selection and no sign of failure.
  EXPECT_EQ(SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0), CB_ERR);
  EXPECT_EQ(text_of(list), "");
  EXPECT_EQ(GetDlgItem(list, 1001), nullptr);

  HWND editable = make_combo(CBS_DROPDOWN, kDays, {170, 10, 320, 110});
  // 1001 is the id of the edit field inside the combo box; the list-only style above has no such
  // child.
  HWND field = GetDlgItem(editable, 1001);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(class_of(field), "Edit");
  SetWindowText(editable, "No such day");
  EXPECT_EQ(text_of(field), "No such day");
  EXPECT_EQ(text_of(editable), "No such day");
  SendMessage(editable, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("tue"));
  EXPECT_EQ(text_of(field), "Tuesday");
  DWORD start = 0, end = 0;
  // Selecting a row also marks its text in the field, from 0 to 7 for the seven letters of
  // "Tuesday".
  SendMessage(editable, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(DWORD{0}, DWORD{7}));
  EXPECT_EQ(parent.count(CBN_EDITCHANGE), 0);  // the combo box's own changes are not the user's
}

TEST_F(ComboBoxTest, TheWindowIsTheFieldAndTheCreationHeightBoundsTheList) {
  HWND probe = make_combo(CBS_DROPDOWNLIST, {});
  // Heights are measured on a probe, so the expectations hold whatever the font. The window is
  // expected to be 6 pixels taller than its field item.
  int row = row_height(probe);
  int field = static_cast<int>(SendMessage(probe, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
  EXPECT_EQ(field, row + 6);
  DestroyWindow(probe);
  struct Case {
    int rows;
    int height;  // given at creation
    int shown;   // rows the dropped list shows
  };
  // Whole rows only: were a row 16 high, field would be 22, and 100 - 22 - 2 = 76 pixels would
  // hold 4 of the 20 rows. An empty list still shows the space of one row.
  const Case cases[] = {
      {3, 100, 3},
      {20, 100, (100 - field - 2) / row},
      {20, 10, 1},  // never less than one row
      {0, 100, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, height " << c.height);
    std::vector<std::string> rows(static_cast<size_t>(c.rows), "row");
    HWND combo = make_combo(CBS_DROPDOWNLIST | WS_VSCROLL, rows, {10, 10, 160, 10 + c.height});
    RECT w = window_rect(combo);
    EXPECT_EQ(w.bottom - w.top, field);
    RECT dropped{};
    // The rectangle can be asked for before the list has opened, and must match the popup that
    // then appears. The 2 added to the rows is the popup's border, one pixel above and one below.
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - w.bottom, c.shown * row + 2);
    open_by_click(combo);
    ASSERT_NE(list(), nullptr);
    RECT popup = window_rect(list());
    EXPECT_EQ(popup.top, w.bottom);
    EXPECT_EQ(popup.left, w.left);
    EXPECT_EQ(popup.right, w.right);
    EXPECT_EQ(popup.bottom, dropped.bottom);
    // The list is still open here. It has to go with its combo box, or list() could return the old
    // one in the next case.
    DestroyWindow(combo);
    session->pump();
  }
  // Moving the combo box with a new height keeps the field and bounds the list anew.
  HWND combo = make_combo(CBS_DROPDOWNLIST, std::vector<std::string>(20, "row"));
  // The height has 10 pixels more than the field, five rows and the border need. That isn't enough
  // for a sixth row, so five are shown.
  MoveWindow(combo, 10, 10, 150, 10 + field + 5 * row + 2, TRUE);
  RECT w = window_rect(combo);
  EXPECT_EQ(w.bottom - w.top, field);
  RECT dropped{};
  SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
  EXPECT_EQ(dropped.bottom - w.bottom, 5 * row + 2);
}

TEST_F(ComboBoxTest, ClickingTheFieldOpensAndClickingARowSelectsIt) {
  HWND combo = make_combo(CBS_DROPDOWNLIST);
  open_by_click(combo);
  EXPECT_TRUE(is_dropped(combo));
  EXPECT_EQ(parent.codes(), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN}));
  HWND popup = list();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(IsWindowVisible(popup));
  // WS_CHILD is in the mask to show that it is absent.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(popup, GWL_STYLE)) & (WS_POPUP | WS_BORDER | WS_CHILD),
            static_cast<DWORD>(WS_POPUP | WS_BORDER));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(popup, GWL_EXSTYLE)),
            static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW));
  // With the capture the list hears of clicks outside it too, while the focus stays on the combo
  // box, where the keys go on arriving.
  EXPECT_EQ(GetCapture(), popup);
  EXPECT_EQ(GetFocus(), combo);

  // Hovering highlights the row under the mouse.
  session->move_to(popup, row_point(combo, 3)).pump();
  RECT rows;
  GetClientRect(popup, &rows);
  // Sampled 2 pixels from the right edge, clear of the row's text, so the colour read is the
  // background.
  EXPECT_EQ(session->pixel(popup, {rows.right - 2, row_point(combo, 3).y}), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(session->pixel(popup, {rows.right - 2, row_point(combo, 1).y}), GetSysColor(COLOR_WINDOW));

  parent.commands.clear();
  session->click(popup, row_point(combo, 2)).pump();
  EXPECT_FALSE(is_dropped(combo));
  EXPECT_TRUE(dropped_lists().empty());
  EXPECT_EQ(selected(combo), 2);
  EXPECT_EQ(text_of(combo), "Wednesday");
  // The list is closed before the change is announced, so a CBN_SELCHANGE handler finds the combo
  // box already shut with its new row.
  EXPECT_EQ(parent.codes(), (std::vector<int>{CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
  EXPECT_EQ(GetFocus(), combo);
  EXPECT_EQ(GetCapture(), nullptr);

  // Pressing on the field, moving into the list and releasing over a row takes that row.
  session->press_left(combo, {20, 8}).pump();
  ASSERT_TRUE(is_dropped(combo));
  session->move_to(list(), row_point(combo, 4)).release_left(list(), row_point(combo, 4)).pump();
  EXPECT_FALSE(is_dropped(combo));
  EXPECT_EQ(selected(combo), 4);
}

TEST_F(ComboBoxTest, AClickOutsideClosesTheListAndGoesNoFurther) {
  HWND combo = make_combo(CBS_DROPDOWNLIST);
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  open_by_click(combo);
  ASSERT_TRUE(is_dropped(combo));
  parent.commands.clear();
  session->click(parent.hwnd, {300, 250}).pump();
  EXPECT_FALSE(is_dropped(combo));
  // The click that closes the list is used up by it; the window under the pointer gets no press.
  EXPECT_TRUE(parent.mouse_presses.empty());
  EXPECT_EQ(selected(combo), 1);
  EXPECT_EQ(parent.codes(), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // Clicking the field of the open list closes it too, without opening it again.
  open_by_click(combo);
  // If the closing click were handed on to the field, it would drop the list again at once.
  open_by_click(combo);
  EXPECT_FALSE(is_dropped(combo));
  // The next click goes where it is aimed.
  session->click(parent.hwnd, {300, 250}).pump();
  // The presses were never cleared, so a count of one also shows that none of the earlier clicks
  // got through.
  EXPECT_EQ(parent.mouse_presses.size(), 1u);
}

TEST_F(ComboBoxTest, KeysOpenMoveTakeAndCancel) {
  HWND combo = make_combo(CBS_DROPDOWNLIST);
  SetFocus(combo);
  SendMessage(combo, CB_SETCURSEL, 0, 0);
  parent.commands.clear();
  key(VK_DOWN);
  EXPECT_EQ(selected(combo), 1);
  // This change stays in the record and is one of the seven counted after the steps.
  EXPECT_EQ(parent.count(CBN_SELCHANGE), 1);
  // While closed, the combo box leaves Enter and Escape to a dialog's own buttons. It claims all
  // keys only while the list is open and has a use for them.
  EXPECT_EQ(SendMessage(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);

  // The steps form one sequence: each starts from the state the one before left, so moving or
  // dropping one changes what the later ones should expect.
  struct Step {
    const char* name;
    UINT vk;
    unsigned modifiers;
    bool dropped;
    int selected;
  };
  // Open or closed, the moving keys change the selection and the shown text; Escape puts back
  // what the list opened on.
  const Step steps[] = {
      {"F4 opens", VK_F4, 0, true, 1},
      {"Down selects the next row", VK_DOWN, 0, true, 2},
      {"and again", VK_DOWN, 0, true, 3},
      {"Enter keeps it", VK_RETURN, 0, false, 3},
      {"Alt+Down opens", VK_DOWN, kAlt, true, 3},
      {"Up", VK_UP, 0, true, 2},
      {"Escape puts back the value it opened on", VK_ESCAPE, 0, false, 3},
      {"Alt+Down opens again", VK_DOWN, kAlt, true, 3},
      {"End", VK_END, 0, true, 6},
      {"F4 closes keeping it", VK_F4, 0, false, 6},
      {"Home while closed", VK_HOME, 0, false, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    key(step.vk, step.modifiers);
    EXPECT_EQ(is_dropped(combo), step.dropped);
    EXPECT_EQ(selected(combo), step.selected);
    EXPECT_EQ(text_of(combo), kDays[static_cast<size_t>(step.selected)]);
    EXPECT_EQ(SendMessage(combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, step.dropped ? DLGC_WANTALLKEYS : 0);
    EXPECT_EQ(GetFocus(), combo);
  }
  // Down, Down, Up, Escape, End and Home each changed the selection.
  EXPECT_EQ(parent.count(CBN_SELCHANGE), 7);
  // Escape alone counts as a cancel; closing with Enter or F4 keeps the row.
  EXPECT_EQ(parent.count(CBN_SELENDCANCEL), 1);

  // Typing goes to the next row that begins with the letter.
  session->type("s").pump();
  EXPECT_EQ(text_of(combo), "Saturday");
  // The search goes on from the current row, ignoring case, so a repeated letter walks through
  // Saturday and Sunday and then wraps back to Saturday.
  session->type("S").pump();
  EXPECT_EQ(text_of(combo), "Sunday");
  session->type("s").pump();
  EXPECT_EQ(text_of(combo), "Saturday");
}

TEST_F(ComboBoxTest, TheListOpensOnTheValueWhateverLiesUnderARestingPointer) {
  HWND combo = make_combo(CBS_DROPDOWNLIST);
  SendMessage(combo, CB_SETCURSEL, 1, 0);
  SetFocus(combo);
  // The pointer rests where the fourth row of the list will show.
  RECT field = window_rect(combo);
  // Three and a half rows below the field is the middle of row 3. The sum is in screen coordinates
  // and is converted next, because the session takes points relative to a window.
  POINT resting{field.left + 20, field.bottom + 3 * row_height(combo) + row_height(combo) / 2};
  ScreenToClient(parent.hwnd, &resting);
  session->move_to(parent.hwnd, resting).pump();
  key(VK_F4);
  ASSERT_TRUE(is_dropped(combo));
  auto highlighted = [&](int row) {
    RECT rows;
    GetClientRect(list(), &rows);
    return session->pixel(list(), {rows.right - 2, row_point(combo, row).y}) == GetSysColor(COLOR_HIGHLIGHT);
  };
  // The selected row 1 is highlighted, not row 3 under the pointer.
  EXPECT_TRUE(highlighted(1));
  // The list appearing under the pointer brings a move report from where it rests.
  session->move_to(parent.hwnd, resting).pump();
  EXPECT_TRUE(highlighted(1));
  EXPECT_FALSE(highlighted(3));
  // Enter must take row 1: a pointer that merely rests there has chosen nothing.
  key(VK_RETURN);
  EXPECT_EQ(selected(combo), 1);
  // Once the pointer moves, the row under it is highlighted and Enter takes it.
  key(VK_F4);
  // Five pixels sideways stay on the same row, so the highlight changes because the pointer moved
  // and not because it reached another row.
  session->move_to(parent.hwnd, {resting.x + 5, resting.y}).pump();
  EXPECT_TRUE(highlighted(3));
  key(VK_RETURN);
  EXPECT_EQ(selected(combo), 3);
}

// Text and selection are put back separately, since they need not agree: with "fr" in the field
// the list opens on Friday, yet no row was selected before, and none may be afterwards.
TEST_F(ComboBoxTest, EscapePutsBackTheFieldsTextAndSelection) {
  HWND combo = make_combo(CBS_DROPDOWN);
  HWND field = GetDlgItem(combo, 1001);
  SetFocus(combo);
  struct Case {
    const char* text;  // in the field when the list opens
    int selected;      // CB_SETCURSEL before the text is set, -1 for none
    int after_down;    // the selection after Down in the open list
  };
  const Case cases[] = {
      {"fr", -1, 5},  // the list opens on Friday, the first row that begins "fr"
      {"", -1, 0},    // an empty field opens on nothing: Down goes to the first row
      {"Tuesday", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The selection comes first because CB_SETCURSEL writes the row's text into the field; the
    // other way round it would overwrite the case's text.
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(c.selected), 0);
    SetWindowText(combo, c.text);
    key(VK_F4);
    ASSERT_TRUE(is_dropped(combo));
    parent.commands.clear();
    key(VK_DOWN);
    EXPECT_EQ(selected(combo), c.after_down);
    EXPECT_EQ(text_of(field), kDays[static_cast<size_t>(c.after_down)]);
    EXPECT_EQ(parent.count(CBN_SELCHANGE), 1);
    key(VK_ESCAPE);
    EXPECT_FALSE(is_dropped(combo));
    EXPECT_EQ(text_of(field), c.text);
    EXPECT_EQ(selected(combo), c.selected < 0 ? CB_ERR : c.selected);
    // The first CBN_SELCHANGE comes from Down, the second from Escape undoing it, after the list
    // has closed.
    EXPECT_EQ(parent.codes(), (std::vector<int>{CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_SELCHANGE}));
  }
}

TEST_F(ComboBoxTest, TheEditFieldTypesAndPassesTheListKeysOn) {
  HWND combo = make_combo(CBS_DROPDOWN);
  HWND field = GetDlgItem(combo, 1001);
  SetFocus(combo);
  session->pump();
  // The combo box passes the focus on to its edit field, so that typing lands there.
  EXPECT_EQ(GetFocus(), field);
  parent.commands.clear();
  session->type("fr").pump();
  EXPECT_EQ(text_of(combo), "fr");
  // One update and one change for each of the two letters typed.
  EXPECT_EQ(parent.count(CBN_EDITCHANGE), 2);
  EXPECT_EQ(parent.count(CBN_EDITUPDATE), 2);
  EXPECT_EQ(selected(combo), CB_ERR);  // typing changes nothing else
  key(VK_F4);
  ASSERT_TRUE(is_dropped(combo));
  // A dialog asks the window with the focus, which is the field, so the field has to claim the
  // keys on behalf of the open list.
  EXPECT_EQ(SendMessage(field, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
  key(VK_RETURN);  // the row the field's text begins
  EXPECT_FALSE(is_dropped(combo));
  EXPECT_EQ(text_of(field), "Friday");
  DWORD start = 0, end = 0;
  SendMessage(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(std::make_pair(start, end), std::make_pair(DWORD{0}, DWORD{6}));
  // The list is closed now; the field hands Down to the combo box, which moves from Friday to
  // Saturday.
  key(VK_DOWN);
  EXPECT_EQ(text_of(field), "Saturday");
  EXPECT_EQ(GetFocus(), field);
  // A click on the arrow button opens the list; the field keeps the focus.
  RECT client;
  GetClientRect(combo, &client);
  session->click(combo, {client.right - 8, client.bottom / 2}).pump();
  EXPECT_TRUE(is_dropped(combo));
  EXPECT_EQ(GetFocus(), field);
}

// The combo box and its field are two windows, but the parent is to see a single focus: one notice
// on entering the pair and one on leaving it.
TEST_F(ComboBoxTest, FocusNotificationsCoverTheComboBoxAndItsField) {
  HWND combo = make_combo(CBS_DROPDOWN);
  HWND other = parent.child("Edit", "", 0, RECT{10, 200, 100, 220}, 200);
  parent.commands.clear();
  SetFocus(combo);
  EXPECT_EQ(GetFocus(), GetDlgItem(combo, 1001));
  SetFocus(combo);  // from the field to the combo box and back: still inside
  session->click(combo, {10, 8}).pump();
  EXPECT_EQ(parent.count(CBN_SETFOCUS), 1);
  EXPECT_EQ(parent.count(CBN_KILLFOCUS), 0);
  SetFocus(other);
  EXPECT_EQ(parent.count(CBN_KILLFOCUS), 1);
  // Both notices must name the combo box, even though the window that really had the focus was the
  // field.
  for (const Command& c : parent.commands) {
    if (c.code == CBN_SETFOCUS || c.code == CBN_KILLFOCUS) {
      EXPECT_EQ(c.from, combo);
    }
  }
}

// Each case destroys the combo box from inside one of its own notifications, so the code that sent
// it comes back to a window that no longer exists. No list and no capture may outlive it.
TEST_F(ComboBoxTest, AHandlerMayDestroyTheComboBox) {
  struct Case {
    const char* name;
    int destroy_on;
    std::function<void(ComboBoxTest&, HWND combo, HWND other)> act;
  };
  const Case cases[] = {
      {"kill focus", CBN_KILLFOCUS, [](ComboBoxTest&, HWND, HWND other) { SetFocus(other); }},
      {"cancel while losing the focus", CBN_SELENDCANCEL, [](ComboBoxTest&, HWND, HWND other) { SetFocus(other); }},
      {"close up after a click on a row", CBN_CLOSEUP,
       [](ComboBoxTest& t, HWND combo, HWND) { t.session->click(list(), row_point(combo, 1)).pump(); }},
      {"selection change after Enter", CBN_SELCHANGE,
       [](ComboBoxTest& t, HWND, HWND) {
         t.key(VK_DOWN);
         t.key(VK_RETURN);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND combo = make_combo(CBS_DROPDOWN);
    HWND other = parent.child("Edit", "", 0, RECT{10, 200, 100, 220}, 200);
    SetFocus(combo);
    key(VK_F4);
    ASSERT_TRUE(is_dropped(combo));
    int destroy_on = c.destroy_on;
    parent.on_command = [destroy_on](const Command& n) {
      if (n.code == destroy_on) DestroyWindow(n.from);
    };
    c.act(*this, combo, other);
    session->pump();
    // Taken off before the other edit is destroyed and the next combo box is made, so the handler
    // acts in its own case only.
    parent.on_command = nullptr;
    EXPECT_FALSE(IsWindow(combo));
    EXPECT_TRUE(dropped_lists().empty());
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(other);
  }
}

// Three things besides the user's own clicks and keys close the list: destroying the combo box,
// hiding it, and the whole application losing the focus.
TEST_F(ComboBoxTest, TheListClosesWithItsComboBoxAndWithTheDesktopFocus) {
  HWND combo = make_combo(CBS_DROPDOWNLIST);
  open_by_click(combo);
  ASSERT_EQ(dropped_lists().size(), 1u);
  DestroyWindow(combo);
  EXPECT_TRUE(dropped_lists().empty());
  EXPECT_EQ(GetCapture(), nullptr);

  combo = make_combo(CBS_DROPDOWNLIST);
  open_by_click(combo);
  ShowWindow(combo, SW_HIDE);
  EXPECT_FALSE(is_dropped(combo));
  EXPECT_TRUE(dropped_lists().empty());

  ShowWindow(combo, SW_SHOW);
  open_by_click(combo);
  ASSERT_TRUE(is_dropped(combo));
  parent.commands.clear();
  session->app_focus(false).pump();
  EXPECT_FALSE(is_dropped(combo));
  // The list is cancelled before the loss of focus is reported, so a CBN_KILLFOCUS handler never
  // finds it open.
  EXPECT_EQ(parent.codes(), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
  session->app_focus(true).pump();
  EXPECT_EQ(parent.count(CBN_SETFOCUS), 1);
  EXPECT_EQ(GetFocus(), combo);
}

TEST_F(ComboBoxTest, ASimpleComboShowsItsListBelowTheField) {
  HWND combo = make_combo(CBS_SIMPLE, kDays, {10, 10, 160, 150});
  RECT w = window_rect(combo);
  // Unlike the dropping styles, CBS_SIMPLE keeps its full creation height, 150 - 10, because the
  // list is part of the window.
  EXPECT_EQ(w.bottom - w.top, 140);
  int row = row_height(combo);
  int field = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
  // The middle of row 2, measured from the top of the combo box: the field, 2 pixels more, two
  // whole rows and half of the third. With rows of 16 and a field of 22 that is 64.
  POINT third{20, field + 2 + 2 * row + row / 2};
  session->click(combo, third).pump();
  EXPECT_EQ(selected(combo), 2);
  EXPECT_EQ(text_of(GetDlgItem(combo, 1001)), "Wednesday");
  EXPECT_EQ(parent.count(CBN_SELCHANGE), 1);
  EXPECT_EQ(session->pixel(combo, {w.right - w.left - 5, third.y}), GetSysColor(COLOR_HIGHLIGHT));
  // One row further down is Thursday, row 3: the double click selects it and also sends
  // CBN_DBLCLK.
  session->double_click(combo, {20, third.y + row}).pump();
  EXPECT_EQ(selected(combo), 3);
  EXPECT_EQ(parent.count(CBN_DBLCLK), 1);
  EXPECT_TRUE(dropped_lists().empty());
}

}  // namespace
