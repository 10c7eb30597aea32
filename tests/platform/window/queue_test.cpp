/*
 * Checks the order in which the message loop hands out work, and where input goes when windows are
 * disabled, captured or destroyed. Each test makes windows through `make_window`, queues posts,
 * input, invalid areas or timers, then runs the loop and compares what the shared `Recorder` saw.
 * Sent messages run inside the call, so the tests look mainly at what waits until
 * `pump_until_idle` or `GetMessage`. Time and waiting belong to the fixture's host: a timer comes
 * due when a test moves `clock`, and a loop with nothing to do takes the next scripted action.
 */
#include <gtest/gtest.h>

#include "tests/platform/window/recorder.h"
#include "tests/support/quiet_host.h"

using zelmor_test::make_window;
using zelmor_test::Recorder;

namespace {

// A host with a clock the test moves and a script of actions run when the loop waits.
class ScriptHost : public support::QuietHost {
 public:
  std::uint64_t clock = 1000;
  std::vector<std::function<void()>> script;
  // Runs one action per wait. The action is copied out and erased before it runs, so it may add to
  // the script itself. False on an empty script tells the loop that no more input will come.
  bool wait_for_input(int) override {
    if (script.empty()) return false;
    auto next = script.front();
    script.erase(script.begin());
    next();
    return true;
  }
  std::uint64_t now_ms() override { return clock; }
};

class QueueTest : public ::testing::Test {
 protected:
  // The library is reset before the host is installed, so each test starts without windows or
  // messages from an earlier one.
  void SetUp() override {
    zelmor::reset();
    zelmor::set_host(&host);
    rec.clear();
  }
  void TearDown() override {
    // Reactions hold references to locals of a test body that has already returned, so they go
    // before anything else is taken down.
    rec.clear();
    zelmor::reset();
    // The host is a member of the fixture and dies with it, so the library has to let go of it
    // here.
    zelmor::set_host(nullptr);
  }
  ScriptHost host;
  Recorder& rec = Recorder::get();
};

TEST_F(QueueTest, SentMessagesRunAtOncePostedOnesAfterTheHandler) {
  HWND w = make_window();
  std::vector<std::string> order;
  rec.reactions[{w, WM_USER}] = [&](WPARAM, LPARAM) {
    order.push_back("user-start");
    // Posted before the send below, yet expected to run last: a post only queues, while a send
    // calls the procedure directly and returns when it is done.
    PostMessage(w, WM_USER + 1, 0, 0);
    SendMessage(w, WM_USER + 2, 0, 0);
    order.push_back("user-end");
    return 0;
  };
  rec.reactions[{w, WM_USER + 1}] = [&](WPARAM, LPARAM) {
    order.push_back("posted");
    return 0;
  };
  rec.reactions[{w, WM_USER + 2}] = [&](WPARAM, LPARAM) {
    order.push_back("sent");
    return 0;
  };
  SendMessage(w, WM_USER, 0, 0);
  zelmor::pump_until_idle();
  std::vector<std::string> expected{"user-start", "sent", "user-end", "posted"};
  EXPECT_EQ(order, expected);
}

TEST_F(QueueTest, LoopTakesPostedThenInputThenPaintThenTimers) {
  HWND w = make_window(nullptr, {0, 0, 100, 100});
  zelmor::pump_until_idle();
  SetFocus(w);
  rec.events.clear();
  // The four kinds of work are set up in the reverse of the order expected, so the result can't
  // come from the order of the calls. Moving the clock by 20 ms makes the 10 ms timer due before
  // the loop first runs.
  SetTimer(w, 5, 10, nullptr);
  host.clock += 20;
  InvalidateRect(w, nullptr, TRUE);
  zelmor::input_key(VK_F5, true);
  PostMessage(w, WM_USER, 0, 0);
  zelmor::pump_until_idle();
  KillTimer(w, 5);
  std::map<HWND, std::string> names{{w, "w"}};
  std::vector<std::string> expected{"w:" + std::to_string(WM_USER), "w:keydown", "w:paint", "w:timer"};
  EXPECT_EQ(rec.trace(names), expected);
}

TEST_F(QueueTest, TranslateMessageMakesCharactersFromKeys) {
  HWND w = make_window();
  SetFocus(w);
  zelmor::input_text("aé€");
  // The three typed characters arrive as UTF-16 units, then Back, Tab, Return and Escape give 8,
  // 9, 13 and 27. The last key, 0x51, adds no character: letters come from `input_text`, not from
  // key presses.
  for (UINT vk : std::vector<UINT>{VK_BACK, VK_TAB, VK_RETURN, VK_ESCAPE, 0x51}) {
    zelmor::input_key(vk, true);
    zelmor::input_key(vk, false);
  }
  zelmor::pump_until_idle();
  std::vector<WPARAM> chars;
  for (const auto& e : rec.of(WM_CHAR)) chars.push_back(e.wparam);
  std::vector<WPARAM> expected{'a', 0xE9, 0x20AC, 8, 9, 13, 27};
  EXPECT_EQ(chars, expected);
  // The key presses that carried typed text do not reach the window as keys.
  for (const auto& e : rec.of(WM_KEYDOWN)) EXPECT_NE(e.wparam, static_cast<WPARAM>(VK_PACKET));
}

TEST_F(QueueTest, TimersRepeatAndStop) {
  HWND w = make_window();
  // The answer is 1 for success, not the timer's id, which is 3 here and comes back in `wparam`.
  EXPECT_EQ(SetTimer(w, 3, 50, nullptr), 1u);
  zelmor::pump_until_idle();
  EXPECT_TRUE(rec.of(WM_TIMER).empty());
  // Exactly one period passes before each pump, so each gives one message: due at 1050, then at
  // 1100.
  host.clock += 50;
  zelmor::pump_until_idle();
  host.clock += 50;
  zelmor::pump_until_idle();
  ASSERT_EQ(rec.of(WM_TIMER).size(), 2u);
  EXPECT_EQ(rec.of(WM_TIMER)[0].wparam, 3u);
  EXPECT_TRUE(KillTimer(w, 3));
  EXPECT_FALSE(KillTimer(w, 3));
  // Ten periods pass after the timer is gone, and the count stays at 2.
  host.clock += 500;
  zelmor::pump_until_idle();
  EXPECT_EQ(rec.of(WM_TIMER).size(), 2u);
}

TEST_F(QueueTest, PaintingGoesParentFirstAndOnlyToInvalidWindows) {
  HWND top = make_window(nullptr, {0, 0, 100, 100});
  HWND child = make_window(top, {10, 10, 50, 50}, 1);
  HWND other = make_window(top, {60, 60, 90, 90}, 2);
  zelmor::pump_until_idle();
  rec.events.clear();
  // The child is invalidated first, but the parent is expected to paint first. `other` lies inside
  // `top` and still gets no paint, since invalidating a parent does not invalidate its children.
  InvalidateRect(child, nullptr, TRUE);
  InvalidateRect(top, nullptr, TRUE);
  zelmor::pump_until_idle();
  std::map<HWND, std::string> names{{top, "top"}, {child, "child"}, {other, "other"}};
  std::vector<std::string> expected{"top:paint", "child:paint"};
  EXPECT_EQ(rec.trace(names), expected);
  // A second pump brings nothing, which shows that painting used up the invalid areas.
  rec.events.clear();
  zelmor::pump_until_idle();
  EXPECT_TRUE(rec.events.empty());
}

TEST_F(QueueTest, InputToADisabledWindowOrItsChildrenIsDropped) {
  HWND top = make_window(nullptr, {0, 0, 100, 100});
  HWND child = make_window(top, {0, 0, 50, 50}, 1);
  SetFocus(child);
  // Only the parent is disabled. The child under the pointer keeps its own enabled style, so the
  // input is dropped because of its ancestor.
  EnableWindow(top, FALSE);
  rec.events.clear();
  zelmor::input_mouse_button({10, 10}, zelmor::MouseButton::left, true);
  zelmor::input_mouse_button({10, 10}, zelmor::MouseButton::left, false);
  zelmor::input_key('A', true);
  zelmor::input_mouse_wheel({10, 10}, 120);
  zelmor::pump_until_idle();
  EXPECT_TRUE(rec.of(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(rec.of(WM_KEYDOWN).empty());
  EXPECT_TRUE(rec.of(WM_MOUSEWHEEL).empty());
  EnableWindow(top, TRUE);
  // The same click now reaches the child, so the earlier silence came from the disabling and not
  // from the position.
  zelmor::input_mouse_button({10, 10}, zelmor::MouseButton::left, true);
  zelmor::pump_until_idle();
  ASSERT_EQ(rec.of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(rec.of(WM_LBUTTONDOWN)[0].hwnd, child);
}

TEST_F(QueueTest, CaptureGetsMouseInputAndMessagePosIsOfTheMessage) {
  HWND top = make_window(nullptr, {100, 100, 300, 300});
  HWND a = make_window(top, {0, 0, 50, 50}, 1);
  make_window(top, {100, 100, 150, 150}, 2);
  SetCapture(a);
  DWORD pos_in_handler = 0;
  rec.reactions[{a, WM_LBUTTONDOWN}] = [&](WPARAM, LPARAM) {
    // Read inside the handler, while the message is still the current one.
    pos_in_handler = GetMessagePos();
    return 0;
  };
  // The point lies over the second child, which covers 200 to 250 on the screen, but the capture
  // sends it to `a`. Its x in `a` is 220 - 100 = 120, while `GetMessagePos` keeps the screen
  // position 220, 230.
  zelmor::input_mouse_button({220, 230}, zelmor::MouseButton::left, true);
  zelmor::pump_until_idle();
  ASSERT_EQ(rec.of(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(rec.of(WM_LBUTTONDOWN)[0].hwnd, a);
  EXPECT_EQ(GET_X_LPARAM(rec.of(WM_LBUTTONDOWN)[0].lparam), 120);  // client coordinates of a
  EXPECT_EQ(LOWORD(pos_in_handler), 220);
  EXPECT_EQ(HIWORD(pos_in_handler), 230);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(QueueTest, NestedLoopsRunScriptedActionsAndEnd) {
  HWND w = make_window();
  bool inner_done = false;
  int inner_messages = 0;
  rec.reactions[{w, WM_USER}] = [&](WPARAM, LPARAM) {
    // A modal loop of its own, inside a handler.
    MSG msg;
    // The flag is tested only between messages, so whoever sets it must also post something to
    // wake `GetMessage`.
    while (!inner_done) {
      if (!GetMessage(&msg, nullptr, 0, 0)) {
        PostQuitMessage(static_cast<int>(msg.wParam));  // a modal loop hands the quit on
        break;
      }
      if (msg.message == WM_USER + 1) ++inner_messages;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    return 0;
  };
  // Each action runs when a loop finds nothing to do. The first gives the inner loop a message to
  // count, the second ends that loop, and the third is left for the outer loop, which ends with
  // exit code 3.
  host.script.push_back([&] { PostMessage(w, WM_USER + 1, 0, 0); });
  host.script.push_back([&] {
    inner_done = true;
    // An empty message makes the inner `GetMessage` return, so that the loop sees `inner_done`.
    // Without it the inner loop would wait on and take the third action, the quit, itself.
    PostMessage(w, WM_NULL, 0, 0);
  });
  host.script.push_back([&] { PostQuitMessage(3); });
  PostMessage(w, WM_USER, 0, 0);
  MSG msg;
  int outer = 0;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    ++outer;
    DispatchMessage(&msg);
  }
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(inner_messages, 1);
  EXPECT_TRUE(inner_done);
  // With nothing left to run, a loop ends instead of waiting forever.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
}

// A control that notifies its parent on a click and then touches its own window again.
LRESULT notifying_control(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  struct State : zelmor::WindowState {
    int clicks = 0;
  };
  if (message == WM_CREATE) zelmor::set_window_state(hwnd, std::make_unique<State>());
  if (message == WM_LBUTTONUP) {
    auto* state = zelmor::window_state_as<State>(hwnd);
    // A send, so the parent's handler has finished when it returns, and `hwnd` may be gone by
    // then.
    SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), 0), reinterpret_cast<LPARAM>(hwnd));
    ++state->clicks;  // the state outlives the window until this dispatch returns
    if (!IsWindow(hwnd)) return 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

TEST_F(QueueTest, ControlDestroyedByTheHandlerOfItsNotification) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &notifying_control;
  wc.lpszClassName = "NotifyingControl";
  RegisterClass(&wc);
  HWND top = make_window(nullptr, {0, 0, 100, 100});
  HWND control = CreateWindowEx(0, "NotifyingControl", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, top,
                                reinterpret_cast<HMENU>(5), nullptr, nullptr);
  // The control passes its own handle in `lparam`, and the parent destroys it while the control's
  // procedure is still on the stack.
  rec.reactions[{top, WM_COMMAND}] = [&](WPARAM, LPARAM lparam) {
    DestroyWindow(reinterpret_cast<HWND>(lparam));
    return 0;
  };
  zelmor::input_mouse_button({10, 10}, zelmor::MouseButton::left, true);
  zelmor::input_mouse_button({10, 10}, zelmor::MouseButton::left, false);
  zelmor::pump_until_idle();
  EXPECT_FALSE(IsWindow(control));
  EXPECT_EQ(rec.of(WM_COMMAND).size(), 1u);
}

TEST_F(QueueTest, ProgramLosingAndRegainingTheDesktopFocus) {
  HWND top = make_window();
  HWND a = make_window(top, {0, 0, 10, 10}, 1);
  SetFocus(a);
  // Clearing here leaves out the focus messages of the setup, so the counts below cover only the
  // desktop's changes.
  rec.events.clear();
  zelmor::input_app_focus(false);
  zelmor::pump_until_idle();
  EXPECT_EQ(GetFocus(), nullptr);
  ASSERT_EQ(rec.of(WM_KILLFOCUS).size(), 1u);
  // A zero `wparam` means that no window of the program gets the focus.
  EXPECT_EQ(rec.of(WM_KILLFOCUS)[0].wparam, 0u);
  zelmor::input_app_focus(true);
  zelmor::pump_until_idle();
  // The window that had the focus gets it back without the test calling `SetFocus` again.
  EXPECT_EQ(GetFocus(), a);
  ASSERT_EQ(rec.of(WM_SETFOCUS).size(), 1u);
  EXPECT_EQ(rec.of(WM_SETFOCUS)[0].hwnd, a);
}

}  // namespace
