// The dialog manager as a user meets it: radio groups that follow the focus, mnemonics, the
// focus it gives back when the user returns to it, and its close box. Each test runs a modal
// dialog laid out in code and drives it with keys and the desktop's input.
#include "platform/controls/dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/controls.h"
#include "platform/controls/edit.h"
#include "platform/controls/static.h"
#include "platform/host/headless/headless_host.h"

namespace {

using zelmor::kAlt;
using zelmor::kNoModifiers;
using zelmor::kShift;

// Controls of the test dialog.
enum : int {
  kName = 100,    // edit after the label "&Name:"
  kBold = 101,    // auto check box "&Bold"
  kOne = 102,     // auto radio "&One", opens the group
  kTwo = 103,     // auto radio "&Two"
  kThree = 104,   // auto radio "T&hree"
  kManual = 105,  // plain radio "&Manual", a group of its own with kManual2
  kManual2 = 106,
  kApply = 107,  // push button "&Apply"
  kSame1 = 108,  // two push buttons that both mark "S"
  kSame2 = 109,
  kOff = 110,       // disabled push button "&Gone"
  kAmp = 111,       // push button "Salt && &Pepper": P, not S
  kNoPrefix = 112,  // edit after an SS_NOPREFIX label "&Quiet"
};

zelmor::DialogTemplate test_template() {
  zelmor::DialogTemplate t = zelmor::dialog_frame("Keys", 200, 200);
  zelmor::add_dialog_item(&t, "Static", "&Name:", -1, SS_LEFT, 4, 4, 40, 9);
  zelmor::add_dialog_item(&t, "Edit", "", kName, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 48, 4, 60, 12);
  zelmor::add_dialog_item(&t, "Button", "&Bold", kBold, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 4, 20, 60, 10);
  zelmor::add_dialog_item(&t, "Button", "Size", -1, BS_GROUPBOX | WS_GROUP, 4, 32, 100, 46);
  zelmor::add_dialog_item(&t, "Button", "&One", kOne, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 8, 42, 60, 10);
  zelmor::add_dialog_item(&t, "Button", "&Two", kTwo, BS_AUTORADIOBUTTON, 8, 54, 60, 10);
  zelmor::add_dialog_item(&t, "Button", "T&hree", kThree, BS_AUTORADIOBUTTON, 8, 66, 60, 10);
  zelmor::add_dialog_item(&t, "Button", "&Manual", kManual, BS_RADIOBUTTON | WS_TABSTOP | WS_GROUP, 8, 80, 60, 10);
  zelmor::add_dialog_item(&t, "Button", "Manual 2", kManual2, BS_RADIOBUTTON, 8, 92, 60, 10);
  zelmor::add_dialog_item(&t, "Button", "&Apply", kApply, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 4, 110, 50, 14);
  zelmor::add_dialog_item(&t, "Button", "&Save", kSame1, BS_PUSHBUTTON | WS_TABSTOP, 60, 110, 50, 14);
  zelmor::add_dialog_item(&t, "Button", "&Spare", kSame2, BS_PUSHBUTTON | WS_TABSTOP, 116, 110, 50, 14);
  zelmor::add_dialog_item(&t, "Button", "&Gone", kOff, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 4, 128, 50, 14);
  zelmor::add_dialog_item(&t, "Button", "Salt && &Pepper", kAmp, BS_PUSHBUTTON | WS_TABSTOP, 60, 128, 80, 14);
  zelmor::add_dialog_item(&t, "Static", "&Quiet", -1, SS_LEFT | SS_NOPREFIX, 4, 146, 40, 9);
  zelmor::add_dialog_item(&t, "Edit", "", kNoPrefix, WS_BORDER | WS_TABSTOP, 48, 146, 60, 12);
  zelmor::add_dialog_item(&t, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 90, 180, 50, 14);
  zelmor::add_dialog_item(&t, "Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 146, 180, 50, 14);
  return t;
}

// The buttons clicked, in order; OK and Cancel end the dialog.
std::vector<int>* g_clicked = nullptr;

INT_PTR test_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND || HIWORD(wparam) != BN_CLICKED) return message == WM_INITDIALOG;
  int id = LOWORD(wparam);
  if (g_clicked) g_clicked->push_back(id);
  if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
  return TRUE;
}

class DialogKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    g_clicked = &clicked;
  }
  void TearDown() override { g_clicked = nullptr; }
  // Runs the dialog; each step runs when the loop waits, with the dialog's window.
  void run(const std::vector<std::function<void(HWND)>>& steps) {
    for (const auto& step : steps) host().when_idle([step] { step(GetActiveWindow()); });
    host().when_idle([this] { host().key(VK_ESCAPE); });
    zelmor::DialogTemplate t = test_template();
    DialogBoxIndirectParam(nullptr, &t, nullptr, &test_proc, 0);
  }
  zelmor::HeadlessHost& host() { return session.host(); }

  zelmor::HeadlessSession session;
  std::vector<int> clicked;
};

int focused_id() { return GetDlgCtrlID(GetFocus()); }

LRESULT check_of(HWND dialog, int id) { return SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0); }

std::vector<int> checked_radios(HWND dialog) {
  std::vector<int> ids;
  for (int id : {kOne, kTwo, kThree, kManual, kManual2}) {
    if (check_of(dialog, id) == BST_CHECKED) ids.push_back(id);
  }
  return ids;
}

// Arrow keys check the automatic radio buttons they reach, with BN_CLICKED, and wrap within
// the group; plain radio buttons only take the focus.
TEST_F(DialogKeysTest, ArrowKeysCheckAutomaticRadioButtonsAsTheFocusMoves) {
  struct Case {
    int from;
    UINT key;
    int focus;                 // where the focus is after the key
    std::vector<int> checked;  // the radio buttons checked then
  };
  const Case cases[] = {
      {kOne, VK_DOWN, kTwo, {kTwo}},        {kTwo, VK_RIGHT, kThree, {kThree}},
      {kThree, VK_DOWN, kOne, {kOne}},  // wraps to the top of the group
      {kOne, VK_UP, kThree, {kThree}},      {kThree, VK_LEFT, kTwo, {kTwo}},
      {kManual, VK_DOWN, kManual2, {kTwo}},  // a plain radio button is the parent's to check
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.key);
    clicked.clear();
    std::vector<int> checked;
    int focus = 0;
    run({[&](HWND d) {
           if (c.from == kManual) SendDlgItemMessage(d, kTwo, BM_SETCHECK, BST_CHECKED, 0);
           SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, c.from)), TRUE);
           host().key(c.key);
         },
         [&](HWND d) {
           focus = focused_id();
           checked = checked_radios(d);
         }});
    EXPECT_EQ(focus, c.focus);
    EXPECT_EQ(checked, c.checked);
    std::vector<int> expected{IDCANCEL};
    if (c.focus != kManual2) expected.insert(expected.begin(), c.focus);
    EXPECT_EQ(clicked, expected);
  }
}

// Tab and Shift+Tab entering the group land on its checked button; with none checked the
// group's tab stop takes it.
TEST_F(DialogKeysTest, TabEntersARadioGroupAtItsCheckedButton) {
  struct Case {
    int checked;  // 0 for none
    int from;
    unsigned modifiers;
    int focus;
  };
  const Case cases[] = {
      {kThree, kBold, kNoModifiers, kThree},
      {kTwo, kManual, kShift, kTwo},
      {0, kBold, kNoModifiers, kOne},
      {kThree, kThree, kNoModifiers, kManual},  // leaving the group goes on as usual
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "checked " << c.checked << " from " << c.from);
    int focus = 0;
    run({[&](HWND d) {
           if (c.checked) SendDlgItemMessage(d, c.checked, BM_SETCHECK, BST_CHECKED, 0);
           SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, c.from)), TRUE);
           host().key(VK_TAB, c.modifiers);
         },
         [&](HWND) { focus = focused_id(); }});
    EXPECT_EQ(focus, c.focus);
  }
}

