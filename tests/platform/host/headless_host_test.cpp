/*
 * Drives the headless host with scripted mouse, keyboard, focus and clock input, and checks which
 * messages reach which window, what the surfaces, the composited screen and the PNG files hold,
 * and how message loops end. The fixture's window classes record selected messages in the global
 * g_received, which tests clear between steps and compare with what they expect. Tests pump after
 * acting, so that pending messages are dispatched before the checks, and also before writing raw
 * pixels into a surface, so that pending painting does not replace them. Time is the host's own
 * and moves when a test advances it, which keeps timers and double clicks repeatable.
 */
#include "platform/host/headless/headless_host.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/plain_window.h"
#include "tests/support/received.h"

namespace {

using zelmor::HeadlessSession;

using support::Received;
// Global because a window procedure gets no pointer to the fixture. SetUp empties it, so nothing
// carries over from one test to the next.
std::vector<Received> g_received;

// Limits the record to input, focus and timer messages. Some tests compare the whole list, and
// painting or sizing messages in it would make them depend on unrelated window management.
bool is_watched(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_TIMER: return true;
    default: return false;
  }
}

LRESULT recording_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Recorded before the default handling, so a message that DefWindowProc sends on in turn comes
  // after the one that caused it.
  if (is_watched(message)) g_received.push_back({hwnd, message, wparam, lparam});
  return DefWindowProc(hwnd, message, wparam, lparam);
}

std::vector<Received> received(UINT message) { return support::received_of(g_received, message); }

// Gives each test a session of its own. As a member it is constructed before SetUp runs, so the
// host exists when the classes are registered, and it is destroyed after the test has ended.
class HeadlessHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_received.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = recording_proc;
    wc.lpszClassName = "HostTestWindow";
    RegisterClass(&wc);  // already there after the first test
    // The same structure is registered again under another name. Only windows of this second class
    // have CS_DBLCLKS and so can receive WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpszClassName = "HostTestDoubleClicks";
    RegisterClass(&wc);
  }

  // A plain WS_POPUP has no caption or border, so its client origin is exactly (x, y) on the
  // screen; the coordinate sums in the tests rely on that. For a popup the parent argument names
  // the owner.
  HWND top(int x, int y, int w, int h, DWORD ex_style = 0, HWND owner = nullptr) {
    return CreateWindowEx(ex_style, "HostTestWindow", "top", WS_POPUP | WS_VISIBLE, x, y, w, h, owner, nullptr, nullptr,
                          nullptr);
  }
  // The position is relative to the parent's client area, so a border on the parent shifts the
  // child by the border's width.
  HWND child(HWND parent, int x, int y, int w, int h, DWORD style = 0, const char* cls = "HostTestWindow") {
    return CreateWindowEx(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
  }

  HeadlessSession session;
};

// Overwrites every pixel of a top-level window's surface without any painting. The colour is
// 0xAARRGGBB. A failed ASSERT returns from this helper only, and the calling test goes on.
void fill(HWND top, std::uint32_t argb) {
  zelmor::Surface* s = zelmor::window_surface(top);
  ASSERT_NE(s, nullptr);
  s->pixels.assign(s->pixels.size(), argb);
}

// Rows follow each other without padding, so the index is y * width + x. The point has to lie on
// the surface, as nothing checks it here.
std::uint32_t at(const zelmor::Surface& s, int x, int y) { return s.pixels[static_cast<size_t>(y * s.width + x)]; }

// The file is left to the caller, which removes it after reading it back.
std::string temp_png(const char* name) { return ::testing::TempDir() + name; }

