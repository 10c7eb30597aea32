// The SDL host on SDL's display-less video driver: events pushed into SDL's queue stand for
// what a real display would report.
#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/host/sdl/sdl_keys.h"
#include "tests/support/received.h"

namespace {

TEST(SdlKeysTest, KeysMapToVirtualKeyCodes) {
  // Most rows give only the sym, so the mapping has to work with an unknown scancode. Keypad rows
  // add the scancode and the Num Lock state because the result depends on them: keypad 7 is
  // VK_NUMPAD7 with KMOD_NUM and VK_HOME without it.
  auto key = [](SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint16 mod = KMOD_NONE) {
    SDL_Keysym k{};
    k.sym = sym;
    k.scancode = scancode;
    k.mod = mod;
    return k;
  };
  struct Case {
    SDL_Keysym key;
    UINT vk;
  } cases[] = {
      {key(SDLK_a), 'A'},
      {key(SDLK_z), 'Z'},
      {key(SDLK_0), '0'},
      {key(SDLK_9), '9'},
      {key(SDLK_F1), VK_F1},
      {key(SDLK_F12), VK_F12},
      {key(SDLK_F13), 0},
      {key(SDLK_LEFT), VK_LEFT},
      {key(SDLK_DOWN), VK_DOWN},
      {key(SDLK_HOME), VK_HOME},
      {key(SDLK_PAGEDOWN), VK_NEXT},
      {key(SDLK_DELETE), VK_DELETE},
      {key(SDLK_BACKSPACE), VK_BACK},
      {key(SDLK_TAB), VK_TAB},
      {key(SDLK_RETURN), VK_RETURN},
      {key(SDLK_KP_ENTER), VK_RETURN},
      {key(SDLK_ESCAPE), VK_ESCAPE},
      {key(SDLK_SPACE), VK_SPACE},
      {key(SDLK_LSHIFT), VK_LSHIFT},
      {key(SDLK_RCTRL), VK_RCONTROL},
      {key(SDLK_LALT), VK_LMENU},
      {key(SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NUM), VK_NUMPAD0 + 7},
      {key(SDLK_KP_7, SDL_SCANCODE_KP_7), VK_HOME},
      {key(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD), VK_DELETE},
      {key(0x444, SDL_SCANCODE_A), 'A'},  // a Cyrillic layout's letter on the A key
      {key(SDLK_UNKNOWN), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(zelmor::vk_from_sdl(c.key), c.vk) << "sym 0x" << std::hex << c.key.sym;
  // A left or right modifier leads to the code shared by both sides; a key that is no modifier
  // gives 0.
  EXPECT_EQ(zelmor::generic_modifier(VK_RSHIFT), static_cast<UINT>(VK_SHIFT));
  EXPECT_EQ(zelmor::generic_modifier(VK_LMENU), static_cast<UINT>(VK_MENU));
  EXPECT_EQ(zelmor::generic_modifier('A'), 0u);
}

using support::Received;
// Filled by recording_proc for the windows of the test class. Tests clear it after their own
// set-up calls, since creating windows and SetFocus can record messages too.
std::vector<Received> g_received;
// Sampled while the Tab message is being handled, because Shift is already up again when deliver()
// returns.
SHORT g_shift_at_tab = 0;

// Records input and focus messages, then hands everything on to DefWindowProc, so default handling
// such as closing still takes place.
LRESULT recording_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (message == WM_KEYDOWN && wparam == VK_TAB) g_shift_at_tab = GetKeyState(VK_SHIFT);
      g_received.push_back({hwnd, message, wparam, lparam});
      break;
    default: break;
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

std::vector<Received> received(UINT message) { return support::received_of(g_received, message); }

class SdlHostTest : public ::testing::Test {
 protected:
  // The environment is set before the host is opened, since SDL picks its video driver when video
  // is initialised. If opening fails, the skip leaves SetUp early: the test body does not run, but
  // TearDown does, with host_ still null.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The desktop's scale would otherwise come from the environment the tests run in.
    setenv("ZELMOR_SCALE", scale_setting(), 1);
    std::string error;
    host_ = zelmor::SdlHost::open(&error);
    if (!host_) GTEST_SKIP() << error;
    zelmor::reset();
    zelmor::set_host(host_.get());
    g_received.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = recording_proc;
    wc.lpszClassName = "SdlHostTestWindow";
    RegisterClass(&wc);
  }
  // The order matters: windows are cleared while the host is still there, then the raw pointer
  // given to set_host is withdrawn, and only then is the host destroyed.
  void TearDown() override {
    zelmor::reset();
    zelmor::set_host(nullptr);
    host_.reset();
    unsetenv("ZELMOR_SCALE");
  }
  // Called from SetUp and not from a constructor, so a derived fixture's override takes effect.
  virtual const char* scale_setting() const { return "1"; }

  // The style has a caption but no sizing border. Passing WS_EX_TOPMOST and an owner makes a
  // drop-down out of the same class and style.
  HWND top(int x, int y, int w, int h, DWORD ex_style = 0, HWND owner = nullptr) {
    return CreateWindowEx(ex_style, "SdlHostTestWindow", "Options", WS_POPUP | WS_CAPTION | WS_VISIBLE, x, y, w, h,
                          owner, nullptr, nullptr, nullptr);
  }
  HWND child(HWND parent, int x, int y, int w, int h) {
    return CreateWindowEx(0, "SdlHostTestWindow", "", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr, nullptr,
                          nullptr);
  }
  // Takes what SDL has (the host's own events and those pushed), then runs the loop.
  void deliver() {
    // Order matters: the host first turns SDL's events into input for the windows, then the loop
    // dispatches the messages that result.
    host_->wait_for_input(0);
    zelmor::pump_until_idle();
  }
  // The native id is looked up at the time of the push, so the window must already have its native
  // window, which is why tests call deliver() first.
  void push_window_event(HWND hwnd, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = host_->native_id(hwnd);
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  // Leaves the window id at 0 and the scancode unknown: the key names no window, and its virtual
  // key code comes from the sym alone.
  void push_key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<zelmor::SdlHost> host_;
};

TEST_F(SdlHostTest, ShownWindowsGetNativeWindowsAndPopupsCannotTakeTheFocus) {
  HWND dialog = top(100, 50, 200, 120);
  HWND hidden = top(0, 0, 30, 30);
  ShowWindow(hidden, SW_HIDE);
  HWND drop_down = top(120, 80, 60, 90, WS_EX_TOPMOST, dialog);
  deliver();
  SDL_Window* native = SDL_GetWindowFromID(host_->native_id(dialog));
  ASSERT_NE(native, nullptr);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(native, &x, &y);
  SDL_GetWindowSize(native, &w, &h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{100, 50, 200, 120}));
  EXPECT_STREQ(SDL_GetWindowTitle(native), "Options");
  // The dialog and the drop-down have the same style bits, so the topmost style and the owner are
  // what separate a plain framed window from a borderless popup menu.
  EXPECT_EQ(SDL_GetWindowFlags(native) & (SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS), 0u);
  EXPECT_EQ(SDL_GetWindowFlags(native) & SDL_WINDOW_RESIZABLE, 0u) << "a frame without a sizing border";
  HWND sizable = CreateWindowEx(0, "SdlHostTestWindow", "Sizable", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE,
                                10, 10, 80, 60, nullptr, nullptr, nullptr, nullptr);
  deliver();
  EXPECT_NE(SDL_GetWindowFlags(SDL_GetWindowFromID(host_->native_id(sizable))) & SDL_WINDOW_RESIZABLE, 0u);

  SDL_Window* popup = SDL_GetWindowFromID(host_->native_id(drop_down));
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(popup) & SDL_WINDOW_POPUP_MENU, 0u);
  EXPECT_NE(SDL_GetWindowFlags(popup) & SDL_WINDOW_BORDERLESS, 0u);

  // Holds whether the hidden window has an unshown native window or none, as SDL reports no flags
  // for a null window.
  EXPECT_FALSE(SDL_GetWindowFlags(SDL_GetWindowFromID(host_->native_id(hidden))) & SDL_WINDOW_SHOWN);
  // No deliver() follows the new title or the move: both must reach the native window within the
  // call itself.
  SetWindowText(dialog, "Renamed");
  EXPECT_STREQ(SDL_GetWindowTitle(native), "Renamed");
  MoveWindow(dialog, 300, 200, 150, 100, TRUE);
  SDL_GetWindowPosition(native, &x, &y);
  SDL_GetWindowSize(native, &w, &h);
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{300, 200, 150, 100}));

  DestroyWindow(dialog);  // its drop-down goes with it
  EXPECT_EQ(host_->native_id(dialog), 0u);
  EXPECT_EQ(host_->native_id(drop_down), 0u);
}