// Alt with a letter, or the letter alone where the focused control takes no characters.
TEST_F(DialogKeysTest, MnemonicsMoveToTheLabelledControlOrPressTheButton) {
  struct Case {
    const char* what;
    int from;
    UINT key;
    unsigned modifiers;
    int focus;                 // where the focus is afterwards
    std::vector<int> clicked;  // the buttons clicked
    const char* name_text;     // what the name field holds
  };
  const Case cases[] = {
      {"Alt+N: the label leads to its field", kApply, 'N', kAlt, kName, {}, ""},
      {"N alone on a button", kApply, 'N', kNoModifiers, kName, {}, ""},
      {"N alone in the field is typed", kName, 'N', kNoModifiers, kName, {}, "n"},
      {"Alt+N in the field", kName, 'N', kAlt, kName, {}, ""},
      {"Alt+B toggles and focuses the check box", kName, 'B', kAlt, kBold, {kBold}, ""},
      {"Alt+T checks the radio button", kName, 'T', kAlt, kTwo, {kTwo}, ""},
      {"H alone on a button", kApply, 'H', kNoModifiers, kThree, {kThree}, ""},
      {"Alt+A presses the push button where the focus is", kName, 'A', kAlt, kName, {kApply}, ""},
      {"Alt+S with two: the focus moves to the first after it", kApply, 'S', kAlt, kSame1, {}, ""},
      {"Alt+S with two, again: the other one", kSame1, 'S', kAlt, kSame2, {}, ""},
      {"Alt+S with two wraps around", kSame2, 'S', kAlt, kSame1, {}, ""},
      {"Alt+G: a disabled button does not answer", kName, 'G', kAlt, kName, {}, ""},
      {"Alt+P: after a literal &&", kName, 'P', kAlt, kName, {kAmp}, ""},
      {"Alt+Q: a label without prefixes marks nothing", kApply, 'Q', kAlt, kApply, {}, ""},
      {"Alt+Z: no control marks it", kApply, 'Z', kAlt, kApply, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicked.clear();
    int focus = 0;
    std::string name;
    run({[&](HWND d) {
           SendMessage(d, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(d, c.from)), TRUE);
           host().key(c.key, c.modifiers);
         },
         [&](HWND d) {
           focus = focused_id();
           char text[32] = {};
           GetDlgItemText(d, kName, text, sizeof text);
           name = text;
         }});
    EXPECT_EQ(focus, c.focus);
    std::vector<int> expected = c.clicked;
    expected.push_back(IDCANCEL);
    EXPECT_EQ(clicked, expected);
    EXPECT_EQ(name, c.name_text);
  }
}

// A push button's mnemonic ends the dialog as its click does; a check box answers again.
TEST_F(DialogKeysTest, MnemonicOfAButtonThatEndsTheDialog) {
  zelmor::DialogTemplate t = zelmor::dialog_frame("Ends", 100, 40);
  zelmor::add_dialog_item(&t, "Edit", "", kName, WS_BORDER | WS_TABSTOP, 4, 4, 60, 12);
  zelmor::add_dialog_item(&t, "Button", "&Done", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 4, 20, 40, 14);
  host().when_idle([this] { host().key('D', kAlt); });
  host().when_idle([this] { host().key(VK_ESCAPE); });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, &test_proc, 0), IDOK);
  EXPECT_EQ(clicked, std::vector<int>{IDOK});
}

