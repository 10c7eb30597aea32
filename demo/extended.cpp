#include "demo/extended.h"

#include <cstring>
#include <algorithm>
#include <iterator>
#include <string>

namespace {

struct Category {
  int first_row;
  const char* heading;
};

constexpr Category kCategories[] = {
    {0, "About you"}, {3, "Files and folders"}, {5, "Appearance"},
    {9, "Shoes"},     {11, "Dates and addresses"}, {14, "More"},
};

constexpr const char* kDescriptions[] = {
    "Type your first name.",
    "Choose a day of the week from the list.",
    "A number: type it, or use the arrows beside it.",
    "Type a file's path, or pick the file with the button.",
    "Type a folder's path, or pick the folder with the button.",
    "Pick a colour with the button; the swatch shows it.",
    "Pick a font with the button.",
    "Choose a font's name from the list.",
    "True or False.",
    "Pick your shoe size in a dialog of its own.",
    "Choose your shoe size from the list, or pick it in a dialog.",
    "Pick a date.",
    "Pick a time of day.",
    "Type an address of four numbers, 0 to 255 each.",
    "Each change here restyles this row's two cells at random.",
    "Choose a first name from the list, or type another.",
};

}  // namespace

bool extended_requested(const char* command_line) {
  std::string line = command_line ? command_line : "";
  for (std::size_t start = 0; start <= line.size();) {
    std::size_t end = std::min(line.find(' ', start), line.size());
    if (line.compare(start, end - start, "--extended") == 0) return true;
    start = end + 1;
  }
  return false;
}

const char* category_before_row(int sample_row) {
  for (const Category& c : kCategories) {
    if (c.first_row == sample_row) return c.heading;
  }
  return nullptr;
}

const char* description_of_row(int sample_row) {
  if (sample_row < 0 || sample_row >= static_cast<int>(std::size(kDescriptions))) return "";
  return kDescriptions[sample_row];
}

void turn_extensions_on(CZelmorCtrl& list) {
  list.EnableUndo();
  list.ShowSearchField(TRUE);
  list.ShowDescription(TRUE);
  // The first option is selected, so that its description shows, and the shoes are folded.
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (list.IsCategory(row) && list.GetItemText(row, 0) == "Shoes") list.ExpandCategory(row, FALSE);
  }
}

void show_every_row(CZelmorCtrl& list) {
  list.SetFilterText("");
  list.ExpandAllCategories(TRUE);
}
