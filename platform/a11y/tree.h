// The accessible tree of our windows, read from the window manager and the controls' public
// messages. It knows nothing of any bridge: the ATK adapter and the tests read it alike.
//
// A node is a window, a row of a list view (row >= 0), or the application (no window). Rows
// are children of their list view after its header; an open combo box list is a child of its
// combo box, not of the application.
#pragma once

#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/types.h"

namespace zelmor::a11y {

enum class Role {
  application,
  dialog,
  frame,
  panel,
  list,
  list_item,
  header,
  column_header,
  push_button,
  radio_button,
  check_box,
  edit,
  combo_box,
  spin_button,
  date_editor,
  calendar,
  label,
  group,
  tooltip,
  unknown,
};

// State bits.
enum State : unsigned {
  kFocused = 1u << 0,
  kFocusable = 1u << 1,
  kSelected = 1u << 2,
  kSelectable = 1u << 3,
  kEnabled = 1u << 4,  // enabled and sensitive
  kEditable = 1u << 5,
  kChecked = 1u << 6,
  kExpanded = 1u << 7,
  kExpandable = 1u << 8,
  kVisible = 1u << 9,
  kShowing = 1u << 10,
  kSingleLine = 1u << 11,
  kModal = 1u << 12,
  kActive = 1u << 13,
  kDefault = 1u << 14,
};

struct Node {
  HWND hwnd = nullptr;
  int row = -1;  // a list view's row, or -1 for the window itself
  bool operator==(const Node&) const = default;
  bool is_application() const { return hwnd == nullptr; }
};

// A spin button's range and position.
struct Range {
  double value = 0, minimum = 0, maximum = 0;
};

Role role_of(const Node& node);
// The window text without its mnemonic marks; for a control without its own text the label
// that precedes it in its dialog; for a list row the text of its first column; for an editor
// placed over a list row, that row's label.
std::string name_of(const Node& node);
// A control's value as text: an edit's or combo box's text, a row's second column, a spin
// button's position, a date editor's text; empty for nodes without one.
std::string text_of(const Node& node);
bool has_text(const Node& node);
unsigned states_of(const Node& node);
// Screen coordinates, logical pixels.
RECT extents_of(const Node& node);
bool has_range(const Node& node);
Range range_of(const Node& node);
// The caret and the selection as byte offsets into text_of (an edit's; 0 elsewhere).
void selection_of(const Node& node, int* start, int* end, int* caret);

std::vector<Node> children_of(const Node& node);
Node parent_of(const Node& node);
// False for a window that is gone or a row past the end.
bool exists(const Node& node);

// The actions of a node ("press", "click", "expand", "activate") and doing one. Actions are
// posted: they run when the message loop next takes its queue, never inside the caller.
std::vector<std::string> actions_of(const Node& node);
bool do_action(const Node& node, int index);
// Gives the node the keyboard focus (a row: selects and focuses it in its list).
bool grab_focus(const Node& node);
// Replaces an editable node's text, as if typed.
bool set_text(const Node& node, const std::string& text);

// The node a window's focus means: the focused row of a list view that has the focus.
Node focus_node(HWND focus);

const char* role_name(Role role);
bool is_list_view(HWND hwnd);

}  // namespace zelmor::a11y