// A dialog the user leaves for another window and comes back to gives the focus back to the
// control that had it; once that control is gone, to the first tab stop.
TEST_F(DialogKeysTest, ComingBackToTheDialogRestoresItsFocus) {
  struct Case {
    const char* name;
    bool destroy_focused;
    int expected;
  };
  for (const Case& c : {Case{"the control is still there", false, kApply}, Case{"the control is gone", true, kName}}) {
    SCOPED_TRACE(c.name);
    zelmor::DialogTemplate other_template = zelmor::dialog_frame("Other", 80, 30);
    zelmor::add_dialog_item(&other_template, "Edit", "", 1, WS_BORDER | WS_TABSTOP, 4, 4, 60, 12);
    HWND dialog = nullptr;
    HWND other = nullptr;
    bool focus_left = false;
    int focus_back = -2;
    run({[&](HWND d) {
           dialog = d;
           other = CreateDialogIndirectParam(nullptr, &other_template, nullptr, &test_proc, 0);
           ShowWindow(other, SW_SHOW);
           host().activate(dialog);
         },
         [&](HWND) {
           SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kApply)), TRUE);
           host().activate(other);
         },
         [&](HWND) {
           focus_left = GetFocus() && !IsChild(dialog, GetFocus());
           if (c.destroy_focused) DestroyWindow(GetDlgItem(dialog, kApply));
           host().activate(dialog);
         },
         [&](HWND) {
           focus_back = focused_id();
           DestroyWindow(other);
         }});
    EXPECT_TRUE(focus_left);
    EXPECT_EQ(focus_back, c.expected);
  }
}

// The close box is the Cancel button's: it does nothing while that button is disabled.
TEST_F(DialogKeysTest, TheCloseBoxPressesCancelWhileItIsEnabled) {
  zelmor::DialogTemplate t = test_template();
  HWND dialog = nullptr;
  bool open_after_close = false;
  std::vector<int> clicked_while_disabled;
  host().when_idle([&] {
    dialog = GetActiveWindow();
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    host().close(dialog);
  });
  host().when_idle([&] {
    open_after_close = IsWindow(dialog) && !zelmor::dialog_ended(dialog);
    clicked_while_disabled = clicked;
    EnableWindow(GetDlgItem(dialog, IDCANCEL), TRUE);
    host().close(dialog);
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, &test_proc, 0), IDCANCEL);
  EXPECT_TRUE(open_after_close);
  EXPECT_TRUE(clicked_while_disabled.empty());
  EXPECT_EQ(clicked, std::vector<int>{IDCANCEL});
}

}  // namespace

// A dialog opened over an owner that sits partly off the screen, or that is bigger than its
// dialog, opens whole on the screen: a user without a window manager could not move it there.
TEST_F(DialogKeysTest, ADialogOpensWholeOnTheScreenWhereverItsOwnerIs) {
  host().set_screen_size({800, 600});
  struct Case {
    RECT owner;
  };
  const Case cases[] = {
      {{700, 500, 1200, 900}},   // past the bottom right corner
      {{-600, -500, 100, 100}},  // past the top left corner
      {{200, 150, 600, 450}},    // on the screen: centred over it, as before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.owner.left << "," << c.owner.top);
    HWND owner = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, c.owner.left, c.owner.top,
                                c.owner.right - c.owner.left, c.owner.bottom - c.owner.top, nullptr, nullptr,
                                nullptr, nullptr);
    RECT r{};
    host().when_idle([&] {
      GetWindowRect(GetActiveWindow(), &r);
      host().key(VK_ESCAPE);
    });
    zelmor::DialogTemplate t = test_template();
    DialogBoxIndirectParam(nullptr, &t, owner, &test_proc, 0);
    EXPECT_GE(r.left, 0);
    EXPECT_GE(r.top, 0);
    EXPECT_LE(r.right, 800);
    EXPECT_LE(r.bottom, 600);
    if (c.owner.left == 200) {
      EXPECT_NEAR(r.left + r.right, 200 + 600, 1);
      EXPECT_NEAR(r.top + r.bottom, 150 + 450, 1);
    }
    DestroyWindow(owner);
  }
}
