#include "platform/controls/dialog.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/controls.h"
#include "platform/controls/static.h"
#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor {

namespace {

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

// What CreateDialogIndirectParam hands to the dialog window's WM_NCCREATE.
struct DialogCreation {
  DLGPROC proc;
  HFONT font;
  bool owns_font;
  SIZE base_units;
};

DialogState* state_of(HWND dialog) { return window_state_as<DialogState>(dialog); }

// The child of dialog that holds, or is, hwnd; null when hwnd is not inside dialog.
HWND dialog_level_ancestor(HWND dialog, HWND hwnd) {
  for (HWND h = hwnd; h; h = GetAncestor(h, GA_PARENT)) {
    if (GetAncestor(h, GA_PARENT) == dialog) return h;
  }
  return nullptr;
}

bool can_take_tab(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool is_visible_and_enabled(HWND hwnd) {
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

LRESULT dialog_code_of(HWND hwnd) { return SendMessage(hwnd, WM_GETDLGCODE, 0, 0); }

bool is_push_button(HWND hwnd) { return (dialog_code_of(hwnd) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

bool is_radio_button(HWND hwnd) { return (dialog_code_of(hwnd) & DLGC_RADIOBUTTON) != 0; }

bool is_auto_radio_button(HWND hwnd) {
  return is_radio_button(hwnd) && (GetWindowLong(hwnd, GWL_STYLE) & BS_TYPEMASK) == BS_AUTORADIOBUTTON;
}

bool is_group_start(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_GROUP) != 0; }

// The dialog's children in tab order.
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

// Where the focus lands when it enters control's group from outside: on the radio button of
// the group that is checked, when control is a radio button and another one is.
HWND entry_of_group(HWND dialog, HWND control) {
  if (!control || !is_radio_button(control) || SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED) return control;
  for (HWND peer : group_of(dialog, control)) {
    if (is_visible_and_enabled(peer) && is_radio_button(peer) && SendMessage(peer, BM_GETCHECK, 0, 0) == BST_CHECKED) {
      return peer;
    }
  }
  return control;
}

// Push buttons show the default look while they have the focus; otherwise the dialog's
// default button has it.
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

HWND first_tab_stop(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (can_take_tab(child)) return entry_of_group(dialog, child);
  }
  return nullptr;
}

void press_button(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, 0 /* BN_CLICKED */), reinterpret_cast<LPARAM>(button));
}

// ---------------------------------------------------------------------------------------------
// Mnemonics: the letter after a single '&' in the text of a label or a button.

// The letter a text marks with '&', in lower case; 0 when it marks none ("&&" shows one '&').
char mnemonic_of(const std::string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    ++i;
  }
  return 0;
}

bool is_class(HWND hwnd, const char* name) {
  char cls[32] = {};
  GetClassName(hwnd, cls, sizeof cls);
  return strcasecmp(cls, name) == 0;
}

// The letter a control answers to: labels (static text without SS_NOPREFIX, group boxes) and
// buttons that are shown and enabled.
char mnemonic_of_control(HWND hwnd) {
  if (!is_visible_and_enabled(hwnd)) return 0;
  if (!(dialog_code_of(hwnd) & (DLGC_STATIC | DLGC_BUTTON))) return 0;
  if (is_class(hwnd, WC_STATIC) && (GetWindowLong(hwnd, GWL_STYLE) & SS_NOPREFIX)) return 0;
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return mnemonic_of(text);
}

// The control a label leads to: the next one after it that is neither a label nor hidden nor
// disabled.
HWND control_after_label(HWND label) {
  for (HWND w = GetWindow(label, GW_HWNDNEXT); w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (is_visible_and_enabled(w) && !(dialog_code_of(w) & DLGC_STATIC)) return w;
  }
  return nullptr;
}

// The controls that answer to letter, starting after the focused one and wrapping around.
std::vector<HWND> controls_marked(HWND dialog, char letter) {
  std::vector<HWND> order = children_of(dialog);
  int n = static_cast<int>(order.size());
  int at = index_of(order, dialog_level_ancestor(dialog, GetFocus()));
  std::vector<HWND> marked;
  for (int k = 1; k <= n; ++k) {
    HWND w = order[static_cast<size_t>(((at + k) % n + n) % n)];
    if (mnemonic_of_control(w) == letter) marked.push_back(w);
  }
  return marked;
}

