/*
 * Wraps a static control, whose window holds the icon; this object stores none.
 */
#include "platform/classlib/static.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BEGIN_MESSAGE_MAP(CStatic, CWnd)
END_MESSAGE_MAP()

CStatic::~CStatic() = default;

BOOL CStatic::Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  // Registration comes first, since CWnd::Create needs the class to exist; it also adds WS_CHILD.
  zelmor::register_static_class();
  return CWnd::Create(WC_STATIC, text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon) {
  return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
}

HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
