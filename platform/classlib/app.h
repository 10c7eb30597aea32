/// \file
/// CWinApp: the one application object of a program, and the program's entry point, which the
/// platform provides beside its hosts (the entry point's own archive). The entry point opens a
/// host (a real display, or the headless host for --screenshot), runs InitInstance, then the
/// message loop if InitInstance answered TRUE, then ExitInstance, whose answer is the exit status.
#pragma once

#include "platform/classlib/wnd.h"

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  /// A null name takes the program's file name.
  explicit CWinApp(LPCTSTR app_name = nullptr);
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  virtual BOOL InitInstance();
  /// Runs the message loop until WM_QUIT; answers ExitInstance's result.
  virtual int Run();
  virtual int ExitInstance();

  /// Icons and cursors from the program's resources.
  HICON LoadIcon(UINT id) const;
  HICON LoadIcon(LPCTSTR name) const;
  HCURSOR LoadStandardCursor(LPCTSTR name) const;

  /// The main window; cleared by the class library when that window is destroyed.
  CWnd* m_pMainWnd = nullptr;
  LPCTSTR m_pszAppName = nullptr;
  HINSTANCE m_hInstance = nullptr;
  int m_nExitCode = 0;
  /// The program's arguments after its name, separated by single spaces; set by the entry point
  /// before InitInstance; empty, never null, until then.
  LPTSTR m_lpCmdLine = nullptr;

  DECLARE_MESSAGE_MAP()

 private:
  // For the entry point: the arguments after the program's name (argv[0]), joined by single
  // spaces, become m_lpCmdLine.
  void SetCommandLine(int argc, char** argv);
  // For the entry point: InitInstance, then Run if it answered TRUE, else ExitInstance; answers
  // the exit status.
  int RunInstance();

  CString app_name_;
  CString cmd_line_;  // what m_lpCmdLine points into
  friend int AfxWinMain(int argc, char** argv);
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetInstanceHandle();
/// The program's entry point, called by main.
int AfxWinMain(int argc, char** argv);
