// The SDL2 host: a real window for each visible top-level window, native input turned into the
// window manager's input calls, and painting presented in those windows. It decides nothing:
// what input means is the window manager's business.
//
// Decorated native windows belong to the desktop's window manager; our window rectangle is
// their client area. Native windows are in device pixels: logical positions and sizes times
// the desktop's scale. Popups (drop-downs: owned top-level windows that are topmost or never
// activate) are borderless windows that never take the desktop's input focus, with a window
// manager or without one: keys arrive through the owner's window. Other owned windows are
// transient for their owner and typed as dialogs, and the frame offers only what the window's
// styles allow (a sizing border with WS_THICKFRAME, minimise and maximise buttons with their
// box styles). When a window that has the input focus goes, its owner gets it.
#pragma once

#include <memory>
#include <string>

#include "platform/window/manager.h"

namespace zelmor {

class SdlHost : public Host {
 public:
  // Opens the display and installs the drawing layer's paint hooks. Null, with a one-line
  // reason in *error, when there is no display to open. The caller installs the host with
  // set_host and must uninstall it before the host goes.
  static std::unique_ptr<SdlHost> open(std::string* error);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void window_shown(HWND top, bool shown) override;
  void window_moved(HWND top, const RECT& screen_rect) override;
  void window_title(HWND top, const std::string& title) override;
  void window_icon(HWND top, HICON icon) override;
  void window_destroyed(HWND top) override;
  void bring_to_front(HWND top) override;
  void present(HWND top, const Surface& surface) override;
  // On X11 with MIT-SHM, a surface's pixels live in memory shared with the X server
  // (x11_present.h), unless the environment sets ZELMOR_SHM to 0.
  SurfacePixels surface_pixels(HWND top, int width, int height) override;
  // Waits for native events, then takes every pending one. Answers false only when it would
  // wait without a limit and no window of ours is shown.
  bool wait_for_input(int timeout_ms) override;
  std::uint64_t now_ms() override;
  // Logical pixels: the display's size divided by the scale.
  SIZE screen_size() override;
  // The desktop's scale, found once when the host opens (see platform/host/scale.h).
  double scale() const override;
  std::string clipboard_text() override;
  void set_clipboard_text(const std::string& text) override;
  // Tells the input method where the caret is, relative to the window with the keyboard.
  void text_input_rect(const RECT& screen_rect) override;
  // The system cursors of LoadCursor as SDL's; other cursors show as the arrow.
  void set_cursor(HCURSOR cursor) override;

  // The native window of a top-level window: its SDL window id, 0 when it has none.
  std::uint32_t native_id(HWND top) const;

 private:
  struct State;
  SdlHost();
  std::unique_ptr<State> state_;
};

}  // namespace zelmor
