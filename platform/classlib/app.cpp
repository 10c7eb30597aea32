/*
 * Keeps the current application object in g_app and drives its life: the constructor registers it,
 * RunInstance goes on to the message loop or straight to ExitInstance, and ExitInstance supplies
 * the exit status. The free functions read g_app and answer null while no application object is
 * registered.
 */
#include "platform/classlib/app.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"

namespace {
CWinApp* g_app = nullptr;
}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR app_name) {
  app_name_ = app_name ? app_name : program_invocation_short_name;
  m_pszAppName = app_name_;
  m_lpCmdLine = cmd_line_.GetBuffer();
  g_app = this;
  // Hands out the address of a member, so the destructor must withdraw it before the object goes.
  CWnd::SetMainWindowSlot(&m_pMainWnd);
}

CWinApp::~CWinApp() {
  // An object that a later one has replaced must not clear the later one's registration.
  if (g_app == this) {
    g_app = nullptr;
    CWnd::SetMainWindowSlot(nullptr);
  }
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run() {
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (!CWnd::WalkPreTranslateTree(nullptr, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
  m_nExitCode = static_cast<int>(msg.wParam);
  return ExitInstance();
}

int CWinApp::ExitInstance() { return m_nExitCode; }

void CWinApp::SetCommandLine(int argc, char** argv) {
  std::string arguments;
  for (int i = 1; i < argc; ++i) arguments += (i > 1 ? " " : "") + std::string(argv[i]);
  cmd_line_ = arguments.c_str();
  // The assignment may have moved the buffer, so the old pointer cannot be kept.
  m_lpCmdLine = cmd_line_.GetBuffer();
}

int CWinApp::RunInstance() {
  if (!InitInstance()) return ExitInstance();
  return Run();
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIcon(m_hInstance, MAKEINTRESOURCE(id)); }
HICON CWinApp::LoadIcon(LPCTSTR name) const { return ::LoadIcon(m_hInstance, name); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR name) const { return ::LoadCursor(nullptr, name); }

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
HINSTANCE AfxGetInstanceHandle() { return g_app ? g_app->m_hInstance : nullptr; }
