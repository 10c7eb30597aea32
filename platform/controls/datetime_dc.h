// Device-context helpers shared by the date-time picker and the month calendar.
#pragma once

#include <string_view>

#include "platform/gdi/gdi.h"

namespace zelmor::datetime {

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

// A device context on a window with a font selected, for measuring outside painting.
class MeasuringDC {
 public:
  MeasuringDC(HWND hwnd, HFONT font) : hwnd_(hwnd), dc_(GetDC(hwnd)), font_(dc_, font) {}
  ~MeasuringDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  ScopedFont font_;
};

// The size of a text in the font selected into dc; zero for an empty text or no DC.
inline SIZE text_size(HDC dc, std::string_view text) {
  SIZE size{0, 0};
  if (dc && !text.empty()) GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
  return size;
}

inline int text_height(HDC dc) {
  TEXTMETRIC tm{};
  if (dc && GetTextMetrics(dc, &tm)) return tm.tmHeight;
  return 13;
}

// Draws one line of text in a rectangle, vertically centred.
inline void draw_line(HDC dc, std::string_view text, RECT rect, UINT align) {
  DrawText(dc, text.data(), static_cast<int>(text.size()), &rect, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

}  // namespace zelmor::datetime
