/// \file
/// CZelmorBrowseButton: the "..." push button at the right end of the value cell. Beside an edit
/// box it runs the edit's file or folder dialog; beside a combo, or alone on an opaque row, it
/// calls BrowseForOpaque; alone on a colour or font row it holds the colour or font being edited
/// and runs the colour or font dialog.
#pragma once

#include "platform/classlib/button.h"

class CZelmorCtrl;
class CZelmorEdit;
class CZelmorCombo;

class CZelmorBrowseButton : public CButton {
  DECLARE_DYNCREATE(CZelmorBrowseButton)
 public:
  CZelmorBrowseButton();
  ~CZelmorBrowseButton() override;

  void SetColor(COLORREF color) { m_Color = color; }
  COLORREF GetColor() const { return m_Color; }
  void SetLogFont(const LOGFONT* font) { m_Font = *font; }
  void GetLogFont(LOGFONT* font) const { *font = m_Font; }

  /// The window style the control creates the button with: WS_CHILD | WS_VISIBLE, a plain push
  /// button.
  virtual DWORD GetWindowStyle();
  /// The button's width in pixels, asked before the button has a window: four spaces and the
  /// caption, measured in the default font of a device context on the control's window; 20 when
  /// no device context can be had.
  virtual int GetWidth();
  /// The button's text: "...".
  virtual CString GetCaption();
  /// Run the colour dialog, the font dialog, or the application's own dialog for an opaque row
  /// (which does nothing here).
  virtual void BrowseForColor();
  virtual void BrowseForFont();
  virtual void BrowseForOpaque();
  /// Called after the control has committed a colour or font row, the row the button edits,
  /// before it destroys the button: the button's colour is stored in it, and the row's font is
  /// copied into the button. Does nothing here.
  virtual void OnChange();

  COLORREF m_Color = 0;                ///< the colour being edited on a colour row
  LOGFONT m_Font{};                    ///< a font row's font; the row's own is its value
  CZelmorCtrl* m_pListCtrl = nullptr;  ///< the control that owns the editor
  CZelmorEdit* m_pEdit = nullptr;      ///< the edit editor beside the button, or null
  CZelmorCombo* m_pCombo = nullptr;    ///< the combo beside the button when there is no edit, or null
  int m_nItem = -1;                    ///< the row being edited

 protected:
  /// The click, reflected back from the control: runs the dialog for the row's kind.
  afx_msg void OnClicked();
  /// Beside an edit or combo, the focus leaving for anything but that editor, while no dialog
  /// runs, commits and closes the row's editors; a button standing alone never closes them.
  afx_msg void OnKillFocus(CWnd* new_focus);

  DECLARE_MESSAGE_MAP()
};
