// The window manager's records and the lifetime of windows: creating, destroying and
// forgetting them.
#include <algorithm>
#include <cstdint>

#include "platform/window/accessibility.h"
#include "platform/window/state.h"

namespace zelmor {

// Creates and destroys windows around a slot table whose handles carry a serial number, so a
// handle kept too long stops resolving. CreateWindowEx files a record in the table, links it into
// its parent's children or the top-level list, and then runs the creation messages. DestroyWindow
// marks the window, takes its popups down, sends the messages of destruction while the records
// still resolve, and then unlinks and forgets the subtree. Handlers may destroy the very window
// they serve, so handles are looked up again after sending.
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
  // The slot is stored plus one, so the low 20 bits are never zero. The first window has serial
  // 0x11 and slot 0, giving 0x1100001; if the next window reuses slot 0 it gets 0x1200001, and the
  // old handle no longer matches.
  auto value = (static_cast<std::uintptr_t>(++serial_) << kSlotBits) | (slot + 1);
  record->handle = reinterpret_cast<HWND>(value);
  slots_[slot].handle = record->handle;
  slots_[slot].record = std::move(record);
  return slots_[slot].handle;
}

std::unique_ptr<WindowRecord> WindowTable::remove(HWND hwnd) {
  if (!find(hwnd)) return nullptr;
  auto slot = static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(hwnd) & kSlotMask) - 1);
  // The slot is open for reuse from here, last freed first taken. The caller receives the record
  // and decides when it dies, which lets forget_window keep it for calls still on the stack.
  free_.push_back(slot);
  Slot& s = slots_[slot];
  s.handle = nullptr;
  s.state = nullptr;
  s.state_tag = nullptr;
  return std::move(s.record);
}

void WindowTable::note_state(HWND hwnd, WindowState* state, const void* tag) {
  if (!find(hwnd)) return;
  Slot& s = slots_[(reinterpret_cast<std::uintptr_t>(hwnd) & kSlotMask) - 1];
  s.state = state;
  s.state_tag = tag;
}

void detach_from_parent(WindowRecord* r) {
  WindowRecord* parent = wm().find(r->parent);
  // A popup may have a parent handle too, so the child style decides which list holds the window.
  if (parent && is_child_style(r)) {
    auto& kids = parent->children;
    kids.erase(std::remove(kids.begin(), kids.end(), r->handle), kids.end());
  } else {
    auto& tops = wm().top_levels;
    tops.erase(std::remove(tops.begin(), tops.end(), r->handle), tops.end());
  }
}

void set_creation_hook(void (*hook)(HWND hwnd)) { wm().creation_hook = hook; }

}  // namespace zelmor

using namespace zelmor;

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  WindowClass* cls = wm().find_class(class_name);
  if (!cls) return nullptr;
  if (!edges_fit(x, y, width, height)) return nullptr;
  if (!(style & WS_CHILD) && !surface_fits(width, height)) return nullptr;
  WindowRecord* parent_record = parent ? wm().find(parent) : nullptr;
  if (parent && !parent_record) return nullptr;
  if ((style & WS_CHILD) && !parent_record) return nullptr;
  // send_destroy_messages walks a copy of the child list, so a child added during destruction
  // would miss its messages.
  if (parent_record && parent_record->destroying) return nullptr;

  auto record = std::make_unique<WindowRecord>();
  WindowRecord* r = record.get();
  r->cls = cls;
  r->proc = cls->info.lpfnWndProc;
  // WS_VISIBLE stays off the record until ShowWindow at the end, while the CREATESTRUCT still
  // shows handlers the style as the caller gave it.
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
  // Whole LONG_PTR entries plus four spare ones: with 8-byte entries, cbWndExtra 20 gives 2 + 4 =
  // 6, all zero.
  r->extra.assign(static_cast<size_t>(std::max(cls->info.cbWndExtra, 0) / sizeof(LONG_PTR) + 4), 0);
  HWND hwnd = g_window_table.add(std::move(record));
  if (!hwnd) return nullptr;
  if (style & WS_CHILD) {
    parent_record->children.push_back(hwnd);
  } else {
    wm().top_levels.push_back(hwnd);
    r->surface = std::make_unique<Surface>();
    resize_surface(r);
  }

  if (wm().creation_hook) wm().creation_hook(hwnd);
  // The hook and each message below can destroy the window, so the handle is tested again after
  // them and r is not used any more.
  if (!IsWindow(hwnd)) return nullptr;
  CREATESTRUCT cs{param,       instance,   menu,    parent, height, width, y, x, static_cast<LONG>(style),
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
  // The WM_DESTROY handler may have caused the record to be forgotten, so the earlier pointer
  // cannot be relied on.
  r = wm().find(hwnd);
  if (!r) return;
  std::vector<HWND> kids = r->children;
  for (HWND child : kids) {
    WindowRecord* c = wm().find(child);
    // A child already marked is inside its own DestroyWindow, which sends its messages; skipping
    // it avoids sending them twice.
    if (!c || c->destroying) continue;
    c->destroying = true;
    send_destroy_messages(child);
  }
  // Sent after the children are done, so a window's WM_NCDESTROY follows those of its subtree.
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
  // Set before anything is sent, so a handler that calls DestroyWindow on this window again gets
  // FALSE instead of recursing.
  r->destroying = true;

  // Popups owned by the window or by a window inside it go first: a drop-down goes with its
  // control, and with the dialog that holds the control.
  std::vector<HWND> owned;
  for (HWND top : wm().top_levels) {
    WindowRecord* t = wm().find(top);
    WindowRecord* owner = t ? wm().find(t->owner) : nullptr;
    if (owner && is_ancestor_or_self(r, owner)) owned.push_back(top);
  }
  // The popups were collected first because each call removes entries from top_levels.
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
  // A handler may have destroyed an ancestor, whose forget_subtree then took this record as well;
  // the window is gone, so the answer is TRUE.
  if (!r) return TRUE;
  detach_from_parent(r);
  forget_subtree(hwnd);
  return TRUE;
}

// Stays true throughout the messages of destruction and turns false once forget_window takes the
// record out of the table.
BOOL IsWindow(HWND hwnd) { return wm().find(hwnd) != nullptr; }
