// The tooltip popup (its delay, placement, look, and that it never takes the focus or the
// mouse) and the window manager's mouse-leave tracking that hover code relies on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/controls/controls.h"
#include "platform/controls/tooltip.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

// Drives a real tooltip window and its neighbours inside a headless session, where the pointer,
// screen size and clock are set by the test. The fixture builds an owner, a focused child and a
// hidden tip; each test then sends tooltip messages or moves the pointer, and reads back
// visibility, rectangles, pixels or focus. Posted messages and timers take effect when the session
// is pumped, so a step is normally followed by pump() before its result is checked. Leave messages
// reach the test through this counter, which the window procedure raises.
int g_leaves = 0;  // WM_MOUSELEAVE seen by any test window

// Serves both the owner and the child, so the count does not tell which of them was left. The tip
// has its own class and is not counted.
LRESULT test_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_MOUSELEAVE) ++g_leaves;
  return DefWindowProc(hwnd, message, wparam, lparam);
}

class TooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_leaves = 0;
    InitCommonControls();
    WNDCLASS wc{};
    wc.lpfnWndProc = &test_proc;
    wc.lpszClassName = "TooltipTestWindow";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
    // A frameless popup at 0,0 makes the owner's client coordinates equal to screen coordinates.
    // The tests rely on this when they compare pointer positions with tip_rect() or pass a screen
    // point to click().
    owner_ = CreateWindowEx(0, "TooltipTestWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                            nullptr, nullptr);
    // Covers 10..110 by 10..60 of the owner, so owner point 50,30 lies over the child while
    // 200,150 and 300,250 lie over the bare owner.
    child_ = CreateWindowEx(0, "TooltipTestWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 50, owner_, nullptr,
                            nullptr, nullptr);
    // Created without WS_VISIBLE and with no size: showing and sizing it is left to the tooltip
    // messages. Passing owner_ makes it an owned window, which GoesWithItsOwner depends on.
    tip_ = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, TOOLTIPS_CLASS,
                          "The whole text", WS_POPUP, 0, 0, 0, 0, owner_, nullptr, nullptr, nullptr);
    ASSERT_NE(tip_, nullptr);
    SetActiveWindow(owner_);
    // Focus starts on the child rather than the owner, so a tip that disturbed it and handed it to
    // the wrong window would be noticed.
    SetFocus(child_);
    session->pump();
  }

  RECT tip_rect() {
    RECT r{};
    GetWindowRect(tip_, &r);
    return r;
  }

  bool track(HWND hwnd, DWORD flags = TME_LEAVE) {
    TRACKMOUSEEVENT t{sizeof(TRACKMOUSEEVENT), flags, hwnd, 0};
    return TrackMouseEvent(&t) != FALSE;
  }

  // Belongs to the fixture, so it exists before SetUp makes its first window call, and gtest gives
  // each test a new one.
  zelmor::HeadlessSession session;
  HWND owner_ = nullptr;
  HWND child_ = nullptr;
  HWND tip_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The tooltip

TEST_F(TooltipTest, ShowsOnlyOnceTheInitialDelayHasPassedOnTheVirtualClock) {
  // A delay of -1 stands for the default, so the value read back must be kTooltipInitialDelay; 200
  // must come back unchanged.
  for (int delay : {-1, 200}) {
    SCOPED_TRACE(delay);
    SendMessage(tip_, TTM_SETDELAYTIME, TTDT_INITIAL, delay);
    int expected = delay < 0 ? zelmor::kTooltipInitialDelay : delay;
    EXPECT_EQ(SendMessage(tip_, TTM_GETDELAYTIME, TTDT_INITIAL, 0), expected);
    session->move_to(owner_, {200, 150}).pump();
    SendMessage(tip_, TTM_POPUPAFTERDELAY, 0, 0);
    // Stops one tick short to pin the exact moment: with a delay of 200 the tip is still hidden at
    // 199 and visible at 200.
    session->advance(static_cast<std::uint64_t>(expected - 1)).pump();
    EXPECT_FALSE(IsWindowVisible(tip_));
    session->advance(1).pump();
    EXPECT_TRUE(IsWindowVisible(tip_));
    SendMessage(tip_, TTM_POP, 0, 0);
    EXPECT_FALSE(IsWindowVisible(tip_));
  }
}

