// The edit with text beyond ASCII and beyond a screenful: characters that are several code
// points (combining marks, emoji sequences, flags), an input method's composition, and a
// 30,000-character value.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/parent_window.h"

namespace {

using support::text_of;
using zelmor::kShift;

using Selection = std::pair<DWORD, DWORD>;

Selection selection(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

int x_of(HWND edit, int pos) { return static_cast<short>(LOWORD(SendMessage(edit, EM_POSFROMCHAR, pos, 0))); }

const std::string kCombiningE = "e\xCC\x81";  // e and a combining acute accent: one character
const std::string kFamily =                   // man, woman, girl joined by zero-width joiners
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
const std::string kFlag = "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7";  // two regional indicators
const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

class EditTextTest : public ::testing::Test {
 protected:
  void SetUp() override { zelmor::register_edit_class(); }

  HWND make_edit(DWORD style = ES_AUTOHSCROLL, const char* text = "", int width = 150, int top = 10) {
    HWND edit = parent.child("Edit", text, style, RECT{10, top, 10 + width, top + 24}, 101, WS_EX_CLIENTEDGE);
    session->click(edit, {2, 4}).pump();
    return edit;
  }
  void key(UINT vk, unsigned modifiers = zelmor::kNoModifiers) { session->key(vk, modifiers).pump(); }

  // The caret positions that Right visits from the start and Left visits from the end.
  std::vector<DWORD> right_steps(HWND edit) {
    key(VK_HOME);
    std::vector<DWORD> steps{selection(edit).first};
    for (std::size_t i = 0; i < text_of(edit).size(); ++i) {
      key(VK_RIGHT);
      if (selection(edit).first == steps.back()) break;
      steps.push_back(selection(edit).first);
    }
    return steps;
  }
  std::vector<DWORD> left_steps(HWND edit) {
    key(VK_END);
    std::vector<DWORD> steps{selection(edit).first};
    for (std::size_t i = 0; i < text_of(edit).size(); ++i) {
      key(VK_LEFT);
      if (selection(edit).first == steps.front()) break;
      steps.insert(steps.begin(), selection(edit).first);
    }
    return steps;
  }

  zelmor::HeadlessSession session;
  support::ParentWindow parent{SIZE{400, 300}};
};

TEST_F(EditTextTest, TypedTextArrivesWhole) {
  const std::string cases[] = {"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m", kJapanese, "Zoe" + std::string("\xCC\x88"),
                               kFamily + kFlag};
  for (const std::string& typed : cases) {
    SCOPED_TRACE(typed);
    HWND edit = make_edit();
    session->type(typed).pump();
    EXPECT_EQ(text_of(edit), typed);
    EXPECT_EQ(selection(edit), Selection(static_cast<DWORD>(typed.size()), static_cast<DWORD>(typed.size())));
    DestroyWindow(edit);
  }
}

TEST_F(EditTextTest, TheCaretStepsOverCharactersAsTheUserSeesThem) {
  struct Case {
    const char* name;
    DWORD style;
    std::string text;
    std::vector<DWORD> stops;
  };
  const Case cases[] = {
      {"combining mark", ES_AUTOHSCROLL, "a" + kCombiningE + "t", {0, 1, 4, 5}},
      {"emoji joined by zero-width joiners", ES_AUTOHSCROLL, kFamily + "x", {0, 18, 19}},
      {"flag", ES_AUTOHSCROLL, "a" + kFlag + "b", {0, 1, 9, 10}},
      {"CJK", ES_AUTOHSCROLL, kJapanese, {0, 3, 6, 9}},
      {"password", ES_AUTOHSCROLL | ES_PASSWORD, kCombiningE + kFlag, {0, 3, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = make_edit(c.style, c.text.c_str());
    EXPECT_EQ(right_steps(edit), c.stops);
    EXPECT_EQ(left_steps(edit), c.stops);
    // A click inside a character lands on the nearer of its two stops.
    for (std::size_t i = 1; i + 1 < c.stops.size(); ++i) {
      int from = x_of(edit, static_cast<int>(c.stops[i - 1])), to = x_of(edit, static_cast<int>(c.stops[i]));
      session->advance(1000).click(edit, {(3 * from + to) / 4, 8}).pump();
      EXPECT_EQ(selection(edit).first, c.stops[i - 1]);
      session->advance(1000).click(edit, {(from + 3 * to) / 4, 8}).pump();
      EXPECT_EQ(selection(edit).first, c.stops[i]);
    }
    DestroyWindow(edit);
  }
}

TEST_F(EditTextTest, BackspaceAndDeleteTakeWholeCharacters) {
  struct Case {
    const char* name;
    std::string text;
    int caret;
    UINT vk;
    std::string left;
  };
  const Case cases[] = {
      {"backspace after a combining mark", "a" + kCombiningE + "t", 4, VK_BACK, "at"},
      {"delete before a combining mark", "a" + kCombiningE + "t", 1, VK_DELETE, "at"},
      {"backspace after a joined emoji", "x" + kFamily, 19, VK_BACK, "x"},
      {"delete before a flag", kFlag + kFlag, 0, VK_DELETE, kFlag},
      {"backspace in CJK", kJapanese, 6, VK_BACK, "\xE6\x97\xA5\xE8\xAA\x9E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND edit = make_edit(ES_AUTOHSCROLL, c.text.c_str());
    SendMessage(edit, EM_SETSEL, c.caret, c.caret);
    key(c.vk);
    EXPECT_EQ(text_of(edit), c.left);
    DestroyWindow(edit);
  }
}

TEST_F(EditTextTest, ShiftArrowsSelectWholeCharacters) {
  HWND edit = make_edit(ES_AUTOHSCROLL, ("a" + kCombiningE + kFamily + "b").c_str());
  key(VK_HOME);
  key(VK_RIGHT);
  key(VK_RIGHT, kShift);
  EXPECT_EQ(selection(edit), Selection(1, 4));
  key(VK_RIGHT, kShift);
  EXPECT_EQ(selection(edit), Selection(1, 22));
  key(VK_LEFT, kShift);
  key(VK_LEFT, kShift);
  key(VK_LEFT, kShift);
  EXPECT_EQ(selection(edit), Selection(0, 1));
  // Typing over the selection keeps the characters after it whole.
  key(VK_END);
  key(VK_LEFT, kShift);
  key(VK_LEFT, kShift);
  session->type("!").pump();
  EXPECT_EQ(text_of(edit), "a" + kCombiningE + "!");
}

// Pixels of the edit's text area, row after row.
std::vector<COLORREF> text_pixels(zelmor::HeadlessHost& host, HWND edit) {
  RECT client;
  GetClientRect(edit, &client);
  std::vector<COLORREF> out;
  for (int y = 0; y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) out.push_back(host.pixel(edit, {x, y}));
  }
  return out;
}

// The composition is drawn where the caret is, underlined, with the caret at its cursor; it is
// no part of the text until the input method types it, and it goes when composing ends.
TEST_F(EditTextTest, CompositionShowsAtTheCaretUntilItIsTyped) {
  HWND edit = make_edit(ES_AUTOHSCROLL, "", 150, 10);
  // What the edit should look like once the text is typed, in an edit without the focus.
  HWND typed_look = make_edit(ES_AUTOHSCROLL, ("a" + kJapanese + "b").c_str(), 150, 50);
  SetFocus(edit);
  session->type("ab").key(VK_LEFT).pump();
  parent.commands.clear();
  session->compose(kJapanese, 3).pump();  // the cursor after the first character
  EXPECT_EQ(text_of(edit), "ab");
  EXPECT_EQ(parent.count(EN_CHANGE), 0);
  EXPECT_EQ(selection(edit), Selection(1, 1));

  RECT client;
  GetClientRect(edit, &client);
  std::vector<COLORREF> composing = text_pixels(session.host(), edit);
  std::vector<COLORREF> expected = text_pixels(session.host(), typed_look);
  int start = x_of(typed_look, 1), cursor = x_of(typed_look, 4), end = x_of(typed_look, 10);
  int underline = 0;
  for (int x = 0; x < client.right; ++x) {
    int differing = 0;
    for (int y = 0; y < client.bottom; ++y) {
      std::size_t at = static_cast<std::size_t>(y * client.right + x);
      differing += composing[at] != expected[at];
    }
    if (x == cursor) {
      EXPECT_GT(differing, 8) << "the caret is at the composition's cursor";
    } else if (differing > 0) {
      EXPECT_GE(x, start) << "only the composition is underlined";
      EXPECT_LT(x, end) << "only the composition is underlined";
      ++underline;
    }
  }
  EXPECT_GT(underline, (end - start) / 2);
  // The input method hears where the caret is, in screen coordinates.
  POINT caret{cursor, 0};
  ClientToScreen(edit, &caret);
  EXPECT_EQ(session->last_text_input_rect().left, caret.x);

  // Composing ends and the input method types the text; one that types without ending
  // composing first ends it as well.
  for (bool ended_first : {true, false}) {
    SCOPED_TRACE(ended_first ? "ended, then typed" : "typed");
    SetFocus(edit);
    SetWindowText(edit, "ab");
    SendMessage(edit, EM_SETSEL, 1, 1);
    session->compose(kJapanese).pump();
    parent.commands.clear();
    if (ended_first) session->compose("");
    session->type(kJapanese).pump();
    EXPECT_EQ(text_of(edit), "a" + kJapanese + "b");
    EXPECT_EQ(selection(edit), Selection(10, 10));
    EXPECT_EQ(parent.count(EN_CHANGE), 3);
    SetFocus(parent.hwnd);
    session->pump();
    EXPECT_EQ(text_pixels(session.host(), edit), expected);
  }

  // A composition given up leaves the text as it was; one in a read-only edit never shows.
  SetFocus(edit);
  SetWindowText(edit, "ab");
  session->pump();
  std::vector<COLORREF> before = text_pixels(session.host(), edit);
  session->compose(kJapanese).pump();
  EXPECT_NE(text_pixels(session.host(), edit), before);
  session->compose("").pump();
  EXPECT_EQ(text_pixels(session.host(), edit), before);
  SendMessage(edit, EM_SETREADONLY, TRUE, 0);
  session->pump();
  before = text_pixels(session.host(), edit);
  session->compose(kJapanese).pump();
  EXPECT_EQ(text_pixels(session.host(), edit), before);
}

TEST_F(EditTextTest, CompositionGoesWhenTheEditLosesTheFocus) {
  HWND edit = make_edit(ES_AUTOHSCROLL, "ab");
  SetFocus(parent.hwnd);
  session->pump();
  std::vector<COLORREF> unfocused = text_pixels(session.host(), edit);
  SetFocus(edit);
  session->compose(kJapanese).pump();
  SetFocus(parent.hwnd);
  session->pump();
  EXPECT_EQ(text_of(edit), "ab");
  EXPECT_EQ(text_pixels(session.host(), edit), unfocused);
}

std::string long_text(std::size_t size) {
  std::string text;
  for (int word = 0; text.size() < size; ++word) text += "word" + std::to_string(word) + " ";
  text.resize(size);
  return text;
}

TEST_F(EditTextTest, ALongPasteThenHomeEndAndClicksPlaceTheCaret) {
  HWND edit = make_edit();
  RECT client;
  GetClientRect(edit, &client);
  std::string text = long_text(30000);
  session->set_clipboard_text(text);
  key('V', zelmor::kCtrl);
  ASSERT_EQ(text_of(edit), text);
  EXPECT_EQ(selection(edit), Selection(30000, 30000));
  // The end is in view: the last character is inside the client area.
  EXPECT_GT(x_of(edit, 29999), 0);
  EXPECT_LT(x_of(edit, 29999), client.right);

  key(VK_HOME);
  EXPECT_EQ(selection(edit), Selection(0, 0));
  EXPECT_EQ(x_of(edit, 0), 2);
  session->advance(1000).click(edit, {x_of(edit, 10), 8}).pump();
  EXPECT_EQ(selection(edit), Selection(10, 10));

  key(VK_END);
  EXPECT_EQ(selection(edit), Selection(30000, 30000));
  session->advance(1000).click(edit, {x_of(edit, 29990), 8}).pump();
  EXPECT_EQ(selection(edit), Selection(29990, 29990));
  key(VK_RIGHT, kShift);
  EXPECT_EQ(selection(edit), Selection(29990, 29991));
}

// Without ES_AUTOHSCROLL a paste is cut to the longest part that fits the width.
TEST_F(EditTextTest, WithoutAutoHScrollAPasteIsCutToWhatFits) {
  HWND edit = make_edit(0, "", 80);
  session->set_clipboard_text(long_text(3000));
  key('V', zelmor::kCtrl);
  std::string kept = text_of(edit);
  ASSERT_GT(kept.size(), 2u);
  EXPECT_EQ(kept, long_text(3000).substr(0, kept.size()));
  EXPECT_EQ(parent.count(EN_MAXTEXT), 1);
  // One character more would not have fitted: typing it is refused.
  session->type(long_text(3000).substr(kept.size(), 1)).pump();
  EXPECT_EQ(text_of(edit), kept);
  EXPECT_EQ(parent.count(EN_MAXTEXT), 2);
}

}  // namespace
