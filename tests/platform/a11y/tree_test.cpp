// The accessible tree of the demonstration dialog, read through the tree's own functions on the
// headless host: what a screen reader would be told, without a bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/app_dlg.h"
#include "demo/res/resources.h"
#include "platform/a11y/tree.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "platform/window/accessibility.h"

namespace a11y = zelmor::a11y;
using a11y::Node;
using a11y::Role;

namespace {

// Collects matches depth first, a child before its own descendants, and never tests from itself. A
// default Node as the start stands for the level above the top-level windows, which is how the
// tests find whole dialogs.
std::vector<Node> find_all(const Node& from, Role role) {
  std::vector<Node> out;
  for (const Node& child : a11y::children_of(from)) {
    if (a11y::role_of(child) == role) out.push_back(child);
    for (const Node& deeper : find_all(child, role)) out.push_back(deeper);
  }
  return out;
}

// Gives the first match in find_all's order. With no match the result is a default Node, so a null
// hwnd tells a caller that nothing was found.
Node find(const Node& from, Role role, const std::string& name) {
  for (const Node& n : find_all(from, role)) {
    if (a11y::name_of(n) == name) return n;
  }
  return Node{};
}

// Keeps only children that stand for list rows; the header and other child windows carry row -1.
// The tests index the result by row number, so it relies on the children coming in row order.
std::vector<Node> rows_of(const Node& list) {
  std::vector<Node> rows;
  for (const Node& n : a11y::children_of(list)) {
    if (n.row >= 0) rows.push_back(n);
  }
  return rows;
}

// Runs the demonstration dialog and calls body once it is idle and shown.
class DemoTree : public ::testing::Test {
 protected:
  // The body is queued before DoModal because DoModal blocks until the dialog ends. The body must
  // therefore end the dialog itself or set off something that does. The result is the code the
  // dialog was ended with.
  template <typename Body>
  int run(Body body) {
    register_demo_resources();
    InitCommonControls();
    session_->when_idle([&] {
      // The list window exists only after the dialog has created its controls, so the handle is
      // taken here and not in the fixture's set-up.
      list_ = dlg_.m_ctrlOptions.m_hWnd;
      body();
    });
    return static_cast<int>(dlg_.DoModal());
  }
  // Declared before the dialog, so the session is built first and destroyed last, and the dialog
  // never outlives its host.
  zelmor::HeadlessSession session_;
  CAppDlg dlg_;
  HWND list_ = nullptr;
};

TEST_F(DemoTree, DialogListRowsAndButtonsAreNamed) {
  run([&] {
    Node dialog = find(Node{}, Role::dialog, "Test app for CZelmorCtrl");
    ASSERT_EQ(dialog.hwnd, dlg_.m_hWnd);
    // A top-level dialog's parent is the same default Node that the search started from.
    EXPECT_EQ(a11y::parent_of(dialog), Node{});
    std::vector<Node> lists = find_all(dialog, Role::list);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(a11y::children_of(lists[0]).front().row, -1) << "the header comes first";
    std::vector<Node> rows = rows_of(lists[0]);
    ASSERT_EQ(rows.size(), 16u);
    struct Row {
      int index;
      const char* name;
      const char* value;
    };
    const Row expected[] = {{0, "Your First Name", "Your Name"},
                            {1, "Day of the Week", "Monday"},
                            {2, "Rating", "3"},
                            {13, "An IP Address selector", "0.0.0.0"}};
    // A sample of rows, checked by index; rows[13], for example, is the fourteenth of the 16 rows
    // counted above.
    for (const Row& r : expected) {
      Node row = rows[static_cast<size_t>(r.index)];
      EXPECT_EQ(a11y::role_of(row), Role::list_item);
      EXPECT_EQ(a11y::name_of(row), r.name);
      EXPECT_EQ(a11y::text_of(row), r.value);
      EXPECT_EQ(a11y::parent_of(row), lists[0]);
    }
    for (const char* button : {"OK", "Cancel"}) {
      Node b = find(dialog, Role::push_button, button);
      ASSERT_NE(b.hwnd, nullptr) << button;
      EXPECT_EQ(a11y::actions_of(b), (std::vector<std::string>{"press", "click"}));
      EXPECT_TRUE(a11y::states_of(b) & a11y::kFocusable);
    }
    // GetWindowRect answers in screen coordinates, so these comparisons need the row's extents in
    // screen coordinates too.
    RECT r = a11y::extents_of(rows[1]);
    RECT list_rect{};
    GetWindowRect(list_, &list_rect);
    EXPECT_GT(r.bottom, r.top);
    EXPECT_GE(r.top, list_rect.top);
    EXPECT_LE(r.bottom, list_rect.bottom);
    dlg_.EndDialog(IDOK);
  });
}

TEST_F(DemoTree, KeyboardFocusAndSelectionShowInRowStates) {
  run([&] {
    SetFocus(list_);
    // Home fixes the starting point at row 0, so Down lands on row 1 whatever was focused before.
    session_->key(VK_HOME).key(VK_DOWN).pump();
    Node list{list_};
    std::vector<Node> rows = rows_of(list);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(a11y::focus_node(GetFocus()), rows[1]);
    unsigned second = a11y::states_of(rows[1]);
    EXPECT_TRUE(second & a11y::kFocused);
    EXPECT_TRUE(second & a11y::kSelected);
    // Both bits are masked together, so a zero result means the row is neither focused nor
    // selected.
    EXPECT_FALSE(a11y::states_of(rows[0]) & (a11y::kFocused | a11y::kSelected));
    // A row's action selects and focuses it.
    ASSERT_TRUE(a11y::grab_focus(rows[0]));
    EXPECT_TRUE(a11y::states_of(rows[0]) & a11y::kFocused);
    dlg_.EndDialog(IDOK);
  });
}

TEST_F(DemoTree, TheEditorIsNamedByItsRowAndReadsWhatWasTyped) {
  run([&] {
    SetFocus(list_);
    // Down and Up leave the focus on row 0, and Right opens that row's editor, which then holds
    // the focus.
    session_->key(VK_DOWN).key(VK_UP).key(VK_RIGHT).pump();
    Node editor = a11y::focus_node(GetFocus());
    ASSERT_EQ(a11y::role_of(editor), Role::edit);
    EXPECT_EQ(a11y::name_of(editor), "Your First Name");
    EXPECT_TRUE(a11y::states_of(editor) & a11y::kEditable);
    // Ctrl+A selects the row's old text first, so the typing replaces it instead of adding to it.
    session_->key('A', zelmor::kCtrl).type("Grace").pump();
    EXPECT_EQ(a11y::text_of(editor), "Grace");
    int start = 0, end = 0, caret = 0;
    a11y::selection_of(editor, &start, &end, &caret);
    // The caret stands after the five letters of "Grace", and equal ends mean an empty selection.
    EXPECT_EQ(caret, 5);
    EXPECT_EQ(start, end);
    dlg_.EndDialog(IDOK);
  });
}

TEST_F(DemoTree, CancelsActionEndsTheDialogFromTheQueue) {
  // This body has no EndDialog of its own: the posted press is handled after it returns, and that
  // makes DoModal return IDCANCEL.
  int result = run([&] {
    Node cancel = find(Node{dlg_.m_hWnd}, Role::push_button, "Cancel");
    ASSERT_TRUE(a11y::do_action(cancel, 0));
    EXPECT_TRUE(IsWindow(dlg_.m_hWnd)) << "the action is posted, not run inside the caller";
    // A push button offers "press" and "click" at indexes 0 and 1, so 2 is the first index out of
    // range.
    EXPECT_FALSE(a11y::do_action(cancel, 2)) << "no third action";
  });
  EXPECT_EQ(result, IDCANCEL);
}

// The colour row's "..." button, pressed through its action, opens the colour dialog, whose
// fields are named by the labels before them.
TEST_F(DemoTree, ColourDialogControlsAreNamedByTheirLabels) {
  // Filled inside the nested dialog and checked after run returns, so it has to live outside the
  // body.
  std::vector<std::string> names;
  run([&] {
    SetFocus(list_);
    std::vector<Node> rows = rows_of(Node{list_});
    ASSERT_GE(rows.size(), 6u);
    // Acting on the row brings up its editors, and the "..." button can be found only after the
    // pump.
    ASSERT_TRUE(a11y::do_action(rows[5], 0));
    session_->pump();
    Node button = find(Node{list_}, Role::push_button, "...");
    ASSERT_NE(button.hwnd, nullptr);
    // Queued before the button is pressed, because the colour dialog runs a message loop of its
    // own and this callback has to run inside it.
    session_->when_idle([&] {
      Node colour = find(Node{}, Role::dialog, "Color");
      ASSERT_NE(colour.hwnd, nullptr);
      for (const Node& edit : find_all(colour, Role::edit)) names.push_back(a11y::name_of(edit));
      // Posted, so the callback returns before the colour dialog starts to close. The main dialog
      // is ended from a further idle callback, once the colour dialog has handled its cancel.
      PostMessage(colour.hwnd, WM_COMMAND, IDCANCEL, 0);
      session_->when_idle([&] { dlg_.EndDialog(IDOK); });
    });
    ASSERT_TRUE(a11y::do_action(button, 0));
  });
  for (const char* label : {"Red:", "Green:", "Blue:"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), label), names.end()) << label;
  }
}

