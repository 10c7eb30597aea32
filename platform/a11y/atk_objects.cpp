// ATK objects over the accessible tree, the toolkit's AtkUtil functions, the events, and the
// start of atk-bridge.
#include <atk/atk.h>
#include <dlfcn.h>
#include <gio/gio.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/a11y/bridge.h"
#include "platform/a11y/tree.h"
#include "platform/controls/edit.h"
#include "platform/controls/updown.h"
#include "platform/window/accessibility.h"
#include "platform/window/manager.h"

namespace zelmor::a11y {
namespace {

// ---------------------------------------------------------------------------------------------
// The object types. One instance per node; the base type has the component and action
// interfaces, its subtypes add text, value or window.

struct ZAccessible {
  // Must stay the first member: GObject treats a pointer to the instance as a pointer to its
  // parent type.
  AtkObject parent;
  HWND hwnd;
  // Zero or more for a row of a list, negative for the window itself.
  int row;
  unsigned states;  // the states last told, to send only changes
  gchar* name;      // storage of the last name answered
  gchar* text;      // the text last told, for text-change events
  // Set by forget(). A reader may hold a reference long after the window is gone, so the object
  // can outlive what it describes.
  gboolean defunct;
};
struct ZAccessibleClass {
  AtkObjectClass parent_class;
};

// Rebuilds the node from the stored window and row without checking that it still exists; alive()
// does that.
Node node_of(gpointer object) {
  auto* z = reinterpret_cast<ZAccessible*>(object);
  return Node{z->hwnd, z->row};
}
// Checks the tree as well as the flag, because a window or row can vanish before its object has
// been marked. The callbacks below use this to give an empty answer instead of asking the tree
// about a node that is gone.
bool alive(gpointer object) {
  auto* z = reinterpret_cast<ZAccessible*>(object);
  return !z->defunct && exists(node_of(object));
}

// Declared early because the callbacks must hand out objects of other nodes. The result is
// borrowed; with create false, a node that has no object yet gives null.
AtkObject* object_for(const Node& node, bool create = true);

AtkRole atk_role(Role role) {
  switch (role) {
    case Role::application: return ATK_ROLE_APPLICATION;
    case Role::dialog: return ATK_ROLE_DIALOG;
    case Role::frame: return ATK_ROLE_FRAME;
    case Role::panel: return ATK_ROLE_PANEL;
    case Role::list: return ATK_ROLE_LIST;
    case Role::list_item: return ATK_ROLE_LIST_ITEM;
    case Role::header: return ATK_ROLE_TABLE_COLUMN_HEADER;
    case Role::column_header: return ATK_ROLE_COLUMN_HEADER;
    case Role::push_button: return ATK_ROLE_PUSH_BUTTON;
    case Role::radio_button: return ATK_ROLE_RADIO_BUTTON;
    case Role::check_box: return ATK_ROLE_CHECK_BOX;
    case Role::edit: return ATK_ROLE_ENTRY;
    case Role::combo_box: return ATK_ROLE_COMBO_BOX;
    case Role::spin_button: return ATK_ROLE_SPIN_BUTTON;
    case Role::date_editor: return ATK_ROLE_DATE_EDITOR;
    case Role::calendar: return ATK_ROLE_CALENDAR;
    case Role::label: return ATK_ROLE_LABEL;
    case Role::group: return ATK_ROLE_PANEL;
    case Role::tooltip: return ATK_ROLE_TOOL_TIP;
    case Role::unknown: break;
  }
  return ATK_ROLE_UNKNOWN;
}

struct StateMap {
  unsigned bit;
  AtkStateType atk;
};
// kEnabled stands here twice, since ATK splits it into enabled and sensitive. The loops over this
// table must therefore run to its end and not stop at the first match.
constexpr StateMap kStates[] = {
    {kFocused, ATK_STATE_FOCUSED},        {kFocusable, ATK_STATE_FOCUSABLE}, {kSelected, ATK_STATE_SELECTED},
    {kSelectable, ATK_STATE_SELECTABLE},  {kEnabled, ATK_STATE_ENABLED},     {kEnabled, ATK_STATE_SENSITIVE},
    {kEditable, ATK_STATE_EDITABLE},      {kChecked, ATK_STATE_CHECKED},     {kExpanded, ATK_STATE_EXPANDED},
    {kExpandable, ATK_STATE_EXPANDABLE},  {kVisible, ATK_STATE_VISIBLE},     {kShowing, ATK_STATE_SHOWING},
    {kSingleLine, ATK_STATE_SINGLE_LINE}, {kModal, ATK_STATE_MODAL},         {kActive, ATK_STATE_ACTIVE},
};

// --- AtkObject ---------------------------------------------------------------------------------

gpointer z_parent_class = nullptr;

// A copy of text fit for the bus, which takes only UTF-8 and ends the program on anything else:
// bytes that are none (a text pasted from elsewhere) become U+FFFD.
gchar* bus_text(const char* text, gssize length) { return g_utf8_make_valid(text, length); }

// The answer belongs to the object, as ATK expects: it stays valid until the next call, which
// frees it, or until z_finalize. A node that is gone answers with a literal, so the stored name is
// left alone.
const gchar* z_get_name(AtkObject* object) {
  auto* z = reinterpret_cast<ZAccessible*>(object);
  if (object->name) return object->name;  // a name set through ATK wins
  if (!alive(object)) return "";
  g_free(z->name);
  std::string name = name_of(node_of(object));
  z->name = bus_text(name.c_str(), -1);
  return z->name;
}

gint z_get_n_children(AtkObject* object) {
  if (!alive(object)) return 0;
  return static_cast<gint>(children_of(node_of(object)).size());
}

// The caller receives a reference of its own, whereas object_for lends the one the map holds,
// hence the g_object_ref. The list of children is fetched anew on each call, so an index refers to
// the children as they are at that moment.
AtkObject* z_ref_child(AtkObject* object, gint index) {
  if (!alive(object) || index < 0) return nullptr;
  std::vector<Node> kids = children_of(node_of(object));
  if (index >= static_cast<gint>(kids.size())) return nullptr;
  AtkObject* child = object_for(kids[static_cast<std::size_t>(index)]);
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

// Unlike z_ref_child this returns a borrowed pointer, which is ATK's rule for parents. The
// parent's object is made here if no one has asked for it yet.
AtkObject* z_get_parent(AtkObject* object) {
  Node node = node_of(object);
  if (node.is_application() || !alive(object)) return nullptr;
  return object_for(parent_of(node));
}

// Found by searching the parent's current children, so it agrees with the index that z_ref_child
// takes. The result is -1 for the application, for a dead object and for a node its parent does
// not list.
gint z_get_index_in_parent(AtkObject* object) {
  Node node = node_of(object);
  if (node.is_application() || !alive(object)) return -1;
  std::vector<Node> siblings = children_of(parent_of(node));
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] == node) return static_cast<gint>(i);
  }
  return -1;
}

