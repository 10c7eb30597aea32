/// \file
/// CDialog, dialog data exchange and the modal loop of the class library.
#pragma once

#include "platform/classlib/wnd.h"

namespace zelmor {
struct DialogTemplate;

/// The owner of a modal dialog that is given no window: the program's active window when it
/// belongs to the main window (the main window itself, or a popup it owns directly or through
/// other popups, as a modal dialog opened from the main window is), so that a dialog opened
/// from another modal dialog is owned by that dialog; otherwise the main window's top-level
/// window. Never self, the dialog being made. Null when there is neither.
HWND default_modal_owner(const CWnd* self);
}  // namespace zelmor

/// One run of DoDataExchange: the direction, the dialog and the control being exchanged.
class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL save_and_validate);
  BOOL m_bSaveAndValidate;  ///< TRUE: controls to variables; FALSE: variables to controls
  CWnd* m_pDlgWnd;
  /// The window of control id in the dialog, remembered as the control that Fail gives the
  /// focus to; null when there is none.
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  /// Ends the exchange as failed: the focus goes to the last prepared control and UpdateData
  /// answers FALSE. Does not return.
  [[noreturn]] void Fail();

  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
};

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  CDialog();
  explicit CDialog(UINT template_id, CWnd* parent = nullptr);
  ~CDialog() override;

  /// Runs the dialog modally: IDOK, IDCANCEL or what EndDialog was given; -1 when the dialog
  /// cannot be made.
  virtual INT_PTR DoModal();
  /// Makes the dialog modeless.
  BOOL Create(UINT template_id, CWnd* parent = nullptr);
  void EndDialog(int result);
  virtual BOOL OnInitDialog();
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  DWORD GetDefID() const;
  void SetDefID(UINT id);
  void MapDialogRect(LPRECT rect) const;
  BOOL PreTranslateMessage(MSG* msg) override;

  UINT m_nIDHelp = 0;
  UINT m_nIDTemplate = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  virtual void OnOK();
  virtual void OnCancel();
  /// The template DoModal and Create make the dialog from: by default the resource
  /// m_nIDTemplate; dialogs laid out in code fill in their own. FALSE when there is none.
  virtual BOOL LoadDialogTemplate(zelmor::DialogTemplate* out);
  afx_msg LRESULT HandleInitDialog(WPARAM wparam, LPARAM lparam);
  afx_msg void OnPaint();
  afx_msg void OnIdOk() { OnOK(); }
  afx_msg void OnIdCancel() { OnCancel(); }

  DECLARE_MESSAGE_MAP()
};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int id, int& value);
