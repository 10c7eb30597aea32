// The demonstration's sample editors in the real dialog: the restyling edit box and the two
// shoe-size rows with their dialog.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "demo/app_dlg.h"
#include "demo/res/resource.h"
#include "demo/res/resources.h"
#include "demo/samples.h"
#include "platform/classlib/app.h"
#include "platform/classlib/colordialog.h"
#include "platform/classlib/filedialog.h"
#include "platform/classlib/folderpicker.h"
#include "platform/classlib/fontdialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog.h"
#include "platform/host/headless/headless_host.h"

namespace {

class SamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    InitCommonControls();
  }
  // Runs the dialog modally with one scripted step after another, each when the loop waits.
  void run(const std::vector<std::function<void()>>& steps) {
    for (const auto& step : steps) host().when_idle(step);
    host().when_idle([this] { host().close(dlg_.m_hWnd); });
    dlg_.DoModal();
  }
  void click_row(int row) {
    CRect r;
    dlg_.m_ctrlOptions.GetItemRect(row, &r, LVIR_BOUNDS);
    host().click(dlg_.m_ctrlOptions.m_hWnd, {r.left + 40, r.top + r.Height() / 2});
  }
  void click_window(HWND hwnd) {
    CRect r;
    ::GetClientRect(hwnd, &r);
    host().click(hwnd, r.CenterPoint());
  }
  // The shoe-size dialog while it runs: the active window.
  void pick_in_shoe_dialog(int radio_id) {
    HWND shoe = ::GetActiveWindow();
    ASSERT_NE(shoe, dlg_.m_hWnd);
    char title[64];
    ::GetWindowText(shoe, title, sizeof title);
    EXPECT_STREQ(title, "Shoe Editor Sample Dialog");
    click_window(::GetDlgItem(shoe, radio_id));
    click_window(::GetDlgItem(shoe, IDOK));
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  zelmor::HeadlessSession session_;
  CAppDlg dlg_;
};

TEST_F(SamplesTest, ShoeSizeKeptInTheRow) {
  int radio_checked_at_open = -1;
  run({[&] {
         click_row(dlg_.m_nShoeSizeItem);
         host().pump();
         ASSERT_NE(dlg_.m_ctrlOptions.m_pButton, nullptr);
         click_window(dlg_.m_ctrlOptions.m_pButton->m_hWnd);
       },
       [&] {
         // The dialog opens on the row's size, item data 0: Small.
         radio_checked_at_open =
             static_cast<int>(::SendMessage(::GetDlgItem(::GetActiveWindow(), IDC_SHOE_SMALL), 0x00F0, 0, 0));
         pick_in_shoe_dialog(IDC_SHOE_EXTRA_LARGE);
       },
       [&] {
         CZelmorCtrl& list = dlg_.m_ctrlOptions;
         EXPECT_EQ(list.GetItemText(dlg_.m_nShoeSizeItem, 1), "Extra Large");
         EXPECT_EQ(list.GetItemOpaque(dlg_.m_nShoeSizeItem), 3u);
         // The editors were made again: a new button over the same row.
         EXPECT_NE(list.m_pButton, nullptr);
         EXPECT_EQ(list.m_nControlItem, dlg_.m_nShoeSizeItem);
       }});
  EXPECT_EQ(radio_checked_at_open, 1);
}

TEST_F(SamplesTest, ShoeSizeKeptInTheCombo) {
  run({[&] {
         click_row(dlg_.m_nShoeSizeComboItem);
         host().pump();
         ASSERT_NE(dlg_.m_ctrlOptions.m_pCombo, nullptr);
         ASSERT_NE(dlg_.m_ctrlOptions.m_pButton, nullptr);
         EXPECT_EQ(dlg_.m_ctrlOptions.m_pCombo->SendMessage(CB_GETCURSEL), 0);  // "Small"
         click_window(dlg_.m_ctrlOptions.m_pButton->m_hWnd);
       },
       [&] {
         // While the dialog runs, the row's editors stay.
         EXPECT_NE(dlg_.m_ctrlOptions.m_pCombo, nullptr);
         pick_in_shoe_dialog(IDC_SHOE_LARGE);
       },
       [&] {
         CZelmorCtrl& list = dlg_.m_ctrlOptions;
         EXPECT_EQ(list.GetItemText(dlg_.m_nShoeSizeComboItem, 1), "Large");
         EXPECT_EQ(list.GetItemOpaque(dlg_.m_nShoeSizeComboItem), 0u);
       }});
}

