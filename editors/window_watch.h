// A check, after a call that may delete an editor, that the editor still lives.
#pragma once

#include "platform/classlib/wnd.h"

namespace zelmor {

// Remembers an object and the window it is attached to. A modal dialog, or anything else
// that runs a message loop, may destroy the row's editors and delete their objects; alive()
// then answers false without reading the object, by asking the handle map whether the
// window still exists with this object attached. Window handles are never reused.
class WindowWatch {
 public:
  explicit WindowWatch(const CWnd* wnd) : wnd_(wnd), hwnd_(wnd ? wnd->GetSafeHwnd() : nullptr) {}
  bool alive() const { return hwnd_ != nullptr && CWnd::FromHandlePermanent(hwnd_) == wnd_; }

 private:
  const CWnd* wnd_;
  HWND hwnd_;
};

}  // namespace zelmor
