// Enter presses a dialog's OK button while the focus is still in an editor over a row, so no
// loss of focus commits the editor. The saving exchange must commit it itself: for every kind of
// editor the user types or picks a value, presses Enter, and the dialog's variable holds it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>

#include "control/zelmor_ddx.h"
#include "demo/res/resources.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "editors/zelmor_spin.h"
#include "platform/classlib/colordialog.h"
#include "platform/classlib/fontdialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog_template.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/editor_rows.h"
#include "tests/support/user_input.h"

namespace {

constexpr int kListId = 1011;

enum Row {
  kTextRow,
  kNumberRow,
  kBooleanRow,
  kFontNameRow,
  kFileRow,
  kFolderRow,
  kColourRow,
  kFontRow,
  kDateRow,
  kTimeRow,
  kAddressRow,
  kHookRow
};

// An edit whose change hook reads the dialog's variables back, as a hook that keeps other
// controls up to date would.
class ReadingEdit : public CZelmorEdit {
  DECLARE_DYNCREATE(ReadingEdit)
 public:
  static int hooks;
  void OnEditChanged() override {
    ++hooks;
    GetParent()->GetParent()->UpdateData(TRUE);
  }
};
IMPLEMENT_DYNCREATE(ReadingEdit, CZelmorEdit)
int ReadingEdit::hooks = 0;

// A dialog with an options list of every exchanged kind, OK (the default button) and Cancel.
class OptionsDialog : public CDialog {
 public:
  CZelmorCtrl list;
  CString text = "before";
  int number = 10;
  BOOL boolean = TRUE;
  CString font_name = "Times New Roman";
  CString file = "/tmp/before.txt";
  CString folder = "/tmp";
  COLORREF colour = RGB(10, 20, 30);
  LOGFONT font{};
  SYSTEMTIME date{2024, 3, 2, 5, 14, 7, 9, 0};
  SYSTEMTIME time{2024, 3, 2, 5, 14, 7, 9, 0};
  DWORD address = 0x01020304;
  CString hooked = "hook";

  OptionsDialog() { std::strcpy(font.lfFaceName, "Times New Roman"); }

 protected:
  BOOL LoadDialogTemplate(zelmor::DialogTemplate* t) override {
    *t = zelmor::dialog_frame("Options", 300, 200);
    zelmor::add_dialog_item(t, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 180, 180, 50, 14);
    zelmor::add_dialog_item(t, "Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 240, 180, 50, 14);
    zelmor::add_dialog_item(t, "SysListView32", "", kListId, WS_BORDER | WS_TABSTOP | LVS_REPORT, 4, 4, 292, 170);
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, kListId, list);
    if (!dx->m_bSaveAndValidate) make_rows();
    DDX_ZelmorEdit(dx, kListId, kTextRow, text);
    DDX_ZelmorEdit(dx, kListId, kNumberRow, number);
    DDX_ZelmorBoolean(dx, kListId, kBooleanRow, boolean);
    DDX_ZelmorCombo(dx, kListId, kFontNameRow, font_name);
    DDX_ZelmorFileEdit(dx, kListId, kFileRow, file);
    DDX_ZelmorFolderEdit(dx, kListId, kFolderRow, folder);
    DDX_ZelmorColor(dx, kListId, kColourRow, colour);
    DDX_ZelmorFont(dx, kListId, kFontRow, font);
    DDX_ZelmorDateTime(dx, kListId, kDateRow, date);
    DDX_ZelmorDateTime(dx, kListId, kTimeRow, time);
    DDX_ZelmorIPAddress(dx, kListId, kAddressRow, address);
    DDX_ZelmorEdit(dx, kListId, kHookRow, hooked);
  }

