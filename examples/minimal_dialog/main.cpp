// The program: opens the dialog and, when it ends with OK, prints the values.
//
//   minimal_dialog                    on the desktop
//   minimal_dialog --screenshot FILE  headless: saves the dialog as a PNG and ends
#include <cstdio>

#include "options_dialog.h"
#include "platform/classlib/app.h"

class CExampleApp : public CWinApp {
 public:
  CExampleApp() : CWinApp(nullptr) {}
  BOOL InitInstance() override {
    register_example_strings();
    COptionsDialog dlg;
    m_pMainWnd = &dlg;
    if (dlg.DoModal() == IDOK) std::fputs(dlg.values_text().c_str(), stdout);
    return FALSE;  // the program ends with the dialog
  }
};

CExampleApp theApp;