// A dead object reports defunct and nothing else. The set is new on each call and belongs to the
// caller.
AtkStateSet* z_ref_state_set(AtkObject* object) {
  AtkStateSet* set = atk_state_set_new();
  if (!alive(object)) {
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  unsigned states = states_of(node_of(object));
  for (const StateMap& s : kStates) {
    if (states & s.bit) atk_state_set_add_state(set, s.atk);
  }
  return set;
}

AtkAttributeSet* z_get_attributes(AtkObject* object) {
  AtkAttributeSet* set = nullptr;
  if (!alive(object)) return set;
  // Allocated with GLib throughout, because the caller releases the set with
  // atk_attribute_set_free, which calls g_free on the names, the values and the entries.
  auto* attribute = static_cast<AtkAttribute*>(g_malloc(sizeof(AtkAttribute)));
  attribute->name = g_strdup("toolkit");
  attribute->value = g_strdup("zelmor");
  return g_slist_append(set, attribute);
}

// Frees the strings this type added, then lets the parent class release its own members; without
// that last call ATK's part of the object would leak.
void z_finalize(GObject* object) {
  auto* z = reinterpret_cast<ZAccessible*>(object);
  g_free(z->name);
  g_free(z->text);
  G_OBJECT_CLASS(z_parent_class)->finalize(object);
}

// --- AtkComponent ------------------------------------------------------------------------------

double host_scale() { return host() ? host()->scale() : 1.0; }

// Answers in device pixels, while the tree works in unscaled coordinates. A dead object gives an
// empty rectangle at the origin, since the outputs are cleared first.
void z_get_extents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords) {
  *x = *y = *width = *height = 0;
  if (!alive(component)) return;
  Node node = node_of(component);
  RECT r = extents_of(node);
  if (coords == ATK_XY_WINDOW) {
    RECT top{};
    // Window coordinates count from the corner of the top-level window: with its left edge at 100,
    // an item at 120 is at 20. The shift is made before scaling, in the same units as the
    // rectangles.
    HWND root = GetAncestor(node.hwnd, GA_ROOT);
    GetWindowRect(root ? root : node.hwnd, &top);
    r = RECT{r.left - top.left, r.top - top.top, r.right - top.left, r.bottom - top.top};
  }
  // The edges are scaled and the size is taken as their difference. Two neighbours that share an
  // edge then share it after rounding too; scaling the width by itself could open a gap or an
  // overlap of a pixel.
  double scale = host_scale();
  *x = device_coordinate(r.left, scale);
  *y = device_coordinate(r.top, scale);
  *width = device_coordinate(r.right, scale) - *x;
  *height = device_coordinate(r.bottom, scale) - *y;
}

gboolean z_grab_focus(AtkComponent* component) {
  return alive(component) && grab_focus(node_of(component)) ? TRUE : FALSE;
}

void z_component_init(AtkComponentIface* iface) {
  iface->get_extents = z_get_extents;
  iface->grab_focus = z_grab_focus;
}

// --- AtkAction ---------------------------------------------------------------------------------

gint z_get_n_actions(AtkAction* action) {
  return alive(action) ? static_cast<gint>(actions_of(node_of(action)).size()) : 0;
}

gboolean z_do_action(AtkAction* action, gint index) {
  return alive(action) && do_action(node_of(action), index) ? TRUE : FALSE;
}

// The strings from the tree die with the local vector, so the answer is the matching literal,
// which needs no freeing. An action whose name is not in the list gives null: a new action in the
// tree needs its name here as well.
const gchar* z_action_name(AtkAction* action, gint index) {
  static const char* const known[] = {"press", "click", "expand", "activate"};
  if (!alive(action)) return nullptr;
  std::vector<std::string> names = actions_of(node_of(action));
  if (index < 0 || index >= static_cast<gint>(names.size())) return nullptr;
  for (const char* name : known) {
    if (names[static_cast<std::size_t>(index)] == name) return name;
  }
  return nullptr;
}

void z_action_init(AtkActionIface* iface) {
  iface->get_n_actions = z_get_n_actions;
  iface->do_action = z_do_action;
  iface->get_name = z_action_name;
  iface->get_localized_name = z_action_name;
}

// --- AtkText (character offsets over UTF-8 byte offsets) -----------------------------------------

std::string current_text(gpointer object) { return alive(object) ? text_of(node_of(object)) : std::string(); }

glong char_count(const std::string& text) { return g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size())); }

// Bytes to characters, for offsets that come from the control. The offset is first held within the
// text. In "né", where the second letter takes two bytes, byte 3 is character 2.
gint to_chars(const std::string& text, int bytes) {
  bytes = std::max(0, std::min(bytes, static_cast<int>(text.size())));
  return static_cast<gint>(g_utf8_pointer_to_offset(text.c_str(), text.c_str() + bytes));
}

