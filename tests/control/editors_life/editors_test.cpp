// The editors' life as a user sees it: a click opens a row's editors over its value cell,
// leaving the row copies their value back, and they close when the focus leaves them or the
// window ends.
#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "fixture.h"
#include "platform/gdi/gdi.h"

namespace editors_life {
namespace {

// The tests loop from kCombo to kAddress and index kEditorNames by these values, so a new editor
// goes inside that range, gets a name at the same position, and needs a case in both switches
// below.
enum Editor { kCombo, kEdit, kSpin, kButton, kDate, kAddress };
const char* const kEditorNames[] = {"combo", "edit", "spin", "button", "date", "address"};

// Reads the list's own pointer for that editor, so null stands for "not open". The return after
// the switch serves only a value outside the enum.
CWnd* editor_of(CZelmorCtrl& list, Editor which) {
  switch (which) {
    case kCombo: return list.m_pCombo;
    case kEdit: return list.m_pEdit;
    case kSpin: return list.m_pSpin;
    case kButton: return list.m_pButton;
    case kDate: return list.m_pDateTime;
    case kAddress: return list.m_pIPAddress;
  }
  return nullptr;
}

// The back-links of a live editor, as (owner, row).
std::pair<CZelmorCtrl*, int> back_links(CZelmorCtrl& list, Editor which) {
  // The pointer is followed without a null check, so the caller must first know that this editor
  // is open. The click test asserts that before it asks.
  switch (which) {
    case kCombo: return {list.m_pCombo->m_pListCtrl, list.m_pCombo->m_nItem};
    case kEdit: return {list.m_pEdit->m_pListCtrl, list.m_pEdit->m_nItem};
    case kSpin: return {list.m_pSpin->m_pListCtrl, list.m_pSpin->m_nItem};
    case kButton: return {list.m_pButton->m_pListCtrl, list.m_pButton->m_nItem};
    case kDate: return {list.m_pDateTime->m_pListCtrl, list.m_pDateTime->m_nItem};
    case kAddress: return {list.m_pIPAddress->m_pListCtrl, list.m_pIPAddress->m_nItem};
  }
  return {nullptr, -1};
}

// Asks for both halves of the closed state: all six pointers null and m_nControlItem at -1. One
// pointer left set, or a row number left behind, gives false.
bool no_editors(CZelmorCtrl& list) {
  for (int e = kCombo; e <= kAddress; ++e) {
    if (editor_of(list, static_cast<Editor>(e))) return false;
  }
  return list.m_nControlItem == -1;
}

// One editor a row is expected to open. A rect.bottom of 0 marks a bottom edge the loop can't know
// beforehand; the case's own check then compares it.
struct Placed {
  Editor editor;
  CRect rect;  // as created, in the list's client coordinates
  UINT id;
};

// The rows are clicked one after another without being rebuilt, so each click must also close what
// the row before it opened. For each row the loop goes through all six kinds of editor, which
// catches one that is open but shouldn't be as well as one that is missing.
TEST_F(EditorsLife, ClickOpensEditorsOverTheValueCell) {
  struct Case {
    Row row;
    // The editors expected, from the row's bounds.
    std::function<std::vector<Placed>(const CRect&)> placed;
    // Left empty by a case with nothing more to test; the loop calls it only when it is set.
    std::function<void()> check = nullptr;
  };
  // The bottom edge for editors that are at least 20 pixels high. A row with top 40 and height 17
  // gives 60, while one of height 24 gives 64.
  auto tall = [](const CRect& it) { return it.top + std::max(20, it.Height()); };
  const int w = 24;  // TestButton's width
  const Case cases[] = {
      {kEditRow,
       [&](const CRect& it) {
         // The value cell is the second of two columns of 150 pixels, so it runs from 150 to 300.
         return std::vector<Placed>{{kEdit, {150, it.top, 300, tall(it)}, 101}};
       },
       [&] {
         CString text;
         list_.m_pEdit->GetWindowText(text);
         EXPECT_STREQ(text, "alpha");
         EXPECT_EQ(made_for(list_.m_pEdit)->ex_style & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
         // The first style is the one recorded at creation, the second the one the window has now;
         // nothing may have altered it in between.
         EXPECT_EQ(made_for(list_.m_pEdit)->style, list_.m_pEdit->GetWindowStyle());
       }},
      {kComboRow,
       [&](const CRect& it) {
         // A combo box's creation height includes its dropped list, hence 100 pixels below the
         // row's top and not the height of the row.
         return std::vector<Placed>{{kCombo, {150, it.top, 300, it.top + 100}, 100}};
       },
       [&] {
         CString text;
         list_.m_pCombo->GetWindowText(text);
         EXPECT_STREQ(text, "Banana");
       }},
      {kSpinRow,
       [&](const CRect& it) {
         // The spin is created with no width, from 300 to 300. The record keeps that rectangle,
         // while the check below reads where the window sits afterwards.
         return std::vector<Placed>{{kEdit, {150, it.top, 300, tall(it)}, 101},
                                    {kSpin, {300, it.top, 300, tall(it)}, 102}};
       },
       [&] {
         // Once it is the edit's buddy, the spin sits in the edit's right end.
         CRect spin = rect_in_list(list_.m_pSpin);
         CRect edit = rect_in_list(list_.m_pEdit);
         EXPECT_GT(spin.Width(), 0);
         EXPECT_EQ(spin.right, 300);
         EXPECT_EQ(edit.right, spin.left);
         EXPECT_EQ(list_.m_pSpin->m_pEdit, list_.m_pEdit);
         EXPECT_EQ(reinterpret_cast<HWND>(list_.m_pSpin->SendMessage(UDM_GETBUDDY)), list_.m_pEdit->m_hWnd);
       }},
      {kPathRow,
       [&](const CRect& it) {
         // With w at 24 the edit takes 150 to 276 and the button 276 to 300, so the two share the
         // cell without overlapping.
         return std::vector<Placed>{{kEdit, {150, it.top, 300 - w, tall(it)}, 101},
                                    {kButton, {300 - w, it.top, 300, tall(it)}, 103}};
       },
       [&] {
         EXPECT_EQ(list_.m_pEdit->m_pButton, list_.m_pButton);
         EXPECT_EQ(list_.m_pButton->m_pEdit, list_.m_pEdit);
         // GetOwner falls back to the parent when no owner was set, and the parent here is the
         // list, so this holds only if the edit was made the owner.
         EXPECT_EQ(list_.m_pButton->GetOwner(), list_.m_pEdit);
         CString caption;
         list_.m_pButton->GetWindowText(caption);
         EXPECT_STREQ(caption, "...");
       }},
      {kColourRow,
       [&](const CRect& it) {
         return std::vector<Placed>{{kButton, {300 - w, it.top, 300, it.bottom}, 103}};
       },
       [&] { EXPECT_EQ(list_.m_pButton->GetColor(), RGB(0x12, 0xAB, 0xCD)); }},
      {kFontRow,
       [&](const CRect& it) {
         return std::vector<Placed>{{kButton, {300 - w, it.top, 300, it.bottom}, 103}};
       },
       [&] {
         LOGFONT font{};
         list_.m_pButton->GetLogFont(&font);
         EXPECT_STREQ(font.lfFaceName, "Serif");
         EXPECT_EQ(font.lfHeight, -12);
       }},
      {kDateRow,
       [&](const CRect& it) {
         return std::vector<Placed>{{kDate, {150, it.top, 300, it.bottom}, 105}};
       },
       [&] {
         SYSTEMTIME shown{};
         // A failed ASSERT inside a lambda leaves just the lambda: the comparison below is
         // skipped, but the loop goes on with the next row.
         ASSERT_EQ(list_.m_pDateTime->SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown)), GDT_VALID);
         // SYSTEMTIME is eight 16-bit fields without padding, so comparing bytes compares each
         // field, the day of the week and the milliseconds included.
         EXPECT_EQ(std::memcmp(&shown, &kStoredTime, sizeof shown), 0);
       }},
      {kTimeRow,
       [&](const CRect& it) {
         return std::vector<Placed>{{kDate, {150, it.top, 300, it.bottom}, 105}};
       },
       [&] { EXPECT_NE(made_for(list_.m_pDateTime)->style & DTS_TIMEFORMAT, 0u); }},
      {kAddressRow,
       [&](const CRect& it) {
         return std::vector<Placed>{{kAddress, {150, it.top, 300, it.bottom}, 106}};
       },
       [&] {
         DWORD address = 0;
         EXPECT_EQ(list_.m_pIPAddress->SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)), 4);
         EXPECT_EQ(address, 0x01020304u);
       }},
      {kQuietRow,
       [&](const CRect& it) {
         // The button's bottom is given as 0 because it depends on the height of the combo's
         // closed field, which is known only once the combo exists.
         return std::vector<Placed>{{kCombo, {150, it.top, 300 - w, it.top + 100}, 100},
                                    {kButton, {300 - w, it.top, 300, 0}, 103}};
       },
       [&] {
         // The button reaches down to the combo's selection field, not its dropped list.
         CRect field = rect_in_list(list_.m_pCombo);
         // The window rectangle of a closed combo covers its selection field, so it must end above
         // the 100 pixels asked for at creation.
         EXPECT_LT(field.bottom, item_rect(kQuietRow).top + 100);
         EXPECT_EQ(made_for(list_.m_pButton)->rect.bottom, field.bottom);
         EXPECT_EQ(list_.m_pCombo->m_pButton, list_.m_pButton);
         EXPECT_EQ(list_.m_pButton->m_pCombo, list_.m_pCombo);
         EXPECT_EQ(list_.m_pButton->GetOwner(), list_.m_pCombo);
         EXPECT_EQ(list_.m_pButton->m_pEdit, nullptr);
         CString text;
         list_.m_pCombo->GetWindowText(text);
         EXPECT_STREQ(text, "Cherry");
       }},
      {kPlainRow, [](const CRect&) { return std::vector<Placed>{}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    click_row(c.row);
    EXPECT_EQ(list_.GetSelectedItem(), c.row);
    std::vector<Placed> expected = c.placed(item_rect(c.row));
    // The plain row expects no editors, and the list must then hold -1 and not the number of the
    // clicked row.
    EXPECT_EQ(list_.m_nControlItem, expected.empty() ? -1 : c.row);
    for (int e = kCombo; e <= kAddress; ++e) {
      auto which = static_cast<Editor>(e);
      SCOPED_TRACE(kEditorNames[e]);
      CWnd* editor = editor_of(list_, which);
      auto wanted = std::find_if(expected.begin(), expected.end(), [&](const Placed& p) { return p.editor == which; });
      if (wanted == expected.end()) {
        EXPECT_EQ(editor, nullptr);
        continue;
      }
      // These two assertions stand in the test's own body, so a failure ends the whole test before
      // a null pointer is followed below.
      ASSERT_NE(editor, nullptr);
      const Made* made = made_for(editor);
      ASSERT_NE(made, nullptr);
      CRect want = wanted->rect;
      if (want.bottom == 0) want.bottom = made->rect.bottom;  // checked by the case
      EXPECT_EQ(made->rect, want);
      EXPECT_EQ(made->id, wanted->id);
      EXPECT_EQ(made->parent, list_.m_hWnd);
      // The cast gives both pairs the same type, with an int as the second member and not a Row.
      EXPECT_EQ(back_links(list_, which), std::make_pair(&list_, static_cast<int>(c.row)));
      EXPECT_EQ(reinterpret_cast<HFONT>(editor->SendMessage(WM_GETFONT)), static_cast<HFONT>(list_.m_Font));
    }
    if (c.check) c.check();
    // The focus stays in the list: m_bAutoFocusEditor is FALSE.
    EXPECT_EQ(CWnd::GetFocus(), &list_);
  }
}

TEST_F(EditorsLife, AutoFocusPutsTheFocusInTheNewEditor) {
  // Each test gets a fixture object of its own, so the flag needn't be put back.
  list_.m_bAutoFocusEditor = TRUE;
  click_row(kEditRow);
  ASSERT_NE(list_.m_pEdit, nullptr);
  EXPECT_EQ(CWnd::GetFocus(), list_.m_pEdit);
  // The edit holds the focus when this click closes it, so the focus has to come back to the list
  // and stay there although the flag is still set.
  click_row(kColourRow);  // a button never takes it
  EXPECT_EQ(CWnd::GetFocus(), &list_);
}

// Each case opens a row, acts on its editors as a user, then clicks the plain row; the commit
// stores the value and calls the hook once, or stores nothing.
TEST_F(EditorsLife, LeavingTheRowCommitsItsEditor) {
  // After click_row the focus is in the list; the right arrow moves it into the row's editor, so
  // that the keys that follow reach the editor.
  auto focus_editor = [&] { host().key(VK_RIGHT).pump(); };
  auto last_field = [&] {
    CWnd* field = list_.m_pIPAddress->GetWindow(GW_CHILD);
    while (field && field->GetWindow(GW_HWNDNEXT)) field = field->GetWindow(GW_HWNDNEXT);
    click_into(field);
    host().key(VK_END).pump();
  };
  // `hooks` names just the counters expected to be 1. The others stay at their defaults, so {}
  // stands for a row that is left without any hook call.
  struct Case {
    const char* what;
    Row row;
    std::function<void()> before;  // before the row is opened
    std::function<void()> act;     // while its editors are open
    const char* text;
    HookCounts hooks;
    std::function<void()> check = nullptr;
  };
  auto nothing = [] {};
  const Case cases[] = {
      {"typed into the edit",
       kEditRow,
       nothing,
       [&] {
         focus_editor();
         host().key(VK_END).type("!").pump();
       },
       "alpha!",
       {.edit = 1}},
      {"spin stepped up",
       kSpinRow,
       nothing,
       [&] {
         CRect spin;
         list_.m_pSpin->GetClientRect(&spin);
         // Two pixels below the top is inside the upper arrow, so one click steps 42 to 43.
         host().click(list_.m_pSpin->m_hWnd, CPoint(spin.CenterPoint().x, 2)).pump();
       },
       "43",
       {.edit = 1}},
      {"next combo entry",
       kComboRow,
       nothing,
       [&] {
         focus_editor();
         host().key(VK_DOWN).pump();
       },
       "Cherry",
       {.combo = 1}},
      {"date left alone",
       kDateRow,
       [&] { list_.SetItemText(kDateRow, 1, "stale"); },
       nothing,
       "03/05/24",
       {.date = 1},
       [&] {
         // The cell's text was overwritten with "stale" before the row was opened, so "03/05/24"
         // shows that leaving wrote the text again from the date. The stored time itself must come
         // through unchanged.
         SYSTEMTIME stored{};
         list_.GetItemDateTime(kDateRow, stored);
         EXPECT_EQ(std::memcmp(&stored, &kStoredTime, sizeof stored), 0);
       }},
      {"address field typed",
       kAddressRow,
       nothing,
       [&] {
         last_field();
         // The caret stands behind the 4, so the field becomes 49, which is 0x31 in the last byte
         // of the value checked below.
         host().type("9").pump();
       },
       "1.2.3.49",
       {.ip = 1},
       [&] { EXPECT_EQ(list_.GetItemIPAddress(kAddressRow), 0x01020331u); }},
      {"address field emptied",
       kAddressRow,
       nothing,
       [&] {
         last_field();
         host().key(VK_BACK).pump();
       },
       "1.2.3.4",
       {},
       [&] { EXPECT_EQ(list_.GetItemIPAddress(kAddressRow), 0x01020304u); }},
      {"colour chosen",
       kColourRow,
       nothing,
       [&] { list_.m_pButton->SetColor(RGB(1, 2, 0xEF)); },
       "&0102EF",
       {.button = 1},
       [&] { EXPECT_EQ(list_.GetItemColor(kColourRow), RGB(1, 2, 0xEF)); }},
      {"font stored again",
       kFontRow,
       [&] { list_.SetItemText(kFontRow, 1, "stale"); },
       nothing,
       "Serif",
       {.button = 1}},
      // A font row's value is the row's own font (the font dialog stores a choice there); the
      // button's copy never overwrites it.
      {"font of the row, not the button's copy",
       kFontRow,
       nothing,
       [&] {
         LOGFONT other{};
         std::strcpy(other.lfFaceName, "Mono");
         list_.m_pButton->SetLogFont(&other);
       },
       "Serif",
       {.button = 1}},
      {"font the program set while the row is open",
       kFontRow,
       nothing,
       [&] {
         // Unlike the case before, this sets the font of the row and not of the button, so the
         // commit must write the new face name.
         LOGFONT other{};
         std::strcpy(other.lfFaceName, "Mono");
         list_.SetItemFont(kFontRow, &other);
       },
       "Mono",
       {.button = 1}},
      {"button alone",
       kOpaqueRow,
       nothing,
       nothing,
       "opaque",
       {},
       [&] { EXPECT_EQ(list_.GetItemOpaque(kOpaqueRow), 7u); }},
      {"combo beside a button",
       kQuietRow,
       nothing,
       [&] {
         focus_editor();
         host().key(VK_UP).pump();
       },
       "Banana",
       {.combo = 1}},
      {"edit without a window",
       kBrokenRow,
       nothing,
       [&] {
         // The editor object exists although it has no window, and the list still counts the row
         // as open. Leaving it must clear that state without storing anything.
         ASSERT_NE(list_.m_pEdit, nullptr);
         EXPECT_EQ(list_.m_pEdit->GetSafeHwnd(), nullptr);
         EXPECT_EQ(list_.m_nControlItem, kBrokenRow);
       },
       "broken",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Earlier cases have changed values and may have edited this same row, so the rows are rebuilt
    // and the counters cleared before each one.
    make_rows();
    g_hooks = HookCounts{};
    // Must come before the click: these steps prepare what the row holds when its editors open.
    c.before();
    click_row(c.row);
    c.act();
    // Shows that acting on the editor stored nothing yet, so the calls counted below come from the
    // click that leaves the row.
    EXPECT_EQ(g_hooks.total(), 0) << "committed before the row was left";
    click_row(kPlainRow);
    EXPECT_STREQ(list_.GetItemText(c.row, 1), c.text);
    EXPECT_EQ(g_hooks.edit, c.hooks.edit);
    EXPECT_EQ(g_hooks.combo, c.hooks.combo);
    EXPECT_EQ(g_hooks.date, c.hooks.date);
    EXPECT_EQ(g_hooks.ip, c.hooks.ip);
    EXPECT_EQ(g_hooks.button, c.hooks.button);
    EXPECT_TRUE(no_editors(list_));
    if (c.check) c.check();
  }
}

TEST_F(EditorsLife, ClosingTheWindowCommitsNothing) {
  click_row(kEditRow);
  ASSERT_NE(list_.m_pEdit, nullptr);
  // A value the user changed while the focus is back in the list.
  list_.m_pEdit->SetWindowText("changed");
  ASSERT_EQ(CWnd::GetFocus(), &list_);
  // Closing the parent destroys the list's window too. The C++ object list_ belongs to the fixture
  // and outlives it, so its members can still be read below.
  host().close(parent_.m_hWnd).pump();
  EXPECT_EQ(::IsWindow(list_.m_hWnd), FALSE);
  EXPECT_EQ(g_hooks.total(), 0);
  EXPECT_EQ(list_.m_pEdit, nullptr);
  EXPECT_EQ(list_.m_nControlItem, -1);
}

TEST_F(EditorsLife, LosingTheFocusClosesOnlyForAWindowOutsideTheEditors) {
  struct Case {
    const char* what;
    Row row;
    // A function and not a plain pointer, since the button and the calendar exist only after the
    // row has been opened.
    std::function<CWnd*()> new_focus;
    bool closes;
  };
  const Case cases[] = {
      {"browse button", kPathRow, [&] { return static_cast<CWnd*>(list_.m_pButton); }, false},
      {"no window", kEditRow, [] { return static_cast<CWnd*>(nullptr); }, false},
      {"open calendar", kDateRow,
       [&] {
         // The right arrow moves the focus into the date picker and F4 drops its calendar. The
         // calendar's handle can be had only while it is dropped.
         host().key(VK_RIGHT).key(VK_F4).pump();
         return CWnd::FromHandle(reinterpret_cast<HWND>(list_.m_pDateTime->SendMessage(DTM_GETMONTHCAL)));
       },
       false},
      {"another control", kEditRow, [&] { return &other_; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_rows();
    g_hooks = HookCounts{};
    click_row(c.row);
    // The date row has no edit, so there is nothing to type into.
    if (list_.m_pEdit) list_.m_pEdit->SetWindowText("typed");
    CWnd* focus = c.new_focus();
    // Had the calendar failed to open, the pointer would be null, and the case would pass for the
    // same reason as "no window".
    if (c.row == kDateRow) {
      ASSERT_NE(focus, nullptr);
    }
    // Calls the handler directly with the window named as the next focus, so the decision is
    // tested apart from real focus changes. The test after this one takes the way through a real
    // click.
    list_.HandleLoseFocus(focus);
    EXPECT_EQ(no_editors(list_), c.closes);
    EXPECT_EQ(g_hooks.total(), c.closes ? 1 : 0);
    if (c.closes) {
      EXPECT_STREQ(list_.GetItemText(c.row, 1), "typed");
    }
  }
}

TEST_F(EditorsLife, ClickingAnotherControlCommitsTheRow) {
  click_row(kEditRow);
  list_.m_pEdit->SetWindowText("typed");
  // The focus is still in the list and not in the edit at this point, so it is the list's loss of
  // focus that must lead to the commit.
  click_into(&other_);
  EXPECT_EQ(CWnd::GetFocus(), &other_);
  EXPECT_TRUE(no_editors(list_));
  EXPECT_STREQ(list_.GetItemText(kEditRow, 1), "typed");
  EXPECT_EQ(g_hooks.edit, 1);
}

TEST_F(EditorsLife, PrivateMessagesWithNothingToDo) {
  // Only a button is live: there is no editor to move the focus into.
  click_row(kColourRow);
  // Posted and not sent, so nothing happens until the queue is pumped.
  list_.PostMessage(WM_ZELMOR_FOCUSEDITOR);
  host().pump();
  EXPECT_EQ(CWnd::GetFocus(), &list_);
  EXPECT_NE(list_.m_pButton, nullptr);

  // No row selected: the editors stay as they are.
  click_row(kEditRow);
  // Leaving the colour row can already have called the button's hook, so counting starts again
  // here.
  g_hooks = HookCounts{};
  CZelmorEdit* edit = list_.m_pEdit;
  edit->SetWindowText("typed");
  // Index -1 applies the change to all items, so this clears the selection wherever it is, while
  // the editors stay open.
  list_.SetItemState(-1, 0, LVIS_SELECTED);
  list_.PostRecreateEditors();
  host().pump();
  // The same pointer and no hook call show that the editors were neither committed nor created
  // again. The typed text is still in the edit alone, as the cell keeps "alpha".
  EXPECT_EQ(list_.m_pEdit, edit);
  EXPECT_EQ(list_.m_nControlItem, kEditRow);
  EXPECT_EQ(g_hooks.total(), 0);
  EXPECT_STREQ(list_.GetItemText(kEditRow, 1), "alpha");
}

// An editor that holds the focus while the editors are destroyed loses it inside its own
// destruction; its kill-focus handler must neither commit a second time nor destroy again.
TEST_F(EditorsLife, FocusedEditorClosesOnceWhateverClosesIt) {
  struct Case {
    const char* what;
    std::function<void()> close;
    bool reopens;
  };
  const Case cases[] = {
      {"wheel", [&] { host().wheel(list_.m_hWnd, -120).pump(); }, false},
      {"scroll", [&] { list_.SendMessage(WM_VSCROLL, SB_LINEDOWN); }, false},
      {"resize", [&] { list_.MoveWindow(4, 4, 302, 300); }, false},
      {"divider drag",
       [&] {
         CRect first;
         HWND h = list_.m_ctrlHeader.m_hWnd;
         ::SendMessage(h, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
         // The right edge of the first header item is the divider; the drag takes it 20 pixels
         // further right, from 150 to 170.
         int x = first.right, y = first.CenterPoint().y;
         host().press_left(h, CPoint(x, y)).move_to(h, CPoint(x + 20, y)).release_left(h, CPoint(x + 20, y)).pump();
       },
       false},
      {"re-creation",
       [&] {
         list_.PostRecreateEditors();
         host().pump();
       },
       true},
  };
  // Five ways of closing run against both forms of the kill-focus handler, ten runs in all.
  for (bool destroy_directly : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (destroy_directly ? ", handler destroys" : ", handler commits"));
      // Undoes what an earlier case may have left: a height of 300 or a first column of 170. It
      // has to happen before the row is opened, because resizing or moving the divider closes the
      // editors.
      list_.MoveWindow(4, 4, 302, 340);
      list_.SendMessage(LVM_SETCOLUMNWIDTH, 0, 150);
      make_rows();
      host().pump();
      g_hooks = HookCounts{};
      // A static member read by the handler when the focus goes, so it must be set before anything
      // can close the edit.
      KeenEdit::destroy_directly = destroy_directly;
      click_row(kKeenRow);
      ASSERT_NE(list_.m_pEdit, nullptr);
      // The edit needs the real focus here; otherwise its destruction would send no kill-focus
      // message and the nested call wouldn't be tested.
      click_into(list_.m_pEdit);
      ASSERT_EQ(CWnd::GetFocus(), list_.m_pEdit);
      host().key(VK_END).type("!").pump();
      c.close();
      // Exactly one: zero would mean that the typed text was lost, two that the handler committed
      // again.
      EXPECT_EQ(g_hooks.edit, 1);
      EXPECT_STREQ(list_.GetItemText(kKeenRow, 1), "keen!");
      if (c.reopens) {
        ASSERT_NE(list_.m_pEdit, nullptr);
        CString text;
        list_.m_pEdit->GetWindowText(text);
        // The new edit must show the committed text, so the commit has to come before the editors
        // are created again.
        EXPECT_STREQ(text, "keen!");
        EXPECT_EQ(list_.m_nControlItem, kKeenRow);
      } else {
        EXPECT_TRUE(no_editors(list_));
      }
    }
  }
}

TEST_F(EditorsLife, ButtonHasNoPartnerOnceThePartnerIsGone) {
  // The path row pairs the button with an edit and the quiet row pairs it with a combo, which
  // covers both kinds of partner.
  for (Row row : {kPathRow, kQuietRow}) {
    SCOPED_TRACE(row);
    click_row(row);
    ASSERT_NE(list_.m_pButton, nullptr);
    list_.DestroyEditors();
    EXPECT_TRUE(no_editors(list_));
  }
  // TestButton counts each time its window is destroyed while a partner pointer is still set. The
  // total covers both rows.
  EXPECT_EQ(TestButton::destroyed_with_partner, 0);
}

// A letter moves the selection to the row it begins, leaving the editors of the colour row open.
TEST_F(EditorsLife, ButtonCommitsIntoTheRowItEdits) {
  struct Case {
    Row edited;
    char letter;
    Row selected;
    const char* edited_text;
  };
  // The two cases run in opposite directions: F moves the selection from the colour row to the
  // font row, and C moves it back the other way.
  for (const Case& c : {Case{kColourRow, 'F', kFontRow, "&0102EF"}, Case{kFontRow, 'C', kColourRow, "Serif"}}) {
    SCOPED_TRACE(c.edited);
    make_rows();
    g_hooks = HookCounts{};
    click_row(c.edited);
    ASSERT_NE(list_.m_pButton, nullptr);
    // Stored as text with red first and two hex digits for each part, so this becomes &0102EF.
    if (c.edited == kColourRow) list_.m_pButton->SetColor(RGB(1, 2, 0xEF));
    // The button's font isn't changed here, so the stale text is what makes the commit visible: it
    // must turn back into "Serif".
    if (c.edited == kFontRow) list_.SetItemText(kFontRow, 1, "stale");
    CString selected_text = list_.GetItemText(c.selected, 1);
    host().key(c.letter).pump();
    // Both must hold for the test to mean anything: the selected row and the edited row now
    // differ, so a commit that went by the selection would hit the wrong row.
    ASSERT_EQ(list_.GetSelectedItem(), c.selected);
    ASSERT_EQ(list_.m_nControlItem, c.edited);
    click_into(&other_);
    EXPECT_TRUE(no_editors(list_));
    EXPECT_STREQ(list_.GetItemText(c.edited, 1), c.edited_text);
    EXPECT_STREQ(list_.GetItemText(c.selected, 1), selected_text);
    EXPECT_EQ(g_hooks.button, 1);
  }
  // The last case committed a font while the colour row was selected. This looks at that row's
  // font itself, since its text alone wouldn't show a font stored there.
  LOGFONT font{};
  list_.GetItemFont(kColourRow, &font);
  EXPECT_STREQ(font.lfFaceName, "");
}

TEST_F(EditorsLife, DeletingTheEditedRowOrOneBeforeItClosesWithoutCommit) {
  struct Case {
    int deleted;
    bool closes;
  };
  // The path row is the one edited. The cases delete that row, one above it, which shifts its
  // number, and one below it, which doesn't.
  for (Case c : {Case{kPathRow, true}, Case{kEditRow, true}, Case{kColourRow, false}}) {
    SCOPED_TRACE(c.deleted);
    make_rows();
    g_hooks = HookCounts{};
    click_row(kPathRow);
    list_.m_pEdit->SetWindowText("typed");
    ASSERT_TRUE(list_.DeleteItem(c.deleted));
    EXPECT_EQ(no_editors(list_), c.closes);
    EXPECT_EQ(g_hooks.total(), 0);
    if (c.closes) {
      // Rows behind the deleted one have moved up, so each remaining row is searched for the typed
      // text and not just the old position.
      for (int row = 0; row < list_.GetItemCount(); ++row) EXPECT_STRNE(list_.GetItemText(row, 1), "typed");
    } else {
      EXPECT_EQ(list_.m_nControlItem, kPathRow);
    }
  }
}

// A row inserted at or above the edited row moves that row down: its editors follow it there,
// commit into it and close, as when the list scrolls; a row inserted below changes nothing.
TEST_F(EditorsLife, InsertingARowAboveTheEditedRowCommitsIntoTheMovedRow) {
  struct Case {
    int inserted;
    bool moves;
  };
  for (Case c : {Case{kPathRow, true}, Case{kEditRow, true}, Case{kColourRow, false}}) {
    SCOPED_TRACE(c.inserted);
    make_rows();
    g_hooks = HookCounts{};
    click_row(kPathRow);
    ASSERT_NE(list_.m_pEdit, nullptr);
    list_.m_pEdit->SetWindowText("typed");
    ASSERT_EQ(list_.InsertItem(c.inserted, "New"), c.inserted);
    // An insertion at the path row's own number also pushes it down, so both moving cases expect
    // it one row further on.
    int path_row = c.moves ? kPathRow + 1 : kPathRow;
    EXPECT_EQ(no_editors(list_), c.moves);
    if (!c.moves) {
      EXPECT_EQ(list_.m_nControlItem, kPathRow);
      click_row(kEditRow);  // leaving the row commits it
    }
    EXPECT_EQ(g_hooks.edit, 1);
    // The hook must be told the row's new number, not the one it had when its editors were opened.
    EXPECT_EQ(g_hooks.edit_row, path_row);
    EXPECT_STREQ(list_.GetItemText(path_row, 0), "Path");
    for (int row = 0; row < list_.GetItemCount(); ++row) {
      // Compares in both directions: the moved row must hold the typed text and no other row may,
      // the inserted one included.
      EXPECT_EQ(list_.GetItemText(row, 1) == "typed", row == path_row) << "row " << row;
    }
  }
}

// A date the picker cannot show (a year past 9999, up to the largest SYSTEMTIME holds, or no
// date at all) is shown as today's in the open picker; a row merely opened and left keeps its
// own value, and only a change the user makes replaces it.
TEST_F(EditorsLife, DateRowKeepsAValueThePickerCannotShowUnlessTheUserChangesIt) {
  const struct {
    const char* what;
    SYSTEMTIME stored;
    bool user_steps;
  } cases[] = {
      {"year 10000", {10000, 1, 6, 1, 12, 0, 0, 0}, false},
      {"year 30827", {30827, 12, 4, 31, 23, 59, 59, 999}, false},
      {"month 13", {2024, 13, 0, 5, 14, 7, 9, 0}, false},
      {"all zero", {}, false},
      {"year 10000 stepped by the user", {10000, 1, 6, 1, 12, 0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    make_rows();
    list_.SetItemDateTime(kDateRow, c.stored);
    click_row(kDateRow);
    ASSERT_NE(list_.m_pDateTime, nullptr);
    if (c.user_steps) {
      // Gives the picker the focus directly, so the up arrow steps the date shown and counts as a
      // change by the user.
      list_.m_pDateTime->SetFocus();
      host().key(VK_UP).pump();
    }
    click_row(kPlainRow);
    SYSTEMTIME back{};
    list_.GetItemDateTime(kDateRow, back);
    // The two sides are compared as truth values: the stored bytes must be the same if the user
    // did nothing and must differ if the user stepped the date.
    EXPECT_EQ(std::memcmp(&back, &c.stored, sizeof back) == 0, !c.user_steps);
    if (c.user_steps) {
      // The step starts from the date shown, which is today's and not the stored year 10000, so
      // the result is a year the picker can show.
      EXPECT_LE(back.wYear, 9999);
    }
  }
}

}  // namespace
}  // namespace editors_life
