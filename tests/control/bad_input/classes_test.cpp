// Editor classes that do not fit their row, and spin rows whose text is no number in range:
// opening and leaving such a row creates what it can, crashes nothing and keeps the value.
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/control/bad_input/fixture.h"

namespace bad_input {

// A class the control cannot create: it has no dynamic creation.
class NotCreatable : public CZelmorEdit {
  DECLARE_DYNAMIC(NotCreatable)
};
IMPLEMENT_DYNAMIC(NotCreatable, CZelmorEdit)

namespace {

TEST_F(BadInput, EditorClassesThatDoNotFitTheRow) {
  struct Case {
    const char* what;
    std::function<void(CZelmorCtrl&, int)> attach;
    // The text after the row was opened and left: an editor that fits the primary class
    // writes its value's text form; with none the text is kept.
    const char* text = "kept";
  };
  auto* edit = RUNTIME_CLASS(CZelmorEdit);
  auto* spin = RUNTIME_CLASS(CZelmorSpinCtrl);
  auto* button = RUNTIME_CLASS(CZelmorBrowseButton);
  auto* date = RUNTIME_CLASS(CZelmorDateCtrl);
  auto* address = RUNTIME_CLASS(CZelmorIPAddressCtrl);
  const Case cases[] = {
      {"no class", [](CZelmorCtrl& l, int r) { l.AttachEditBox(r, nullptr, 0); }},
      {"not creatable", [](CZelmorCtrl& l, int r) { l.AttachEditBox(r, RUNTIME_CLASS(NotCreatable), 0); }},
      {"not an editor", [](CZelmorCtrl& l, int r) { l.AttachEditBox(r, RUNTIME_CLASS(CZelmorCtrl), 0); }},
      {"spin as the editor", [=](CZelmorCtrl& l, int r) { l.AttachEditBox(r, spin, 0); }},
      {"edit as the spin", [=](CZelmorCtrl& l, int r) { l.AttachSpinEdit(r, edit, edit, 0); }},
      {"spin without an edit", [=](CZelmorCtrl& l, int r) { l.AttachSpinEdit(r, date, spin, 0); }, "03/05/24"},
      {"button as the file's edit", [=](CZelmorCtrl& l, int r) { l.AttachFileEditBox(r, button, button, 0); }},
      {"date class on an address row", [=](CZelmorCtrl& l, int r) { l.AttachIPAddress(r, date, 0); }, "03/05/24"},
      {"address class on a date row", [=](CZelmorCtrl& l, int r) { l.AttachDateTime(r, address, 0); }, "1.2.3.4"},
      {"edit on a colour row", [=](CZelmorCtrl& l, int r) { l.AttachColorSelector(r, edit, 0, TRUE); }},
      {"not creatable companion",
       [=](CZelmorCtrl& l, int r) { l.AttachFileEditBox(r, edit, RUNTIME_CLASS(NotCreatable), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.attach(list(), kPlainRow);
    list().SetItemText(kPlainRow, 1, "kept");
    // The typed setters of the other kinds write through no editor they cannot ask.
    list().SetItemDateTime(kPlainRow, kStoredTime);
    list().SetItemIPAddress(kPlainRow, 0x01020304);
    list().SetItemText(kPlainRow, 1, "kept");
    for (int time = 0; time < 2; ++time) {
      open(kPlainRow);
      // One window for each editor object, and each editor's window is a child of the list.
      int children = 0;
      for (HWND w = ::GetWindow(list().m_hWnd, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w != list().m_ctrlHeader.m_hWnd) ++children;
      }
      int objects = 0;
      for (CWnd* e : {static_cast<CWnd*>(list().m_pCombo), static_cast<CWnd*>(list().m_pEdit),
                      static_cast<CWnd*>(list().m_pSpin), static_cast<CWnd*>(list().m_pButton),
                      static_cast<CWnd*>(list().m_pDateTime), static_cast<CWnd*>(list().m_pIPAddress)}) {
        objects += e && e->GetSafeHwnd() ? 1 : 0;
      }
      EXPECT_EQ(children, objects);
      list().PostRecreateEditors();
      pump();
      click_row(kEditRow);
      leave();
      EXPECT_TRUE(editors_closed());
      EXPECT_EQ(value_text(kPlainRow), c.text);
    }
    restart();
  }
}

// The spin row's text is whatever the application or the user put there; an arrow press
// answers a number within the spin's range (0 to 100) and never reads past the text.
TEST_F(BadInput, SpinOnTextsThatAreNoNumberInRange) {
  struct Case {
    std::string text;
    const char* after_up;  // null: any number in range
  };
  const Case cases[] = {
      {"", nullptr},
      {"abc", nullptr},
      {"-5", nullptr},
      {"100", "100"},
      {"2147483648", nullptr},
      {"99999999999999999999", nullptr},
      {std::string(64 * 1024, '9'), nullptr},
      {"42abc", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 24));
    list().SetEditText(kSpinRow, c.text.c_str());
    open(kSpinRow);
    ASSERT_NE(list().m_pSpin, nullptr);
    HWND spin = list().m_pSpin->m_hWnd;
    CRect r;
    ::GetClientRect(spin, &r);
    click(spin, CPoint(r.CenterPoint().x, 2));
    leave();
    std::string after = value_text(kSpinRow);
    if (c.after_up) {
      EXPECT_EQ(after, c.after_up);
    } else {
      char* end = nullptr;
      long n = std::strtol(after.c_str(), &end, 10);
      EXPECT_TRUE(!after.empty() && *end == '\0' && n >= 0 && n <= 100) << after.substr(0, 24);
    }
    restart();
  }
}

// The editors' public operations on objects that have no window and no control, as an
// application may call them: the browse dialogs still run on the text given and change nothing.
TEST_F(BadInput, WindowlessEditorsAnswerTheirOperations) {
  const std::string long_path = "/tmp/" + std::string(5000, 'p');
  CZelmorEdit edit;
  for (int height : {INT_MIN, -1, 0, 20, INT_MAX}) EXPECT_GE(edit.GetHeight(height), 20);
  for (UINT answer : {VK_ESCAPE, VK_RETURN}) {
    for (bool file : {true, false}) {
      SCOPED_TRACE(testing::Message() << (file ? "file" : "folder") << (answer == VK_RETURN ? ", OK" : ", cancel"));
      HWND shown = nullptr;
      host().when_idle([&] {
        shown = ::GetActiveWindow();
        if (!file && answer == VK_RETURN) ::SetFocus(::GetDlgItem(shown, IDOK));
        host().key(answer);
      });
      if (file) {
        edit.BrowseForFile(long_path.c_str());
      } else {
        edit.BrowseForFolder(long_path.c_str());
      }
      pump();
      EXPECT_NE(shown, nullptr);
      EXPECT_EQ(edit.GetSafeHwnd(), nullptr);
    }
  }
  CZelmorCombo combo;
  CWnd nothing;
  EXPECT_FALSE(combo.IsRelatedWnd(nullptr));
  EXPECT_FALSE(combo.IsRelatedWnd(&nothing));
  CZelmorDateCtrl date;
  EXPECT_FALSE(date.IsRelatedWnd(&nothing));
  CZelmorIPAddressCtrl address;
  EXPECT_STREQ(address.GetDisplayText(0xFFFFFFFF), "255.255.255.255");
  EXPECT_FALSE(address.IsRelatedWnd(nullptr));
  EXPECT_FALSE(address.IsRelatedWnd(&nothing));
  CZelmorSpinCtrl spin;
  int lower = 1, upper = 0;
  spin.GetDefaultRange(lower, upper);
  EXPECT_LE(lower, upper);
}

}  // namespace
}  // namespace bad_input