// Characters to bytes, for offsets that come from a reader. A negative offset or one past the end
// means the end of the text, so -1 in "né" gives byte 3.
int to_bytes(const std::string& text, gint chars) {
  glong count = char_count(text);
  if (chars < 0 || chars > count) chars = static_cast<gint>(count);
  return static_cast<int>(g_utf8_offset_to_pointer(text.c_str(), chars) - text.c_str());
}

// The caller frees the result. An end below zero means the end of the text, and an end before the
// start gives an empty string rather than a negative length.
gchar* z_get_text(AtkText* atk_text, gint start, gint end) {
  std::string text = current_text(atk_text);
  int from = to_bytes(text, start);
  int to = end < 0 ? static_cast<int>(text.size()) : to_bytes(text, end);
  if (to < from) to = from;
  return bus_text(text.c_str() + from, to - from);
}

gint z_get_character_count(AtkText* atk_text) { return static_cast<gint>(char_count(current_text(atk_text))); }

gunichar z_get_character_at_offset(AtkText* atk_text, gint offset) {
  std::string text = current_text(atk_text);
  // Must be checked before the conversion, because to_bytes would turn an offset out of range into
  // the end of the text instead of reporting it.
  if (offset < 0 || offset >= char_count(text)) return 0;
  return g_utf8_get_char(text.c_str() + to_bytes(text, offset));
}

gint z_get_caret_offset(AtkText* atk_text) {
  if (!alive(atk_text)) return 0;
  int start = 0, end = 0, caret = 0;
  selection_of(node_of(atk_text), &start, &end, &caret);
  return to_chars(current_text(atk_text), caret);
}

// Works on edit controls alone, as EM_SETSEL is their message; other nodes with text, such as a
// spin button, refuse. Equal start and end place the caret and select nothing.
gboolean z_set_caret_offset(AtkText* atk_text, gint offset) {
  Node node = node_of(atk_text);
  if (!alive(atk_text) || role_of(node) != Role::edit) return FALSE;
  int at = to_bytes(current_text(atk_text), offset);
  SendMessage(node.hwnd, EM_SETSEL, static_cast<WPARAM>(at), at);
  return TRUE;
}

gint z_get_n_selections(AtkText* atk_text) {
  if (!alive(atk_text)) return 0;
  int start = 0, end = 0, caret = 0;
  selection_of(node_of(atk_text), &start, &end, &caret);
  // There is at most one selection, so the answer is 0 or 1, and the functions below accept index
  // 0 alone.
  return start != end ? 1 : 0;
}

// The ends are put in order before conversion, as a selection may run backwards. With nothing
// selected the result is an empty string and both offsets are the caret's place; null is kept for
// a wrong index or a dead object.
gchar* z_get_selection(AtkText* atk_text, gint index, gint* start_offset, gint* end_offset) {
  *start_offset = *end_offset = 0;
  if (index != 0 || !alive(atk_text)) return nullptr;
  int start = 0, end = 0, caret = 0;
  selection_of(node_of(atk_text), &start, &end, &caret);
  std::string text = current_text(atk_text);
  *start_offset = to_chars(text, std::min(start, end));
  *end_offset = to_chars(text, std::max(start, end));
  return z_get_text(atk_text, *start_offset, *end_offset);
}

gboolean z_set_selection(AtkText* atk_text, gint index, gint start, gint end) {
  Node node = node_of(atk_text);
  if (index != 0 || !alive(atk_text) || role_of(node) != Role::edit) return FALSE;
  std::string text = current_text(atk_text);
  // to_bytes holds both ends within the text, so a start of 0 with an end of -1 selects all of it.
  SendMessage(node.hwnd, EM_SETSEL, static_cast<WPARAM>(to_bytes(text, start)), to_bytes(text, end));
  return TRUE;
}

// For single characters the range is cut to the text: with 3 characters, offset 1 gives 1 to 2,
// and offset 5 gives 3 to 3, an empty string. Any other granularity gives the whole text.
gchar* z_get_string_at_offset(AtkText* atk_text, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
  std::string text = current_text(atk_text);
  gint count = static_cast<gint>(char_count(text));
  if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
    *start = std::max(0, std::min(offset, count));
    *end = std::min(count, *start + 1);
  } else {  // one line holds everything: words and sentences are left to the reader
    *start = 0;
    *end = count;
  }
  return z_get_text(atk_text, *start, *end);
}

void z_text_init(AtkTextIface* iface) {
  iface->get_text = z_get_text;
  iface->get_character_count = z_get_character_count;
  iface->get_character_at_offset = z_get_character_at_offset;
  iface->get_caret_offset = z_get_caret_offset;
  iface->set_caret_offset = z_set_caret_offset;
  iface->get_n_selections = z_get_n_selections;
  iface->get_selection = z_get_selection;
  iface->set_selection = z_set_selection;
  iface->get_string_at_offset = z_get_string_at_offset;
}

void z_set_text_contents(AtkEditableText* editable, const gchar* text) {
  if (alive(editable)) set_text(node_of(editable), text ? text : "");
}

void z_editable_init(AtkEditableTextIface* iface) { iface->set_text_contents = z_set_text_contents; }

// --- AtkValue ----------------------------------------------------------------------------------

void z_get_value_and_text(AtkValue* value, gdouble* current, gchar** text) {
  // A dead object answers with a default Range. Either output may be null when the caller does not
  // want it.
  Range r = alive(value) ? range_of(node_of(value)) : Range{};
  if (current) *current = r.value;
  // The text shows whole numbers, the fraction being cut off: 4.9 reads "4". The caller frees it.
  if (text) *text = g_strdup(std::to_string(static_cast<long>(r.value)).c_str());
}