TEST_F(HeadlessHostTest, ScreenCompositesVisibleWindowsInZOrderWithTopmostAbove) {
  session->set_screen_size(SIZE{320, 240});
  // Windows created later lie above earlier ones. Lower covers 10 to 110 on both axes, upper 50 to
  // 150 and topmost 140 to 190, so (60, 60) is in the first two and (145, 145) in the last two.
  HWND lower = top(10, 10, 100, 100);
  HWND upper = top(50, 50, 100, 100);
  HWND topmost = top(140, 140, 50, 50, WS_EX_TOPMOST);
  HWND hidden = top(0, 0, 30, 30);
  ShowWindow(hidden, SW_HIDE);
  session->pump();
  fill(lower, 0xFFFF0000u);
  fill(upper, 0xFF0000FFu);
  fill(topmost, 0xFF00FF00u);
  // White would show at (5, 5) if the hidden window were composited, as it covers 0 to 30.
  fill(hidden, 0xFFFFFFFFu);

  zelmor::Surface screen = session->screen();
  ASSERT_EQ(screen.width, 320);
  ASSERT_EQ(screen.height, 240);
  EXPECT_EQ(at(screen, 5, 5), zelmor::HeadlessHost::kDesktopColour);  // the hidden window is not there
  EXPECT_EQ(at(screen, 20, 20), 0xFFFF0000u);
  EXPECT_EQ(at(screen, 60, 60), 0xFF0000FFu);    // overlap: the upper window
  EXPECT_EQ(at(screen, 145, 145), 0xFF00FF00u);  // overlap: the topmost window

  // Raising the lower window puts it over the other, but not over the topmost one.
  SetWindowPos(lower, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // The window now covers 100 to 200, so (120, 120) lies in both ordinary windows and (145, 145)
  // in all three.
  SetWindowPos(lower, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  session->pump();
  fill(lower, 0xFFFF0000u);
  screen = session->screen();
  EXPECT_EQ(at(screen, 120, 120), 0xFFFF0000u);
  EXPECT_EQ(at(screen, 145, 145), 0xFF00FF00u);

  // The screen written as PNG reads back with the same pixels.
  std::string path = temp_png("host_screen.png");
  ASSERT_TRUE(session->save_screen_png(path));
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 320);
  EXPECT_EQ(cairo_image_surface_get_height(png), 240);
  auto png_at = [&](int x, int y) {
    // Cairo gives its stride in bytes and may pad rows, so the row is found on the byte pointer
    // before it is read as 32-bit pixels.
    const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
    return reinterpret_cast<const std::uint32_t*>(row)[x];
  };
  // After the move these points show, in turn, the desktop twice, the upper window, the raised
  // window and the topmost one.
  for (POINT p : {POINT{5, 5}, POINT{20, 20}, POINT{60, 60}, POINT{120, 120}, POINT{145, 145}}) {
    EXPECT_EQ(png_at(p.x, p.y), at(screen, p.x, p.y)) << p.x << "," << p.y;
  }
  cairo_surface_destroy(png);
  std::remove(path.c_str());
}

TEST_F(HeadlessHostTest, WindowPngHasTheWindowsSizeAndStaleWindowsWriteNothing) {
  HWND w = top(30, 40, 64, 48);
  HWND inner = child(w, 5, 5, 10, 10);
  session->pump();
  fill(w, 0xFF123456u);
  std::string path = temp_png("host_window.png");
  ASSERT_TRUE(session->save_png(inner, path));  // a child writes its top-level window
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  // The size is that of the top-level window, not the 10 by 10 of the child that was passed.
  EXPECT_EQ(cairo_image_surface_get_width(png), 64);
  EXPECT_EQ(cairo_image_surface_get_height(png), 48);
  EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(png))[0], 0xFF123456u);
  cairo_surface_destroy(png);
  std::remove(path.c_str());

  DestroyWindow(w);
  // The handle is stale from here on: saving reports failure, and reading a pixel gives
  // CLR_INVALID.
  EXPECT_FALSE(session->save_png(w, path));
  EXPECT_EQ(session->pixel(w, POINT{0, 0}), CLR_INVALID);
}

