// The state of the options list's optional features (undo and redo, the search filter,
// categories, the description line). The control makes it the first time a program turns one
// of them on; a list that uses none of them has none and pays one pointer test.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "control/item_data.h"
#include "platform/base/cstring.h"
#include "platform/classlib/wnd.h"

// The companion windows sit in the list's parent, above and below the list.
namespace zelmor_companion {
constexpr int kLeastHeight = 16;  // the list and the description pane keep at least this height
// A window's rectangle in its parent's client coordinates.
CRect rect_in_parent(CWnd& window);
void move_to(CWnd& window, const CRect& rect);
}  // namespace zelmor_companion

// Everything a commit can change in one row: the value text and every typed value.
struct ZelmorRowValue {
  CString text;
  COLORREF color = 0;
  LOGFONT font{};
  SYSTEMTIME date{};
  DWORD ip = 0;
  DWORD opaque = 0;
  bool operator==(const ZelmorRowValue& other) const;
};

// One committed change; the record is the row's identity, whatever index the row has now.
struct ZelmorUndoStep {
  CZelmorItemData* record = nullptr;
  ZelmorRowValue before;
  ZelmorRowValue after;
};

struct ZelmorUndoState {
  bool enabled = false;
  std::size_t max_steps = 100;
  std::deque<ZelmorUndoStep> undo;
  std::vector<ZelmorUndoStep> redo;
  // The row of the commit or program change under way, and its value before it.
  CZelmorItemData* pending_record = nullptr;
  ZelmorRowValue pending_before;
  bool replaying = false;  // set while an undo or redo writes a row: that is no new step
};

// One row of the whole list while some rows are hidden: the list view then shows only the
// rows that pass, and these keep every row's texts and record.
struct ZelmorHiddenRow {
  CString label;
  CString value;
  int image = -1;
  UINT state = 0;
  CZelmorItemData* record = nullptr;
};

struct ZelmorRowsState {
  CString filter;                     // empty: no filter
  CString lowered_filter;             // the filter in lower case
  bool active = false;                // rows holds the whole list
  std::vector<ZelmorHiddenRow> rows;  // every row, in order, while active
  std::vector<std::size_t> shown;     // for each list view row, its index in rows
  bool detaching = false;             // set while the list view rows are taken away
};

struct ZelmorCategoryState {
  std::unordered_set<CZelmorItemData*> categories;
  std::unordered_set<CZelmorItemData*> collapsed;
};

struct CZelmorExtensions {
  ZelmorUndoState undo;
  ZelmorRowsState rows;
  ZelmorCategoryState categories;
  std::unordered_map<CZelmorItemData*, CString> descriptions;
  std::unique_ptr<CWnd> search_field;
  std::unique_ptr<CWnd> description;  // the pane under the list
  std::unique_ptr<CWnd> splitter;     // the bar between the list and the pane
};
