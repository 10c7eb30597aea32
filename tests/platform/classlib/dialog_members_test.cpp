// Dialogs from a program's resources through the dialog functions, CDialog's focus and default
// button members, text exchange, the font and colour dialogs' readers, and the application's
// instance and cursors; all against real dialogs run in the headless host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/resources.h"
#include "platform/classlib/app.h"
#include "platform/classlib/colordialog.h"
#include "platform/classlib/dialog.h"
#include "platform/classlib/folderpicker.h"
#include "platform/classlib/fontdialog.h"
#include "platform/controls/button.h"
#include "platform/controls/controls.h"
#include "platform/controls/dialog.h"
#include "platform/controls/dialog_template.h"
#include "platform/controls/edit.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

// The id that register_template files the template under and that the dialogs here are made from.
// The tests use 9999 as an id that nothing registers.
constexpr UINT kTemplateId = 4711;
constexpr int kName = 101, kCount = 102;

// A dialog with an edit for text, an edit for a number, OK and Cancel, as a program's resource.
const std::vector<BYTE>& template_bytes() {
  // Built on the first call and kept until the program ends, so the pointer handed to
  // register_resource stays valid for whichever test runs.
  static const std::vector<BYTE> bytes = [] {
    zelmor::DialogTemplate t = zelmor::dialog_frame("Members", 200, 80);
    // The order in which the items are added is their tab order: name, count, OK, Cancel.
    // FocusAndDefaultButtonMembers walks the dialog in this order, so moving an item here changes
    // its expected steps.
    zelmor::add_dialog_item(&t, "Edit", "", kName, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 12);
    zelmor::add_dialog_item(&t, "Edit", "", kCount, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 30, 100, 12);
    zelmor::add_dialog_item(&t, "Button", "OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 10, 50, 14);
    zelmor::add_dialog_item(&t, "Button", "Cancel", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 140, 30, 50, 14);
    return zelmor::write_dialog_template(t);
  }();
  return bytes;
}

void register_template() {
  const std::vector<BYTE>& bytes = template_bytes();
  zelmor::register_resource(ZELMOR_RT_DIALOG, kTemplateId, bytes.data(), bytes.size());
}

// A dialog procedure is a plain function with no test object at hand, so it reports through this
// global. SetUp empties it, so each fixture test sees only its own entries.
std::vector<std::string> g_log;

// Logs what it was given at the start and what the name field held at the end. It returns TRUE for
// the messages it handles, and FALSE leaves the others to the dialog's default handling.
INT_PTR procedure(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    g_log.push_back("init " + std::to_string(lparam));
    SetDlgItemText(dialog, kName, "given");
    // TRUE asks the dialog manager to set the focus itself, on the first tab stop. Both tests that
    // use this procedure rely on that.
    return TRUE;
  }
  if (message == WM_COMMAND && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL)) {
    char text[32] = "";
    // The text must be read before EndDialog, while the dialog is still running.
    GetDlgItemText(dialog, kName, text, sizeof text);
    g_log.push_back(std::string("end ") + text);
    // 7 and 8 differ from IDOK (1) and IDCANCEL (2), so a result of 7 shows that the value given
    // to EndDialog came back, not the button's id.
    EndDialog(dialog, LOWORD(wparam) == IDOK ? 7 : 8);
    return TRUE;
  }
  return FALSE;
}

class DialogMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    g_log.clear();
    register_template();
  }
  // A member of the fixture, so the host exists before SetUp runs and lasts until the test is
  // over.
  zelmor::HeadlessSession session;
};

TEST_F(DialogMembers, DialogBoxParamRunsAResourceDialogModally) {
  HWND owner =
      CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  bool owner_disabled = false;
  // Queued before the call below, because DialogBoxParam does not return until the dialog has
  // ended. Without the queued Enter nothing would end it.
  session->when_idle([&] {
    owner_disabled = !IsWindowEnabled(owner);
    // The first tab stop has the focus, its text selected; Enter presses OK.
    session->type("!").key(VK_RETURN);
  });
  INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(kTemplateId), owner, &procedure, 42);
  EXPECT_EQ(result, 7);
  // 42 arrived as the lparam of WM_INITDIALOG. The log says "end !" because the typed character
  // replaced the selected "given".
  EXPECT_EQ(g_log, (std::vector<std::string>{"init 42", "end !"}));
  EXPECT_TRUE(owner_disabled);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(9999), owner, &procedure, 0), -1);  // no such resource
  EXPECT_EQ(DialogBoxParam(nullptr, "by name", owner, &procedure, 0), -1);
  DestroyWindow(owner);
}

