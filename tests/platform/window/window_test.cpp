/*
 * Checks the state of windows rather than the message loop: their life and destruction, relations,
 * size limits, hit testing, cursor, focus, and the data attached to them. Most tests call a window
 * function directly and then read the events that the shared `Recorder` took down in the meantime,
 * often with a reaction that calls back into the library from inside a message. The order of those
 * events and the state seen in mid-change matter as much as the final result. The fixture installs
 * no host; the test that needs a display scale sets its own and removes it again.
 */
#include <gtest/gtest.h>

#include "tests/platform/window/recorder.h"
#include "tests/support/quiet_host.h"

using zelmor_test::make_window;
using zelmor_test::Recorder;

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelmor::reset();
    Recorder::get().clear();
  }
  void TearDown() override {
    // A fresh `Recorder` also brings back the standard `watched` list, which `clear` would leave
    // as the test changed it. It drops reactions that refer to locals of the finished test before
    // the reset.
    Recorder::get() = Recorder();
    zelmor::reset();
  }
  Recorder& rec = Recorder::get();
};

TEST_F(WindowTest, DestroyOrderIsWindowThenChildrenThenNcDestroy) {
  HWND top = make_window();
  HWND a = make_window(top, {0, 0, 10, 10}, 1);
  HWND a1 = make_window(a, {0, 0, 5, 5}, 2);
  // Narrowed to the two messages under test, so creation, focus and paint messages can't get into
  // the trace.
  rec.watched = {WM_DESTROY, WM_NCDESTROY};
  rec.events.clear();
  EXPECT_TRUE(DestroyWindow(top));
  std::map<HWND, std::string> names{{top, "top"}, {a, "a"}, {a1, "a1"}};
  // `WM_DESTROY` goes from the top down, while children still exist, and `WM_NCDESTROY` comes back
  // from the deepest window up. A parent's last message therefore comes after those of everything
  // below it.
  std::vector<std::string> expected{"top:destroy",  "a:destroy",   "a1:destroy",
                                    "a1:ncdestroy", "a:ncdestroy", "top:ncdestroy"};
  EXPECT_EQ(rec.trace(names), expected);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(a1));
}