TEST_F(SdlHostTest, PresentCopiesTheSurfaceIntoTheNativeWindow) {
  HWND dialog = top(10, 10, 40, 30);
  deliver();
  zelmor::Surface* s = zelmor::window_surface(dialog);
  ASSERT_NE(s, nullptr);
  // Pixels are 0xAARRGGBB in rows from the top, so index 5 * width + 7 is the point (7, 5). The
  // background has three different colour bytes, so swapped channels would show.
  s->pixels.assign(s->pixels.size(), 0xFF204080u);
  s->pixels[static_cast<size_t>(5 * s->width + 7)] = 0xFFFF0000u;
  host_->present(dialog, *s);
  SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(host_->native_id(dialog)));
  ASSERT_NE(shown, nullptr);
  // Reads one pixel in the format the video driver chose and converts it to ARGB. Rows are stepped
  // by pitch, which can be larger than width times bytes per pixel, and alpha is masked off
  // because a window format need not keep it.
  auto rgb_at = [&](int px, int py) {
    Uint32 value = 0;
    SDL_ConvertPixels(1, 1, shown->format->format,
                      static_cast<const Uint8*>(shown->pixels) + py * shown->pitch + px * shown->format->BytesPerPixel,
                      shown->pitch, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    return value & 0xFFFFFFu;
  };
  EXPECT_EQ(rgb_at(0, 0), 0x204080u);
  EXPECT_EQ(rgb_at(7, 5), 0xFF0000u);
}

