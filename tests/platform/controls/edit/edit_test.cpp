// The single-line edit, driven through the headless host as a user types, clicks and copies.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/host/headless/headless_host.h"
#include "platform/window/testing.h"
#include "tests/support/parent_window.h"

namespace {

using support::text_of;
using zelmor::kCtrl;
using zelmor::kShift;

// Gives the start and end of the selection as byte offsets into the UTF-8 text; the two are equal
// when there is only a caret.
std::pair<DWORD, DWORD> selection(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// The x coordinate is the low word of the answer, taken as signed, so a character scrolled off to
// the left gives a negative number: 0xFFFB is -5, not 65531.
int x_of(HWND edit, int pos) { return static_cast<short>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, pos, 0))); }

class EditTest : public ::testing::Test {
 protected:
  void SetUp() override { zelmor::register_edit_class(); }

  // An edit 150 x 24 with a client edge, focused by a click.
  HWND make_edit(DWORD style = ES_AUTOHSCROLL, const char* text = "", int width = 150) {
    HWND edit = parent.child("Edit", text, style, RECT{10, 10, 10 + width, 34}, 101, WS_EX_CLIENTEDGE);
    // The click also makes the parent receive focus notifications, so tests that compare exact
    // notifications clear its record afterwards.
    session->click(edit, {2, 4}).pump();
    return edit;
  }
  // Both helpers pump after the input, so its effects are in place when the next check runs.
  void type(const std::string& text) { session->type(text).pump(); }
  void key(UINT vk, unsigned modifiers = zelmor::kNoModifiers) { session->key(vk, modifiers).pump(); }

  // Declared before the parent so that the host exists when the parent is built and is still there
  // when the parent is destroyed.
  zelmor::HeadlessSession session;
  support::ParentWindow parent;
};

TEST_F(EditTest, TypedTextGoesInAsUtf8AndTheCaretMovesByCharacters) {
  HWND edit = make_edit();
  type("a\xC3\xA9z");  // a, e with acute, z
  EXPECT_EQ(text_of(edit), "a\xC3\xA9z");
  // Offsets count bytes: the accented letter takes bytes 1 and 2, so the caret steps from 4 to 3
  // and then to 1.
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{4}, DWORD{4}));
  key(VK_LEFT);
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{3}, DWORD{3}));
  key(VK_LEFT);
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{1}, DWORD{1}));
  key(VK_RIGHT);
  key(VK_BACK);  // takes both bytes of the accented letter
  EXPECT_EQ(text_of(edit), "az");
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{1}, DWORD{1}));
  // Positions inside a character are moved back to its start.
  SetWindowText(edit, "a\xC3\xA9");
  // Offset 2 falls between the two bytes of the accented letter, so both ends move back to 1.
  SendMessage(edit, EM_SETSEL, 2, 2);
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{1}, DWORD{1}));
  // A buffer too small for the whole text gets whole characters only.
  char small[3] = {};
  // Two bytes fit beside the terminator, which would be "a" and half a letter, so one byte is
  // copied and counted.
  EXPECT_EQ(GetWindowText(edit, small, sizeof small), 1);
  EXPECT_STREQ(small, "a");
}

TEST_F(EditTest, ShiftHomeSelectsAndTypingReplacesTheSelection) {
  HWND edit = make_edit();
  type("hello world");
  // Five steps back from 11 put the caret at 6, before "world"; Shift+Home then selects "hello "
  // with its space.
  for (int i = 0; i < 5; ++i) key(VK_LEFT);
  key(VK_HOME, kShift);
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{0}, DWORD{6}));
  type("bye ");
  EXPECT_EQ(text_of(edit), "bye world");
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{4}, DWORD{4}));
}

