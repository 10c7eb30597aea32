// The dialog driven as a user would, on the headless host: Zelmor::testing gives the host,
// its synthetic input, pumping until idle and acting inside the dialog's modal loop.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editors/zelmor_edit.h"
#include "options_dialog.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"

namespace {

class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    register_example_strings();
  }
  // Runs the dialog modally; `act` runs inside its loop once it is shown.
  INT_PTR run(const std::function<void()>& act) {
    session_->when_idle(act);
    return dlg_.DoModal();
  }
  // Clicks a row's label, which selects it and opens its editors.
  void click_row(int row) {
    CRect rect;
    dlg_.m_list.GetItemRect(row, &rect, LVIR_BOUNDS);
    session_->advance(1000);  // apart in time, so that two clicks are never a double click
    session_->click(dlg_.m_list.m_hWnd, CPoint(rect.left + 20, rect.CenterPoint().y)).pump();
  }
  void click(HWND window) {
    CRect client;
    ::GetClientRect(window, &client);
    session_->click(window, client.CenterPoint()).pump();
  }
  void click_button(int id) { click(::GetDlgItem(dlg_.m_hWnd, id)); }

  zelmor::HeadlessSession session_;
  COptionsDialog dlg_;
};

TEST_F(OptionsDialogTest, TheRowsShowTheVariables) {
  run([&] {
    CZelmorCtrl& list = dlg_.m_list;
    ASSERT_EQ(list.GetItemCount(), 5);
    EXPECT_EQ(list.GetItemText(COptionsDialog::kName, 0), "Name");
    EXPECT_EQ(list.GetItemText(COptionsDialog::kName, 1), "Ada");
    EXPECT_EQ(list.GetItemText(COptionsDialog::kShape, 1), "Square");
    EXPECT_EQ(list.GetItemText(COptionsDialog::kCount, 1), "3");
    EXPECT_EQ(list.GetItemColor(COptionsDialog::kColour), RGB(0, 128, 255));
    click_button(IDCANCEL);
  });
}

TEST_F(OptionsDialogTest, EditedValuesComeBackOnOk) {
  const INT_PTR result = run([&] {
    click_row(COptionsDialog::kName);
    ASSERT_NE(dlg_.m_list.m_pEdit, nullptr);
    click(dlg_.m_list.m_pEdit->m_hWnd);
    session_->key(VK_END).type(" Lovelace").pump();

    click_row(COptionsDialog::kShape);
    ASSERT_NE(dlg_.m_list.m_pCombo, nullptr);
    click(dlg_.m_list.m_pCombo->m_hWnd);  // drops the list down
    session_->key(VK_DOWN).key(VK_RETURN).pump();

    click_row(COptionsDialog::kCount);
    ASSERT_NE(dlg_.m_list.m_pSpin, nullptr);
    CRect spin;
    dlg_.m_list.m_pSpin->GetClientRect(&spin);
    session_->click(dlg_.m_list.m_pSpin->m_hWnd, CPoint(spin.CenterPoint().x, 2)).pump();  // up

    click_button(IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg_.values_text(), "name=Ada Lovelace\nshape=Triangle\ncount=4\ncolour=#0080ff\ndate=2024-05-17\n");
}

TEST_F(OptionsDialogTest, CancelKeepsTheVariables) {
  const INT_PTR result = run([&] {
    click_row(COptionsDialog::kName);
    click(dlg_.m_list.m_pEdit->m_hWnd);
    session_->type("xyz").pump();
    click_button(IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg_.m_name, "Ada");
}

TEST_F(OptionsDialogTest, Screenshot) {
  // The headless host keeps every window's pixels: save the dialog as a picture.
  const std::string path = ::testing::TempDir() + "options_dialog.png";
  run([&] {
    EXPECT_TRUE(session_->save_png(dlg_.m_hWnd, path));
    click_button(IDCANCEL);
  });
}

}  // namespace
