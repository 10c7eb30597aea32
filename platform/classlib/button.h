// CButton: the class library's object for a button control ("Button"): push buttons, check
// boxes, radio buttons and group boxes.
#pragma once

#include "platform/classlib/wnd.h"
#include "platform/controls/button.h"

class CButton : public CWnd {
  DECLARE_DYNAMIC(CButton)
 public:
  CButton() = default;
  ~CButton() override;

  // Creates the button as a child of parent with the caption, BS_ and WS_ styles, rectangle
  // (parent's client coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The check state with BST_PUSHED and BST_FOCUS (BM_GETSTATE).
  UINT GetState() const;
  // Shows the button pushed (TRUE) or released (FALSE), as while the mouse holds it.
  void SetState(BOOL highlight);
  // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; always BST_UNCHECKED for a push button.
  int GetCheck() const;
  void SetCheck(int check);
  // The low 16 bits of the window style: the BS_ kind and its options.
  UINT GetButtonStyle() const;
  // Changes the button's kind (the BS_TYPEMASK bits of style), for example BS_DEFPUSHBUTTON.
  void SetButtonStyle(UINT style, BOOL redraw = TRUE);

  DECLARE_MESSAGE_MAP()
};