TEST_F(EditTest, KeysMoveSelectAndDelete) {
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, unsigned>> keys;
    std::string text;
    DWORD start, end;
  };
  // Each case starts with the caret at 13, after the typed text. Ctrl+Left therefore lands on 8,
  // the start of "three", and Ctrl+Shift+Right from 0 reaches 4, past the space after "one".
  const Case cases[] = {
      {"home", {{VK_HOME, 0}}, "one two three", 0, 0},
      {"ctrl left goes to the word's start", {{VK_LEFT, kCtrl}}, "one two three", 8, 8},
      {"ctrl shift right selects a word and its space",
       {{VK_HOME, 0}, {VK_RIGHT, kCtrl | kShift}},
       "one two three",
       0,
       4},
      {"left collapses a selection to its start", {{VK_HOME, kShift}, {VK_LEFT, 0}}, "one two three", 0, 0},
      {"delete takes the next character", {{VK_HOME, 0}, {VK_DELETE, 0}}, "ne two three", 0, 0},
      {"delete takes the selection", {{VK_LEFT, kCtrl | kShift}, {VK_DELETE, 0}}, "one two ", 8, 8},
      {"ctrl a selects all", {{'A', kCtrl}}, "one two three", 0, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = make_edit();
    type("one two three");
    for (auto [vk, modifiers] : c.keys) key(vk, modifiers);
    EXPECT_EQ(text_of(edit), c.text);
    EXPECT_EQ(selection(edit), std::make_pair(c.start, c.end));
    // The parent is shared by all the cases, so each edit is removed before the next is made in
    // the same place.
    DestroyWindow(edit);
  }
}

