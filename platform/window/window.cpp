// The window manager: records, classes, relations and geometry. Messages, the queue, focus and
// painting are in messages.cpp; both share the state of state.h.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/window/accessibility.h"
#include "platform/window/state.h"

namespace zelmor {

HWND WindowTable::add(std::unique_ptr<WindowRecord> record) {
  std::uint32_t slot = 0;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else if (slots_.size() < kSlotMask) {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    return nullptr;
  }
  auto value = (static_cast<std::uintptr_t>(++serial_) << kSlotBits) | (slot + 1);
  record->handle = reinterpret_cast<HWND>(value);
  slots_[slot] = std::move(record);
  return slots_[slot]->handle;
}

std::unique_ptr<WindowRecord> WindowTable::remove(HWND hwnd) {
  if (!find(hwnd)) return nullptr;
  auto slot = static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(hwnd) & kSlotMask) - 1);
  free_.push_back(slot);
  return std::move(slots_[slot]);
}

WindowClass* WindowManager::find_class(const char* name) {
  if (!name) return nullptr;
  std::string key = lower(name);
  auto found = classes.find(key);
  return found == classes.end() ? nullptr : &found->second;
}

std::string lower(const char* s) {
  std::string out = s ? s : "";
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return out;
}

bool is_child_style(const WindowRecord* r) { return (r->style & WS_CHILD) != 0; }

WindowRecord* parent_of(const WindowRecord* r) {
  return is_child_style(r) ? wm().find(r->parent) : nullptr;
}

WindowRecord* root_of(WindowRecord* r) {
  while (r && is_child_style(r)) {
    WindowRecord* p = wm().find(r->parent);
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

RECT insets_of(const WindowRecord* r) {
  RECT in{0, 0, 0, 0};
  int border = 0;
  if (is_child_style(r) || (r->style & WS_CAPTION) != WS_CAPTION) {
    if (r->ex_style & WS_EX_CLIENTEDGE) border += 2;
    if (r->ex_style & WS_EX_STATICEDGE) border += 1;
    if ((r->style & WS_CAPTION) == WS_BORDER) border += 1;
    if (r->style & WS_DLGFRAME && (r->style & WS_CAPTION) != WS_CAPTION) border += 2;
  }
  in = RECT{border, border, border, border};
  if (r->style & WS_VSCROLL) in.right += kScrollBarSize;
  if (r->style & WS_HSCROLL) in.bottom += kScrollBarSize;
  return in;
}

POINT client_origin_screen(const WindowRecord* r) {
  POINT p{0, 0};
  for (const WindowRecord* w = r; w; w = parent_of(w)) {
    RECT in = insets_of(w);
    p.x += w->rect.left + in.left;
    p.y += w->rect.top + in.top;
  }
  return p;
}

RECT client_rect_of(const WindowRecord* r) {
  RECT in = insets_of(r);
  LONG w = std::max<LONG>(0, (r->rect.right - r->rect.left) - in.left - in.right);
  LONG h = std::max<LONG>(0, (r->rect.bottom - r->rect.top) - in.top - in.bottom);
  return RECT{0, 0, w, h};
}

void detach_from_parent(WindowRecord* r) {
  WindowRecord* parent = wm().find(r->parent);
  if (parent && is_child_style(r)) {
    auto& kids = parent->children;
    kids.erase(std::remove(kids.begin(), kids.end(), r->handle), kids.end());
  } else {
    auto& tops = wm().top_levels;
    tops.erase(std::remove(tops.begin(), tops.end(), r->handle), tops.end());
  }
}

}  // namespace zelmor

using namespace zelmor;

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName || !wc->lpfnWndProc) return 0;
  std::string key = lower(wc->lpszClassName);
  if (wm().classes.count(key)) return 0;
  WindowClass cls;
  cls.name = wc->lpszClassName;
  cls.info = *wc;
  cls.atom = ++wm().last_atom;
  auto& stored = wm().classes[key] = cls;
  stored.info.lpszClassName = stored.name.c_str();
  return stored.atom;
}

