// The date-time picker's painting: reads the state, changes nothing.
#include "platform/controls/datetime_dc.h"
#include "platform/controls/datetime_state.h"

namespace zelmor::datetime {

namespace {

// Saves the DC's clip for the length of a scope.
class SavedClip {
 public:
  // SaveDC keeps the whole state of the DC, not just the clip, so the text colour and background
  // mode set within the scope are undone too. Copying is deleted because each save must be
  // restored exactly once.
  explicit SavedClip(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~SavedClip() { RestoreDC(dc_, saved_); }
  SavedClip(const SavedClip&) = delete;
  SavedClip& operator=(const SavedClip&) = delete;

 private:
  HDC dc_;
  int saved_;
};

void paint_check(HDC dc, const PickerState& s, const PickerLayout& l, bool enabled) {
  // An empty rectangle means that the style has no check box.
  if (IsRectEmpty(&l.check)) return;
  RECT box = l.check;
  UINT state = DFCS_BUTTONCHECK | (s.checked ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE);
  DrawFrameControl(dc, &box, DFC_BUTTON, state);
}

void paint_fields(HDC dc, const PickerState& s, const PickerLayout& l, bool enabled) {
  SavedClip clip(dc);
  // Tokens are laid out at their full width, so a long date in a narrow picker would otherwise run
  // over the buttons.
  IntersectClipRect(dc, l.text.left, l.text.top, l.text.right, l.text.bottom);
  SetBkMode(dc, TRANSPARENT);
  // An unchecked picker still shows its last time, but grey and without a highlight, as a disabled
  // one does.
  const bool active = enabled && s.checked;
  const bool show_selection = active && GetFocus() == s.hwnd;
  for (size_t i = 0; i < s.tokens.size(); ++i) {
    // The layout holds one rectangle for each token in the same order, so one index serves both
    // lists.
    const RECT& rect = l.tokens[i];
    COLORREF colour = GetSysColor(active ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    if (show_selection && static_cast<int>(i) == s.selected) {
      FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
      colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    SetTextColor(dc, colour);
    draw_line(dc, token_text(s, static_cast<int>(i)), rect, DT_LEFT);
  }
}

void paint_buttons(HDC dc, const PickerState& s, const PickerLayout& l, bool enabled) {
  const UINT inactive = enabled ? 0 : DFCS_INACTIVE;
  if (!IsRectEmpty(&l.button)) {
    RECT button = l.button;
    DrawFrameControl(dc, &button, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | inactive | (s.is_calendar_open() ? DFCS_PUSHED : 0));
  }
  // The two arrows are laid out together, so testing the upper one is enough for both.
  if (!IsRectEmpty(&l.up)) {
    RECT up = l.up;
    RECT down = l.down;
    DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive | (s.pressed == PickerPart::up ? DFCS_PUSHED : 0));
    DrawFrameControl(dc, &down, DFC_SCROLL,
                     DFCS_SCROLLDOWN | inactive | (s.pressed == PickerPart::down ? DFCS_PUSHED : 0));
  }
}

}  // namespace

void paint_picker(HWND hwnd, PickerState* s) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  {
    // The font is selected before the layout is measured, so that widths match the drawn text. The
    // scope puts the old font back before EndPaint releases the DC.
    ScopedFont font(dc, s->font);
    const PickerLayout l = layout_picker(dc, *s);
    const bool enabled = IsWindowEnabled(hwnd) != FALSE;
    FillRect(dc, &l.inner, GetSysColorBrush(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    RECT edge{};
    GetClientRect(hwnd, &edge);
    DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT);
    paint_check(dc, *s, l, enabled);
    paint_fields(dc, *s, l, enabled);
    paint_buttons(dc, *s, l, enabled);
  }
  EndPaint(hwnd, &ps);
}

}  // namespace zelmor::datetime
