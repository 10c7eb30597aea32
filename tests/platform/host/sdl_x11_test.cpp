// The SDL host on a real X display (x11_host.sh runs it under an Xvfb of its own): what a
// window shows is read back from the X server, with the surfaces in shared memory and without
// (ZELMOR_SHM=0), at one and at two device pixels per logical pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/x11_window.h"
#include "platform/window/testing.h"

// Xlib's macros (None, Bool, Status) come last, after every header that could use the names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <pwd.h>
#include <unistd.h>

namespace {

struct Setting {
  bool shared;
  const char* scale;
};

std::string name_of(const ::testing::TestParamInfo<Setting>& info) {
  return std::string(info.param.shared ? "Shared" : "Copied") + "AtScale" + info.param.scale;
}

// The mappings of SysV shared memory in this process, and whether one holds the address.
struct SharedMappings {
  int count = 0;
  bool holds = false;
};
SharedMappings shared_mappings(const void* address) {
  SharedMappings out;
  std::ifstream maps("/proc/self/maps");
  auto at = reinterpret_cast<std::uintptr_t>(address);
  for (std::string line; std::getline(maps, line);) {
    if (line.find("/SYSV") == std::string::npos) continue;
    ++out.count;
    std::uintptr_t from = std::stoull(line.substr(0, line.find('-')), nullptr, 16);
    std::uintptr_t to = std::stoull(line.substr(line.find('-') + 1), nullptr, 16);
    if (at >= from && at < to) out.holds = true;
  }
  return out;
}

class SdlX11Test : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    if (!std::getenv("ZELMOR_X11_TEST")) GTEST_SKIP() << "runs under x11_host.sh, on an X display of its own";
    setenv("ZELMOR_SCALE", GetParam().scale, 1);
    setenv("ZELMOR_SHM", GetParam().shared ? "1" : "0", 1);
    std::string error;
    host_ = zelmor::SdlHost::open(&error);
    ASSERT_TRUE(host_) << error;
    zelmor::reset();
    zelmor::set_host(host_.get());
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "SdlX11TestWindow";
    RegisterClass(&wc);
  }
  void TearDown() override {
    zelmor::reset();
    zelmor::set_host(nullptr);
    host_.reset();
    unsetenv("ZELMOR_SCALE");
    unsetenv("ZELMOR_SHM");
  }

  HWND shown_window(int w, int h) {
    HWND top = CreateWindowEx(0, "SdlX11TestWindow", "Pixels", WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, 20,
                              20, w, h, nullptr, nullptr, nullptr, nullptr);
    deliver();
    return top;
  }
  void deliver() {
    host_->wait_for_input(0);
    zelmor::pump_until_idle();
  }
  // Fills the surface with one colour, marks the part as drawn and presents it.
  void draw(HWND top, std::uint32_t argb, RECT part) {
    zelmor::Surface* s = zelmor::window_surface(top);
    s->pixels.assign(s->pixels.size(), argb);
    s->damage = part;
    host_->present(top, *s);
  }
  // How many pixels of the native window differ from the colour inside the part and from the
  // other colour outside it; -1 when the window cannot be read.
  int wrong_pixels(HWND top, std::uint32_t inside, RECT part, std::uint32_t outside) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(SDL_GetWindowFromID(host_->native_id(top)), &info)) return -1;
    const zelmor::Surface* s = zelmor::window_surface(top);
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, static_cast<unsigned>(s->width),
                              static_cast<unsigned>(s->height), AllPlanes, ZPixmap);
    if (!image) return -1;
    int wrong = 0;
    for (int y = 0; y < s->height; ++y) {
      for (int x = 0; x < s->width; ++x) {
        bool in = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
        if ((XGetPixel(image, x, y) & 0xFFFFFFu) != ((in ? inside : outside) & 0xFFFFFFu)) ++wrong;
      }
    }
    XDestroyImage(image);
    return wrong;
  }
  static RECT whole(HWND top) {
    const zelmor::Surface* s = zelmor::window_surface(top);
    return RECT{0, 0, s->width, s->height};
  }

  std::unique_ptr<zelmor::SdlHost> host_;
};

