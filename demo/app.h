// The demonstration program's application object.
#pragma once

#include "platform/classlib/app.h"

class CAppApp : public CWinApp {
 public:
  CAppApp();
  // Runs the main dialog modally and answers FALSE, so the program ends when it closes.
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CAppApp theApp;
