/*
 * Wraps a header control window: a member call becomes an HDM_ message and the reply is cast back
 * to the caller's type. The items live in the control, not in this object, so nothing here can get
 * out of step with the window.
 */
#include "platform/classlib/headerctrl.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BEGIN_MESSAGE_MAP(CHeaderCtrl, CWnd)
END_MESSAGE_MAP()

CHeaderCtrl::~CHeaderCtrl() = default;

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // The class has to be registered before CWnd::Create names it.
  zelmor::register_header_class();
  return CWnd::Create(WC_HEADER, nullptr, style, rect, parent, id);
}

int CHeaderCtrl::GetItemCount() const {
  // No real count is -1, so callers can tell a missing window from an empty header's 0.
  if (!::IsWindow(m_hWnd)) return -1;
  return static_cast<int>(SendMessage(HDM_GETITEMCOUNT));
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item) {
  return static_cast<BOOL>(SendMessage(HDM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
  return static_cast<BOOL>(SendMessage(HDM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect)));
}

int CHeaderCtrl::InsertItem(int index, HDITEM* item) {
  return static_cast<int>(SendMessage(HDM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
}

BOOL CHeaderCtrl::DeleteItem(int index) {
  return static_cast<BOOL>(SendMessage(HDM_DELETEITEM, static_cast<WPARAM>(index)));
}
