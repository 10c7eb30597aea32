// Undo and redo: commits from editors and program changes are undone and redone with their
// text and typed value, by API and by keys, and the hooks run as for a commit.
#include <cstring>
#include <functional>
#include <string>

#include "platform/classlib/colordialog.h"
#include "platform/classlib/fontdialog.h"
#include "tests/support/list_fixture.h"

namespace {

using zelmor::kCtrl;
using zelmor::kShift;

class UndoTest : public OptionsListTest {
 protected:
  void SetUp() override {
    OptionsListTest::SetUp();
    add_kind_rows();
    ctrl_->EnableUndo();
  }
  // Opens a row's editor, gives it a new text and leaves the row for another, as a user does.
  void edit_row(int row, const char* text, int next_row) {
    click_row(row);
    ASSERT_NE(ctrl_->m_pEdit, nullptr);
    ctrl_->m_pEdit->SetWindowText(text);
    click_row(next_row);
  }
  void press(UINT vk, unsigned modifiers) {
    ctrl_->SetFocus();
    session_->key(vk, modifiers).pump();
  }
};

TEST_F(UndoTest, ProgramChangesOfEveryKindUndoAndRedoWithTheirTypedValue) {
  struct Case {
    const char* name;
    int row;
    std::function<void(CZelmorCtrl&, int)> change;
    std::function<bool(CZelmorCtrl&, int)> changed;  // the typed value is the new one
  };
  const Case cases[] = {
      {"edit", kEdit, [](CZelmorCtrl& c, int r) { c.SetEditText(r, "changed"); },
       [](CZelmorCtrl& c, int r) { return c.GetEditText(r) == "changed"; }},
      {"colour", kColour, [](CZelmorCtrl& c, int r) { c.SetItemColor(r, RGB(1, 2, 3)); },
       [](CZelmorCtrl& c, int r) { return c.GetItemColor(r) == RGB(1, 2, 3); }},
      {"font", kFont,
       [](CZelmorCtrl& c, int r) {
         LOGFONT lf{};
         lf.lfHeight = -20;
         std::strcpy(lf.lfFaceName, "Courier");
         c.SetItemFont(r, &lf);
       },
       [](CZelmorCtrl& c, int r) {
         LOGFONT lf{};
         c.GetItemFont(r, &lf);
         return lf.lfHeight == -20 && std::strcmp(lf.lfFaceName, "Courier") == 0;
       }},
      {"time", kTime,
       [](CZelmorCtrl& c, int r) {
         SYSTEMTIME st{};
         st.wYear = 1999;
         st.wMonth = 12;
         st.wDay = 31;
         c.SetItemDateTime(r, st);
       },
       [](CZelmorCtrl& c, int r) {
         SYSTEMTIME st{};
         c.GetItemDateTime(r, st);
         return st.wYear == 1999;
       }},
      {"address", kIP, [](CZelmorCtrl& c, int r) { c.SetItemIPAddress(r, 0xC0A80001); },
       [](CZelmorCtrl& c, int r) { return c.GetItemIPAddress(r) == 0xC0A80001; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ctrl_->ClearUndoHistory();
    std::string before = value_text(k.row);
    ctrl_->BeginUndoableChange(k.row);
    k.change(*ctrl_, k.row);
    ctrl_->EndUndoableChange();
    std::string after = value_text(k.row);
    ASSERT_TRUE(ctrl_->CanUndo());
    EXPECT_TRUE(ctrl_->Undo());
    EXPECT_FALSE(k.changed(*ctrl_, k.row));
    EXPECT_EQ(value_text(k.row), before);
    EXPECT_EQ(selected_rows(), std::vector<int>{k.row});
    EXPECT_FALSE(ctrl_->CanUndo());
    EXPECT_TRUE(ctrl_->Redo());
    EXPECT_TRUE(k.changed(*ctrl_, k.row));
    EXPECT_EQ(value_text(k.row), after);
    EXPECT_FALSE(ctrl_->CanRedo());
  }
}

TEST_F(UndoTest, KeysUndoEditorCommitsAndRunTheHooks) {
  edit_row(kEdit, "first", kSpin);
  edit_row(kSpin, "9", kEdit);
  EXPECT_EQ(value_text(kEdit), "first");
  EXPECT_EQ(value_text(kSpin), "9");
  int hooks = g_hooks.edit;

  press('Z', kCtrl);
  EXPECT_EQ(value_text(kSpin), "5");
  EXPECT_EQ(selected_rows(), std::vector<int>{kSpin});
  EXPECT_GT(g_hooks.edit, hooks);
  press('Z', kCtrl);
  EXPECT_EQ(value_text(kEdit), "alpha");
  EXPECT_EQ(selected_rows(), std::vector<int>{kEdit});
  press('Y', kCtrl);
  EXPECT_EQ(value_text(kEdit), "first");
  press('Z', kCtrl | kShift);
  EXPECT_EQ(value_text(kSpin), "9");
  EXPECT_FALSE(ctrl_->CanRedo());
}

// A value chosen in the colour or font dialog of a row's "..." button is one step of its own.
TEST_F(UndoTest, ChoicesInTheBrowseDialogsUndoAndRedo) {
  struct Case {
    const char* name;
    int row;
    int field;  // the dialog's field that is given a new value
    const char* typed;
    std::function<long(CZelmorCtrl&, int)> value;  // the row's typed value
  };
  const Case cases[] = {
      {"colour", kColour, IDC_COLOR_RED, "200", [](CZelmorCtrl& l, int r) { return long{l.GetItemColor(r)}; }},
      {"font", kFont, IDC_FONT_SIZE_EDIT, "20",
       [](CZelmorCtrl& l, int r) {
         LOGFONT lf{};
         l.GetItemFont(r, &lf);
         return long{lf.lfHeight};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctrl_->ClearUndoHistory();
    long before = c.value(*ctrl_, c.row);
    click_row(c.row);
    ASSERT_NE(ctrl_->m_pButton, nullptr);
    HWND button = ctrl_->m_pButton->m_hWnd;
    session_->when_idle([this, &c] {
      HWND field = ::GetDlgItem(::GetActiveWindow(), c.field);
      ASSERT_NE(field, nullptr);
      CRect r;
      ::GetClientRect(field, &r);
      session_->click(field, r.CenterPoint()).pump();
      session_->key('A', kCtrl).pump();
      session_->type(c.typed).pump();
      session_->key(VK_RETURN);
    });
    CRect r;
    ::GetClientRect(button, &r);
    session_->click(button, r.CenterPoint()).pump();
    long after = c.value(*ctrl_, c.row);
    ASSERT_NE(after, before);
    click_row(kEdit);
    ASSERT_TRUE(ctrl_->CanUndo());
    EXPECT_TRUE(ctrl_->Undo());
    EXPECT_EQ(c.value(*ctrl_, c.row), before);
    EXPECT_TRUE(ctrl_->Redo());
    EXPECT_EQ(c.value(*ctrl_, c.row), after);
  }
}

TEST_F(UndoTest, UnchangedCommitsRecordNothingAndNewChangesDropTheRedo) {
  click_row(kEdit);
  click_row(kSpin);  // opened and left untouched
  EXPECT_FALSE(ctrl_->CanUndo());
  edit_row(kEdit, "one", kSpin);
  ASSERT_TRUE(ctrl_->Undo());
  ASSERT_TRUE(ctrl_->CanRedo());
  edit_row(kFile, "b.txt", kSpin);
  EXPECT_FALSE(ctrl_->CanRedo());
}

TEST_F(UndoTest, HistoryIsBoundedAndClearedOnRequest) {
  ctrl_->EnableUndo(2);
  for (const char* text : {"a", "b", "c"}) {
    ctrl_->BeginUndoableChange(kEdit);
    ctrl_->SetEditText(kEdit, text);
    ctrl_->EndUndoableChange();
  }
  EXPECT_TRUE(ctrl_->Undo());
  EXPECT_TRUE(ctrl_->Undo());
  EXPECT_FALSE(ctrl_->Undo());
  EXPECT_EQ(value_text(kEdit), "a");
  ctrl_->ClearUndoHistory();
  EXPECT_FALSE(ctrl_->CanRedo());
}

// A row deleted, or made a category (which has no value to put back), leaves the history.
TEST_F(UndoTest, ARowDeletedOrMadeACategoryLeavesTheHistory) {
  struct Case {
    const char* name;
    int row;
    void (*leave)(CZelmorCtrl&, int);
  };
  const Case cases[] = {
      {"made a category", kEdit, [](CZelmorCtrl& c, int r) { c.SetItemCategory(r); }},
      {"deleted", kFile, [](CZelmorCtrl& c, int r) { c.DeleteItem(r); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ctrl_->BeginUndoableChange(k.row);
    ctrl_->SetEditText(k.row, "gone");
    ctrl_->EndUndoableChange();
    k.leave(*ctrl_, k.row);
    EXPECT_FALSE(ctrl_->CanUndo());
    EXPECT_FALSE(ctrl_->Undo());
  }
  EXPECT_EQ(value_text(kEdit), "gone");  // the heading keeps the text it had
}

// A list that never turns undo on keeps the classic keys: Ctrl+Z changes nothing.
class UndoOffTest : public OptionsListTest {};

TEST_F(UndoOffTest, ClassicListIgnoresTheUndoKeys) {
  add_kind_rows();
  click_row(kEdit);
  ctrl_->m_pEdit->SetWindowText("typed");
  click_row(kSpin);
  ctrl_->SetFocus();
  session_->key('Z', kCtrl).pump();
  EXPECT_EQ(value_text(kEdit), "typed");
  EXPECT_FALSE(ctrl_->CanUndo());
  EXPECT_FALSE(ctrl_->Undo());
}

}  // namespace
