// The window manager: classes, relations, styles, texts, showing and enabling, and the data kept
// on a window. Creating and destroying windows is in lifetime.cpp, their geometry in
// geometry.cpp; messages, the queue and focus in messages.cpp; all share the state of state.h.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/window/accessibility.h"
#include "platform/window/state.h"

namespace zelmor {

// Class names ignore case because the map's keys are in lower case. The pointer leads into a
// std::map node, so registering other classes leaves it valid; erasing this class does not.
WindowClass* WindowManager::find_class(const char* name) {
  if (!name) return nullptr;
  std::string key = lower(name);
  auto found = classes.find(key);
  return found == classes.end() ? nullptr : &found->second;
}

// Changes ASCII letters only, whatever the locale, so the bytes of UTF-8 characters pass through
// unchanged. Null gives an empty string.
std::string lower(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

// Null for every window without WS_CHILD, even if its parent field is set. The walks built on this
// therefore stop at the top-level window and never cross to an owner.
WindowRecord* parent_of(const WindowRecord* r) { return is_child_style(r) ? wm().find(r->parent) : nullptr; }

WindowRecord* root_of(WindowRecord* r) {
  while (r && is_child_style(r)) {
    WindowRecord* p = wm().find(r->parent);
    // A parent that cannot be found ends the climb at the last record reached, so a non-null
    // argument never gives null.
    if (!p) break;
    r = p;
  }
  return r;
}

bool is_ancestor_or_self(const WindowRecord* ancestor, const WindowRecord* r) {
  for (const WindowRecord* w = r; w; w = parent_of(w)) {
    if (w == ancestor) return true;
  }
  return false;
}

// The window's own bit counts as well as its ancestors'. An owner's visibility plays no part.
bool is_visible_chain(const WindowRecord* r) {
  for (const WindowRecord* w = r; w; w = parent_of(w)) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

bool is_enabled_chain(const WindowRecord* r) {
  for (const WindowRecord* w = r; w; w = parent_of(w)) {
    if (w->style & WS_DISABLED) return false;
  }
  return true;
}

}  // namespace zelmor

using namespace zelmor;

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
  std::string key = lower(wc->lpszClassName);
  // A name that differs only in case is a duplicate: after "Panel", registering "PANEL" returns 0.
  if (wm().classes.count(key)) return 0;
  WindowClass cls;
  cls.name = wc->lpszClassName;
  cls.info = *wc;
  cls.atom = ++wm().last_atom;
  auto& stored = wm().classes[key] = cls;
  // The stored class must point at its own copy of the name, as the caller's string may go away.
  // This has to follow the copy into the map, because the local object's string dies with this
  // function.
  stored.info.lpszClassName = stored.name.c_str();
  return stored.atom;
}

// A class stays while a window of it lives: each record points at its class.
BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
  WindowClass* cls = name ? wm().find_class(name) : nullptr;
  if (!cls) return FALSE;
  // Calls itself through the std::function to cover each top-level window's whole tree, since a
  // child may use the class when its root does not.
  std::function<bool(HWND)> uses = [&](HWND hwnd) {
    WindowRecord* r = wm().find(hwnd);
    return r && (r->cls == cls || std::any_of(r->children.begin(), r->children.end(), uses));
  };
  if (std::any_of(wm().top_levels.begin(), wm().top_levels.end(), uses)) return FALSE;
  return wm().classes.erase(lower(name)) ? TRUE : FALSE;
}

