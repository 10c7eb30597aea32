// CStatic: the class library's object for a static control ("Static"): a label or an icon.
#pragma once

#include "platform/classlib/wnd.h"
#include "platform/controls/static.h"

class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic() = default;
  ~CStatic() override;

  // Creates the control as a child of parent with the text, SS_ and WS_ styles, rectangle
  // (parent's client coordinates) and control id given (labels usually keep 0xFFFF). FALSE
  // when no window was made.
  virtual BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);

  // The icon an SS_ICON control shows; the caller keeps ownership. Answers the previous one.
  HICON SetIcon(HICON icon);
  HICON GetIcon() const;

  DECLARE_MESSAGE_MAP()
};