TEST_F(TooltipTest, AskingAgainRestartsTheDelayAndPopForgetsIt) {
  SendMessage(tip_, TTM_POPUPAFTERDELAY, 0, 0);
  session->advance(400).pump();
  SendMessage(tip_, TTM_POPUPAFTERDELAY, 0, 0);
  // By now 800 have passed since the first request but 400 since the second, so a timer that was
  // not restarted would already have shown the tip. The last 100 brings the second request to 500,
  // enough for the default delay.
  session->advance(400).pump();
  EXPECT_FALSE(IsWindowVisible(tip_));
  session->advance(100).pump();
  EXPECT_TRUE(IsWindowVisible(tip_));

  SendMessage(tip_, TTM_POP, 0, 0);
  SendMessage(tip_, TTM_POPUPAFTERDELAY, 0, 0);
  SendMessage(tip_, TTM_POP, 0, 0);
  session->advance(5000).pump();
  EXPECT_FALSE(IsWindowVisible(tip_));
}

TEST_F(TooltipTest, SitsBelowThePointerAndStaysOnTheScreen) {
  session->set_screen_size({400, 300});
  SIZE size{};
  {
    // The size is measured first, at a spot with room on every side, because the expected origins
    // at the right and bottom edges are computed from it.
    session->move_to(owner_, {100, 100}).pump();
    SendMessage(tip_, TTM_POPUP, 0, 0);
    RECT r = tip_rect();
    size = SIZE{r.right - r.left, r.bottom - r.top};
    ASSERT_GT(size.cx, 20);
    ASSERT_GT(size.cy, 8);
  }
  // For a tip 90 wide, a pointer at x 390 would put its right edge at 480, so it moves left to
  // 310. At y 290 the tip flips above and ends 2 pixels short of the pointer.
  const struct {
    POINT pointer;
    POINT origin;
  } cases[] = {
      {{100, 100}, {100, 100 + zelmor::kTooltipPointerGap}},
      // Past the right edge: moved back in.
      {{390, 100}, {400 - size.cx, 100 + zelmor::kTooltipPointerGap}},
      // No room below: above the pointer.
      {{100, 290}, {100, 290 - size.cy - 2}},
      {{0, 0}, {0, zelmor::kTooltipPointerGap}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << "," << c.pointer.y);
    session->move_to(owner_, c.pointer).pump();
    SendMessage(tip_, TTM_POPUP, 0, 0);
    RECT r = tip_rect();
    EXPECT_EQ(r.left, c.origin.x);
    EXPECT_EQ(r.top, c.origin.y);
    EXPECT_EQ(r.right - r.left, size.cx);
    EXPECT_EQ(r.bottom - r.top, size.cy);
  }
  // A text wider than the screen: the tip is as wide as the screen, not wider (the desktop
  // cannot show a window past its limits, and one past 32767 pixels not at all).
  SetWindowText(tip_, std::string(5000, 'W').c_str());
  session->move_to(owner_, {100, 100}).pump();
  SendMessage(tip_, TTM_POPUP, 0, 0);
  RECT r = tip_rect();
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 400);
  // The height is unchanged, so the long text stays on one line instead of wrapping.
  EXPECT_EQ(r.bottom - r.top, size.cy);
}

TEST_F(TooltipTest, FitsItsTextAndGrowsWithALongerOne) {
  SendMessage(tip_, TTM_POPUP, 0, 0);
  RECT before = tip_rect();
  // No new TTM_POPUP is sent: a visible tip must resize from the text change alone, keeping its
  // left edge.
  SetWindowText(tip_, "The whole text, and a good deal more of it");
  RECT after = tip_rect();
  EXPECT_EQ(after.left, before.left);
  EXPECT_GT(after.right - after.left, before.right - before.left);
  SetWindowText(tip_, "");
  SendMessage(tip_, TTM_POPUP, 0, 0);
  EXPECT_FALSE(IsWindowVisible(tip_)) << "an empty tip shows nothing";
}