TEST_F(SdlHostTest, NativeMouseKeysAndTextBecomeMessages) {
  HWND dialog = top(100, 50, 200, 120);
  HWND field = child(dialog, 10, 20, 100, 30);
  deliver();
  SetFocus(field);
  g_received.clear();

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = host_->native_id(dialog);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 15;
  e.button.y = 27;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEWHEEL;
  // The wheel data shares the event union with the button data pushed before, so it is cleared.
  // That also zeroes the type, which must then be set again.
  e.wheel = SDL_MouseWheelEvent{};
  e.wheel.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = host_->native_id(dialog);
  e.wheel.y = 1;
  e.wheel.preciseY = 1.0f;
  e.wheel.mouseX = 15;
  e.wheel.mouseY = 27;
  SDL_PushEvent(&e);
  push_key(SDLK_LSHIFT, true);
  push_key(SDLK_TAB, true);
  push_key(SDLK_TAB, false);
  push_key(SDLK_LSHIFT, false);
  e = SDL_Event{};
  e.type = SDL_TEXTINPUT;
  // UTF-8 text of three bytes but two characters: 'a' and U+00E9. It must arrive as two WM_CHAR
  // messages, the second with 0xE9, not as one per byte.
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "a\xC3\xA9");
  SDL_PushEvent(&e);
  deliver();

  ASSERT_EQ(received(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(received(WM_LBUTTONDOWN)[0].hwnd, field);
  // A button message goes to the child under the pointer in that child's coordinates: (15, 27) in
  // the dialog less the field's origin (10, 20) is (5, 7).
  EXPECT_EQ(received(WM_LBUTTONDOWN)[0].lparam, MAKELPARAM(5, 7));
  ASSERT_FALSE(received(WM_MOUSEWHEEL).empty());
  // The high word is a signed distance, 120 for one notch up. Unlike the button message, the wheel
  // carries screen coordinates: the dialog's origin (100, 50) plus (15, 27) is (115, 77).
  EXPECT_EQ(static_cast<short>(HIWORD(received(WM_MOUSEWHEEL)[0].wparam)), 120);
  EXPECT_EQ(received(WM_MOUSEWHEEL)[0].lparam, MAKELPARAM(115, 77));

  std::vector<WPARAM> downs, ups, chars;
  for (const Received& r : received(WM_KEYDOWN)) downs.push_back(r.wparam);
  for (const Received& r : received(WM_KEYUP)) ups.push_back(r.wparam);
  for (const Received& r : received(WM_CHAR)) chars.push_back(r.wparam);
  // One Shift press gives two messages: the shared code comes before the sided one going down and
  // after it going up.
  EXPECT_EQ(downs, (std::vector<WPARAM>{VK_SHIFT, VK_LSHIFT, VK_TAB}));
  EXPECT_EQ(ups, (std::vector<WPARAM>{VK_TAB, VK_LSHIFT, VK_SHIFT}));
  // The 9 is the tab character made from the Tab key press; the other two come from the text
  // event.
  EXPECT_EQ(chars, (std::vector<WPARAM>{9, 'a', 0xE9}));
  // The high bit means the key is down. It is set while Tab is handled and clear once the queue
  // has been worked off.
  EXPECT_NE(g_shift_at_tab & 0x8000, 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(SdlHostTest, BothShiftKeysMustGoUpBeforeShiftIsUp) {
  HWND dialog = top(0, 0, 50, 50);
  deliver();
  push_key(SDLK_LSHIFT, true);
  push_key(SDLK_RSHIFT, true);
  // The right key is still held, so releasing the left one must not clear the shared VK_SHIFT
  // state.
  push_key(SDLK_LSHIFT, false);
  deliver();
  EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
  push_key(SDLK_RSHIFT, false);
  deliver();
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
  EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(SdlHostTest, FocusMovingBetweenOurWindowsIsNoLossForTheProgram) {
  HWND main_window = top(0, 0, 200, 200);
  HWND field = child(main_window, 10, 10, 50, 20);
  HWND other = top(300, 0, 100, 100);
  deliver();
  push_window_event(main_window, SDL_WINDOWEVENT_FOCUS_GAINED);
  deliver();
  SetFocus(field);
  g_received.clear();

  // From one of our windows to another within one batch: no loss.
  push_window_event(main_window, SDL_WINDOWEVENT_FOCUS_LOST);
  push_window_event(other, SDL_WINDOWEVENT_FOCUS_GAINED);
  push_window_event(other, SDL_WINDOWEVENT_FOCUS_LOST);
  push_window_event(main_window, SDL_WINDOWEVENT_FOCUS_GAINED);
  deliver();
  // The wparam of WM_KILLFOCUS is the window that gets the focus; 0 would mean that it left the
  // program.
  for (const Received& r : received(WM_KILLFOCUS)) EXPECT_NE(r.wparam, 0u) << "the program lost the focus";
  // Puts the focus on the field again, whichever window the batch left it on.
  SetFocus(field);
  g_received.clear();

  // To another program: the focused window loses it and later gets it back.
  push_window_event(main_window, SDL_WINDOWEVENT_FOCUS_LOST);
  deliver();
  ASSERT_EQ(received(WM_KILLFOCUS).size(), 1u);
  EXPECT_EQ(received(WM_KILLFOCUS)[0].hwnd, field);
  EXPECT_EQ(received(WM_KILLFOCUS)[0].wparam, 0u);
  EXPECT_EQ(GetFocus(), nullptr);
  push_window_event(main_window, SDL_WINDOWEVENT_FOCUS_GAINED);
  deliver();
  ASSERT_EQ(received(WM_SETFOCUS).size(), 1u);
  // The native event names the top-level window, yet the focus must return to the child that had
  // it before.
  EXPECT_EQ(received(WM_SETFOCUS)[0].hwnd, field);
  EXPECT_EQ(GetFocus(), field);
}

TEST_F(SdlHostTest, CloseBoxAndMinimiseReachTheWindow) {
  HWND dialog = top(0, 0, 100, 100);
  deliver();
  push_window_event(dialog, SDL_WINDOWEVENT_MINIMIZED);
  deliver();
  EXPECT_TRUE(IsIconic(dialog));
  push_window_event(dialog, SDL_WINDOWEVENT_RESTORED);
  deliver();
  EXPECT_FALSE(IsIconic(dialog));
  // The test class leaves closing to DefWindowProc, which destroys the window; its native window
  // must go with it.
  push_window_event(dialog, SDL_WINDOWEVENT_CLOSE);
  deliver();
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(host_->native_id(dialog), 0u);
}

TEST_F(SdlHostTest, WaitingWithoutALimitAndNoWindowShownEnds) {
  // With no window shown, no input could end an unlimited wait, so it returns false instead of
  // hanging. With a limit it returns true although nothing came, so true does not mean that input
  // arrived.
  EXPECT_FALSE(host_->wait_for_input(-1));
  EXPECT_TRUE(host_->wait_for_input(1));
}

}  // namespace

namespace {

class ScaledSdlHostTest : public SdlHostTest {
 protected:
  const char* scale_setting() const override { return "2"; }
};

// The program keeps its logical pixels; the native windows and their pixels are twice as large.
TEST_F(ScaledSdlHostTest, NativeWindowsAreScaledAndNativeInputComesBackLogical) {
  EXPECT_DOUBLE_EQ(host_->scale(), 2.0);
  HWND dialog = top(100, 50, 200, 120);
  HWND field = child(dialog, 10, 20, 100, 30);
  deliver();
  SDL_Window* native = SDL_GetWindowFromID(host_->native_id(dialog));
  ASSERT_NE(native, nullptr);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(native, &x, &y);
  SDL_GetWindowSize(native, &w, &h);
  // Position and size are both doubled: (100, 50) and 200 by 120 become (200, 100) and 400 by 240.
  EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{200, 100, 400, 240}));
  // The surface has native pixels, so drawing is done at full resolution, while GetClientRect
  // keeps answering in logical ones.
  zelmor::Surface* s = zelmor::window_surface(dialog);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ((std::vector<int>{s->width, s->height}), (std::vector<int>{400, 240}));
  RECT client{};
  GetClientRect(dialog, &client);
  EXPECT_EQ((std::vector<LONG>{client.right, client.bottom}), (std::vector<LONG>{200, 120}))
      << "the program sees logical pixels";

  g_received.clear();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = host_->native_id(dialog);
  e.button.button = SDL_BUTTON_LEFT;
  // Odd values show the rounding: 15.5 and 27.5 both go down.
  e.button.x = 31;  // native (31, 55) is logical (15, 27), 5 and 7 into the field
  e.button.y = 55;
  SDL_PushEvent(&e);
  deliver();
  ASSERT_EQ(received(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(received(WM_LBUTTONDOWN)[0].hwnd, field);
  EXPECT_EQ(received(WM_LBUTTONDOWN)[0].lparam, MAKELPARAM(5, 7));

  e = SDL_Event{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = host_->native_id(dialog);
  e.window.event = SDL_WINDOWEVENT_MOVED;
  // A move made by the desktop comes in native pixels: (600, 400) must be stored as the logical
  // position (300, 200).
  e.window.data1 = 600;
  e.window.data2 = 400;
  SDL_PushEvent(&e);
  deliver();
  RECT r{};
  GetWindowRect(dialog, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top}), (std::vector<LONG>{300, 200}));
}

}  // namespace
