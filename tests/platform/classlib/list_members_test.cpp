// CListBox's and CComboBox's row members as one table run against a real list box and a real
// combo box, then the combo box's own members (its drop-down and edit field). Each row starts
// from a fresh control holding "Row 00" to "Row 19".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/classlib/combobox.h"
#include "platform/classlib/listbox.h"
#include "platform/host/headless/headless_host.h"

namespace {

// Makes the visible top-level window that the tests hang their controls on. The registration
// result is not looked at, so a later test calling this again goes straight on to creating its
// window by class name.
HWND plain_parent() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = "ListMembersParent";
  RegisterClass(&wc);
  return CreateWindowEx(0, "ListMembersParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                        nullptr);
}

// Pads to two digits, 9 giving "Row 09" and 10 giving "Row 10". The search rows depend on that:
// the prefix "Row 0" fits only indexes 0 to 9, and "Row 1" only 10 to 19.
std::string row_name(int i) { return (i < 10 ? "Row 0" : "Row ") + std::to_string(i); }

// The row texts, as the control's own getter answers them.
std::string rows_of(CListBox& b) {
  // Joins the rows with commas and none in front of the first, so a test can compare the start of
  // the whole list as one string. No rows give an empty string.
  std::string out;
  for (int i = 0; i < b.GetCount(); ++i) {
    CString t;
    b.GetText(i, t);
    out += (i ? "," : "") + t.str();
  }
  return out;
}
// Same result through the combo box's differently named getter. The shared overload name is what
// lets one templated table call rows_of on either control.
std::string rows_of(CComboBox& b) {
  std::string out;
  for (int i = 0; i < b.GetCount(); ++i) {
    CString t;
    b.GetLBText(i, t);
    out += (i ? "," : "") + t.str();
  }
  return out;
}

template <class Box>
struct RowCase {
  // The action gets a filled control and answers a single int, so a case that checks two things
  // has to fold both into that number.
  const char* what;
  std::function<int(Box&)> act;
  int expected;
};

// Cases that check two results mostly return first * 100 + second, so a failing -1 shows up as
// -100 plus the second value. In the find cases the start index is the row before the first one
// looked at: "Row 1" from 10 finds 11, and "Row 0" from 15 runs past row 19 and wraps to 0. An
// exact search from 12 for "Row 12" comes all the way round to 12 again.
template <class Box>
std::vector<RowCase<Box>> row_cases() {
  return {
      {"GetCount", [](Box& b) { return b.GetCount(); }, 20},
      {"InsertString at an index",
       [](Box& b) {
         int at = b.InsertString(1, "New");
         // Searching backwards from position 0 can only match at the very start, so this is a
         // prefix test worth 1. Index 1 then gives 1 * 100 + 1 = 101.
         return at * 100 + (rows_of(b).rfind("Row 00,New,Row 01", 0) == 0);
       },
       101},
      {"InsertString(-1) appends", [](Box& b) { return b.InsertString(-1, "Last"); }, 20},
      {"InsertString past the end fails", [](Box& b) { return b.InsertString(25, "x") * 100 + b.GetCount(); },
       -100 + 20},
      {"DeleteString answers the rows left",
       [](Box& b) {
         int left = b.DeleteString(0);
         // 19 rows left and a matching start give 19 * 100 + 1 = 1901.
         return left * 100 + (rows_of(b).rfind("Row 01,", 0) == 0);
       },
       1901},
      {"DeleteString of a row not there", [](Box& b) { return b.DeleteString(20); }, -1},
      {"ResetContent empties",
       [](Box& b) {
         b.ResetContent();
         // A count of 0 and no selection (-1) give 0 * 100 - 1 = -1.
         return b.GetCount() * 100 + b.GetCurSel();
       },
       -1},
      {"SetCurSel selects",
       [](Box& b) {
         int r = b.SetCurSel(4);
         return r * 100 + b.GetCurSel();
       },
       404},
      {"SetCurSel(-1) clears and answers -1",
       [](Box& b) {
         // Selects a row first so that the next call has something to clear. Both answers are then
         // -1: -1 * 100 - 1 = -101.
         b.SetCurSel(4);
         int r = b.SetCurSel(-1);
         return r * 100 + b.GetCurSel();
       },
       -101},
      {"SetCurSel of a row not there keeps nothing selected",
       [](Box& b) {
         b.SetCurSel(30);
         return b.GetCurSel();
       },
       -1},
      {"FindString by prefix, ignoring case", [](Box& b) { return b.FindString(-1, "row 1"); }, 10},
      {"FindString after start", [](Box& b) { return b.FindString(10, "Row 1"); }, 11},
      {"FindString goes round", [](Box& b) { return b.FindString(15, "Row 0"); }, 0},
      {"FindString of no match", [](Box& b) { return b.FindString(-1, "Column"); }, -1},
      {"FindStringExact is whole", [](Box& b) { return b.FindStringExact(-1, "row 1"); }, -1},
      {"FindStringExact", [](Box& b) { return b.FindStringExact(-1, "ROW 12"); }, 12},
      {"FindStringExact goes round", [](Box& b) { return b.FindStringExact(12, "Row 12"); }, 12},
      {"SetItemData and GetItemData",
       [](Box& b) {
         int r = b.SetItemData(3, 77);
         // Success answers 0, so only the stored 77 remains; a failing -1 would pull the sum down
         // by 1000.
         return r * 1000 + static_cast<int>(b.GetItemData(3));
       },
       77},
      {"SetItemData of a row not there", [](Box& b) { return b.SetItemData(20, 1); }, -1},
      {"GetItemData stays with its row",
       [](Box& b) {
         b.SetItemData(3, 77);
         b.DeleteString(0);
         // Deleting row 0 moves old row 3 up to index 2, and its value must have moved with it.
         return static_cast<int>(b.GetItemData(2));
       },
       77},
      {"GetTopIndex starts at 0", [](Box& b) { return b.GetTopIndex(); }, 0},
      {"SetTopIndex scrolls",
       [](Box& b) {
         int r = b.SetTopIndex(5);
         // SetTopIndex answers 0 for success, not the index, so the sum is just the new top row,
         // 5.
         return r * 100 + b.GetTopIndex();
       },
       5},
      {"SetTopIndex of a row not there", [](Box& b) { return b.SetTopIndex(40); }, -1},
      {"SetItemHeight and GetItemHeight",
       [](Box& b) {
         int r = b.SetItemHeight(0, 30);
         return r * 100 + b.GetItemHeight(0);
       },
       30},
      {"SetItemHeight(0) refused",
       [](Box& b) {
         int h = b.GetItemHeight(0);
         // The refusal gives -100 and the unchanged height adds 1, hence -99. The height is read
         // beforehand because the default is not fixed here.
         return b.SetItemHeight(0, 0) * 100 + (b.GetItemHeight(0) == h);
       },
       -99},
  };
}

// Runs the whole table against one kind of control. It returns void because ASSERT_TRUE leaves the
// function with a bare return; a failed creation therefore ends the run for that kind.
template <class Box>
void run_row_cases(HWND parent, DWORD style, const char* kind) {
  for (const RowCase<Box>& c : row_cases<Box>()) {
    Box box;
    ASSERT_TRUE(
        box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, CRect(10, 10, 200, 130), CWnd::FromHandle(parent), 1));
    // The styles the tests pass carry no sort flag, so rows are appended and index i holds
    // row_name(i).
    for (int i = 0; i < 20; ++i) box.AddString(row_name(i).c_str());
    EXPECT_EQ(c.act(box), c.expected) << kind << ": " << c.what;
    // Takes the window down before the next case creates another under the same parent with the
    // same id.
    box.DestroyWindow();
  }
}

