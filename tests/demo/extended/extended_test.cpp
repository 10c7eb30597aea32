// The extended page of the demonstration, as a user works it: three rows edited, all three
// undone and one redone, a search typed and cleared, a category folded and opened, and OK
// reading back what the rows hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/app_dlg.h"
#include "demo/res/resources.h"
#include "editors/zelmor_edit.h"
#include "platform/classlib/edit.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"

namespace {

using zelmor::kCtrl;

class ExtendedPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    InitCommonControls();
    dlg_.m_bExtended = true;
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  CZelmorCtrl& list() { return dlg_.m_ctrlOptions; }

  void click_row(int row) {
    CRect r;
    ASSERT_TRUE(list().GetItemRect(row, &r, LVIR_LABEL));
    host().advance(1000).click(list().m_hWnd, r.CenterPoint()).pump();
  }
  void click_glyph(int row) {
    CRect r;
    ASSERT_TRUE(list().GetItemRect(row, &r, LVIR_LABEL));
    host().advance(1000).click(list().m_hWnd, CPoint(r.left + 4 + (r.Height() - 8) / 2, r.CenterPoint().y)).pump();
  }
  // Opens a row's edit box, types a new value over the old one and leaves for the next row.
  void type_into_row(int row, const char* text) {
    click_row(row);
    ASSERT_NE(list().m_pEdit, nullptr);
    list().m_pEdit->SetFocus();
    list().m_pEdit->SendMessage(EM_SETSEL, 0, -1);
    host().type(text).pump();
    click_row(row + 1);
  }
  void list_key(UINT vk, unsigned modifiers = zelmor::kNoModifiers) {
    list().SetFocus();
    host().key(vk, modifiers).pump();
  }
  std::string value(int row) { return list().GetItemText(row, 1).str(); }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (int i = 0; i < list().GetItemCount(); ++i) out.push_back(list().GetItemText(i, 0).str());
    return out;
  }

  zelmor::HeadlessSession session_;
  CAppDlg dlg_;
};

TEST_F(ExtendedPageTest, EditUndoRedoFilterAndFoldThenOkReadsTheRows) {
  std::string first_before, rating_before, file_before;
  host().when_idle([&] {
    const int first = dlg_.m_nFirstNameItem, rating = dlg_.m_nRatingItem, file = dlg_.m_nFileItem;
    ASSERT_TRUE(list().IsCategory(0));
    first_before = value(first);
    rating_before = value(rating);
    file_before = value(file);
    std::size_t all_rows = labels().size();

    type_into_row(first, "Ann");
    type_into_row(rating, "7");
    type_into_row(file, "/tmp/a.txt");
    EXPECT_EQ(value(first), "Ann");
    EXPECT_EQ(value(rating), "7");
    EXPECT_EQ(value(file), "/tmp/a.txt");

    for (int i = 0; i < 3; ++i) list_key('Z', kCtrl);
    EXPECT_EQ(value(first), first_before);
    EXPECT_EQ(value(rating), rating_before);
    EXPECT_EQ(value(file), file_before);
    list_key('Y', kCtrl);
    EXPECT_EQ(value(first), "Ann");
    EXPECT_EQ(value(rating), rating_before);
    EXPECT_EQ(list().GetItemDescription(first).str(), "Type your first name.");

    // A search typed into the field above the list, then erased.
    CWnd* field = list().GetSearchField();
    ASSERT_NE(field, nullptr);
    field->SetFocus();
    host().type("font").pump();
    EXPECT_EQ(labels(), (std::vector<std::string>{"Appearance", "A Font selector", "A Font Name combo", "More",
                                                  "Should cause the item fonts to change wildly"}));
    for (int i = 0; i < 4; ++i) host().key(VK_BACK).pump();
    EXPECT_EQ(labels().size(), all_rows);
    EXPECT_EQ(value(first), "Ann");

    // The first category folded and opened by its glyph.
    click_glyph(0);
    ASSERT_GE(labels().size(), 2u);
    EXPECT_EQ(labels()[1], "Files and folders");
    click_glyph(0);
    ASSERT_GE(labels().size(), 2u);
    EXPECT_EQ(labels()[1], "Your First Name");

    // Folded again and filtered when OK is pressed: the read-back still finds every row.
    click_glyph(0);
    list().SetFilterText("Date");
    HWND ok = ::GetDlgItem(dlg_.m_hWnd, IDOK);
    CRect r;
    ::GetClientRect(ok, &r);
    host().click(ok, r.CenterPoint());
  });
  ASSERT_EQ(dlg_.DoModal(), IDOK);
  EXPECT_EQ(dlg_.m_strFirstName.str(), "Ann");
  EXPECT_EQ(dlg_.m_strRating.str(), rating_before);
}

}  // namespace
