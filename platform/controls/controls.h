// The common controls' window classes. Each control unit registers its own classes; the
// program calls InitCommonControls once before it creates windows.
#pragma once

#include <optional>

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

void InitCommonControls();

namespace zelmor {
// Registers a window class once; later calls for the same name change nothing.
void register_class_once(const WNDCLASS& window_class);
// The same for a control's class, which needs no more than its name, procedure, style and the
// pointer's shape over it (none: the arrow).
void register_control_class(const char* name, WNDPROC procedure, UINT style, HCURSOR cursor = nullptr);

// The point a mouse message carries in its lparam, in client coordinates.
inline POINT point_of(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// The font messages of a control whose font takes no more than being kept: WM_SETFONT stores
// it in font (repainting when lparam asks), WM_GETFONT answers it. Nothing for other messages.
inline std::optional<LRESULT> font_message(HWND hwnd, HFONT& font, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_GETFONT) return reinterpret_cast<LRESULT>(font);
  if (message != WM_SETFONT) return std::nullopt;
  font = reinterpret_cast<HFONT>(wparam);
  if (lparam) InvalidateRect(hwnd, nullptr, TRUE);
  return 0;
}

// A control's font, or the default GUI font while it has none.
inline HFONT font_or_default(HFONT font) {
  return font ? font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Selects a font into a device context for the length of a scope.
class ScopedFont {
 public:
  ScopedFont(HDC dc, HFONT font) : dc_(dc), old_(dc ? SelectObject(dc, font_or_default(font)) : nullptr) {}
  ~ScopedFont() {
    if (dc_ && old_) SelectObject(dc_, old_);
  }
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A device context on a window with a font selected (none: the default GUI font), for measuring
// outside painting; released at the end of the scope.
class MeasuringDC {
 public:
  MeasuringDC(HWND hwnd, HFONT font) : dc_{hwnd, GetDC(hwnd)}, font_(dc_.dc, font) {}
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  HDC get() const { return dc_.dc; }

 private:
  struct WindowDC {
    HWND hwnd;
    HDC dc;
    ~WindowDC() {
      if (dc) ReleaseDC(hwnd, dc);
    }
  };
  WindowDC dc_;      // released last,
  ScopedFont font_;  // after the font it had before is back
};
}  // namespace zelmor
