// CListCtrl's searching, column and colour members against a real list view: each row starts
// from a fresh two-column list of four rows and checks the member's answer and what the list
// then holds or shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/classlib/listctrl.h"
#include "platform/host/headless/headless_host.h"

namespace {

// Runs a table of cases in which each lambda condenses its checks into one int that is compared
// with an expected value. One parent window is made up front and shared, while the list is
// created, filled, pumped, handed to the lambda and destroyed inside the loop, so changes to a
// list never reach the next case. Row indexes, -1 and TRUE or FALSE stand side by side because
// BOOL and bool results convert to int. The cases that read pixels pump the session first, so that
// waiting paint work is done before the screen is sampled.
HWND plain_parent() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = "ListMembersParent";
  RegisterClass(&wc);
  return CreateWindowEx(0, "ListMembersParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                        nullptr);
}

// The first two labels share the prefix "ap" in different case, so a prefix search finds row 0 or
// row 1 depending on where it starts.
const char* const kLabels[] = {"Apple", "apricot", "Banana", "Cherry"};

// Row i gets the value text "v" plus i and the item data 100 + i. A search for data 103 therefore
// means row 3, and 7 belongs to no row.
void fill(CListCtrl& list) {
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  list.InsertColumn(1, "Value", LVCFMT_LEFT, 120);
  for (int i = 0; i < 4; ++i) {
    list.InsertItem(i, kLabels[i]);
    list.SetItemText(i, 1, (std::string("v") + std::to_string(i)).c_str());
    list.SetItemData(i, static_cast<DWORD_PTR>(100 + i));
  }
}

// The search begins after row start, so -1 includes row 0 and 0 begins at row 1. The flags decide
// whether text or param is looked at.
int find(CListCtrl& list, UINT flags, const char* text, LPARAM param = 0, int start = -1) {
  LVFINDINFO info{};
  info.flags = flags;
  info.psz = text;
  info.lParam = param;
  return list.FindItem(&info, start);
}

// GetColumn writes into the local buffer, which is copied into the returned string. "(none)" marks
// a failed read, which keeps a missing column apart from one with an empty title.
std::string heading(CListCtrl& list, int column) {
  char text[64] = "";
  LVCOLUMN c{};
  c.mask = LVCF_TEXT;
  c.pszText = text;
  c.cchTextMax = sizeof text;
  return list.GetColumn(column, &c) ? text : "(none)";
}

struct ListCase {
  const char* what;
  std::function<int(CListCtrl&)> act;
  int expected;
};

TEST(ListCtrlMembers, SearchColumnsAndColours) {
  zelmor::HeadlessSession session;
  HWND parent = plain_parent();
  const ListCase cases[] = {
      {"FindItem by label ignores case", [](CListCtrl& l) { return find(l, LVFI_STRING, "banana"); }, 2},
      {"FindItem by label is whole", [](CListCtrl& l) { return find(l, LVFI_STRING, "Ban"); }, -1},
      {"FindItem by prefix", [](CListCtrl& l) { return find(l, LVFI_PARTIAL | LVFI_STRING, "ap"); }, 0},
      {"FindItem after start", [](CListCtrl& l) { return find(l, LVFI_PARTIAL | LVFI_STRING, "ap", 0, 0); }, 1},
      {"FindItem does not wrap unasked", [](CListCtrl& l) { return find(l, LVFI_STRING, "Apple", 0, 1); }, -1},
      {"FindItem wraps", [](CListCtrl& l) { return find(l, LVFI_STRING | LVFI_WRAP, "Apple", 0, 1); }, 0},
      {"FindItem by value", [](CListCtrl& l) { return find(l, LVFI_PARAM, nullptr, 103); }, 3},
      {"FindItem of a value not there", [](CListCtrl& l) { return find(l, LVFI_PARAM, nullptr, 7); }, -1},
      {"FindItem with no text", [](CListCtrl& l) { return find(l, LVFI_STRING, nullptr); }, -1},
      {"FindItem with no structure", [](CListCtrl& l) { return l.FindItem(nullptr); }, -1},
      {"Update of a row", [](CListCtrl& l) { return l.Update(1); }, TRUE},
      {"Update of a row not there", [](CListCtrl& l) { return l.Update(9); }, FALSE},
      {"DeleteColumn takes the column and its cells",
       [](CListCtrl& l) {
         // Everything moves one column to the left: row 2 had "Banana" at column 0 and now answers
         // "v2" there, and index 1 no longer exists.
         BOOL done = l.DeleteColumn(0);
         // The value column is first now, with its cells.
         return done && heading(l, 0) == "Value" && heading(l, 1) == "(none)" && l.GetItemText(2, 0) == "v2" &&
                l.GetHeaderCtrl()->GetItemCount() == 1;
       },
       TRUE},
      {"DeleteColumn of a column not there", [](CListCtrl& l) { return l.DeleteColumn(2); }, FALSE},
      {"SetColumn renames and resizes, the header too",
       [](CListCtrl& l) {
         LVCOLUMN c{};
         // Only the fields named in the mask count, so the zeroed format in the structure is not
         // applied to the column.
         c.mask = LVCF_TEXT | LVCF_WIDTH;
         c.pszText = const_cast<char*>("Setting");
         c.cx = 150;
         BOOL done = l.SetColumn(1, &c);
         char text[32] = "";
         HDITEM h{};
         h.mask = HDI_TEXT;
         h.pszText = text;
         h.cchTextMax = sizeof text;
         // The header control is asked directly, because the list's own answer would not show
         // whether the header was given the new title.
         l.GetHeaderCtrl()->GetItem(1, &h);
         return done && heading(l, 1) == "Setting" && l.GetColumnWidth(1) == 150 && std::string(text) == "Setting";
       },
       TRUE},
      {"SetColumn of a column not there",
       [](CListCtrl& l) {
         LVCOLUMN c{};
         return l.SetColumn(5, &c);
       },
       FALSE},
      {"GetBkColor by default is the window colour",
       [](CListCtrl& l) { return static_cast<int>(l.GetBkColor() == GetSysColor(COLOR_WINDOW)); }, 1},
      {"SetBkColor is answered and painted",
       [&](CListCtrl& l) {
         BOOL done = l.SetBkColor(RGB(10, 200, 30));
         // The pixel at 300,250 lies right of the two columns, which end at 120 + 120 = 240, so no
         // cell text can cover it.
         session->pump();
         return done && l.GetBkColor() == RGB(10, 200, 30) && session->pixel(l.m_hWnd, {300, 250}) == RGB(10, 200, 30);
       },
       TRUE},
      {"GetTextColor by default is the window text colour",
       [](CListCtrl& l) { return static_cast<int>(l.GetTextColor() == GetSysColor(COLOR_WINDOWTEXT)); }, 1},
      {"SetTextColor paints the labels in it",
       [&](CListCtrl& l) {
         // Scans the whole label of row 1, since the place of a glyph's pixels depends on the
         // font. The limits accept softened red such as 220,60,60 and reject white, whose green
         // and blue are too high, and black, whose red is too low.
         auto red_in_label = [&] {
           session->pump();
           CRect label;
           l.GetItemRect(1, &label, LVIR_LABEL);
           for (int y = label.top; y < label.bottom; ++y) {
             for (int x = label.left; x < label.right; ++x) {
               COLORREF c = session->pixel(l.m_hWnd, {x, y});
               if (GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80) return true;
             }
           }
           return false;
         };
         // Sampled before the change, so that red found afterwards must come from SetTextColor.
         bool before = red_in_label();
         BOOL done = l.SetTextColor(RGB(255, 0, 0));
         return done && !before && red_in_label() && l.GetTextColor() == RGB(255, 0, 0);
       },
       TRUE},
      {"GetTextBkColor follows the background until set",
       [](CListCtrl& l) {
         l.SetBkColor(RGB(5, 5, 5));
         bool follows = l.GetTextBkColor() == RGB(5, 5, 5);
         l.SetTextBkColor(RGB(9, 9, 9));
         return follows && l.GetTextBkColor() == RGB(9, 9, 9);
       },
       TRUE},
      {"SetTextBkColor(CLR_DEFAULT) follows the background again",
       [](CListCtrl& l) {
         // An explicit colour has to be set first; a fresh list already follows the background and
         // would pass without the reset.
         l.SetTextBkColor(RGB(9, 9, 9));
         l.SetTextBkColor(CLR_DEFAULT);
         return static_cast<int>(l.GetTextBkColor() == l.GetBkColor());
       },
       1},
  };
  for (const ListCase& c : cases) {
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), CWnd::FromHandle(parent), 1))
        << c.what;
    fill(list);
    session->pump();
    EXPECT_EQ(c.act(list), c.expected) << c.what;
    // Destroyed before the next turn, so that two lists with id 1 never stand under the parent
    // together.
    list.DestroyWindow();
  }
}

}  // namespace
