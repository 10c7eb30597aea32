// The class library's list and header wrappers over a real list view.
#include <gtest/gtest.h>

#include <string>

#include "platform/classlib/listctrl.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/plain_window.h"

namespace {

// Checks the list and header wrapper classes by calling them on a list view window and reading the
// results back through the same wrappers. Each test starts from the fixture's empty report-view
// list with two columns of 150, then adds the rows it needs. The session is the first member, so
// it exists before SetUp creates windows and is destroyed after the wrapper object.
class ListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = support::make_plain_window(400, 300);
    ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(0, 0, 300, 200), CWnd::FromHandle(parent), 7));
    list.InsertColumn(0, "Property", LVCFMT_LEFT, 150);
    list.InsertColumn(1, "Value", LVCFMT_LEFT, 150, 1);
  }
  // Destroys the window explicitly while the session and the wrapper object both still exist.
  void TearDown() override { list.DestroyWindow(); }

  zelmor::HeadlessSession session;
  HWND parent = nullptr;
  CListCtrl list;
};

TEST_F(ListCtrlTest, InsertsRowsAndReadsThemBack) {
  EXPECT_EQ(list.InsertItem(0, "Plain"), 0);
  EXPECT_EQ(list.InsertItem(1, "With image", 3), 1);
  // Index 9 is past the two rows present, so the row is appended as row 2. The image argument 0
  // has no effect because the mask lacks LVIF_IMAGE.
  EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM | LVIF_STATE, 9, "Full", LVIS_SELECTED, LVIS_SELECTED, 0, 42), 2);
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemData(2), 42u);
  EXPECT_EQ(list.GetItemData(3), 0u) << "a row that is not there has no value";
  EXPECT_TRUE(list.SetItemData(0, 7));
  EXPECT_EQ(list.GetItemData(0), 7u);
  EXPECT_FALSE(list.SetItemData(5, 7));

  const std::string long_text(1000, 'x');
  EXPECT_TRUE(list.SetItemText(1, 1, long_text.c_str()));
  EXPECT_EQ(std::string(list.GetItemText(1, 1)), long_text);
  EXPECT_EQ(std::string(list.GetItemText(1, 0)), "With image");
  // Five bytes hold four characters and the terminator; the returned length leaves the terminator
  // out.
  char small[5];
  EXPECT_EQ(list.GetItemText(1, 0, small, sizeof small), 4);
  EXPECT_STREQ(small, "With");

  LVITEM it{};
  it.mask = LVIF_IMAGE;
  it.iItem = 1;
  ASSERT_TRUE(list.GetItem(&it));
  EXPECT_EQ(it.iImage, 3);
}

TEST_F(ListCtrlTest, WalksTheSelectedRows) {
  for (int i = 0; i < 5; ++i) list.InsertItem(i, "Row");
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<int> seen;
  // GetNextSelectedItem returns the row at pos and moves pos on to the next selected one; a null
  // pos ends the loop.
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) seen.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  // Row -1 stands for all rows, so one call clears the whole selection.
  list.SetItemState(-1, 0, LVIS_SELECTED);
  EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
}

TEST_F(ListCtrlTest, ReachesTheHeaderImageListsAndRectangles) {
  list.InsertItem(0, "Row");
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  // The header is the list's child window with id 0.
  EXPECT_EQ(header->m_hWnd, list.GetDlgItem(0)->m_hWnd);
  EXPECT_EQ(header->GetItemCount(), 2);
  HDITEM item{};
  item.mask = HDI_WIDTH;
  ASSERT_TRUE(header->GetItem(1, &item));
  EXPECT_EQ(item.cxy, 150);

  CImageList images;
  ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32, 1, 1));
  EXPECT_EQ(list.SetImageList(&images, LVSIL_SMALL), nullptr);
  EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &images);
  CRect icon;
  ASSERT_TRUE(list.GetItemRect(0, &icon, LVIR_ICON));
  EXPECT_EQ(icon.Width(), 16);
  CRect value;
  ASSERT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, value));
  EXPECT_EQ(value.left, 150);
  EXPECT_EQ(list.HitTest(CPoint(value.left + 5, value.top + 2)), -1) << "without full-row selection";
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT));
  EXPECT_EQ(list.HitTest(CPoint(value.left + 5, value.top + 2)), 0);
  // Detaches the image list before the local images object is destroyed, since the list window
  // lives on until TearDown.
  list.SetImageList(nullptr, LVSIL_SMALL);
}

}  // namespace