TEST_P(SdlX11Test, TheWindowShowsWhatWasDrawnAfterDamageExposureAndResize) {
  HWND top = shown_window(60, 40);
  zelmor::Surface* s = zelmor::window_surface(top);
  ASSERT_NE(s, nullptr);
  int scale = GetParam().scale[0] - '0';
  ASSERT_EQ(s->width, 60 * scale);
  SharedMappings mappings = shared_mappings(s->pixels.data());
  if (GetParam().shared) {
    EXPECT_TRUE(mappings.holds) << "the surface is drawn in shared memory";
    EXPECT_EQ(mappings.count, 1) << "the pixels are held once";
  } else {
    EXPECT_FALSE(mappings.holds);
  }

  draw(top, 0xFF204080u, whole(top));
  EXPECT_EQ(wrong_pixels(top, 0xFF204080u, whole(top), 0), 0);
  // Only the damaged part goes to the screen: the rest still shows the last frame.
  RECT part{5, 4, 25, 14};
  draw(top, 0xFFFF0000u, part);
  EXPECT_EQ(wrong_pixels(top, 0xFFFF0000u, part, 0xFF204080u), 0);
  // An exposure shows all of it.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = host_->native_id(top);
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  SDL_PushEvent(&e);
  deliver();
  EXPECT_EQ(wrong_pixels(top, 0xFFFF0000u, whole(top), 0), 0);

  // A resize gives the surface a new block; what is drawn in it shows.
  MoveWindow(top, 20, 20, 90, 70, TRUE);
  deliver();
  s = zelmor::window_surface(top);
  ASSERT_EQ(s->width, 90 * scale);
  ASSERT_EQ(s->height, 70 * scale);
  draw(top, 0xFF10E060u, whole(top));
  EXPECT_EQ(wrong_pixels(top, 0xFF10E060u, whole(top), 0), 0);
  if (GetParam().shared) {
    EXPECT_EQ(shared_mappings(s->pixels.data()).count, 1) << "the old block was given back";
  }

  DestroyWindow(top);
  if (GetParam().shared) {
    EXPECT_EQ(shared_mappings(nullptr).count, 0) << "a window's block goes with it";
  }
}

INSTANTIATE_TEST_SUITE_P(Presenting, SdlX11Test,
                         ::testing::Values(Setting{true, "1"}, Setting{false, "1"}, Setting{true, "2"},
                                           Setting{false, "2"}),
                         name_of);

// The machine's id as D-Bus reads it, empty when the machine has none.
std::string machine_id() {
  for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
    std::ifstream file(path);
    std::string id;
    if (file >> id && id.size() == 32) return id;
  }
  return {};
}

// A bus announced on the display as D-Bus's launcher announces one: a window that owns the
// selection named after the user and the machine and holds the address. The host finds it,
// finds nothing once the window is gone, and leaves the environment as it found it.
TEST(SessionBusTest, TheBusThatTheDisplayAnnouncesIsFoundAndTheEnvironmentIsLeftAlone) {
  if (!std::getenv("ZELMOR_X11_TEST")) GTEST_SKIP() << "runs under x11_host.sh, on an X display of its own";
  std::string machine = machine_id();
  const passwd* user = getpwuid(getuid());
  if (machine.empty() || !user) GTEST_SKIP() << "no machine id or user name to name the selection";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  std::string selection = std::string("_DBUS_SESSION_BUS_SELECTION_") + user->pw_name + "_" + machine;
  Atom owned = XInternAtom(display, selection.c_str(), False);
  Atom address = XInternAtom(display, "_DBUS_SESSION_BUS_ADDRESS", False);
  Window announcer = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const char bus[] = "unix:path=/nonexistent/zelmor-test-bus";
  XChangeProperty(display, announcer, address, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(bus), sizeof bus - 1);
  XSetSelectionOwner(display, owned, announcer, CurrentTime);
  XSync(display, False);

  EXPECT_EQ(zelmor::x11::session_bus_on_display(), bus);
  std::string error;
  std::unique_ptr<zelmor::SdlHost> host = zelmor::SdlHost::open(&error);
  ASSERT_TRUE(host) << error;
  EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "the address was given to SDL's set-up only";
  host.reset();

  XDestroyWindow(display, announcer);
  XSync(display, False);
  EXPECT_EQ(zelmor::x11::session_bus_on_display(), "");
  XCloseDisplay(display);
}

}  // namespace