TEST_F(EditTest, ClipboardRoundTripThroughTheHost) {
  HWND edit = make_edit();
  type("copy me");
  key('A', kCtrl);
  key('C', kCtrl);
  EXPECT_EQ(session->clipboard_text(), "copy me");
  key('X', kCtrl);
  EXPECT_EQ(text_of(edit), "");
  // The first paste leaves the caret after what it put in, so the second one appends to it.
  key('V', kCtrl);
  key('V', kCtrl);
  EXPECT_EQ(text_of(edit), "copy mecopy me");
  // Only the first line of the clipboard fits a single-line edit.
  session->set_clipboard_text("one\ntwo");
  // Empties the edit first, so that what is read back is the pasted line alone.
  SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  SendMessage(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(text_of(edit), "one");
  // Shift+Delete cuts, Shift+Insert pastes.
  key(VK_LEFT, kShift);
  // The selection is the last letter of "one", so the cut leaves "on"; pasting the "e" at the
  // start makes "eon".
  key(VK_DELETE, kShift);
  EXPECT_EQ(session->clipboard_text(), "e");
  key(VK_HOME);
  key(VK_INSERT, kShift);
  EXPECT_EQ(text_of(edit), "eon");
}

TEST(EditWithoutHost, ClipboardMessagesUseTheProcessClipboard) {
  // This test has no host session, so it resets the window state itself, before its own windows
  // are made and again at the end so that they do not reach later tests.
  zelmor::test::reset();
  zelmor::register_edit_class();
  HWND from = CreateWindowEx(0, "Edit", "kept", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  HWND to = CreateWindowEx(0, "Edit", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
  SendMessage(from, EM_SETSEL, 0, -1);
  SendMessage(from, WM_COPY, 0, 0);
  SendMessage(to, WM_PASTE, 0, 0);
  EXPECT_EQ(text_of(to), "kept");
  zelmor::test::reset();
}

TEST_F(EditTest, AutoHScrollKeepsTheCaretInView) {
  HWND edit = make_edit(ES_AUTOHSCROLL, "", 60);
  RECT client;
  GetClientRect(edit, &client);
  // Thirty wide letters overflow a 60-pixel edit. The checks compare with the client edge rather
  // than with exact text widths.
  std::string long_text(30, 'w');
  type(long_text);
  EXPECT_EQ(text_of(edit), long_text);
  int last = x_of(edit, 29);
  EXPECT_GT(last, 0);
  EXPECT_LT(last, client.right);
  EXPECT_LT(x_of(edit, 0), 0);  // scrolled off to the left
  key(VK_HOME);
  // Home scrolls back to the start, where the text begins 2 pixels inside the client area.
  EXPECT_EQ(x_of(edit, 0), 2);
  EXPECT_GT(x_of(edit, 29), client.right);
}

TEST_F(EditTest, WithoutAutoHScrollTypingStopsAtTheRightEdge) {
  // Style 0 leaves out ES_AUTOHSCROLL, so a character that would not fit is refused and the parent
  // hears EN_MAXTEXT; the text stays unscrolled at 2.
  HWND edit = make_edit(0, "", 60);
  RECT client;
  GetClientRect(edit, &client);
  type(std::string(30, 'w'));
  std::string text = text_of(edit);
  EXPECT_GT(text.size(), 0u);
  EXPECT_LT(text.size(), 30u);
  EXPECT_EQ(x_of(edit, 0), 2);
  EXPECT_GT(parent.count(EN_MAXTEXT), 0);
}

TEST_F(EditTest, ChangeNotificationsFollowUserChangesAndSetText) {
  HWND edit = make_edit();
  // Drops what the focusing click sent, as the list of codes below must match exactly, EN_UPDATE
  // before EN_CHANGE for each letter.
  parent.commands.clear();
  type("abc");
  EXPECT_EQ(parent.count(EN_CHANGE), 3);
  EXPECT_EQ(parent.codes(), (std::vector<int>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
  ASSERT_FALSE(parent.commands.empty());
  EXPECT_EQ(parent.commands.front().from, edit);
  EXPECT_EQ(parent.commands.front().id, 101);
  // Setting the text from code sends one more EN_CHANGE, which takes the count from 3 to 4.
  SetWindowText(edit, "xyz");
  EXPECT_EQ(parent.count(EN_CHANGE), 4);
  SendMessage(edit, EM_SETSEL, 0, -1);
  key(VK_LEFT);
  EXPECT_EQ(parent.count(EN_CHANGE), 4);  // moving the caret changes nothing
  key(VK_END);
  key(VK_BACK);
  EXPECT_EQ(parent.count(EN_CHANGE), 5);
  // Read-only stops typing, Backspace and pasting alike: the text stays "xy" and the count stays
  // at 5.
  SendMessage(edit, EM_SETREADONLY, TRUE, 0);
  type("q");
  key(VK_BACK);
  session->set_clipboard_text("pasted");
  key('V', kCtrl);
  EXPECT_EQ(text_of(edit), "xy");
  EXPECT_EQ(parent.count(EN_CHANGE), 5);
}

TEST_F(EditTest, MessagesOnSelectionLimitAndFilters) {
  HWND edit = make_edit(ES_AUTOHSCROLL, "hello");
  SendMessage(edit, EM_SETSEL, 0, -1);
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{0}, DWORD{5}));
  // A start of -1 drops the selection and leaves the caret at its end, 5.
  SendMessage(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{5}, DWORD{5}));
  // Replaces "ll", bytes 2 to 4, and leaves the caret after the new text at 4.
  SendMessage(edit, EM_SETSEL, 2, 4);
  SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("XY"));
  EXPECT_EQ(text_of(edit), "heXYo");
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{4}, DWORD{4}));
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);

  SetWindowText(edit, "");
  // The limit stops typing after "abc"; the refused letters are reported with EN_MAXTEXT.
  SendMessage(edit, EM_LIMITTEXT, 3, 0);
  EXPECT_EQ(SendMessage(edit, EM_GETLIMITTEXT, 0, 0), 3);
  type("abcdef");
  EXPECT_EQ(text_of(edit), "abc");
  EXPECT_GT(parent.count(EN_MAXTEXT), 0);

  DestroyWindow(edit);
  HWND number = make_edit(ES_NUMBER);
  // Only digits are kept: the letter, the tab, Return and Escape leave no character behind.
  type("1a2\t3");
  key(VK_RETURN);
  key(VK_ESCAPE);
  EXPECT_EQ(text_of(number), "123");
}

