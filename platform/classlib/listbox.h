// CListBox: the class library's object for a list box ("ListBox"). Members send the LB_
// messages of platform/controls/listbox.h and answer what the control answers: LB_ERR for a
// row that is not there.
#pragma once

#include "platform/base/cstring.h"
#include "platform/classlib/wnd.h"
#include "platform/controls/listbox.h"

class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  CListBox() = default;
  ~CListBox() override;

  // Creates the list box as a child of parent with the LBS_ and WS_ styles, rectangle (parent's
  // client coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  int GetCount() const;
  // Adding answers the new row's index (its sorted place with LBS_SORT); inserting puts the
  // row at index (-1: the end) whatever the style.
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  // Answers the rows left.
  int DeleteString(UINT index);
  void ResetContent();
  // The row's text into a buffer of at least GetTextLen + 1 bytes; answers its length.
  int GetText(int index, LPTSTR buffer) const;
  // The row's text; empty for a row that is not there.
  void GetText(int index, CString& text) const;
  int GetTextLen(int index) const;
  // -1 clears the selection (and answers LB_ERR).
  int SetCurSel(int index);
  int GetCurSel() const;
  // Searches after start (-1: from the first row), going round, ignoring case.
  int FindString(int start, LPCTSTR prefix) const;
  int FindStringExact(int start, LPCTSTR text) const;
  // Selects the first row after start that begins with prefix; LB_ERR and no change when none.
  int SelectString(int start, LPCTSTR prefix);
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetTopIndex() const;
  int SetTopIndex(int index);
  int GetItemHeight(int index) const;
  int SetItemHeight(int index, UINT height);

  DECLARE_MESSAGE_MAP()
};
