// The edit control's keys, typed characters and mouse.
#include <iterator>
#include <string>
#include <utility>

#include "platform/controls/edit_state.h"

namespace zelmor::edit {

namespace {

struct KeyContext {
  EditState& s;
  bool shift;
};

void caret_left(KeyContext& k) {
  EditState& s = k.s;
  if (s.has_selection() && !k.shift) return move_caret(s, s.selection_start(), false);
  move_caret(s, previous_stop(s, s.caret), k.shift);
}

void caret_right(KeyContext& k) {
  EditState& s = k.s;
  if (s.has_selection() && !k.shift) return move_caret(s, s.selection_end(), false);
  move_caret(s, next_stop(s, s.caret), k.shift);
}

void caret_word_left(KeyContext& k) {
  move_caret(k.s, stop_at_or_before(k.s, word_start(k.s.text, k.s.caret)), k.shift);
}
void caret_word_right(KeyContext& k) { move_caret(k.s, stop_at_or_after(k.s, word_end(k.s.text, k.s.caret)), k.shift); }
void caret_home(KeyContext& k) { move_caret(k.s, 0, k.shift); }
void caret_end(KeyContext& k) { move_caret(k.s, k.s.text.size(), k.shift); }
void select_all(KeyContext& k) { select_range(k.s, 0, k.s.text.size()); }
void copy(KeyContext& k) { copy_selection(k.s); }
void cut(KeyContext& k) { cut_selection(k.s); }
void paste_clipboard(KeyContext& k) { paste(k.s); }

void delete_forward(KeyContext& k) {
  EditState& s = k.s;
  if (s.has_selection()) user_delete(s, s.selection_start(), s.selection_end());
  else user_delete(s, s.caret, next_stop(s, s.caret));
}

void delete_backward(EditState& s) {
  if (s.has_selection()) user_delete(s, s.selection_start(), s.selection_end());
  else user_delete(s, previous_stop(s, s.caret), s.caret);
}

// Modifiers of a binding: Ctrl and Shift must be held exactly as given, except that a binding
// marked extends takes Shift either way and extends the selection with it.
enum : unsigned { kPlain = 0, kShiftHeld = 1, kCtrlHeld = 2, kExtends = 4 };

struct KeyBinding {
  UINT vk;
  unsigned modifiers;
  void (*action)(KeyContext&);
};

constexpr KeyBinding kKeyBindings[] = {
    {VK_LEFT, kExtends, caret_left},
    {VK_RIGHT, kExtends, caret_right},
    {VK_LEFT, kCtrlHeld | kExtends, caret_word_left},
    {VK_RIGHT, kCtrlHeld | kExtends, caret_word_right},
    {VK_HOME, kExtends, caret_home},
    {VK_END, kExtends, caret_end},
    {VK_HOME, kCtrlHeld | kExtends, caret_home},
    {VK_END, kCtrlHeld | kExtends, caret_end},
    {VK_DELETE, kPlain, delete_forward},
    {VK_DELETE, kShiftHeld, cut},
    {VK_INSERT, kCtrlHeld, copy},
    {VK_INSERT, kShiftHeld, paste_clipboard},
    {'A', kCtrlHeld, select_all},
    {'C', kCtrlHeld, copy},
    {'X', kCtrlHeld, cut},
    {'V', kCtrlHeld, paste_clipboard},
};

bool is_held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

const KeyBinding* find_binding(UINT vk, bool ctrl, bool shift) {
  for (const KeyBinding& b : kKeyBindings) {
    if (b.vk != vk || ((b.modifiers & kCtrlHeld) != 0) != ctrl) continue;
    if (!(b.modifiers & kExtends) && ((b.modifiers & kShiftHeld) != 0) != shift) continue;
    return &b;
  }
  return nullptr;
}

// Keys that belong to the combo box when the edit is its field.
bool is_combo_key(UINT message, WPARAM vk) {
  if (message == WM_SYSKEYDOWN) return vk == VK_UP || vk == VK_DOWN;
  return vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_F4 || vk == VK_RETURN ||
         vk == VK_ESCAPE;
}

bool is_insertable(std::uint32_t cp) {
  return cp >= 0x20 && cp != 0x7F && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

LRESULT button_down(EditState& s, WPARAM keys, int x, bool double_click) {
  HWND hwnd = s.hwnd;
  if (GetFocus() != hwnd) {
    SetFocus(hwnd);
    if (!IsWindow(hwnd) || GetFocus() != hwnd) return 0;
  }
  std::size_t pos = position_at(s, x);
  if (double_click) {
    select_range(s, stop_at_or_before(s, word_start(s.text, next_stop(s, pos))),
                 stop_at_or_after(s, word_end(s.text, pos)));
    return 0;
  }
  move_caret(s, pos, (keys & MK_SHIFT) != 0);
  s.dragging = true;
  SetCapture(hwnd);
  return 0;
}

}  // namespace

LRESULT on_key_down(EditState& s, UINT message, WPARAM vk, LPARAM flags) {
  if (s.combo && is_combo_key(message, vk)) return SendMessage(s.combo, message, vk, flags);
  if (message == WM_SYSKEYDOWN) return DefWindowProc(s.hwnd, message, vk, flags);
  const KeyBinding* binding = find_binding(static_cast<UINT>(vk), is_held(VK_CONTROL), is_held(VK_SHIFT));
  if (!binding) return 0;
  KeyContext context{s, is_held(VK_SHIFT)};
  binding->action(context);
  return 0;
}

// Backspace deletes; other control characters (Tab, Enter, Escape) are not inserted in a
// single-line edit.
LRESULT on_char(EditState& s, WPARAM code_point) {
  auto cp = static_cast<std::uint32_t>(code_point);
  if (cp == 8) {
    delete_backward(s);
    return 0;
  }
  if (!is_insertable(cp)) return 0;
  if ((s.style() & ES_NUMBER) && !(cp >= '0' && cp <= '9')) {
    MessageBeep(0);
    return 0;
  }
  // Typed text is what the input method composed: the composition has done its work, even
  // from an input method that does not end it first.
  if (!s.composing.empty()) {
    s.composing.clear();
    s.layout_dirty = true;
  }
  user_replace_selection(s, utf8_of(cp));
  return 0;
}

// The composition replaces the one shown before; an empty one ends composing. A read-only
// edit takes none, as it takes no typing.
LRESULT on_composition(EditState& s, WPARAM cursor, LPARAM text) {
  std::string composing = text && !is_read_only(s) ? reinterpret_cast<const char*>(text) : "";
  if (composing.empty() && s.composing.empty()) return 0;
  s.composing = std::move(composing);
  s.composing_cursor = snap_position(s.composing, static_cast<std::size_t>(cursor));
  s.layout_dirty = true;
  scroll_caret_into_view(s);
  InvalidateRect(s.hwnd, nullptr, TRUE);
  return 0;
}

LRESULT on_mouse(EditState& s, UINT message, WPARAM keys, LPARAM point) {
  int x = GET_X_LPARAM(point);
  switch (message) {
    case WM_LBUTTONDOWN: return button_down(s, keys, x, false);
    case WM_LBUTTONDBLCLK: return button_down(s, keys, x, true);
    case WM_MOUSEMOVE:
      if (s.dragging) move_caret(s, position_at(s, x), true);
      return 0;
    case WM_LBUTTONUP:
      if (s.dragging) {
        s.dragging = false;
        ReleaseCapture();
      }
      return 0;
    default: return 0;
  }
}

}  // namespace zelmor::edit