// At a scale the surfaces, the screen and the PNG files hold device pixels; the windows keep
// their logical rectangles and pixel() reads where a logical point starts.
TEST(HeadlessScaleTest, SurfacesScreenAndPngAreInDevicePixels) {
  HeadlessSession session;
  // The scale is set before the window is created, so its surface is made in device pixels from
  // the start.
  session->set_scale(1.5);
  session->set_screen_size(SIZE{200, 100});
  HWND w = support::make_plain_window(64, 48, POINT{10, 20});
  session->pump();
  zelmor::Surface* s = zelmor::window_surface(w);
  ASSERT_NE(s, nullptr);
  // 64 * 1.5 = 96 and 48 * 1.5 = 72, while the window rectangle below keeps its logical size.
  EXPECT_EQ((std::vector<int>{s->width, s->height}), (std::vector<int>{96, 72}));
  RECT r{};
  GetWindowRect(w, &r);
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 20, 74, 68}));
  fill(w, 0xFF123456u);
  // Logical x = 3 starts at 4.5, rounded up to device 5, and logical y = 2 starts at device 3.
  s->pixels[static_cast<size_t>(3 * s->width + 5)] = 0xFFFF0000u;  // device (5, 3) starts logical (3, 2)
  EXPECT_EQ(session->pixel(w, POINT{3, 2}), RGB(255, 0, 0));
  // Logical (2, 2) starts at device (3, 3), which still has the fill colour, so only the changed
  // pixel's own logical point sees red.
  EXPECT_EQ(session->pixel(w, POINT{2, 2}), RGB(0x12, 0x34, 0x56));

  zelmor::Surface screen = session->screen();
  EXPECT_EQ((std::vector<int>{screen.width, screen.height}), (std::vector<int>{300, 150}));
  // The corner at logical (10, 20) falls on device (15, 30), so this pixel is diagonally just
  // outside the window.
  EXPECT_EQ(at(screen, 14, 29), zelmor::HeadlessHost::kDesktopColour);
  EXPECT_EQ(at(screen, 15, 30), 0xFF123456u);  // the window's corner, logical (10, 20)

  std::string path = temp_png("host_scaled.png");
  ASSERT_TRUE(session->save_png(w, path));
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 96);
  EXPECT_EQ(cairo_image_surface_get_height(png), 72);
  cairo_surface_destroy(png);
  std::remove(path.c_str());
}

