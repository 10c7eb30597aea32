// CComboBox: the class library's object for a combo box ("ComboBox"). Members send the CB_
// messages of platform/controls/combobox.h and answer what the control answers: CB_ERR for a
// row that is not there, or for the edit field of a combo box that has none.
#pragma once

#include "platform/base/cstring.h"
#include "platform/classlib/wnd.h"
#include "platform/controls/combobox.h"

class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  CComboBox() = default;
  ~CComboBox() override;

  // Creates the combo box as a child of parent with the CBS_ and WS_ styles, rectangle (parent's
  // client coordinates; its height bounds the dropped list) and control id given. FALSE when
  // no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetCount() const;
  // Adding answers the new row's index (its sorted place with CBS_SORT); inserting puts the
  // row at index (-1: the end) whatever the style.
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  // Answers the rows left.
  int DeleteString(UINT index);
  void ResetContent();
  // -1 clears the selection (and answers CB_ERR). No CBN_SELCHANGE is sent.
  int GetCurSel() const;
  int SetCurSel(int index);
  // The row's text into a buffer of at least GetLBTextLen + 1 bytes; answers its length.
  int GetLBText(int index, LPTSTR buffer) const;
  // The row's text; empty for a row that is not there.
  void GetLBText(int index, CString& text) const;
  int GetLBTextLen(int index) const;
  // Searches after start (-1: from the first row), going round, ignoring case.
  int FindString(int start, LPCTSTR prefix) const;
  int FindStringExact(int start, LPCTSTR text) const;
  // Selects the first row after start that begins with prefix; CB_ERR and no change when none.
  int SelectString(int start, LPCTSTR prefix);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  // The field and the dropped list, screen coordinates.
  void GetDroppedControlRect(LPRECT rect) const;
  int SetItemData(int index, DWORD_PTR data);
  DWORD_PTR GetItemData(int index) const;
  // -1: the field's text height; otherwise the rows' height.
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  // The edit field: the most bytes the user may type, and its selection (start in the low
  // word, end in the high word).
  BOOL LimitText(int max);
  BOOL SetEditSel(int start, int end);
  DWORD GetEditSel() const;

  DECLARE_MESSAGE_MAP()
};
