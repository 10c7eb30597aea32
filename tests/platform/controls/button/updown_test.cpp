/*
 * Drives up-down controls through a headless session and checks both what a step leaves behind
 * (position, buddy text) and what the parent window recorded on the way. The fixture makes one
 * parent and one edit control per test; spin() then adds an up-down, ties it to that edit and sets
 * its range. Clicks and keys are followed by a pump before their effect is checked, and repeats
 * also need the session's clock advanced. Tests that loop over cases destroy each up-down before
 * making the next, because all of them share the one buddy.
 */
#include "platform/controls/updown.h"

#include <gtest/gtest.h>

#include "platform/controls/edit.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/parent_window.h"

namespace {

using support::Notice;
using support::ParentWindow;
using support::rect_in_parent;
using support::text_of;
using zelmor::kUpDownFirstDelay;
using zelmor::kUpDownRepeatDelay;

constexpr int kSpinId = 102;
constexpr RECT kBuddyRect{10, 10, 110, 30};

enum Arrow { up, down };

class UpDownTest : public ::testing::Test {
 protected:
  // The classes have to be registered before a window of either is created, and the parent has to
  // exist before the edit, which is its child.
  void SetUp() override {
    zelmor::register_updown_class();
    zelmor::register_edit_class();
    parent = std::make_unique<ParentWindow>();
    buddy = parent->child("Edit", "", ES_AUTOHSCROLL, kBuddyRect, 101, WS_EX_CLIENTEDGE);
  }
  // An up-down control at the buddy's right edge, made its buddy's, with the range given.
  HWND spin(DWORD style, int width = 0, int lower = 0, int upper = 100) {
    // A width of 0 asks for an empty rectangle, 110 to 110; with an alignment style the control is
    // then expected to come out 16 wide.
    HWND s = parent->child(UPDOWN_CLASS, nullptr, style, {110, 10, 110 + width, 30}, kSpinId);
    SendMessage(s, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    // Replaces the range of 100 to 0 that a new control has, under which the up arrow would count
    // downwards.
    SendMessage(s, UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
    return s;
  }
  // Stays 2 or 3 pixels inside the outer edge, so the point is in the right half whatever the
  // control's size. With UDS_HORZ up is the right-hand arrow, otherwise the top one. In a client
  // area of 16 by 20, up gives (8, 2) and down (8, 17).
  POINT arrow_point(HWND s, Arrow arrow) const {
    RECT c{};
    GetClientRect(s, &c);
    if (GetWindowLong(s, GWL_STYLE) & UDS_HORZ)
      return arrow == up ? POINT{c.right - 3, c.bottom / 2} : POINT{2, c.bottom / 2};
    return arrow == up ? POINT{c.right / 2, 2} : POINT{c.right / 2, c.bottom - 3};
  }
  void click(HWND s, Arrow arrow) { session->click(s, arrow_point(s, arrow)).pump(); }
  int pos(HWND s) const { return static_cast<int>(SendMessage(s, UDM_GETPOS32, 0, 0)); }
  // Ctrl+A selects the old text so that typing replaces it: with 42 in the field, typing 7 leaves
  // 7 and not 427.
  void type_into_buddy(const char* text) { session->click(buddy, {5, 5}).key('A', zelmor::kCtrl).type(text).pump(); }

  // Declared before the parent so that it is destroyed after it: the parent's destructor still
  // makes window calls.
  zelmor::HeadlessSession session;
  std::unique_ptr<ParentWindow> parent;
  HWND buddy = nullptr;
};

bool same_rect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// An aligned control takes its width out of the buddy. At width 20 on the right, the buddy shrinks
// from 110 to 90 and the control fills 90 to 110; with no alignment style both stay where they
// were put.
TEST_F(UpDownTest, AlignsOnItsBuddy) {
  struct Case {
    DWORD style;
    int width;
    RECT buddy;
    RECT spin;
  };
  const Case cases[] = {
      {UDS_ALIGNRIGHT, 0, {10, 10, 94, 30}, {94, 10, 110, 30}},
      {UDS_ALIGNRIGHT, 20, {10, 10, 90, 30}, {90, 10, 110, 30}},
      {UDS_ALIGNLEFT, 0, {26, 10, 110, 30}, {10, 10, 26, 30}},
      {0, 20, {10, 10, 110, 30}, {110, 10, 130, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " width " << c.width);
    // The case before may have narrowed or shifted the buddy, so each one starts again from
    // kBuddyRect's 100 by 20.
    MoveWindow(buddy, kBuddyRect.left, kBuddyRect.top, 100, 20, TRUE);
    HWND s = spin(c.style, c.width);
    EXPECT_TRUE(same_rect(rect_in_parent(buddy), c.buddy));
    EXPECT_TRUE(same_rect(rect_in_parent(s), c.spin));
    DestroyWindow(s);
  }
}

TEST_F(UpDownTest, TheBuddysNumberIsReadBeforeEachStep) {
  HWND s = spin(UDS_SETBUDDYINT | UDS_ALIGNRIGHT);
  EXPECT_EQ(text_of(buddy), "");  // making it the buddy writes nothing
  type_into_buddy("41");
  click(s, up);
  EXPECT_EQ(text_of(buddy), "42");
  EXPECT_EQ(pos(s), 42);
  type_into_buddy("7");
  click(s, down);
  EXPECT_EQ(text_of(buddy), "6");
  // Text that is no number leaves the position at 6. The failure shows in the BOOL of UDM_GETPOS32
  // and in the high word of UDM_GETPOS.
  type_into_buddy("x");
  BOOL error = FALSE;
  EXPECT_EQ(SendMessage(s, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 6);
  EXPECT_TRUE(error);
  EXPECT_EQ(HIWORD(SendMessage(s, UDM_GETPOS, 0, 0)), 1);
}

TEST_F(UpDownTest, NumberFormats) {
  struct Case {
    DWORD style;
    int base;
    int start;
    Arrow arrow;
    const char* text;
  };
  const Case cases[] = {
      {0, 10, 999, up, "1,000"},      {UDS_NOTHOUSANDS, 10, 999, up, "1000"},
      {0, 10, -1000, down, "-1,001"}, {0, 10, 99, up, "100"},
      {0, 16, 254, up, "0x00FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HWND s = spin(UDS_SETBUDDYINT | c.style, 16, -5000, 5000);
    SendMessage(s, UDM_SETBASE, static_cast<WPARAM>(c.base), 0);
    // A step reads the buddy first, so the start value has to replace the text the previous case
    // left there.
    SendMessage(s, UDM_SETPOS32, 0, c.start);
    click(s, c.arrow);
    EXPECT_EQ(text_of(buddy), c.text);
    click(s, c.arrow == up ? down : up);
    EXPECT_EQ(pos(s), c.start);  // the text it wrote reads back
    DestroyWindow(s);
    session->advance(1000);
  }
}

// A click at an end still sends one SB_THUMBPOSITION carrying the unchanged position, so each case
// expects exactly one, moved or not.
TEST_F(UpDownTest, RangeEnds) {
  struct Case {
    int lower, upper, start;
    Arrow arrow;
    DWORD style;
    int after;
  };
  const Case cases[] = {
      {0, 3, 3, up, 0, 3},          {0, 3, 3, up, UDS_WRAP, 0}, {0, 3, 0, down, 0, 0},
      {0, 3, 0, down, UDS_WRAP, 3}, {100, 0, 50, up, 0, 49},  // the up arrow goes towards the upper end, here the
                                                              // smaller
      {100, 0, 0, up, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " from " << c.start);
    HWND s = spin(c.style, 16, c.lower, c.upper);
    SendMessage(s, UDM_SETPOS32, 0, c.start);
    parent->notices.clear();
    click(s, c.arrow);
    EXPECT_EQ(pos(s), c.after);
    auto scrolls = parent->of(WM_VSCROLL, SB_THUMBPOSITION);
    ASSERT_EQ(scrolls.size(), 1u);
    EXPECT_EQ(static_cast<short>(HIWORD(scrolls[0].wparam)), c.after);
    DestroyWindow(s);
    session->advance(1000);
  }
  // Made without spin(), which would have set a range.
  HWND s = parent->child(UPDOWN_CLASS, nullptr, 0, {200, 10, 216, 30}, 1);
  int lower = 0, upper = 0;
  SendMessage(s, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  EXPECT_EQ(lower, 100);  // a new control's range
  EXPECT_EQ(upper, 0);
}

TEST_F(UpDownTest, AStepNotifiesTheParentNamingTheControl) {
  HWND s = spin(UDS_ALIGNRIGHT, 0, 0, 10);
  SendMessage(s, UDM_SETPOS32, 0, 5);
  // The click would otherwise move the focus to the buddy, and an edit control reports that to its
  // parent, which would upset the count of three.
  SetFocus(buddy);
  parent->notices.clear();
  click(s, up);
  ASSERT_EQ(parent->notices.size(), 3u);
  // This and the two references below point into the parent's vector, so they are good only until
  // it is cleared.
  const Notice& delta = parent->notices[0];
  EXPECT_EQ(delta.message, static_cast<UINT>(WM_NOTIFY));
  EXPECT_EQ(delta.code, UDN_DELTAPOS);
  EXPECT_EQ(delta.from, s);
  EXPECT_EQ(delta.first, 5);
  EXPECT_EQ(delta.second, 1);
  const Notice& moved = parent->notices[1];
  EXPECT_EQ(moved.message, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(moved.wparam, MAKEWPARAM(SB_THUMBPOSITION, 6));
  EXPECT_EQ(moved.from, s);
  const Notice& end = parent->notices[2];
  EXPECT_EQ(end.message, static_cast<UINT>(WM_VSCROLL));
  EXPECT_EQ(LOWORD(end.wparam), SB_ENDSCROLL);
  EXPECT_EQ(end.from, s);

  // A non-zero answer to UDN_DELTAPOS cancels the step.
  parent->notices.clear();
  parent->on_notice = [](const Notice& n) -> LRESULT { return n.code == UDN_DELTAPOS ? 1 : 0; };
  session->advance(1000);
  click(s, up);
  EXPECT_EQ(pos(s), 6);
  EXPECT_TRUE(parent->of(WM_VSCROLL, SB_THUMBPOSITION).empty());
  // Left in place, this handler would cancel the horizontal control's step as well.
  parent->on_notice = nullptr;

  HWND horizontal = parent->child(UPDOWN_CLASS, nullptr, UDS_HORZ, {200, 10, 232, 30}, 7);
  SendMessage(horizontal, UDM_SETRANGE32, 0, 10);
  parent->notices.clear();
  session->advance(1000);
  click(horizontal, up);
  EXPECT_EQ(pos(horizontal), 1);
  EXPECT_EQ(parent->of(WM_HSCROLL, SB_THUMBPOSITION).size(), 1u);
  EXPECT_TRUE(parent->of(WM_VSCROLL).empty());
}

// The press itself makes the first step, kUpDownFirstDelay brings the second, and each
// kUpDownRepeatDelay one more: 1, 2, then 5 after three repeats.
TEST_F(UpDownTest, HoldingAnArrowRepeats) {
  HWND s = spin(UDS_ALIGNRIGHT);
  session->press_left(s, arrow_point(s, up)).pump();
  EXPECT_EQ(pos(s), 1);
  session->advance(kUpDownFirstDelay - 1).pump();
  EXPECT_EQ(pos(s), 1);
  session->advance(1).pump();
  EXPECT_EQ(pos(s), 2);
  for (int i = 0; i < 3; ++i) session->advance(kUpDownRepeatDelay).pump();
  EXPECT_EQ(pos(s), 5);
  // Off the arrow it pauses, back on it goes on.
  session->move_to(s, arrow_point(s, down)).advance(kUpDownRepeatDelay).pump();
  EXPECT_EQ(pos(s), 5);
  session->move_to(s, arrow_point(s, up)).advance(kUpDownRepeatDelay).pump();
  EXPECT_EQ(pos(s), 6);
  session->release_left(s, arrow_point(s, up)).pump();
  EXPECT_EQ(parent->of(WM_VSCROLL, SB_ENDSCROLL).size(), 1u);
  EXPECT_EQ(GetCapture(), nullptr);
  session->advance(1000).pump();
  EXPECT_EQ(pos(s), 6);
}

TEST_F(UpDownTest, ClickingGivesTheFocusToTheBuddy) {
  HWND other = parent->child("Edit", "", 0, {10, 60, 110, 80}, 5);
  HWND s = spin(UDS_ALIGNRIGHT);
  SetFocus(other);
  click(s, up);
  EXPECT_EQ(GetFocus(), buddy);
}

// The buddy has the focus, so the control must pick the keys up there: 1, 2, 1, 2. Each key is a
// whole step with its own SB_ENDSCROLL, unlike a held arrow, which sends one at release.
TEST_F(UpDownTest, ArrowKeysInTheBuddyStep) {
  HWND s = spin(UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS);
  SetFocus(buddy);
  session->key(VK_UP).key(VK_UP).key(VK_DOWN).key(VK_UP).pump();
  EXPECT_EQ(text_of(buddy), "2");
  EXPECT_EQ(parent->of(WM_VSCROLL, SB_THUMBPOSITION).size(), 4u);
  EXPECT_EQ(parent->of(WM_VSCROLL, SB_ENDSCROLL).size(), 4u);
  EXPECT_EQ(GetFocus(), buddy);
  DestroyWindow(s);

  // Without UDS_ARROWKEYS the buddy keeps its own procedure.
  LONG_PTR own = GetWindowLongPtr(buddy, GWLP_WNDPROC);
  s = spin(UDS_SETBUDDYINT);
  EXPECT_EQ(GetWindowLongPtr(buddy, GWLP_WNDPROC), own);
  session->key(VK_UP).pump();
  EXPECT_EQ(text_of(buddy), "2");
}

// Something else puts its procedure in front of the buddy's, as the class library does.
WNDPROC g_behind = nullptr;
int g_chars_seen = 0;

// Counts the characters that pass and hands every message on. The single g_behind serves one
// subclassed window at a time.
LRESULT other_subclass(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CHAR) ++g_chars_seen;
  return CallWindowProc(g_behind, hwnd, message, wparam, lparam);
}

void subclass_with_other(HWND hwnd) {
  g_chars_seen = 0;
  g_behind =
      reinterpret_cast<WNDPROC>(SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(other_subclass)));
}

TEST_F(UpDownTest, BuddyChainSurvivesEitherOrder) {
  auto other = reinterpret_cast<LONG_PTR>(other_subclass);
  {
    SCOPED_TRACE("up-down first, then the other subclass");
    HWND s = spin(UDS_SETBUDDYINT | UDS_ARROWKEYS);
    subclass_with_other(buddy);
    // The up-down's procedure is no longer the outermost. Putting back the one it found at first
    // would cut other_subclass out of the chain.
    DestroyWindow(s);
    EXPECT_EQ(GetWindowLongPtr(buddy, GWLP_WNDPROC), other);
    type_into_buddy("5");
    EXPECT_EQ(text_of(buddy), "5");
    EXPECT_EQ(g_chars_seen, 1);
    parent->notices.clear();
    session->key(VK_UP).pump();
    EXPECT_TRUE(parent->of(WM_VSCROLL).empty());
    // A new up-down on the same buddy steps once per key, not twice.
    s = spin(UDS_SETBUDDYINT | UDS_ARROWKEYS);
    // A result of 7 would mean that the destroyed control's procedure was still stepping too.
    session->key(VK_UP).pump();
    EXPECT_EQ(text_of(buddy), "6");
    DestroyWindow(s);
    // This window's chain runs through g_behind, which the second half overwrites, so it has to go
    // first.
    DestroyWindow(buddy);
  }
  {
    SCOPED_TRACE("the other subclass first, then the up-down");
    buddy = parent->child("Edit", "", 0, kBuddyRect, 101, WS_EX_CLIENTEDGE);
    subclass_with_other(buddy);
    HWND s = spin(UDS_SETBUDDYINT | UDS_ARROWKEYS);
    DestroyWindow(s);
    EXPECT_EQ(GetWindowLongPtr(buddy, GWLP_WNDPROC), other);
    type_into_buddy("9");
    EXPECT_EQ(text_of(buddy), "9");
    EXPECT_EQ(g_chars_seen, 1);
  }
}

}  // namespace