TEST_F(SamplesTest, CancelledShoeDialogChangesNothing) {
  run({[&] {
         click_row(dlg_.m_nShoeSizeItem);
         host().pump();
         click_window(dlg_.m_ctrlOptions.m_pButton->m_hWnd);
       },
       [&] { click_window(::GetDlgItem(::GetActiveWindow(), IDCANCEL)); },
       [&] {
         EXPECT_EQ(dlg_.m_ctrlOptions.GetItemText(dlg_.m_nShoeSizeItem, 1), "Small");
         EXPECT_EQ(dlg_.m_ctrlOptions.GetItemOpaque(dlg_.m_nShoeSizeItem), 0u);
       }});
}

TEST_F(SamplesTest, EveryCommitOfTheWildRowRestylesItFromEightDraws) {
  // The same seed gives the same eight draws: work out what they ask for first.
  std::srand(7);
  bool flags[6];
  for (bool& f : flags) f = (std::rand() & 1) != 0;
  bool label_coloured = (std::rand() & 1) != 0;
  bool value_coloured = (std::rand() & 1) != 0;
  run({[&] {
    click_row(dlg_.m_nWildFontsItem);
    host().pump();
    std::srand(7);
    click_row(dlg_.m_nFirstNameItem);  // leaving the row commits it, unchanged
    host().pump();
    auto* record = reinterpret_cast<CZelmorItemData*>(dlg_.m_ctrlOptions.GetItemData(dlg_.m_nWildFontsItem));
    ASSERT_NE(record, nullptr);
    bool got[6] = {record->m_bBoldLabel, record->m_bItalicLabel, record->m_bUnderlineLabel,
                   record->m_bBoldValue, record->m_bItalicValue, record->m_bUnderlineValue};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], flags[i]) << i;
    EXPECT_EQ(record->m_LabelTextColor, label_coloured ? RGB(0, 0, 128) : RGB(0, 0, 0));
    EXPECT_EQ(record->m_LabelBackColor, label_coloured ? RGB(255, 0, 0) : RGB(255, 255, 255));
    EXPECT_EQ(record->m_ValueTextColor, value_coloured ? RGB(0, 128, 0) : RGB(0, 0, 0));
    EXPECT_EQ(record->m_ValueBackColor, value_coloured ? RGB(0, 0, 255) : RGB(255, 255, 255));
  }});
}

// Replaces the text of an edit field as a user would: select all, type.
void retype(zelmor::HeadlessHost& host, HWND edit, const char* text) {
  CRect r;
  ::GetClientRect(edit, &r);
  host.click(edit, r.CenterPoint());
  host.key('A', zelmor::kCtrl);
  host.type(text);
}

TEST_F(SamplesTest, ColourRowTakesTheDialogsColourAtOnce) {
  COLORREF shown = 0;
  run({[&] {
         dlg_.m_ctrlOptions.SetItemColor(dlg_.m_nColorItem, RGB(255, 0, 0));
         click_row(dlg_.m_nColorItem);
         host().pump();
         ASSERT_NE(dlg_.m_ctrlOptions.m_pButton, nullptr);
         click_window(dlg_.m_ctrlOptions.m_pButton->m_hWnd);
       },
       [&] {
         HWND colour = ::GetActiveWindow();
         // Fully open, on the row's colour.
         char red[8];
         ::GetWindowText(::GetDlgItem(colour, IDC_COLOR_RED), red, sizeof red);
         shown = static_cast<COLORREF>(std::atoi(red));
         retype(host(), ::GetDlgItem(colour, IDC_COLOR_RED), "0");
         retype(host(), ::GetDlgItem(colour, IDC_COLOR_GREEN), "128");
         retype(host(), ::GetDlgItem(colour, IDC_COLOR_BLUE), "255");
         click_window(::GetDlgItem(colour, IDOK));
       },
       [&] {
         CZelmorCtrl& list = dlg_.m_ctrlOptions;
         EXPECT_EQ(list.GetItemColor(dlg_.m_nColorItem), RGB(0, 128, 255));
         EXPECT_EQ(list.GetItemText(dlg_.m_nColorItem, 1), "&0080FF");
         ASSERT_NE(list.m_pButton, nullptr);  // made again, holding the new colour
         EXPECT_EQ(list.m_pButton->GetColor(), RGB(0, 128, 255));
       }});
  EXPECT_EQ(shown, 255u);
}