TEST_F(WindowTest, StaleAndInventedHandlesFail) {
  HWND w = make_window();
  DestroyWindow(w);
  HWND invented = reinterpret_cast<HWND>(static_cast<uintptr_t>(0xDEADBEEF));
  // One handle belonged to a real window and the other was never given out. Both must fail in the
  // same way in each call, with the zero, null or FALSE of that function.
  for (HWND h : {w, invented}) {
    RECT r{1, 2, 3, 4};
    EXPECT_FALSE(IsWindow(h));
    EXPECT_FALSE(DestroyWindow(h));
    EXPECT_EQ(SendMessage(h, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(h, WM_USER, 0, 0));
    EXPECT_FALSE(GetWindowRect(h, &r));
    EXPECT_FALSE(SetWindowText(h, "x"));
    EXPECT_EQ(GetWindowLong(h, GWL_STYLE), 0);
    EXPECT_EQ(GetParent(h), nullptr);
    EXPECT_EQ(SetFocus(h), nullptr);
    EXPECT_FALSE(InvalidateRect(h, nullptr, TRUE));
    EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
    EXPECT_EQ(GetDlgItem(h, 1), nullptr);
  }
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // A parent that doesn't exist makes creation fail; the window doesn't become a top-level one
  // instead.
  EXPECT_EQ(make_window(invented), nullptr);
}

// A top-level window's pixels live in memory: a size beyond the cap is refused, at creation
// (null) and when resized (FALSE, the window as it was), instead of asking for gigabytes; so is
// a place whose far edge does not fit an int. Children hold no pixels of their own.
TEST_F(WindowTest, WindowsTooLargeForMemoryOrCoordinatesAreRefused) {
  // The cases call `CreateWindowEx` directly, so the class that `make_window` would register has
  // to be there first.
  zelmor_test::register_recorder_class();
  auto create = [](DWORD style, HWND parent, int x, int y, int w, int h) {
    return CreateWindowEx(0, "Recorder", "", style, x, y, w, h, parent, nullptr, nullptr, nullptr);
  };
  const struct {
    // 16384 is the longest side allowed, so 16385 fails even when the other side is 1. At 9000 by
    // 9000 both sides are within that limit and the total of 81 million pixels is what fails. The
    // last two are small windows whose position plus size passes the largest int.
    const char* name;
    int x, y, w, h;
    bool made;
  } cases[] = {
      {"100000 x 100000", 0, 0, 100000, 100000, false},
      {"16385 wide", 0, 0, 16385, 1, false},
      {"16385 tall", 0, 0, 1, 16385, false},
      {"9000 x 9000, over 256 MB", 0, 0, 9000, 9000, false},
      {"16384 x 16", 0, 0, 16384, 16, true},
      {"right edge past INT_MAX", INT32_MAX - 10, 0, 100, 100, false},
      {"bottom edge past INT_MAX", 0, INT32_MAX - 10, 100, 100, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = create(WS_POPUP, nullptr, c.x, c.y, c.w, c.h);
    EXPECT_EQ(w != nullptr, c.made);
    if (w) DestroyWindow(w);
  }

  HWND top = create(WS_POPUP, nullptr, 10, 20, 200, 100);
  ASSERT_NE(top, nullptr);
  // One refusal is for size and one for position. The checks below find the left edge still at 10
  // and the size still 200 by 100, so a refused call changes nothing.
  EXPECT_FALSE(SetWindowPos(top, nullptr, 0, 0, 100000, 100000, SWP_NOMOVE | SWP_NOZORDER));
  EXPECT_FALSE(MoveWindow(top, INT32_MAX - 10, 0, 200, 100, FALSE));
  RECT r{};
  GetWindowRect(top, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  // The pixel surface has to agree with the rectangle, so it must not have been resized either.
  EXPECT_EQ(zelmor::window_surface(top)->width, 200);

  // The same size that a top-level window is refused, at creation and again in a later move.
  HWND child = create(WS_CHILD, top, 0, 0, 100000, 100000);
  EXPECT_NE(child, nullptr);
  EXPECT_TRUE(MoveWindow(child, 0, 0, 50000, 50000, FALSE));

  // The cap is on device pixels: at twice the scale, half the logical size.
  struct ScaledHost : support::QuietHost {
    double scale() const override { return 2.0; }
    SIZE screen_size() override { return {1280, 1024}; }
  } scaled;
  // `scaled` is a local, so the library must let go of it before the test returns. The checks up
  // to that point are `EXPECT`s, which carry on after a failure; an `ASSERT` would leave early
  // with the host still set.
  zelmor::set_host(&scaled);
  // 8193 logical pixels become 16386 on the device, over the limit, while 8192 become exactly
  // 16384 and pass.
  EXPECT_EQ(create(WS_POPUP, nullptr, 0, 0, 8193, 1), nullptr);
  HWND at_scale = create(WS_POPUP, nullptr, 0, 0, 8192, 8);
  EXPECT_NE(at_scale, nullptr);
  if (at_scale) {
    EXPECT_EQ(zelmor::window_surface(at_scale)->width, 16384);
    // Resizing applies the scale too: the new height of 8193 would need 16386 device pixels.
    EXPECT_FALSE(SetWindowPos(at_scale, nullptr, 0, 0, 8192, 8193, SWP_NOMOVE | SWP_NOZORDER));
    DestroyWindow(at_scale);
  }
  zelmor::set_host(nullptr);
}

TEST_F(WindowTest, RelationsIdsStylesAndText) {
  HWND top = make_window();
  HWND first = make_window(top, {0, 0, 10, 10}, 7);
  HWND second = make_window(top, {0, 0, 10, 10}, 8);
  EXPECT_EQ(GetParent(first), top);
  EXPECT_EQ(GetDlgItem(top, 8), second);
  EXPECT_EQ(GetDlgCtrlID(first), 7);
  // Siblings are listed in the order they were made, with the first child in front.
  EXPECT_EQ(GetWindow(top, GW_CHILD), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  EXPECT_TRUE(IsChild(top, second));
  EXPECT_FALSE(IsChild(second, top));
  // The style is replaced as a whole, so the new bit is added to the value just read. The second
  // check shows that `WS_VISIBLE` came through.
  SetWindowLong(first, GWL_STYLE, GetWindowLong(first, GWL_STYLE) | WS_TABSTOP);
  EXPECT_TRUE(GetWindowLong(first, GWL_STYLE) & WS_TABSTOP);
  EXPECT_TRUE(GetWindowLong(first, GWL_STYLE) & WS_VISIBLE);
  SetWindowText(first, "Grüße");
  char buffer[4];
  // Lengths count UTF-8 bytes, not letters: five letters, two of them taking two bytes each, make
  // 7.
  EXPECT_EQ(GetWindowTextLength(first), 7);
  // Room for 4 bytes means 3 of text and the terminator. The cut falls in the middle of the "ü",
  // so only its first byte, 0xC3, is left.
  EXPECT_EQ(GetWindowText(first, buffer, sizeof buffer), 3);
  EXPECT_STREQ(buffer, "Gr\xc3");
  // A popup's parent is its owner, the window it was created for.
  HWND popup = CreateWindowEx(WS_EX_TOPMOST, "Recorder", "", WS_POPUP, 0, 0, 5, 5, first, nullptr, nullptr, nullptr);
  EXPECT_EQ(GetParent(popup), first);
  DestroyWindow(first);
  EXPECT_FALSE(IsWindow(popup));  // an owned popup goes with its owner
}

TEST_F(WindowTest, SubclassingThroughTheWindowProcedure) {
  HWND w = make_window();
  // Static because the hook must turn into a plain function pointer and so can't capture anything.
  // `seen` is set to 0 again, since a static keeps its value if the test runs twice in one
  // process.
  static WNDPROC original = nullptr;
  static int seen = 0;
  seen = 0;
  auto hook = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    // Answered without calling the original procedure, so this message is neither counted nor
    // recorded.
    if (m == WM_USER + 9) return 99;
    ++seen;
    return CallWindowProc(original, h, m, wp, lp);
  };
  // The call returns the procedure it replaces, and the hook needs that to pass messages on. The
  // plus sign turns the lambda into a function pointer, which the cast requires.
  original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+hook)));
  EXPECT_EQ(original, &Recorder::procedure);
  EXPECT_EQ(SendMessage(w, WM_USER + 9, 0, 0), 99);
  SendMessage(w, WM_USER, 0, 0);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(rec.of(WM_USER).size(), 1u);
}

