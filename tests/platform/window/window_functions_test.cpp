// Window functions that a class-library program calls on its own windows: relations,
// activation, the key state, the update region, the class table and waiting for messages.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/headless/headless_host.h"
#include "tests/platform/window/recorder.h"

using zelmor_test::make_window;
using zelmor_test::Recorder;

namespace {

class WindowFunctions : public ::testing::Test {
 protected:
  void SetUp() override { Recorder::get().clear(); }
  void TearDown() override { Recorder::get() = Recorder(); }
  zelmor::HeadlessSession session;
};

TEST_F(WindowFunctions, SetParentMovesAChildUnderAnotherParent) {
  HWND first = make_window();
  HWND second = make_window();
  HWND child = make_window(first, {0, 0, 10, 10}, 7);
  HWND grandchild = make_window(child, {0, 0, 5, 5}, 8);

  EXPECT_EQ(SetParent(child, second), first);  // answers the parent it had
  EXPECT_EQ(GetParent(child), second);
  EXPECT_EQ(GetDlgItem(second, 7), child);
  EXPECT_EQ(GetDlgItem(first, 7), nullptr);
  EXPECT_EQ(GetTopWindow(first), nullptr);
  EXPECT_TRUE(IsChild(second, grandchild));

  // Refused, and nothing moves: a window under its own descendant, or under no window.
  EXPECT_EQ(SetParent(second, child), nullptr);
  EXPECT_EQ(SetParent(child, grandchild), nullptr);
  EXPECT_EQ(SetParent(child, nullptr), nullptr);
  EXPECT_EQ(GetParent(child), second);

  // The new parent's destruction takes the moved child with it.
  DestroyWindow(second);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(IsWindow(first));
}

TEST_F(WindowFunctions, TopAndNextWindowWalkTheChildrenInZOrder) {
  HWND top = make_window();
  HWND a = make_window(top, {0, 0, 10, 10}, 1);
  HWND b = make_window(top, {0, 0, 10, 10}, 2);
  // Both children are reached, one after the other.
  HWND first = GetTopWindow(top);
  HWND second = GetNextWindow(first, GW_HWNDNEXT);
  EXPECT_TRUE((first == a && second == b) || (first == b && second == a));
  EXPECT_EQ(GetNextWindow(second, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetNextWindow(second, GW_HWNDPREV), first);
  EXPECT_EQ(GetTopWindow(a), nullptr);
  EXPECT_EQ(GetTopWindow(reinterpret_cast<HWND>(0x5)), nullptr);
  EXPECT_EQ(GetNextWindow(reinterpret_cast<HWND>(0x5), GW_HWNDNEXT), nullptr);
}

TEST_F(WindowFunctions, ForegroundWindowIsTheActiveTopLevelWindow) {
  HWND one = make_window();
  HWND two = make_window();
  HWND child = make_window(two, {0, 0, 10, 10}, 1);

  EXPECT_TRUE(SetForegroundWindow(one));
  EXPECT_EQ(GetForegroundWindow(), one);
  EXPECT_EQ(GetActiveWindow(), one);
  EXPECT_TRUE(SetForegroundWindow(child));  // a child brings its top-level window forward
  EXPECT_EQ(GetForegroundWindow(), two);
  EXPECT_TRUE(SetForegroundWindow(two));  // already there
  EXPECT_FALSE(SetForegroundWindow(reinterpret_cast<HWND>(0x5)));
  EXPECT_EQ(GetForegroundWindow(), two);
}

TEST_F(WindowFunctions, AsyncKeyStateFollowsTheKeyThatIsDown) {
  HWND w = make_window();
  SetFocus(w);
  session->key_down(VK_SHIFT).pump();
  EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  EXPECT_FALSE(GetAsyncKeyState(VK_CONTROL) & 0x8000);
  session->key_up(VK_SHIFT).pump();
  EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(WindowFunctions, UpdateRectIsWhatWaitsToBePainted) {
  HWND w = make_window();
  session->pump();
  RECT r{1, 1, 1, 1};
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  EXPECT_TRUE(IsRectEmpty(&r));

  RECT part{10, 20, 30, 40};
  InvalidateRect(w, &part, FALSE);
  EXPECT_TRUE(GetUpdateRect(w, &r, FALSE));
  EXPECT_TRUE(EqualRect(&r, &part));
  EXPECT_TRUE(GetUpdateRect(w, nullptr, FALSE));

  ValidateRect(w, nullptr);
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  InvalidateRect(w, nullptr, FALSE);
  session->pump();  // painting empties it
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  EXPECT_FALSE(GetUpdateRect(reinterpret_cast<HWND>(0x5), &r, FALSE));
}

LRESULT plain_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

TEST_F(WindowFunctions, UnregisterClassForgetsAClassThatNoWindowUses) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &plain_procedure;
  wc.lpszClassName = "Passing";
  ASSERT_NE(RegisterClass(&wc), 0);
  HWND w = CreateWindowEx(0, "Passing", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);

  // A window of the class still reads its class, so the class stays.
  EXPECT_FALSE(UnregisterClass("Passing", nullptr));
  char name[32] = "";
  EXPECT_EQ(GetClassName(w, name, sizeof name), 7);
  EXPECT_STREQ(name, "Passing");

  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClass("passing", nullptr));  // names ignore case
  WNDCLASS out{};
  EXPECT_FALSE(GetClassInfo(nullptr, "Passing", &out));
  EXPECT_EQ(CreateWindowEx(0, "Passing", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_FALSE(UnregisterClass("Passing", nullptr));
  EXPECT_FALSE(UnregisterClass(nullptr, nullptr));
  EXPECT_NE(RegisterClass(&wc), 0);  // the name is free again
}

TEST_F(WindowFunctions, WaitMessageAnswersAtOnceWhenSomethingIsQueued) {
  HWND w = make_window();
  session->pump();
  PostMessage(w, WM_USER, 0, 0);
  EXPECT_TRUE(WaitMessage());
  session->pump();

  // With nothing queued it waits for the host; a scripted action is input that comes.
  bool ran = false;
  session->when_idle([&] { ran = true; });
  EXPECT_TRUE(WaitMessage());
  EXPECT_TRUE(ran);
  // A host with nothing more to give ends the wait as a request to quit.
  EXPECT_FALSE(WaitMessage());
}

}  // namespace