TEST_F(SamplesTest, FontRowTakesTheDialogsFace) {
  COLORREF value_colour = 0, row_colour = 0;
  run({[&] {
         auto* record = reinterpret_cast<CZelmorItemData*>(dlg_.m_ctrlOptions.GetItemData(dlg_.m_nFontItem));
         value_colour = record->m_ValueTextColor;
         row_colour = record->m_Color;
         click_row(dlg_.m_nFontItem);
         host().pump();
         ASSERT_NE(dlg_.m_ctrlOptions.m_pButton, nullptr);
         click_window(dlg_.m_ctrlOptions.m_pButton->m_hWnd);
       },
       [&] {
         HWND font = ::GetActiveWindow();
         char face[64];
         ::GetWindowText(::GetDlgItem(font, IDC_FONT_FACE_EDIT), face, sizeof face);
         EXPECT_STREQ(face, "Times New Roman");  // the row's font, from the exchange
         // The row's font has no height; the sample still shows its face.
         LOGFONT sample{};
         auto sample_font = reinterpret_cast<HFONT>(::SendDlgItemMessage(font, IDC_FONT_SAMPLE, WM_GETFONT, 0, 0));
         ASSERT_TRUE(::GetObject(sample_font, sizeof sample, &sample));
         EXPECT_STREQ(sample.lfFaceName, "Times New Roman");
         // A colour picked in the Color box is the dialog's answer, not the row's.
         host().key('C', zelmor::kAlt).type("r");
         retype(host(), ::GetDlgItem(font, IDC_FONT_FACE_EDIT), "Arial");
         retype(host(), ::GetDlgItem(font, IDC_FONT_SIZE_EDIT), "14");
         click_window(::GetDlgItem(font, IDOK));
       },
       [&] {
         CZelmorCtrl& list = dlg_.m_ctrlOptions;
         EXPECT_EQ(list.GetItemText(dlg_.m_nFontItem, 1), "Arial");
         auto* record = reinterpret_cast<CZelmorItemData*>(list.GetItemData(dlg_.m_nFontItem));
         ASSERT_NE(record, nullptr);
         EXPECT_EQ(record->m_ValueTextColor, value_colour);
         EXPECT_EQ(record->m_Color, row_colour);
         LOGFONT lf{};
         list.GetItemFont(dlg_.m_nFontItem, &lf);
         EXPECT_STREQ(lf.lfFaceName, "Arial");
         EXPECT_EQ(lf.lfHeight, -19);
       }});
}

// A fresh folder with one file in it.
std::string make_folder_with_file(const char* name) {
  char pattern[] = "/tmp/zelmor-browse-XXXXXX";
  std::string folder = mkdtemp(pattern);
  std::ofstream(folder + "/" + name) << "x";
  return folder;
}

TEST_F(SamplesTest, FileRowTakesThePathWhenTheRowIsCommitted) {
  std::string folder = make_folder_with_file("pick.txt");
  std::string file = folder + "/pick.txt";
  CString edit_text_after_dialog;
  run({[&] {
         dlg_.m_ctrlOptions.SetFileEditText(dlg_.m_nFileItem, file.c_str());
         click_row(dlg_.m_nFileItem);
         host().pump();
         ASSERT_NE(dlg_.m_ctrlOptions.m_pButton, nullptr);
         click_window(dlg_.m_ctrlOptions.m_pButton->m_hWnd);
       },
       [&] {
         HWND dialog = ::GetActiveWindow();
         char text[64];
         ::GetWindowText(dialog, text, sizeof text);
         EXPECT_STREQ(text, "Please specify a file");
         ::GetWindowText(::GetDlgItem(dialog, IDOK), text, sizeof text);
         EXPECT_STREQ(text, "OK");
         click_window(::GetDlgItem(dialog, IDOK));  // the name it opened with
       },
       [&] {
         ASSERT_NE(dlg_.m_ctrlOptions.m_pEdit, nullptr);
         dlg_.m_ctrlOptions.m_pEdit->GetWindowText(edit_text_after_dialog);
         click_row(dlg_.m_nFirstNameItem);
         host().pump();
         EXPECT_EQ(dlg_.m_ctrlOptions.GetFileEditText(dlg_.m_nFileItem), file.c_str());
       }});
  EXPECT_EQ(edit_text_after_dialog, file.c_str());
  std::remove(file.c_str());
  rmdir(folder.c_str());
}