AtkRange* z_get_range(AtkValue* value) {
  Range r = alive(value) ? range_of(node_of(value)) : Range{};
  return atk_range_new(r.minimum, r.maximum, nullptr);
}

// Sent straight to the node's own window as an up-down message, so the node must be an up-down
// control. The cast drops any fraction.
void z_set_value(AtkValue* value, gdouble number) {
  if (alive(value)) SendMessage(node_of(value).hwnd, UDM_SETPOS32, 0, static_cast<LPARAM>(number));
}

// The GValue must arrive zero-filled, because g_value_init refuses one that already has a type.
// The three getters below use this and answer 0 for a dead object.
void set_double(GValue* out, double number) {
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, number);
}
void z_get_current_value(AtkValue* value, GValue* out) {
  set_double(out, alive(value) ? range_of(node_of(value)).value : 0);
}
void z_get_minimum_value(AtkValue* value, GValue* out) {
  set_double(out, alive(value) ? range_of(node_of(value)).minimum : 0);
}
void z_get_maximum_value(AtkValue* value, GValue* out) {
  set_double(out, alive(value) ? range_of(node_of(value)).maximum : 0);
}

void z_value_init(AtkValueIface* iface) {
  iface->get_value_and_text = z_get_value_and_text;
  iface->get_range = z_get_range;
  iface->set_value = z_set_value;
  iface->get_current_value = z_get_current_value;
  iface->get_minimum_value = z_get_minimum_value;
  iface->get_maximum_value = z_get_maximum_value;
}

// Nothing to fill in: the interface matters for its signals, such as "create" and "activate", and
// for making ATK_IS_WINDOW true, which on_shown and on_destroyed test.
void z_window_init(AtkWindowIface*) {}

// --- AtkSelection: the selected rows of a list ---------------------------------------------------

std::vector<Node> selected_children(gpointer object) {
  std::vector<Node> out;
  if (!alive(object)) return out;
  for (const Node& child : children_of(node_of(object))) {
    // The row test leaves out children that are windows of their own, so they do not count as part
    // of the selection.
    if (child.row >= 0 && (states_of(child) & kSelected)) out.push_back(child);
  }
  return out;
}

gint z_get_selection_count(AtkSelection* selection) { return static_cast<gint>(selected_children(selection).size()); }

