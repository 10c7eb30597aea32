// CZelmorEdit: the single-line edit box that the options list places over the value cell of
// edit, spin, file, folder and edit-based opaque rows. It shows the row's value text; the
// control reads the text back when it commits the row.
#pragma once

#include "platform/classlib/edit.h"

class CZelmorCtrl;
class CZelmorBrowseButton;

class CZelmorEdit : public CEdit {
  DECLARE_DYNCREATE(CZelmorEdit)
 public:
  CZelmorEdit();
  ~CZelmorEdit() override;

  // The window style the control creates the edit with: WS_CHILD | WS_VISIBLE |
  // ES_AUTOHSCROLL. Overrides must keep WS_CHILD.
  virtual DWORD GetWindowStyle();
  // The edit's height in pixels for a row nRowHeight pixels high: the row height, at least 20.
  virtual int GetHeight(int nRowHeight);
  // Run the folder picker or the file-open dialog for the browse button beside the edit,
  // starting at the given path; a confirmed choice replaces the edit's text.
  virtual void BrowseForFolder(const CString& sFolder);
  virtual void BrowseForFile(const CString& sFile);
  // The titles of the two dialogs and the file dialog's filter ("text|pattern|...||").
  virtual CString GetBrowseForFolderCaption();
  virtual CString GetBrowseForFileCaption();
  virtual CString GetFileExtensionFilter();
  // Called after the control has stored the edit's text in the row, before it destroys the
  // edit. Does nothing here.
  virtual void OnEditChanged();

  CZelmorCtrl* m_pListCtrl = nullptr;           // the control that owns the editor
  CZelmorBrowseButton* m_pButton = nullptr;     // the row's companion browse button, or null
  int m_nItem = -1;                             // the row being edited
  BOOL m_bBrowsing = FALSE;                     // TRUE while the button runs a dialog for us

  DECLARE_MESSAGE_MAP()
};
