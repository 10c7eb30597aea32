// CEdit: the class library's object for a single-line edit control ("Edit"). Members send the
// EM_ and WM_ messages of platform/controls/edit.h; positions and lengths count bytes of UTF-8.
#pragma once

#include "platform/classlib/wnd.h"
#include "platform/controls/edit.h"

class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit() = default;
  ~CEdit() override;

  // Creates the edit as a child of parent with the ES_ and WS_ styles, rectangle (parent's
  // client coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The selection: start in the low word, end in the high word (EM_GETSEL).
  DWORD GetSel() const;
  void GetSel(int& start, int& end) const;
  // Selects from start to end; (0, -1) selects all, start -1 removes the selection. The
  // caret is kept in view either way.
  void SetSel(int start, int end, BOOL no_scroll = FALSE);
  void SetSel(DWORD selection, BOOL no_scroll = FALSE);
  // Replaces the selection with text, within the text limit. There is no undo.
  void ReplaceSel(LPCTSTR text, BOOL can_undo = FALSE);
  // The most bytes the user may enter; 0 lifts the limit.
  void SetLimitText(UINT max);
  void LimitText(int max = 0);
  UINT GetLimitText() const;
  BOOL SetReadOnly(BOOL read_only = TRUE);
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  // Shows ch for each character and makes the field a password field; 0 shows the text again.
  void SetPasswordChar(TCHAR ch);
  TCHAR GetPasswordChar() const;
  int GetLineCount() const;
  // The length of the text (the length not selected for -1).
  int LineLength(int line = -1) const;
  // Copies at most max bytes of line 0, without a terminating zero; answers the bytes copied.
  int GetLine(int index, LPTSTR buffer, int max) const;
  // The clipboard operations of WM_CUT, WM_COPY, WM_PASTE and WM_CLEAR.
  void Cut();
  void Copy();
  void Paste();
  void Clear();

  DECLARE_MESSAGE_MAP()
};