TEST_F(WindowTest, CoordinatesAndHitTesting) {
  HWND top = make_window(nullptr, {100, 50, 400, 350});
  HWND child = make_window(top, {10, 20, 110, 120}, 1);
  HWND grandchild = make_window(child, {5, 5, 25, 25}, 2);
  HWND disabled = make_window(child, {50, 50, 70, 70}, 3, WS_VISIBLE | WS_DISABLED);
  POINT p{0, 0};
  ClientToScreen(grandchild, &p);
  // Offsets add up along the chain of parents: 100 + 10 + 5 = 115 across and 50 + 20 + 5 = 75
  // down. Going back through `child`, whose origin is at 110, 70, leaves 5, 5.
  EXPECT_EQ(p.x, 115);
  EXPECT_EQ(p.y, 75);
  ScreenToClient(child, &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_EQ(p.y, 5);
  // One pixel inside the grandchild, while 111, 71 is inside the child but left of and above the
  // grandchild. The deepest window that contains the point wins.
  EXPECT_EQ(WindowFromPoint({116, 76}), grandchild);
  EXPECT_EQ(WindowFromPoint({111, 71}), child);
  EXPECT_EQ(WindowFromPoint({100 + 10 + 55, 50 + 20 + 55}), child);  // the disabled child is passed over
  EXPECT_EQ(WindowFromPoint({1000, 1000}), nullptr);
  ShowWindow(grandchild, SW_HIDE);
  // A hidden window is passed over like the disabled one, and the same point now belongs to its
  // parent.
  EXPECT_EQ(WindowFromPoint({116, 76}), child);
  (void)disabled;
}

// The window under the pointer shows its class's cursor, or the arrow; a parent that answers
// WM_SETCURSOR chooses for its children; a capture keeps the shape its window set.
TEST_F(WindowTest, ThePointerTakesTheShapeTheWindowUnderItChooses) {
  // Invented values, which the test only compares, so no real cursors are needed.
  HCURSOR arrow = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0xA1));
  HCURSOR bar = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0xB2));
  HCURSOR chosen = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0xC3));
  // The hooks are global to the library, so a copy is kept and put back at the end.
  zelmor::PaintHooks saved = zelmor::paint_hooks(), hooks = saved;
  hooks.arrow = arrow;
  zelmor::set_paint_hooks(hooks);
  WNDCLASS wc{};
  wc.lpfnWndProc = &Recorder::procedure;
  wc.lpszClassName = "RecorderWithCursor";
  wc.hCursor = bar;
  RegisterClass(&wc);
  HWND top = make_window(nullptr, {100, 50, 400, 350});
  HWND plain = make_window(top, {0, 0, 100, 100}, 1);
  HWND with_cursor = CreateWindowEx(0, "RecorderWithCursor", "", WS_CHILD | WS_VISIBLE, 100, 0, 100, 100, top,
                                    reinterpret_cast<HMENU>(2), nullptr, nullptr);
  ASSERT_NE(with_cursor, nullptr);
  bool parent_chooses = false;
  rec.reactions[{top, WM_SETCURSOR}] = [&](WPARAM wparam, LPARAM lparam) -> LRESULT {
    // Without a choice the parent gives the default answer, which leaves the decision to the
    // window under the pointer.
    if (!parent_chooses) return DefWindowProc(top, WM_SETCURSOR, wparam, lparam);
    SetCursor(chosen);
    // TRUE says that the cursor has been set, and the child's own cursor is then not applied.
    return TRUE;
  };
  struct Case {
    const char* what;
    POINT screen;
    bool parent_chooses;
    HWND capture;
    HCURSOR shown;
  };
  // The order matters, because each case starts with the cursor the previous one left. The capture
  // case expects `chosen` although the parent no longer chooses: nothing may change the shape
  // while the mouse is captured. On the screen, x = 150 is over `plain` and x = 250 over
  // `with_cursor`.
  const Case cases[] = {
      {"a window of a class with a cursor", {250, 100}, false, nullptr, bar},
      {"a window of a class without one", {150, 100}, false, nullptr, arrow},
      {"back over the first", {250, 100}, false, nullptr, bar},
      {"the parent chooses", {150, 100}, true, nullptr, chosen},
      {"the parent chooses again", {250, 100}, true, nullptr, chosen},
      {"a capture keeps the shape", {150, 100}, false, with_cursor, chosen},
      {"no capture", {150, 100}, false, nullptr, arrow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reaction reads this variable by reference, so it has to be set before the move is
    // pumped.
    parent_chooses = c.parent_chooses;
    if (c.capture) {
      SetCapture(c.capture);
    } else {
      ReleaseCapture();
    }
    zelmor::input_mouse_move(c.screen);
    zelmor::pump_until_idle();
    EXPECT_EQ(GetCursor(), c.shown);
  }
  zelmor::set_paint_hooks(saved);
  (void)plain;
}

