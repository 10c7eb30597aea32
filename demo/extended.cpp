/*
 * Supplies what the extended page adds to the sample rows: the switch that asks for it, the
 * headings and help texts, and the setup of the list's features. The two lookups take a row's
 * place among the samples, while the functions that take the list work with its actual rows,
 * headings included. turn_extensions_on runs after the rows are loaded, and show_every_row before
 * values are read back by index.
 */
#include "demo/extended.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

struct Category {
  int first_row;
  const char* heading;
};

// The first_row numbers count sample rows, not list rows. A sample inserted into the dialog's
// table moves each later start by one.
constexpr Category kCategories[] = {
    {0, "About you"}, {3, "Files and folders"},    {5, "Appearance"},
    {9, "Shoes"},     {11, "Dates and addresses"}, {14, "More"},
};

constexpr char kCaption[] = "Example Zelmor control: search in the field below; Ctrl+Z undoes, Ctrl+Y redoes";

// One text per sample row, in the order of the dialog's table; the two have to change together.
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

// Matches whole words between spaces, so "--extendedx" does not count. A missing space gives npos,
// which min turns into the line's end. An empty or null line is tested once as an empty word and
// answers false.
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

namespace {

// The dialog's caption over the list names what the page adds, the search field first, which
// it stands over: the field has no words of its own.
void caption_the_search(CZelmorCtrl& list) {
  // The caption is found by its exact text among the dialog's children, so changing that text in
  // the dialog means changing it here.
  HWND dialog = ::GetParent(list.m_hWnd);
  for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    char text[64] = "";
    ::GetWindowText(child, text, sizeof text);
    if (std::strcmp(text, "Example Zelmor control") != 0) continue;
    CRect caption, field;
    ::GetWindowRect(child, &caption);
    list.GetWindowRect(&field);
    // Window rectangles are in screen coordinates, but a child is placed in its parent's client
    // coordinates.
    POINT at{caption.left, caption.top};
    ::ScreenToClient(dialog, &at);
    ::SetWindowPos(child, nullptr, at.x, at.y, field.Width(), caption.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowText(child, kCaption);
    return;
  }
}

}  // namespace

void turn_extensions_on(CZelmorCtrl& list) {
  list.EnableUndo();
  list.ShowSearchField(TRUE);
  list.ShowDescription(TRUE);
  caption_the_search(list);
  // The list is shorter now and scrolls: the value column ends at its right edge again.
  CRect client;
  list.GetClientRect(&client);
  // With 300 pixels of client width and a first column of 120, the value column gets 180; it never
  // goes below 40.
  list.SetColumnWidth(1, std::max(40, client.Width() - list.GetColumnWidth(0)));
  // The first option is selected, so that its description shows, and the shoes are folded.
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The count is read afresh on each pass, because folding a category takes rows out of the list.
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (list.IsCategory(row) && list.GetItemText(row, 0) == "Shoes") list.ExpandCategory(row, FALSE);
  }
}

void show_every_row(CZelmorCtrl& list) {
  list.SetFilterText("");
  list.ExpandAllCategories(TRUE);
}
