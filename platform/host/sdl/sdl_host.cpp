#include "platform/host/sdl/sdl_host.h"

#include <SDL.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/host/sdl/sdl_a11y.h"
#include "platform/host/sdl/sdl_keys.h"
#include "platform/host/sdl/x11_present.h"
#include "platform/host/sdl/x11_window.h"

#include "platform/gdi/gdi.h"
#include "platform/host/scale.h"

namespace zelmor {

namespace {

constexpr int kIconSize = 32;
constexpr int kFocusGraceMs = 50;

// Drop-downs: owned top-level windows that stay above the rest or never take activation.
bool is_popup(HWND top) {
  DWORD ex = static_cast<DWORD>(GetWindowLong(top, GWL_EXSTYLE));
  return GetWindow(top, GW_OWNER) && (ex & (WS_EX_TOPMOST | WS_EX_NOACTIVATE));
}

RECT screen_rect(HWND top) {
  RECT r{};
  GetWindowRect(top, &r);
  return r;
}

x11::FrameStyle frame_of(HWND top) {
  DWORD style = static_cast<DWORD>(GetWindowLong(top, GWL_STYLE));
  return x11::FrameStyle{(style & WS_THICKFRAME) != 0, (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0};
}

int width_of(const RECT& r) { return std::max<int>(1, r.right - r.left); }
int height_of(const RECT& r) { return std::max<int>(1, r.bottom - r.top); }

// The desktop's scale between our logical pixels and the native windows' pixels: positions
// and sizes go out multiplied by it, input positions come in divided by it.
int to_native(int logical, double scale) { return device_coordinate(logical, scale); }
int to_logical(int native, double scale) {
  return scale == 1.0 ? native : static_cast<int>(std::floor(native / scale));
}
RECT native_rect(const RECT& logical, double scale) {
  return RECT{to_native(logical.left, scale), to_native(logical.top, scale), to_native(logical.right, scale),
              to_native(logical.bottom, scale)};
}
POINT logical_point(HWND top, int native_x, int native_y, double scale) {
  RECT r = screen_rect(top);
  return POINT{r.left + to_logical(native_x, scale), r.top + to_logical(native_y, scale)};
}

// The desktop's scale as the environment, the X resources and the display tell it.
double detect_scale(ScaleSources sources) {
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) sources.display_dpi = dpi;
  return choose_scale(sources).scale;
}

// The damaged part of the surface, within w x h.
SDL_Rect damaged_part(const Surface& s, int w, int h) {
  int right = std::min<int>(s.damage.right, w), bottom = std::min<int>(s.damage.bottom, h);
  SDL_Rect part{std::max<int>(0, s.damage.left), std::max<int>(0, s.damage.top), 0, 0};
  part.w = std::max(0, right - part.x);
  part.h = std::max(0, bottom - part.y);
  return part;
}

// Shows the surface: only the damaged part, or all of it after an exposure (damaged_only
// false). A surface in shared memory goes to the X server straight from there; any other is
// copied into SDL's buffer for the window, all of it also when SDL made the buffer anew.
void blit(SDL_Window* window, const Surface& s, bool damaged_only) {
  if (s.pixels.empty()) return;
  SDL_Rect whole{0, 0, s.width, s.height};
  SDL_Rect shared = damaged_only ? damaged_part(s, s.width, s.height) : whole;
  if (x11::present_shared(window, s, shared.x, shared.y, shared.w, shared.h)) return;
  SDL_Surface* target = SDL_GetWindowSurface(window);
  if (!target) return;
  int w = std::min(target->w, s.width);
  int h = std::min(target->h, s.height);
  static const char* const kLastTarget = "zelmor.last-target";
  bool same_buffer = SDL_GetWindowData(window, kLastTarget) == target;
  SDL_SetWindowData(window, kLastTarget, target);
  SDL_Rect part{0, 0, w, h};
  if (damaged_only && same_buffer) {
    part = damaged_part(s, w, h);
    if (part.w <= 0 || part.h <= 0) return;
  }
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  const auto* from = reinterpret_cast<const Uint8*>(s.pixels.data()) + part.y * s.stride_bytes() + part.x * 4;
  auto* to = static_cast<Uint8*>(target->pixels) + part.y * target->pitch + part.x * target->format->BytesPerPixel;
  SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_ARGB8888, from, s.stride_bytes(), target->format->format, to,
                    target->pitch);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  SDL_UpdateWindowSurfaceRects(window, &part, 1);
}

void apply_icon(SDL_Window* window, HICON icon, double scale) {
  std::vector<std::uint32_t> argb;
  int w = 0, h = 0;
  if (!icon || !icon_image(icon, to_native(kIconSize, scale), &argb, &w, &h) || w <= 0 || h <= 0) return;
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!image) return;
  SDL_SetWindowIcon(window, image);
  SDL_FreeSurface(image);
}