TEST_F(WindowTest, FocusIsRecordedBeforeKillAndSet) {
  HWND top = make_window();
  HWND a = make_window(top, {0, 0, 10, 10}, 1);
  HWND b = make_window(top, {0, 0, 10, 10}, 2);
  SetFocus(a);
  HWND focus_during_kill = nullptr;
  rec.reactions[{a, WM_KILLFOCUS}] = [&](WPARAM, LPARAM) {
    // Already `b`, although `b` has not had its `WM_SETFOCUS` yet: the new focus is recorded
    // before either window is told.
    focus_during_kill = GetFocus();
    return 0;
  };
  rec.events.clear();
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(focus_during_kill, b);
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[0].message, static_cast<UINT>(WM_KILLFOCUS));
  // Each message names the other window: the kill carries the one that gains the focus, the set
  // carries the one that lost it.
  EXPECT_EQ(reinterpret_cast<HWND>(rec.events[0].wparam), b);
  EXPECT_EQ(rec.events[1].message, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(reinterpret_cast<HWND>(rec.events[1].wparam), a);
}

TEST_F(WindowTest, FocusIntoAnotherTopLevelWindowActivatesItFirst) {
  HWND one = make_window(nullptr, {0, 0, 200, 100});
  HWND two = make_window(nullptr, {300, 0, 200, 100});
  HWND a = make_window(one, {0, 0, 10, 10}, 1);
  HWND b = make_window(two, {0, 0, 10, 10}, 2);
  SetFocus(a);
  ASSERT_EQ(GetActiveWindow(), one);
  HWND focus_while_leaving = nullptr;
  rec.reactions[{one, WM_ACTIVATE}] = [&](WPARAM, LPARAM) {
    // Runs while `one` is being deactivated. The focus is still on `a` at that point, since
    // activation comes before the focus change.
    focus_while_leaving = GetFocus();
    return 0;
  };
  // `WM_ACTIVATE` isn't in the standard list. It goes in last so that `pop_back` takes out exactly
  // this entry.
  rec.watched.push_back(WM_ACTIVATE);
  rec.events.clear();
  EXPECT_EQ(SetFocus(b), a);
  rec.watched.pop_back();
  EXPECT_EQ(GetActiveWindow(), two);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(focus_while_leaving, a);
  struct Seen {
    HWND hwnd;
    UINT message;
    WPARAM wparam;
  };
  const Seen expected[] = {{one, WM_ACTIVATE, WA_INACTIVE},
                           {two, WM_ACTIVATE, WA_ACTIVE},
                           {a, WM_KILLFOCUS, reinterpret_cast<WPARAM>(b)},
                           {b, WM_SETFOCUS, reinterpret_cast<WPARAM>(a)}};
  // The exact count shows that `two` doesn't take the focus for itself on the way to `b`; that
  // would add more focus messages.
  ASSERT_EQ(rec.events.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rec.events[i].hwnd, expected[i].hwnd);
    EXPECT_EQ(rec.events[i].message, expected[i].message);
    // Compares the low words only, which for `WM_ACTIVATE` hold the activation state. The high
    // word carries a separate flag.
    EXPECT_EQ(LOWORD(rec.events[i].wparam), LOWORD(expected[i].wparam));
  }
}