TEST_F(SamplesTest, FolderRowOpensThePickerAtItsFolder) {
  std::string folder = make_folder_with_file("inside.txt");
  std::string path_shown;
  run({[&] {
         dlg_.m_ctrlOptions.SetFolderEditText(dlg_.m_nFolderItem, folder.c_str());
         click_row(dlg_.m_nFolderItem);
         host().pump();
         ASSERT_NE(dlg_.m_ctrlOptions.m_pButton, nullptr);
         click_window(dlg_.m_ctrlOptions.m_pButton->m_hWnd);
       },
       [&] {
         HWND picker = ::GetActiveWindow();
         char text[512];
         ::GetWindowText(::GetDlgItem(picker, kFolderPickerPath), text, sizeof text);
         path_shown = text;
         ::GetWindowText(::GetDlgItem(picker, kFolderPickerTitle), text, sizeof text);
         EXPECT_STREQ(text, "Please specify a folder");
         click_window(::GetDlgItem(picker, IDOK));
       },
       [&] {
         CString text;
         ASSERT_NE(dlg_.m_ctrlOptions.m_pEdit, nullptr);
         dlg_.m_ctrlOptions.m_pEdit->GetWindowText(text);
         EXPECT_EQ(text, folder.c_str());
       }});
  EXPECT_EQ(path_shown, folder);
  std::remove((folder + "/inside.txt").c_str());
  rmdir(folder.c_str());
}

// The shoe-size dialog alone, driven from the keyboard.
class ShoeDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    InitCommonControls();
  }
  // Opens the dialog on a size; each step runs once the loop has handled the last one's keys.
  INT_PTR run(CShoeDialog& dlg, int size, const std::vector<std::function<void(HWND)>>& steps) {
    dlg.SetShoeSize(size);
    for (const auto& step : steps) host().when_idle([step] { step(::GetActiveWindow()); });
    return dlg.DoModal();
  }
  zelmor::HeadlessHost& host() { return session_.host(); }
  zelmor::HeadlessSession session_;
};