// The name pointer in the copy refers to the registered class's string, so it is good only until
// the class is unregistered.
BOOL GetClassInfo(HINSTANCE, LPCSTR name, WNDCLASS* out) {
  WindowClass* cls = wm().find_class(name);
  if (!cls || !out) return FALSE;
  *out = cls->info;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !buffer || size <= 0) return 0;
  // One byte is kept for the terminator: "Button" in a buffer of 4 becomes "But" and the result is
  // 3.
  int n = std::min<int>(static_cast<int>(r->cls->name.size()), size - 1);
  std::memcpy(buffer, r->cls->name.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

HWND GetParent(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r ? parent_or_owner(r) : nullptr;
}

HWND SetParent(HWND child, HWND new_parent) {
  WindowRecord* r = wm().find(child);
  WindowRecord* p = wm().find(new_parent);
  // Only a child window can move, and only to an existing parent. Moving it under itself or a
  // descendant would make a ring of parents, and walks such as root_of would never end.
  if (!r || !p || !is_child_style(r) || is_ancestor_or_self(r, p)) return nullptr;
  HWND old = r->parent;
  detach_from_parent(r);
  r->parent = new_parent;
  // The front of the list is the top of the Z order, so the window arrives above its new siblings.
  p->children.insert(p->children.begin(), child);
  InvalidateRect(new_parent, nullptr, TRUE);
  return old;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return nullptr;
  if (relation == GW_CHILD) return r->children.empty() ? nullptr : r->children.front();
  if (relation == GW_OWNER) return r->owner;
  WindowRecord* parent = parent_of(r);
  const std::vector<HWND>& siblings = parent ? parent->children : wm().top_levels;
  // A window missing from its list has no neighbours and gets null; at either end of the list the
  // answer is null too, without wrapping round.
  auto at = std::find(siblings.begin(), siblings.end(), hwnd);
  if (at == siblings.end() || siblings.empty()) return nullptr;
  switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return at + 1 == siblings.end() ? nullptr : *(at + 1);
    case GW_HWNDPREV: return at == siblings.begin() ? nullptr : *(at - 1);
    default: return nullptr;
  }
}

HWND GetNextWindow(HWND hwnd, UINT relation) { return GetWindow(hwnd, relation); }
HWND GetTopWindow(HWND parent) { return GetWindow(parent, GW_CHILD); }

// GA_PARENT never answers with an owner, which GetParent does for windows that are not children.
HWND GetAncestor(HWND hwnd, UINT kind) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return nullptr;
  switch (kind) {
    case GA_PARENT: return is_child_style(r) ? r->parent : nullptr;
    case GA_ROOT: return root_of(r)->handle;
    // Climbs to the root, then to that root's owner, and on from there. For a button in a dialog
    // owned by a main window this gives the main window, while GA_ROOT gives the dialog.
    case GA_ROOTOWNER: {
      WindowRecord* w = root_of(r);
      while (w->owner && wm().find(w->owner)) w = root_of(wm().find(w->owner));
      return w->handle;
    }
    default: return nullptr;
  }
}

BOOL IsChild(HWND parent, HWND hwnd) {
  WindowRecord* p = wm().find(parent);
  WindowRecord* r = wm().find(hwnd);
  // The window itself is ruled out first because is_ancestor_or_self would accept it.
  if (!p || !r || p == r) return FALSE;
  return is_ancestor_or_self(p, r);
}