TEST_F(HeadlessHostTest, PixelIsReadInClientCoordinatesOfAChild) {
  HWND w = top(100, 50, 200, 150);
  // A bordered child (1 pixel inset) inside a child with a client edge (2 pixels).
  HWND outer = child(w, 10, 20, 150, 100, 0);
  SetWindowLong(outer, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
  HWND inner = child(outer, 30, 40, 50, 30, WS_BORDER);
  session->pump();
  zelmor::Surface* s = zelmor::window_surface(w);
  ASSERT_NE(s, nullptr);
  // The inner client origin is at 10 + 2 + 30 + 1, 20 + 2 + 40 + 1 on the surface.
  struct Case {
    std::uint32_t stored;
    COLORREF seen;
  } cases[] = {
      {0xFF102030u, RGB(0x10, 0x20, 0x30)},
      {0x80400000u, RGB(0x80, 0, 0)},  // half covered: premultiplied red 0x40 is red 0x80
  };
  for (const Case& c : cases) {
    // This is surface pixel (47, 66): the inner client origin (43, 63) plus the client point (4,
    // 3) read below.
    s->pixels[static_cast<size_t>((20 + 2 + 40 + 1 + 3) * s->width + (10 + 2 + 30 + 1 + 4))] = c.stored;
    EXPECT_EQ(session->pixel(inner, POINT{4, 3}), c.seen) << std::hex << c.stored;
  }
  // Measured from the origin (43, 63) this is (-57, -37), off the surface altogether.
  EXPECT_EQ(session->pixel(inner, POINT{-100, -100}), CLR_INVALID);
}

TEST_F(HeadlessHostTest, ClickReachesTheDeepestChildInItsClientCoordinates) {
  HWND w = top(200, 100, 300, 200);
  HWND panel = child(w, 20, 30, 200, 150, WS_BORDER);
  HWND button = child(panel, 40, 50, 60, 20);
  session->pump();

  // Aimed through the top-level window's coordinates: 20 + 1 + 40 + 5, 30 + 1 + 50 + 6.
  session->click(w, POINT{66, 87}).pump();
  // The button flags describe the state after the event: MK_LBUTTON is set on the press and gone
  // on the release.
  std::vector<Received> want = {{button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)},
                                {button, WM_LBUTTONUP, 0, MAKELPARAM(5, 6)}};
  std::vector<Received> got = received(WM_LBUTTONDOWN);
  for (const Received& r : received(WM_LBUTTONUP)) got.push_back(r);
  EXPECT_EQ(got, want);

  g_received.clear();
  // The button starts at (40, 50) in the panel, so at (2, 3) no child is hit and the panel takes
  // the click itself.
  session->click(panel, POINT{2, 3}).pump();
  ASSERT_EQ(received(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(received(WM_LBUTTONDOWN)[0].hwnd, panel);
  EXPECT_EQ(received(WM_LBUTTONDOWN)[0].lparam, MAKELPARAM(2, 3));
  POINT cursor{};
  GetCursorPos(&cursor);
  // The cursor is in screen coordinates: window origin, panel position, 1 pixel of border and the
  // client point, giving (223, 134).
  EXPECT_EQ(cursor.x, 200 + 20 + 1 + 2);
  EXPECT_EQ(cursor.y, 100 + 30 + 1 + 3);
}

TEST_F(HeadlessHostTest, DoubleClickNeedsClicksCloseInTime) {
  HWND w = top(0, 0, 100, 100);
  HWND target = child(w, 10, 10, 50, 50, 0, "HostTestDoubleClicks");
  session->pump();
  session->double_click(target, POINT{5, 5}).pump();
  // The second press arrives as WM_LBUTTONDBLCLK in place of a WM_LBUTTONDOWN, but both presses
  // have their own release.
  EXPECT_EQ(received(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(received(WM_LBUTTONDBLCLK).size(), 1u);
  EXPECT_EQ(received(WM_LBUTTONUP).size(), 2u);

  g_received.clear();
  // Moves the clock well on, so that the next click cannot pair up with the double click above.
  session->advance(1000);
  session->click(target, POINT{5, 5}).pump();
  // 600 ms is longer than the usual double-click time of 500 ms, so the second click counts as a
  // new single one.
  session->advance(600);
  session->click(target, POINT{5, 5}).pump();
  EXPECT_EQ(received(WM_LBUTTONDOWN).size(), 2u);
  EXPECT_TRUE(received(WM_LBUTTONDBLCLK).empty());
}

TEST_F(HeadlessHostTest, RightClickAndWheel) {
  HWND w = top(0, 0, 200, 200);
  HWND list = child(w, 10, 10, 100, 80);
  session->pump();
  session->right_click(list, POINT{7, 8}).pump();
  ASSERT_EQ(received(WM_RBUTTONDOWN).size(), 1u);
  EXPECT_EQ(received(WM_RBUTTONDOWN)[0].lparam, MAKELPARAM(7, 8));
  EXPECT_EQ(received(WM_RBUTTONUP).size(), 1u);

  // Wheel messages go to the window with the focus, so the list has to have it first.
  SetFocus(list);
  session->wheel(list, -240).pump();
  // The count is left open because DefWindowProc passes an unhandled wheel message to the parent,
  // whose procedure records it too. The list's own entry comes first.
  ASSERT_FALSE(received(WM_MOUSEWHEEL).empty());
  Received wheel = received(WM_MOUSEWHEEL)[0];
  EXPECT_EQ(wheel.hwnd, list);
  // The high word holds a signed distance, so the cast to short is needed to get -240 back, two
  // notches towards the user.
  EXPECT_EQ(static_cast<short>(HIWORD(wheel.wparam)), -240);
  // The wheel carries the cursor in screen coordinates: the middle of the list's client area.
  EXPECT_EQ(wheel.lparam, MAKELPARAM(10 + 50, 10 + 40));
}

TEST_F(HeadlessHostTest, DragPressesMovesAndReleasesWithTheButtonHeld) {
  HWND w = top(0, 0, 200, 200);
  session->pump();
  session->press_left(w, POINT{10, 10}).move_to(w, POINT{50, 60}).release_left(w, POINT{50, 60}).pump();
  std::vector<Received> moves = received(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  // Only the last move is checked, which leaves the host free to report others on the way.
  EXPECT_EQ(moves.back().lparam, MAKELPARAM(50, 60));
  EXPECT_TRUE(moves.back().wparam & MK_LBUTTON);
  ASSERT_FALSE(received(WM_LBUTTONDOWN).empty());
  ASSERT_FALSE(received(WM_LBUTTONUP).empty());
  EXPECT_EQ(received(WM_LBUTTONDOWN)[0].lparam, MAKELPARAM(10, 10));
  EXPECT_EQ(received(WM_LBUTTONUP)[0].lparam, MAKELPARAM(50, 60));
}

TEST_F(HeadlessHostTest, KeysReachTheFocusedWindowWithTheirModifiersAndText) {
  HWND w = top(0, 0, 200, 200);
  HWND first = child(w, 0, 0, 50, 20);
  HWND second = child(w, 0, 30, 50, 20);
  session->pump();
  SetFocus(second);

  // Each case is one key stroke with its modifiers and the characters expected from it. Shift with
  // '2' making '@' assumes a US keyboard layout.
  struct Case {
    UINT vk;
    unsigned modifiers;
    std::vector<WPARAM> chars;  // the WM_CHAR codes it makes
  } cases[] = {
      {VK_DOWN, zelmor::kNoModifiers, {}},
      {VK_TAB, zelmor::kNoModifiers, {9}},
      {VK_TAB, zelmor::kShift, {9}},
      {VK_RETURN, zelmor::kNoModifiers, {13}},
      {VK_ESCAPE, zelmor::kNoModifiers, {27}},
      {'A', zelmor::kNoModifiers, {'a'}},
      {'A', zelmor::kShift, {'A'}},
      {'A', zelmor::kCtrl, {}},
      {'2', zelmor::kShift, {'@'}},
      {VK_SPACE, zelmor::kNoModifiers, {' '}},
  };
  for (const Case& c : cases) {
    g_received.clear();
    session->key(c.vk, c.modifiers).pump();
    SCOPED_TRACE(testing::Message() << "vk " << c.vk << " modifiers " << c.modifiers);
    std::vector<WPARAM> downs, ups, chars;
    for (const Received& r : g_received) {
      // Every recorded message, the modifiers' own included, has to go to the window with the
      // focus.
      EXPECT_EQ(r.hwnd, second);
      if (r.message == WM_KEYDOWN) downs.push_back(r.wparam);
      if (r.message == WM_KEYUP) ups.push_back(r.wparam);
      if (r.message == WM_CHAR) chars.push_back(r.wparam);
    }
    std::vector<WPARAM> want_downs, want_ups;
    // A modifier is reported twice, by its general code and by its left-hand code, and released in
    // the reverse order. Shift with 'A' gives the downs SHIFT, LSHIFT, 'A' and the ups 'A',
    // LSHIFT, SHIFT.
    if (c.modifiers & zelmor::kShift) want_downs = {VK_SHIFT, VK_LSHIFT}, want_ups = {VK_LSHIFT, VK_SHIFT};
    if (c.modifiers & zelmor::kCtrl) want_downs = {VK_CONTROL, VK_LCONTROL}, want_ups = {VK_LCONTROL, VK_CONTROL};
    want_downs.push_back(c.vk);
    // The key itself is released while its modifiers are still down, so its release goes in front
    // of theirs.
    want_ups.insert(want_ups.begin(), c.vk);
    EXPECT_EQ(downs, want_downs);
    EXPECT_EQ(ups, want_ups);
    EXPECT_EQ(chars, c.chars);
    // Nothing is left held down.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
  }
  EXPECT_TRUE(std::none_of(g_received.begin(), g_received.end(), [&](const Received& r) { return r.hwnd == first; }));
}

// The modifier is down while the key it modifies is handled.
TEST_F(HeadlessHostTest, ModifierIsHeldDuringTheKeyItModifies) {
  // Static, because the lambda serves as a plain window procedure and so cannot capture locals.
  static SHORT shift_state = 0;
  static SHORT menu_state = 0;
  WNDCLASS wc{};
  wc.lpszClassName = "HostTestKeyState";
  wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
    // With Alt held the key arrives as WM_SYSKEYDOWN, so both messages have to be looked at.
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && wparam == VK_TAB) {
      shift_state = GetKeyState(VK_SHIFT);
      menu_state = GetKeyState(VK_MENU);
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
  };
  RegisterClass(&wc);
  HWND w = CreateWindowEx(0, "HostTestKeyState", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                          nullptr);
  session->pump();
  SetFocus(w);
  session->key(VK_TAB, zelmor::kShift | zelmor::kAlt).pump();
  EXPECT_NE(shift_state & 0x8000, 0);
  EXPECT_NE(menu_state & 0x8000, 0);
  // The modifier was down only while the key was being handled and is up again after the pump.
  EXPECT_EQ(GetKeyState(VK_MENU) & 0x8000, 0);
}

TEST_F(HeadlessHostTest, TypedTextIsOneCharPerCodePoint) {
  HWND w = top(0, 0, 100, 100);
  HWND edit = child(w, 0, 0, 50, 20);
  session->pump();
  SetFocus(edit);
  session->type("a\xC3\xA9\xE2\x82\xAC").pump();  // a, e acute, euro sign
  // The UTF-8 bytes C3 A9 decode to 0xE9 and E2 82 AC to 0x20AC, so six bytes make three messages.
  // The lparam of 1 is a repeat count of one.
  std::vector<Received> want = {{edit, WM_CHAR, 'a', 1}, {edit, WM_CHAR, 0xE9, 1}, {edit, WM_CHAR, 0x20AC, 1}};
  EXPECT_EQ(received(WM_CHAR), want);
  EXPECT_TRUE(received(WM_KEYDOWN).empty());  // the keys that carry text go no further
}

TEST_F(HeadlessHostTest, InputForADisabledWindowIsDropped) {
  HWND w = top(0, 0, 200, 200);
  HWND panel = child(w, 10, 10, 100, 100);
  HWND button = child(panel, 10, 10, 30, 20);
  session->pump();

  // A disabled child is passed over: its parent takes the click.
  EnableWindow(button, FALSE);
  session->click(button, POINT{2, 2}).pump();
  ASSERT_EQ(received(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_EQ(received(WM_LBUTTONDOWN)[0].hwnd, panel);

  // Under a disabled top-level window nothing takes the click, nor a key.
  g_received.clear();
  // The button is enabled again, so that the disabled top-level window alone is what stops the
  // input.
  EnableWindow(button, TRUE);
  // The focus is set while the window is still enabled; the key would otherwise have no target and
  // the test would prove nothing about disabling.
  SetFocus(button);
  EnableWindow(w, FALSE);
  session->click(button, POINT{2, 2}).key(VK_SPACE).pump();
  EXPECT_TRUE(received(WM_LBUTTONDOWN).empty());
  EXPECT_TRUE(received(WM_LBUTTONUP).empty());
  EXPECT_TRUE(received(WM_KEYDOWN).empty());
}

TEST_F(HeadlessHostTest, LosingTheDesktopsFocusAndRegainingItReturnsToTheSameWindow) {
  HWND w = top(0, 0, 200, 200);
  HWND edit = child(w, 10, 10, 100, 20);
  session->pump();
  SetFocus(edit);
  // Drops the focus messages made by SetFocus itself, since the whole list is compared next.
  g_received.clear();

  session->app_focus(false).pump();
  // The wparam would name the window gaining the focus; it is 0 because the focus leaves the
  // application.
  EXPECT_EQ(g_received, (std::vector<Received>{{edit, WM_KILLFOCUS, 0, 0}}));
  EXPECT_EQ(GetFocus(), nullptr);

  g_received.clear();
  session->app_focus(true).pump();
  ASSERT_EQ(g_received.size(), 1u);
  EXPECT_EQ(g_received[0].hwnd, edit);
  EXPECT_EQ(g_received[0].message, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(GetFocus(), edit);
}

TEST_F(HeadlessHostTest, ClockMovesOnlyWhenAdvanced) {
  HWND w = top(0, 0, 50, 50);
  session->pump();
  SetTimer(w, 7, 100, nullptr);
  EXPECT_EQ(GetTickCount(), 0u);
  // One millisecond short of the timer's period, so it must not fire until the next advance
  // completes the 100.
  session->advance(99).pump();
  EXPECT_TRUE(received(WM_TIMER).empty());
  session->advance(1).pump();
  ASSERT_EQ(received(WM_TIMER).size(), 1u);
  EXPECT_EQ(received(WM_TIMER)[0].wparam, 7u);
  EXPECT_EQ(GetTickCount(), 100u);

  // A loop waiting for that timer with nothing scripted ends at once, and time stands still.
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(GetTickCount(), 100u);
}

// A window procedure that runs a loop of its own until told to stop, as a modal dialog does.
int g_depth = 0;
// Set by a nested call of modal_proc while the outer call is still in its loop, which is how the
// loop learns that it should end.
bool g_inner_done = false;
constexpr UINT kRunInnerLoop = WM_USER + 1;
constexpr UINT kEndInnerLoop = WM_USER + 2;

// Running the loop inside the procedure means that messages dispatched there enter this function
// again. The loop ends either by the flag or because GetMessage returns 0, and g_depth is lowered
// in both cases.
LRESULT modal_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == kRunInnerLoop) {
    ++g_depth;
    g_inner_done = false;
    MSG msg;
    // The flag is tested first, so that once the end message has been dispatched the loop does not
    // wait for another one.
    while (!g_inner_done && GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    --g_depth;
    return 0;
  }
  if (message == kEndInnerLoop) {
    g_inner_done = true;
    return 0;
  }
  return recording_proc(hwnd, message, wparam, lparam);
}

TEST_F(HeadlessHostTest, ScriptedActionsRunInsideNestedLoopsAndAnEmptyScriptEndsALoop) {
  WNDCLASS wc{};
  wc.lpfnWndProc = modal_proc;
  wc.lpszClassName = "HostTestModal";
  RegisterClass(&wc);
  HWND w =
      CreateWindowEx(0, "HostTestModal", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  session->pump();
  SetFocus(w);

  std::vector<std::string> log;
  // Runs in the inner loop: a key press reaches the window there, then the loop is ended.
  session->when_idle([&] {
    log.push_back("inner " + std::to_string(g_depth));
    session->key(VK_F2);
  });
  session->when_idle([&] {
    log.push_back("key seen " + std::to_string(received(WM_KEYDOWN).size()));
    PostMessage(w, kEndInnerLoop, 0, 0);
  });
  // Runs in the outer loop once the inner one has returned.
  session->when_idle([&] {
    log.push_back("outer " + std::to_string(g_depth));
    // The exit code comes back as msg.wParam when the outer loop ends.
    PostQuitMessage(3);
  });

  // Posted and not sent, so that the inner loop starts from the outer loop below, with the script
  // already queued.
  PostMessage(w, kRunInnerLoop, 0, 0);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(log, (std::vector<std::string>{"inner 1", "key seen 1", "outer 0"}));
  EXPECT_EQ(session->pending_actions(), 0u);

  // With no script left, an inner loop and then the outer one end instead of waiting forever.
  PostMessage(w, kRunInnerLoop, 0, 0);
  EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  // This call enters the inner loop. With no script and no messages, GetMessage returns 0 there,
  // so the dispatch returns and the depth is 0 again.
  DispatchMessage(&msg);
  EXPECT_EQ(g_depth, 0);
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
}

TEST_F(HeadlessHostTest, HostKnowsTitleAndVisibilityAndCloseBoxEndsTheWindow) {
  HWND w = top(0, 0, 50, 50);
  EXPECT_EQ(session->title_of(w), "top");
  SetWindowText(w, "Options");
  session->pump();
  EXPECT_EQ(session->title_of(w), "Options");
  EXPECT_TRUE(session->is_shown(w));
  ShowWindow(w, SW_HIDE);
  // No pump comes between the two calls, so the host has to learn of hiding at once.
  EXPECT_FALSE(session->is_shown(w));
  ShowWindow(w, SW_SHOW);
  // Closing asks the window by way of its procedure, and the default handling of WM_CLOSE destroys
  // it. After that the host answers for the stale handle with false and an empty title.
  session->close(w).pump();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(session->is_shown(w));
  EXPECT_EQ(session->title_of(w), "");
}

TEST(HeadlessSessionTest, EachSessionStartsFreshAndLeavesNoHost) {
  HWND left_over = nullptr;
  {
    HeadlessSession first;
    left_over = support::make_plain_window(10, 10);
    // The timer, the advanced clock and the idle action are left unfinished on purpose, to show
    // that the next session inherits none of them.
    SetTimer(left_over, 1, 10, nullptr);
    first->advance(5000);
    first->when_idle([] {});
    EXPECT_EQ(zelmor::host(), &first.host());
  }
  EXPECT_EQ(zelmor::host(), nullptr);
  EXPECT_FALSE(IsWindow(left_over));
  HeadlessSession second;
  EXPECT_EQ(GetTickCount(), 0u);
  EXPECT_TRUE(zelmor::top_level_windows().empty());
  MSG msg;
  // A timer or action left from the first session would keep this loop going; it ends at once
  // instead.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
}

// A host that records which windows the platform asked the desktop to bring to the front.
class FrontRecordingHost : public zelmor::HeadlessHost {
 public:
  // Only notes the request, in order, without calling the base class.
  void bring_to_front(HWND top) override { brought.push_back(top); }
  std::vector<HWND> brought;
};

TEST_F(HeadlessHostTest, AClickOnAWindowThatItsModalDialogDisablesBringsTheDialogForward) {
  FrontRecordingHost desktop;
  // The local host takes over from the session's for this test, so input has to go through desktop
  // and not through session.
  zelmor::set_host(&desktop);
  HWND main_window = top(0, 0, 400, 300);
  HWND first = top(20, 20, 200, 150, 0, main_window);  // a modal dialog of the main window
  HWND other = top(500, 0, 100, 100);                  // a window of its own, enabled
  HWND second = nullptr;                               // a modal dialog of the first dialog
  // A modal dialog disables its owner while it is open; the test does this by hand.
  EnableWindow(main_window, FALSE);
  desktop.pump();

  // The steps run in order and build on each other. The active window is held as a pointer to the
  // variable because second is still null when the table is built and gets its value in the fourth
  // step.
  struct Step {
    const char* what;
    std::function<void()> act;
    HWND* active;  // the active window afterwards
    bool brought;  // it was brought to the front
  };
  const Step steps[] = {
      {"a click on the disabled main window",
       [&] {
         // The first dialog covers 20 to 220 across and 20 to 170 down, so this point hits the
         // main window itself.
         desktop.click(main_window, {350, 250});
       },
       &first, true},
      {"a click on an enabled window",
       [&] {
         desktop.click(other, {10, 10});
       },
       &other, false},
      {"the desktop switching to the disabled main window", [&] { desktop.activate(main_window); }, &first, true},
      {"a dialog opened from the dialog",
       [&] {
         second = top(60, 60, 100, 80, 0, first);
         EnableWindow(first, FALSE);
       },
       &second, false},
      {"a click on the main window under both dialogs",
       [&] {
         // The search has to go two owners deep here: the main window leads to the first dialog,
         // which is disabled too, and from there to the second.
         desktop.click(main_window, {350, 250});
       },
       &second, true},
      {"a click on the disabled first dialog",
       [&] {
         // This is (200, 150) on the screen, past the second dialog's 160 and 140, so the click
         // lands on the first dialog.
         desktop.click(first, {180, 130});
       },
       &second, true},
  };
  for (const Step& step : steps) {
    desktop.brought.clear();
    g_received.clear();
    step.act();
    desktop.pump();
    EXPECT_EQ(GetActiveWindow(), *step.active) << step.what;
    // Comparing the whole list also catches a window brought forward twice, or one brought forward
    // when none should be.
    EXPECT_EQ(desktop.brought, step.brought ? std::vector<HWND>{*step.active} : std::vector<HWND>{}) << step.what;
    for (const Received& r : received(WM_LBUTTONDOWN)) {
      EXPECT_TRUE(r.hwnd != main_window && r.hwnd != first) << step.what << ": a disabled window got the click";
    }
  }
  // The session's host has to be back in place before the function returns, since desktop is a
  // local and is destroyed then.
  zelmor::reset();
  zelmor::set_host(&session.host());
}

}  // namespace
