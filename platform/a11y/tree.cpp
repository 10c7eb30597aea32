/*
 * Reads live windows, and the rows of list views, as a tree of nodes: each query asks the window
 * through Win32 calls and messages and returns plain values. No window state is kept here, so an
 * answer holds only for the moment of the call and a node may have gone by the next one. A node
 * whose row is below zero stands for the window itself, any other for that row of the list view in
 * hwnd. Names, texts, ranges, states and actions branch on role_of, so support for another control
 * class starts there. Clicks and drop-downs are queued, while focus and text changes are sent
 * directly.
 */
#include "platform/a11y/tree.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/datetime.h"
#include "platform/controls/dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/header.h"
#include "platform/controls/ipaddress.h"
#include "platform/controls/listview.h"
#include "platform/controls/monthcal.h"
#include "platform/controls/static.h"
#include "platform/controls/tooltip.h"
#include "platform/controls/updown.h"
#include "platform/window/manager.h"
#include "platform/window/window.h"

namespace zelmor::a11y {

namespace {

// The buffer starts zeroed, so a call that writes nothing gives an empty name, which matches no
// class. Names over 63 characters are cut.
std::string class_of(HWND hwnd) {
  char name[64] = {};
  GetClassName(hwnd, name, sizeof name);
  return name;
}

bool is_class(HWND hwnd, const char* name) { return hwnd && strcasecmp(class_of(hwnd).c_str(), name) == 0; }

std::string window_text(HWND hwnd) {
  int length = GetWindowTextLength(hwnd);
  if (length <= 0) return {};
  // One byte more than the text, for the terminator GetWindowText writes: "Hello" needs 6. The
  // resize to the returned count drops it again, and also fits a text that shrank between the two
  // calls.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), length + 1)));
  return text;
}

// "&Name:" reads "Name:"; "&&" is one ampersand.
std::string without_mnemonic(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the ampersand and takes the next character unseen, so "Save && &Exit" reads "Save &
    // Exit". A lone ampersand at the very end has nothing to mark and stays.
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
// Button types are numbers, not flags, so callers compare the masked value with == and never test
// single bits.
UINT button_type(HWND hwnd) { return style_of(hwnd) & BS_TYPEMASK; }

bool is_list(HWND hwnd) { return is_class(hwnd, WC_LISTVIEW); }
bool is_combo_list(HWND hwnd) { return is_class(hwnd, "ComboLBox"); }

int row_count(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); }

// Column 0 is the row's label, which becomes its name; text_of reads column 1 as its value. Text
// beyond 1023 characters is cut.
std::string row_text(HWND list, int row, int column) {
  char buffer[1024] = {};
  LVITEM item{};
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = sizeof buffer;
  SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

UINT row_state(HWND list, int row) {
  return static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED | LVIS_FOCUSED));
}

std::vector<HWND> child_windows(HWND parent) {
  std::vector<HWND> out;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) out.push_back(child);
  return out;
}

// The open list of a combo box: a popup owned by it.
HWND open_list_of(HWND combo) {
  // The open list is a popup, not a child window, so only the top-level windows lead to it.
  // GetParent gives a popup's owner.
  for (HWND top : top_level_windows()) {
    if (is_combo_list(top) && GetParent(top) == combo && IsWindowVisible(top)) return top;
  }
  return nullptr;
}

// The static text that precedes a control among its siblings, as a dialog's label does.
std::string label_before(HWND hwnd) {
  // Empty statics and group boxes are passed over, but any other control ends the search, since a
  // label beyond it belongs to that control. With "Name:", edit, edit in order, only the first
  // edit is named "Name:".
  for (HWND prev = GetWindow(hwnd, GW_HWNDPREV); prev; prev = GetWindow(prev, GW_HWNDPREV)) {
    if (is_class(prev, WC_STATIC)) {
      std::string text = without_mnemonic(window_text(prev));
      if (!text.empty()) return text;
      continue;
    }
    if (is_class(prev, WC_BUTTON) && button_type(prev) == BS_GROUPBOX) continue;
    return {};
  }
  return {};
}

