// The date-time picker's state, geometry and field arithmetic, shared by its source files.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/controls/datetime.h"
#include "platform/nls/nls.h"
#include "platform/window/manager.h"

namespace zelmor::datetime {

// Which part of the picker a point is on.
enum class PickerPart { nothing, check, field, button, up, down };

struct PickerState : WindowState {
  HWND hwnd = nullptr;
  SYSTEMTIME value{};   // always valid; meaningful only while checked
  bool checked = true;  // the DTS_SHOWNONE box; always true without that style
  bool has_custom_picture = false;
  std::string custom_picture;
  LocaleTexts texts;
  std::vector<PictureToken> tokens;  // the picture in use, parsed
  int selected = -1;                 // token index of the selected field, -1 for none
  std::string typed;                 // digits typed into the selected field so far
  HFONT font = nullptr;
  HFONT calendar_font = nullptr;  // DTM_SETMCFONT; null means the picker's font
  HWND calendar = nullptr;        // the dropped-down month calendar
  std::array<COLORREF, 6> calendar_colours{};
  std::array<bool, 6> calendar_colour_set{};
  std::array<SYSTEMTIME, 2> range{};         // minimum and maximum
  DWORD range_flags = 0;                     // GDTR_ bits of the limits that are set
  PickerPart pressed = PickerPart::nothing;  // up-down half held with the mouse

  DWORD style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
  // The time format and DTS_UPDOWN show an up-down pair; the date styles a drop-down button.
  bool has_up_down() const { return (style() & DTS_UPDOWN) != 0; }
  bool is_calendar_open() const { return calendar && IsWindow(calendar); }
};

PickerState* state_of(HWND hwnd);

// The picture of the style or of DTM_SETFORMAT, parsed into tokens; selects the first field.
void rebuild_tokens(PickerState* s);
// The text a token shows now: its value, or the digits being typed into a year.
std::string token_text(const PickerState& s, int index);
bool is_editable(const PictureToken& token);
// The editable token next to from in a direction (+1 or -1); from itself at the end.
int neighbour_field(const PickerState& s, int from, int direction);
int first_field(const PickerState& s);
int last_field(const PickerState& s);

struct PickerLayout {
  RECT inner{};   // inside the sunken edge
  RECT check{};   // the DTS_SHOWNONE box, empty without it
  RECT text{};    // where the fields are, clipped
  RECT button{};  // the drop-down button, empty with an up-down pair
  RECT up{};      // the up-down halves, empty with a drop-down button
  RECT down{};
  std::vector<RECT> tokens;  // one per token
};
// Places every part; dc has the picker's font selected.
PickerLayout layout_picker(HDC dc, const PickerState& s);
PickerPart hit_test(const PickerLayout& layout, POINT pt, int* token);

// The value with one field stepped by delta, wrapping within the field's range.
SYSTEMTIME stepped(const SYSTEMTIME& value, const PictureToken& token, int delta);
// Adds a typed digit to the selected field; answers the value it gives (perhaps unchanged).
SYSTEMTIME with_digit(PickerState* s, int digit);
// Sets the AM/PM marker from a typed letter; answers the value unchanged when it matches none.
SYSTEMTIME with_marker_letter(const PickerState& s, char letter);
// The value kept within DTM_SETRANGE's limits.
SYSTEMTIME clamped_to_range(const PickerState& s, SYSTEMTIME value);
bool same_time(const SYSTEMTIME& a, const SYSTEMTIME& b);

void paint_picker(HWND hwnd, PickerState* s);

}  // namespace zelmor::datetime
