// CToolTipCtrl: the class library's object for a tooltip popup ("tooltips_class32"), a line of
// text that shows below the pointer and never takes the focus. Its owner says when it shows.
#pragma once

#include "platform/classlib/wnd.h"
#include "platform/controls/tooltip.h"

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  CToolTipCtrl() = default;
  ~CToolTipCtrl() override;

  // Creates the hidden popup, owned by owner (it goes when the owner goes). FALSE when no
  // window was made.
  virtual BOOL Create(CWnd* owner);

  // Shows text after the initial delay, below where the pointer is then; asking again starts
  // the delay again.
  void PopupAfterDelay(const CString& text);
  // Shows the text now, below the pointer.
  void Popup(const CString& text);
  // Hides the tip and forgets a pending show.
  void Pop();
  // The initial delay in milliseconds; -1 restores the default (500 ms).
  void SetInitialDelay(int ms);
  int GetInitialDelay() const;
  // TRUE while the tip shows.
  BOOL IsShown() const;

  DECLARE_MESSAGE_MAP()
};