TEST_F(TooltipTest, IsDrawnInTheTooltipColoursWithAFrame) {
  SendMessage(tip_, TTM_POPUP, 0, 0);
  session->pump();
  RECT r{};
  GetClientRect(tip_, &r);
  EXPECT_EQ(session->pixel(tip_, {0, 0}), GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(session->pixel(tip_, {r.right - 1, r.bottom - 1}), GetSysColor(COLOR_WINDOWFRAME));
  // Background directly inside the corner shows that the frame is one pixel thick.
  EXPECT_EQ(session->pixel(tip_, {1, 1}), GetSysColor(COLOR_INFOBK));
  // The text's strokes, smoothed at their edges, come close to the tooltip text colour.
  COLORREF ink = GetSysColor(COLOR_INFOTEXT);
  // Sums the three channel differences. Against black ink, a grey of 39,39,39 gives 117 and
  // counts, while 40,40,40 gives 120 and does not.
  auto near_ink = [ink](COLORREF c) {
    return std::abs(GetRValue(c) - GetRValue(ink)) + std::abs(GetGValue(c) - GetGValue(ink)) +
               std::abs(GetBValue(c) - GetBValue(ink)) <
           120;
  };
  int inked = 0;
  // Skips the outermost pixel on each side so that the frame cannot be counted as text.
  for (LONG y = 1; y < r.bottom - 1; ++y) {
    for (LONG x = 1; x < r.right - 1; ++x) inked += near_ink(session->pixel(tip_, {x, y}));
  }
  EXPECT_GT(inked, 10);
}

TEST_F(TooltipTest, NeverTakesTheFocusActivationOrTheMouse) {
  session->move_to(owner_, {200, 150}).pump();
  SendMessage(tip_, TTM_POPUP, 0, 0);
  session->pump();
  EXPECT_EQ(GetFocus(), child_);
  EXPECT_EQ(GetActiveWindow(), owner_);
  SetFocus(tip_);
  EXPECT_EQ(GetFocus(), child_) << "the focus goes straight back";
  RECT r = tip_rect();
  POINT inside{r.left + 4, r.top + 4};
  EXPECT_EQ(WindowFromPoint(inside), owner_) << "the mouse goes through to the window below";
  // The click lands on a point the tip covers; it must neither change the active window nor hide
  // the tip.
  session->click(owner_, inside).pump();
  EXPECT_EQ(GetActiveWindow(), owner_);
  EXPECT_TRUE(IsWindowVisible(tip_));
}

TEST_F(TooltipTest, GoesWithItsOwner) {
  SendMessage(tip_, TTM_POPUPAFTERDELAY, 0, 0);
  DestroyWindow(owner_);
  EXPECT_FALSE(IsWindow(tip_));
  // Runs past the delay requested before the owner was destroyed. Nothing is asserted; the point
  // is that the pending request does no harm once its window is gone.
  session->advance(1000).pump();
}

// ---------------------------------------------------------------------------------------------
// Mouse-leave tracking

TEST_F(TooltipTest, MouseLeaveIsPostedOnceWhenThePointerLeavesTheTrackedWindow) {
  const struct {
    const char* name;
    POINT to;   // owner client coordinates
    bool gone;  // the host reports the pointer left the program instead
    int leaves;
  } cases[] = {
      {"within the window", {50, 30}, false, 0},
      {"to its parent", {200, 200}, false, 1},
      {"to no window", {-50, -50}, false, 1},
      {"out of the program", {}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session->move_to(child_, {20, 20}).pump();
    // Reset after the move, so that leaves from entering the child or from the previous case are
    // not counted.
    g_leaves = 0;
    ASSERT_TRUE(track(child_));
    if (c.gone) {
      zelmor::input_mouse_gone();
    } else {
      session->move_to(owner_, c.to);
    }
    session->pump();
    EXPECT_EQ(g_leaves, c.leaves);
    if (c.leaves == 0) {
      // No leave came, so the request is still armed; without cancelling it, it would carry over
      // into the next case.
      track(child_, TME_LEAVE | TME_CANCEL);
      continue;
    }
    // Enters and leaves again without a new request. The count must stay put, because one request
    // yields one message.
    session->move_to(child_, {20, 20}).move_to(owner_, {300, 250}).pump();
    EXPECT_EQ(g_leaves, c.leaves) << "once only";
  }
}

TEST_F(TooltipTest, TrackingAWindowThePointerIsNotOverPostsAtOnceAndCancelPostsNothing) {
  session->move_to(owner_, {300, 250}).pump();
  ASSERT_TRUE(track(child_));
  session->pump();
  EXPECT_EQ(g_leaves, 1);

  session->move_to(child_, {5, 5}).pump();
  ASSERT_TRUE(track(child_));
  // The window is passed as null and the flags as TME_QUERY, so the values checked below can only
  // have been filled in by the call.
  TRACKMOUSEEVENT query{sizeof(TRACKMOUSEEVENT), TME_QUERY, nullptr, 0};
  ASSERT_TRUE(TrackMouseEvent(&query));
  EXPECT_EQ(query.hwndTrack, child_);
  EXPECT_EQ(query.dwFlags, static_cast<DWORD>(TME_LEAVE));
  ASSERT_TRUE(track(child_, TME_LEAVE | TME_CANCEL));
  session->move_to(owner_, {300, 250}).pump();
  // Still the 1 from the first half: the cancelled request added nothing when the pointer left.
  EXPECT_EQ(g_leaves, 1);

  TRACKMOUSEEVENT bad{sizeof(TRACKMOUSEEVENT), TME_LEAVE, reinterpret_cast<HWND>(0x4321), 0};
  EXPECT_FALSE(TrackMouseEvent(&bad));
  // The window is now valid and the size is wrong, so each refusal has a single cause.
  bad.cbSize = 3;
  bad.hwndTrack = child_;
  EXPECT_FALSE(TrackMouseEvent(&bad));
  EXPECT_FALSE(TrackMouseEvent(nullptr));
}

}  // namespace
