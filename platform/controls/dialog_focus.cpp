// The focus in a dialog: the tab order, groups of controls, the default button's look, and the
// control that gets the focus back when the dialog is activated again.
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/dialog_state.h"

namespace zelmor::dlg {

namespace {

bool can_take_tab(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool is_radio_button(HWND hwnd) { return (dialog_code_of(hwnd) & DLGC_RADIOBUTTON) != 0; }

bool is_auto_radio_button(HWND hwnd) {
  return is_radio_button(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

bool is_group_start(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_GROUP) != 0; }

// The group that holds control: from the nearest WS_GROUP control at or before it up to, not
// including, the next one. Empty when control is not a child of the dialog.
std::vector<HWND> group_of(HWND dialog, HWND control) {
  std::vector<HWND> order = children_of(dialog);
  int at = index_of(order, control);
  if (at < 0) return {};
  int n = static_cast<int>(order.size());
  int first = at;
  while (first > 0 && !is_group_start(order[static_cast<size_t>(first)])) --first;
  int last = at;
  while (last + 1 < n && !is_group_start(order[static_cast<size_t>(last + 1)])) ++last;
  return std::vector<HWND>(order.begin() + first, order.begin() + last + 1);
}

// The control that had the focus when the dialog was last deactivated, while it is still one
// of the dialog's; otherwise the first tab stop.
HWND focus_to_restore(HWND dialog, const DialogState& state) {
  if (IsWindow(state.saved_focus) && IsChild(dialog, state.saved_focus)) return state.saved_focus;
  return first_tab_stop(dialog);
}

}  // namespace

DialogState* state_of(HWND dialog) { return window_state_as<DialogState>(dialog); }

LRESULT dialog_code_of(HWND hwnd) { return SendMessage(hwnd, WM_GETDLGCODE, 0, 0); }

bool is_push_button(HWND hwnd) { return (dialog_code_of(hwnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

bool is_visible_and_enabled(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

HWND dialog_level_ancestor(HWND dialog, HWND hwnd) {
  for (HWND h = hwnd; h; h = GetAncestor(h, GA_PARENT)) {
    if (GetAncestor(h, GA_PARENT) == dialog) return h;
  }
  return nullptr;
}

std::vector<HWND> children_of(HWND dialog) {
  std::vector<HWND> order;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) order.push_back(child);
  return order;
}

int index_of(const std::vector<HWND>& order, HWND hwnd) {
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == hwnd) return static_cast<int>(i);
  }
  return -1;
}

HWND entry_of_group(HWND dialog, HWND control) {
  if (!control || !is_radio_button(control) || SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED) return control;
  for (HWND peer : group_of(dialog, control)) {
    if (is_visible_and_enabled(peer) && is_radio_button(peer) && SendMessage(peer, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return peer;
    }
  }
  return control;
}

HWND first_tab_stop(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (can_take_tab(child)) return entry_of_group(dialog, child);
  }
  return nullptr;
}

void update_default_button(HWND dialog, HWND focus) {
  DialogState* state = state_of(dialog);
  if (!state) return;
  HWND focused_button = focus && GetParent(focus) == dialog && is_push_button(focus) ? focus : nullptr;
  HWND default_button = GetDlgItem(dialog, state->default_id);
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    LRESULT code = SendMessage(child, WM_GETDLGCODE, 0, 0);
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) continue;
    bool should = focused_button ? child == focused_button : child == default_button;
    bool is = (code & DLGC_DEFPUSHBUTTON) != 0;
    if (should != is) SendMessage(child, BM_SETSTYLE, should ? 1 : 0, TRUE);
  }
}

void focus_control(HWND dialog, HWND control) {
  if (!control) return;
  SetFocus(control);
  // An edit field that gets the focus from the keyboard has its text selected.
  if (IsWindow(control) && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
    SendMessage(control, 0x00B1 /* EM_SETSEL */, 0, -1);
  }
  update_default_button(dialog, GetFocus());
}

bool move_by_tab(HWND dialog, bool back) {
  HWND from = dialog_level_ancestor(dialog, GetFocus());
  HWND next = GetNextDlgTabItem(dialog, from, back ? TRUE : FALSE);
  // Entering a radio group lands on its checked button; moving within the group does not.
  std::vector<HWND> group = group_of(dialog, from);
  bool within = index_of(group, next) >= 0;
  focus_control(dialog, within ? next : entry_of_group(dialog, next));
  return true;
}

// The arrow keys move through the group; an automatic radio button is checked as the focus
// reaches it, with BN_CLICKED as for a click.
bool move_by_arrow(HWND dialog, bool back) {
  HWND from = dialog_level_ancestor(dialog, GetFocus());
  HWND next = GetNextDlgGroupItem(dialog, from, back ? TRUE : FALSE);
  if (!next || next == from) return true;
  focus_control(dialog, next);
  if (IsWindow(next) && GetFocus() == next && is_auto_radio_button(next) &&
      SendMessage(next, BM_GETCHECK, 0, 0) != BST_CHECKED) {
    SendMessage(next, BM_CLICK, 0, 0);
  }
  return true;
}

void on_activate(HWND dialog, DialogState& state, bool active) {
  HWND focus = GetFocus();
  if (!active) {
    if (focus && IsChild(dialog, focus)) state.saved_focus = focus;
    return;
  }
  if (focus && IsChild(dialog, focus)) return;
  HWND back = focus_to_restore(dialog, state);
  SetFocus(back ? back : dialog);
}

void on_set_focus(HWND dialog, DialogState& state) {
  HWND back = focus_to_restore(dialog, state);
  if (back) SetFocus(back);
}

}  // namespace zelmor::dlg

using namespace zelmor::dlg;

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog)) return nullptr;
  std::vector<HWND> order = children_of(dialog);
  if (order.empty()) return nullptr;
  int n = static_cast<int>(order.size());
  int at = index_of(order, control);
  int step = previous ? -1 : 1;
  int start = at < 0 ? (previous ? 0 : n - 1) : at;
  for (int k = 1; k <= n; ++k) {
    HWND candidate = order[static_cast<size_t>(((start + step * k) % n + n) % n)];
    if (can_take_tab(candidate)) return candidate;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  if (!IsWindow(dialog) || !control) return nullptr;
  std::vector<HWND> group = group_of(dialog, control);
  int size = static_cast<int>(group.size());
  int at = index_of(group, control);
  if (at < 0) return control;
  for (int k = 1; k < size; ++k) {
    HWND candidate = group[static_cast<size_t>(((at + (previous ? -k : k)) % size + size) % size)];
    if (is_visible_and_enabled(candidate)) return candidate;
  }
  return control;
}
