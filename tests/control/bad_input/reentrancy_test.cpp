// The dialog, its rows and the list's font changed under live editors: while a drop-down list,
// a calendar, a modal browse dialog or the spin's repeat is live, and from inside the nested
// loops of the modal dialogs, as scripted actions of the host.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/res/resource.h"
#include "platform/controls/combobox.h"
#include "platform/controls/datetime.h"
#include "tests/control/bad_input/fixture.h"

namespace bad_input {
namespace {

void click_button_of(BadInput& t, CZelmorCtrl& list, const std::function<void(HWND, POINT)>& click) {
  (void)t;
  ASSERT_NE(list.m_pButton, nullptr);
  CRect button;
  list.m_pButton->GetClientRect(&button);
  click(list.m_pButton->m_hWnd, button.CenterPoint());
}

// How the dialog goes while something is live.
enum class End { destroy, close };

TEST_F(BadInput, DialogEndsWhileAPartOfAnEditorIsLive) {
  struct Case {
    const char* what;
    int row;
    std::function<void()> make_live;  // after the row is open
    std::function<bool()> is_live;
  };
  auto dropped = [this] { return list().m_pCombo && list().m_pCombo->SendMessage(CB_GETDROPPEDSTATE) != 0; };
  auto calendar = [this] { return list().m_pDateTime && list().m_pDateTime->SendMessage(DTM_GETMONTHCAL) != 0; };
  HWND spin = nullptr;
  auto press_spin = [&, this] {
    ASSERT_NE(list().m_pSpin, nullptr);
    spin = list().m_pSpin->m_hWnd;
    CRect r;
    ::GetClientRect(spin, &r);
    host().press_left(spin, CPoint(r.CenterPoint().x, 2));
    pump();
    host().advance(600);
    pump();
    host().advance(100);
    pump();
  };
  const Case cases[] = {
      {"drop-down list", kComboRow, [this] { key(VK_F4); }, dropped},
      {"editable combo's list", kEditableRow, [this] { key(VK_F4); }, dropped},
      {"calendar", kDateRow, [this] { key(VK_F4); }, calendar},
      {"spin repeating", kSpinRow, press_spin,
       [&, this] {
         // Held down: the spin has the mouse and has stepped more than once.
         CString text;
         if (list().m_pEdit) list().m_pEdit->GetWindowText(text);
         return ::GetCapture() == spin && atoi(text) > 43;
       }},
  };
  for (End end : {End::destroy, End::close}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (end == End::destroy ? ", destroyed" : ", closed"));
      open(c.row);
      c.make_live();
      EXPECT_TRUE(c.is_live());
      if (end == End::destroy) {
        dialog_.DestroyWindow();
      } else {
        dialog_.PostMessage(WM_CLOSE);
      }
      pump();
      // Timers that were due, and input that still arrives, find no window.
      host().advance(1000);
      pump();
      EXPECT_EQ(dialog_.GetSafeHwnd(), nullptr);
      EXPECT_TRUE(editors_closed());
      restart();
    }
  }
  EXPECT_FALSE(::IsWindow(spin));
}

// The browse dialogs run nested modal loops; the main dialog is destroyed or asked to close
// from inside them.
TEST_F(BadInput, DialogEndsInsideABrowseDialog) {
  const int rows[] = {kColourRow, kFontRow, kFileRow, kFolderRow};
  for (End end : {End::destroy, End::close}) {
    for (int row : rows) {
      SCOPED_TRACE(testing::Message() << "row " << row << (end == End::destroy ? ", destroyed" : ", closed"));
      open(row);
      HWND inner = nullptr;
      host().when_idle([&, this] {
        inner = ::GetActiveWindow();
        if (end == End::destroy) {
          dialog_.DestroyWindow();
        } else {
          dialog_.PostMessage(WM_CLOSE);
        }
      });
      // Whatever still runs is cancelled.
      host().when_idle([this] { host().key(VK_ESCAPE); });
      click_button_of(*this, list(), [this](HWND h, POINT p) { click(h, p); });
      pump();
      EXPECT_NE(inner, nullptr);
      EXPECT_EQ(dialog_.GetSafeHwnd(), nullptr);
      EXPECT_TRUE(editors_closed());
      restart();
    }
  }
}