// The index counts the selected rows, not the children: with rows 1 and 3 selected, index 1 is row
// 3. The two functions after child_at take an index among all children instead.
AtkObject* z_ref_selection(AtkSelection* selection, gint index) {
  std::vector<Node> selected = selected_children(selection);
  if (index < 0 || index >= static_cast<gint>(selected.size())) return nullptr;
  AtkObject* child = object_for(selected[static_cast<std::size_t>(index)]);
  return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

// An index out of range or a dead list gives an empty node, whose row is negative; the callers
// test the row and so need no other check.
Node child_at(gpointer object, gint index) {
  std::vector<Node> kids = alive(object) ? children_of(node_of(object)) : std::vector<Node>{};
  return index >= 0 && index < static_cast<gint>(kids.size()) ? kids[static_cast<std::size_t>(index)] : Node{};
}

gboolean z_is_child_selected(AtkSelection* selection, gint index) {
  Node child = child_at(selection, index);
  return child.row >= 0 && (states_of(child) & kSelected) ? TRUE : FALSE;
}

// A row is selected by giving it the focus through the tree, so the keyboard focus can move as
// well.
gboolean z_add_selection(AtkSelection* selection, gint index) {
  Node child = child_at(selection, index);
  return child.row >= 0 && grab_focus(child) ? TRUE : FALSE;
}

// The entries left out, such as clear_selection, stay null, and ATK's wrappers then answer FALSE
// for them.
void z_selection_init(AtkSelectionIface* iface) {
  iface->get_selection_count = z_get_selection_count;
  iface->ref_selection = z_ref_selection;
  iface->is_child_selected = z_is_child_selected;
  iface->add_selection = z_add_selection;
}

// --- The types ---------------------------------------------------------------------------------

void z_class_init(gpointer klass, gpointer) {
  z_parent_class = g_type_class_peek_parent(klass);
  G_OBJECT_CLASS(klass)->finalize = z_finalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = z_get_name;
  atk->get_n_children = z_get_n_children;
  atk->ref_child = z_ref_child;
  atk->get_parent = z_get_parent;
  atk->get_index_in_parent = z_get_index_in_parent;
  atk->ref_state_set = z_ref_state_set;
  atk->get_attributes = z_get_attributes;
}

template <typename Iface>
void add_interface(GType type, GType iface_type, void (*init)(Iface*)) {
  // GLib calls the initialiser with the interface's table and a data pointer. The typed functions
  // take just the table, hence the cast.
  GInterfaceInfo info{reinterpret_cast<GInterfaceInitFunc>(reinterpret_cast<void (*)()>(init)), nullptr, nullptr};
  g_type_add_interface_static(type, iface_type, &info);
}

GType base_type() {
  // Kept by hand, because the interfaces are added between registering the type and returning it.
  // Later calls must find the stored value: a type name can be registered once in a process.
  static GType type = 0;
  if (type) return type;
  GTypeInfo info{};
  info.class_size = sizeof(ZAccessibleClass);
  info.class_init = z_class_init;
  info.instance_size = sizeof(ZAccessible);
  type = g_type_register_static(ATK_TYPE_OBJECT, "ZelmorAccessible", &info, GTypeFlags(0));
  add_interface(type, ATK_TYPE_COMPONENT, z_component_init);
  add_interface(type, ATK_TYPE_ACTION, z_action_init);
  return type;
}

// Registers a type under the base type, with one or two interfaces. It does not remember the
// result, so each caller keeps it in a static and calls this once per name. Interfaces must be in
// place before the first object of the type is made.
GType subtype(const char* name, GType iface_type, GInterfaceInitFunc init, GType second = 0,
              GInterfaceInitFunc second_init = nullptr) {
  GTypeInfo info{};
  info.class_size = sizeof(ZAccessibleClass);
  info.instance_size = sizeof(ZAccessible);
  GType type = g_type_register_static(base_type(), name, &info, GTypeFlags(0));
  GInterfaceInfo first{init, nullptr, nullptr};
  g_type_add_interface_static(type, iface_type, &first);
  if (second) {
    GInterfaceInfo other{second_init, nullptr, nullptr};
    g_type_add_interface_static(type, second, &other);
  }
  return type;
}

template <typename Iface>
GInterfaceInitFunc init_func(void (*init)(Iface*)) {
  return reinterpret_cast<GInterfaceInitFunc>(reinterpret_cast<void (*)()>(init));
}

GType text_type() {
  static GType type = subtype("ZelmorTextAccessible", ATK_TYPE_TEXT, init_func(z_text_init), ATK_TYPE_EDITABLE_TEXT,
                              init_func(z_editable_init));
  return type;
}
// A value can also be read as text, but it lacks the editable interface that text_type has.
GType value_type() {
  static GType type =
      subtype("ZelmorValueAccessible", ATK_TYPE_VALUE, init_func(z_value_init), ATK_TYPE_TEXT, init_func(z_text_init));
  return type;
}
GType window_type() {
  static GType type = subtype("ZelmorWindowAccessible", ATK_TYPE_WINDOW, init_func(z_window_init));
  return type;
}

GType list_type() {
  static GType type = subtype("ZelmorListAccessible", ATK_TYPE_SELECTION, init_func(z_selection_init));
  return type;
}

// The order of the tests matters. A node with both a range and a text must get the value type,
// which includes text; asking has_text first would lose the value interface. The list type is for
// a list view itself, not for its rows, and the application is settled first because it has no
// window to ask.
GType type_for(const Node& node) {
  if (node.is_application()) return base_type();
  if (node.row < 0 && role_of(node) == Role::list && is_list_view(node.hwnd)) return list_type();
  if (has_range(node)) return value_type();
  if (has_text(node)) return text_type();
  Role role = role_of(node);
  if (role == Role::dialog || role == Role::frame) return window_type();
  return base_type();
}

// ---------------------------------------------------------------------------------------------
// The objects that exist, by node. The map holds one reference to each.

struct Bridge {
  // While false, notify() drops window events.
  bool running = false;
  std::map<std::pair<HWND, int>, AtkObject*> objects;
  // The application's object. It is not in the map, so stop_bridge leaves it in place for the next
  // start.
  AtkObject* root = nullptr;
  std::map<guint, std::pair<guint, gulong>> listeners;  // our id -> signal, emission hook
  // Starts at 1, since 0 tells the caller of util_add_listener that nothing was registered.
  guint next_listener = 1;
};
Bridge& bridge() {
  static Bridge b;
  return b;
}

// Makes an object with the type and role its node has now; neither is looked at again later. The
// caller takes over the reference: object_for gives it to the map, start_bridge keeps it as the
// root.
AtkObject* make_object(const Node& node) {
  auto* object = ATK_OBJECT(g_object_new(type_for(node), nullptr));
  auto* z = reinterpret_cast<ZAccessible*>(object);
  z->hwnd = node.hwnd;
  z->row = node.row;
  object->role = atk_role(role_of(node));
  // Focus and selection are told when an object is first made with them.
  z->states = states_of(node) & ~(kFocused | kSelected);
  // The starting point for refresh_text: the first change is told against this text.
  if (has_text(node)) z->text = g_strdup(text_of(node).c_str());
  return object;
}

AtkObject* object_for(const Node& node, bool create) {
  if (node.is_application()) return bridge().root;
  // Asked before the map, so an object whose window or row is gone is not handed out even while
  // the map still holds it.
  if (!exists(node)) return nullptr;
  auto key = std::make_pair(node.hwnd, node.row);
  auto found = bridge().objects.find(key);
  if (found != bridge().objects.end()) return found->second;
  if (!create) return nullptr;
  AtkObject* object = make_object(node);
  bridge().objects.emplace(key, object);
  return object;
}

AtkObject* cached(const Node& node) { return object_for(node, false); }

// Tells what states of an object changed since last told.
void refresh_states(AtkObject* object) {
  if (!object) return;
  auto* z = reinterpret_cast<ZAccessible*>(object);
  // A dead object counts as having no states, so all that were told as set are now told as
  // cleared.
  unsigned now = alive(object) ? states_of(node_of(object)) : 0;
  // Exclusive or leaves the bits that differ: going from focused and enabled to enabled alone
  // leaves focused, which is told as FALSE.
  unsigned changed = now ^ z->states;
  // Stored before the signals go out, as listeners run inside them: one that leads back here finds
  // no change and nothing is told twice.
  z->states = now;
  for (const StateMap& s : kStates) {
    if (changed & s.bit) atk_object_notify_state_change(object, s.atk, (now & s.bit) ? TRUE : FALSE);
  }
}

// Tells a change of text as the removal of the old text and the insertion of the new.
void refresh_text(AtkObject* object) {
  if (!object || !ATK_IS_TEXT(object)) return;
  auto* z = reinterpret_cast<ZAccessible*>(object);
  std::string now = current_text(object);
  std::string before = z->text ? z->text : "";
  if (now == before) return;
  g_free(z->text);
  // Stored before the signals, as in refresh_states. Going from "Ada" to "Adam" then tells a
  // deletion of 3 characters at 0 and an insertion of 4 at 0; an empty side is not told.
  z->text = g_strdup(now.c_str());
  if (!before.empty()) g_signal_emit_by_name(object, "text-changed::delete", 0, static_cast<gint>(char_count(before)));
  if (!now.empty()) g_signal_emit_by_name(object, "text-changed::insert", 0, static_cast<gint>(char_count(now)));
}

// Forgets an object: it is defunct from now on, whoever still holds it.
void forget(std::map<std::pair<HWND, int>, AtkObject*>::iterator it) {
  // The order matters. The pointer is taken before erasing ends the iterator, the entry leaves the
  // map before listeners hear of it, so a lookup cannot find it again, and the map's reference is
  // dropped last, so the object survives its own signal.
  AtkObject* object = it->second;
  bridge().objects.erase(it);
  reinterpret_cast<ZAccessible*>(object)->defunct = TRUE;
  atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
  g_object_unref(object);
}

void announce_child(AtkObject* parent, const Node& child, bool added) {
  if (!parent) return;
  // An added child gets its object here, since the signal has to carry one. A removed child that
  // no reader ever asked for has none, and its removal goes untold.
  AtkObject* object = added ? object_for(child) : cached(child);
  if (!object) return;
  // A removed child no longer has a place among its siblings, so its index is told as -1.
  gint index = added ? atk_object_get_index_in_parent(object) : -1;
  g_signal_emit_by_name(parent, added ? "children-changed::add" : "children-changed::remove", index, object);
}

void on_destroyed(HWND hwnd) {
  Node node{hwnd};
  AtkObject* parent = cached(parent_of(node));
  // A window without WS_CHILD was announced under the application, so its removal is told there
  // too, even if the tree names another parent.
  if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) parent = bridge().root;
  // The signals go out before the loop below marks the object defunct, so listeners still receive
  // a live one.
  if (AtkObject* object = cached(node)) {
    if (ATK_IS_WINDOW(object)) g_signal_emit_by_name(object, "destroy");
    if (parent) g_signal_emit_by_name(parent, "children-changed::remove", -1, object);
  }
  auto& objects = bridge().objects;
  for (auto it = objects.begin(); it != objects.end();) {
    // Taken first, because forget() erases the current entry; in a std::map the other iterators
    // stay valid.
    auto next = std::next(it);
    HWND h = it->first.first;
    // Takes along the rows of the window, which share its handle, its descendants, and objects of
    // windows that are already gone.
    if (h == hwnd || IsChild(hwnd, h) || !IsWindow(h)) forget(it);
    it = next;
  }
}