// The input method's text being composed, with its cursor counted in characters, as the
// window manager's composition with the cursor as a byte offset.
void report_composition(const char* text, int cursor_characters) {
  std::string composing = text ? text : "";
  const char* p = composing.c_str();
  const char* end = p + composing.size();
  for (int i = 0; i < cursor_characters && p < end; ++i) {
    do ++p;
    while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80);
  }
  input_composition(composing, static_cast<std::size_t>(p - composing.c_str()));
}

// Whether the environment names a display, or a video driver to use instead.
bool display_named() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = SDL_getenv(name);
    if (value && *value) return true;
  }
  return false;
}

// The interface runs on one thread; the threads that help it start (ours loading the fonts,
// Pango's reading the font configuration) end or idle soon, yet each would keep a malloc arena
// of its own, with its slack, for the rest of the process. They share the main heap instead,
// unless the environment chose an arena count.
void share_the_main_heap() {
  const char* tunables = SDL_getenv("GLIBC_TUNABLES");
  if (SDL_getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "arena_max"))) return;
  mallopt(M_ARENA_MAX, 1);
}

// A thread on a stack of its own, unmapped once the thread is joined. glibc would keep the
// stack of a joined thread for its next one, with every page the thread touched resident for
// the rest of the process; this thread runs once. Without a thread, the work runs at once.
class StartThread {
 public:
  explicit StartThread(std::function<void()> work) : work_(std::move(work)) {
    stack_ = mmap(nullptr, kStackBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                  -1, 0);
    pthread_attr_t attr;
    bool started = false;
    if (stack_ != MAP_FAILED && pthread_attr_init(&attr) == 0) {
      // The lowest page is the guard that an overflow faults on.
      mprotect(stack_, static_cast<size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE);
      started = pthread_attr_setstack(&attr, stack_, kStackBytes) == 0 &&
                pthread_create(&thread_, &attr, &StartThread::run, this) == 0;
      pthread_attr_destroy(&attr);
    }
    running_ = started;
    if (!started) work_();
  }
  StartThread(const StartThread&) = delete;
  StartThread& operator=(const StartThread&) = delete;
  ~StartThread() { join(); }

  void join() {
    if (running_) pthread_join(thread_, nullptr);
    running_ = false;
    if (stack_ != MAP_FAILED) munmap(stack_, kStackBytes);
    stack_ = MAP_FAILED;
  }

 private:
  static constexpr size_t kStackBytes = 8u << 20;  // as much as the default, reserved only as used

  static void* run(void* self) {
    static_cast<StartThread*>(self)->work_();
    return nullptr;
  }

  std::function<void()> work_;
  void* stack_ = MAP_FAILED;
  pthread_t thread_{};
  bool running_ = false;
};

// Without a session bus in the environment, D-Bus starts a program that finds the bus the
// display serves (or starts one), and SDL's set-up waits for that program, most of the time
// the set-up takes. The host asks the display itself and gives the address to SDL's
// connections for the time of the set-up only: the rest of the program sees the environment
// it was given. When the display serves none, D-Bus goes on as before. The environment is
// changed only while no other thread runs.
class SessionBusForSetUp {
 public:
  SessionBusForSetUp() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    bool x11 = !SDL_getenv("WAYLAND_DISPLAY") && (!driver || std::strcmp(driver, "x11") == 0);
    if (!x11 || SDL_getenv(kVariable)) return;
    std::string address = x11::session_bus_on_display();
    set_ = !address.empty() && setenv(kVariable, address.c_str(), 0) == 0;
  }
  SessionBusForSetUp(const SessionBusForSetUp&) = delete;
  SessionBusForSetUp& operator=(const SessionBusForSetUp&) = delete;
  ~SessionBusForSetUp() { restore(); }

  void restore() {
    if (set_) unsetenv(kVariable);
    set_ = false;
  }

 private:
  static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
  bool set_ = false;
};

MouseButton button_of(Uint8 sdl_button, bool* known) {
  *known = true;
  switch (sdl_button) {
    case SDL_BUTTON_LEFT: return MouseButton::left;
    case SDL_BUTTON_RIGHT: return MouseButton::right;
    case SDL_BUTTON_MIDDLE: return MouseButton::middle;
    default: *known = false; return MouseButton::left;
  }
}

}  // namespace

