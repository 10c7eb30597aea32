// The options file: one option a line, "name=kind:value", with kind one of
//   text    any text                   Name=text:Ada
//   number  a whole number             Count=number:3
//   bool    True or False              Enabled=bool:True
//   colour  #rrggbb                    Background=colour:#0080ff
//   date    YYYY-MM-DD                 Start=date:2024-05-17
// Blank lines and lines that start with '#' are kept as they are.
#pragma once

#include <string>
#include <vector>

#include "platform/base/cstring.h"

enum class OptionKind { text, number, boolean, colour, date };

struct Option {
  std::string name;
  OptionKind kind = OptionKind::text;
  // The value, in the member its kind uses.
  CString text;
  int number = 0;
  BOOL flag = FALSE;
  COLORREF colour = 0;
  SYSTEMTIME date{};
};

struct OptionsFile {
  std::vector<std::string> lines;   // every line as read; options' lines are rewritten on save
  std::vector<Option> options;      // in file order
  std::vector<size_t> option_line;  // the line of each option
};

// Reads the text of a file. False with a message naming the line when a line is malformed.
bool parse_options(const std::string& text, OptionsFile* out, std::string* error);
// The text to write back: comment lines as they were, options with their current values.
std::string format_options(const OptionsFile& file);