 private:
  void make_rows() {
    list.DeleteAllItems();
    const char* labels[] = {"Text",   "Number", "Boolean", "Font name", "File",    "Folder",
                            "Colour", "Font",   "Date",    "Time",      "Address", "Hook"};
    for (int i = 0; i <= kHookRow; ++i) list.InsertItem(i, labels[i]);
    using support::Kind;
    support::attach_rows(list, {{kTextRow, Kind::edit},
                                {kNumberRow, Kind::spin},
                                {kBooleanRow, Kind::boolean},
                                {kFontNameRow, Kind::font_name},
                                {kFileRow, Kind::file},
                                {kFolderRow, Kind::folder},
                                {kColourRow, Kind::colour},
                                {kFontRow, Kind::font},
                                {kDateRow, Kind::date},
                                {kTimeRow, Kind::time},
                                {kAddressRow, Kind::address}});
    list.AttachEditBox(kHookRow, RUNTIME_CLASS(ReadingEdit), 0);
  }
};

class EnterOk : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    InitCommonControls();
    ReadingEdit::hooks = 0;
  }

 public:
  zelmor::HeadlessHost& host() { return session_.host(); }
  // Runs the dialog modally; `inside` runs once it is shown and should end it.
  INT_PTR run(OptionsDialog& dlg, const std::function<void(OptionsDialog&)>& inside) {
    host().when_idle([&] { inside(dlg); });
    return dlg.DoModal();
  }
  // Clicks a row's label, which opens its editors, then moves the focus into them with Right.
  void open_row(OptionsDialog& dlg, int row) {
    CRect r;
    ASSERT_TRUE(dlg.list.GetItemRect(row, &r, LVIR_LABEL));
    host().click(dlg.list.m_hWnd, r.CenterPoint()).pump();
    ASSERT_EQ(dlg.list.m_nControlItem, row);
    host().key(VK_RIGHT).pump();
  }
  void retype(const std::string& text) { support::retype(host(), text); }
  // Once the browse dialog that the next input opens is shown, `answer` runs in it, then Enter
  // presses its OK.
  void answer_dialog(std::function<void()> answer) {
    host().when_idle([this, answer] {
      answer();
      host().key(VK_RETURN);
    });
  }
  void click_dialog_item(int id) { support::click_dialog_item(host(), id); }
  zelmor::HeadlessSession session_;
};