TEST(ListMembers, ListBoxRows) {
  zelmor::HeadlessSession session;
  run_row_cases<CListBox>(plain_parent(), LBS_NOTIFY, "list box");
}

TEST(ListMembers, ComboBoxRows) {
  zelmor::HeadlessSession session;
  run_row_cases<CComboBox>(plain_parent(), CBS_DROPDOWN, "combo box");
}

TEST(ListMembers, ComboBoxDropDownAndField) {
  // Declared ahead of the controls, so it exists before their windows are made and is destroyed
  // after them.
  zelmor::HeadlessSession session;
  HWND parent = plain_parent();
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, CRect(10, 10, 200, 130),
                           CWnd::FromHandle(parent), 1));
  for (int i = 0; i < 20; ++i) combo.AddString(row_name(i).c_str());

  CRect field;
  combo.GetWindowRect(&field);
  CRect dropped;
  combo.GetDroppedControlRect(&dropped);
  EXPECT_EQ(dropped.left, field.left);
  EXPECT_EQ(dropped.top, field.top);
  EXPECT_GT(dropped.bottom, field.bottom);     // the list hangs below the field
  // The creation rectangle runs from 10 to 130, and for a drop-down that height of 120 covers
  // field and open list together.
  EXPECT_LE(dropped.bottom, field.top + 120);  // within the height the combo box was given

  combo.ShowDropDown();
  // Lets queued messages run before the state is read, here and after closing.
  session->pump();
  EXPECT_TRUE(combo.GetDroppedState());
  combo.ShowDropDown(FALSE);
  session->pump();
  EXPECT_FALSE(combo.GetDroppedState());

  // Index -1 means the edit field's height, not that of a list row.
  EXPECT_GT(combo.GetItemHeight(-1), 0);
  EXPECT_EQ(combo.SetItemHeight(-1, 40), CB_OKAY);
  EXPECT_EQ(combo.GetItemHeight(-1), 40);
  // The earlier rectangle predates the height change, so it has to be read again.
  combo.GetWindowRect(&field);
  EXPECT_GT(field.Height(), 40);  // the field grew to hold the text height

  // The field: a limit for typing, and its selection.
  combo.SetWindowText("");
  EXPECT_TRUE(combo.LimitText(3));
  // Typed keys go to the window with focus. With the text cleared and a limit of 3, "abcdef" stops
  // at "abc".
  combo.SetFocus();
  session->type("abcdef").pump();
  CString text;
  combo.GetWindowText(text);
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(combo.SetEditSel(1, 2));
  // The start is in the low word and the end in the high word, so 1 and 2 make 0x00020001.
  EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(1, 2)));
  // An end of -1 selects through the last character, which reads back as 3 for "abc".
  EXPECT_TRUE(combo.SetEditSel(0, -1));
  EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(0, 3)));

  // A drop-down list has no field: both answer CB_ERR.
  CComboBox fixed;
  ASSERT_TRUE(
      fixed.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 150, 200, 250), CWnd::FromHandle(parent), 2));
  EXPECT_EQ(fixed.LimitText(3), CB_ERR);
  EXPECT_EQ(fixed.SetEditSel(0, 1), CB_ERR);
}

}  // namespace