// A class stays while a window of it lives: each record points at its class.
BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
  WindowClass* cls = name ? wm().find_class(name) : nullptr;
  if (!cls) return FALSE;
  std::function<bool(HWND)> uses = [&](HWND hwnd) {
    WindowRecord* r = wm().find(hwnd);
    return r && (r->cls == cls || std::any_of(r->children.begin(), r->children.end(), uses));
  };
  if (std::any_of(wm().top_levels.begin(), wm().top_levels.end(), uses)) return FALSE;
  return wm().classes.erase(lower(name)) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, WNDCLASS* out) {
  WindowClass* cls = wm().find_class(name);
  if (!cls || !out) return FALSE;
  *out = cls->info;
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !buffer || size <= 0) return 0;
  int n = std::min<int>(static_cast<int>(r->cls->name.size()), size - 1);
  std::memcpy(buffer, r->cls->name.data(), static_cast<size_t>(n));
  buffer[n] = '\0';
  return n;
}

namespace {

// A top-level window's pixels are held in memory, so its surface is capped, in device pixels:
// no size asked for, however large, may exhaust memory. Beyond the cap creating or resizing
// the window fails.
constexpr std::int64_t kMaxSurfaceSide = 16384;
constexpr std::int64_t kMaxSurfaceBytes = std::int64_t{256} << 20;

// Whether the surface of a top-level window of this logical size fits the cap in device pixels,
// at the host's scale.
bool surface_fits(int width, int height) {
  double scale = host() ? std::max(1.0, host()->scale()) : 1.0;
  double w = std::max(width, 1) * scale, h = std::max(height, 1) * scale;
  return w <= kMaxSurfaceSide && h <= kMaxSurfaceSide && w * h * 4 <= static_cast<double>(kMaxSurfaceBytes);
}

// Whether a window at (x, y) of this size has its right and bottom edges within int's range.
bool edges_fit(int x, int y, int width, int height) {
  auto fits = [](std::int64_t edge) { return edge >= INT32_MIN && edge <= INT32_MAX; };
  return fits(std::int64_t{x} + std::max(width, 0)) && fits(std::int64_t{y} + std::max(height, 0));
}

}  // namespace

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  WindowClass* cls = wm().find_class(class_name);
  if (!cls) return nullptr;
  if (!edges_fit(x, y, width, height)) return nullptr;
  if (!(style & WS_CHILD) && !surface_fits(width, height)) return nullptr;
  WindowRecord* parent_record = parent ? wm().find(parent) : nullptr;
  if (parent && !parent_record) return nullptr;
  if ((style & WS_CHILD) && !parent_record) return nullptr;
  if (parent_record && parent_record->destroying) return nullptr;

  auto record = std::make_unique<WindowRecord>();
  WindowRecord* r = record.get();
  r->cls = cls;
  r->proc = cls->info.lpfnWndProc;
  r->style = style & ~WS_VISIBLE;
  r->ex_style = ex_style;
  r->text = window_name ? window_name : "";
  if (style & WS_CHILD) {
    r->parent = parent;
    r->id = reinterpret_cast<LONG_PTR>(menu);
  } else if (parent_record) {
    // A popup is owned by the window it was given, a control for a drop-down.
    r->owner = parent;
    r->parent = parent;
  }
  r->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
  r->extra.assign(static_cast<size_t>(std::max(cls->info.cbWndExtra, 0) / sizeof(LONG_PTR) + 4), 0);
  HWND hwnd = wm().windows.add(std::move(record));
  if (!hwnd) return nullptr;
  if (style & WS_CHILD) {
    parent_record->children.push_back(hwnd);
  } else {
    wm().top_levels.push_back(hwnd);
    r->surface = std::make_unique<Surface>();
    resize_surface(r);
  }

  if (wm().creation_hook) wm().creation_hook(hwnd);
  if (!IsWindow(hwnd)) return nullptr;
  CREATESTRUCT cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                  window_name, class_name, ex_style};
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  a11y_notify(hwnd, A11yEvent::created);
  RECT client = client_rect_of(wm().find(hwnd));
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  if (!IsWindow(hwnd)) return nullptr;
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return IsWindow(hwnd) ? hwnd : nullptr;
}

