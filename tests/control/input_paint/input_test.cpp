// When the options list opens, closes and focuses its editors, driven as a user drives it:
// clicks, the arrow keys, scrolling, resizing, the wheel, a column drag, the loss of focus and
// the end of the window.
#include <functional>

#include "tests/support/list_fixture.h"

namespace {

using Rows = std::vector<int>;

// The window of each editor member, null when the member is not set.
struct Live {
  // The case tables fill this struct by position, so the order of the fields matters: {false,
  // true, true, false, false, false} means an edit and a spin. A field added or moved here changes
  // what each of those rows expects.
  bool combo, edit, spin, button, date, ip;
  bool operator==(const Live&) const = default;
};

// It reads only the list's member pointers and asks no window, so an editor that was destroyed
// counts as live until the list has set its pointer back to null.
Live live_editors(const CZelmorCtrl& c) {
  return Live{c.m_pCombo != nullptr,  c.m_pEdit != nullptr,     c.m_pSpin != nullptr,
              c.m_pButton != nullptr, c.m_pDateTime != nullptr, c.m_pIPAddress != nullptr};
}

// How far the list is scrolled sideways: its rows start that far left of the client area.
int sideways(CZelmorCtrl& c) {
  // The rectangle is in list client coordinates, where a row scrolled 40 pixels out at the left
  // has a left of -40, giving 40. Row 0 is measured, so the list must hold at least one row.
  CRect r;
  c.GetItemRect(0, &r, LVIR_BOUNDS);
  return -r.left;
}

// The focus may sit in a child of the editor instead of the editor itself, as with the fields of
// an IP address control, so both count. With no focus window at all the answer is false.
bool holds_focus(HWND editor) {
  HWND focus = GetFocus();
  return focus && (focus == editor || IsChild(editor, focus));
}

class InputTest : public OptionsListTest {};

// ---------------------------------------------------------------------------------------------
// Clicks

TEST_F(InputTest, ClickingARowOpensItsEditorsAndCommitsThePreviousRow) {
  // The cases run in order on this one list, without a reset, so each click also closes what the
  // case before it opened. Moving a case changes the commits expected after it.
  add_kind_rows();
  const struct {
    int row;
    Live live;
    int editing;
  } cases[] = {
      {kEdit, {false, true, false, false, false, false}, kEdit},
      {kCombo, {true, false, false, false, false, false}, kCombo},
      {kSpin, {false, true, true, false, false, false}, kSpin},
      {kFile, {false, true, false, true, false, false}, kFile},
      {kFolder, {false, true, false, true, false, false}, kFolder},
      {kColour, {false, false, false, true, false, false}, kColour},
      {kFont, {false, false, false, true, false, false}, kFont},
      {kTime, {false, false, false, false, true, false}, kTime},
      {kIP, {false, false, false, false, false, true}, kIP},
      // A row without a record is selected, the previous row is closed, and nothing opens.
      {kPlain, {false, false, false, false, false, false}, -1},
      {kEdit, {false, true, false, false, false, false}, kEdit},
  };
  // The expected total grows on the click after an edit was open, not on the click that opens it.
  // It is 0 after the first case, 1 at the combo, still 1 at the spin (the combo had no edit),
  // then 2, 3 and 4 at the file, folder and colour rows, and stays 4 to the end.
  int edit_commits = 0;
  bool edit_open = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    click_row(c.row);
    if (edit_open) ++edit_commits;
    EXPECT_EQ(g_hooks.edit, edit_commits) << "the previous row's edit is committed once";
    EXPECT_EQ(selected_rows(), Rows{c.row});
    EXPECT_EQ(focused_row(), c.row);
    EXPECT_EQ(ctrl_->m_nControlItem, c.editing);
    EXPECT_TRUE(live_editors(*ctrl_) == c.live);
    // A child of the list moves and is clipped with it, and its focus can be recognised as being
    // inside the list. The spin and the address editor are checked above for being open, but not
    // here for their parent.
    for (CWnd* editor : {static_cast<CWnd*>(ctrl_->m_pEdit), static_cast<CWnd*>(ctrl_->m_pCombo),
                         static_cast<CWnd*>(ctrl_->m_pButton), static_cast<CWnd*>(ctrl_->m_pDateTime)}) {
      if (editor) {
        EXPECT_EQ(GetParent(editor->m_hWnd), list()) << "editors are children of the list";
      }
    }
    EXPECT_EQ(GetFocus(), list()) << "the focus stays in the list without auto focus";
    edit_open = ctrl_->m_pEdit != nullptr;
  }
  EXPECT_EQ(g_hooks.combo, 1) << "the combo was committed once, when the spin row was clicked";
}