void on_shown(HWND hwnd, bool shown) {
  bool top = !(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD);
  Node node{hwnd};
  if (top) {
    // Showing a top-level window makes its object, as this is where it is announced. Hiding one
    // needs an object only if it was known.
    AtkObject* object = shown ? object_for(node) : cached(node);
    if (!object) return;
    refresh_states(object);
    g_signal_emit_by_name(bridge().root, shown ? "children-changed::add" : "children-changed::remove",
                          shown ? atk_object_get_index_in_parent(object) : -1, object);
    if (ATK_IS_WINDOW(object)) g_signal_emit_by_name(object, shown ? "create" : "destroy");
    // A window can be active already by the time it is shown, so that is told right after
    // "create".
    if (shown && ATK_IS_WINDOW(object) && GetActiveWindow() == hwnd) g_signal_emit_by_name(object, "activate");
    // An open combo box list is a child of its combo box.
    if (Node parent = parent_of(node); !parent.is_application()) announce_child(cached(parent), node, shown);
    return;
  }
  // A child window was announced when it was created, so here just its visible states change, and
  // only if a reader knows it.
  refresh_states(cached(node));
}

void on_focus(HWND now, HWND old) {
  // The old window is told first, so a reader hears the focus leave before it arrives. Its rows
  // are refreshed too, since the focus may have been on one of them.
  if (old) {
    refresh_states(cached(Node{old}));
    for (auto& [key, object] : bridge().objects) {
      if (key.first == old && key.second >= 0) refresh_states(object);
    }
  }
  if (!now) return;
  // In a list the focus can belong to a row; the list's own object is then brought up to date as
  // well.
  Node node = focus_node(now);
  if (node.row >= 0) refresh_states(object_for(Node{now}));
  // This may make the object. make_object leaves focus out of the states it records, so the
  // refresh sees it as a change and tells it.
  if (AtkObject* object = object_for(node)) {
    refresh_states(object);
  }
}

void on_selection(HWND list, int row) {
  AtkObject* list_object = cached(Node{list});
  bool focused = GetFocus() == list;
  // A list that no reader knows and that lacks the focus is passed over, which saves making
  // objects for it.
  if (!list_object && !focused) return;
  if (!list_object) list_object = object_for(Node{list});
  // Made before the loop, so that the loop finds it: as a new object does not record being
  // selected, its selection is then told like that of the others.
  if (focused) object_for(Node{list, row});
  for (auto& [key, object] : bridge().objects) {
    if (key.first == list && key.second >= 0) refresh_states(object);
  }
  if (ATK_IS_SELECTION(list_object)) g_signal_emit_by_name(list_object, "selection-changed");
  if (focused) {
    // The keyboard focus stays with the list while its active row moves, so the move is told as a
    // signal of the list that carries the row's object.
    Node active = focus_node(list);
    if (AtkObject* object = object_for(active); object && active.row >= 0) {
      g_signal_emit_by_name(list_object, "active-descendant-changed", object);
    }
  }
}

// Rows from index on are no longer what their objects said: they go, and readers ask again.
void on_rows(HWND list, int row, bool inserted) {
  AtkObject* list_object = cached(Node{list});
  auto& objects = bridge().objects;
  for (auto it = objects.begin(); it != objects.end();) {
    auto next = std::next(it);
    if (it->first.first == list && it->first.second >= row) {
      // Objects are keyed by row number, and the numbers shift. After row 2 is deleted, the
      // objects of rows 2, 3 and 4 all go, but only row 2 is told as removed; the others are still
      // in the list and get new objects when asked for.
      if (!inserted && it->first.second == row && list_object) {
        g_signal_emit_by_name(list_object, "children-changed::remove", -1, it->second);
      }
      forget(it);
    }
    it = next;
  }
  if (inserted && list_object) announce_child(list_object, Node{list, row}, true);
}