namespace {

// Sends the messages of destruction to one window and its subtree; the records stay until
// finish_destroy removes them.
void send_destroy_messages(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return;
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  r = wm().find(hwnd);
  if (!r) return;
  std::vector<HWND> kids = r->children;
  for (HWND child : kids) {
    WindowRecord* c = wm().find(child);
    if (!c || c->destroying) continue;
    c->destroying = true;
    send_destroy_messages(child);
  }
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
}

// Forgets a window and its subtree: timers, queued messages and handles.
void forget_subtree(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return;
  std::vector<HWND> kids = r->children;
  for (HWND child : kids) forget_subtree(child);
  forget_window(r);
}

}  // namespace

BOOL DestroyWindow(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || r->destroying) return FALSE;
  r->destroying = true;

  // Popups owned by the window or by a window inside it go first: a drop-down goes with its
  // control, and with the dialog that holds the control.
  std::vector<HWND> owned;
  for (HWND top : wm().top_levels) {
    WindowRecord* t = wm().find(top);
    WindowRecord* owner = t ? wm().find(t->owner) : nullptr;
    if (owner && is_ancestor_or_self(r, owner)) owned.push_back(top);
  }
  for (HWND popup : owned) DestroyWindow(popup);

  r = wm().find(hwnd);
  if (!r) return FALSE;
  release_capture_within(r);
  bool was_visible = (r->style & WS_VISIBLE) != 0;
  if (was_visible) {
    invalidate_under(r);
    r->style &= ~WS_VISIBLE;
  }
  move_focus_out_of(r);
  if (!is_child_style(r) && host()) host()->window_destroyed(hwnd);
  a11y_notify(hwnd, A11yEvent::destroyed);

  send_destroy_messages(hwnd);

  r = wm().find(hwnd);
  if (!r) return TRUE;
  detach_from_parent(r);
  forget_subtree(hwnd);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return wm().find(hwnd) != nullptr; }

HWND GetParent(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return nullptr;
  if (is_child_style(r)) return r->parent;
  return r->owner;
}