TEST_F(WindowTest, FocusMovedAwayInKillFocusSkipsSetFocus) {
  HWND top = make_window();
  HWND a = make_window(top, {0, 0, 10, 10}, 1);
  HWND b = make_window(top, {0, 0, 10, 10}, 2);
  HWND c = make_window(top, {0, 0, 10, 10}, 3);
  SetFocus(a);
  rec.reactions[{a, WM_KILLFOCUS}] = [&](WPARAM, LPARAM) {
    // Removes itself first so that the nested `SetFocus` can't start it again. This works because
    // `Recorder::procedure` runs a copy of the reaction.
    rec.reactions.erase({a, WM_KILLFOCUS});
    SetFocus(c);
    return 0;
  };
  rec.events.clear();
  SetFocus(b);
  EXPECT_EQ(GetFocus(), c);
  // The outer call finds that the focus has moved on to `c` and must not tell `b` that it has it.
  for (const auto& e : rec.of(WM_SETFOCUS)) EXPECT_NE(e.hwnd, b);
}

TEST_F(WindowTest, FocusPassesToTheNearestSurvivingAncestor) {
  struct Case {
    const char* name;
    int destroyed;  // 0 the focused window, 1 its parent
  };
  for (Case c : {Case{"focused window", 0}, Case{"its parent", 1}}) {
    SCOPED_TRACE(c.name);
    HWND top = make_window();
    HWND middle = make_window(top, {0, 0, 50, 50}, 1);
    HWND leaf = make_window(middle, {0, 0, 10, 10}, 2);
    SetFocus(leaf);
    rec.events.clear();
    // With the leaf destroyed, the focus goes to `middle`. With `middle` destroyed, the focused
    // leaf goes too, and the nearest window left is `top`.
    HWND gone = c.destroyed == 0 ? leaf : middle;
    HWND heir = c.destroyed == 0 ? middle : top;
    DestroyWindow(gone);
    EXPECT_EQ(GetFocus(), heir);
    std::map<HWND, std::string> names{{top, "top"}, {middle, "middle"}, {leaf, "leaf"}};
    auto trace = rec.trace(names);
    // At least three, because more messages follow as the destruction goes on. Only the first
    // three are fixed here: the focus has moved completely before the first `WM_DESTROY`.
    ASSERT_GE(trace.size(), 3u);
    EXPECT_EQ(trace[0], "leaf:killfocus");
    EXPECT_EQ(trace[1], names[heir] + ":setfocus");
    EXPECT_EQ(trace[2], names[gone] + ":destroy");
    EXPECT_EQ(reinterpret_cast<HWND>(rec.events[0].wparam), heir);
    // Clears the way for the next case and shows that the focus becomes null when no ancestor is
    // left.
    DestroyWindow(top);
    EXPECT_EQ(GetFocus(), nullptr);
  }
}