TEST_F(EditTest, ClickPlacesTheCaretDragSelectsDoubleClickSelectsAWord) {
  HWND edit = make_edit(ES_AUTOHSCROLL, "hello world");
  int y = 6;
  // Aims at the left edge of character 3, so the caret lands before it.
  session->click(edit, {x_of(edit, 3), y}).pump();
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{3}, DWORD{3}));
  session->press_left(edit, {x_of(edit, 1), y})
      .move_to(edit, {x_of(edit, 5), y})
      .release_left(edit, {x_of(edit, 5), y});
  session->pump();
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{1}, DWORD{5}));
  // Moves the clock on so that the double click does not run together with the presses before it.
  session->advance(1000);
  // Position 8 is inside "world", which spans 6 to 11, so the whole word is selected.
  session->double_click(edit, {x_of(edit, 8), y}).pump();
  EXPECT_EQ(selection(edit), std::make_pair(DWORD{6}, DWORD{11}));
}

TEST_F(EditTest, ColoursComeFromTheParent) {
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  parent.brush = red;
  HWND edit = make_edit();
  // Forgets requests made while the edit was first painted, so that those checked below come from
  // this repaint.
  parent.colour_requests.clear();
  InvalidateRect(edit, nullptr, TRUE);
  session->pump();
  ASSERT_FALSE(parent.colour_requests.empty());
  EXPECT_EQ(parent.colour_requests.back().message, static_cast<UINT>(WM_CTLCOLOREDIT));
  EXPECT_EQ(parent.colour_requests.back().from, edit);
  EXPECT_NE(parent.colour_requests.back().dc, nullptr);
  RECT client;
  GetClientRect(edit, &client);
  // The edit is empty, so a point near its right edge shows plain background, away from the caret.
  POINT inside{client.right - 3, client.bottom / 2};
  EXPECT_EQ(session->pixel(edit, inside), RGB(255, 0, 0));

  // Without a brush in answer, the defaults; disabled or read-only asks as a static would.
  parent.brush = nullptr;
  // Nothing is invalidated by hand here: the change of state has to bring about the repaint that
  // the pixel check sees.
  SendMessage(edit, EM_SETREADONLY, TRUE, 0);
  session->pump();
  EXPECT_EQ(parent.colour_requests.back().message, static_cast<UINT>(WM_CTLCOLORSTATIC));
  EXPECT_EQ(session->pixel(edit, inside), GetSysColor(COLOR_BTNFACE));
  SendMessage(edit, EM_SETREADONLY, FALSE, 0);
  session->pump();
  EXPECT_EQ(session->pixel(edit, inside), GetSysColor(COLOR_WINDOW));
  // Deleted only after the parent has stopped answering with it and the edit has been repainted
  // without it.
  DeleteObject(red);
}

TEST_F(EditTest, TheCaretShowsOnlyWithTheFocus) {
  HWND edit = make_edit();
  RECT client;
  GetClientRect(edit, &client);
  // With no text the caret stands at the left margin, x 2. It is black while the edit has the
  // focus and gives way to the white background without it.
  POINT caret{2, client.bottom / 2};
  EXPECT_EQ(session->pixel(edit, caret), RGB(0, 0, 0));
  SetFocus(parent.hwnd);
  session->pump();
  EXPECT_EQ(session->pixel(edit, caret), RGB(255, 255, 255));
  // The one EN_SETFOCUS comes from the click in make_edit, the one EN_KILLFOCUS from the focus
  // moving to the parent.
  EXPECT_EQ(parent.count(EN_SETFOCUS), 1);
  EXPECT_EQ(parent.count(EN_KILLFOCUS), 1);
}

}  // namespace
