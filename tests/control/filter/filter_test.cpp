// The search filter hides the rows that do not match without losing them, and clearing it
// gives back the list as it was, selection included.
#include <string>
#include <vector>

#include "tests/control/input_paint/fixture.h"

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
      {"al", {"Name"}},                 // the value, in any case
      {"12", {"Size", "Width"}},
      {"WID", {"Width"}},               // the label, in any case
      {"record", {"Plain"}},            // a row without a record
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

// Hidden rows' records are freed with the list (the sanitizer build sees a leak otherwise).
TEST_F(FilterTest, AListDestroyedWhileFilteredFreesItsHiddenRows) {
  ctrl_->SetFilterText("12");
  ctrl_->DestroyWindow();
  SUCCEED();
}

TEST_F(FilterTest, TypeAheadStillSelectsAmongTheRowsShown) {
  ctrl_->SetFilterText("e");  // Name, Colour, Size, Notes
  ctrl_->SetFocus();
  session_->type("s").pump();
  EXPECT_EQ(selected_rows(), std::vector<int>{2});
  EXPECT_EQ(ctrl_->GetItemText(2, 0).str(), "Size");
}

}  // namespace
