// The keys the dialog manager takes before the focused control sees them: Tab, the arrows,
// Enter, Escape, and the mnemonics of labels and buttons.
#include <strings.h>
#include <cctype>
#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/dialog_state.h"
#include "platform/controls/static.h"

namespace zelmor::dlg {

namespace {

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

void press_button(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, 0 /* BN_CLICKED */), reinterpret_cast<LPARAM>(button));
}

}  // namespace zelmor::dlg

BOOL IsDialogMessage(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog) || !msg->hwnd) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (zelmor::dlg::handle_dialog_key(dialog, msg)) return TRUE;
  TranslateMessage(msg);
  DispatchMessage(msg);
  return TRUE;
}