TEST_F(InputTest, ClickingTheEditedRowCommitsAndRecreatesItsEditors) {
  add_kind_rows();
  click_row(kEdit);
  ASSERT_NE(ctrl_->m_pEdit, nullptr);
  // The user clicks into the edit, types at its end and clicks the row's label again.
  HWND edit = ctrl_->m_pEdit->m_hWnd;
  CRect r;
  GetClientRect(edit, &r);
  click(edit, POINT{r.right - 2, r.bottom / 2});
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(ctrl_->m_nControlItem, kEdit) << "the focus moving into the editor keeps it open";
  // End puts the caret behind the existing text wherever the click left it, so the character is
  // appended and not inserted in the middle.
  session_->key(VK_END).type("!").pump();
  // Clicking the row that is already being edited still runs the whole cycle: the text is stored,
  // the edit is deleted and a new one is made from the stored text. The old HWND and pointer are
  // dead after this line, which is why m_pEdit is read afresh below.
  click_row(kEdit);
  EXPECT_EQ(g_hooks.edit, 1);
  EXPECT_EQ(g_hooks.edits_deleted, 1);
  EXPECT_EQ(value_text(kEdit), "alpha!");
  ASSERT_NE(ctrl_->m_pEdit, nullptr) << "the row is edited again";
  CString text;
  ctrl_->m_pEdit->GetWindowText(text);
  EXPECT_EQ(text.str(), "alpha!");
  EXPECT_EQ(ctrl_->m_nControlItem, kEdit);
}

TEST_F(InputTest, ClickingBelowTheLastRowLeavesTheEditorsOpen) {
  add_kind_rows();
  click_row(kEdit);
  // The pointer is kept to show that the same object survives the click. Since a new edit could be
  // given the same address, the count of deleted edits is checked as well.
  CZelmorEdit* edit = ctrl_->m_pEdit;
  ASSERT_NE(edit, nullptr);
  CRect last, client;
  ctrl_->GetItemRect(kKindRows - 1, &last, LVIR_BOUNDS);
  ctrl_->GetClientRect(&client);
  ASSERT_LT(last.bottom + 10, client.bottom) << "the list needs room below its rows";
  click(list(), POINT{40, last.bottom + 10});
  EXPECT_EQ(ctrl_->m_pEdit, edit);
  EXPECT_EQ(ctrl_->m_nControlItem, kEdit);
  EXPECT_EQ(g_hooks.edit, 0);
  EXPECT_EQ(g_hooks.edits_deleted, 0);
}

