// The editors' own keys and focus handling, driven in a dialog as a user would.
#include <functional>
#include <string>
#include <vector>

#include "tests/editors/focus/fixture.h"

namespace editors_focus {
namespace {

HWND nth_child(HWND parent, int n) {
  HWND child = ::GetWindow(parent, GW_CHILD);
  for (int i = 0; i < n && child; ++i) child = ::GetWindow(child, GW_HWNDNEXT);
  return child;
}

// An editor row, what the user changes in it, and the row's text after the commit.
struct EditCase {
  const char* name;
  int row;
  std::function<void(EditorsFocus&)> change;
  std::string committed;  // empty: the text the row had before
  int HookCounts::*hook;
};

// Each editor kind changed by the user in its own way.
std::vector<EditCase> edit_cases() {
  return {
      {"edit", kEditRow, [](EditorsFocus& t) { t.key(VK_END), t.type("!"); }, "alpha!", &HookCounts::edit},
      // Up in the edit box steps its spin.
      {"spin", kSpinRow, [](EditorsFocus& t) { t.key(VK_UP); }, "43", &HookCounts::edit},
      {"drop-down list", kComboRow, [](EditorsFocus& t) { t.key(VK_DOWN); }, "Cherry", &HookCounts::combo},
      {"editable combo", kEditableRow, [](EditorsFocus& t) { t.key(VK_END), t.type("s"); }, "Kiwis",
       &HookCounts::combo},
      {"date", kDateRow, [](EditorsFocus&) {}, "", &HookCounts::date},
      {"time", kTimeRow, [](EditorsFocus&) {}, "", &HookCounts::date},
      // Three digits fill the first field and move the focus on to the second.
      {"address", kAddressRow, [](EditorsFocus& t) { t.type("192"); }, "192.0.0.1", &HookCounts::ip},
  };
}

using EditorsFocusTest = EditorsFocus;

TEST_F(EditorsFocusTest, TabAndShiftTabCommitAndReturnToTheList) {
  for (unsigned modifiers : {unsigned{zelmor::kNoModifiers}, unsigned{zelmor::kShift}}) {
    for (const EditCase& c : edit_cases()) {
      SCOPED_TRACE(testing::Message() << c.name << (modifiers ? " shift+tab" : " tab"));
      std::string before = value_text(c.row);
      open(c.row);
      ASSERT_EQ(list().m_nControlItem, c.row);
      c.change(*this);
      ASSERT_EQ(list().m_nControlItem, c.row) << "the change closed the editors";
      EXPECT_EQ(g_hooks.total(), 0);
      g_hooks = HookCounts{};
      key(VK_TAB, modifiers);
      EXPECT_EQ(focus(), list().m_hWnd);
      EXPECT_TRUE(editors_closed());
      EXPECT_EQ(g_hooks.*c.hook, 1);
      EXPECT_EQ(g_hooks.total(), 1);
      EXPECT_EQ(value_text(c.row), c.committed.empty() ? before : c.committed);
      EXPECT_EQ(dialog_.m_nOk + dialog_.m_nCancel, 0);
      restart();
    }
  }
}

TEST_F(EditorsFocusTest, TabInARowWithABrowseButtonMovesToTheButtonAndKeepsTheEditing) {
  struct Case {
    const char* name;
    int row;
    std::function<void(EditorsFocus&)> change;
    std::function<std::string(EditorsFocus&)> editor_text;
  };
  const Case cases[] = {
      {"file edit", kFileRow, [](EditorsFocus& t) { t.key(VK_END), t.type("x"); },
       [](EditorsFocus& t) {
         CString s;
         t.list().m_pEdit->GetWindowText(s);
         return std::string(s.GetString());
       }},
      {"combo", kComboButtonRow, [](EditorsFocus& t) { t.key(VK_UP); },
       [](EditorsFocus& t) {
         CString s;
         t.list().m_pCombo->GetWindowText(s);
         return std::string(s.GetString());
       }},
  };
  for (unsigned modifiers : {unsigned{zelmor::kNoModifiers}, unsigned{zelmor::kShift}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (modifiers ? " shift+tab" : " tab"));
      std::string before = value_text(c.row);
      open(c.row);
      c.change(*this);
      std::string typed = c.editor_text(*this);
      ASSERT_NE(typed, before);
      key(VK_TAB, modifiers);
      ASSERT_NE(list().m_pButton, nullptr);
      EXPECT_EQ(focus(), list().m_pButton->m_hWnd);
      EXPECT_EQ(list().m_nControlItem, c.row);
      EXPECT_EQ(g_hooks.total(), 0);
      // Nothing is committed yet: the editor keeps the text, the row its old value.
      EXPECT_EQ(c.editor_text(*this), typed);
      EXPECT_EQ(value_text(c.row), before);
      restart();
    }
  }
}

TEST_F(EditorsFocusTest, ClickingAnotherControlCommitsOnceAndCloses) {
  std::vector<EditCase> cases = edit_cases();
  cases.push_back(
      {"file edit", kFileRow, [](EditorsFocus& t) { t.key(VK_END), t.type("x"); }, "/tmp/a.txtx", &HookCounts::edit});
  cases.push_back(
      {"combo with a button", kComboButtonRow, [](EditorsFocus& t) { t.key(VK_UP); }, "Banana", &HookCounts::combo});
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string before = value_text(c.row);
    open(c.row);
    c.change(*this);
    ASSERT_EQ(list().m_nControlItem, c.row);
    click_centre(dialog_.m_hOther);
    EXPECT_EQ(focus(), dialog_.m_hOther);
    EXPECT_TRUE(editors_closed());
    EXPECT_EQ(g_hooks.*c.hook, 1);
    EXPECT_EQ(g_hooks.total(), 1);
    EXPECT_EQ(value_text(c.row), c.committed.empty() ? before : c.committed);
    restart();
  }
}

