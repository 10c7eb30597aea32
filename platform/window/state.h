// The window manager's own state, shared by its source files only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/manager.h"

namespace zelmor {

constexpr int kScrollBarSize = 16;

struct WindowClass {
  std::string name;
  WNDCLASS info{};
  ATOM atom = 0;
};

struct WindowRecord {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  LONG_PTR id = 0;
  HWND parent = nullptr;       // the parent of a child, the owner of a popup
  HWND owner = nullptr;        // top-level windows only
  std::vector<HWND> children;  // top of the Z order first
  std::string text;
  RECT rect{};  // parent's client coordinates; screen coordinates for top-level windows
  bool destroying = false;
  bool minimized = false;
  int dispatch_depth = 0;
  LONG_PTR user_data = 0;
  std::vector<LONG_PTR> extra;
  std::unique_ptr<WindowState> state;
  const void* state_tag = nullptr;  // the type the state was set as
  void* object = nullptr;           // the class library's object attached to the window
  std::map<std::string, std::unique_ptr<WindowState>> properties;
  RECT update{};  // invalid client area; empty when valid
  bool update_erase = false;
  bool frame_dirty = false;
  HICON icon_big = nullptr;
  HICON icon_small = nullptr;
  std::unique_ptr<Surface> surface;  // top-level windows only
  bool surface_dirty = false;
};

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  std::uint64_t due;
  TIMERPROC proc;
};

// One unit of input from the host, turned into a message when the loop takes it.
struct InputEvent {
  enum Kind { mouse_move, mouse_gone, mouse_button, wheel, key, text, composition, app_focus, close, activate } kind;
  POINT screen{};
  MouseButton button = MouseButton::left;
  bool down = false;
  int delta = 0;
  UINT vk = 0;
  std::uint32_t code_point = 0;
  HWND target = nullptr;
  std::string composing{};  // composition: the text being composed, UTF-8; code_point its cursor
};

struct WindowManager {
  // Records of destroyed windows that a dispatch on the stack still reaches.
  std::vector<std::unique_ptr<WindowRecord>> zombies;
  std::map<std::string, WindowClass> classes;
  std::vector<HWND> top_levels;  // bottom of the Z order first
  std::deque<MSG> posted;
  std::deque<InputEvent> input;
  std::vector<Timer> timers;
  std::vector<std::function<void()>> idle_hooks;
  ATOM last_atom = 0xC000;
  HWND focus = nullptr;
  HWND saved_focus = nullptr;     // the focus while the program does not have the desktop's
  HWND focus_arriving = nullptr;  // set while SetFocus activates the window it is moving into
  bool app_has_focus = true;
  HWND active = nullptr;
  HWND capture = nullptr;
  bool quit_posted = false;
  int quit_code = 0;
  POINT cursor{};
  HCURSOR cursor_shape = nullptr;  // what SetCursor last showed
  HWND leave_tracked = nullptr;    // the window that asked for WM_MOUSELEAVE
  POINT message_pos{};
  std::uint64_t message_time = 0;
  std::uint64_t fallback_clock = 0;
  int send_depth = 0;
  BYTE key_down[256]{};
  BYTE key_toggled[256]{};
  // Double-click detection.
  HWND last_click_window = nullptr;
  POINT last_click_pos{};
  std::uint64_t last_click_time = 0;
  MouseButton last_click_button = MouseButton::left;
  Host* host = nullptr;
  PaintHooks paint_hooks;
  std::string fallback_clipboard;  // the clipboard while no host is installed
  std::string composing;           // the text of the last WM_COMPOSITION made from input
  void (*creation_hook)(HWND) = nullptr;
  WNDPROC object_procedure = nullptr;
  ObjectDispatch object_dispatch = nullptr;

  WindowRecord* find(HWND hwnd) const { return g_window_table.find(hwnd); }
  WindowClass* find_class(const char* name);
};

// The window manager's one instance. It is made before every other static object of the
// program and goes after them, so that static objects may make and destroy windows, and a
// lookup needs no check that it exists.
extern WindowManager g_window_manager;
inline WindowManager& wm() { return g_window_manager; }

std::string lower(const char* s);
inline bool is_child_style(const WindowRecord* r) { return (r->style & WS_CHILD) != 0; }
// What GetParent answers: a child's parent, another window's owner.
inline HWND parent_or_owner(const WindowRecord* r) { return is_child_style(r) ? r->parent : r->owner; }
// What GetDlgCtrlID answers: a child's id, 0 for another window.
inline int control_id(const WindowRecord* r) { return is_child_style(r) ? static_cast<int>(r->id) : 0; }
WindowRecord* parent_of(const WindowRecord* r);
WindowRecord* root_of(WindowRecord* r);
bool is_ancestor_or_self(const WindowRecord* ancestor, const WindowRecord* r);
bool is_visible_chain(const WindowRecord* r);
bool is_enabled_chain(const WindowRecord* r);
RECT insets_of(const WindowRecord* r);
RECT client_rect_of(const WindowRecord* r);
POINT client_origin_screen(const WindowRecord* r);
void detach_from_parent(WindowRecord* r);
// Whether the surface of a top-level window of this logical size fits the cap on surfaces, and
// whether a window at (x, y) of this size has its right and bottom edges within int's range.
bool surface_fits(int width, int height);
bool edges_fit(int x, int y, int width, int height);
void resize_surface(WindowRecord* r);
void restack(WindowRecord* r, HWND insert_after);
WindowRecord* deepest_at(WindowRecord* r, POINT screen);
WindowRecord* top_level_at(POINT screen);
void set_minimized(WindowRecord* r, bool minimized);

// Defined in input.cpp: the message an input event becomes, false when it makes none.
bool message_from_input(const InputEvent& e, MSG* msg);
// Defined in painting.cpp.
WindowRecord* next_to_paint(HWND filter);
void dispatch_paint(WindowRecord* r);
void invalidate_client(WindowRecord* r, const RECT* rect, bool erase);
// Defined in messages.cpp.
void forget_window(WindowRecord* r);
void release_capture_within(WindowRecord* r);
void move_focus_out_of(WindowRecord* r);
void invalidate_subtree(WindowRecord* r);
void invalidate_under(WindowRecord* r);
std::uint64_t now();

}  // namespace zelmor