HWND SetParent(HWND child, HWND new_parent) {
  WindowRecord* r = wm().find(child);
  WindowRecord* p = wm().find(new_parent);
  if (!r || !p || !is_child_style(r) || is_ancestor_or_self(r, p)) return nullptr;
  HWND old = r->parent;
  detach_from_parent(r);
  r->parent = new_parent;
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

HWND GetAncestor(HWND hwnd, UINT kind) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return nullptr;
  switch (kind) {
    case GA_PARENT: return is_child_style(r) ? r->parent : nullptr;
    case GA_ROOT: return root_of(r)->handle;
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
  if (!p || !r || p == r) return FALSE;
  return is_ancestor_or_self(p, r);
}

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
  return r && is_child_style(r) ? static_cast<int>(r->id) : 0;
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return 0;
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(r->style);
    case GWL_EXSTYLE: return static_cast<LONG>(r->ex_style);
    case GWLP_ID: return r->id;
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(r->proc);
    case GWLP_USERDATA: return r->user_data;
    default: {
      if (index < 0 || index % static_cast<int>(sizeof(LONG_PTR)) != 0) return 0;
      size_t slot = static_cast<size_t>(index) / sizeof(LONG_PTR);
      return slot < r->extra.size() ? r->extra[slot] : 0;
    }
  }
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return 0;
  LONG_PTR old = GetWindowLongPtr(hwnd, index);
  switch (index) {
    case GWL_STYLE: {
      DWORD visible = r->style & WS_VISIBLE;
      r->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
      break;
    }
    case GWL_EXSTYLE: r->ex_style = static_cast<DWORD>(value); break;
    case GWLP_ID: r->id = value; break;
    case GWLP_WNDPROC:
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

LONG GetWindowLong(HWND hwnd, int index) {
  if (index == GWLP_WNDPROC) return 0;  // a procedure does not fit in 32 bits
  return static_cast<LONG>(GetWindowLongPtr(hwnd, index));
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
  if (index == GWLP_WNDPROC) return 0;
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    return static_cast<LONG>(SetWindowLongPtr(hwnd, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  }
  return static_cast<LONG>(SetWindowLongPtr(hwnd, index, value));
}

BOOL SetWindowText(HWND hwnd, LPCSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
  if (!IsWindow(hwnd) || !buffer || size <= 0) return 0;
  buffer[0] = '\0';
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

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
  r = wm().find(hwnd);
  if (!r || show == static_cast<bool>(was_visible)) return was_visible;
  SendMessage(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  r = wm().find(hwnd);
  if (!r) return was_visible;
  if (show) {
    r->style |= WS_VISIBLE;
    invalidate_subtree(r);
    if (!is_child_style(r)) {
      if (host()) host()->window_shown(hwnd, true);
      bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                      command != SW_SHOWMINNOACTIVE && !(r->ex_style & WS_EX_NOACTIVATE);
      if (activate) SetActiveWindow(hwnd);
    }
  } else {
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
  if (static_cast<bool>(enable) == !was_disabled) return was_disabled;
  if (enable) {
    r->style &= ~WS_DISABLED;
  } else {
    r->style |= WS_DISABLED;
    release_capture_within(r);
    HWND focus = wm().focus;
    WindowRecord* f = wm().find(focus);
    if (f && is_ancestor_or_self(r, f)) SetFocus(nullptr);
  }
  if (IsWindow(hwnd)) SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, TRUE);
  return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r && !(r->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL IsIconic(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r && r->minimized ? TRUE : FALSE;
}


BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return FALSE;
  int width = r->rect.right - r->rect.left, height = r->rect.bottom - r->rect.top;
  if (!(flags & SWP_NOMOVE) && !edges_fit(x, y, width, height)) return FALSE;
  if (!(flags & SWP_NOSIZE)) {
    int left = (flags & SWP_NOMOVE) ? r->rect.left : x, top = (flags & SWP_NOMOVE) ? r->rect.top : y;
    if (!edges_fit(left, top, cx, cy) || (!is_child_style(r) && !surface_fits(cx, cy))) return FALSE;
  }
  if (!(flags & SWP_NOZORDER)) restack(r, insert_after);
  RECT old = r->rect;
  RECT now = old;
  if (!(flags & SWP_NOMOVE)) {
    now.right = x + (now.right - now.left);
    now.bottom = y + (now.bottom - now.top);
    now.left = x;
    now.top = y;
  }
  if (!(flags & SWP_NOSIZE)) {
    now.right = now.left + std::max(cx, 0);
    now.bottom = now.top + std::max(cy, 0);
  }
  bool moved = now.left != old.left || now.top != old.top;
  bool sized = (now.right - now.left) != (old.right - old.left) || (now.bottom - now.top) != (old.bottom - old.top);
  if (moved || sized || (flags & SWP_FRAMECHANGED)) {
    if (!(flags & SWP_NOREDRAW)) invalidate_under(r);
    r->rect = now;
    if (!is_child_style(r)) {
      if (sized) resize_surface(r);
      if (host()) host()->window_moved(hwnd, r->rect);
    }
    if (!(flags & SWP_NOREDRAW)) invalidate_subtree(r);
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, 0);
    if (moved && IsWindow(hwnd)) {
      SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
    }
    if ((sized || (flags & SWP_FRAMECHANGED)) && IsWindow(hwnd)) {
      WindowRecord* again = wm().find(hwnd);
      RECT client = client_rect_of(again);
      SendMessage(hwnd, WM_SIZE, again->minimized ? SIZE_MINIMIZED : SIZE_RESTORED,
                  MAKELPARAM(client.right, client.bottom));
    }
  }
  if (!IsWindow(hwnd)) return TRUE;
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !rect) return FALSE;
  POINT origin{0, 0};
  if (WindowRecord* p = parent_of(r)) origin = client_origin_screen(p);
  *rect = r->rect;
  OffsetRect(rect, origin.x, origin.y);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !rect) return FALSE;
  *rect = client_rect_of(r);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !point) return FALSE;
  POINT o = client_origin_screen(r);
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  WindowRecord* r = wm().find(hwnd);
  if (!r || !point) return FALSE;
  POINT o = client_origin_screen(r);
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  if (!points) return 0;
  POINT a{0, 0}, b{0, 0};
  if (from) {
    WindowRecord* r = wm().find(from);
    if (!r) return 0;
    a = client_origin_screen(r);
  }
  if (to) {
    WindowRecord* r = wm().find(to);
    if (!r) return 0;
    b = client_origin_screen(r);
  }
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < count; ++i) points[i].x += dx, points[i].y += dy;
  return MAKELONG(dx, dy);
}