struct SdlHost::State {
  std::unordered_map<HWND, SDL_Window*> windows;
  std::unordered_map<Uint32, HWND> by_id;
  std::unordered_map<HWND, HICON> icons;         // kept for windows not yet shown
  Uint32 keyboard_window = 0;                    // our native window that has the keyboard, 0 for none
  bool app_focused = true;                       // as last reported to the window manager
  bool focus_lost = false;                       // a window of ours lost the keyboard in this batch
  bool held[256] = {};                           // left- and right-hand modifier codes held down
  float wheel_rest = 0;                          // the part of a notch not yet reported
  double scale = 1.0;                            // native pixels per logical pixel
  SDL_Rect text_input_rect{};                    // the caret as last told to the input method
  std::unordered_map<int, SDL_Cursor*> cursors;  // SDL's system cursors, made when first shown

  HWND hwnd_of(Uint32 id) const {
    auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : found->second;
  }
  SDL_Window* window_of(HWND top) const {
    auto found = windows.find(top);
    return found == windows.end() ? nullptr : found->second;
  }
  // The native window of a top-level window's owner: the owner's own top-level window, as a
  // drop-down's owner is its control inside a dialog.
  SDL_Window* owner_window(HWND top) const {
    HWND owner = GetWindow(top, GW_OWNER);
    return owner ? window_of(GetAncestor(owner, GA_ROOT)) : nullptr;
  }
  SDL_Window* create(HWND top);
  void mark_for_desktop(HWND top, SDL_Window* window, bool popup);
  void show_popup(HWND top, SDL_Window* window);
  void hand_keyboard_to_owner(HWND top, SDL_Window* window, bool had_keyboard);
  void handle(const SDL_Event& e);
  void handle_window_event(const SDL_WindowEvent& e);
  void handle_key(const SDL_KeyboardEvent& e);
  void handle_wheel(const SDL_MouseWheelEvent& e);
  bool loss_pending() const { return focus_lost && keyboard_window == 0 && app_focused; }
  void finish_batch();
};

SDL_Window* SdlHost::State::create(HWND top) {
  RECT r = native_rect(screen_rect(top), scale);
  bool popup = is_popup(top);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  if (popup)
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP;
  if (!popup && frame_of(top).resizable) flags |= SDL_WINDOW_RESIZABLE;
  char title[512] = "";
  GetWindowText(top, title, sizeof title);
  SDL_Window* window = SDL_CreateWindow(title, r.left, r.top, width_of(r), height_of(r), flags);
  if (!window) return nullptr;
  windows[top] = window;
  by_id[SDL_GetWindowID(window)] = top;
  x11::attach_shared_images(window);
  auto icon = icons.find(top);
  if (icon != icons.end()) apply_icon(window, icon->second, scale);
  mark_for_desktop(top, window, popup);
  return window;
}

// What the window manager is told before the window is first mapped: a drop-down never takes
// the input focus; an owned window stays above its owner as a dialog; the frame offers only
// what the window's styles allow.
void SdlHost::State::mark_for_desktop(HWND top, SDL_Window* window, bool popup) {
  if (popup) {
    x11::mark_as_popup(window);
    return;
  }
  if (SDL_Window* owner = owner_window(top)) x11::mark_as_owned(window, owner);
  else x11::mark_as_unowned(window);
  x11::set_frame(window, frame_of(top));
}

// Keys reach the program through the top-level window that owns a drop-down, never through the
// drop-down itself. A desktop without a window manager gives the input focus to every window
// SDL shows, so it goes straight back to the owner.
void SdlHost::State::show_popup(HWND top, SDL_Window* window) {
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
  SDL_ShowWindow(window);
  SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "0");
  SDL_Window* owner = owner_window(top);
  if (owner && x11::has_input_focus(window)) x11::give_input_focus(owner);
}

// A window of ours that had the keyboard went: its owner gets the keyboard, as a window manager
// would give it; without one the input focus would revert to none and the keyboard go dead.
void SdlHost::State::hand_keyboard_to_owner(HWND top, SDL_Window* window, bool had_keyboard) {
  Uint32 id = SDL_GetWindowID(window);
  if (keyboard_window == id) keyboard_window = 0;
  SDL_Window* owner = owner_window(top);
  if (!had_keyboard || !owner || !(SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN)) return;
  x11::give_input_focus(owner);
  keyboard_window = SDL_GetWindowID(owner);
}