TEST_F(EnterOk, EnterReadsTheValueOfTheOpenEditor) {
  struct Case {
    const char* name;
    int row;
    std::function<void(EnterOk&)> edit;  // runs with the focus in the row's editor
    std::function<void(const OptionsDialog&)> check;
  };
  const Case cases[] = {
      {"edit", kTextRow, [](EnterOk& t) { t.retype("typed text"); },
       [](const OptionsDialog& d) { EXPECT_EQ(d.text, "typed text"); }},
      {"spin", kNumberRow,
       [](EnterOk& t) {
         t.host().key(VK_UP).pump();
         t.host().key(VK_UP).pump();
       },
       [](const OptionsDialog& d) { EXPECT_EQ(d.number, 12); }},
      {"boolean combo", kBooleanRow, [](EnterOk& t) { t.host().key(VK_DOWN).pump(); },
       [](const OptionsDialog& d) { EXPECT_EQ(d.boolean, FALSE); }},
      {"font name combo", kFontNameRow, [](EnterOk& t) { t.host().key(VK_HOME).pump(); },
       [](const OptionsDialog& d) {
         EXPECT_FALSE(d.font_name.IsEmpty());
         EXPECT_NE(d.font_name, "Times New Roman");
       }},
      {"file edit", kFileRow, [](EnterOk& t) { t.retype("/tmp/after.txt"); },
       [](const OptionsDialog& d) { EXPECT_EQ(d.file, "/tmp/after.txt"); }},
      {"folder edit", kFolderRow, [](EnterOk& t) { t.retype("/var/tmp"); },
       [](const OptionsDialog& d) { EXPECT_EQ(d.folder, "/var/tmp"); }},
      {"colour button", kColourRow,
       [](EnterOk& t) {
         t.answer_dialog([&t] {
           for (auto [id, text] : {std::pair{IDC_COLOR_RED, "200"}, {IDC_COLOR_GREEN, "100"}, {IDC_COLOR_BLUE, "50"}}) {
             t.click_dialog_item(id);
             t.retype(text);
           }
         });
         t.host().key(VK_SPACE).pump();  // the focus is on the button
       },
       [](const OptionsDialog& d) { EXPECT_EQ(d.colour, RGB(200, 100, 50)); }},
      {"font button", kFontRow,
       [](EnterOk& t) {
         t.answer_dialog([&t] {
           t.click_dialog_item(IDC_FONT_SIZE_EDIT);
           t.retype("20");
           t.click_dialog_item(IDC_FONT_UNDERLINE);
         });
         t.host().key(VK_SPACE).pump();
       },
       [](const OptionsDialog& d) {
         EXPECT_STREQ(d.font.lfFaceName, "Times New Roman");
         EXPECT_EQ(d.font.lfHeight, -27);
         EXPECT_EQ(d.font.lfUnderline, 1);
       }},
      {"date", kDateRow,
       [](EnterOk& t) {
         t.host().key(VK_HOME).pump();
         t.host().type("7").key(VK_RIGHT).type("14").key(VK_RIGHT).type("22").pump();
       },
       [](const OptionsDialog& d) {
         EXPECT_EQ(d.date.wYear, 2022);
         EXPECT_EQ(d.date.wMonth, 7);
         EXPECT_EQ(d.date.wDay, 14);
       }},
      {"time", kTimeRow,
       [](EnterOk& t) {
         t.host().key(VK_HOME).pump();
         t.host().type("13").key(VK_RIGHT).type("45").key(VK_RIGHT).type("30").pump();
       },
       [](const OptionsDialog& d) {
         EXPECT_EQ(d.time.wHour, 13);
         EXPECT_EQ(d.time.wMinute, 45);
         EXPECT_EQ(d.time.wSecond, 30);
       }},
      {"IP address", kAddressRow, [](EnterOk& t) { t.host().type("10.0.12.1").pump(); },
       [](const OptionsDialog& d) { EXPECT_EQ(d.address, 0x0A000C01u); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionsDialog dlg;
    bool open_at_enter = false;
    INT_PTR result = run(dlg, [&](OptionsDialog& d) {
      open_row(d, c.row);
      c.edit(*this);
      open_at_enter = d.list.m_nControlItem == c.row;
      host().key(VK_RETURN);  // left to the dialog's own loop, which runs the dialog keys
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(open_at_enter);
    c.check(dlg);
  }
}

TEST_F(EnterOk, EscapeStillCancelsWithoutReadingTheEditor) {
  OptionsDialog dlg;
  INT_PTR result = run(dlg, [&](OptionsDialog& d) {
    open_row(d, kTextRow);
    retype("typed text");
    host().key(VK_ESCAPE);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.text, "before");
}

// A saving exchange in the middle of the dialog commits the open editor once and leaves it
// open; the editor's hook may itself read the variables back without starting over.
TEST_F(EnterOk, ASavingExchangeCommitsOnceAndLeavesTheEditorOpen) {
  OptionsDialog dlg;
  INT_PTR result = run(dlg, [&](OptionsDialog& d) {
    open_row(d, kHookRow);
    retype("changed");
    EXPECT_TRUE(d.UpdateData(TRUE));
    EXPECT_EQ(d.hooked, "changed");
    EXPECT_EQ(ReadingEdit::hooks, 1);
    EXPECT_EQ(d.list.m_nControlItem, kHookRow);
    ASSERT_NE(d.list.m_pEdit, nullptr);
    EXPECT_EQ(::GetFocus(), d.list.m_pEdit->m_hWnd);
    host().type(" again").pump();
    host().key(VK_RETURN);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.hooked, "changed again");
  EXPECT_EQ(ReadingEdit::hooks, 2);
}

}  // namespace