namespace zelmor {

// A window that answers WM_NCHITTEST with HTTRANSPARENT lets the mouse through.
static bool lets_mouse_through(HWND hwnd, POINT screen) {
  return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTTRANSPARENT;
}

// The deepest visible child of r under a screen point; disabled children are passed over, so
// their parent is hit instead, and so are children that let the mouse through, so that the
// next one below is hit.
WindowRecord* deepest_at(WindowRecord* r, POINT screen) {
  for (;;) {
    POINT o = client_origin_screen(r);
    RECT client = client_rect_of(r);
    POINT local{screen.x - o.x, screen.y - o.y};
    if (!PtInRect(&client, local)) return r;
    WindowRecord* hit = nullptr;
    std::vector<HWND> children = r->children;  // the hit test may reach code that changes them
    for (HWND child : children) {
      WindowRecord* c = wm().find(child);
      if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED)) continue;
      if (!PtInRect(&c->rect, local) || lets_mouse_through(child, screen)) continue;
      hit = wm().find(child);
      if (hit) break;
    }
    if (!hit) return r;
    r = hit;
  }
}

WindowRecord* top_level_at(POINT screen) {
  // Topmost windows (drop-downs) are above the others; within each kind the last is on top.
  for (int pass = 0; pass < 2; ++pass) {
    for (auto it = wm().top_levels.rbegin(); it != wm().top_levels.rend(); ++it) {
      WindowRecord* t = wm().find(*it);
      if (!t || !(t->style & WS_VISIBLE)) continue;
      bool topmost = (t->ex_style & WS_EX_TOPMOST) != 0;
      if ((pass == 0) != topmost) continue;
      if (!PtInRect(&t->rect, screen)) continue;
      // A see-through popup (a tooltip) lets the mouse through when it says so.
      if ((t->ex_style & WS_EX_TRANSPARENT) && lets_mouse_through(t->handle, screen)) continue;
      return t;
    }
  }
  return nullptr;
}

}  // namespace zelmor

HWND WindowFromPoint(POINT screen) {
  WindowRecord* top = top_level_at(screen);
  if (!top) return nullptr;
  return deepest_at(top, screen)->handle;
}