TEST_F(WindowTest, WindowDestroyedInsideItsOwnKillFocus) {
  HWND top = make_window();
  HWND a = make_window(top, {0, 0, 10, 10}, 1);
  HWND b = make_window(top, {0, 0, 10, 10}, 2);
  SetFocus(a);
  int kills = 0;
  rec.reactions[{a, WM_KILLFOCUS}] = [&](WPARAM, LPARAM) {
    ++kills;
    DestroyWindow(a);  // destroys itself while its own handler runs
    // The handle is already dead when the first call returns, though the procedure of that window
    // is still running.
    EXPECT_FALSE(DestroyWindow(a));
    return 0;
  };
  SetFocus(b);
  // Destroying `a` sends no second `WM_KILLFOCUS`, because the focus was recorded as `b` before
  // this handler ran. `b` keeps it after the outer call ends.
  EXPECT_EQ(kills, 1);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(rec.of(WM_NCDESTROY).size(), 1u);
}

TEST_F(WindowTest, DestroyInsideDestroyDoesNothingMore) {
  HWND top = make_window();
  HWND child = make_window(top, {0, 0, 10, 10}, 1);
  // Both windows are already being destroyed when the child gets this message, so both calls are
  // refused. The counts of 2 are one message for each window, with none repeated.
  rec.reactions[{child, WM_DESTROY}] = [&](WPARAM, LPARAM) {
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_FALSE(DestroyWindow(child));
    return 0;
  };
  DestroyWindow(top);
  EXPECT_EQ(rec.of(WM_DESTROY).size(), 2u);
  EXPECT_EQ(rec.of(WM_NCDESTROY).size(), 2u);
}

