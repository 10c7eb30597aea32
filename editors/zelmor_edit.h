/// \file
/// CZelmorEdit: the single-line edit box that the options list places over the value cell of
/// edit, spin, file, folder and edit-based opaque rows. It shows the row's value text; the
/// control reads the text back when it commits the row.
///
/// Keys and focus. The edit asks the dialog for Tab (WM_GETDLGCODE adds DLGC_WANTTAB; Enter and
/// Escape keep their meaning in the dialog). Tab and Shift+Tab move the focus to the row's
/// browse button, or back to the list when there is none. Losing the focus to the browse button
/// or to its own spin, or while the button runs a dialog for it, keeps the editors open; losing
/// it to any other window (none included, when the row has a button) commits the row and closes
/// the editors, this one included.
#pragma once

#include "platform/classlib/edit.h"
#include "platform/classlib/filedialog.h"

class CZelmorCtrl;
class CZelmorBrowseButton;

class CZelmorEdit : public CEdit {
  DECLARE_DYNCREATE(CZelmorEdit)
 public:
  CZelmorEdit();
  ~CZelmorEdit() override;

  /// The window style the control creates the edit with: WS_CHILD | WS_VISIBLE |
  /// ES_AUTOHSCROLL. Overrides must keep WS_CHILD.
  virtual DWORD GetWindowStyle();
  /// The edit's height in pixels for a row nRowHeight pixels high: the row height, at least 20.
  virtual int GetHeight(int nRowHeight);
  /// Run the folder picker or the file-open dialog for the browse button beside the edit,
  /// starting at the given path; a confirmed choice replaces the edit's text.
  virtual void BrowseForFolder(const CString& sFolder);
  virtual void BrowseForFile(const CString& sFile);
  /// The titles of the two dialogs and the file dialog's filter ("text|pattern|...||").
  virtual CString GetBrowseForFolderCaption();
  virtual CString GetBrowseForFileCaption();
  virtual CString GetFileExtensionFilter();
  /// Called after the control has stored the edit's text in the row, before it destroys the
  /// edit. Does nothing here.
  virtual void OnEditChanged();

  CZelmorCtrl* m_pListCtrl = nullptr;        ///< the control that owns the editor
  CZelmorBrowseButton* m_pButton = nullptr;  ///< the row's companion browse button, or null
  int m_nItem = -1;                          ///< the row being edited
  BOOL m_bBrowsing = FALSE;                  ///< TRUE while the button runs a dialog for us

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKillFocus(CWnd* pNewWnd);

  DECLARE_MESSAGE_MAP()
};

/// The file-open dialog of the edit editor: the platform's file dialog whose confirm button reads
/// "OK" (string table entry 1).
class CZelmorFileDialog : public CFileDialog {
  DECLARE_DYNAMIC(CZelmorFileDialog)
 public:
  CZelmorFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                    CWnd* pParentWnd);

 protected:
  void OnInitDone() override;

  DECLARE_MESSAGE_MAP()
};