// A label hands the focus to the control after it; a push button is pressed where it is; a
// check box or radio button takes the focus and is clicked. While several controls share the
// letter, each press only moves the focus on to the next of them. Answers whether one did.
bool press_mnemonic(HWND dialog, char letter) {
  std::vector<HWND> marked = controls_marked(dialog, letter);
  if (marked.empty()) return false;
  HWND target = marked.front();
  bool unique = marked.size() == 1;
  if (dialog_code_of(target) & DLGC_STATIC) {
    HWND next = control_after_label(target);
    if (next) focus_control(dialog, entry_of_group(dialog, next));
    return true;
  }
  if (is_push_button(target) && unique) {
    SendMessage(target, BM_CLICK, 0, 0);
    return true;
  }
  focus_control(dialog, target);
  if (unique && IsWindow(target) && GetFocus() == target) SendMessage(target, BM_CLICK, 0, 0);
  return true;
}

bool is_mnemonic_key(UINT key) { return key < 128 && std::isalnum(static_cast<int>(key)); }

// ---------------------------------------------------------------------------------------------
// The keys of the dialog manager.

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

bool press_enter(HWND dialog) {
  DialogState* state = state_of(dialog);
  HWND own = dialog_level_ancestor(dialog, GetFocus());
  if (own && is_push_button(own)) press_button(dialog, GetDlgCtrlID(own));
  else if (state) press_button(dialog, state->default_id);
  return true;
}

bool handle_key_down(HWND dialog, UINT key, LRESULT code) {
  switch (key) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      return move_by_tab(dialog, GetKeyState(VK_SHIFT) < 0);
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      return move_by_arrow(dialog, key == VK_LEFT || key == VK_UP);
    case VK_RETURN: return press_enter(dialog);
    case VK_ESCAPE: press_button(dialog, IDCANCEL); return true;
    default: return false;
  }
}

// Characters: those of the keys taken on their way down never reach the control; a letter or
// digit is a mnemonic where the focused control takes no characters.
bool handle_char(HWND dialog, UINT ch, LRESULT code) {
  if ((ch == 9 && !(code & DLGC_WANTTAB)) || ch == 13 || ch == 27) return true;
  if (code & DLGC_WANTCHARS) return false;
  return is_mnemonic_key(ch) && press_mnemonic(dialog, static_cast<char>(std::tolower(static_cast<int>(ch))));
}

// Alt with a letter or digit is a mnemonic whatever has the focus. The character such a key may
// also type (WM_SYSCHAR) is dropped, so that one press acts once.
bool handle_sys_key(HWND dialog, const MSG& msg) {
  UINT key = static_cast<UINT>(msg.wParam);
  if (msg.message == WM_SYSCHAR) return is_mnemonic_key(key);
  return is_mnemonic_key(key) && press_mnemonic(dialog, static_cast<char>(std::tolower(static_cast<int>(key))));
}

// One key the dialog manager may take. Answers true when it did.
bool handle_dialog_key(HWND dialog, MSG* msg) {
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_CHAR && m != WM_SYSKEYDOWN && m != WM_SYSCHAR) return false;
  LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  if (code & DLGC_WANTMESSAGE) return false;  // DLGC_WANTALLKEYS
  UINT key = static_cast<UINT>(msg->wParam);
  switch (m) {
    case WM_KEYDOWN: return handle_key_down(dialog, key, code);
    case WM_CHAR: return handle_char(dialog, key, code);
    default: return handle_sys_key(dialog, *msg);
  }
}

}  // namespace

SIZE dialog_base_units(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font ? reinterpret_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE extent{0, 0};
  GetTextExtentPoint32(dc, letters, 52, &extent);
  SelectObject(dc, old);
  DeleteDC(dc);
  SIZE units{(extent.cx / 26 + 1) / 2, tm.tmHeight};
  if (units.cx <= 0) units.cx = 6;
  if (units.cy <= 0) units.cy = 13;
  return units;
}

HWND resolve_modal_owner(HWND given, HWND fallback) {
  HWND owner = given ? GetAncestor(given, GA_ROOT) : nullptr;
  if (!owner && fallback) owner = GetAncestor(fallback, GA_ROOT);
  return owner;
}

bool dialog_ended(HWND dialog) {
  DialogState* state = state_of(dialog);
  return state && state->ended;
}