// The list view row that an editor lies over: the label of the row under the editor's centre.
std::string row_under(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // Stops before the top-level window, so a field lying directly in a dialog looks at no list here
  // and name_of goes on to its label.
  for (HWND up = GetParent(hwnd); up && (style_of(up) & WS_CHILD); up = GetParent(up)) {
    std::vector<HWND> lists;
    if (is_list(up)) lists.push_back(up);
    for (HWND sibling : child_windows(up)) {
      if (is_list(sibling)) lists.push_back(sibling);
    }
    for (HWND list : lists) {
      LVHITTESTINFO hit{};
      // The centre is worked out in screen coordinates and converted afresh for each list: an
      // editor spanning 100 to 200 across and 40 to 60 down is tested at (150, 50).
      hit.pt = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      ScreenToClient(list, &hit.pt);
      int row = static_cast<int>(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      // A miss gives -1. A list reaches this search too when it is being named, and must not take
      // its name from one of its own rows.
      if (row >= 0 && list != hwnd) return row_text(list, row, 0);
    }
  }
  return {};
}

// Edit fields and their kin whose own text is their value, not their name.
bool text_is_value(Role role) {
  // List and panel are included so that name_of ignores their window text and looks for a label
  // instead.
  return role == Role::edit || role == Role::combo_box || role == Role::spin_button || role == Role::date_editor ||
         role == Role::list || role == Role::panel;
}

HWND spin_buddy(HWND spin) { return reinterpret_cast<HWND>(SendMessage(spin, UDM_GETBUDDY, 0, 0)); }

std::string ip_text(HWND ip) {
  std::string out;
  for (HWND field : child_windows(ip)) out += (out.empty() ? "" : ".") + window_text(field);
  return out;
}

// A row is activated as a click on its label: press and release queued as input at its middle.
bool click_row(const Node& row) {
  RECT r{};
  // The message reads the wanted part of the row from left and then overwrites the rectangle, so
  // this must be set before each send.
  r.left = LVIR_LABEL;
  if (!SendMessage(row.hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(row.row), reinterpret_cast<LPARAM>(&r))) return false;
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  ClientToScreen(row.hwnd, &at);
  input_mouse_move(at);
  input_mouse_button(at, MouseButton::left, true);
  input_mouse_button(at, MouseButton::left, false);
  // True means the click was queued; the list has not reacted yet.
  return true;
}

}  // namespace

bool is_list_view(HWND hwnd) { return is_list(hwnd); }

const char* role_name(Role role) {
  // Indexed by the number of the Role, so the order must match the enum, and a new role needs its
  // string at the same position.
  static const char* const names[] = {"application", "dialog", "frame",         "panel",       "list",
                                      "list item",   "header", "column header", "push button", "radio button",
                                      "check box",   "edit",   "combo box",     "spin button", "date editor",
                                      "calendar",    "label",  "group",         "tooltip",     "unknown"};
  return names[static_cast<int>(role)];
}

bool exists(const Node& node) {
  if (node.is_application()) return true;
  if (!IsWindow(node.hwnd)) return false;
  // A row is only an index: with 5 rows, 4 exists and 5 does not. After a row above it is deleted,
  // the same node stands for a different item.
  return node.row < 0 || (is_list(node.hwnd) && node.row < row_count(node.hwnd));
}

Role role_of(const Node& node) {
  if (node.is_application()) return Role::application;
  // Tested before the class, because a row carries its list's handle and would otherwise be taken
  // for the list.
  if (node.row >= 0) return Role::list_item;
  HWND hwnd = node.hwnd;
  std::string cls = class_of(hwnd);
  auto is = [&](const char* name) { return strcasecmp(cls.c_str(), name) == 0; };
  if (is(WC_DIALOG)) return Role::dialog;
  if (is(WC_LISTVIEW) || is("ComboLBox") || is("ListBox")) return Role::list;
  if (is(WC_HEADER)) return Role::header;
  if (is("Edit")) return Role::edit;
  if (is("ComboBox")) return Role::combo_box;
  if (is(UPDOWN_CLASS)) return Role::spin_button;
  if (is(DATETIMEPICK_CLASS)) return Role::date_editor;
  if (is(MONTHCAL_CLASS)) return Role::calendar;
  if (is(WC_IPADDRESS)) return Role::panel;
  if (is(WC_STATIC)) return Role::label;
  if (is(TOOLTIPS_CLASS)) return Role::tooltip;
  if (is(WC_BUTTON)) {
    switch (button_type(hwnd)) {
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return Role::radio_button;
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: return Role::check_box;
      case BS_GROUPBOX: return Role::group;
      default: return Role::push_button;
    }
  }
  // Classes not recognised above are told apart by style alone: a top-level window is a frame, a
  // child a panel.
  if (!(style_of(hwnd) & WS_CHILD)) return Role::frame;
  return Role::panel;
}