// The main dialog runs modally and is closed from inside a browse dialog's loop: both loops end
// and the dialog answers Cancel.
TEST_F(BadInput, ClosingAModalDialogFromANestedLoop) {
  dialog_.DestroyWindow();
  pump();
  for (int row : {kColourRow, kFileRow}) {
    SCOPED_TRACE(row);
    dialog_.m_bModeless = false;
    bool opened = false;
    host().when_idle([&, this] {
      CRect rect;
      list().GetItemRect(row, &rect, LVIR_BOUNDS);
      host().advance(1000);
      host().click(list().m_hWnd, CPoint(rect.left + 20, rect.CenterPoint().y));
    });
    host().when_idle([this] { host().key(VK_RIGHT); });
    host().when_idle([&, this] {
      opened = list().m_pButton != nullptr;
      if (!opened) return;
      CRect button;
      list().m_pButton->GetClientRect(&button);
      host().advance(1000);
      host().click(list().m_pButton->m_hWnd, button.CenterPoint());
    });
    host().when_idle([this] { dialog_.PostMessage(WM_CLOSE); });
    host().when_idle([this] { host().key(VK_ESCAPE); });
    INT_PTR result = dialog_.DoModal();
    pump();
    EXPECT_TRUE(opened);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog_.GetSafeHwnd(), nullptr);
    EXPECT_EQ(host().pending_actions(), 0u);
  }
  restart();
}

// A modeless dialog object deleted while its window lives, an editor with the focus: the list
// object goes before its window, whose editors still call it as they go. Every editor object
// goes with it, and nothing is left of the list.
TEST_F(BadInput, DialogObjectDeletedBeforeItsWindow) {
  for (int row : {kEditRow, kComboRow, kEditableRow, kSpinRow, kFileRow, kDateRow, kAddressRow, kColourRow}) {
    SCOPED_TRACE(row);
    auto other = std::make_unique<ListDialog>();
    other->m_bModeless = true;
    ASSERT_TRUE(other->Create(IDD_APP_DIALOG));
    other->m_list.EnableUndo();
    ASSERT_TRUE(other->m_list.ShowDescription(TRUE));
    ASSERT_TRUE(other->m_list.ShowSearchField(TRUE));
    pump();
    CRect rect;
    other->m_list.GetItemRect(row, &rect, LVIR_BOUNDS);
    click(other->m_list.m_hWnd, CPoint(rect.left + 20, rect.CenterPoint().y));
    key(VK_RIGHT);
    ASSERT_NE(other->m_list.m_nControlItem, -1);
    HWND window = other->m_hWnd, editor = ::GetFocus();
    ASSERT_TRUE(::IsChild(other->m_list.m_hWnd, editor));
    other.reset();
    pump();
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_FALSE(::IsWindow(editor));
  }
}

