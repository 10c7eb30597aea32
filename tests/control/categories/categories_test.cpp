// Category rows head the rows after them; collapsing hides those rows with their values kept,
// by click on the glyph, keys, or calls, and a category row is never edited.
#include <string>
#include <vector>

#include "tests/support/list_fixture.h"

namespace {

using zelmor::kShift;

class CategoriesTest : public OptionsListTest {
 protected:
  void SetUp() override {
    OptionsListTest::SetUp();
    add_rows();
  }
  void add_rows() {
    ctrl_->SetItemCategory(add_row("General"));
    ctrl_->AttachEditBox(add_row("Name", "Alice"), RUNTIME_CLASS(CountingEdit), 0);
    ctrl_->AttachEditBox(add_row("Size", "12"), RUNTIME_CLASS(CountingEdit), 0);
    ctrl_->SetItemCategory(add_row("Look"));
    ctrl_->AttachEditBox(add_row("Colour", "Red"), RUNTIME_CLASS(CountingEdit), 0);
    ctrl_->AttachEditBox(add_row("Width", "120"), RUNTIME_CLASS(CountingEdit), 0);
    session_->pump();
  }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (int i = 0; i < ctrl_->GetItemCount(); ++i) out.push_back(ctrl_->GetItemText(i, 0).str());
    return out;
  }
  void press(UINT vk, unsigned modifiers = zelmor::kNoModifiers) {
    ctrl_->SetFocus();
    session_->key(vk, modifiers).pump();
  }
  POINT glyph_point(int row) {
    CRect label;
    ctrl_->GetItemRect(row, &label, LVIR_LABEL);
    return POINT{label.left + 4 + (label.Height() - 8) / 2, (label.top + label.bottom) / 2};
  }
  const std::vector<std::string> all_{"General", "Name", "Size", "Look", "Colour", "Width"};
  const std::vector<std::string> general_closed_{"General", "Look", "Colour", "Width"};
};

TEST_F(CategoriesTest, CollapsingHidesTheCategorysRowsAndKeepsTheirValues) {
  EXPECT_TRUE(ctrl_->IsCategory(0));
  EXPECT_FALSE(ctrl_->IsCategory(1));
  ASSERT_TRUE(ctrl_->ExpandCategory(0, FALSE));
  EXPECT_EQ(labels(), general_closed_);
  EXPECT_FALSE(ctrl_->IsCategoryExpanded(0));
  EXPECT_TRUE(ctrl_->ExpandCategory(0, TRUE));
  EXPECT_EQ(labels(), all_);
  EXPECT_EQ(value_text(1), "Alice");
  EXPECT_EQ(value_text(2), "12");
  EXPECT_FALSE(ctrl_->ExpandCategory(1, FALSE));  // not a category
  ctrl_->ExpandAllCategories(FALSE);
  EXPECT_EQ(labels(), (std::vector<std::string>{"General", "Look"}));
  ctrl_->ExpandAllCategories(TRUE);
  EXPECT_EQ(labels(), all_);
}

TEST_F(CategoriesTest, KeysOnACategoryRowCollapseAndExpandIt) {
  struct Step {
    UINT key;
    unsigned modifiers;
    std::vector<std::string> shown;
  };
  const std::vector<std::string> both_closed{"General", "Look"};
  const Step steps[] = {
      {VK_LEFT, 0, general_closed_},      {VK_RIGHT, 0, all_},  {VK_SUBTRACT, 0, general_closed_}, {VK_ADD, 0, all_},
      {VK_OEM_MINUS, 0, general_closed_}, {0xBB, kShift, all_},  // + on the main block
      {VK_LEFT, 0, general_closed_},
  };
  click_row(0);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    press(s.key, s.modifiers);
    EXPECT_EQ(labels(), s.shown);
    EXPECT_EQ(selected_rows(), std::vector<int>{0});
  }
  ctrl_->ExpandCategory(1, FALSE);  // Look, second while General is collapsed
  ASSERT_EQ(labels(), both_closed);
  press(VK_MULTIPLY);
  EXPECT_EQ(labels(), all_);
}

