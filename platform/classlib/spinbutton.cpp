/*
 * Drives an up-down control through UDM_ messages. Range, position, base and buddy are not stored
 * here but asked of the window, so one must be created or attached before the other calls. The
 * plain range and position calls pack 16-bit words; those ending in 32 carry full ints.
 */
#include "platform/classlib/spinbutton.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BEGIN_MESSAGE_MAP(CSpinButtonCtrl, CWnd)
END_MESSAGE_MAP()

CSpinButtonCtrl::~CSpinButtonCtrl() = default;

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  zelmor::register_updown_class();
  return CWnd::Create(UPDOWN_CLASS, nullptr, style, rect, parent, id);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
  HWND old =
      reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy ? buddy->m_hWnd : nullptr)));
  // Null when there was no buddy; a temporary object is freed at idle time, so callers must not
  // keep the pointer.
  return CWnd::FromHandle(old);
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }

void CSpinButtonCtrl::SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower)); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  auto range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
  // SetRange packs lower high and upper low. The cast to short restores the sign: -5 travels as
  // 0xFFFB and would otherwise read as 65531.
  lower = static_cast<short>(HIWORD(range));
  upper = static_cast<short>(LOWORD(range));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper) {
  SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
  SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

int CSpinButtonCtrl::SetPos(int pos) {
  return static_cast<short>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(static_cast<short>(pos), 0)));
}

// Both words are kept, so a caller takes the low one as a short to recover a negative position.
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(static_cast<DWORD>(SendMessage(UDM_GETPOS))); }

int CSpinButtonCtrl::SetPos32(int pos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, pos)); }

int CSpinButtonCtrl::GetPos32(BOOL* error) const {
  return static_cast<int>(SendMessage(UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(error)));
}

int CSpinButtonCtrl::SetBase(int base) { return static_cast<int>(SendMessage(UDM_SETBASE, static_cast<WPARAM>(base))); }

UINT CSpinButtonCtrl::GetBase() const { return static_cast<UINT>(SendMessage(UDM_GETBASE)); }