// Rows inserted and deleted through the programming interface while a row is being edited.
TEST_F(BadInput, RowsChangeUnderAnOpenEditor) {
  struct Case {
    const char* what;
    std::function<void(CZelmorCtrl&)> change;
    bool stays_open;
    int edited_row_after;  // where the edited row's value is then, -1 when it is gone
    const char* value_after;
  };
  const Case cases[] = {
      {"row added at the end", [](CZelmorCtrl& l) { l.InsertItem(kRowCount, "New"); }, true, kSpinRow, "typed"},
      {"row after it deleted", [](CZelmorCtrl& l) { l.DeleteItem(kSpinRow + 1); }, true, kSpinRow, "typed"},
      {"the row itself deleted", [](CZelmorCtrl& l) { l.DeleteItem(kSpinRow); }, false, -1, nullptr},
      {"row before it deleted", [](CZelmorCtrl& l) { l.DeleteItem(kEditRow); }, false, kSpinRow - 1, "42"},
      {"every row deleted", [](CZelmorCtrl& l) { l.DeleteAllItems(); }, false, -1, nullptr},
      {"row added before it", [](CZelmorCtrl& l) { l.InsertItem(0, "New"); }, false, kSpinRow + 1, "typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(kSpinRow);
    ASSERT_NE(list().m_pEdit, nullptr);
    list().m_pEdit->SetWindowText("typed");
    c.change(list());
    pump();
    EXPECT_EQ(!editors_closed(), c.stays_open);
    leave();
    EXPECT_TRUE(editors_closed());
    if (c.edited_row_after >= 0) {
      EXPECT_EQ(value_text(c.edited_row_after), c.value_after);
    }
    // The other rows keep their values.
    for (int i = 0; i < list().GetItemCount(); ++i) {
      CString label = list().GetItemText(i, 0);
      if (label == "Edit") {
        EXPECT_EQ(value_text(i), "alpha");
      } else if (label == "Combo") {
        EXPECT_EQ(value_text(i), "Banana");
      } else if (label == "New") {
        EXPECT_EQ(value_text(i), "");
      }
    }
    restart();
  }
}

// A row deleted while its browse dialog runs; the dialog is then confirmed or cancelled.
TEST_F(BadInput, RowDeletedWhileItsBrowseDialogRuns) {
  for (UINT answer : {VK_ESCAPE, VK_RETURN}) {
    for (int row : {kColourRow, kFileRow}) {
      SCOPED_TRACE(testing::Message() << "row " << row << (answer == VK_RETURN ? ", OK" : ", cancel"));
      open(row);
      host().when_idle([&, this] { list().DeleteItem(row); });
      host().when_idle([&, this] { host().key(answer); });
      host().when_idle([this] { host().key(VK_ESCAPE); });
      click_button_of(*this, list(), [this](HWND h, POINT p) { click(h, p); });
      pump();
      EXPECT_EQ(list().GetItemCount(), kRowCount - 1);
      leave();
      EXPECT_TRUE(editors_closed());
      EXPECT_EQ(value_text(kEditRow), "alpha");
      restart();
    }
  }
}

// The list's font changes while an editor is open, also from inside a browse dialog's loop:
// the row keeps what was typed, and the next editors take the new font.
TEST_F(BadInput, ListFontChangesWhileEditing) {
  LOGFONT lf{};
  lf.lfHeight = -20;
  std::strcpy(lf.lfFaceName, "Serif");
  for (int row : {kEditRow, kFileRow}) {
    SCOPED_TRACE(row);
    {
      CFont font;
      ASSERT_TRUE(font.CreateFontIndirect(&lf));
      open(row);
      ASSERT_NE(list().m_pEdit, nullptr);
      list().m_pEdit->SetWindowText("typed");
      if (row == kFileRow) {
        host().when_idle([&, this] { list().SetFont(&font); });
        host().when_idle([this] { host().key(VK_ESCAPE); });
        click_button_of(*this, list(), [this](HWND h, POINT p) { click(h, p); });
      } else {
        list().SetFont(&font);
      }
      pump();
      // The rows took the new font's height, so the editors no longer lay over their cell: the
      // row was committed and they closed, as when the list is resized. While a browse dialog
      // runs for them they stay, and close when the user leaves them.
      EXPECT_EQ(editors_closed(), row == kEditRow);
      leave();
      EXPECT_TRUE(editors_closed());
      EXPECT_EQ(value_text(row), "typed");
      open(row);
      ASSERT_NE(list().m_pEdit, nullptr);
      LOGFONT now{};
      ::GetObject(static_cast<HFONT>(list().m_Font), sizeof now, &now);
      EXPECT_EQ(now.lfHeight, -20);
      leave();
      // The application's font goes while the list still names it.
    }
    open(row);
    ASSERT_NE(list().m_pEdit, nullptr);
    leave();
    EXPECT_EQ(value_text(row), "typed");
    restart();
  }
}

}  // namespace
}  // namespace bad_input