TEST_F(DialogMembers, CreateDialogParamMakesAModelessResourceDialog) {
  // A modeless dialog returns at once, so the checks follow directly with no queued action, and
  // the test must destroy the window itself.
  HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(kTemplateId), nullptr, &procedure, 5);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"init 5"}));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kName));
  char text[16] = "";
  GetDlgItemText(dialog, kName, text, sizeof text);
  EXPECT_STREQ(text, "given");
  EXPECT_EQ(CreateDialogParam(nullptr, MAKEINTRESOURCE(9999), nullptr, &procedure, 0), nullptr);
  DestroyWindow(dialog);
}

class Members : public CDialog {
 public:
  Members() : CDialog(kTemplateId) {}
  CString m_name = "start";
  int m_count = 3;
  // One method serves both directions: UpdateData(FALSE) moves the members into the controls and
  // UpdateData(TRUE) reads them back. The name is exchanged before the count.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, kName, m_name);
    DDX_Text(dx, kCount, m_count);
  }
};

TEST_F(DialogMembers, FocusAndDefaultButtonMembers) {
  Members dlg;
  ASSERT_TRUE(dlg.Create(kTemplateId));
  HWND name = ::GetDlgItem(dlg.m_hWnd, kName), count = ::GetDlgItem(dlg.m_hWnd, kCount);
  HWND ok = ::GetDlgItem(dlg.m_hWnd, IDOK), cancel = ::GetDlgItem(dlg.m_hWnd, IDCANCEL);
  ::SetFocus(name);
  struct Step {
    const char* what;
    void (CDialog::*move)() const;
    HWND expected;
  };
  // The rows build on each other, since each move starts from the focus the row before left
  // behind: name, count, OK, Cancel, round to name, back to Cancel, then OK. A row cannot be moved
  // or removed alone.
  const Step steps[] = {
      {"next", &CDialog::NextDlgCtrl, count},
      {"next again", &CDialog::NextDlgCtrl, ok},
      {"next", &CDialog::NextDlgCtrl, cancel},
      {"next goes round", &CDialog::NextDlgCtrl, name},
      {"previous goes round", &CDialog::PrevDlgCtrl, cancel},
      {"previous", &CDialog::PrevDlgCtrl, ok},
  };
  for (const Step& s : steps) {
    (dlg.*s.move)();
    EXPECT_EQ(::GetFocus(), s.expected) << s.what;
  }

  // GetDefID packs the button's id in the low word and DC_HASDEFID in the high word, so both
  // halves are compared at once.
  EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
  ::SetFocus(name);  // a focused push button would show the default look itself
  dlg.SetDefID(IDCANCEL);
  EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDCANCEL, DC_HASDEFID)));
  // The default button is the one drawn as default, and the one Enter presses.
  EXPECT_EQ(::GetWindowLong(cancel, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  // The low four bits of a button's style hold its type. The mask drops flags such as WS_TABSTOP
  // before the comparison.
  EXPECT_EQ(::GetWindowLong(ok, GWL_STYLE) & 0x0F, BS_PUSHBUTTON);
  dlg.DestroyWindow();
}

TEST_F(DialogMembers, TextExchangeBothWaysAndAFailedNumber) {
  Members dlg;
  ASSERT_TRUE(dlg.Create(kTemplateId));
  char text[16] = "";
  ::GetDlgItemText(dlg.m_hWnd, kName, text, sizeof text);
  EXPECT_STREQ(text, "start");  // OnInitDialog moved the values into the controls
  ::GetDlgItemText(dlg.m_hWnd, kCount, text, sizeof text);
  EXPECT_STREQ(text, "3");

  ::SetDlgItemText(dlg.m_hWnd, kName, "typed");
  ::SetDlgItemText(dlg.m_hWnd, kCount, "-17");
  EXPECT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_name, "typed");
  EXPECT_EQ(dlg.m_count, -17);

  ::SetDlgItemText(dlg.m_hWnd, kCount, "many");
  // The message box runs inside UpdateData, so the Enter that closes it has to be queued before
  // the call.
  session->when_idle([&] { session->key(VK_RETURN); });  // the message box that says why
  EXPECT_FALSE(dlg.UpdateData(TRUE));
  // "many" is no number, so the member keeps the -17 from the exchange before.
  EXPECT_EQ(dlg.m_count, -17);
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, kCount));  // the control that failed

  dlg.m_name = "back";
  dlg.m_count = 9;
  EXPECT_TRUE(dlg.UpdateData(FALSE));
  ::GetDlgItemText(dlg.m_hWnd, kCount, text, sizeof text);
  EXPECT_STREQ(text, "9");
  dlg.DestroyWindow();
}

