// Text beyond ASCII typed into the demonstration's name row, directly or through an input
// method, reaches the dialog's member as it was typed.
#include <gtest/gtest.h>

#include <string>

#include "demo/app_dlg.h"
#include "demo/res/resources.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"

namespace {

struct Typing {
  const char* name;
  std::string composed;  // what an input method shows before it types the text; empty for none
  std::string typed;
};

TEST(NameRowText, TypedAndComposedTextIsCommittedAsTyped) {
  const Typing cases[] = {
      {"accented letters", "", "Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m"},
      {"composed Japanese", "\xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93\xE3\x81\x94",  // the reading in kana
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"},
  };
  for (const Typing& c : cases) {
    SCOPED_TRACE(c.name);
    zelmor::HeadlessSession session;
    register_demo_resources();
    InitCommonControls();
    CAppDlg dlg;
    session->when_idle([&] {
      CRect row;
      ASSERT_TRUE(dlg.m_ctrlOptions.GetItemRect(dlg.m_nFirstNameItem, &row, LVIR_LABEL));
      session->click(dlg.m_ctrlOptions.m_hWnd, row.CenterPoint()).pump();
      HWND edit = ::GetDlgItem(dlg.m_ctrlOptions.m_hWnd, 101);
      ASSERT_NE(edit, nullptr);
      session->advance(1000).click(edit, {4, 4}).pump();
      ASSERT_EQ(::GetFocus(), edit);
      session->key('A', zelmor::kCtrl);
      if (!c.composed.empty()) session->compose(c.composed.substr(0, 3)).compose(c.composed).compose("");
      session->type(c.typed).pump();
      // OK takes the focus from the edit, which commits the row, then ends the dialog.
      HWND ok = ::GetDlgItem(dlg.m_hWnd, IDOK);
      session->click(ok, {4, 4});
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(std::string(dlg.m_strFirstName), c.typed);
  }
}

}  // namespace