TEST_F(DemoTree, StaleNodesAnswerNothing) {
  run([&] {
    // The window is real but has no row 999, whereas the node below has a handle that belongs to
    // no window.
    Node row{list_, 999};
    EXPECT_FALSE(a11y::exists(row));
    EXPECT_EQ(a11y::states_of(row), 0u);
    Node gone{reinterpret_cast<HWND>(0x7fff1234)};
    EXPECT_FALSE(a11y::exists(gone));
    EXPECT_TRUE(a11y::children_of(gone).empty());
    EXPECT_FALSE(a11y::do_action(gone, 0));
    EXPECT_FALSE(a11y::grab_focus(gone));
    dlg_.EndDialog(IDOK);
  });
}

// Events the window manager and the controls tell the hooks while a bridge is installed.
std::vector<std::pair<HWND, zelmor::A11yEvent>> g_events;
// A free function cannot reach the fixture, so the events go to a list at namespace scope.
void record(HWND hwnd, zelmor::A11yEvent event, LPARAM) { g_events.emplace_back(hwnd, event); }

TEST_F(DemoTree, HooksHearFocusSelectionTextAndDestruction) {
  static const zelmor::AccessibilityHooks hooks{record};
  // The list is shared by the whole process, so events from an earlier run of the test are dropped
  // first.
  g_events.clear();
  HWND editor = nullptr;
  HWND dialog = nullptr;
  run([&] {
    dialog = dlg_.m_hWnd;
    // Installed with the dialog already up, so the events of its creation are not recorded.
    zelmor::set_accessibility_hooks(&hooks);
    SetFocus(list_);
    session_->key(VK_DOWN).key(VK_UP).key(VK_RIGHT).pump();
    editor = GetFocus();
    session_->type("x").key(VK_LEFT).pump();
    dlg_.EndDialog(IDOK);
  });
  // Removed only after DoModal has returned, so that the dialog's destruction is still heard, and
  // before the checks, so that later tests run without hooks.
  zelmor::set_accessibility_hooks(nullptr);
  // Compares handle values only, so it works for windows already destroyed. It ignores how often
  // and in what order the events came.
  auto heard = [&](HWND hwnd, zelmor::A11yEvent event) {
    for (auto& e : g_events) {
      if (e.first == hwnd && e.second == event) return true;
    }
    return false;
  };
  EXPECT_TRUE(heard(list_, zelmor::A11yEvent::focus));
  EXPECT_TRUE(heard(list_, zelmor::A11yEvent::selection_changed));
  EXPECT_TRUE(heard(editor, zelmor::A11yEvent::focus));
  EXPECT_TRUE(heard(editor, zelmor::A11yEvent::text_changed));
  EXPECT_TRUE(heard(editor, zelmor::A11yEvent::caret_moved));
  EXPECT_TRUE(heard(dialog, zelmor::A11yEvent::destroyed));
}

}  // namespace
