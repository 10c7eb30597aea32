// The combo box's own data and the functions its source files share: messages, selection,
// focus and keys (combobox.cpp), the list and its popup (combobox_list.cpp), geometry and
// painting (combobox_paint.cpp).
#pragma once

#include <string>

#include "platform/controls/combobox.h"
#include "platform/controls/listbox_rows.h"
#include "platform/window/manager.h"

namespace zelmor::combo {

// The id of the edit field of CBS_SIMPLE and CBS_DROPDOWN.
constexpr int kEditId = 1001;
// The field is the text height plus a two-pixel sunken edge and a pixel of room, each side.
constexpr int kFieldExtra = 6;

struct ComboState : WindowState {
  HWND hwnd = nullptr;
  listbox::RowList rows;
  int selected = -1;     // the selected row, -1 for none
  HWND edit = nullptr;   // the edit field, or null for CBS_DROPDOWNLIST
  HWND popup = nullptr;  // the dropped list's window while it is open
  bool dropped = false;
  int hot = -1;          // the highlighted row of the open list
  int top = 0;           // the first row the list shows
  HFONT font = nullptr;  // null: DEFAULT_GUI_FONT
  int row_height = 13;
  int field_height = 19;            // the field, edges included
  int list_bound = 100;             // the height given at creation (or by a later move): bounds the list
  bool scroll_bar = false;          // created with WS_VSCROLL
  bool focus_inside = false;        // the combo box or its field has the focus
  bool setting_field_text = false;  // the combo box itself is changing the field's text
  // What the list opened on: Escape brings it back. The pointer's place, in screen
  // coordinates, is where it stood then: a move report from there is no move and highlights
  // nothing.
  int selected_at_open = -1;
  std::string text_at_open;
  POINT pointer_at_open{};
  bool pointer_moved = false;
  bool tracking = false;        // the button is held over the list
  bool dragging_thumb = false;  // the button is held on the list's thumb
  int thumb_grab = 0;

  DWORD style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
  DWORD kind() const { return style() & 3; }
  bool is_simple() const { return kind() == CBS_SIMPLE; }
};

ComboState* state_of(HWND hwnd);

// Selection (combobox.cpp). set_selection changes the selection without a notification and
// puts the row's text into the field; choose_by_user also sends CBN_SELCHANGE when the
// selection changed. Both answer false when a notification destroyed the combo box.
void set_selection(ComboState& s, int index);
bool choose_by_user(ComboState& s, int index);
// Puts back the selection and the field's text that the list opened on, without a
// notification.
void restore_opening_value(ComboState& s);
bool notify(ComboState& s, WORD code);
// Keeps the highlighted row of the open list, or the selection, in view.
void show_row(ComboState& s, int index);

// The list (combobox_list.cpp).
bool open_list(ComboState& s);
// Closes the open list, taking the highlighted row when take is true; false when a
// notification destroyed the combo box.
bool close_list(ComboState& s, bool take);
// Closes the open list and puts back what it opened on (Escape); false when a notification
// destroyed the combo box.
bool cancel_list(ComboState& s);
// Destroys the open list's window without any notification.
void drop_list_silently(ComboState& s);
// Moves the open list's window after the rows changed.
void refit_list(ComboState& s);
void invalidate_list(const ComboState& s);
LRESULT simple_list_mouse(ComboState& s, UINT message, POINT p);
void register_list_class();

// Geometry and painting (combobox_paint.cpp).
struct ComboGeometry {
  RECT field{};   // the selection field with its sunken edge, client coordinates
  RECT button{};  // the arrow button; empty for CBS_SIMPLE
  RECT text{};    // where the selected text shows or the edit field lies
  RECT list{};    // CBS_SIMPLE: the list below the field, with its sunken edge
};
ComboGeometry combo_geometry(const ComboState& s);
// The dropped list's window rectangle, screen coordinates.
RECT dropped_rect(const ComboState& s);
// The rows of the open list (in its window's client area) or of a CBS_SIMPLE list (in the
// combo box's client area).
listbox::ListLayout list_layout(const ComboState& s);
// The window height a drop-down combo box keeps: the field plus any frame.
int window_height_for_field(const ComboState& s);
void paint_combo(const ComboState& s);
void paint_dropped_list(HWND popup, const ComboState* s);

}  // namespace zelmor::combo
