// What the window manager and the controls tell an accessibility bridge. While no bridge is
// installed the hooks are null and a11y_notify costs one test of a pointer.
#pragma once

#include "platform/base/types.h"

namespace zelmor {

enum class A11yEvent {
  created,            // a window exists and has had WM_CREATE
  destroyed,          // a window is about to get WM_DESTROY
  shown,              // a window was shown or hidden (detail: TRUE when shown)
  focus,              // a window gained the focus (detail: the window that lost it, or 0)
  blur,               // a window lost the focus and no window of ours took it
  name_changed,       // the window text changed
  text_changed,       // an edit field's text changed
  caret_moved,        // an edit field's caret or selection moved
  selection_changed,  // a list's selected or focused row changed
  row_inserted,       // a list's row was inserted (detail: its index)
  row_deleted,        // a list's row is about to go (detail: its index, where it still is)
  value_changed,      // a value (a spin position, a combo box's selection, a date) changed
  state_changed,      // checked, expanded or enabled changed
};

struct AccessibilityHooks {
  void (*notify)(HWND hwnd, A11yEvent event, LPARAM detail) = nullptr;
};

// The installed hooks, null while no bridge runs. Only a bridge installs them.
inline const AccessibilityHooks* accessibility_hooks = nullptr;
inline void set_accessibility_hooks(const AccessibilityHooks* hooks) { accessibility_hooks = hooks; }

inline void a11y_notify(HWND hwnd, A11yEvent event, LPARAM detail = 0) {
  if (const AccessibilityHooks* hooks = accessibility_hooks) hooks->notify(hwnd, event, detail);
}

// The focus went from old to now (either may be null).
inline void notify_focus_moved(HWND old, HWND now) {
  if (now) {
    a11y_notify(now, A11yEvent::focus, reinterpret_cast<LPARAM>(old));
  } else if (old) {
    a11y_notify(old, A11yEvent::blur);
  }
}

}  // namespace zelmor
