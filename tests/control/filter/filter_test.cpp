// The search filter hides the rows that do not match without losing them, and clearing it
// gives back the list as it was, selection included.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "tests/support/list_fixture.h"

namespace {

class FilterTest : public OptionsListTest {
 protected:
  void SetUp() override {
    OptionsListTest::SetUp();
    const char* rows[][2] = {{"Name", "Alice"}, {"Colour", "Red"}, {"Size", "12"}, {"Width", "120"}, {"Notes", ""}};
    for (auto& r : rows) ctrl_->AttachEditBox(add_row(r[0], r[1]), RUNTIME_CLASS(CountingEdit), 0);
    add_row("Plain", "no record");
    session_->pump();
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (int i = 0; i < ctrl_->GetItemCount(); ++i) out.push_back(ctrl_->GetItemText(i, 0).str());
    return out;
  }
  const std::vector<std::string> all_{"Name", "Colour", "Size", "Width", "Notes", "Plain"};
};

TEST_F(FilterTest, RowsWhoseLabelOrValueHoldTheTextStay) {
  struct Case {
    const char* filter;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"al", {"Name"}},  // the value, in any case
      {"12", {"Size", "Width"}},
      {"WID", {"Width"}},     // the label, in any case
      {"record", {"Plain"}},  // a row without a record
      {"zzz", {}},
      {"", {"Name", "Colour", "Size", "Width", "Notes", "Plain"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    ctrl_->SetFilterText(c.filter);
    EXPECT_EQ(labels(), c.shown);
    EXPECT_EQ(ctrl_->GetAllRowCount(), 6);
    for (int i = 0; i < ctrl_->GetItemCount(); ++i) EXPECT_EQ(ctrl_->IsFilterMatch(i), *c.filter != 0);
  }
}

TEST_F(FilterTest, ClearingRestoresOrderValuesRecordsAndSelection) {
  std::vector<CZelmorItemData*> records;
  for (int i = 0; i < 6; ++i) records.push_back(record(i));
  click_row(1);  // Colour, which the filter hides
  ctrl_->SetFilterText("12");
  ASSERT_EQ(labels(), (std::vector<std::string>{"Size", "Width"}));
  EXPECT_TRUE(selected_rows().empty());
  // A value edited while filtered is kept.
  click_row(1);
  ctrl_->m_pEdit->SetWindowText("1200");
  click_row(0);
  ctrl_->SetFilterText("");
  EXPECT_EQ(labels(), all_);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(record(i), records[static_cast<std::size_t>(i)]);
  EXPECT_EQ(value_text(3), "1200");
  EXPECT_EQ(value_text(0), "Alice");
  EXPECT_EQ(selected_rows(), (std::vector<int>{1, 2}));  // Colour from before, Size from the click
}

TEST_F(FilterTest, RowsAddedAndDeletedWhileFilteredKeepTheirPlace) {
  ctrl_->SetFilterText("12");
  ctrl_->DeleteItem(0);                       // Size
  int added = ctrl_->InsertItem(1, "Depth");  // after Width
  ctrl_->SetItemText(added, 1, "7");
  ctrl_->SetFilterText("");
  EXPECT_EQ(labels(), (std::vector<std::string>{"Name", "Colour", "Width", "Depth", "Notes", "Plain"}));
}

TEST_F(FilterTest, DeletingEveryRowWhileFilteredDeletesTheHiddenRowsToo) {
  ctrl_->SetFilterText("12");
  ctrl_->DeleteAllItems();
  EXPECT_EQ(ctrl_->GetAllRowCount(), 0);
  ctrl_->SetFilterText("");
  EXPECT_EQ(ctrl_->GetItemCount(), 0);
  add_row("After", "12");
  ctrl_->SetFilterText("12");
  EXPECT_EQ(labels(), std::vector<std::string>{"After"});
}

TEST_F(FilterTest, UndoOfAHiddenRowShowsItAgain) {
  ctrl_->EnableUndo();
  ctrl_->BeginUndoableChange(1);
  ctrl_->SetEditText(1, "Blue");
  ctrl_->EndUndoableChange();
  ctrl_->SetFilterText("12");
  ASSERT_TRUE(ctrl_->Undo());
  EXPECT_EQ(ctrl_->GetFilterText(), "");
  EXPECT_EQ(labels(), all_);
  EXPECT_EQ(value_text(1), "Red");
  EXPECT_EQ(selected_rows(), std::vector<int>{1});
}

TEST_F(FilterTest, TheSearchFieldFiltersAsTheUserTypes) {
  CRect before;
  ctrl_->GetWindowRect(&before);
  ASSERT_TRUE(ctrl_->ShowSearchField(TRUE));
  CWnd* field = ctrl_->GetSearchField();
  ASSERT_NE(field, nullptr);
  CRect field_rect, list_rect;
  field->GetWindowRect(&field_rect);
  ctrl_->GetWindowRect(&list_rect);
  EXPECT_EQ(field_rect.top, before.top);
  EXPECT_EQ(list_rect.top, field_rect.bottom);
  EXPECT_EQ(list_rect.bottom, before.bottom);
  EXPECT_EQ(::GetWindow(field->m_hWnd, GW_HWNDNEXT), list()) << "the field comes before the list in the tab order";
  field->SetFocus();
  session_->type("wi").pump();
  EXPECT_EQ(labels(), std::vector<std::string>{"Width"});
  session_->key(VK_BACK).key(VK_BACK).pump();
  EXPECT_EQ(labels(), all_);
  session_->type("zz").pump();
  ASSERT_TRUE(ctrl_->ShowSearchField(FALSE));
  EXPECT_EQ(ctrl_->GetSearchField(), nullptr);
  ctrl_->GetWindowRect(&list_rect);
  EXPECT_EQ(list_rect, before);
  EXPECT_EQ(labels(), all_);
}

// The list's parent, watched in front of its window object: the row notifications it hears.
std::vector<UINT> g_row_notices;
WNDPROC g_parent_proc = nullptr;
LRESULT watching_parent(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NOTIFY) {
    UINT code = reinterpret_cast<NMHDR*>(lparam)->code;
    if (code == LVN_DELETEITEM || code == LVN_DELETEALLITEMS || code == LVN_INSERTITEM) g_row_notices.push_back(code);
  }
  return CallWindowProc(g_parent_proc, hwnd, message, wparam, lparam);
}

// Hidden rows are not deleted: a program that frees its own data of a row on LVN_DELETEITEM
// must not hear of a row deleted, nor of one inserted when it shows again.
TEST_F(FilterTest, HidingAndShowingRowsTellsTheParentOfNoRowDeletedOrInserted) {
  g_row_notices.clear();
  g_parent_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(parent_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watching_parent)));
  for (const char* filter : {"12", "120", "zzz", ""}) {
    SCOPED_TRACE(filter);
    ctrl_->SetFilterText(filter);
    EXPECT_TRUE(g_row_notices.empty());
  }
  EXPECT_EQ(labels(), all_);
  // Rows really added and deleted are still reported.
  ctrl_->DeleteItem(0);
  add_row("Added");
  EXPECT_EQ(g_row_notices, (std::vector<UINT>{LVN_DELETEITEM, LVN_INSERTITEM}));
  SetWindowLongPtr(parent_.m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_parent_proc));
}

