// The combo box: its window procedure, rows and selection, window text, focus and keys. The
// list and its popup are in combobox_list.cpp, geometry and painting in combobox_paint.cpp.
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/controls/combobox_state.h"
#include "platform/controls/controls.h"
#include "platform/controls/edit.h"
#include "platform/controls/edit_text.h"
#include "platform/window/accessibility.h"

namespace zelmor::combo {

// Runs the combo box as one window whose state is attached at WM_NCCREATE and looked up again for
// each later message, which a single dispatch routes to small handlers. The selected row, the
// highlighted row, the first visible row and the optional edit field share that state.
// Programmatic changes end in set_selection, which sends no CBN_SELCHANGE; keys and typed
// characters go through choose_by_user, which does. Parent notifications are synchronous and may
// destroy the window, so code that sends one must stop using the state when told the window is
// gone.
ComboState* state_of(HWND hwnd) { return window_state_as<ComboState>(hwnd); }

bool notify(ComboState& s, WORD code) {
  // The handle is copied first because the parent's handler may destroy the combo box, and the
  // state with it. A false result tells the caller not to touch s again.
  HWND hwnd = s.hwnd;
  if (code == CBN_SELCHANGE) a11y_notify(hwnd, A11yEvent::value_changed);
  if (code == CBN_DROPDOWN || code == CBN_CLOSEUP) a11y_notify(hwnd, A11yEvent::state_changed);
  SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
  return IsWindow(hwnd) != FALSE;
}

namespace {

// Changes the field's text without CBN_EDITCHANGE, and selects all of it.
void set_field_text(ComboState& s, const char* text) {
  if (!s.edit) return;
  // The edit field sends EN_UPDATE and EN_CHANGE while WM_SETTEXT is still running, so the flag
  // has to be up around the call for field_command to swallow them.
  s.setting_field_text = true;
  SendMessage(s.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  SendMessage(s.edit, EM_SETSEL, 0, -1);
  s.setting_field_text = false;
}

// A null text argument counts as the empty string, so the row and search functions get a valid
// pointer.
const char* text_argument(LPARAM lparam) { return lparam ? reinterpret_cast<const char*>(lparam) : ""; }

// Keeps the window at the field's height; the height it was given bounds the list.
void fit_window_to_field(ComboState& s) {
  if (s.is_simple()) return;
  RECT r;
  GetWindowRect(s.hwnd, &r);
  int wanted = window_height_for_field(s);
  // This test also ends the recursion: SetWindowPos sends WM_SIZE, on_size compares the height
  // again, finds it equal and does not resize a second time.
  if (r.bottom - r.top == wanted) return;
  SetWindowPos(s.hwnd, nullptr, 0, 0, r.right - r.left, wanted, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void place_field(ComboState& s) {
  if (!s.edit) return;
  RECT text = combo_geometry(s).text;
  MoveWindow(s.edit, text.left, text.top, text.right - text.left, text.bottom - text.top, TRUE);
}

LRESULT on_size(ComboState& s) {
  if (!s.is_simple()) {
    RECT r;
    GetWindowRect(s.hwnd, &r);
    // A height other than the field's comes from outside and is taken as the new bound of the
    // list. It must be stored before fit_window_to_field shrinks the window. Given a height of 200
    // with a wanted height of 24, list_bound becomes 200 and the window 24; the nested WM_SIZE
    // then sees 24 and leaves the 200 alone.
    if (r.bottom - r.top != window_height_for_field(s)) {
      s.list_bound = r.bottom - r.top;
      fit_window_to_field(s);
    }
  }
  place_field(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT set_font(ComboState& s, WPARAM wparam, LPARAM lparam) {
  s.font = reinterpret_cast<HFONT>(wparam);
  // The order matters: the row height comes from the font, the field height from the row height,
  // and the window, the field and the list are then fitted to those. Heights set earlier with
  // CB_SETITEMHEIGHT are replaced.
  s.row_height = listbox::row_height_for(s.hwnd, s.font);
  s.field_height = s.row_height + kFieldExtra;
  if (s.edit) SendMessage(s.edit, WM_SETFONT, wparam, lparam);
  fit_window_to_field(s);
  place_field(s);
  refit_list(s);
  if (lparam) InvalidateRect(s.hwnd, nullptr, TRUE);
  return 0;
}

// After a row went in at index (delta +1) or out of it (delta -1).
void shift_rows(ComboState& s, int index, int delta) {
  // Keeps an index on the same row as its neighbours move. With row 3 selected, inserting at 1
  // gives 4, deleting 1 gives 2, and deleting 3 itself gives -1. An index of -1 stays -1, since
  // the changed index is 0 or more.
  auto shift = [&](int& row) {
    if (delta < 0 && row == index) row = -1;
    else if (row >= index) row += delta;
  };
  shift(s.selected);
  shift(s.hot);
  // The row count has changed, so the old first row may now lie too far down for the list.
  s.top = list_layout(s).clamp_top(s.top);
  refit_list(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
}

LRESULT add_row(ComboState& s, LPARAM lparam, int index) {
  bool sorted = (s.style() & CBS_SORT) != 0;
  // An index of -2 marks CB_ADDSTRING, the one path that honours CBS_SORT. CB_INSERTSTRING puts
  // the row where it is told, even in a sorted combo box.
  int at = index == -2 ? s.rows.add(text_argument(lparam), sorted) : s.rows.insert(index, text_argument(lparam));
  if (at < 0) return CB_ERR;
  shift_rows(s, at, +1);
  return at;
}

LRESULT delete_row(ComboState& s, WPARAM wparam) {
  int index = static_cast<int>(wparam);
  if (!s.rows.remove(index)) return CB_ERR;
  shift_rows(s, index, -1);
  return s.rows.count();
}

LRESULT reset_content(ComboState& s) {
  s.rows.clear();
  // Both indices must be dropped together with the rows, or they would point at rows that no
  // longer exist.
  s.selected = s.hot = -1;
  s.top = 0;
  set_field_text(s, "");
  refit_list(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  return CB_OKAY;
}

LRESULT row_text(const ComboState& s, WPARAM wparam, LPARAM lparam) {
  const listbox::Row* row = s.rows.at(static_cast<int>(wparam));
  if (!row) return CB_ERR;
  // The message carries no buffer size, so the caller must provide the row's length plus one byte
  // for the terminator. CB_GETLBTEXTLEN comes here with a null pointer to get the length alone.
  if (lparam) std::memcpy(reinterpret_cast<char*>(lparam), row->text.c_str(), row->text.size() + 1);
  return static_cast<LRESULT>(row->text.size());
}

LRESULT set_current(ComboState& s, WPARAM wparam) {
  int index = static_cast<int>(wparam);
  set_selection(s, index);
  // An index outside the rows, such as -1, clears the selection and still answers CB_ERR, so that
  // answer does not mean nothing changed.
  return s.rows.is_row(index) ? index : CB_ERR;
}

LRESULT select_string(ComboState& s, WPARAM wparam, LPARAM lparam) {
  // When no row matches, the selection and the field's text stay as they were.
  int found = s.rows.find_prefix(static_cast<int>(wparam), text_argument(lparam));
  if (found < 0) return CB_ERR;
  set_selection(s, found);
  return found;
}

LRESULT item_data(ComboState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  listbox::Row* row = s.rows.at(static_cast<int>(wparam));
  if (!row) return CB_ERR;
  if (message == CB_GETITEMDATA) return row->data;
  row->data = lparam;
  return CB_OKAY;
}

LRESULT item_height(const ComboState& s, WPARAM wparam) {
  // Index -1 means the field. Its stored height includes kFieldExtra, which is taken off here and
  // added in set_item_height, so a height that is set reads back unchanged.
  return static_cast<int>(wparam) == -1 ? s.field_height - kFieldExtra : s.row_height;
}

LRESULT set_item_height(ComboState& s, WPARAM wparam, LPARAM lparam) {
  int height = static_cast<int>(lparam);
  if (height <= 0 || height > 255) return CB_ERR;
  if (static_cast<int>(wparam) == -1) {
    s.field_height = height + kFieldExtra;
    // Only the field's height affects the window itself; a new row height concerns just the list,
    // which is refitted in both cases.
    fit_window_to_field(s);
    place_field(s);
  } else {
    s.row_height = height;
  }
  refit_list(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  return CB_OKAY;
}

LRESULT dropped_control_rect(const ComboState& s, LPARAM lparam) {
  if (!lparam) return CB_ERR;
  RECT field, list = dropped_rect(s);
  GetWindowRect(s.hwnd, &field);
  UnionRect(reinterpret_cast<RECT*>(lparam), &field, &list);
  return TRUE;
}

LRESULT edit_selection(ComboState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!s.edit) return CB_ERR;
  if (message == CB_GETEDITSEL) return SendMessage(s.edit, EM_GETSEL, wparam, lparam);
  // Start and end arrive packed as two 16-bit halves. Going through SHORT restores the sign, so an
  // end of 0xFFFF becomes -1 and a start of 0 with it selects the whole text.
  SendMessage(s.edit, EM_SETSEL, static_cast<WPARAM>(static_cast<SHORT>(LOWORD(lparam))),
              static_cast<SHORT>(HIWORD(lparam)));
  return TRUE;
}

LRESULT limit_text(ComboState& s, WPARAM wparam) {
  if (!s.edit) return CB_ERR;
  SendMessage(s.edit, EM_LIMITTEXT, wparam, 0);
  return TRUE;
}

LRESULT show_dropdown(ComboState& s, WPARAM wparam) {
  if (wparam) open_list(s);
  else close_list(s, false);
  return TRUE;
}

LRESULT set_top_index(ComboState& s, WPARAM wparam) {
  if (!s.rows.is_row(static_cast<int>(wparam))) return CB_ERR;
  // The row asked for may not end up first: near the end of the list the value is clamped.
  s.top = list_layout(s).clamp_top(static_cast<int>(wparam));
  invalidate_list(s);
  return CB_OKAY;
}

// Window text.
LRESULT get_text(const ComboState& s, WPARAM wparam, LPARAM lparam) {
  if (s.edit) return SendMessage(s.edit, WM_GETTEXT, wparam, lparam);
  // A size of zero has to leave here, because subtracting one from it below would wrap to a huge
  // count.
  if (!lparam || wparam == 0) return 0;
  const listbox::Row* row = s.rows.at(s.selected);
  std::string text = row ? row->text : std::string();
  // One byte is kept for the terminator. The loop then backs up while the first byte left out is a
  // UTF-8 continuation byte, so no character is split. For the bytes 61 C3 A9 and a size of 3, n
  // starts at 2, A9 is a continuation byte, n drops to 1 and only the 61 is copied.
  size_t n = std::min(text.size(), static_cast<size_t>(wparam) - 1);
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(reinterpret_cast<char*>(lparam), text.data(), n);
  reinterpret_cast<char*>(lparam)[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT text_length(const ComboState& s) {
  if (s.edit) return SendMessage(s.edit, WM_GETTEXTLENGTH, 0, 0);
  const listbox::Row* row = s.rows.at(s.selected);
  return row ? static_cast<LRESULT>(row->text.size()) : 0;
}

LRESULT set_text(ComboState& s, LPARAM lparam) {
  if (s.edit) {
    // Unlike set_field_text this does not select the text, and the selected row stays as it is
    // even if the new text matches another row.
    s.setting_field_text = true;
    SendMessage(s.edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text_argument(lparam)));
    s.setting_field_text = false;
    return TRUE;
  }
  // Without a field the window text is the selected row's text, so setting it means selecting an
  // equal row. If there is none, the call fails and the selection stays.
  int found = s.rows.find_exact(-1, text_argument(lparam));
  if (found < 0) return CB_ERR;
  set_selection(s, found);
  return TRUE;
}

// Focus. The combo box, its field and its list are one place for the focus: entering it from
// outside sends CBN_SETFOCUS, leaving it for a window outside sends CBN_KILLFOCUS.
void focus_entered(ComboState& s) {
  if (s.focus_inside) return;
  // Set before the parent is told, so focus changes made by its handler do not send CBN_SETFOCUS
  // again.
  s.focus_inside = true;
  InvalidateRect(s.hwnd, nullptr, TRUE);
  notify(s, CBN_SETFOCUS);
}

void focus_left(ComboState& s, HWND gainer) {
  // Moves between the combo box, its children and the popup are not a loss of focus. A null gainer
  // counts as outside.
  if (gainer && (gainer == s.hwnd || IsChild(s.hwnd, gainer) || gainer == s.popup)) return;
  if (!s.focus_inside) return;
  s.focus_inside = false;
  InvalidateRect(s.hwnd, nullptr, TRUE);
  // The list is closed before CBN_KILLFOCUS goes out, and a false result ends the work here
  // without using s again.
  if (!close_list(s, false)) return;
  notify(s, CBN_KILLFOCUS);
}

LRESULT set_focus(ComboState& s) {
  if (s.edit) {
    // Handing the focus to the field brings two messages back: WM_KILLFOCUS, ignored because the
    // gainer is a child, and EN_SETFOCUS, which calls focus_entered. That is why focus_entered is
    // not called on this path.
    SendMessage(s.edit, EM_SETSEL, 0, -1);
    SetFocus(s.edit);
    return 0;
  }
  focus_entered(s);
  return 0;
}

LRESULT field_command(ComboState& s, WPARAM wparam, LPARAM lparam) {
  // While the field is being created s.edit is still null, so notifications it sends then go to
  // DefWindowProc and never reach the parent as CBN_ codes.
  if (reinterpret_cast<HWND>(lparam) != s.edit || !s.edit) return DefWindowProc(s.hwnd, WM_COMMAND, wparam, lparam);
  switch (HIWORD(wparam)) {
    case EN_SETFOCUS: focus_entered(s); break;
    // EN_KILLFOCUS does not say who gains the focus, so it is asked for here.
    case EN_KILLFOCUS: focus_left(s, GetFocus()); break;
    case EN_UPDATE:
      if (!s.setting_field_text) notify(s, CBN_EDITUPDATE);
      break;
    case EN_CHANGE:
      if (!s.setting_field_text) notify(s, CBN_EDITCHANGE);
      break;
    default: break;
  }
  return 0;
}

// Keys. Each binding's action moves the highlight (list open) or the selection (list closed).
struct KeyContext {
  ComboState& s;
};

// With the list open the highlight can differ from the selection, and keys continue from the
// highlight.
int current_row(const ComboState& s) { return s.dropped ? s.hot : s.selected; }
// A page is one row less than what is visible, so one row stays in view as context: 8 visible rows
// give a step of 7. The step is at least 1, so the page keys still move in a tiny list.
int page_rows(const ComboState& s) { return std::max(1, list_layout(s).visible_rows() - 1); }

// Open or closed, a key that moves changes the selection and the field's text at once, and
// the parent hears of each change; the open list's highlight follows the selection.
void go_to_row(ComboState& s, int index) {
  // With no rows the upper bound below would be -1, under the lower bound 0, which std::clamp does
  // not allow.
  if (s.rows.count() == 0) return;
  choose_by_user(s, std::clamp(index, 0, s.rows.count() - 1));
}

void key_toggle(KeyContext& k) {
  if (k.s.dropped) close_list(k.s, true);
  else open_list(k.s);
}
void key_up(KeyContext& k) { go_to_row(k.s, std::max(0, current_row(k.s) - 1)); }
// With nothing selected the current row is -1, so Down goes to row 0. On the last row the clamp in
// go_to_row keeps it there.
void key_down(KeyContext& k) { go_to_row(k.s, current_row(k.s) + 1); }
void key_page_up(KeyContext& k) { go_to_row(k.s, current_row(k.s) - page_rows(k.s)); }
void key_page_down(KeyContext& k) { go_to_row(k.s, current_row(k.s) + page_rows(k.s)); }
void key_home(KeyContext& k) { go_to_row(k.s, 0); }
void key_end(KeyContext& k) { go_to_row(k.s, k.s.rows.count() - 1); }
void key_enter(KeyContext& k) { close_list(k.s, true); }
void key_escape(KeyContext& k) { cancel_list(k.s); }

enum : unsigned { kPlain = 0, kAlt = 1, kOpenOnly = 2, kListOnly = 4 };

// kOpenOnly: only while the list is open; kListOnly: only without an edit field.
struct KeyBinding {
  UINT vk;
  unsigned flags;
  void (*action)(KeyContext&);
};

// Up and Down appear twice, told apart by kAlt: with Alt they open or close the list, without it
// they move by a row.
constexpr KeyBinding kKeyBindings[] = {
    {VK_F4, kPlain, key_toggle},       {VK_DOWN, kAlt, key_toggle},        {VK_UP, kAlt, key_toggle},
    {VK_UP, kPlain, key_up},           {VK_DOWN, kPlain, key_down},        {VK_PRIOR, kPlain, key_page_up},
    {VK_NEXT, kPlain, key_page_down},  {VK_HOME, kListOnly, key_home},     {VK_END, kListOnly, key_end},
    {VK_RETURN, kOpenOnly, key_enter}, {VK_ESCAPE, kOpenOnly, key_escape},
};

LRESULT key_down_message(ComboState& s, UINT message, WPARAM vk, LPARAM flags) {
  bool alt = message == WM_SYSKEYDOWN;
  for (const KeyBinding& b : kKeyBindings) {
    // Alt has to match in both directions. Alt+F4 therefore does not match the plain F4 entry and
    // falls through to DefWindowProc, which keeps its usual meaning.
    if (b.vk != vk || ((b.flags & kAlt) != 0) != alt) continue;
    if ((b.flags & kOpenOnly) && !s.dropped) continue;
    if ((b.flags & kListOnly) && s.edit) continue;
    KeyContext context{s};
    b.action(context);
    return 0;
  }
  return alt ? DefWindowProc(s.hwnd, message, vk, flags) : 0;
}

// Typing a character goes to the next row that begins with it.
LRESULT typed(ComboState& s, WPARAM code_point) {
  // Control characters such as Enter, Tab and Escape also arrive as WM_CHAR; their work belongs to
  // the key-down handling.
  if (s.edit || code_point < 0x20) return 0;
  int found = s.rows.find_prefix(current_row(s), edit::utf8_of(static_cast<std::uint32_t>(code_point)));
  if (found >= 0) go_to_row(s, found);
  return 0;
}

LRESULT button_down(ComboState& s, UINT message, LPARAM lparam) {
  HWND hwnd = s.hwnd;
  if (!s.focus_inside) {
    SetFocus(hwnd);
    // Taking the focus runs handlers in the parent, which may destroy the combo box; the copied
    // handle is used to find that out before s is read again.
    if (!IsWindow(hwnd)) return 0;
  }
  POINT p = point_of(lparam);
  if (s.is_simple()) return simple_list_mouse(s, message, p);
  RECT button = combo_geometry(s).button;
  // Without a field a press anywhere opens the list; with one, only a press on the arrow button
  // does.
  if (!s.edit || PtInRect(&button, p)) open_list(s);
  return 0;
}

LRESULT wheel(ComboState& s, WPARAM wparam, LPARAM lparam) {
  if (!s.dropped && !s.is_simple()) return DefWindowProc(s.hwnd, WM_MOUSEWHEEL, wparam, lparam);
  // Each notch scrolls three rows, and turning the wheel forward gives a positive delta that moves
  // up: a delta of 240 takes 6 from the first row before clamping. The selection is not changed.
  s.top = list_layout(s).clamp_top(s.top - 3 * (GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA));
  invalidate_list(s);
  return 0;
}

LRESULT enable(ComboState& s, WPARAM wparam) {
  // The field is a window of its own and would keep taking input if only the combo box were
  // disabled.
  if (s.edit) EnableWindow(s.edit, wparam ? TRUE : FALSE);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  if (!wparam) close_list(s, false);
  return 0;
}

LRESULT destroy(ComboState& s) {
  drop_list_silently(s);
  return 0;
}

void create_state(HWND hwnd, LPARAM lparam) {
  auto s = std::make_unique<ComboState>();
  s->hwnd = hwnd;
  DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // Read before the style bit is removed below, since afterwards the window no longer shows that a
  // scroll bar was asked for.
  s->scroll_bar = (style & WS_VSCROLL) != 0;
  // The scroll bar belongs to the list: the combo box's own window has none.
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL)));
  // The creation height is kept as the list's bound now, because create_field later shrinks the
  // window to the field.
  if (const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam)) s->list_bound = cs->cy;
  s->row_height = listbox::row_height_for(hwnd, nullptr);
  s->field_height = s->row_height + kFieldExtra;
  // Ownership passes to the window here, and from this point state_of finds the state. Messages
  // that arrive earlier go to DefWindowProc.
  set_window_state(hwnd, std::move(s));
}

LRESULT create_field(ComboState& s, LPARAM lparam) {
  // These kinds have no edit field, so s.edit stays null; the rest of the code tests that pointer
  // rather than the kind.
  if (s.kind() == CBS_DROPDOWNLIST || s.kind() == 0) {
    fit_window_to_field(s);
    return 0;
  }
  DWORD style = WS_CHILD | WS_VISIBLE;
  DWORD combo_style = s.style();
  if (combo_style & CBS_AUTOHSCROLL) style |= ES_AUTOHSCROLL;
  if (combo_style & CBS_UPPERCASE) style |= ES_UPPERCASE;
  if (combo_style & CBS_LOWERCASE) style |= ES_LOWERCASE;
  if (combo_style & WS_DISABLED) style |= WS_DISABLED;
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
  RECT text = combo_geometry(s).text;
  s.edit = CreateWindowEx(0, "Edit", cs ? cs->lpszName : nullptr, style, text.left, text.top, text.right - text.left,
                          text.bottom - text.top, s.hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                          nullptr, nullptr);
  // Answering -1 to WM_CREATE makes the creation of the combo box itself fail.
  if (!s.edit) return -1;
  set_edit_combo_box(s.edit, s.hwnd);
  fit_window_to_field(s);
  // The first position was computed before the window was fitted, so the field is placed again
  // with the final size.
  place_field(s);
  return 0;
}

LRESULT dispatch(ComboState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: return create_field(s, lparam);
    case WM_DESTROY: return destroy(s);
    case WM_SETTEXT: return set_text(s, lparam);
    case WM_GETTEXT: return get_text(s, wparam, lparam);
    case WM_GETTEXTLENGTH: return text_length(s);
    case WM_SETFONT: return set_font(s, wparam, lparam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    // Claims the background as erased, which leaves the drawing to paint_combo.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: paint_combo(s); return 0;
    case WM_SIZE: return on_size(s);
    case WM_SETFOCUS: return set_focus(s);
    case WM_KILLFOCUS: focus_left(s, reinterpret_cast<HWND>(wparam)); return 0;
    case WM_ENABLE: return enable(s, wparam);
    case WM_SHOWWINDOW:
      if (!wparam) close_list(s, false);
      return 0;
    case WM_CANCELMODE: close_list(s, false); return 0;
    // While the list is open all keys are claimed, so in a dialog Enter and Escape act on the list
    // instead of pressing the default or cancel button.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (s.dropped ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return key_down_message(s, message, wparam, lparam);
    case WM_CHAR: return typed(s, wparam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return button_down(s, message, lparam);
    case WM_MOUSEWHEEL: return wheel(s, wparam, lparam);
    case WM_COMMAND: return field_command(s, wparam, lparam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    // The parent chooses the colours of the field and the list as it would for its own direct
    // children.
    case WM_CTLCOLORLISTBOX: return SendMessage(GetParent(s.hwnd), message, wparam, lparam);
    case CB_ADDSTRING: return add_row(s, lparam, -2);
    case CB_INSERTSTRING: return add_row(s, lparam, static_cast<int>(wparam));
    case CB_DELETESTRING: return delete_row(s, wparam);
    case CB_RESETCONTENT: return reset_content(s);
    case CB_GETCOUNT: return s.rows.count();
    case CB_GETCURSEL: return s.selected >= 0 ? s.selected : CB_ERR;
    case CB_SETCURSEL: return set_current(s, wparam);
    case CB_GETLBTEXT: return row_text(s, wparam, lparam);
    case CB_GETLBTEXTLEN: return row_text(s, wparam, 0);
    case CB_FINDSTRING: return s.rows.find_prefix(static_cast<int>(wparam), text_argument(lparam));
    case CB_FINDSTRINGEXACT: return s.rows.find_exact(static_cast<int>(wparam), text_argument(lparam));
    case CB_SELECTSTRING: return select_string(s, wparam, lparam);
    case CB_GETITEMDATA:
    case CB_SETITEMDATA: return item_data(s, message, wparam, lparam);
    case CB_SHOWDROPDOWN: return show_dropdown(s, wparam);
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: return dropped_control_rect(s, lparam);
    case CB_GETITEMHEIGHT: return item_height(s, wparam);
    case CB_SETITEMHEIGHT: return set_item_height(s, wparam, lparam);
    case CB_GETEDITSEL:
    case CB_SETEDITSEL: return edit_selection(s, message, wparam, lparam);
    case CB_LIMITTEXT: return limit_text(s, wparam);
    case CB_GETTOPINDEX: return s.top;
    case CB_SETTOPINDEX: return set_top_index(s, wparam);
    default: return DefWindowProc(s.hwnd, message, wparam, lparam);
  }
}

LRESULT combo_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    // The state must exist before DefWindowProc runs, so that the messages following WM_NCCREATE
    // are dispatched.
    create_state(hwnd, lparam);
    return DefWindowProc(hwnd, message, wparam, lparam);
  }
  ComboState* s = state_of(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  return dispatch(*s, message, wparam, lparam);
}

}  // namespace

void show_row(ComboState& s, int index) { s.top = list_layout(s).top_showing(index); }

void set_selection(ComboState& s, int index) {
  // An index that is not a row means no selection, which also empties the field below. The parent
  // is not told; choose_by_user adds that for user actions.
  s.selected = s.rows.is_row(index) ? index : -1;
  if (s.dropped) s.hot = s.selected;
  if (s.edit) set_field_text(s, s.selected >= 0 ? s.rows.at(s.selected)->text.c_str() : "");
  show_row(s, s.selected);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  invalidate_list(s);
}

void restore_opening_value(ComboState& s) {
  set_selection(s, s.selected_at_open);
  // Comes second because set_selection overwrites the field with the row's text or empties it,
  // while the text at opening may have been typed and match no row.
  set_field_text(s, s.text_at_open.c_str());
}

bool choose_by_user(ComboState& s, int index) {
  if (!s.rows.is_row(index)) return true;
  // Compared before set_selection overwrites s.selected. Choosing the selected row again still
  // rewrites the field's text but sends nothing.
  bool changed = index != s.selected;
  set_selection(s, index);
  // False means the parent's handler destroyed the combo box and s must not be used again.
  return !changed || notify(s, CBN_SELCHANGE);
}

}  // namespace zelmor::combo

namespace zelmor {

void register_combobox_class() {
  // The edit and list classes are registered first, so that create_field can create its "Edit"
  // child as soon as a combo box exists.
  register_edit_class();
  combo::register_list_class();
  // CS_DBLCLKS turns the second of two quick presses into WM_LBUTTONDBLCLK, which dispatch treats
  // like a press and passes on to a simple combo box's list.
  register_control_class("ComboBox", &combo::combo_proc, CS_DBLCLKS);
}

}  // namespace zelmor