TEST_F(EditorsFocusTest, WhileTheButtonRunsADialogForTheEditTheFocusMayLeaveIt) {
  open(kFileRow);
  // What the button does around its dialog, whose window then takes the focus.
  list().m_pEdit->m_bBrowsing = TRUE;
  click_centre(dialog_.m_hOther);
  EXPECT_EQ(focus(), dialog_.m_hOther);
  EXPECT_EQ(list().m_nControlItem, kFileRow);
  EXPECT_EQ(g_hooks.total(), 0);
}

TEST_F(EditorsFocusTest, SpinAndItsEditShareTheEditing) {
  open(kSpinRow);
  ASSERT_NE(list().m_pSpin, nullptr);
  HWND edit = list().m_pEdit->m_hWnd;
  ASSERT_EQ(focus(), edit);
  // The upper arrow, near the spin's top.
  CRect spin;
  list().m_pSpin->GetClientRect(&spin);
  click(list().m_pSpin->m_hWnd, CPoint(spin.CenterPoint().x, 2));
  EXPECT_EQ(focus(), edit);
  EXPECT_EQ(list().m_nControlItem, kSpinRow);
  CString text;
  list().m_pEdit->GetWindowText(text);
  EXPECT_STREQ(text.GetString(), "43");
  // Should the spin itself hold the focus, the focus going back and forth keeps the editing.
  list().m_pSpin->SetFocus();
  pump();
  EXPECT_EQ(list().m_nControlItem, kSpinRow);
  list().m_pEdit->SetFocus();
  pump();
  EXPECT_EQ(list().m_nControlItem, kSpinRow);
  EXPECT_EQ(g_hooks.total(), 0);
  // From the spin to anywhere else closes it.
  list().m_pSpin->SetFocus();
  pump();
  click_centre(dialog_.m_hOther);
  EXPECT_TRUE(editors_closed());
  EXPECT_EQ(g_hooks.edit, 1);
  EXPECT_EQ(value_text(kSpinRow), "43");
}

TEST_F(EditorsFocusTest, EditableComboPassesTheFocusToItsEditChild) {
  open(kEditableRow);
  ASSERT_NE(list().m_pCombo, nullptr);
  HWND child = ::GetWindow(list().m_pCombo->m_hWnd, GW_CHILD);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(focus(), child);
  // The child asks for Tab itself: it is the combo's own edit object once it has painted.
  EXPECT_EQ(list().m_pCombo->m_ctrlEdit.m_hWnd, child);
  EXPECT_TRUE(::SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_WANTTAB);
  click(child, CPoint(3, 3));
  key(VK_HOME);
  type("Red ");
  EXPECT_EQ(list().m_nControlItem, kEditableRow);
  EXPECT_EQ(g_hooks.total(), 0);
}