std::string name_of(const Node& node) {
  if (node.is_application()) {
    HWND top = nullptr;
    for (HWND w : top_level_windows()) {
      // The loop does not stop at a match, so the last window without an owner gives the name.
      if (!GetWindow(w, GW_OWNER)) top = w;
    }
    return top ? window_text(top) : std::string("zelmor");
  }
  if (node.row >= 0) return row_text(node.hwnd, node.row, 0);
  Role role = role_of(node);
  if (role == Role::column_header) return {};
  if (!text_is_value(role)) {
    std::string own = without_mnemonic(window_text(node.hwnd));
    // Labels and tooltips answer even an empty text; otherwise a blank static would borrow the
    // name of the label before it. A button without text does go on to the search below.
    if (!own.empty() || role == Role::label || role == Role::tooltip) return own;
  }
  if (role == Role::spin_button) {
    HWND buddy = spin_buddy(node.hwnd);
    // The arrows share the name of the field they change. Without a buddy the spin button is named
    // by its surroundings like other controls.
    if (IsWindow(buddy)) return name_of(Node{buddy});
  }
  // A field inside a combo box or an address control is named by its container.
  HWND parent = GetParent(node.hwnd);
  if (style_of(node.hwnd) & WS_CHILD) {
    if (role == Role::edit && (is_class(parent, "ComboBox") || is_class(parent, WC_IPADDRESS))) {
      return name_of(Node{parent});
    }
  } else if (is_combo_list(node.hwnd)) {
    return name_of(Node{parent});
  }
  // Comes before the label search, so an editor laid over a list cell is named after its row
  // rather than after a nearby static.
  std::string over_row = row_under(node.hwnd);
  if (!over_row.empty()) return over_row;
  return label_before(node.hwnd);
}

bool has_text(const Node& node) {
  if (node.row >= 0) return true;
  Role role = role_of(node);
  return role == Role::edit || role == Role::combo_box || role == Role::date_editor || role == Role::label ||
         role == Role::tooltip || role == Role::panel || role == Role::spin_button;
}

std::string text_of(const Node& node) {
  if (node.is_application()) return {};
  if (node.row >= 0) return row_text(node.hwnd, node.row, 1);
  Role role = role_of(node);
  if (role == Role::panel && is_class(node.hwnd, WC_IPADDRESS)) return ip_text(node.hwnd);
  if (role == Role::spin_button) return std::to_string(static_cast<int>(range_of(node).value));
  if (role == Role::label || role == Role::tooltip) return without_mnemonic(window_text(node.hwnd));
  // A list passes text_is_value but is left out here, so its window text serves neither as name
  // nor as text.
  if (text_is_value(role) && role != Role::list) return window_text(node.hwnd);
  return {};
}

bool has_range(const Node& node) { return node.row < 0 && role_of(node) == Role::spin_button; }

Range range_of(const Node& node) {
  Range out;
  if (!has_range(node)) return out;
  int lower = 0, upper = 0;
  SendMessage(node.hwnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  BOOL error = FALSE;
  int pos = static_cast<int>(SendMessage(node.hwnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)));
  out.value = pos;
  // An up-down control may have its lower limit above its upper one, to count the other way.
  // Limits of 100 and 0 come out as minimum 0 and maximum 100.
  out.minimum = std::min(lower, upper);
  out.maximum = std::max(lower, upper);
  return out;
}

