// Text helpers shared by the date-time picker and the month calendar.
#pragma once

#include <string_view>

#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"

namespace zelmor::datetime {

using zelmor::font_or_default;
using zelmor::MeasuringDC;
using zelmor::ScopedFont;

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
