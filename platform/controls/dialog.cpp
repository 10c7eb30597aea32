#include "platform/controls/dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/controls/controls.h"
#include "platform/controls/dialog_state.h"
#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace zelmor {

namespace {

using dlg::DialogState;
using dlg::state_of;

// What CreateDialogIndirectParam hands to the dialog window's WM_NCCREATE, which takes the
// font over with the rest.
struct DialogCreation {
  DLGPROC proc;
  HFONT font;
  bool owns_font;
  SIZE base_units;
};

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

namespace {

// Dialog units to pixels: a quarter of the base width across, an eighth of the base height down.
int dlu_x(SIZE units, int dlu) { return MulDiv(dlu, units.cx, 4); }
int dlu_y(SIZE units, int dlu) { return MulDiv(dlu, units.cy, 8); }

// The template's font, made for the dialog, else the default GUI font; and its dialog units.
DialogCreation creation_for(const DialogTemplate& t, DLGPROC proc) {
  DialogCreation creation{proc, nullptr, false, {6, 13}};
  if (t.has_font()) {
    LOGFONT lf{};
    lf.lfHeight = -MulDiv(t.point_size, 96, 72);
    lf.lfWeight = static_cast<LONG>(t.weight);
    lf.lfItalic = t.italic;
    lf.lfCharSet = t.charset;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", t.face.c_str());
    creation.font = CreateFontIndirect(&lf);
    creation.owns_font = creation.font != nullptr;
  }
  if (!creation.font) creation.font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  creation.base_units = dialog_base_units(creation.font);
  return creation;
}

// The dialog window's place and size in pixels. A top-level dialog appears centred over its
// owner, or on the screen, moved by the template's position, and then moved onto the screen
// as far as it fits: an owner partly off the screen must not take the dialog's buttons along.
RECT dialog_frame(const DialogTemplate& t, HWND owner, SIZE units) {
  int width = dlu_x(units, t.cx), height = dlu_y(units, t.cy);
  int x = dlu_x(units, t.x), y = dlu_y(units, t.y);
  if (!(t.style & WS_CHILD)) {
    const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    RECT around{0, 0, screen_w, screen_h};
    if (owner) GetWindowRect(owner, &around);
    x = around.left + ((around.right - around.left) - width) / 2 + x;
    y = around.top + ((around.bottom - around.top) - height) / 2 + y;
    x = std::max(0, std::min(x, screen_w - width));
    y = std::max(0, std::min(y, screen_h - height));
  }
  return RECT{x, y, x + width, y + height};
}

// The template's controls in template order, each given the dialog's font. False, with a line
// on stderr, when one cannot be made.
bool create_controls(HWND dialog, const DialogTemplate& t, HINSTANCE instance, HFONT font, SIZE units) {
  for (const DialogItemTemplate& item : t.items) {
    std::string title = item.title.is_ordinal ? std::string() : item.title.text;
    HWND control = CreateWindowEx(item.ex_style | WS_EX_NOPARENTNOTIFY, item.class_name.c_str(), title.c_str(),
                                  item.style | WS_CHILD, dlu_x(units, item.x), dlu_y(units, item.y),
                                  dlu_x(units, item.cx), dlu_y(units, item.cy), dialog,
                                  reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), instance, nullptr);
    if (!control) {
      std::fprintf(stderr, "dialog: cannot create a control of class \"%s\" (id %d)\n", item.class_name.c_str(),
                   item.id);
      return false;
    }
    SendMessage(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return true;
}

// WM_INITDIALOG, told the first tab stop; an answer of TRUE gives the first tab stop the focus.
// False when the dialog was destroyed meanwhile.
bool initialize_dialog(HWND dialog, LPARAM init) {
  HWND first = dlg::first_tab_stop(dialog);
  if (SendMessage(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init) && IsWindow(dialog)) {
    dlg::focus_control(dialog, dlg::first_tab_stop(dialog));
  }
  if (!IsWindow(dialog)) return false;
  dlg::update_default_button(dialog, GetFocus());
  return true;
}

}  // namespace

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM init) {
  if (!t) return nullptr;
  register_dialog_class();
  DialogCreation creation = creation_for(*t, proc);
  RECT frame = dialog_frame(*t, owner, creation.base_units);
  const char* cls = t->window_class.is_none() || t->window_class.is_ordinal ? WC_DIALOG : t->window_class.text.c_str();
  HWND dialog = CreateWindowEx(t->ex_style, cls, t->caption.c_str(), t->style & ~WS_VISIBLE, frame.left, frame.top,
                               frame.right - frame.left, frame.bottom - frame.top, owner, nullptr, instance, &creation);
  if (!dialog) {
    // The font is still ours unless the window took it over before it failed.
    if (creation.owns_font) DeleteObject(creation.font);
    return nullptr;
  }
  if (!create_controls(dialog, *t, instance, creation.font, creation.base_units)) {
    DestroyWindow(dialog);
    return nullptr;
  }
  if (!initialize_dialog(dialog, init)) return nullptr;
  if (t->style & WS_VISIBLE) ShowWindow(dialog, SW_SHOW);
  return IsWindow(dialog) ? dialog : nullptr;
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_id, HWND owner, DLGPROC proc, LPARAM init) {
  DialogTemplate t;
  if (!IS_INTRESOURCE(template_id) || !load_dialog_template(LOWORD(template_id), &t)) return nullptr;
  return CreateDialogIndirectParam(instance, &t, owner, proc, init);
}

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* t, HWND owner, DLGPROC proc, LPARAM init) {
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

namespace {

// WM_NCCREATE: the dialog's own data, from what CreateDialogIndirectParam handed over; the
// dialog owns the font from here on.
void make_dialog_state(HWND dialog, const CREATESTRUCT& cs) {
  auto* creation = static_cast<DialogCreation*>(cs.lpCreateParams);
  auto state = std::make_unique<DialogState>();
  if (creation) {
    state->proc = creation->proc;
    state->font = creation->font;
    state->owns_font = creation->owns_font;
    state->base_units = creation->base_units;
    creation->owns_font = false;
  }
  set_window_state(dialog, std::move(state));
}

// The messages whose answer a dialog procedure returns itself (a brush, an icon) instead of
// leaving it in DWLP_MSGRESULT.
bool answers_directly(UINT message) {
  return message == WM_QUERYDRAGICON || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

// The dialog procedure's answer to a message it handled; empty when the default handling is to
// follow. WM_INITDIALOG's answer always stands: FALSE means the procedure placed the focus.
std::optional<LRESULT> ask_dialog_proc(HWND dialog, DLGPROC proc, UINT message, WPARAM wparam, LPARAM lparam) {
  INT_PTR handled = proc(dialog, message, wparam, lparam);
  if (message == WM_INITDIALOG) return handled;
  if (!handled) return std::nullopt;
  if (answers_directly(message)) return handled;
  return GetWindowLongPtr(dialog, DWLP_MSGRESULT);
}

// WM_NEXTDLGCTL: to the control given (lparam set), or to the next or previous tab stop.
void next_dialog_control(HWND dialog, WPARAM wparam, LPARAM lparam) {
  if (lparam) dlg::focus_control(dialog, reinterpret_cast<HWND>(wparam));
  else dlg::move_by_tab(dialog, wparam != 0);
}

void set_default_id(HWND dialog, DialogState& state, int id) {
  state.default_id = id;
  dlg::update_default_button(dialog, GetFocus());
}

// What the dialog window does with a message its procedure left to it.
LRESULT default_dialog_message(HWND dialog, DialogState* state, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: return TRUE;
    case WM_SETFONT:
    case WM_GETFONT: return state ? *font_message(dialog, state->font, message, wparam, lparam) : 0;
    // Closing the window is the Cancel button's, while that is enabled.
    case WM_CLOSE: dlg::press_button(dialog, IDCANCEL); return 0;
    case WM_ACTIVATE:
      if (state) dlg::on_activate(dialog, *state, LOWORD(wparam) != WA_INACTIVE);
      return 0;
    case WM_SETFOCUS:
      if (state) dlg::on_set_focus(dialog, *state);
      return 0;
    case WM_NEXTDLGCTL: next_dialog_control(dialog, wparam, lparam); return 0;
    case DM_GETDEFID: return state ? MAKELRESULT(state->default_id, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (state) set_default_id(dialog, *state, static_cast<int>(wparam));
      return TRUE;
    case WM_GETDLGCODE: return 0;
    default: return DefWindowProc(dialog, message, wparam, lparam);
  }
}

}  // namespace

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    make_dialog_state(dialog, *reinterpret_cast<CREATESTRUCT*>(lparam));
    return DefWindowProc(dialog, message, wparam, lparam);
  }
  DialogState* state = state_of(dialog);
  if (state && state->proc) {
    std::optional<LRESULT> answer = ask_dialog_proc(dialog, state->proc, message, wparam, lparam);
    if (answer) return *answer;
    if (!IsWindow(dialog)) return 0;
  }
  return default_dialog_message(dialog, state, message, wparam, lparam);
}
