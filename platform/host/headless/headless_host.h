/// \file
/// The headless host: top-level windows kept in memory on a virtual screen, a virtual clock,
/// an in-memory clipboard, synthetic input that acts as a user would, and scripted actions that
/// run whenever a message loop waits, so that a test can act inside nested modal loops.
///
/// Input helpers only queue input; nothing reaches a window until a loop takes it, either the
/// test's own pump() or a (modal) loop that is running. Each helper answers the host, so a test
/// can write host.click(button, {4, 4}).pump(). Input is timed when a loop takes it, so moving
/// the clock between two queued clicks does not part them: pump before advancing.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/window/manager.h"

namespace zelmor {

/// Modifier keys held around a key press; combine with |.
enum Modifiers : unsigned {
  kNoModifiers = 0,
  kShift = 1,
  kCtrl = 2,
  kAlt = 4,
};

class HeadlessHost : public Host {
 public:
  /// Installs the drawing layer's paint hooks; the caller installs the host with set_host.
  HeadlessHost();

  /// Host interface.
  void window_shown(HWND top, bool shown) override;
  void window_moved(HWND top, const RECT& screen_rect) override;
  void window_title(HWND top, const std::string& title) override;
  void window_icon(HWND top, HICON icon) override;
  void window_destroyed(HWND top) override;
  void present(HWND top, const Surface& surface) override;
  /// Runs the next scripted action and answers true; with none left answers false, which ends
  /// the waiting loop as if the program were asked to quit. The clock does not move.
  bool wait_for_input(int timeout_ms) override;
  std::uint64_t now_ms() override { return clock_ms_; }
  SIZE screen_size() override { return screen_; }
  double scale() const override { return scale_; }
  std::string clipboard_text() override { return clipboard_; }
  void set_clipboard_text(const std::string& text) override { clipboard_ = text; }
  void text_input_rect(const RECT& screen_rect) override { text_input_rect_ = screen_rect; }
  void set_cursor(HCURSOR cursor) override { cursor_ = cursor; }

  /// The virtual screen, 1280 x 1024 logical pixels unless set.
  void set_screen_size(SIZE size) { screen_ = size; }
  /// Device pixels per logical pixel (1 unless set; values below 1 count as 1). Set it before
  /// the first window is created: surfaces made afterwards, and those resized, follow it.
  void set_scale(double scale) { scale_ = scale < 1.0 ? 1.0 : scale; }

  /// Moves the virtual clock forward by ms milliseconds; timers that fall due are found by the
  /// next loop that looks.
  HeadlessHost& advance(std::uint64_t ms);

  /// Queues an action for the next time a loop waits for input (see wait_for_input).
  void when_idle(std::function<void()> action);
  /// Scripted actions not yet run.
  std::size_t pending_actions() const { return actions_.size(); }

  /// Runs the queue until nothing is left to do (zelmor::pump_until_idle).
  HeadlessHost& pump();

  /// Pixels. A window's pixels are read from its top-level window's surface; the screen is
  /// every visible, non-minimised top-level window composited at its screen rectangle in Z
  /// order, topmost windows above the rest, over a desktop of the background colour.
  /// The colour at a point in client coordinates of any window, CLR_INVALID outside its
  /// top-level surface or for a stale handle. At a scale above 1 it is the device pixel where
  /// the logical pixel starts.
  COLORREF pixel(HWND hwnd, POINT client) const;
  /// The virtual screen as premultiplied ARGB32, in device pixels.
  Surface screen() const;
  /// Writes a top-level window's surface (or the top-level ancestor's of a child) as PNG, in
  /// device pixels: at scale 2 the picture is twice as wide and high as the window. False
  /// when the window is stale or the file cannot be written.
  bool save_png(HWND hwnd, const std::string& path) const;
  bool save_screen_png(const std::string& path) const;
  static constexpr std::uint32_t kDesktopColour = 0xFF008080u;

  /// What the host was told about a top-level window: its title, icon and whether it shows.
  std::string title_of(HWND top) const;
  HICON icon_of(HWND top) const;
  bool is_shown(HWND top) const;

  /// Synthetic input. Points are in client coordinates of the window given.
  HeadlessHost& move_to(HWND hwnd, POINT client);
  /// Moves there, presses and releases the left button.
  HeadlessHost& click(HWND hwnd, POINT client);
  /// Two clicks with no time between: a double click for a class with CS_DBLCLKS. Note that
  /// two single clicks at one place are a double click too unless the clock is advanced past
  /// the double-click time (500 ms) between them, as for a user who clicks fast.
  HeadlessHost& double_click(HWND hwnd, POINT client);
  HeadlessHost& right_click(HWND hwnd, POINT client);
  /// Moves there and presses (or releases) the left button: a drag is press_left, move_to,
  /// release_left.
  HeadlessHost& press_left(HWND hwnd, POINT client);
  HeadlessHost& release_left(HWND hwnd, POINT client);
  /// Moves to the centre of the window's client area and turns the wheel; delta is 120 a notch,
  /// positive away from the user.
  HeadlessHost& wheel(HWND hwnd, int delta);
  /// Presses and releases a key with the modifiers held around it, as the real host reports a
  /// key: the modifier's generic and left-hand codes (VK_SHIFT and VK_LSHIFT), and for the space
  /// bar, a letter or a digit without Ctrl or Alt also the text it types (US layout).
  HeadlessHost& key(UINT vk, unsigned modifiers = kNoModifiers);
  /// One key going down or up, exactly that code and nothing else.
  HeadlessHost& key_down(UINT vk);
  HeadlessHost& key_up(UINT vk);
  /// Typed text, UTF-8: one WM_CHAR per code point after TranslateMessage.
  HeadlessHost& type(const std::string& utf8);
  /// An input method composing: the text it shows before it types it, with its cursor as a
  /// byte offset (the end unless given). Composing ends with compose(""), and the input method
  /// then types what it composed: host.compose("").type(text).
  HeadlessHost& compose(const std::string& utf8, std::size_t cursor = std::string::npos);
  /// Where the focused text field last said its caret is, in screen coordinates; empty before.
  RECT last_text_input_rect() const { return text_input_rect_; }
  /// The pointer's shape the program last chose (SetCursor); null before it chose one.
  HCURSOR cursor() const { return cursor_; }
  /// The program gains or loses the desktop's focus.
  HeadlessHost& app_focus(bool gained);
  /// The user clicks the close box of a top-level window, or switches to it.
  HeadlessHost& close(HWND top);
  HeadlessHost& activate(HWND top);

 private:
  struct WindowInfo {
    std::string title;
    HICON icon = nullptr;
    bool shown = false;
  };
  HeadlessHost& button(HWND hwnd, POINT client, MouseButton which, bool down);
  void modifiers_down(unsigned modifiers);
  void modifiers_up(unsigned modifiers);

  SIZE screen_{1280, 1024};
  double scale_ = 1.0;
  std::uint64_t clock_ms_ = 0;
  std::string clipboard_;
  RECT text_input_rect_{};
  HCURSOR cursor_ = nullptr;
  std::deque<std::function<void()>> actions_;
  std::unordered_map<HWND, WindowInfo> windows_;
};

/// A fresh window manager with a headless host installed, for the length of a test:
///   zelmor::HeadlessSession session;
///   session->click(button, {4, 4}).pump();
/// It resets the window manager on entry and again on exit, and uninstalls the host.
class HeadlessSession {
 public:
  HeadlessSession();
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  HeadlessHost& host() { return *host_; }
  HeadlessHost* operator->() { return host_.get(); }

 private:
  std::unique_ptr<HeadlessHost> host_;
};

}  // namespace zelmor