void on_created(HWND hwnd) {
  // Top-level windows are told when they show; a child is told to a parent that a reader knows.
  if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) return;
  // An unknown parent needs no signal: a reader that comes to it later gets the child from
  // z_ref_child.
  if (AtkObject* parent = cached(Node{GetParent(hwnd)})) announce_child(parent, Node{hwnd}, true);
}

// The single entry for window events. The meaning of detail depends on the event: a flag for
// shown, the window that lost the focus for focus, and a row number for the three list events.
void notify(HWND hwnd, A11yEvent event, LPARAM detail) {
  if (!bridge().running) return;
  switch (event) {
    case A11yEvent::created: return on_created(hwnd);
    case A11yEvent::destroyed: return on_destroyed(hwnd);
    case A11yEvent::shown: return on_shown(hwnd, detail != 0);
    case A11yEvent::focus: return on_focus(hwnd, reinterpret_cast<HWND>(detail));
    // Losing the focus is a change of focus to no window, so on_focus does just its first half.
    case A11yEvent::blur: return on_focus(nullptr, hwnd);
    case A11yEvent::name_changed:
      if (AtkObject* object = cached(Node{hwnd})) {
        g_object_notify(G_OBJECT(object), "accessible-name");
        refresh_text(object);
      }
      return;
    case A11yEvent::text_changed:  // typing moves the caret too
    case A11yEvent::caret_moved:
      if (AtkObject* object = cached(Node{hwnd}); object && ATK_IS_TEXT(object)) {
        // The text goes first, so the caret offset that follows refers to text the reader has
        // heard of. When just the caret moved, the text compares equal and nothing is sent for it.
        refresh_text(object);
        g_signal_emit_by_name(object, "text-caret-moved", atk_text_get_caret_offset(ATK_TEXT(object)));
      }
      return;
    case A11yEvent::selection_changed: return on_selection(hwnd, static_cast<int>(detail));
    case A11yEvent::row_inserted: return on_rows(hwnd, static_cast<int>(detail), true);
    case A11yEvent::row_deleted: return on_rows(hwnd, static_cast<int>(detail), false);
    case A11yEvent::value_changed:
      if (AtkObject* object = cached(Node{hwnd})) {
        if (ATK_IS_VALUE(object)) {
          g_object_notify(G_OBJECT(object), "accessible-value");
          Range r = range_of(Node{hwnd});
          // The temporary string lives to the end of this statement, and so through the whole
          // emission.
          g_signal_emit_by_name(object, "value-changed", r.value, std::to_string(static_cast<long>(r.value)).c_str());
        }
        // Values also offer the text interface, so their text is compared and told as well.
        refresh_text(object);
      }
      return;
    case A11yEvent::state_changed: return refresh_states(cached(Node{hwnd}));
  }
}

// Has static storage because its address is handed over and must stay valid while the hooks are
// set.
const AccessibilityHooks kHooks{notify};

// ---------------------------------------------------------------------------------------------
// AtkUtil: the root, the toolkit's name, and global event listeners as emission hooks.

AtkObject* util_get_root() { return bridge().root; }
const gchar* util_toolkit_name() { return "zelmor"; }
const gchar* util_toolkit_version() { return "1.0"; }

// "Toolkit:Type:signal" or "window:signal".
guint util_add_listener(GSignalEmissionHook listener, const gchar* event_type) {
  // "Gtk:AtkObject:state-change" gives the type AtkObject and the signal "state-change"; the
  // toolkit part is ignored. "window:create" gives AtkWindow and "create". Any other form, an
  // unknown type or an unknown signal ends with the id 0.
  gchar** parts = g_strsplit(event_type, ":", 3);
  guint n = g_strv_length(parts);
  GType type = 0;
  const char* signal = nullptr;
  if (n == 3) {
    type = g_type_from_name(parts[1]);
    signal = parts[2];
  } else if (n == 2 && std::strcmp(parts[0], "window") == 0) {
    type = ATK_TYPE_WINDOW;
    signal = parts[1];
  }
  guint id = 0;
  guint signal_id = type && signal ? g_signal_lookup(signal, type) : 0;
  if (signal_id) {
    gulong hook = g_signal_add_emission_hook(signal_id, 0, listener, nullptr, nullptr);
    id = bridge().next_listener++;
    bridge().listeners[id] = {signal_id, hook};
  }
  // Freed last, because signal points into these strings.
  g_strfreev(parts);
  return id;
}

void util_remove_listener(guint id) {
  // GLib needs both the signal and the hook to remove a listener, hence the pair kept under our
  // id. An unknown id is ignored.
  auto found = bridge().listeners.find(id);
  if (found == bridge().listeners.end()) return;
  g_signal_remove_emission_hook(found->second.first, found->second.second);
  bridge().listeners.erase(found);
}

void install_util() {
  // The functions are written into ATK's own class structure. The reference is kept, so that the
  // class stays.
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = util_get_root;
  util->get_toolkit_name = util_toolkit_name;
  util->get_toolkit_version = util_toolkit_version;
  util->add_global_event_listener = util_add_listener;
  util->remove_global_event_listener = util_remove_listener;
  // The interface types must be known by name before the bridge asks for their signals.
  g_type_class_unref(g_type_class_ref(ATK_TYPE_OBJECT));
  // An interface registers its signals when its default table is first made. Without this,
  // g_signal_lookup in util_add_listener could miss them.
  for (GType iface : {ATK_TYPE_TEXT, ATK_TYPE_VALUE, ATK_TYPE_WINDOW, ATK_TYPE_COMPONENT, ATK_TYPE_ACTION,
                      ATK_TYPE_SELECTION, ATK_TYPE_EDITABLE_TEXT}) {
    g_type_default_interface_unref(g_type_default_interface_ref(iface));
  }
  text_type();
  value_type();
  window_type();
  list_type();
}