// With auto focus the focus ends in the new editor once the click or key has been handled;
// without it no editor receives the focus. The browse button never receives it.
TEST_F(InputTest, AutoFocusMovesTheFocusIntoTheNewEditor) {
  // Down with nothing selected opens row 0, so a case driven by the key can only name the first
  // row, kEdit.
  const struct {
    const char* name;
    BOOL auto_focus;
    bool by_key;  // Down with no selection instead of a click
    int row;
    bool editor_focused;
  } cases[] = {
      {"click, auto focus", TRUE, false, kEdit, true},
      {"click, no auto focus", FALSE, false, kEdit, false},
      {"Down, auto focus", TRUE, true, kEdit, true},
      {"Down, no auto focus", FALSE, true, kEdit, false},
      {"click on a combo row, auto focus", TRUE, false, kCombo, true},
      {"click on a time row, auto focus", TRUE, false, kTime, true},
      {"click on a colour row, auto focus", TRUE, false, kColour, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list for each case clears the selection and the count of focus messages, which is
    // compared with exactly 1 or 0 below.
    make_list();
    add_kind_rows();
    ctrl_->m_bAutoFocusEditor = c.auto_focus;
    if (c.by_key) {
      ctrl_->SetFocus();
      key(VK_DOWN);
    } else {
      click_row(c.row);
    }
    ASSERT_EQ(ctrl_->m_nControlItem, c.row);
    // The edit is asked for first and the button last, so that a row with both is judged by its
    // edit. There is no branch for an address editor, so a case for that row would need one.
    CWnd* editor = ctrl_->m_pEdit       ? static_cast<CWnd*>(ctrl_->m_pEdit)
                   : ctrl_->m_pCombo    ? static_cast<CWnd*>(ctrl_->m_pCombo)
                   : ctrl_->m_pDateTime ? static_cast<CWnd*>(ctrl_->m_pDateTime)
                                        : static_cast<CWnd*>(ctrl_->m_pButton);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(holds_focus(editor->m_hWnd), c.editor_focused);
    // The message depends on the setting alone: the colour row gets one too, although its button
    // is then not given the focus.
    EXPECT_EQ(ctrl_->focus_messages, c.auto_focus ? 1 : 0);
    EXPECT_EQ(ctrl_->focus_messages_inside, 0) << "posted, not sent";
    if (!c.editor_focused) {
      EXPECT_EQ(GetFocus(), list());
    }
    EXPECT_EQ(ctrl_->m_nControlItem, c.row) << "the focus moving into the editor keeps it open";
  }
}

// ---------------------------------------------------------------------------------------------
// Keys

TEST_F(InputTest, UpAndDownMoveTheSelectionOneRowAndOpenItsEditors) {
  // A commit is expected only where the edited row changes. Up on the first row and Down on the
  // last one have nowhere to go, so they expect 0 and the open edit must survive. An editing or
  // focused value of -1 stands for no row.
  const struct {
    const char* name;
    Rows clicks;  // the first plain, the others with Ctrl held
    UINT key;
    Rows selected;
    int editing;
    int focused;
    int commits;
  } cases[] = {
      {"Down", {1}, VK_DOWN, {2}, 2, 2, 1},
      {"Up", {3}, VK_UP, {2}, 2, 2, 1},
      {"Up on the first row", {0}, VK_UP, {0}, 0, 0, 0},
      {"Down on the last row", {5}, VK_DOWN, {5}, 5, 5, 0},
      {"Up with no selection", {}, VK_UP, {}, -1, -1, 0},
      {"Down with no selection", {}, VK_DOWN, {0}, 0, 0, 0},
      // Rows 2 and 4 selected, the editors on 4: Down moves from 2 and leaves 4 selected.
      {"Down with two rows selected", {2, 4}, VK_DOWN, {3, 4}, 3, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_list();
    add_edit_rows(6);
    ctrl_->SetFocus();
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      if (i == 0) click_row(c.clicks[i]);
      else ctrl_click_row(c.clicks[i]);
    }
    // The table's only case with two clicks uses rows 2 and 4, and that pair is written out here.
    // Another case with several clicks needs this line changed too.
    ASSERT_EQ(selected_rows(), c.clicks.empty() ? Rows{} : (c.clicks.size() == 1 ? c.clicks : Rows{2, 4}));
    // The clicks that set up the selection can commit on their own, as when the editors go from
    // row 2 to row 4. Counting starts here so that only the key's effect is measured.
    g_hooks = HookCounts{};
    key(c.key);
    EXPECT_EQ(selected_rows(), c.selected);
    EXPECT_EQ(ctrl_->m_nControlItem, c.editing);
    // With no expected row the focused row is not looked at, as for Up without a selection.
    if (c.focused >= 0) {
      EXPECT_EQ(focused_row(), c.focused);
    }
    EXPECT_EQ(g_hooks.edit, c.commits);
    EXPECT_EQ(g_hooks.edits_deleted, c.commits) << "editors are re-made only when the row changes";
    EXPECT_EQ(ctrl_->m_pEdit != nullptr, c.editing >= 0);
    EXPECT_EQ(GetFocus(), list());
  }
  // An empty list has no row to move to.
  make_list();
  // An empty list has neither a selection nor a first row to fall back on, so Down must leave it
  // without a row being edited.
  ctrl_->SetFocus();
  key(VK_DOWN);
  EXPECT_EQ(ctrl_->m_nControlItem, -1);
  EXPECT_EQ(ctrl_->GetItemCount(), 0);
}

TEST_F(InputTest, DownPastTheVisibleRowsScrollsTheNewRowIntoView) {
  add_edit_rows(40);
  // This counts the rows that fit whole in the list. With fewer than 30 of them, row 30 can't be
  // reached from row 0 without scrolling.
  int per_page = static_cast<int>(ctrl_->SendMessage(LVM_GETCOUNTPERPAGE));
  ASSERT_LT(per_page, 30);
  click_row(0);
  // The keys are queued together and handled in one pump. Each of the 30 presses leaves a row
  // whose edit is open, hence the 30 commits checked at the end.
  for (int i = 0; i < 30; ++i) session_->key(VK_DOWN);
  session_->pump();
  EXPECT_EQ(selected_rows(), Rows{30});
  EXPECT_EQ(ctrl_->m_nControlItem, 30);
  // The row whose editors open is brought into view at the bottom: its edit, taller than a
  // row, may take one row more.
  int top = ctrl_->GetTopIndex();
  // With 12 rows to a page, row 30 is in view when the top row is at least 19, and the bounds
  // below allow 19 or 20. A larger value would mean that the list scrolled further than the row
  // needed.
  EXPECT_GT(top + per_page, 30);
  EXPECT_GE(top, 30 - per_page + 1);
  EXPECT_LE(top, 30 - per_page + 2);
  EXPECT_EQ(g_hooks.edit, 30);
}

// The right arrow moves the focus into the live editor that the selected row's primary class
// names.
TEST_F(InputTest, RightMovesTheFocusIntoTheRowsEditor) {
  // Several rows have two live editors, and the target tells which one wins: the file and folder
  // rows go to their edit rather than the browse button, the spin row to its edit rather than the
  // arrows.
  const struct {
    int row;
    const char* target;
  } cases[] = {
      {kFont, "button"}, {kColour, "button"}, {kFile, "edit"}, {kFolder, "edit"},
      {kTime, "date"},   {kCombo, "combo"},   {kIP, "ip"},     {kSpin, "edit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    make_list();
    add_kind_rows();
    click_row(c.row);
    // Without auto focus the click leaves the focus in the list, and the key has to arrive there
    // to be passed on to an editor.
    ASSERT_EQ(GetFocus(), list());
    key(VK_RIGHT);
    std::string target = c.target;
    CWnd* editor = target == "button"  ? static_cast<CWnd*>(ctrl_->m_pButton)
                   : target == "edit"  ? static_cast<CWnd*>(ctrl_->m_pEdit)
                   : target == "date"  ? static_cast<CWnd*>(ctrl_->m_pDateTime)
                   : target == "combo" ? static_cast<CWnd*>(ctrl_->m_pCombo)
                                       : static_cast<CWnd*>(ctrl_->m_pIPAddress);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(holds_focus(editor->m_hWnd)) << "focus went to " << GetFocus();
    EXPECT_EQ(ctrl_->m_nControlItem, c.row) << "the editors stay open";
  }
}

TEST_F(InputTest, RightAfterEndToARowOfAnotherKindDoesNothing) {
  add_kind_rows();
  add_edit_rows(30);
  int last = add_row("Last", "True");
  ctrl_->AttachComboBox(last, RUNTIME_CLASS(CountingCombo), 0);
  // Wider columns give the list something to scroll sideways.
  ctrl_->SetColumnWidth(1, 600);
  session_->pump();
  click_row(kEdit);
  CZelmorEdit* edit = ctrl_->m_pEdit;
  ASSERT_NE(edit, nullptr);
  // The list handles End itself, which splits the two notions of a current row: the selection is
  // now on the last row, a combo row, while the open edit still belongs to kEdit. No live editor
  // fits the selected row's kind, and that is the state the right arrow is tried in.
  key(VK_END);
  ASSERT_EQ(selected_rows(), Rows{last}) << "the list moves the selection itself";
  ASSERT_EQ(ctrl_->m_pEdit, edit) << "and leaves the editors alone";
  // Both positions are read after End, since that key and the opening of the edit have scrolled
  // the list already. Only a change made by the right arrow may show up below.
  int top = ctrl_->GetTopIndex();
  int left = sideways(*ctrl_);  // the edit's value cell was brought into view when it opened
  key(VK_RIGHT);
  EXPECT_EQ(GetFocus(), list());
  EXPECT_EQ(ctrl_->m_pEdit, edit);
  EXPECT_EQ(ctrl_->m_nControlItem, kEdit);
  EXPECT_EQ(ctrl_->GetTopIndex(), top);
  EXPECT_EQ(sideways(*ctrl_), left) << "no sideways scroll";
  // Without live editors the key is the list's own: it scrolls sideways.
  ctrl_->DestroyEditors();
  key(VK_RIGHT);
  EXPECT_GT(sideways(*ctrl_), left);
}

// ---------------------------------------------------------------------------------------------
// Scrolling, resizing, the wheel and the column drag

TEST_F(InputTest, ScrollingResizingTheWheelAndAColumnDragCommitAndClose) {
  // The three states take different paths to the same end: nothing to close, editors open with the
  // focus in the list, and the focus inside the edit that is about to be destroyed.
  enum class Focus { kNoEditors, kList, kEditor };
  struct Action {
    const char* name;
    std::function<void(InputTest&)> act;
    std::function<void(InputTest&)> check;  // the default processing still happened
  };
  const Action actions[] = {
      {"scroll bar arrow",
       [](InputTest& t) {
         // The vertical scroll bar lies outside the client area, so a point 8 pixels past its
         // right edge is on the bar, and 8 pixels above its bottom edge is on the down arrow.
         CRect client;
         t.ctrl_->GetClientRect(&client);
         t.click(t.list(), POINT{client.right + 8, client.bottom - 8});
       },
       [](InputTest& t) { EXPECT_EQ(t.ctrl_->GetTopIndex(), 1); }},
      {"WM_VSCROLL", [](InputTest& t) { t.ctrl_->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); },
       [](InputTest& t) { EXPECT_EQ(t.ctrl_->GetTopIndex(), 1); }},
      {"WM_HSCROLL", [](InputTest& t) { t.ctrl_->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0); },
       [](InputTest& t) { EXPECT_GT(sideways(*t.ctrl_), 0); }},
      {"wheel", [](InputTest& t) { t.session_->wheel(t.list(), -WHEEL_DELTA).pump(); },
       [](InputTest& t) { EXPECT_EQ(t.ctrl_->GetTopIndex(), 3); }},
      {"resize", [](InputTest& t) { t.ctrl_->MoveWindow(10, 10, 300, 250); },
       [](InputTest& t) {
         CRect r;
         t.ctrl_->GetWindowRect(&r);
         EXPECT_EQ(r.Height(), 250);
       }},
      {"divider drag",
       [](InputTest& t) {
         // The divider is at the right edge of the first header item, which is 150 pixels wide
         // here. Dragging it 30 pixels to the right must give the 180 checked below, so closing
         // the editors may not swallow the press.
         RECT item{};
         SendMessage(t.header(), HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
         POINT divider{item.right, (item.bottom - item.top) / 2};
         POINT moved{item.right + 30, divider.y};
         t.session_->advance(1000).press_left(t.header(), divider).move_to(t.header(), moved);
         t.session_->release_left(t.header(), moved).pump();
       },
       [](InputTest& t) { EXPECT_EQ(t.ctrl_->GetColumnWidth(0), 180) << "the drag proceeds"; }},
  };
  for (const Action& a : actions) {
    // Every action runs in all three focus states on a new list, 18 runs in all, so no scroll
    // position or column width carries over from one to the next.
    for (Focus focus : {Focus::kNoEditors, Focus::kList, Focus::kEditor}) {
      SCOPED_TRACE(testing::Message() << a.name << ", focus " << static_cast<int>(focus));
      make_list();
      add_kind_rows();
      add_edit_rows(30);
      ctrl_->SetColumnWidth(0, 150);
      ctrl_->SetColumnWidth(1, 600);  // room to scroll sideways
      session_->pump();
      g_hooks = HookCounts{};
      if (focus != Focus::kNoEditors) {
        click_row(kClosing);
        ASSERT_NE(ctrl_->m_pEdit, nullptr);
        // The text is set straight into the edit's window and is not yet the row's value. Finding
        // it in the row later shows that it was read before the edit was destroyed.
        ctrl_->m_pEdit->SetWindowText("changed");
        if (focus == Focus::kEditor) {
          // Destroying an edit that has the focus also makes it lose the focus, a second reason to
          // commit and close. The counts of exactly 1 below hold only if the closing does not run
          // twice.
          click(ctrl_->m_pEdit->m_hWnd, POINT{4, 4});
          ASSERT_EQ(GetFocus(), ctrl_->m_pEdit->m_hWnd);
        }
      } else {
        ctrl_->SetFocus();
      }
      a.act(*this);
      session_->pump();
      // Closing the editors must not use up the message, so the scroll, size or width it asked for
      // is checked before the editors are.
      a.check(*this);
      EXPECT_EQ(ctrl_->m_pEdit, nullptr);
      EXPECT_EQ(ctrl_->m_nControlItem, -1) << "the editors do not come back by themselves";
      if (focus == Focus::kNoEditors) {
        EXPECT_EQ(g_hooks.edit, 0);
        continue;
      }
      EXPECT_EQ(g_hooks.edit, 1) << "committed once";
      EXPECT_EQ(g_hooks.edits_deleted, 1);
      EXPECT_EQ(value_text(kClosing), "changed");
      EXPECT_EQ(selected_rows(), Rows{kClosing}) << "the row stays selected";
    }
  }
}

TEST_F(InputTest, ClickingTheSpinArrowsLeavesTheEditorsOpen) {
  add_kind_rows();
  click_row(kSpin);
  ASSERT_NE(ctrl_->m_pSpin, nullptr);
  CZelmorEdit* edit = ctrl_->m_pEdit;
  HWND spin = ctrl_->m_pSpin->m_hWnd;
  CRect r;
  GetClientRect(spin, &r);
  // A point 2 pixels from the top is in the upper half of the spin, its up arrow. Pressing it
  // makes the spin send scroll messages to its parent, the list, which closes its editors on its
  // own scrolling but must not do so here.
  click(spin, POINT{r.Width() / 2, 2});  // the up arrow
  click(spin, POINT{r.Width() / 2, 2});
  EXPECT_EQ(g_hooks.edit, 0);
  ASSERT_EQ(ctrl_->m_nControlItem, kSpin);
  ASSERT_EQ(ctrl_->m_pEdit, edit);
  CString text;
  edit->GetWindowText(text);
  EXPECT_EQ(text.str(), "7") << "the spin stepped its buddy";
  EXPECT_EQ(GetFocus(), edit->m_hWnd) << "the spin hands the focus to its buddy";
  // Its scroll messages are ignored however they arrive; other windows' are not.
  ctrl_->SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(spin));
  // The message's lParam carries the window of the control that scrolls, and is 0 for the list's
  // own scroll bar. That is how this message differs from the WM_VSCROLL that closes the editors
  // in the scrolling test.
  EXPECT_EQ(ctrl_->m_nControlItem, kSpin);
  EXPECT_EQ(ctrl_->GetTopIndex(), 0);
}

