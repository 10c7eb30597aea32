#include "platform/controls/dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

bool is_push_button(HWND hwnd) {
  LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, 0, 0);
  return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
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
    if (should != is) SendMessage(child, 0x00F4 /* BM_SETSTYLE */, should ? 1 : 0, TRUE);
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
    if (can_take_tab(child)) return child;
  }
  return nullptr;
}

void press_button(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, 0 /* BN_CLICKED */), reinterpret_cast<LPARAM>(button));
}

// One key the dialog manager may take. Answers true when it did.
bool handle_dialog_key(HWND dialog, MSG* msg) {
  if (msg->message != WM_KEYDOWN && msg->message != WM_CHAR) return false;
  UINT key = static_cast<UINT>(msg->wParam);
  LRESULT code = SendMessage(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  if (code & DLGC_WANTMESSAGE) return false;  // DLGC_WANTALLKEYS
  if (msg->message == WM_CHAR) {
    // The characters of the keys taken below never reach the control.
    return (key == 9 && !(code & DLGC_WANTTAB)) || key == 13 || key == 27;
  }
  HWND focus = GetFocus();
  switch (key) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      bool back = GetKeyState(VK_SHIFT) < 0;
      HWND from = dialog_level_ancestor(dialog, focus);
      focus_control(dialog, GetNextDlgTabItem(dialog, from, back ? TRUE : FALSE));
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      bool back = key == VK_LEFT || key == VK_UP;
      HWND from = dialog_level_ancestor(dialog, focus);
      HWND next = GetNextDlgGroupItem(dialog, from, back ? TRUE : FALSE);
      if (next && next != from) focus_control(dialog, next);
      return true;
    }
    case VK_RETURN: {
      DialogState* state = state_of(dialog);
      HWND own = dialog_level_ancestor(dialog, focus);
      if (own && is_push_button(own)) press_button(dialog, GetDlgCtrlID(own));
      else if (state) press_button(dialog, state->default_id);
      return true;
    }
    case VK_ESCAPE:
      press_button(dialog, IDCANCEL);
      return true;
    default: return false;
  }
}

bool in_tab_group_start(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_GROUP) != 0; }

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
  RegisterClass(&wc);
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
  std::vector<HWND> order;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) order.push_back(child);
  if (order.empty()) return nullptr;
  int n = static_cast<int>(order.size());
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (order[static_cast<size_t>(i)] == control) at = i;
  }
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
  // The group runs from a WS_GROUP control up to the next one.
  std::vector<HWND> order;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) order.push_back(child);
  int n = static_cast<int>(order.size());
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (order[static_cast<size_t>(i)] == control) at = i;
  }
  if (at < 0) return control;
  int first = at;
  while (first > 0 && !in_tab_group_start(order[static_cast<size_t>(first)])) --first;
  int last = at;
  while (last + 1 < n && !in_tab_group_start(order[static_cast<size_t>(last + 1)])) ++last;
  int size = last - first + 1;
  for (int k = 1; k < size; ++k) {
    int i = first + (((at - first) + (previous ? -k : k)) % size + size) % size;
    HWND candidate = order[static_cast<size_t>(i)];
    DWORD style = static_cast<DWORD>(GetWindowLong(candidate, GWL_STYLE));
    if ((style & WS_VISIBLE) && !(style & WS_DISABLED)) return candidate;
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
      if (state) state->font = reinterpret_cast<HFONT>(wparam);
      return 0;
    case WM_GETFONT: return state ? reinterpret_cast<LRESULT>(state->font) : 0;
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
    case WM_NEXTDLGCTL: {
      HWND target = lparam ? reinterpret_cast<HWND>(wparam)
                           : GetNextDlgTabItem(dialog, dialog_level_ancestor(dialog, GetFocus()), wparam ? TRUE : FALSE);
      focus_control(dialog, target);
      return 0;
    }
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
