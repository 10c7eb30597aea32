/// \file
/// Dialog templates in their binary form: the classic layout and the extended one.
///
/// A template is a header (styles, position and size in dialog units, menu, window class,
/// caption and, with DS_SETFONT, the font) followed by one record per control in tab order.
/// Texts are little-endian UTF-16 in the bytes and UTF-8 here. Every control record starts on a
/// four-byte boundary counted from the start of the template.
///
/// Classic layout: DWORD style, DWORD extended style, WORD control count, short x, y, cx, cy,
/// menu, class, caption, then with DS_SETFONT a WORD point size and the face. A control is DWORD
/// style, DWORD extended style, short x, y, cx, cy, WORD id, class, title, WORD creation data
/// size and that many bytes.
///
/// Extended layout: WORD version 1, WORD signature 0xFFFF, DWORD help id, DWORD extended style,
/// DWORD style, WORD control count, short x, y, cx, cy, menu, class, caption, then with
/// DS_SETFONT a WORD point size, WORD weight, BYTE italic, BYTE character set and the face. A
/// control is DWORD help id, DWORD extended style, DWORD style, short x, y, cx, cy, DWORD id,
/// class, title, WORD creation data size and that many bytes.
///
/// Menu, class and a control's title are each a name or a number: a single 0x0000 for none,
/// 0xFFFF followed by the number, or a NUL-terminated text. A control's class is always one of
/// the last two; the numbers 0x0080 to 0x0085 are the predefined classes Button, Edit, Static,
/// ListBox, ScrollBar and ComboBox.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/types.h"

namespace zelmor {

/// A name in a template that may also be given as a number (a resource id, a class ordinal).
struct TemplateName {
  std::string text;  ///< UTF-8; meaningful when is_ordinal is false
  WORD ordinal = 0;  ///< meaningful when is_ordinal is true
  bool is_ordinal = false;

  static TemplateName number(WORD value) { return TemplateName{{}, value, true}; }
  /// True for the "none" form: no number and no text.
  bool is_none() const { return !is_ordinal && text.empty(); }
  bool operator==(const TemplateName&) const = default;
};

/// One control of a template.
struct DialogItemTemplate {
  DWORD help_id = 0;  ///< extended layout only; the classic one reads as 0
  DWORD ex_style = 0;
  DWORD style = 0;
  short x = 0;  ///< position and size in dialog units
  short y = 0;
  short cx = 0;
  short cy = 0;
  /// The control id. The classic layout stores 16 bits, read sign-extended, so a label's -1
  /// reads as -1 in both layouts.
  int id = 0;
  /// The window class: "Button", "Edit", "Static", "ListBox", "ScrollBar" or "ComboBox" for the
  /// predefined classes (written back as their numbers), or any other class name.
  std::string class_name;
  TemplateName title;  ///< a text, or a number such as an icon's resource id
  std::vector<BYTE> creation_data;

  bool operator==(const DialogItemTemplate&) const = default;
};

struct DialogTemplate {
  bool extended = false;  ///< which layout the bytes use, or are to use
  DWORD help_id = 0;      ///< extended layout only
  DWORD ex_style = 0;
  DWORD style = 0;
  short x = 0;  ///< position and size in dialog units
  short y = 0;
  short cx = 0;
  short cy = 0;
  TemplateName menu;
  TemplateName window_class;  ///< none: the dialog manager's own class
  std::string caption;
  /// The font, present in the bytes when style has DS_SETFONT. Weight, italic and character set
  /// exist only in the extended layout; the classic one reads them as 0.
  WORD point_size = 0;
  WORD weight = 0;
  BYTE italic = 0;
  BYTE charset = 0;
  std::string face;
  std::vector<DialogItemTemplate> items;  ///< in template order, which is the tab order

  bool has_font() const;
  bool operator==(const DialogTemplate&) const = default;
};

/// Reads a template of either layout. Answers false, with *out unspecified, when the bytes are
/// truncated or malformed (an unknown version, a class number that names no predefined class,
/// a text that is not valid UTF-16); never reads beyond size bytes. When error is given it
/// receives a sentence saying what was wrong and where. Bytes after the last control are
/// ignored.
bool read_dialog_template(const BYTE* bytes, size_t size, DialogTemplate* out, std::string* error = nullptr);

/// Writes t in the layout that t.extended names. Fields the classic layout has no room for
/// (help ids, font weight, italic, character set) are dropped; a classic control id keeps its
/// low 16 bits. Nothing is written after the last control.
std::vector<BYTE> write_dialog_template(const DialogTemplate& t);

/// The class name of a predefined class number (0x0080 "Button" to 0x0085 "ComboBox"), or null.
const char* predefined_class_name(WORD ordinal);
/// The number of a predefined class name, compared without regard to case; 0 for other names.
WORD predefined_class_ordinal(const std::string& name);

/// Pieces for templates laid out in code. dialog_item is one control in dialog units, with
/// WS_CHILD | WS_VISIBLE added to style; add_dialog_item appends one to t. dialog_frame is a
/// modal dialog's frame: popup, caption, system menu, the 8-point "MS Shell Dlg" font.
DialogItemTemplate dialog_item(const char* class_name, const char* title, int id, DWORD style, short x, short y,
                               short cx, short cy);
void add_dialog_item(DialogTemplate* t, const char* class_name, const char* title, int id, DWORD style, int x, int y,
                     int cx, int cy);
DialogTemplate dialog_frame(const std::string& caption, short cx, short cy);

/// Looks up dialog template id in the program's resources and reads it; false when there is no
/// such resource or it does not read.
bool load_dialog_template(UINT id, DialogTemplate* out, std::string* error = nullptr);

}  // namespace zelmor
