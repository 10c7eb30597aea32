/*
 * Turns the text of an options file into an OptionsFile and back. Parsing keeps the lines as read
 * and notes, for each option, the index of its line; formatting replaces just those lines, so
 * comments and blank lines survive an edit. Both directions share one table of kind names.
 */
#include "options_file.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

struct KindName {
  OptionKind kind;
  const char* name;
};
// Read by kind_of and name_of alike. A new kind needs an entry here and a case in both read_value
// and value_text.
constexpr KindName kKinds[] = {
    {OptionKind::text, "text"},     {OptionKind::number, "number"}, {OptionKind::boolean, "bool"},
    {OptionKind::colour, "colour"}, {OptionKind::date, "date"},
};

bool kind_of(const std::string& name, OptionKind* kind) {
  for (const KindName& k : kKinds) {
    if (name == k.name) {
      *kind = k.kind;
      return true;
    }
  }
  return false;
}

const char* name_of(OptionKind kind) {
  for (const KindName& k : kKinds) {
    if (k.kind == kind) return k.name;
  }
  return "text";
}

// Reads the value text into the member of the option's kind; false when it is not one.
bool read_value(const std::string& value, Option* option) {
  // Catches trailing text: for "3" the scan below converts one item, for "3x" two, so comparing
  // with 1 refuses the second.
  char rest = 0;
  switch (option->kind) {
    case OptionKind::text: option->text = value.c_str(); return true;
    case OptionKind::number: return std::sscanf(value.c_str(), "%d%c", &option->number, &rest) == 1;
    case OptionKind::boolean: option->flag = value == "True"; return value == "True" || value == "False";
    case OptionKind::colour: {
      unsigned r = 0, g = 0, b = 0;
      // %2x also accepts a single digit, so "#12345" would scan as 12, 34 and 5; the length check
      // refuses it.
      if (value.size() != 7 || std::sscanf(value.c_str(), "#%2x%2x%2x%c", &r, &g, &b, &rest) != 3) return false;
      option->colour = RGB(r, g, b);
      return true;
    }
    case OptionKind::date: {
      unsigned y = 0, m = 0, d = 0;
      if (std::sscanf(value.c_str(), "%4u-%2u-%2u%c", &y, &m, &d, &rest) != 3) return false;
      if (y < 1601 || m < 1 || m > 12 || d < 1 || d > 31) return false;
      // Clears the time of day and the weekday, which the file does not hold.
      option->date = SYSTEMTIME{};
      option->date.wYear = static_cast<WORD>(y);
      option->date.wMonth = static_cast<WORD>(m);
      option->date.wDay = static_cast<WORD>(d);
      return true;
    }
  }
  return false;
}

std::string value_text(const Option& option) {
  char text[32];
  switch (option.kind) {
    case OptionKind::text: return static_cast<const char*>(option.text);
    case OptionKind::number: std::snprintf(text, sizeof text, "%d", option.number); return text;
    case OptionKind::boolean: return option.flag ? "True" : "False";
    case OptionKind::colour:
      std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(option.colour), GetGValue(option.colour),
                    GetBValue(option.colour));
      return text;
    case OptionKind::date:
      std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{option.date.wYear}, unsigned{option.date.wMonth},
                    unsigned{option.date.wDay});
      return text;
  }
  return {};
}

}  // namespace

// On failure out keeps what was read up to and including the bad line, so it is of use only when
// the result is true.
bool parse_options(const std::string& text, OptionsFile* out, std::string* error) {
  *out = OptionsFile{};
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    out->lines.push_back(line);
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    // The colon is looked for after the first '=', so a name may hold a colon and a value may hold
    // both signs: "A:b=text:x:y=z" gives the name "A:b", the kind "text" and the value "x:y=z".
    const size_t colon = equals == std::string::npos ? equals : line.find(':', equals);
    Option option;
    const std::string where = "line " + std::to_string(out->lines.size()) + ": ";
    if (colon == std::string::npos || equals == 0) {
      *error = where + "not a name=kind:value line";
      return false;
    }
    option.name = line.substr(0, equals);
    const std::string kind = line.substr(equals + 1, colon - equals - 1);
    if (!kind_of(kind, &option.kind)) {
      *error = where + "unknown kind \"" + kind + "\" (text, number, bool, colour or date)";
      return false;
    }
    if (!read_value(line.substr(colon + 1), &option)) {
      *error = where + "\"" + line.substr(colon + 1) + "\" is not a " + kind + " value";
      return false;
    }
    out->options.push_back(option);
    out->option_line.push_back(out->lines.size() - 1);
  }
  return true;
}

std::string format_options(const OptionsFile& file) {
  std::vector<std::string> lines = file.lines;
  for (size_t i = 0; i < file.options.size(); ++i) {
    const Option& option = file.options[i];
    lines[file.option_line[i]] = option.name + "=" + name_of(option.kind) + ":" + value_text(option);
  }
  std::string text;
  // Each line gets a newline, so a file whose last line had none gains one.
  for (const std::string& line : lines) text += line + "\n";
  return text;
}
