// Sizes the user or the application can give the list and its columns: a value column of no
// width or wider than any screen, a list too small to show a row, and a list without rows.
// Editors open and close on every row kind without a crash, and the values are kept.
#include <functional>
#include <string>
#include <vector>

#include "tests/control/bad_input/fixture.h"

namespace bad_input {
namespace {

TEST_F(BadInput, EditorsInColumnsAndListsOfAnySize) {
  struct Case {
    const char* what;
    std::function<void(CZelmorCtrl&)> shape;
  };
  const Case cases[] = {
      {"value column 0 wide", [](CZelmorCtrl& l) { l.SetColumnWidth(1, 0); }},
      {"value column 1 wide", [](CZelmorCtrl& l) { l.SetColumnWidth(1, 1); }},
      {"label column 0 wide", [](CZelmorCtrl& l) { l.SetColumnWidth(0, 0); }},
      {"value column 30000 wide", [](CZelmorCtrl& l) { l.SetColumnWidth(1, 30000); }},
      {"list 1 by 1", [](CZelmorCtrl& l) { l.SetWindowPos(nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER); }},
      {"list 0 by 0", [](CZelmorCtrl& l) { l.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.shape(list());
    pump();
    std::vector<std::string> before;
    for (int row = 0; row < kRowCount; ++row) before.push_back(value_text(row));
    for (int row = 0; row < kRowCount; ++row) {
      SCOPED_TRACE(row);
      list().SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      EXPECT_EQ(list().CreateEditors(row), row != kPlainRow);
      list().SendMessage(WM_ZELMOR_FOCUSEDITOR);
      pump();
      leave();
      list().UpdateAndDestroyEditors();
      pump();
      EXPECT_TRUE(editors_closed());
      EXPECT_EQ(value_text(row), before[static_cast<size_t>(row)]);
      list().SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    restart();
  }
}

// A list without rows takes the user's clicks, keys and wheel and opens nothing.
TEST_F(BadInput, ListWithoutRows) {
  list().DeleteAllItems();
  pump();
  CRect client;
  list().GetClientRect(&client);
  click(list().m_hWnd, client.CenterPoint());
  for (UINT vk : {VK_DOWN, VK_UP, VK_RIGHT, VK_HOME, VK_END, VK_NEXT, VK_PRIOR, VK_SPACE, VK_RETURN}) key(vk);
  host().type("abc");
  host().wheel(list().m_hWnd, -120);
  pump();
  EXPECT_TRUE(editors_closed());
  EXPECT_EQ(list().GetSelectedItem(), -1);
  list().SendMessage(WM_ZELMOR_RECREATEEDITORS);
  list().SendMessage(WM_ZELMOR_FOCUSEDITOR);
  pump();
  EXPECT_TRUE(editors_closed());
}

}  // namespace
}  // namespace bad_input
