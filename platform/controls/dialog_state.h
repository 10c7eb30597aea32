// The dialog window's own data and the functions the dialog manager's source files share:
// creation, modal loops, dialog items and the default window procedure (dialog.cpp), the focus,
// the tab order, groups and activation (dialog_focus.cpp), and the keys and mnemonics that
// IsDialogMessage takes (dialog_keys.cpp).
#pragma once

#include <vector>

#include "platform/controls/dialog.h"
#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor::dlg {

struct DialogState : WindowState {
  DLGPROC proc = nullptr;
  HFONT font = nullptr;
  bool owns_font = false;
  SIZE base_units{6, 13};
  bool ended = false;
  INT_PTR result = 0;
  HWND saved_focus = nullptr;
  int default_id = IDOK;
  ~DialogState() override {
    if (owns_font && font) DeleteObject(font);
  }
};

DialogState* state_of(HWND dialog);

// What a control answers to WM_GETDLGCODE, and what that makes it.
LRESULT dialog_code_of(HWND hwnd);
bool is_push_button(HWND hwnd);
bool is_visible_and_enabled(HWND hwnd);

// The child of dialog that holds, or is, hwnd; null when hwnd is not inside dialog.
HWND dialog_level_ancestor(HWND dialog, HWND hwnd);
// The dialog's children in tab order, and where hwnd stands among them (-1: nowhere).
std::vector<HWND> children_of(HWND dialog);
int index_of(const std::vector<HWND>& order, HWND hwnd);
// Where the focus lands when it enters control's group from outside: on the radio button of
// the group that is checked, when control is a radio button and another one is.
HWND entry_of_group(HWND dialog, HWND control);
// The first control that takes Tab, or the checked radio button of its group; null for none.
HWND first_tab_stop(HWND dialog);

// Push buttons show the default look while they have the focus; otherwise the dialog's
// default button has it.
void update_default_button(HWND dialog, HWND focus);
// Gives control the focus as the keyboard does: an edit field has its text selected.
void focus_control(HWND dialog, HWND control);
// Tab and Shift+Tab; the arrow keys within the group. Both answer true (the key is taken).
bool move_by_tab(HWND dialog, bool back);
bool move_by_arrow(HWND dialog, bool back);

// The dialog gains (active) or loses activation: losing it saves which control had the focus,
// gaining it gives that control the focus back unless the focus is already inside.
void on_activate(HWND dialog, DialogState& state, bool active);
// The dialog itself got the focus: it hands it on to the saved control or the first tab stop.
void on_set_focus(HWND dialog, DialogState& state);

// Sends WM_COMMAND (BN_CLICKED) for the button id, unless that button is disabled; a missing
// button still sends it.
void press_button(HWND dialog, int id);

}  // namespace zelmor::dlg