// ---------------------------------------------------------------------------------------------
// Focus and the end of the window

TEST_F(InputTest, LosingTheDesktopsFocusKeepsTheEditorsOpen) {
  add_kind_rows();
  click_row(kEdit);
  CZelmorEdit* edit = ctrl_->m_pEdit;
  ASSERT_NE(edit, nullptr);
  // Here the focus goes to no window of the program, unlike a move to another control, so the user
  // can come back and go on editing. The unchanged pointer and the zero commits show that nothing
  // was closed and opened again.
  session_->app_focus(false).pump();
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(ctrl_->m_pEdit, edit);
  EXPECT_EQ(ctrl_->m_nControlItem, kEdit);
  EXPECT_EQ(g_hooks.edit, 0);
  session_->app_focus(true).pump();
  EXPECT_EQ(GetFocus(), list());
  EXPECT_EQ(ctrl_->m_pEdit, edit);
}

TEST_F(InputTest, TheFocusLeavingForAnotherControlCommitsAndCloses) {
  add_kind_rows();
  HWND other = CreateWindowEx(0, "Button", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 350, 10, 60, 24, parent_.m_hWnd,
                              reinterpret_cast<HMENU>(1), nullptr, nullptr);
  click_row(kEdit);
  ctrl_->m_pEdit->SetWindowText("beta");
  // The button is a sibling of the list and not a child of it, so the focus really leaves. The
  // list itself had the focus until now, which shows that the edit need not hold it for its text
  // to be stored.
  click(other, POINT{5, 5});
  EXPECT_EQ(GetFocus(), other);
  EXPECT_EQ(ctrl_->m_pEdit, nullptr);
  EXPECT_EQ(g_hooks.edit, 1);
  EXPECT_EQ(value_text(kEdit), "beta");
}

TEST_F(InputTest, TheEndOfTheWindowDestroysTheEditorsWithoutACommit) {
  add_kind_rows();
  click_row(kEdit);
  ASSERT_NE(ctrl_->m_pEdit, nullptr);
  ctrl_->m_pEdit->SetWindowText("lost");
  // The window that is about to go holds the focus, so losing it during the teardown is one more
  // way in which a commit could start by mistake.
  ASSERT_EQ(GetFocus(), list());
  parent_.DestroyWindow();
  // The text is dropped, but the edit object must still be freed, once. The list object outlives
  // its window, so its members can be read here and must no longer point at the editor.
  EXPECT_EQ(g_hooks.edit, 0);
  EXPECT_EQ(g_hooks.edits_deleted, 1);
  EXPECT_EQ(ctrl_->m_pEdit, nullptr);
  EXPECT_EQ(ctrl_->m_nControlItem, -1);
}

}  // namespace
