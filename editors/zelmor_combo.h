/// \file
/// The combo-box editors of the options list.
///
/// CZelmorCombo is placed over the value cell of combo rows and of combo-based opaque rows. It
/// is a drop-down list unless a subclass asks for another kind; an editable combo subclasses
/// its own edit child with the embedded CZelmorComboEdit the first time the child paints.
/// CZelmorBooleanCombo lists "True" and "False"; CZelmorFontNameCombo lists the face names of
/// the installed fonts, sorted. Subclasses fill their lists in a WM_CREATE handler of their own,
/// after the default processing has succeeded.
///
/// Keys and focus. The combo and its edit child ask the dialog for Tab (DLGC_WANTTAB; Enter and
/// Escape keep their meaning in the dialog); Tab and Shift+Tab move the focus to the row's
/// browse button, or back to the list when there is none. The combo losing the focus to the
/// button or to a window below it (an editable combo passes the focus to its edit child) keeps
/// the editors open; losing it elsewhere commits the row and closes the editors, the combo
/// included. When the focus leaves the edit child, the combo box reports CBN_KILLFOCUS to the
/// list, which decides there.
#pragma once

#include "platform/classlib/combobox.h"
#include "platform/classlib/edit.h"
#include "platform/gdi/gdi.h"

class CZelmorCtrl;
class CZelmorBrowseButton;

/// The edit child of an editable CZelmorCombo, subclassed while the combo's window lives.
class CZelmorComboEdit : public CEdit {
  DECLARE_DYNCREATE(CZelmorComboEdit)
 public:
  CZelmorComboEdit();
  ~CZelmorComboEdit() override;

  CZelmorCtrl* m_pListCtrl = nullptr;  ///< the control that owns the combo

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();

  DECLARE_MESSAGE_MAP()
};

class CZelmorCombo : public CComboBox {
  DECLARE_DYNCREATE(CZelmorCombo)
 public:
  CZelmorCombo();
  ~CZelmorCombo() override;

  /// The window style the control creates the combo with: WS_CHILD | WS_VISIBLE | WS_VSCROLL |
  /// CBS_DROPDOWNLIST. A subclass may answer another combo kind (CBS_DROPDOWN for an editable
  /// combo); it must keep WS_CHILD.
  virtual DWORD GetWindowStyle();
  /// The height in pixels of the combo's window with its list dropped down: 100.
  virtual int GetDropDownHeight();
  /// TRUE when pWnd is a window below this combo (its edit child, its list): a parent,
  /// grandparent or further ancestor of pWnd is the combo. FALSE for null and for the combo.
  /// Overrides must still answer TRUE for the combo's own child windows.
  virtual BOOL IsRelatedWnd(CWnd* pWnd);
  /// Called after the control has stored the combo's text in the row, before it destroys the
  /// combo. Does nothing here.
  virtual void OnSelChanged();

  CZelmorCtrl* m_pListCtrl = nullptr;        ///< the control that owns the editor
  CZelmorBrowseButton* m_pButton = nullptr;  ///< the row's companion browse button, or null
  int m_nItem = -1;                          ///< the row being edited
  BOOL m_bBrowsing = FALSE;                  ///< TRUE while the button runs a dialog for us
  CZelmorComboEdit m_ctrlEdit;               ///< the edit child, once it has painted

 protected:
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  /// WM_CTLCOLOREDIT from the edit child: subclasses the child with m_ctrlEdit the first time.
  afx_msg LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()
};

/// A combo row of "True" and "False", the boolean texts of the string table, in that order.
class CZelmorBooleanCombo : public CZelmorCombo {
  DECLARE_DYNCREATE(CZelmorBooleanCombo)
 public:
  CZelmorBooleanCombo();
  ~CZelmorBooleanCombo() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};

/// A combo row of the face names of the fonts installed for the screen; the list keeps itself
/// sorted.
class CZelmorFontNameCombo : public CZelmorCombo {
  DECLARE_DYNCREATE(CZelmorFontNameCombo)
 public:
  CZelmorFontNameCombo();
  ~CZelmorFontNameCombo() override;

  /// The base style with CBS_SORT.
  DWORD GetWindowStyle() override;

  /// The font enumeration's callback; data is the combo. Answers AddFont's result.
  static int EnumFontsCallback(const LOGFONT* logfont, const TEXTMETRIC* metrics, DWORD font_type, LPARAM data);
  /// Adds the font's face name to the list; answers 1 so that the enumeration goes on.
  int AddFont(const LOGFONT* logfont, const TEXTMETRIC* metrics, DWORD font_type);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};