// Searches direct children only. If several share the id, the topmost one is found.
HWND GetDlgItem(HWND dialog, int id) {
  WindowRecord* r = wm().find(dialog);
  if (!r) return nullptr;
  for (HWND child : r->children) {
    WindowRecord* c = wm().find(child);
    if (c && c->id == id) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r ? control_id(r) : 0;
}

namespace {

// A window's value at a GetWindowLongPtr index; 0 for an index it has none at.
inline LONG_PTR long_of(const WindowRecord* r, int index) {
  switch (index) {
    // The cast to LONG sign-extends the word, so a style with its top bit set reads as a negative
    // number.
    case GWL_STYLE: return static_cast<LONG>(r->style);
    case GWL_EXSTYLE: return static_cast<LONG>(r->ex_style);
    case GWLP_ID: return r->id;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(r->proc);
    case GWLP_USERDATA: return r->user_data;
    default: {
      // Extra data is addressed by byte offset but stored in whole slots. With 8-byte slots, index
      // 16 is slot 2, while index 12 falls between slots and gives 0.
      if (index < 0 || index % static_cast<int>(sizeof(LONG_PTR)) != 0) return 0;
      size_t slot = static_cast<size_t>(index) / sizeof(LONG_PTR);
      return slot < r->extra.size() ? r->extra[slot] : 0;
    }
  }
}

}  // namespace

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  WindowRecord* r = wm().find(hwnd);
  return r ? long_of(r, index) : 0;
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return 0;
  LONG_PTR old = long_of(r, index);
  switch (index) {
    case GWL_STYLE: {
      // The visible bit keeps its present value whatever the caller passes. Visibility changes
      // through ShowWindow, which also sends the messages, repaints, and moves focus and capture.
      DWORD visible = r->style & WS_VISIBLE;
      r->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
      break;
    }
    case GWL_EXSTYLE: r->ex_style = static_cast<DWORD>(value); break;
    case GWLP_ID: r->id = value; break;
    case GWLP_WNDPROC:
      // A null procedure is refused and the present one stays, so messages still have somewhere to
      // go.
      if (!value) return 0;
      r->proc = reinterpret_cast<WNDPROC>(value);
      break;
    case GWLP_USERDATA: r->user_data = value; break;
    default: {
      if (index < 0 || index % static_cast<int>(sizeof(LONG_PTR)) != 0) return 0;
      size_t slot = static_cast<size_t>(index) / sizeof(LONG_PTR);
      if (slot >= r->extra.size()) return 0;
      r->extra[slot] = value;
    }
  }
  return old;
}

// Points into the record itself, so a reader sees later style changes without another lookup. It
// must not be used after the record is gone.
const DWORD* zelmor::window_style_word(HWND hwnd) {
  const WindowRecord* r = wm().find(hwnd);
  return r ? &r->style : nullptr;
}

LONG GetWindowLong(HWND hwnd, int index) {
  if (index == GWLP_WNDPROC) return 0;  // a procedure does not fit in 32 bits
  WindowRecord* r = wm().find(hwnd);
  return r ? static_cast<LONG>(long_of(r, index)) : 0;
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  if (index == GWLP_WNDPROC) return 0;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    // Going through DWORD keeps the style from being sign-extended on the way in; the other
    // indexes take the plain signed value, so -1 stays -1.
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  }
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  // The text goes through the window procedure, which may handle it in its own way. Null is turned
  // into an empty string first.
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!IsWindow(hwnd) || !buffer || size <= 0) return 0;
  // Terminated in advance, so the caller has a valid empty string even if the procedure does not
  // write to the buffer.
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

// Returns whether the window was visible before, not whether the call succeeded. Only the window's
// own bit is considered, not its ancestors'.
BOOL ShowWindow(HWND hwnd, int command) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  BOOL was_visible = (r->style & WS_VISIBLE) ? TRUE : FALSE;
  bool show = command != SW_HIDE;
  if (command == SW_MINIMIZE || command == SW_SHOWMINIMIZED || command == SW_SHOWMINNOACTIVE) {
    set_minimized(r, true);
  } else if (command == SW_RESTORE || command == SW_SHOWNORMAL) {
    set_minimized(r, false);
  }
  // The calls made here can run window procedures, so the record is fetched again before it is
  // used.
  r = wm().find(hwnd);
  // Minimizing or restoring a window that is already visible ends here, with no WM_SHOWWINDOW and
  // no activation.
  if (!r || show == static_cast<bool>(was_visible)) return was_visible;
  SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  r = wm().find(hwnd);
  if (!r) return was_visible;
  if (show) {
    // The bit must be set before invalidating, because invalidate_client ignores hidden windows.
    r->style |= WS_VISIBLE;
    invalidate_subtree(r);
    if (!is_child_style(r)) {
      if (host()) host()->window_shown(hwnd, true);
      bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE &&
                      !(r->ex_style & WS_EX_NOACTIVATE);
      if (activate) SetActiveWindow(hwnd);
    }
  } else {
    // Marks the area the window uncovers in its parent and siblings. Focus and capture then leave
    // the subtree, so that input does not keep going to something hidden.
    invalidate_under(r);
    r->style &= ~WS_VISIBLE;
    move_focus_out_of(r);
    release_capture_within(r);
    if (!is_child_style(r) && host()) host()->window_shown(hwnd, false);
  }
  a11y_notify(hwnd, A11yEvent::shown, show ? TRUE : FALSE);
  return was_visible;
}

