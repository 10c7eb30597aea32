// CFileDialog: the class library's file-open and file-save dialog, a modal dialog over the real
// file system.
//
// What the user sees: "Look in", a drop-down list of the current folder and its ancestors
// (full paths; picking one goes there); the list of the folder's entries, ".." first (unless
// the folder is the root), then its subfolders shown as "name/", then the files that match the
// pattern in use, each group in name order ignoring case (hidden entries, starting with '.',
// are left out); "File name", an edit field; "Files of type", the filter's descriptions; the
// confirm button ("&Open" or "&Save", changeable with CDM_SETCONTROLTEXT) and Cancel.
//
// What the user does: a click on a file puts its name in the file name field. A double click,
// or Enter while the list has the focus, opens a folder (".." goes up) or confirms a file.
// Confirming with the field's text: a folder (relative to the current one, or absolute) is
// opened; a text with '*' or '?' becomes the pattern in use; anything else is the chosen path,
// with the default extension added when the name has none and no such file exists. With
// OFN_FILEMUSTEXIST the file must exist, with OFN_PATHMUSTEXIST (implied by the former) its
// folder must; otherwise the dialog stays open. The dialog never opens or runs what is picked;
// it only answers its path. Paths are UTF-8.
//
// Over an unfriendly file system. A name that is not valid UTF-8 is shown with U+FFFD for each
// stray byte, in the list, the file name field and "Look in"; picking it answers its real
// bytes. A folder that cannot be read (no permission, removed meanwhile, a path through too
// many links) is not entered: a beep, and the folder shown is read again; when that one went
// away too, its nearest ancestor that can be read is shown. A link that leads nowhere, or to
// itself, is listed as a file, which OFN_FILEMUSTEXIST refuses. A big folder is read a piece at
// each turn of the message loop: meanwhile the list holds ".." only and the user can type a
// name, go elsewhere or cancel; the rows show once the folder is read whole.
//
// Structure. The visible dialog is a top-level window of the dialog manager; this object is
// attached to an invisible child dialog inside it, so GetParent() of the object's window is the
// visible dialog, which answers the CDM_ messages. OnInitDone runs once everything is set up.
//
// Not supported: several files at once (OFN_ALLOWMULTISELECT), the read-only check box, the
// prompts of OFN_OVERWRITEPROMPT and OFN_CREATEPROMPT, hook procedures and custom templates.
#pragma once

#include <string>

#include "platform/classlib/dialog.h"

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// OPENFILENAME flags.
#define OFN_READONLY 0x00000001         // not used: there is no read-only check box
#define OFN_OVERWRITEPROMPT 0x00000002  // accepted; no prompt is shown
#define OFN_HIDEREADONLY 0x00000004     // accepted; the check box is never shown
#define OFN_NOCHANGEDIR 0x00000008      // accepted; the working directory never changes
#define OFN_PATHMUSTEXIST 0x00000800    // the chosen file's folder must exist
#define OFN_FILEMUSTEXIST 0x00001000    // the chosen file must exist (implies OFN_PATHMUSTEXIST)
#define OFN_EXPLORER 0x00080000         // always on

// Messages the visible dialog takes (sent to the object's GetParent()).
#define CDM_FIRST (WM_USER + 100)
#define CDM_SETCONTROLTEXT (CDM_FIRST + 0x0004)  // wParam a control id (IDOK, IDCANCEL, ...), lParam its new text

// The controls of the visible dialog.
enum : int {
  kFileDialogTypeLabel = 0x0441,    // "Files of &type:"
  kFileDialogNameLabel = 0x0442,    // "File &name:"
  kFileDialogFolderLabel = 0x0443,  // "Look &in:"
  kFileDialogList = 0x0460,         // the folder's entries (list box)
  kFileDialogType = 0x0470,         // the filter's descriptions (drop-down list)
  kFileDialogFolder = 0x0471,       // the current folder and its ancestors (drop-down list)
  kFileDialogName = 0x0480,         // the file name (edit)
};

// What the dialog is told and what it answers.
struct OPENFILENAME {
  DWORD lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner = nullptr;       // the owner; null: the parent given to CFileDialog
  HINSTANCE hInstance = nullptr;  // not used
  // Description and pattern list pairs, each text ended by a NUL, the whole by another NUL;
  // patterns are separated by ';'. Null: every file is shown.
  LPCTSTR lpstrFilter = nullptr;
  LPTSTR lpstrCustomFilter = nullptr;  // not used
  DWORD nMaxCustFilter = 0;
  DWORD nFilterIndex = 0;  // 1-based pair in use (0: the first); on IDOK the one in use
  // In: the initial file name, which may name its folder too. On IDOK: the chosen full path.
  LPTSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;               // bytes at lpstrFile; a path that does not fit ends with IDCANCEL
  LPTSTR lpstrFileTitle = nullptr;  // on IDOK, when given: the chosen file's name
  DWORD nMaxFileTitle = 0;
  LPCTSTR lpstrInitialDir = nullptr;  // the first folder shown, when it exists
  LPCTSTR lpstrTitle = nullptr;       // the caption; null: "Open" or "Save As"
  DWORD Flags = 0;                    // OFN_ flags
  WORD nFileOffset = 0;               // on IDOK: where the file name starts in lpstrFile
  WORD nFileExtension = 0;            // on IDOK: where the extension starts (after the dot), else the end
  LPCTSTR lpstrDefExt = nullptr;      // the extension, without a dot, added to a name that has none
  LPARAM lCustData = 0;
  void* lpfnHook = nullptr;          // not used
  LPCTSTR lpTemplateName = nullptr;  // not used
};
typedef OPENFILENAME* LPOPENFILENAME;

namespace zelmor {
struct FileDialogRun;
}

class CFileDialog : public CDialog {
  DECLARE_DYNAMIC(CFileDialog)
 public:
  // filter uses '|' between texts and ends with "||": "Text files (*.txt)|*.txt|All Files (*.*)|*.*||".
  // dwSize is accepted for compatibility; the structure always has its one size.
  explicit CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt = nullptr, LPCTSTR lpszFileName = nullptr,
                       DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR lpszFilter = nullptr,
                       CWnd* pParentWnd = nullptr, DWORD dwSize = 0);
  ~CFileDialog() override;

  // Runs the dialog: IDOK with the choice in m_ofn, or IDCANCEL with m_ofn as it was.
  INT_PTR DoModal() override;
  OPENFILENAME& GetOFN() { return m_ofn; }
  const OPENFILENAME& GetOFN() const { return m_ofn; }

  // The chosen file after IDOK: its full path, its name, its extension (no dot), its name
  // without the extension.
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  // While the dialog runs, the folder shown; afterwards the chosen file's folder.
  CString GetFolderPath() const;

  OPENFILENAME m_ofn;
  BOOL m_bOpenFileDialog;

 protected:
  // Called once the visible dialog is set up, before the user acts. The base does nothing.
  virtual void OnInitDone();

  DECLARE_MESSAGE_MAP()

 private:
  friend struct zelmor::FileDialogRun;
  std::string m_strFilter;  // the filter with NULs in place of '|'
  std::string m_strDefExt;
  char m_szFileName[4096] = {};
  char m_szFileTitle[MAX_PATH] = {};
  zelmor::FileDialogRun* m_pRun = nullptr;  // while DoModal runs
};
