// Shared by the editors' IsRelatedWnd answers.
#pragma once

#include "platform/classlib/wnd.h"

namespace zelmor {

// True when editor is the parent, grandparent or a further ancestor of wnd (the parent of a
// popup being its owner); false for a null wnd and for the editor itself.
inline bool is_below_editor(const CWnd* editor, CWnd* wnd) {
  while (wnd != nullptr) {
    wnd = wnd->GetParent();
    if (wnd == editor) return true;
  }
  return false;
}

}  // namespace zelmor