TEST_F(CategoriesTest, ArrowKeysOnOtherRowsKeepTheirClassicMeaning) {
  click_row(1);
  press(VK_LEFT);
  EXPECT_EQ(labels(), all_);
  press(VK_DOWN);
  EXPECT_EQ(selected_rows(), std::vector<int>{2});
}

TEST_F(CategoriesTest, AClickOnTheGlyphTogglesAndTheHeadingIsNeverEdited) {
  click(list(), glyph_point(0));
  EXPECT_EQ(labels(), general_closed_);
  click(list(), glyph_point(0));
  EXPECT_EQ(labels(), all_);
  click_row(3);  // the label, away from the glyph
  EXPECT_EQ(labels(), all_);
  EXPECT_EQ(ctrl_->m_pEdit, nullptr);
  EXPECT_EQ(ctrl_->m_nControlItem, -1);
  EXPECT_FALSE(ctrl_->CreateEditors(3));
}

// A collapsed category that is deleted leaves its rows under the category before it, or under
// none: they show as that one does, and are never left out of reach.
TEST_F(CategoriesTest, DeletingACollapsedCategoryShowsItsRowsWhereTheyNowBelong) {
  struct Case {
    std::vector<int> collapse;  // categories collapsed first, by row
    int deleted;                // then this category row goes
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {{0}, 0, {"Name", "Size", "Look", "Colour", "Width"}},     // no category before it
      {{3}, 3, {"General", "Name", "Size", "Colour", "Width"}},  // under an expanded one
      {{3, 0}, 1, {"General"}},                                  // under a collapsed one: hidden
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deleted);
    ctrl_->DeleteAllItems();
    ctrl_->ExpandAllCategories(TRUE);
    add_rows();
    for (int row : c.collapse) ctrl_->ExpandCategory(row, FALSE);
    ASSERT_TRUE(ctrl_->IsCategory(c.deleted));
    ctrl_->DeleteItem(c.deleted);
    EXPECT_EQ(labels(), c.shown);
    EXPECT_EQ(ctrl_->GetAllRowCount(), 5);
    ctrl_->ExpandAllCategories(TRUE);
    EXPECT_EQ(ctrl_->GetItemCount(), 5);
  }
}

// A row added after the last row shown goes after the rows a collapsed category hides there,
// so that a new category does not take them over.
TEST_F(CategoriesTest, ACategoryAddedAtTheEndLeavesTheCollapsedRowsWhereTheyWere) {
  ctrl_->ExpandCategory(3, FALSE);
  int added = ctrl_->InsertItem(ctrl_->GetItemCount(), "Extra");
  ctrl_->SetItemCategory(added);
  EXPECT_EQ(labels(), (std::vector<std::string>{"General", "Name", "Size", "Look", "Extra"}));
  ctrl_->ExpandAllCategories(TRUE);
  EXPECT_EQ(labels(), (std::vector<std::string>{"General", "Name", "Size", "Look", "Colour", "Width", "Extra"}));
}

TEST_F(CategoriesTest, TheFilterShowsACategoryWithMatchesInsideIt) {
  ctrl_->SetFilterText("col");
  EXPECT_EQ(labels(), (std::vector<std::string>{"Look", "Colour"}));
  ctrl_->SetFilterText("");
  EXPECT_EQ(labels(), all_);
  ctrl_->ExpandCategory(3, FALSE);
  ctrl_->SetFilterText("col");
  EXPECT_EQ(labels(), std::vector<std::string>{"Look"});  // collapsed: its match stays inside
  ctrl_->SetFilterText("");
  EXPECT_EQ(labels(), (std::vector<std::string>{"General", "Name", "Size", "Look"}));
}

}  // namespace