TEST_F(EditorsFocusTest, FocusMovingBetweenTheAddressFieldsKeepsTheEditing) {
  open(kAddressRow);
  ASSERT_NE(list().m_pIPAddress, nullptr);
  HWND ip = list().m_pIPAddress->m_hWnd;
  ASSERT_EQ(focus(), nth_child(ip, 0));
  type("7.");
  EXPECT_EQ(focus(), nth_child(ip, 1));
  HWND last = nth_child(ip, 3);
  click(last, CPoint(2, 2));
  EXPECT_EQ(focus(), last);
  key(VK_LEFT);
  key(VK_LEFT);
  EXPECT_EQ(list().m_nControlItem, kAddressRow);
  EXPECT_EQ(g_hooks.total(), 0);
  key(VK_TAB);
  EXPECT_TRUE(editors_closed());
  EXPECT_EQ(value_text(kAddressRow), "7.0.0.1");
}

TEST_F(EditorsFocusTest, OpenCalendarKeepsThePickerAndEscapeClosesOnlyTheCalendar) {
  open(kDateRow);
  ASSERT_NE(list().m_pDateTime, nullptr);
  HWND picker = list().m_pDateTime->m_hWnd;
  CRect rect;
  ::GetClientRect(picker, &rect);
  click(picker, CPoint(rect.right - 4, rect.CenterPoint().y));
  HWND calendar = reinterpret_cast<HWND>(::SendMessage(picker, DTM_GETMONTHCAL, 0, 0));
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(focus(), calendar);
  EXPECT_EQ(list().m_nControlItem, kDateRow);
  key(VK_ESCAPE);
  EXPECT_EQ(::SendMessage(picker, DTM_GETMONTHCAL, 0, 0), 0);
  EXPECT_EQ(focus(), picker);
  EXPECT_EQ(list().m_nControlItem, kDateRow);
  EXPECT_EQ(dialog_.m_nCancel, 0);
  EXPECT_EQ(g_hooks.total(), 0);
}

TEST_F(EditorsFocusTest, FocusLeavingForNoWindowClosesOnlyWhatThePartsSay) {
  struct Case {
    const char* name;
    int row;
    bool closes;
  };
  // An edit or combo compares the new focus with its button, null when the row has none; a
  // picker counts no window as related while no calendar is open; the address editor never does.
  const Case cases[] = {
      {"edit", kEditRow, false},
      {"spin", kSpinRow, false},
      {"file edit", kFileRow, true},
      {"drop-down list", kComboRow, false},
      {"editable combo", kEditableRow, false},
      {"combo with a button", kComboButtonRow, true},
      {"date", kDateRow, false},
      {"time", kTimeRow, false},
      {"address", kAddressRow, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(c.row);
    ASSERT_EQ(list().m_nControlItem, c.row);
    host().app_focus(false);
    pump();
    EXPECT_EQ(editors_closed(), c.closes);
    EXPECT_EQ(g_hooks.total(), c.closes ? 1 : 0);
    host().app_focus(true);
    pump();
    restart();
  }
}

TEST_F(EditorsFocusTest, EnterAndEscapeKeepTheirMeaningInTheDialog) {
  for (const EditCase& c : edit_cases()) {
    SCOPED_TRACE(c.name);
    open(c.row);
    HWND focused = focus();
    key(VK_RETURN);
    EXPECT_EQ(dialog_.m_nOk, 1);
    key(VK_ESCAPE);
    EXPECT_EQ(dialog_.m_nCancel, 1);
    EXPECT_EQ(focus(), focused);
    EXPECT_EQ(list().m_nControlItem, c.row);
    EXPECT_EQ(g_hooks.total(), 0);
    restart();
  }
}

TEST_F(EditorsFocusTest, DestroyingTheDialogWhileAnEditorHasTheFocus) {
  std::vector<int> rows = {kEditRow,        kFileRow, kSpinRow, kComboRow,  kEditableRow,
                           kComboButtonRow, kDateRow, kTimeRow, kAddressRow};
  for (int row : rows) {
    SCOPED_TRACE(row);
    open(row);
    ASSERT_EQ(list().m_nControlItem, row);
    dialog_.DestroyWindow();
    pump();
    EXPECT_EQ(dialog_.GetSafeHwnd(), nullptr);
    EXPECT_EQ(list().GetSafeHwnd(), nullptr);
    EXPECT_TRUE(editors_closed());
    restart();
  }
}

}  // namespace
}  // namespace editors_focus
