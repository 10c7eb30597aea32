/*
 * Runs the demonstration dialog, plain or extended as the command line asks, and has its values
 * written to stdout after OK.
 */
#include "demo/app.h"

#include "demo/app_dlg.h"
#include "demo/extended.h"
#include "demo/read_back.h"
#include "demo/res/resources.h"

BEGIN_MESSAGE_MAP(CAppApp, CWinApp)
END_MESSAGE_MAP()

CAppApp::CAppApp() : CWinApp(nullptr) {}

BOOL CAppApp::InitInstance() {
  register_demo_resources();
  CAppDlg dlg;
  dlg.m_bExtended = extended_requested(m_lpCmdLine);
  m_pMainWnd = &dlg;
  run_and_report(dlg, stdout);
  return FALSE;
}

CAppApp theApp;