HWND ChildWindowFromPoint(HWND parent, POINT client) {
  WindowRecord* r = wm().find(parent);
  if (!r) return nullptr;
  RECT c = client_rect_of(r);
  if (!PtInRect(&c, client)) return nullptr;
  for (HWND child : r->children) {
    WindowRecord* k = wm().find(child);
    if (k && (k->style & WS_VISIBLE) && PtInRect(&k->rect, client)) return child;
  }
  return parent;
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD ex_style) {
  if (!rect) return FALSE;
  WindowRecord probe;
  probe.style = style;
  probe.ex_style = ex_style;
  RECT in = insets_of(&probe);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

int GetSystemMetrics(int index) {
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
  r->state = std::move(state);
  r->state_tag = r->state ? tag : nullptr;
}

WindowState* window_state(HWND hwnd, const void** tag) {
  WindowRecord* r = wm().find(hwnd);
  if (tag) *tag = r ? r->state_tag : nullptr;
  return r ? r->state.get() : nullptr;
}

void set_window_object(HWND hwnd, void* object) {
  if (WindowRecord* r = wm().find(hwnd)) r->object = object;
}

void* window_object(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r ? r->object : nullptr;
}

void set_creation_hook(void (*hook)(HWND hwnd)) { wm().creation_hook = hook; }

void set_window_property(HWND hwnd, const std::string& name, std::unique_ptr<WindowState> value) {
  if (WindowRecord* r = wm().find(hwnd)) r->properties[name] = std::move(value);
}

WindowState* window_property(HWND hwnd, const std::string& name) {
  WindowRecord* r = wm().find(hwnd);
  if (!r) return nullptr;
  auto found = r->properties.find(name);
  return found == r->properties.end() ? nullptr : found->second.get();
}

void remove_window_property(HWND hwnd, const std::string& name) {
  if (WindowRecord* r = wm().find(hwnd)) r->properties.erase(name);
}

std::string clipboard_text() { return host() ? host()->clipboard_text() : wm().fallback_clipboard; }

void set_clipboard_text(const std::string& text) {
  if (host()) host()->set_clipboard_text(text);
  else wm().fallback_clipboard = text;
}

Surface* window_surface(HWND top) {
  WindowRecord* r = wm().find(top);
  return r ? r->surface.get() : nullptr;
}

RECT nonclient_insets(HWND hwnd) {
  WindowRecord* r = wm().find(hwnd);
  return r ? insets_of(r) : RECT{0, 0, 0, 0};
}

std::vector<HWND> top_level_windows() { return wm().top_levels; }

void resize_surface(WindowRecord* r) {
  if (!r->surface) return;
  double scale = host() ? std::max(1.0, host()->scale()) : 1.0;
  int w = device_coordinate(std::max<int>(1, r->rect.right - r->rect.left), scale);
  int h = device_coordinate(std::max<int>(1, r->rect.bottom - r->rect.top), scale);
  if (r->surface->width == w && r->surface->height == h && r->surface->scale == scale) return;
  r->surface->width = w;
  r->surface->height = h;
  r->surface->scale = scale;
  r->surface->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFFC0C0C0u);
  r->surface->damage = RECT{0, 0, w, h};
}

void restack(WindowRecord* r, HWND insert_after) {
  WindowRecord* parent = parent_of(r);
  std::vector<HWND>& siblings = parent ? parent->children : wm().top_levels;
  auto at = std::find(siblings.begin(), siblings.end(), r->handle);
  if (at == siblings.end()) return;
  siblings.erase(at);
  // Children are kept top first; top-level windows bottom first.
  bool top_first = parent != nullptr;
  if (insert_after == HWND_TOP || insert_after == HWND_TOPMOST) {
    if (top_first) siblings.insert(siblings.begin(), r->handle);
    else siblings.push_back(r->handle);
  } else if (insert_after == HWND_BOTTOM || insert_after == HWND_NOTOPMOST) {
    if (top_first) siblings.push_back(r->handle);
    else siblings.insert(siblings.begin(), r->handle);
  } else {
    auto after = std::find(siblings.begin(), siblings.end(), insert_after);
    if (after == siblings.end()) siblings.insert(top_first ? siblings.begin() : siblings.end(), r->handle);
    else siblings.insert(top_first ? after + 1 : after, r->handle);
  }
  if (parent) InvalidateRect(parent->handle, &r->rect, TRUE);
}

}  // namespace zelmor