// The field shows the filter whoever sets it: the program, or an undo that shows a hidden row.
TEST_F(FilterTest, TheSearchFieldShowsTheFilterTheProgramSets) {
  ASSERT_TRUE(ctrl_->ShowSearchField(TRUE));
  CWnd* field = ctrl_->GetSearchField();
  auto field_text = [field] {
    CString text;
    field->GetWindowText(text);
    return text.str();
  };
  ctrl_->SetFilterText("12");
  EXPECT_EQ(field_text(), "12");
  EXPECT_EQ(labels(), (std::vector<std::string>{"Size", "Width"}));
  ctrl_->EnableUndo();
  ctrl_->SetFilterText("");
  ctrl_->BeginUndoableChange(1);
  ctrl_->SetEditText(1, "Blue");
  ctrl_->EndUndoableChange();
  ctrl_->SetFilterText("12");
  ASSERT_TRUE(ctrl_->Undo());
  EXPECT_EQ(field_text(), "");
  EXPECT_EQ(labels(), all_);
}

// Hidden rows' records are freed with the list (the sanitizer build sees a leak otherwise).
TEST_F(FilterTest, AListDestroyedWhileFilteredFreesItsHiddenRows) {
  ctrl_->SetFilterText("12");
  ctrl_->DestroyWindow();
  SUCCEED();
}

// The filter was of the rows that went with the window: a list object given a new window (a
// dialog object run again) starts unfiltered, and the same filter set again filters its rows.
TEST_F(FilterTest, AListObjectGivenANewWindowStartsUnfiltered) {
  ctrl_->SetFilterText("12");
  ctrl_->DestroyWindow();
  session_->pump();
  HWND hwnd = CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10, 320, 300,
                             parent_.m_hWnd, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
  ASSERT_TRUE(ctrl_->SubclassWindow(hwnd));
  add_row("Size", "12");
  add_row("Name", "Alice");
  EXPECT_EQ(ctrl_->GetFilterText(), "");
  ctrl_->SetFilterText("12");
  EXPECT_EQ(labels(), std::vector<std::string>{"Size"});
}

