/*
 * Drives a tooltip window by messages: the tip's line is the window's own text, and the TTM_
 * messages time, show and hide it.
 */
#include "platform/classlib/tooltipctrl.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BEGIN_MESSAGE_MAP(CToolTipCtrl, CWnd)
END_MESSAGE_MAP()

CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* owner) {
  zelmor::register_tooltip_class();
  HWND owner_hwnd = owner ? owner->GetSafeHwnd() : nullptr;
  // A popup, not a child: owner_hwnd is passed in the parent's place, null without an owner.
  return CreateEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, TOOLTIPS_CLASS, "", WS_POPUP,
                  0, 0, 0, 0, owner_hwnd, nullptr);
}

void CToolTipCtrl::PopupAfterDelay(const CString& text) {
  // Set first, because the message that follows carries no text.
  SetWindowText(text);
  SendMessage(TTM_POPUPAFTERDELAY);
}

void CToolTipCtrl::Popup(const CString& text) {
  SetWindowText(text);
  SendMessage(TTM_POPUP);
}

void CToolTipCtrl::Pop() { SendMessage(TTM_POP); }

void CToolTipCtrl::SetInitialDelay(int ms) { SendMessage(TTM_SETDELAYTIME, TTDT_INITIAL, ms); }

int CToolTipCtrl::GetInitialDelay() const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, TTDT_INITIAL)); }

BOOL CToolTipCtrl::IsShown() const { return GetSafeHwnd() && IsWindowVisible(); }