TEST_F(DialogMembers, FontDialogReadersFollowTheChosenFont) {
  LOGFONT initial{};
  initial.lfHeight = -16;
  initial.lfWeight = FW_BOLD;
  initial.lfItalic = TRUE;
  initial.lfStrikeOut = TRUE;
  std::strcpy(initial.lfFaceName, "Liberation Sans");
  struct Case {
    LONG weight;
    BYTE italic, strike;
    const char* style;
  };
  const Case cases[] = {
      {FW_BOLD, TRUE, TRUE, "Bold Italic"},
      {FW_NORMAL, FALSE, FALSE, "Regular"},
      {FW_SEMIBOLD, FALSE, TRUE, "Bold"},
      {FW_NORMAL, TRUE, FALSE, "Italic"},
  };
  for (const Case& c : cases) {
    // The dialog is constructed from this structure, so the row's values must be in place before
    // dlg is made.
    initial.lfWeight = c.weight;
    initial.lfItalic = c.italic;
    initial.lfStrikeOut = c.strike;
    CFontDialog dlg(&initial);
    // The lambda holds dlg by reference and reads m_hWnd only when it runs, inside DoModal, when
    // the window exists.
    session->when_idle([&] { ::SendMessage(dlg.m_hWnd, WM_COMMAND, IDOK, 0); });
    ASSERT_EQ(dlg.DoModal(), IDOK) << c.style;
    EXPECT_EQ(dlg.GetStyleName(), c.style);
    // Only the side of FW_SEMIBOLD is compared, not the exact weight: the semibold row expects the
    // style name "Bold", so the dialog need not answer the very weight it was given.
    EXPECT_EQ(dlg.GetWeight() >= FW_SEMIBOLD, c.weight >= FW_SEMIBOLD) << c.style;
    EXPECT_EQ(dlg.IsStrikeOut(), c.strike ? TRUE : FALSE) << c.style;
  }
}

TEST_F(DialogMembers, ColorDialogSetCurrentColorBeforeAndWhileOpen) {
  CColorDialog before(RGB(1, 1, 1));
  // Set before there is a window, so the colour must replace the constructor's RGB(1, 1, 1) and
  // still be there when OK is pressed untouched.
  before.SetCurrentColor(RGB(200, 10, 10));
  session->when_idle([&] { ::SendMessage(before.m_hWnd, WM_COMMAND, IDOK, 0); });
  ASSERT_EQ(before.DoModal(), IDOK);
  EXPECT_EQ(before.GetColor(), RGB(200, 10, 10));

  CColorDialog open(RGB(1, 1, 1));
  session->when_idle([&] {
    // Here the window is already open, so the change has to reach the running dialog for OK to
    // answer it.
    open.SetCurrentColor(RGB(10, 200, 10));
    ::SendMessage(open.m_hWnd, WM_COMMAND, IDOK, 0);
  });
  ASSERT_EQ(open.DoModal(), IDOK);
  EXPECT_EQ(open.GetColor(), RGB(10, 200, 10));
}

TEST_F(DialogMembers, ApplicationInstanceAndStandardCursor) {
  EXPECT_EQ(AfxGetInstanceHandle(), nullptr);  // no application object in this program
  {
    // The inner scope ends the application object's life before the last check, which expects the
    // instance handle to be null again.
    CWinApp app;
    // A made-up value that is only compared.
    app.m_hInstance = reinterpret_cast<HINSTANCE>(0x1234);
    EXPECT_EQ(AfxGetInstanceHandle(), app.m_hInstance);
    HCURSOR arrow = app.LoadStandardCursor(IDC_ARROW);
    EXPECT_NE(arrow, nullptr);
    EXPECT_EQ(arrow, ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_NE(app.LoadStandardCursor(IDC_IBEAM), arrow);
    EXPECT_EQ(app.LoadIcon("not among the resources"), nullptr);
  }
  EXPECT_EQ(AfxGetInstanceHandle(), nullptr);
}

TEST(ShellAllocator, BlocksThatGrowKeepWhatTheyHold) {
  LPMALLOC shell = nullptr;
  ASSERT_EQ(SHGetMalloc(&shell), S_OK);
  EXPECT_EQ(SHGetMalloc(nullptr), E_INVALIDARG);
  EXPECT_NE(shell->AddRef(), 0u);
  shell->Release();
  auto* block = static_cast<char*>(shell->Alloc(4));
  ASSERT_NE(block, nullptr);
  // Four bytes take in the terminating null, which the string comparison after Realloc needs.
  std::memcpy(block, "abc", 4);
  // Growing from 4 to 4096 bytes may move the block, so the old pointer is replaced by the answer.
  block = static_cast<char*>(shell->Realloc(block, 4096));
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "abc");
  shell->Free(block);
  void* empty = shell->Alloc(0);  // a block even of no bytes, which Free takes back
  EXPECT_NE(empty, nullptr);
  shell->Free(empty);
  shell->Free(nullptr);
}

}  // namespace