BOOL IsWindowVisible(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r && is_visible_chain(r) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  BOOL was_disabled = (r->style & WS_DISABLED) ? TRUE : FALSE;
  // Nothing changes when the window is already in the wanted state, so WM_ENABLE is not sent twice
  // for one state.
  if (static_cast<bool>(enable) == !was_disabled) return was_disabled;
  if (enable) {
    r->style &= ~WS_DISABLED;
  } else {
    r->style |= WS_DISABLED;
    release_capture_within(r);
    HWND focus = wm().focus;
    WindowRecord* f = wm().find(focus);
    // Focus is dropped if it is on the window or anywhere below it. SetFocus can run procedures
    // that destroy the window, hence the checks before each later step.
    if (f && is_ancestor_or_self(r, f)) SetFocus(nullptr);
  }
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  return was_disabled;
}

// Reads only the window's own bit: a child of a disabled parent still counts as enabled here,
// whereas IsWindowVisible asks the whole chain.
BOOL IsWindowEnabled(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r && r->minimized ? TRUE : FALSE;
}

int GetSystemMetrics(int index) {
  // Without a host there is no real screen to measure, so a fixed size stands in.
  SIZE screen = host() ? host()->screen_size() : SIZE{1280, 1024};
  switch (index) {
    case SM_CXSCREEN: return screen.cx;
    case SM_CYSCREEN: return screen.cy;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBarSize;
    case SM_CYCAPTION: return 18;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    default: return 0;
  }
}

BOOL MessageBeep(UINT) { return TRUE; }

namespace zelmor {

void set_window_state_tagged(HWND hwnd, std::unique_ptr<WindowState> state, const void* tag) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return;
  // A null state drops its tag too, so a tag is never kept without the state it describes.
  const void* kept_tag = state ? tag : nullptr;
  // Must come before the move below, after which state.get() would be null. It also means the
  // table has been told of the new state before the old one is destroyed.
  g_window_table.note_state(hwnd, state.get(), kept_tag);
  r->state = std::move(state);
  r->state_tag = kept_tag;
}

WindowState* window_state(HWND hwnd, const void** tag) {
  WindowRecord* r = wm().find(hwnd);
  if (tag) *tag = r ? r->state_tag : nullptr;
  return r ? r->state.get() : nullptr;
}

// The pointer is stored without ownership; the record does not delete the object.
void set_window_object(HWND hwnd, void* object) {
  if (WindowRecord* r = wm().find(hwnd)) r->object = object;
}

void* window_object(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r ? r->object : nullptr;
}

// The window owns the value, and one already under this name is destroyed. If the window does not
// exist, the new value is destroyed on return.
void set_window_property(HWND hwnd, const std::string& name, std::unique_ptr<WindowState> value) {
  if (WindowRecord* r = wm().find(hwnd)) r->properties[name] = std::move(value);
}

WindowState* window_property(HWND hwnd, const std::string& name) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return nullptr;
  // Uses find, as operator[] would add an empty property for each unknown name.
  auto found = r->properties.find(name);
  return found == r->properties.end() ? nullptr : found->second.get();
}

void remove_window_property(HWND hwnd, const std::string& name) {
  if (WindowRecord* r = wm().find(hwnd)) r->properties.erase(name);
}

std::string clipboard_text() { return host() ? host()->clipboard_text() : wm().fallback_clipboard; }

// Text goes to one place only, so what was set without a host is not passed on to one installed
// later.
void set_clipboard_text(const std::string& text) {
  if (host()) host()->set_clipboard_text(text);
  else wm().fallback_clipboard = text;
}

Surface* window_surface(HWND top) {
  WindowRecord* r = wm().find(top);
  return r ? r->surface.get() : nullptr;
}

// Returns a copy, so the caller can create or destroy windows while going through it.
std::vector<HWND> top_level_windows() { return wm().top_levels; }

}  // namespace zelmor