TEST_F(WindowTest, HidingTheFocusedWindowMovesTheFocusUp) {
  HWND top = make_window();
  HWND a = make_window(top, {0, 0, 10, 10}, 1);
  SetFocus(a);
  ShowWindow(a, SW_HIDE);
  // The parent takes the focus, since a hidden window can't keep it. The window itself still
  // exists, unlike in the destruction tests.
  EXPECT_EQ(GetFocus(), top);
  EXPECT_FALSE(IsWindowVisible(a));
}

// A window's state is found by the type it was set as and by its bases, follows a replacement,
// and goes with its window: a later window in the same slot never answers with it.
TEST_F(WindowTest, StateFoundByItsTypeUntilItsWindowGoes) {
  struct Base : zelmor::WindowState {
    int value = 0;
  };
  struct Derived : Base {};
  struct Other : zelmor::WindowState {};
  HWND w = make_window();
  EXPECT_EQ(zelmor::window_state_as<Base>(w), nullptr);
  auto first = std::make_unique<Base>();
  // The window takes ownership on the next line, so a plain pointer is kept to compare with later.
  Base* kept = first.get();
  zelmor::set_window_state(w, std::move(first));
  EXPECT_EQ(zelmor::window_state_as<Base>(w), kept);
  // The object is a plain `Base`, so asking for the derived type or an unrelated one gives null
  // instead of a wrong cast.
  EXPECT_EQ(zelmor::window_state_as<Derived>(w), nullptr);
  EXPECT_EQ(zelmor::window_state_as<Other>(w), nullptr);
  auto second = std::make_unique<Derived>();
  Derived* replaced = second.get();
  zelmor::set_window_state(w, std::move(second));
  EXPECT_EQ(zelmor::window_state_as<Derived>(w), replaced);
  EXPECT_EQ(zelmor::window_state_as<Base>(w), replaced);  // by a cast
  // An empty pointer takes the state away while the window lives on.
  zelmor::set_window_state(w, std::unique_ptr<Base>());
  EXPECT_EQ(zelmor::window_state_as<Base>(w), nullptr);
  zelmor::set_window_state(w, std::make_unique<Base>());
  DestroyWindow(w);
  EXPECT_EQ(zelmor::window_state_as<Base>(w), nullptr);
  HWND later = make_window();
  // The new handle must differ from the old one, otherwise code that still holds `w` would reach a
  // stranger's window and its state.
  EXPECT_NE(later, w);
  EXPECT_EQ(zelmor::window_state_as<Base>(later), nullptr);
  EXPECT_EQ(zelmor::window_state_as<Base>(w), nullptr);
}

TEST_F(WindowTest, PropertiesGoWithTheirWindow) {
  struct Tracked : zelmor::WindowState {
    // Counts the live objects through a pointer to a local of the test, which shows when the
    // library destroys them. The window has to go before that local does.
    explicit Tracked(int* alive) : alive_(alive) { ++*alive_; }
    ~Tracked() override { --*alive_; }
    int* alive_;
  };
  int alive = 0;
  HWND w = make_window();
  zelmor::set_window_property(w, "a", std::make_unique<Tracked>(&alive));
  zelmor::set_window_property(w, "b", std::make_unique<Tracked>(&alive));
  EXPECT_EQ(alive, 2);
  // The new object exists before the old one is released, so the count passes through 3 and is
  // back at 2 after the call.
  zelmor::set_window_property(w, "a", std::make_unique<Tracked>(&alive));  // replaces
  EXPECT_EQ(alive, 2);
  EXPECT_NE(zelmor::window_property(w, "b"), nullptr);
  zelmor::remove_window_property(w, "b");
  EXPECT_EQ(zelmor::window_property(w, "b"), nullptr);
  EXPECT_EQ(alive, 1);
  DestroyWindow(w);
  // The property "a" was still set, and destroying the window is enough to release it.
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(zelmor::window_property(w, "a"), nullptr);
  // Without a host the clipboard is the program's own.
  zelmor::set_clipboard_text("kept");
  EXPECT_EQ(zelmor::clipboard_text(), "kept");
}

}  // namespace