bool env_is(const char* name, const char* value) {
  const char* v = std::getenv(name);
  return v && std::strcmp(v, value) == 0;
}

// Whether the session runs an accessibility bus, asked without starting one.
bool accessibility_bus_present() {
  // The cheap answers come first: the user's opt-out, then a bus address given outright, then
  // whether there is a session bus to ask at all.
  if (env_is("NO_AT_BRIDGE", "1")) return false;
  if (std::getenv("AT_SPI_BUS_ADDRESS")) return true;
  if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  // Asks the bus daemon who is there instead of calling the service, as a call could start it. The
  // wait is limited to 2000 ms; an error or no answer leaves owned FALSE.
  GVariant* reply =
      g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", g_variant_new("(s)", "org.a11y.Bus"), G_VARIANT_TYPE("(b)"),
                                  G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, nullptr, nullptr);
  gboolean owned = FALSE;
  if (reply) {
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
  }
  g_object_unref(bus);
  return owned != FALSE;
}

// The bridge library is loaded only when there is a bus to export to: a program that nobody
// reads pays neither for its load nor for the libraries it brings. It stays loaded once it is
// (the types it registers outlive any unload).
struct BridgeLibrary {
  int (*init)(int* argc, char*** argv) = nullptr;
  void (*cleanup)() = nullptr;
};

const BridgeLibrary* bridge_library() {
  // Runs once, and a failure is remembered too, so a program without the library does not search
  // for it again.
  static const BridgeLibrary library = [] {
    BridgeLibrary l;
    void* handle = dlopen("libatk-bridge-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return l;
    l.init = reinterpret_cast<int (*)(int*, char***)>(dlsym(handle, "atk_bridge_adaptor_init"));
    l.cleanup = reinterpret_cast<void (*)()>(dlsym(handle, "atk_bridge_adaptor_cleanup"));
    // Both functions or neither: the test of init below then also vouches for cleanup, which
    // stop_bridge calls.
    if (!l.init || !l.cleanup) l = BridgeLibrary{};
    return l;
  }();
  return library.init ? &library : nullptr;
}

}  // namespace

bool start_bridge() {
  Bridge& b = bridge();
  if (b.running) return true;
  if (!accessibility_bus_present()) return false;
  const BridgeLibrary* library = bridge_library();
  if (!library) return false;
  // Before init, because the bridge learns the root and the toolkit's name through these
  // functions. After a failed init they and the root stay and serve the next attempt.
  install_util();
  if (!b.root) b.root = make_object(Node{});
  b.running = true;
  if (library->init(nullptr, nullptr) != 0) {
    b.running = false;
    return false;
  }
  // Set last, so that window events start to flow only once the bridge is up.
  set_accessibility_hooks(&kHooks);
  return true;
}

void stop_bridge() {
  Bridge& b = bridge();
  if (!b.running) return;
  // The reverse of the start: events stop first, then the bridge shuts down, and the objects are
  // forgotten after that. bridge_library() cannot be null here, as running is left true only after
  // it was found.
  set_accessibility_hooks(nullptr);
  bridge_library()->cleanup();
  while (!b.objects.empty()) forget(b.objects.begin());
  b.running = false;
}

bool bridge_running() { return bridge().running; }

// Runs what is ready in GLib's main context without waiting. The limit of 64 rounds returns
// control to the caller even when a source is always ready. True when at least one round did some
// work.
bool dispatch_pending() {
  int i = 0;
  while (i < 64 && g_main_context_iteration(nullptr, FALSE)) ++i;
  return i > 0;
}

// One round of GLib's main loop done by hand, so that the caller's descriptor can be waited for
// along with GLib's own. A negative fd adds none, and a negative timeout sets no limit. The result
// says whether GLib had work, not whether fd is readable; the caller must look at that itself.
bool wait_for(int fd, int timeout_ms) {
  GMainContext* context = g_main_context_default();
  // Fails when another thread owns the context, and then returns at once without waiting.
  if (!g_main_context_acquire(context)) return false;
  gint priority = 0;
  gint glib_timeout = -1;
  bool ready = g_main_context_prepare(context, &priority) != FALSE;
  std::vector<GPollFD> fds(8);
  for (;;) {
    // Returns how many entries it needs, which can exceed the room given: with 11 needed and room
    // for 8, the array grows to 11 and the query is repeated.
    gint n = g_main_context_query(context, priority, &glib_timeout, fds.data(), static_cast<gint>(fds.size()));
    if (n <= static_cast<gint>(fds.size())) {
      fds.resize(static_cast<std::size_t>(n));
      break;
    }
    fds.resize(static_cast<std::size_t>(n));
  }
  int timeout = timeout_ms;
  // The shorter wait wins, with negative meaning none: 100 from the caller and 30 from GLib give
  // 30, and so do -1 and 30. A source that is already ready makes it 0.
  if (glib_timeout >= 0 && (timeout < 0 || glib_timeout < timeout)) timeout = glib_timeout;
  if (ready) timeout = 0;
  // Added at the end, so that a negative fd can be left out by passing one entry fewer, and so
  // that it can be taken off again: the check below must see just the context's own entries, in
  // the order the query gave.
  fds.push_back(GPollFD{fd, G_IO_IN, 0});
  g_poll(fds.data(), static_cast<guint>(fds.size() - (fd < 0 ? 1 : 0)), timeout);
  fds.pop_back();
  bool dispatched = g_main_context_check(context, priority, fds.data(), static_cast<gint>(fds.size())) != FALSE;
  if (dispatched) g_main_context_dispatch(context);
  g_main_context_release(context);
  return dispatched;
}

}  // namespace zelmor::a11y