void SdlHost::State::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      HWND top = hwnd_of(e.motion.windowID);
      if (!top) return;
      input_mouse_move(logical_point(top, e.motion.x, e.motion.y, scale));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      HWND top = hwnd_of(e.button.windowID);
      bool known = false;
      MouseButton button = button_of(e.button.button, &known);
      if (!top || !known) return;
      input_mouse_button(logical_point(top, e.button.x, e.button.y, scale), button, e.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    case SDL_MOUSEWHEEL: handle_wheel(e.wheel); return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handle_key(e.key); return;
    case SDL_TEXTINPUT: input_text(e.text.text); return;
    case SDL_TEXTEDITING: report_composition(e.edit.text, e.edit.start); return;
    case SDL_TEXTEDITING_EXT:
      report_composition(e.editExt.text, e.editExt.start);
      SDL_free(e.editExt.text);
      return;
    case SDL_WINDOWEVENT: handle_window_event(e.window); return;
    default: return;
  }
}

void SdlHost::State::handle_wheel(const SDL_MouseWheelEvent& e) {
  HWND top = hwnd_of(e.windowID);
  if (!top) return;
  // SDL's positive y is away from the user, as a positive wheel delta; a flipped device
  // reports it the other way round.
  float notches = e.preciseY * (e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) + wheel_rest;
  int delta = static_cast<int>(std::lround(notches * 120.0f));
  wheel_rest = notches - static_cast<float>(delta) / 120.0f;
  if (delta == 0) return;
  input_mouse_wheel(logical_point(top, e.mouseX, e.mouseY, scale), delta);
}

void SdlHost::State::handle_key(const SDL_KeyboardEvent& e) {
  UINT vk = vk_from_sdl(e.keysym);
  if (vk == 0) return;
  bool down = e.type == SDL_KEYDOWN;
  // The window manager keeps the generic code of a modifier beside its left- and right-hand
  // codes, so both are reported; the generic one goes up when neither hand holds it.
  UINT generic = generic_modifier(vk);
  if (!generic) {
    input_key(vk, down);
    return;
  }
  UINT other_hand = vk ^ 1;  // VK_LSHIFT and VK_RSHIFT, and so on, differ in the lowest bit
  held[vk] = down;
  if (down) {
    input_key(generic, true);
    input_key(vk, true);
  } else {
    input_key(vk, false);
    if (!held[other_hand]) input_key(generic, false);
  }
}

