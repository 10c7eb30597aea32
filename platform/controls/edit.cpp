// The edit control: its window procedure, text and selection, editing and the clipboard.
// Painting and geometry are in edit_paint.cpp, keys and mouse in edit_input.cpp.
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/controls/edit_state.h"
#include "platform/gdi/gdi.h"
#include "platform/window/accessibility.h"

namespace zelmor::edit {

EditState* state_of(HWND hwnd) { return window_state_as<EditState>(hwnd); }

namespace {

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool is_space(char c) { return c == ' ' || c == '\t'; }

// The text with typed in place of the selection.
std::string with_typed(const EditState& s, std::string_view typed) {
  std::string text = s.text.substr(0, s.selection_start());
  text.append(typed);
  text.append(s.text, s.selection_end());
  return text;
}

// What of typed may go in place of the selection: cut to the text limit and, without
// ES_AUTOHSCROLL, to what fits the width. Cuts fall between characters as a user sees them;
// the longest part that fits is found by halving, so a long paste is measured a few times.
std::string_view fitting_part(EditState& s, std::string_view typed) {
  std::size_t kept = s.text.size() - (s.selection_end() - s.selection_start());
  std::size_t room = s.limit > kept ? s.limit - kept : 0;
  if (typed.empty()) return typed;
  std::vector<std::size_t> stops = cursor_stops(typed);
  auto last = std::upper_bound(stops.begin(), stops.end(), room);  // past the last stop that is in the room
  std::size_t fitting = static_cast<std::size_t>(last - stops.begin());
  if (s.style() & ES_AUTOHSCROLL) return typed.substr(0, stops[fitting - 1]);
  EditGeometry g = edit_geometry(s);
  int width = g.text_area.right - g.text_area.left - 1;
  auto fits = [&](std::size_t i) { return shown_width(s, with_typed(s, typed.substr(0, stops[i]))) <= width; };
  // Invariant: the first lo + 1 stops fit (the first is nothing at all), those from hi on do not.
  std::size_t lo = 0, hi = fitting;
  if (fits(hi - 1)) return typed.substr(0, stops[hi - 1]);
  --hi;
  while (hi - lo > 1) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (fits(mid)) lo = mid;
    else hi = mid;
  }
  return typed.substr(0, stops[lo]);
}

std::string case_converted(const EditState& s, std::string_view typed) {
  std::string out(typed);
  DWORD style = s.style();
  for (char& c : out) {
    if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Replaces the selection with text, leaving the caret after it. No notification.
void replace_selection(EditState& s, std::string_view text) {
  std::size_t start = s.selection_start();
  s.text.replace(start, s.selection_end() - start, text);
  s.caret = s.anchor = start + text.size();
  s.layout_dirty = true;
}

// After a change of the text: scroll, repaint and tell the parent.
bool changed(EditState& s) {
  scroll_caret_into_view(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  HWND hwnd = s.hwnd;
  a11y_notify(hwnd, A11yEvent::text_changed);
  return notify_parent(hwnd, EN_UPDATE) && notify_parent(hwnd, EN_CHANGE);
}

LRESULT set_text(EditState& s, LPARAM lparam) {
  s.text = lparam ? reinterpret_cast<const char*>(lparam) : "";
  s.caret = s.anchor = 0;
  s.scroll_x = 0;
  s.modified = false;
  s.layout_dirty = true;
  changed(s);
  return TRUE;
}

// Copies up to size - 1 bytes, cut between characters, and a terminating zero.
LRESULT copy_text_out(const std::string& text, std::size_t size, char* out) {
  if (!out || size == 0) return 0;
  std::size_t n = std::min(text.size(), size - 1);
  while (n > 0 && n < text.size() && is_continuation(text[n])) --n;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

LRESULT get_selection(const EditState& s, WPARAM wparam, LPARAM lparam) {
  DWORD start = static_cast<DWORD>(s.selection_start());
  DWORD end = static_cast<DWORD>(s.selection_end());
  if (wparam) *reinterpret_cast<DWORD*>(wparam) = start;
  if (lparam) *reinterpret_cast<DWORD*>(lparam) = end;
  if (start > 0xFFFF || end > 0xFFFF) return -1;
  return MAKELRESULT(start, end);
}

LRESULT set_selection(EditState& s, WPARAM wparam, LPARAM lparam) {
  auto start = static_cast<std::intptr_t>(static_cast<int>(wparam));
  auto end = static_cast<std::intptr_t>(static_cast<int>(lparam));
  if (start == -1) {
    select_range(s, s.caret, s.caret);
    return 0;
  }
  std::size_t size = s.text.size();
  std::size_t a = start < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(start), size);
  std::size_t c = end < 0 ? size : std::min<std::size_t>(static_cast<std::size_t>(end), size);
  select_range(s, snap_position(s.text, a), snap_position(s.text, c));
  return 0;
}

LRESULT replace_selection_message(EditState& s, LPARAM lparam) {
  std::string_view text = lparam ? reinterpret_cast<const char*>(lparam) : "";
  std::string_view part = fitting_part(s, text);
  replace_selection(s, part);
  if (!changed(s)) return 0;
  if (part.size() < text.size()) notify_parent(s.hwnd, EN_MAXTEXT);
  return 0;
}

LRESULT get_line(const EditState& s, WPARAM line, LPARAM lparam) {
  if (line != 0 || !lparam) return 0;
  auto* buffer = reinterpret_cast<char*>(lparam);
  WORD size = 0;
  std::memcpy(&size, buffer, sizeof size);
  std::size_t n = std::min<std::size_t>(s.text.size(), size);
  std::memcpy(buffer, s.text.data(), n);
  return static_cast<LRESULT>(n);
}

LRESULT line_length(const EditState& s, WPARAM wparam) {
  if (static_cast<int>(wparam) == -1) {
    return static_cast<LRESULT>(s.text.size() - (s.selection_end() - s.selection_start()));
  }
  return static_cast<LRESULT>(s.text.size());
}

LRESULT set_limit(EditState& s, WPARAM wparam) {
  s.limit = wparam == 0 ? kNoLimit : static_cast<std::size_t>(wparam);
  return 0;
}

LRESULT set_read_only(EditState& s, WPARAM wparam) {
  DWORD style = s.style();
  style = wparam ? (style | ES_READONLY) : (style & ~static_cast<DWORD>(ES_READONLY));
  SetWindowLong(s.hwnd, GWL_STYLE, static_cast<LONG>(style));
  InvalidateRect(s.hwnd, nullptr, TRUE);
  return TRUE;
}

// A password character makes the field a password field, as ES_PASSWORD does; 0 makes it an
// ordinary field again, whose text shows and can be copied.
LRESULT set_password_char(EditState& s, WPARAM wparam) {
  s.password_char = static_cast<char>(wparam);
  DWORD style = s.style();
  style = wparam ? (style | ES_PASSWORD) : (style & ~static_cast<DWORD>(ES_PASSWORD));
  SetWindowLong(s.hwnd, GWL_STYLE, static_cast<LONG>(style));
  s.layout_dirty = true;
  InvalidateRect(s.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT position_from_char(EditState& s, WPARAM wparam) {
  std::size_t pos = static_cast<std::size_t>(wparam);
  if (pos >= s.text.size()) return -1;
  EditGeometry g = edit_geometry(s);
  int x = g.origin_x + x_of_position(s, snap_position(s.text, pos));
  return MAKELRESULT(static_cast<WORD>(x), static_cast<WORD>(g.text_top));
}

LRESULT char_from_position(EditState& s, LPARAM lparam) {
  return static_cast<LRESULT>(position_at(s, GET_X_LPARAM(lparam)));
}

LRESULT get_rect(EditState& s, LPARAM lparam) {
  if (lparam) *reinterpret_cast<RECT*>(lparam) = edit_geometry(s).text_area;
  return 0;
}

LRESULT set_font(EditState& s, WPARAM wparam, LPARAM lparam) {
  s.font = reinterpret_cast<HFONT>(wparam);
  s.layout_dirty = true;
  scroll_caret_into_view(s);
  if (lparam) InvalidateRect(s.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT focus_changed(EditState& s, bool gained) {
  s.has_focus = gained;
  if (!gained) {
    s.dragging = false;
    // The input method ends composing for a field that lost the keyboard.
    s.composing.clear();
    s.layout_dirty = true;
  }
  InvalidateRect(s.hwnd, nullptr, TRUE);
  notify_parent(s.hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
  return 0;
}

LRESULT dialog_code(const EditState& s) {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (s.combo && IsWindow(s.combo)) code |= SendMessage(s.combo, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS;
  return code;
}

LRESULT create_state(HWND hwnd, LPARAM lparam) {
  auto state = std::make_unique<EditState>();
  state->hwnd = hwnd;
  const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
  if (cs && cs->lpszName) state->text = cs->lpszName;
  set_window_state(hwnd, std::move(state));
  return TRUE;
}

LRESULT dispatch(EditState& s, UINT message, WPARAM wparam, LPARAM lparam) {
  HWND hwnd = s.hwnd;
  switch (message) {
    case WM_SETTEXT: return set_text(s, lparam);
    case WM_GETTEXT: return copy_text_out(s.text, wparam, reinterpret_cast<char*>(lparam));
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(s.text.size());
    case WM_SETFONT: return set_font(s, wparam, lparam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT: paint_edit(s); return 0;
    case WM_SIZE:
      scroll_caret_into_view(s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_SETFOCUS: return focus_changed(s, true);
    case WM_KILLFOCUS: return focus_changed(s, false);
    case WM_GETDLGCODE: return dialog_code(s);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return on_key_down(s, message, wparam, lparam);
    case WM_CHAR: return on_char(s, wparam);
    case WM_COMPOSITION: return on_composition(s, wparam, lparam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE: return on_mouse(s, message, wparam, lparam);
    case WM_CAPTURECHANGED: s.dragging = false; return 0;
    case WM_CUT: cut_selection(s); return 0;
    case WM_COPY: copy_selection(s); return 0;
    case WM_PASTE: paste(s); return 0;
    case WM_CLEAR:
      if (s.has_selection()) user_delete(s, s.selection_start(), s.selection_end());
      return 0;
    case WM_UNDO:
    case EM_UNDO:
    case EM_CANUNDO: return FALSE;
    case EM_EMPTYUNDOBUFFER: return 0;
    case EM_GETSEL: return get_selection(s, wparam, lparam);
    case EM_SETSEL: return set_selection(s, wparam, lparam);
    case EM_SCROLLCARET:
      scroll_caret_into_view(s);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_REPLACESEL: return replace_selection_message(s, lparam);
    case EM_GETMODIFY: return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY: s.modified = wparam != 0; return 0;
    case EM_GETLINECOUNT: return 1;
    case EM_LINEINDEX: return (static_cast<int>(wparam) == 0 || static_cast<int>(wparam) == -1) ? 0 : -1;
    case EM_LINEFROMCHAR: return 0;
    case EM_LINELENGTH: return line_length(s, wparam);
    case EM_GETLINE: return get_line(s, wparam, lparam);
    case EM_LIMITTEXT: return set_limit(s, wparam);
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s.limit);
    case EM_SETREADONLY: return set_read_only(s, wparam);
    case EM_SETPASSWORDCHAR: return set_password_char(s, wparam);
    case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(s.password_char);
    case EM_POSFROMCHAR: return position_from_char(s, wparam);
    case EM_CHARFROMPOS: return char_from_position(s, lparam);
    case EM_GETRECT: return get_rect(s, lparam);
    default: return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

LRESULT edit_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    create_state(hwnd, lparam);
    return DefWindowProc(hwnd, message, wparam, lparam);
  }
  EditState* s = state_of(hwnd);
  if (!s) return DefWindowProc(hwnd, message, wparam, lparam);
  return dispatch(*s, message, wparam, lparam);
}

}  // namespace

std::string utf8_of(std::uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

std::size_t snap_position(const std::string& text, std::size_t pos) {
  pos = std::min(pos, text.size());
  while (pos > 0 && pos < text.size() && is_continuation(text[pos])) --pos;
  return pos;
}

// A word is a run of characters other than spaces; the spaces after a word belong to it when
// moving by words, as the classic edit moves.
std::size_t word_start(const std::string& text, std::size_t pos) {
  pos = std::min(pos, text.size());
  while (pos > 0 && is_space(text[pos - 1])) --pos;
  while (pos > 0 && !is_space(text[pos - 1])) --pos;
  return pos;
}

std::size_t word_end(const std::string& text, std::size_t pos) {
  while (pos < text.size() && !is_space(text[pos])) ++pos;
  while (pos < text.size() && is_space(text[pos])) ++pos;
  return pos;
}

bool is_read_only(const EditState& s) { return (s.style() & ES_READONLY) != 0; }

bool notify_parent(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (parent) {
    SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
  }
  return IsWindow(hwnd) != FALSE;
}

bool user_replace_selection(EditState& s, std::string_view typed) {
  if (is_read_only(s)) {
    MessageBeep(0);
    return true;
  }
  std::string converted = case_converted(s, typed);
  std::string_view part = fitting_part(s, converted);
  if (part.empty() && !s.has_selection()) {
    if (!typed.empty()) return notify_parent(s.hwnd, EN_MAXTEXT);
    return true;
  }
  replace_selection(s, part);
  s.modified = true;
  if (!changed(s)) return false;
  if (part.size() < converted.size()) return notify_parent(s.hwnd, EN_MAXTEXT);
  return true;
}

bool user_delete(EditState& s, std::size_t from, std::size_t to) {
  if (is_read_only(s)) {
    MessageBeep(0);
    return true;
  }
  if (from >= to) return true;
  s.anchor = from;
  s.caret = to;
  replace_selection(s, {});
  s.modified = true;
  return changed(s);
}

void move_caret(EditState& s, std::size_t pos, bool extend) {
  s.caret = snap_position(s.text, pos);
  if (!extend) s.anchor = s.caret;
  // A composition is shown at the caret, so the shown text changes with it.
  if (!s.composing.empty()) s.layout_dirty = true;
  scroll_caret_into_view(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  a11y_notify(s.hwnd, A11yEvent::caret_moved);
}

void select_range(EditState& s, std::size_t anchor, std::size_t caret) {
  s.anchor = anchor;
  move_caret(s, caret, true);
}

bool copy_selection(EditState& s) {
  if (!s.has_selection() || (s.style() & ES_PASSWORD)) return true;
  set_clipboard_text(s.text.substr(s.selection_start(), s.selection_end() - s.selection_start()));
  return true;
}

bool cut_selection(EditState& s) {
  if (!s.has_selection() || (s.style() & ES_PASSWORD) || is_read_only(s)) return true;
  copy_selection(s);
  return user_delete(s, s.selection_start(), s.selection_end());
}

// Pastes the clipboard's first line; a single-line edit has no room for the rest.
bool paste(EditState& s) {
  std::string text = clipboard_text();
  std::size_t line_end = text.find_first_of("\r\n");
  if (line_end != std::string::npos) text.resize(line_end);
  if (text.empty()) return true;
  return user_replace_selection(s, text);
}

}  // namespace zelmor::edit

namespace zelmor {

void register_edit_class() {
  register_control_class("Edit", &edit::edit_proc, CS_DBLCLKS, LoadCursor(nullptr, IDC_IBEAM));
}

void set_edit_combo_box(HWND edit, HWND combo) {
  if (edit::EditState* s = edit::state_of(edit)) s->combo = combo;
}

}  // namespace zelmor