// The focus starts on the checked size, Tab comes back to it, and the arrow keys check the
// size they reach without Space; Enter takes it.
TEST_F(ShoeDialogTest, ArrowKeysPickTheSizeAndTabReturnsToIt) {
  struct Case {
    const char* what;
    int start;
    std::vector<std::pair<UINT, unsigned>> keys;
    int chosen;
  };
  const std::pair<UINT, unsigned> down{VK_DOWN, zelmor::kNoModifiers}, up{VK_UP, zelmor::kNoModifiers},
      tab{VK_TAB, zelmor::kNoModifiers}, back_tab{VK_TAB, zelmor::kShift};
  const Case cases[] = {
      {"down twice from Small", 0, {down, down}, 2},
      {"up from Small wraps", 0, {up}, 3},
      {"the focus starts on Large", 2, {down}, 3},
      {"none checked: the focus starts on Small", -1, {down}, 1},
      {"Tab round to the group lands on Extra Large", 3, {tab, tab, tab, up}, 2},
      {"Shift+Tab back to the group lands on Medium", 1, {tab, back_tab, down}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CShoeDialog dlg;
    INT_PTR result = run(dlg, c.start,
                         {[&](HWND) {
                            for (auto [key, modifiers] : c.keys) host().key(key, modifiers);
                          },
                          [&](HWND) { host().key(VK_RETURN); }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetShoeSize(), c.chosen);
  }
}

// Its texts mark no letters, so no letter, with Alt or alone on a radio button, changes the
// focus, the size or ends the dialog.
TEST_F(ShoeDialogTest, ItsTextsMarkNoMnemonics) {
  for (UINT key : {'W', 'S', 'M', 'L', 'E', 'O', 'C'}) {
    for (unsigned modifiers : {zelmor::kAlt, zelmor::kNoModifiers}) {
      SCOPED_TRACE(testing::Message() << static_cast<char>(key) << (modifiers ? " with Alt" : ""));
      CShoeDialog dlg;
      int focus = 0;
      INT_PTR result = run(dlg, 1,
                           {[&](HWND) { host().key(key, modifiers); },
                            [&](HWND) {
                              focus = ::GetDlgCtrlID(::GetFocus());
                              host().key(VK_RETURN);
                            }});
      EXPECT_EQ(result, IDOK);
      EXPECT_EQ(focus, IDC_SHOE_MEDIUM);
      EXPECT_EQ(dlg.GetShoeSize(), 1);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// A row's "..." dialog while the options dialog is not the program's main window

// The rows whose button runs a dialog, what a user does in that dialog to choose a new value,
// and how the row shows that choice.
struct RowDialog {
  const char* name;
  int CAppDlg::*row;
  // Given the running dialog: changes the value and confirms.
  std::function<void(zelmor::HeadlessHost&, HWND)> choose;
  // True when the row, or its open editor, holds the chosen value.
  std::function<bool(CAppDlg&)> took_choice;
};

class RowDialogsTest : public SamplesTest {
 protected:
  void SetUp() override {
    SamplesTest::SetUp();
    folder_ = make_folder_with_file("pick.txt");
    file_ = folder_ + "/pick.txt";
    // The program's main window is another window, active when the options dialog opens.
    HWND main = ::CreateWindowEx(0, "Static", "Main", WS_POPUP | WS_VISIBLE, 1100, 900, 120, 80, nullptr, nullptr,
                                 nullptr, nullptr);
    ASSERT_NE(main, nullptr);
    main_.Attach(main);
    app_.m_pMainWnd = &main_;
    ::SetActiveWindow(main);
  }
  void TearDown() override {
    app_.m_pMainWnd = nullptr;
    main_.DestroyWindow();
    std::remove(file_.c_str());
    rmdir(folder_.c_str());
  }
  std::vector<RowDialog> cases() {
    auto press = [](zelmor::HeadlessHost& host, HWND dialog, int id) {
      CRect r;
      ::GetClientRect(::GetDlgItem(dialog, id), &r);
      host.click(::GetDlgItem(dialog, id), r.CenterPoint());
    };
    return {
        {"file", &CAppDlg::m_nFileItem, [=](zelmor::HeadlessHost& h, HWND d) { press(h, d, IDOK); },
         [this](CAppDlg& dlg) { return editor_text(dlg) == file_; }},
        {"folder", &CAppDlg::m_nFolderItem, [=](zelmor::HeadlessHost& h, HWND d) { press(h, d, IDOK); },
         [this](CAppDlg& dlg) { return editor_text(dlg) == folder_; }},
        {"colour", &CAppDlg::m_nColorItem,
         [=](zelmor::HeadlessHost& h, HWND d) {
           retype(h, ::GetDlgItem(d, IDC_COLOR_RED), "200");
           press(h, d, IDOK);
         },
         [](CAppDlg& dlg) { return GetRValue(dlg.m_ctrlOptions.GetItemColor(dlg.m_nColorItem)) == 200; }},
        {"font", &CAppDlg::m_nFontItem,
         [=](zelmor::HeadlessHost& h, HWND d) {
           retype(h, ::GetDlgItem(d, IDC_FONT_FACE_EDIT), "Arial");
           retype(h, ::GetDlgItem(d, IDC_FONT_SIZE_EDIT), "14");
           press(h, d, IDOK);
         },
         [](CAppDlg& dlg) { return dlg.m_ctrlOptions.GetItemText(dlg.m_nFontItem, 1) == "Arial"; }},
        {"shoe size in the row", &CAppDlg::m_nShoeSizeItem,
         [=](zelmor::HeadlessHost& h, HWND d) {
           press(h, d, IDC_SHOE_LARGE);
           press(h, d, IDOK);
         },
         [](CAppDlg& dlg) { return dlg.m_ctrlOptions.GetItemText(dlg.m_nShoeSizeItem, 1) == "Large"; }},
        {"shoe size in the combo", &CAppDlg::m_nShoeSizeComboItem,
         [=](zelmor::HeadlessHost& h, HWND d) {
           press(h, d, IDC_SHOE_LARGE);
           press(h, d, IDOK);
         },
         [](CAppDlg& dlg) {
           return dlg.m_ctrlOptions.m_pCombo != nullptr && dlg.m_ctrlOptions.m_pCombo->SendMessage(CB_GETCURSEL) == 2;
         }},
    };
  }
  // Opens the row's editors with the first step, presses its button, then runs during_dialog
  // and the user's choice inside the row's dialog, then checks with after.
  void run_row_dialog(const RowDialog& c, const std::function<void(HWND)>& during_dialog,
                      const std::function<void()>& after) {
    run({[&] {
           // The rows are numbered when the dialog starts.
           int row = dlg_.*c.row;
           dlg_.m_ctrlOptions.SetFileEditText(dlg_.m_nFileItem, file_.c_str());
           dlg_.m_ctrlOptions.SetFolderEditText(dlg_.m_nFolderItem, folder_.c_str());
           click_row(row);
           host().pump();
           ASSERT_NE(dlg_.m_ctrlOptions.m_pButton, nullptr);
           click_window(dlg_.m_ctrlOptions.m_pButton->m_hWnd);
         },
         [&] {
           HWND dialog = ::GetActiveWindow();
           ASSERT_NE(dialog, dlg_.m_hWnd);
           // The user moves the two dialogs apart, so that the options list can be clicked.
           CRect r;
           ::GetWindowRect(dialog, &r);
           ::SetWindowPos(dialog, nullptr, 1280 - r.Width(), 1024 - r.Height(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
           ::SetWindowPos(dlg_.m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
           during_dialog(dialog);
           c.choose(host(), dialog);
         },
         after});
  }
  static std::string editor_text(CAppDlg& dlg) {
    CString text;
    if (dlg.m_ctrlOptions.m_pEdit == nullptr) return "";
    dlg.m_ctrlOptions.m_pEdit->GetWindowText(text);
    return text.str();
  }

  CWinApp app_{"samples"};
  CWnd main_;
  std::string folder_;
  std::string file_;
};

// The row's dialog is owned by the options dialog, the active window, and not by the main
// window: the options dialog is disabled while it runs, so a click on another row is dropped
// and the editors that asked for the dialog are still there to take the choice.
TEST_F(RowDialogsTest, OptionsDialogIgnoresClicksWhileARowDialogRuns) {
  for (const RowDialog& c : cases()) {
    SCOPED_TRACE(c.name);
    bool owner_disabled = false;
    run_row_dialog(
        c,
        [&](HWND dialog) {
          EXPECT_EQ(::GetWindow(dialog, GW_OWNER), dlg_.m_hWnd);
          owner_disabled = !::IsWindowEnabled(dlg_.m_hWnd);
          click_row(dlg_.m_nFirstNameItem);
          host().pump();
        },
        [&] {
          EXPECT_EQ(dlg_.m_ctrlOptions.m_nControlItem, dlg_.*c.row);
          EXPECT_TRUE(c.took_choice(dlg_));
        });
    EXPECT_TRUE(owner_disabled);
  }
}

// The program may close the row's editors while the dialog runs (here directly; a timer or a
// notification would do the same): the editors, the button among them, are gone when the
// dialog returns, and the choice goes nowhere rather than into freed objects.
TEST_F(RowDialogsTest, EditorsClosedDuringARowDialogDropTheChoice) {
  for (const RowDialog& c : cases()) {
    SCOPED_TRACE(c.name);
    run_row_dialog(
        c, [&](HWND) { dlg_.m_ctrlOptions.DestroyEditors(); },
        [&] {
          EXPECT_EQ(dlg_.m_ctrlOptions.m_pButton, nullptr);
          EXPECT_FALSE(c.took_choice(dlg_));
          EXPECT_TRUE(::IsWindowEnabled(dlg_.m_hWnd));
        });
  }
}

}  // namespace
