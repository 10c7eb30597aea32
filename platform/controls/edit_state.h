// The edit control's own data and the functions its source files share: state and geometry
// (edit.cpp, edit_paint.cpp), keys and mouse (edit_input.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/controls/edit_text.h"
#include "platform/gdi/text_line.h"
#include "platform/window/manager.h"

namespace zelmor::edit {

// Room between the client area's left and right edges and the text.
constexpr int kMargin = 2;
// The limit of input before EM_LIMITTEXT, and what EM_LIMITTEXT 0 sets.
constexpr std::size_t kDefaultLimit = 30000;
constexpr std::size_t kNoLimit = 0x7FFFFFFE;

struct EditState : WindowState {
  HWND hwnd = nullptr;
  std::string text;        // UTF-8
  std::size_t caret = 0;   // byte position of the caret, the moving end of the selection
  std::size_t anchor = 0;  // the other end; equal to caret when nothing is selected
  int scroll_x = 0;        // pixels of text scrolled off to the left
  std::size_t limit = kDefaultLimit;
  HFONT font = nullptr;  // null: DEFAULT_GUI_FONT
  char password_char = '*';
  bool has_focus = false;
  bool dragging = false;  // the left button went down in the edit and is still held
  bool modified = false;
  HWND combo = nullptr;  // the combo box this edit is the field of, or null

  // The input method's composition: shown underlined at the caret, not part of text, until
  // the input method ends it (and types what it composed) or the edit loses the focus.
  std::string composing;
  std::size_t composing_cursor = 0;  // byte offset into composing

  // The shown text laid out: the text, one password character per character for
  // ES_PASSWORD, with the composition at the caret; and the positions between the text's
  // characters as a user sees them (stops: byte offsets, 0 and text.size() included).
  // Derived from text, font, password character, composition and, while composing, the
  // caret; rebuilt by ensure_layout when layout_dirty, so once per change.
  TextLine line;
  std::vector<std::size_t> stops;
  int line_height = 0;
  bool layout_dirty = true;

  std::size_t selection_start() const { return caret < anchor ? caret : anchor; }
  std::size_t selection_end() const { return caret < anchor ? anchor : caret; }
  bool has_selection() const { return caret != anchor; }
  DWORD style() const { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }
};

EditState* state_of(HWND hwnd);

// Word boundaries for Ctrl+Left, Ctrl+Right and the double click.
std::size_t word_start(const std::string& text, std::size_t pos);
std::size_t word_end(const std::string& text, std::size_t pos);

// Geometry (edit_paint.cpp). Painting and hit testing both use these.
struct EditGeometry {
  RECT client{};
  RECT text_area{};  // client less the margins
  int origin_x = 0;  // client x of the text's first boundary
  int text_top = 0;  // client y of the line's top
};
void ensure_layout(EditState& s);
EditGeometry edit_geometry(EditState& s);
// Width in pixels that text would take as shown (password characters included).
int shown_width(EditState& s, std::string_view text);
// The x of a position of the text, from the shown text's start; with a composition, the
// caret's x is that of the composition's cursor.
int x_of_position(EditState& s, std::size_t pos);
int x_of_caret(EditState& s);
// The stop nearest to a client x.
std::size_t position_at(EditState& s, int client_x);
// Stops around pos: the next one after it, the one before it, and pos itself when it is one
// or else the stop before (at_or_before) or after it (at_or_after).
std::size_t next_stop(EditState& s, std::size_t pos);
std::size_t previous_stop(EditState& s, std::size_t pos);
std::size_t stop_at_or_before(EditState& s, std::size_t pos);
std::size_t stop_at_or_after(EditState& s, std::size_t pos);
void scroll_caret_into_view(EditState& s);
void paint_edit(EditState& s);

// Editing (edit.cpp). Each change by the user goes through user_replace_selection or
// user_delete, which refuse it for a read-only edit, mark the edit modified, repaint and send
// EN_UPDATE and EN_CHANGE. They answer false when the edit was destroyed by a notification.
bool user_replace_selection(EditState& s, std::string_view typed);
bool user_delete(EditState& s, std::size_t from, std::size_t to);
// Caret moves: puts the caret at pos (keeping the anchor when extending), scrolls and repaints.
void move_caret(EditState& s, std::size_t pos, bool extend);
void select_range(EditState& s, std::size_t anchor, std::size_t caret);
bool is_read_only(const EditState& s);
// Sends a notification to the parent; false when that destroyed the edit.
bool notify_parent(HWND hwnd, WORD code);

// The clipboard is the window manager's (zelmor::clipboard_text and set_clipboard_text).
bool copy_selection(EditState& s);
bool cut_selection(EditState& s);
bool paste(EditState& s);

// Input (edit_input.cpp).
LRESULT on_key_down(EditState& s, UINT message, WPARAM vk, LPARAM flags);
LRESULT on_char(EditState& s, WPARAM code_point);
LRESULT on_mouse(EditState& s, UINT message, WPARAM keys, LPARAM point);
// WM_COMPOSITION: shows the input method's composition at the caret.
LRESULT on_composition(EditState& s, WPARAM cursor, LPARAM text);

}  // namespace zelmor::edit