INT_PTR run_modal_loop(HWND dialog, const std::function<BOOL(MSG*)>& pretranslate) {
  MSG msg;
  while (IsWindow(dialog) && !dialog_ended(dialog)) {
    if (!GetMessage(&msg, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (pretranslate && pretranslate(&msg)) continue;
    if (IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  DialogState* state = state_of(dialog);
  return state && state->ended ? state->result : -1;
}

void register_dialog_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefDlgProc;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<intptr_t>(COLOR_BTNFACE + 1));
  wc.lpszClassName = WC_DIALOG;
  register_class_once(wc);
}

}  // namespace zelmor

using namespace zelmor;

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* t, HWND owner, DLGPROC proc,
                               LPARAM init) {
  if (!t) return nullptr;
  register_dialog_class();
  DialogCreation creation{proc, nullptr, false, {6, 13}};
  if (t->has_font()) {
    LOGFONT lf{};
    lf.lfHeight = -MulDiv(t->point_size, 96, 72);
    lf.lfWeight = static_cast<LONG>(t->weight);
    lf.lfItalic = t->italic;
    lf.lfCharSet = t->charset;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", t->face.c_str());
    creation.font = CreateFontIndirect(&lf);
    creation.owns_font = creation.font != nullptr;
  }
  if (!creation.font) creation.font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  creation.base_units = dialog_base_units(creation.font);
  SIZE units = creation.base_units;
  auto px_x = [&](int dlu) { return MulDiv(dlu, units.cx, 4); };
  auto px_y = [&](int dlu) { return MulDiv(dlu, units.cy, 8); };

  DWORD style = t->style & ~WS_VISIBLE;
  int width = px_x(t->cx), height = px_y(t->cy);
  int x = px_x(t->x), y = px_y(t->y);
  if (!(style & WS_CHILD)) {
    // A top-level dialog appears centred over its owner, or on the screen.
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (owner) GetWindowRect(owner, &around);
    x = around.left + ((around.right - around.left) - width) / 2 + x;
    y = around.top + ((around.bottom - around.top) - height) / 2 + y;
  }
  const char* cls = t->window_class.is_none() || t->window_class.is_ordinal ? WC_DIALOG : t->window_class.text.c_str();
  HWND dialog = CreateWindowEx(t->ex_style, cls, t->caption.c_str(), style, x, y, width, height, owner, nullptr,
                               instance, &creation);
  if (!dialog) {
    if (creation.owns_font && !IsWindow(dialog)) DeleteObject(creation.font);
    return nullptr;
  }
  HFONT font = creation.font;
  for (const DialogItemTemplate& item : t->items) {
    std::string title = item.title.is_ordinal ? std::string() : item.title.text;
    HWND control = CreateWindowEx(item.ex_style | WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), title.c_str(),
                                  item.style | WS_CHILD, px_x(item.x), px_y(item.y), px_x(item.cx), px_y(item.cy),
                                  dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), instance, nullptr);
    if (!control) {
      std::fprintf(stderr, "dialog: cannot create a control of class \"%s\" (id %d)\n", item.class_name.c_str(),
                   item.id);
      DestroyWindow(dialog);
      return nullptr;
    }
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  HWND first = first_tab_stop(dialog);
  if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init) && IsWindow(dialog)) {
    focus_control(dialog, first_tab_stop(dialog));
  }
  if (!IsWindow(dialog)) return nullptr;
  update_default_button(dialog, GetFocus());
  if (t->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
  return IsWindow(dialog) ? dialog : nullptr;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_id, HWND owner, DLGPROC proc, LPARAM init) {
  DialogTemplate t;
  if (!IS_INTRESOURCE(template_id) || !load_dialog_template(LOWORD(template_id), &t)) return nullptr;
  return CreateDialogIndirectParam(instance, &t, owner, proc, init);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* t, HWND owner, DLGPROC proc,
                               LPARAM init) {
  HWND resolved = resolve_modal_owner(owner, GetActiveWindow());
  HWND had_focus = GetFocus();
  bool disabled_owner = resolved && IsWindowEnabled(resolved);
  if (disabled_owner) EnableWindow(resolved, FALSE);
  HWND dialog = CreateDialogIndirectParam(instance, t, resolved, proc, init);
  INT_PTR result = -1;
  if (dialog) {
    ShowWindow(dialog, SW_SHOW);
    result = run_modal_loop(dialog, nullptr);
  }
  if (disabled_owner && IsWindow(resolved)) EnableWindow(resolved, TRUE);
  if (dialog) DestroyWindow(dialog);
  if (IsWindow(had_focus)) SetFocus(had_focus);
  return result;
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR template_id, HWND owner, DLGPROC proc, LPARAM init) {
  DialogTemplate t;
  if (!IS_INTRESOURCE(template_id) || !load_dialog_template(LOWORD(template_id), &t)) return -1;
  return DialogBoxIndirectParam(instance, &t, owner, proc, init);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  DialogState* state = state_of(dialog);
  if (!state || !IsWindow(dialog)) return FALSE;
  state->ended = true;
  state->result = result;
  // Wake a loop that waits for input.
  PostMessage(dialog, WM_NULL, 0, 0);
  return TRUE;
}

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (handle_dialog_key(dialog, msg)) return TRUE;
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}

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

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  DialogState* state = state_of(dialog);
  if (!state || !rect) return FALSE;
  rect->left = MulDiv(rect->left, state->base_units.cx, 4);
  rect->right = MulDiv(rect->right, state->base_units.cx, 4);
  rect->top = MulDiv(rect->top, state->base_units.cy, 8);
  rect->bottom = MulDiv(rect->bottom, state->base_units.cy, 8);
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  return SendMessage(GetDlgItem(dialog, id), message, wparam, lparam);
}

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
  return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, size));
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL is_signed) {
  char text[16];
  if (is_signed) std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  else std::snprintf(text, sizeof text, "%u", value);
  return SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL is_signed) {
  char text[32];
  if (translated) *translated = FALSE;
  if (!GetDlgItemText(dialog, id, text, sizeof text)) return 0;
  char* end = nullptr;
  long long value = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || (!is_signed && value < 0)) return 0;
  if (translated) *translated = TRUE;
  return static_cast<UINT>(value);
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lparam);
    auto* creation = static_cast<DialogCreation*>(cs->lpCreateParams);
    auto state = std::make_unique<DialogState>();
    if (creation) {
      state->proc = creation->proc;
      state->font = creation->font;
      state->owns_font = creation->owns_font;
      state->base_units = creation->base_units;
    }
    set_window_state(dialog, std::move(state));
    return DefWindowProc(dialog, message, wparam, lparam);
  }
  DialogState* state = state_of(dialog);
  if (state && state->proc) {
    INT_PTR handled = state->proc(dialog, message, wparam, lparam);
    // FALSE from WM_INITDIALOG means the procedure placed the focus itself.
    if (message == WM_INITDIALOG) return handled;
    if (message == WM_QUERYDRAGICON || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)) {
      if (handled) return handled;
    } else if (handled) {
      return GetWindowLongPtr(dialog, DWLP_MSGRESULT);
    }
    if (!IsWindow(dialog)) return 0;
  }
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_SETFONT:
    case WM_GETFONT: return state ? *font_message(dialog, state->font, message, wparam, lparam) : 0;
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (!cancel || IsWindowEnabled(cancel)) {
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(cancel));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (!state) return 0;
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) state->saved_focus = focus;
      } else {
        HWND back = IsWindow(state->saved_focus) && IsChild(dialog, state->saved_focus) ? state->saved_focus
                                                                                          : first_tab_stop(dialog);
        HWND focus = GetFocus();
        if (!focus || !IsChild(dialog, focus)) {
          if (back) SetFocus(back);
          else SetFocus(dialog);
        }
      }
      return 0;
    case WM_SETFOCUS:
      if (state) {
        HWND back = IsWindow(state->saved_focus) && IsChild(dialog, state->saved_focus) ? state->saved_focus
                                                                                          : first_tab_stop(dialog);
        if (back) SetFocus(back);
      }
      return 0;
    case WM_NEXTDLGCTL:
      if (lparam) focus_control(dialog, reinterpret_cast<HWND>(wparam));
      else move_by_tab(dialog, wparam != 0);
      return 0;
    case DM_GETDEFID: return state ? MAKELRESULT(state->default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (state) {
        state->default_id = static_cast<int>(wparam);
        update_default_button(dialog, GetFocus());
      }
      return TRUE;
    case WM_GETDLGCODE: return 0;
    default: return DefWindowProc(dialog, message, wparam, lparam);
  }
}