// All three pointers must be valid, as they are zeroed before any test; nodes other than edits
// keep those zeros. The ends are fetched through pointers because the message's packed return
// value has only 16 bits for each.
void selection_of(const Node& node, int* start, int* end, int* caret) {
  *start = *end = *caret = 0;
  if (node.row >= 0 || role_of(node) != Role::edit) return;
  DWORD from = 0, to = 0;
  SendMessage(node.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  *start = static_cast<int>(from);
  *end = static_cast<int>(to);
  // The caret is where the selection was extended to; an edit keeps it at the end it moved.
  *caret = static_cast<int>(to);
}

unsigned states_of(const Node& node) {
  if (node.is_application()) return kEnabled | kVisible | kShowing;
  // A node that has gone has no states at all, not even kEnabled.
  if (!exists(node)) return 0;
  HWND hwnd = node.hwnd;
  unsigned out = 0;
  bool enabled = IsWindowEnabled(hwnd) != FALSE;
  bool showing = IsWindowVisible(hwnd) != FALSE;
  if (enabled) out |= kEnabled;
  if (showing) out |= kVisible | kShowing;
  if (node.row >= 0) {
    UINT state = row_state(hwnd, node.row);
    out |= kSelectable | kFocusable;
    if (state & LVIS_SELECTED) out |= kSelected;
    // The list remembers its focused row while the keyboard is elsewhere, so the row counts as
    // focused only while the list itself has the focus.
    if ((state & LVIS_FOCUSED) && GetFocus() == hwnd) out |= kFocused;
    return out;
  }
  if (!(style_of(hwnd) & WS_VISIBLE)) out &= ~kVisible;
  Role role = role_of(node);
  switch (role) {
    case Role::push_button:
    case Role::radio_button:
    case Role::check_box:
    case Role::list:
    case Role::combo_box:
    case Role::date_editor:
    case Role::edit: out |= kFocusable; break;
    default: break;
  }
  if (GetFocus() == hwnd) out |= kFocused;
  if (role == Role::edit) {
    out |= kSingleLine;
    if (!(style_of(hwnd) & ES_READONLY) && enabled) out |= kEditable;
  }
  if (role == Role::push_button && button_type(hwnd) == BS_DEFPUSHBUTTON) out |= kDefault;
  // Only BST_CHECKED counts; the third state of a three-state box is not reported as checked.
  if ((role == Role::radio_button || role == Role::check_box) && SendMessage(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    out |= kChecked;
  }
  if (role == Role::combo_box) {
    out |= kExpandable;
    if (SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0)) out |= kExpanded;
    // A child window, the edit field, tells an editable combo box from a plain drop-down. set_text
    // still refuses the combo box itself, so text must be set on that child.
    if (enabled && GetWindow(hwnd, GW_CHILD)) out |= kEditable;
  }
  if (role == Role::dialog || role == Role::frame) {
    if (GetActiveWindow() == hwnd) out |= kActive;
    if (role == Role::dialog && GetWindow(hwnd, GW_OWNER)) out |= kModal;
  }
  return out;
}

RECT extents_of(const Node& node) {
  RECT r{};
  if (node.is_application() || !exists(node)) return r;
  if (node.row < 0) {
    GetWindowRect(node.hwnd, &r);
    return r;
  }
  r.left = LVIR_BOUNDS;
  SendMessage(node.hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(node.row), reinterpret_cast<LPARAM>(&r));
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  // Row rectangles are relative to the list; mapping to a null window makes them screen
  // coordinates, as GetWindowRect gives for whole windows.
  MapWindowPoints(node.hwnd, nullptr, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

std::vector<Node> children_of(const Node& node) {
  std::vector<Node> out;
  if (node.is_application()) {
    for (HWND top : top_level_windows()) {
      // An open combo list is top-level too, but it is added under its combo box below, so it must
      // not appear twice.
      if (!IsWindowVisible(top) || is_combo_list(top)) continue;
      out.push_back(Node{top});
    }
    return out;
  }
  if (node.row >= 0 || !IsWindow(node.hwnd)) return out;
  std::vector<HWND> kids = child_windows(node.hwnd);
  bool list = is_list(node.hwnd);
  // A list view's header comes first, then its rows, then whatever else lives in it (editors).
  for (HWND kid : kids) {
    if (list && is_class(kid, WC_HEADER)) out.push_back(Node{kid});
  }
  if (list) {
    // With a header and 3 rows, child 0 is the header, 1 to 3 are the rows, and editors follow
    // from 4.
    for (int row = 0, n = row_count(node.hwnd); row < n; ++row) out.push_back(Node{node.hwnd, row});
  }
  for (HWND kid : kids) {
    if (list && is_class(kid, WC_HEADER)) continue;
    out.push_back(Node{kid});
  }
  if (is_class(node.hwnd, "ComboBox")) {
    if (HWND open = open_list_of(node.hwnd)) out.push_back(Node{open});
  }
  return out;
}

// Must mirror children_of: a row belongs to its list and an open combo list to its combo box. The
// application and other top-level windows answer an empty Node.
Node parent_of(const Node& node) {
  if (node.is_application()) return Node{};
  if (node.row >= 0) return Node{node.hwnd};
  if (style_of(node.hwnd) & WS_CHILD) return Node{GetParent(node.hwnd)};
  if (is_combo_list(node.hwnd)) return Node{GetParent(node.hwnd)};
  return Node{};
}

// Callers choose an action by its position here, so the order matters to do_action. Both names of
// a push button lead to the same click.
std::vector<std::string> actions_of(const Node& node) {
  if (node.row >= 0) return {"activate"};
  if (node.is_application()) return {};
  switch (role_of(node)) {
    case Role::push_button: return {"press", "click"};
    case Role::radio_button:
    case Role::check_box: return {"click"};
    case Role::combo_box: return {"expand"};
    default: return {};
  }
}

bool do_action(const Node& node, int index) {
  std::vector<std::string> actions = actions_of(node);
  if (index < 0 || index >= static_cast<int>(actions.size()) || !exists(node)) return false;
  if (!IsWindowEnabled(node.hwnd)) return false;
  const std::string& action = actions[static_cast<std::size_t>(index)];
  if (action == "activate") return click_row(node);
  if (action == "expand") {
    // The action toggles: when the list is already open, "expand" closes it.
    BOOL open = SendMessage(node.hwnd, CB_GETDROPPEDSTATE, 0, 0) ? FALSE : TRUE;
    return PostMessage(node.hwnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(open), 0) != FALSE;
  }
  // Posted, not sent, so the call returns before the button's handler runs; a handler that opens a
  // modal dialog would otherwise hold the caller until it closed. True means only that the message
  // was queued.
  return PostMessage(node.hwnd, BM_CLICK, 0, 0) != FALSE;
}

bool grab_focus(const Node& node) {
  if (!exists(node) || node.is_application()) return false;
  // Asks the window rather than the row, because states_of calls every existing row focusable.
  if (!(states_of(Node{node.hwnd}) & kFocusable)) return false;
  // The list takes the focus first: a list reacts to a row chosen while it has the focus.
  SetFocus(node.hwnd);
  // Handlers run during SetFocus and may destroy the list, so it is checked again before the row
  // is touched.
  if (node.row >= 0 && IsWindow(node.hwnd)) {
    LVITEM item{};
    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(node.hwnd, LVM_SETITEMSTATE, static_cast<WPARAM>(node.row), reinterpret_cast<LPARAM>(&item));
    SendMessage(node.hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(node.row), FALSE);
  }
  // Checked afresh, since a handler may have refused the focus or moved it on.
  return GetFocus() == node.hwnd;
}

bool set_text(const Node& node, const std::string& text) {
  // kEditable rules out disabled and read-only fields; the role test rules out combo boxes, which
  // can carry that state as well.
  if (node.row >= 0 || !(states_of(node) & kEditable) || role_of(node) != Role::edit) return false;
  // From 0 to -1 selects the whole text, so the replacement overwrites it all instead of inserting
  // at the caret. TRUE lets the user undo it.
  SendMessage(node.hwnd, EM_SETSEL, 0, -1);
  SendMessage(node.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
  return true;
}

Node focus_node(HWND focus) {
  if (!IsWindow(focus)) return Node{};
  if (is_list(focus)) {
    // Starting from -1 searches from the first row. When no row has the focus, the list itself is
    // the focus node.
    int row = static_cast<int>(SendMessage(focus, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    if (row >= 0) return Node{focus, row};
  }
  return Node{focus};
}

}  // namespace zelmor::a11y