TEST_F(FilterTest, TypeAheadStillSelectsAmongTheRowsShown) {
  ctrl_->SetFilterText("e");  // Name, Colour, Size, Notes
  ctrl_->SetFocus();
  session_->type("s").pump();
  EXPECT_EQ(selected_rows(), std::vector<int>{2});
  EXPECT_EQ(ctrl_->GetItemText(2, 0).str(), "Size");
}

// A run of one colour along a line of a cell, in list client coordinates.
struct ColourRun {
  int left = 0, right = 0, y = -1;
  int length() const { return right - left; }
};

class FilterPaintTest : public FilterTest {
 protected:
  CRect cell(int row, int column) {
    CRect r;
    ctrl_->GetSubItemRect(row, column, LVIR_BOUNDS, r);
    if (column == 0) ctrl_->GetItemRect(row, &r, LVIR_LABEL);
    return r;
  }
  COLORREF pixel(int x, int y) { return session_->pixel(list(), POINT{x, y}); }
  // The longest run of the colour on any line of the cell.
  ColourRun longest_run(const CRect& r, COLORREF colour) {
    ColourRun best;
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right;) {
        int start = x;
        while (x < r.right && pixel(x, y) == colour) ++x;
        if (x - start > best.length()) best = ColourRun{start, x, y};
        x = std::max(x, start + 1);
      }
    }
    return best;
  }
  // Pixels nearer the ink than the band inside the marked band: the lines of the run's
  // columns that begin or end in the band's colour.
  int inked_in_band(const ColourRun& run, const CRect& r, COLORREF band, COLORREF ink) {
    auto distance = [](COLORREF a, COLORREF b) {
      return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
             std::abs(GetBValue(a) - GetBValue(b));
    };
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
      if (pixel(run.left, y) != band && pixel(run.right - 1, y) != band) continue;
      for (int x = run.left; x < run.right; ++x) n += distance(pixel(x, y), ink) < distance(pixel(x, y), band);
    }
    return n;
  }
  int bold_width(const std::string& text) {
    CClientDC dc(ctrl_.get());
    CFont* old = dc.SelectObject(&ctrl_->m_BoldFont);
    int width = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    dc.SelectObject(old);
    return width;
  }
};

// The matched characters of a cell wear the system highlight, and show on it in the
// highlight's text colour; in the selected row of a focused list the two colours swap.
TEST_F(FilterPaintTest, TheMatchedCharactersAreHighlighted) {
  struct Case {
    const char* filter;
    bool selected;
    // For the label and the value of the first row shown: the text before the match and the
    // match as shown, or null where nothing is marked.
    const char* before[2];
    const char* match[2];
  };
  const Case cases[] = {
      {"am", false, {"N", nullptr}, {"am", nullptr}},       // in the label
      {"lic", false, {nullptr, "A"}, {nullptr, "lic"}},     // in the value
      {"ALI", false, {nullptr, ""}, {nullptr, "Ali"}},      // in any case
      {"", false, {nullptr, nullptr}, {nullptr, nullptr}},  // no filter, nothing marked
      {"am", true, {"N", nullptr}, {"am", nullptr}},        // selected: the colours swap (the
                                                            // value's editor is open)
  };
  const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT), highlight_text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.filter) + (c.selected ? ", selected" : ""));
    ctrl_->SetFilterText(c.filter);
    if (c.selected) {
      click_row(0);
    } else {
      parent_.SetFocus();
    }
    session_->pump();
    ASSERT_EQ(ctrl_->GetItemText(0, 0).str(), "Name");
    COLORREF band = c.selected ? highlight_text : highlight, ink = c.selected ? highlight : highlight_text;
    for (int column = 0; column < 2; ++column) {
      SCOPED_TRACE(column == 0 ? "label" : "value");
      CRect r = cell(0, column);
      ColourRun run = longest_run(r, band);
      if (c.selected && column == 1) continue;
      if (!c.match[column]) {
        EXPECT_LT(run.length(), 4);
        continue;
      }
      int width = bold_width(c.match[column]);
      EXPECT_GE(run.length(), width - 2);
      EXPECT_LE(run.length(), width + 2);
      // The band starts where the match does: after the text before it, within the margin.
      int start = run.left - r.left - bold_width(c.before[column]);
      EXPECT_GE(start, 0);
      EXPECT_LE(start, 8);
      EXPECT_GT(inked_in_band(run, r, band, ink), 4) << "the matched letters show on the band";
    }
  }
}

}  // namespace