void SdlHost::State::handle_window_event(const SDL_WindowEvent& e) {
  HWND top = hwnd_of(e.windowID);
  if (!top) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_EXPOSED:
      if (Surface* s = window_surface(top)) blit(window_of(top), *s, false);
      return;
    case SDL_WINDOWEVENT_MOVED: {
      RECT r = native_rect(screen_rect(top), scale);
      if (r.left != e.data1 || r.top != e.data2) {
        SetWindowPos(top, nullptr, to_logical(e.data1, scale), to_logical(e.data2, scale), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      RECT r = native_rect(screen_rect(top), scale);
      if (r.right - r.left != e.data1 || r.bottom - r.top != e.data2) {
        SetWindowPos(top, nullptr, 0, 0, to_logical(e.data1, scale), to_logical(e.data2, scale),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      if (Surface* s = window_surface(top)) blit(window_of(top), *s, false);
      return;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      keyboard_window = e.windowID;
      if (!app_focused) {
        app_focused = true;
        input_app_focus(true);
      }
      if (is_popup(top)) {
        if (SDL_Window* owner = owner_window(top)) x11::give_input_focus(owner);
      } else {
        input_activate(top);
      }
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (keyboard_window == e.windowID) keyboard_window = 0;
      focus_lost = true;
      return;
    // The pointer went out of this window; a move into another of ours follows if it went there.
    case SDL_WINDOWEVENT_LEAVE: input_mouse_gone(); return;
    case SDL_WINDOWEVENT_CLOSE: input_close(top); return;
    case SDL_WINDOWEVENT_MINIMIZED: PostMessage(top, WM_SYSCOMMAND, SC_MINIMIZE, 0); return;
    case SDL_WINDOWEVENT_RESTORED: PostMessage(top, WM_SYSCOMMAND, SC_RESTORE, 0); return;
    default: return;
  }
}

// Moving the keyboard from one of our windows to another is no loss for the program: a loss
// is reported only when, after all the events at hand, none of our windows has the keyboard.
void SdlHost::State::finish_batch() {
  bool lost = loss_pending();
  focus_lost = false;
  if (!lost) return;
  app_focused = false;
  input_app_focus(false);
}

SdlHost::SdlHost() : state_(std::make_unique<State>()) {}

std::unique_ptr<SdlHost> SdlHost::open(std::string* error) {
  // Opening the display mostly waits (for the session bus, the X server, the input method's
  // tables); the fonts load meanwhile, and the desktop's scale settings are read, unless there
  // is plainly no display to open. Nothing here draws text or reads the settings until the
  // thread has ended.
  ScaleSources scale_sources;               // outlives the thread, which joins when it goes
  std::unique_ptr<SessionBusForSetUp> bus;  // restored after the thread has joined
  std::unique_ptr<StartThread> warm_up;
  if (display_named()) {
    bus = std::make_unique<SessionBusForSetUp>();
    share_the_main_heap();
    warm_up = std::make_unique<StartThread>([&scale_sources] {
      warm_up_text();
      scale_sources = desktop_scale_sources();
    });
  }
  // Signals keep their default meaning: a program told to stop stops.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Window surfaces stay in the display's own frame buffer: an accelerated one would make SDL
  // recreate each native window when it first presents, dropping the hints given to it, and on
  // a desktop without a graphics card it is a software rasteriser that keeps its libraries and
  // threads resident and adds a copy to every present.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Without a Wayland display, only X11 is worth trying: probing Wayland would print its own
  // complaint.
  if (!SDL_getenv("SDL_VIDEODRIVER") && !SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot open a display: ") + SDL_GetError();
    return nullptr;
  }
  // Without a display SDL may settle on a driver that shows nothing (offscreen, KMS); only a
  // desktop's driver will do, unless one was asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool desktop = driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
  if (!desktop && !(asked && *asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error) *error = "no display to open (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
    return nullptr;
  }
  // Compositions longer than a short event holds come whole, as SDL_TEXTEDITING_EXT.
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  x11::tolerate_errors();
  // Surfaces are drawn in memory that the X server reads itself, unless ZELMOR_SHM is 0.
  const char* shm = SDL_getenv("ZELMOR_SHM");
  x11::use_shared_images(driver && std::strcmp(driver, "x11") == 0 && !(shm && std::strcmp(shm, "0") == 0));
  SDL_StartTextInput();
  if (warm_up) warm_up->join();
  else scale_sources = desktop_scale_sources();
  if (bus) bus->restore();
  install_gdi();
  std::unique_ptr<SdlHost> host(new SdlHost());
  host->state_->scale = detect_scale(std::move(scale_sources));
  start_sdl_accessibility();
  return host;
}

SdlHost::~SdlHost() {
  stop_sdl_accessibility();
  for (auto& [hwnd, window] : state_->windows) {
    x11::forget_window(window);
    SDL_DestroyWindow(window);
  }
  state_->windows.clear();
  for (auto& [shape, cursor] : state_->cursors) SDL_FreeCursor(cursor);
  SDL_StopTextInput();
  // The video subsystem stays up: shutting it down unloads the display libraries, whose
  // caches the leak checker then reports as leaks of unknown modules. The process ends soon.
}

void SdlHost::window_shown(HWND top, bool shown) {
  SDL_Window* window = state_->window_of(top);
  if (!shown) {
    if (!window) return;
    bool had_keyboard = x11::has_input_focus(window);
    SDL_HideWindow(window);
    state_->hand_keyboard_to_owner(top, window, had_keyboard);
    return;
  }
  if (!window) window = state_->create(top);
  if (!window) return;
  if (is_popup(top)) {
    state_->show_popup(top, window);
    return;
  }
  SDL_ShowWindow(window);
}

void SdlHost::window_moved(HWND top, const RECT& logical) {
  SDL_Window* window = state_->window_of(top);
  RECT r = native_rect(logical, state_->scale);
  if (!window) return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  if (x != r.left || y != r.top) SDL_SetWindowPosition(window, r.left, r.top);
  if (w != width_of(r) || h != height_of(r)) SDL_SetWindowSize(window, width_of(r), height_of(r));
}

void SdlHost::window_title(HWND top, const std::string& title) {
  if (SDL_Window* window = state_->window_of(top)) SDL_SetWindowTitle(window, title.c_str());
}

void SdlHost::window_icon(HWND top, HICON icon) {
  state_->icons[top] = icon;
  if (SDL_Window* window = state_->window_of(top)) apply_icon(window, icon, state_->scale);
}

void SdlHost::window_destroyed(HWND top) {
  state_->icons.erase(top);
  SDL_Window* window = state_->window_of(top);
  if (!window) return;
  bool had_keyboard = x11::has_input_focus(window);
  Uint32 id = SDL_GetWindowID(window);
  SDL_HideWindow(window);
  state_->hand_keyboard_to_owner(top, window, had_keyboard);
  state_->by_id.erase(id);
  state_->windows.erase(top);
  x11::forget_window(window);
  SDL_DestroyWindow(window);
}

void SdlHost::bring_to_front(HWND top) {
  SDL_Window* window = state_->window_of(top);
  if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN)) return;
  if (!x11::activate(window)) SDL_RaiseWindow(window);
}

SurfacePixels SdlHost::surface_pixels(HWND /*top*/, int width, int height) { return x11::shared_pixels(width, height); }

void SdlHost::present(HWND top, const Surface& surface) {
  if (SDL_Window* window = state_->window_of(top)) blit(window, surface, true);
}

bool SdlHost::wait_for_input(int timeout_ms) {
  // Nothing can arrive once the program shows no window. What counts is what the program
  // shows, not what the desktop maps: a window minimised, left on another virtual desktop or
  // unmapped by another client comes back, with its input.
  if (timeout_ms < 0) {
    bool any_shown = std::any_of(state_->windows.begin(), state_->windows.end(),
                                 [](const auto& w) { return IsWindowVisible(w.first) != FALSE; });
    if (!any_shown) return false;
  }
  SDL_Event e;
  SDL_Window* any = state_->windows.empty() ? nullptr : state_->windows.begin()->second;
  int got = wait_sdl_event(&e, timeout_ms, any);
  if (got) {
    state_->handle(e);
    while (SDL_PollEvent(&e)) state_->handle(e);
  }
  // The keyboard going from one of our windows to another comes as a loss and a gain that
  // may arrive a moment apart: a loss waits briefly for the gain before it counts.
  for (int wait = 0; wait < 3 && state_->loss_pending() && SDL_WaitEventTimeout(&e, kFocusGraceMs); ++wait) {
    state_->handle(e);
    while (SDL_PollEvent(&e)) state_->handle(e);
  }
  state_->finish_batch();
  return true;
}

std::uint64_t SdlHost::now_ms() { return SDL_GetTicks64(); }

double SdlHost::scale() const { return state_->scale; }

SIZE SdlHost::screen_size() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return SIZE{1280, 1024};
  return SIZE{to_logical(mode.w, state_->scale), to_logical(mode.h, state_->scale)};
}

std::string SdlHost::clipboard_text() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

void SdlHost::set_clipboard_text(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

void SdlHost::text_input_rect(const RECT& caret) {
  HWND top = state_->hwnd_of(state_->keyboard_window);
  if (!top) return;
  RECT window = screen_rect(top);
  RECT native = native_rect(
      RECT{caret.left - window.left, caret.top - window.top, caret.right - window.left, caret.bottom - window.top},
      state_->scale);
  SDL_Rect rect{native.left, native.top, native.right - native.left, native.bottom - native.top};
  // Each call may be a message to the input method's server: only changes are told.
  if (SDL_RectEquals(&rect, &state_->text_input_rect)) return;
  state_->text_input_rect = rect;
  SDL_SetTextInputRect(&rect);
}

void SdlHost::set_cursor(HCURSOR cursor) {
  if (!cursor) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  struct Shape {
    LPCSTR name;
    SDL_SystemCursor sdl;
  };
  static const Shape kShapes[] = {
      {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},     {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},
      {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR}, {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE},
      {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS},   {IDC_HAND, SDL_SYSTEM_CURSOR_HAND},
  };
  SDL_SystemCursor shape = SDL_SYSTEM_CURSOR_ARROW;
  for (const Shape& s : kShapes) {
    if (LoadCursor(nullptr, s.name) == cursor) shape = s.sdl;
  }
  SDL_Cursor*& made = state_->cursors[shape];
  if (!made) made = SDL_CreateSystemCursor(shape);
  if (made) SDL_SetCursor(made);
  SDL_ShowCursor(SDL_ENABLE);
}

std::uint32_t SdlHost::native_id(HWND top) const {
  SDL_Window* window = state_->window_of(top);
  return window ? SDL_GetWindowID(window) : 0;
}

}  // namespace zelmor
