// Messages, the queue, timers, capture, focus, activation and default processing of the window
// manager. Input routing is in input.cpp, the painting schedule in painting.cpp.
//
// The loop takes, in this order: posted messages, then input, then painting (WM_PAINT for a
// window with something invalid), then due timers. When nothing is left it runs the idle hooks,
// presents what was drawn and waits for the host.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/base/assert.h"
#include "platform/window/accessibility.h"
#include "platform/window/state.h"

namespace zelmor {

// Moves messages from the queues to window procedures and keeps the state they depend on: timers,
// capture, focus and the active window. GetMessage and PeekMessage draw on take_message,
// DispatchMessage and SendMessage end in call_procedure, and DefWindowProc answers what a
// procedure leaves over. Since a procedure may destroy windows, a DispatchGuard keeps the record
// of a running call alive, and forget_window parks such a record among the zombies until the last
// call returns. State is changed before the messages announcing it are sent, and checked again
// afterwards, because handlers can change it too.
[[gnu::init_priority(101)]] WindowTable g_window_table;
// With equal priority in one file, construction follows the order of declaration: the table exists
// before the manager and is destroyed after it.
[[gnu::init_priority(101)]] WindowManager g_window_manager;

namespace {

// The last call into a window's procedure has returned: a destroyed window's record, a zombie
// until now, goes.
[[gnu::noinline]] void release_record(WindowRecord* record) {
  auto& z = wm().zombies;
  // Not finding the record is normal: the depth of a live window also returns to zero while some
  // other window is a zombie, and then nothing is freed.
  auto at = std::find_if(z.begin(), z.end(), [record](auto& p) { return p.get() == record; });
  // A live window's record is still in the window table. Either way the manager owns it.
  ZELMOR_ASSERT(at != z.end() || wm().find(record->handle) == record,
                "a window record outlived its calls without an owner");
  if (at != z.end()) z.erase(at);
}

// Keeps a window's record alive while a call into its procedure is on the stack.
class DispatchGuard {
 public:
  // Calls nest, so this is a count: a procedure that sends its own window a message raises it to
  // 2, and the inner return leaves 1, which keeps the record.
  explicit DispatchGuard(WindowRecord* r) : record_(r) { ++record_->dispatch_depth; }
  ~DispatchGuard() {
    ZELMOR_ASSERT(record_->dispatch_depth > 0, "a window's dispatch depth ends more calls than began");
    // The test for zombies spares ordinary calls the search. After release_record the record may
    // be freed, so nothing may touch it here.
    if (--record_->dispatch_depth == 0 && !wm().zombies.empty()) release_record(record_);
  }
  DispatchGuard(const DispatchGuard&) = delete;
  DispatchGuard& operator=(const DispatchGuard&) = delete;

 private:
  WindowRecord* record_;
};

// Calls a procedure for a window. The class library's procedure is given the window's object
// straight from the record.
inline LRESULT invoke(const WindowManager& m, WNDPROC proc, WindowRecord* r, UINT message, WPARAM wparam,
                      LPARAM lparam) {
  // A window with no object attached yet takes the ordinary route through its procedure.
  if (proc == m.object_procedure && r->object) return m.object_dispatch(r->object, r->handle, message, wparam, lparam);
  return proc(r->handle, message, wparam, lparam);
}

inline LRESULT call_procedure(WindowManager& m, WindowRecord* r, UINT message, WPARAM wparam, LPARAM lparam) {
  // Declared first so that it is destroyed last, after send_depth has been lowered and the result
  // is in hand; the record may go at that point.
  DispatchGuard guard(r);
  ++m.send_depth;
  LRESULT result = invoke(m, r->proc, r, message, wparam, lparam);
  ZELMOR_ASSERT(m.send_depth > 0, "more sent messages returned than were sent");
  --m.send_depth;
  return result;
}

// A null filter accepts every window; otherwise the filter window and everything inside it match.
// A stale handle on either side matches nothing.
bool matches_filter(HWND hwnd, HWND filter) {
  if (!filter) return true;
  WindowRecord* f = wm().find(filter);
  WindowRecord* r = wm().find(hwnd);
  return f && r && is_ancestor_or_self(f, r);
}

// Picks the timer that has been due longest: at time 100, with timers due at 90, 80 and 120, it is
// the one at 80. On a tie the earlier entry in the list wins. Timers without a window pass any
// filter. The pointer is good only until the timer list changes.
Timer* next_due_timer(HWND filter) {
  Timer* best = nullptr;
  std::uint64_t t = now();
  for (Timer& timer : wm().timers) {
    if (timer.due > t || (timer.hwnd && !matches_filter(timer.hwnd, filter))) continue;
    if (!best || timer.due < best->due) best = &timer;
  }
  return best;
}

int ms_to_next_timer() {
  if (wm().timers.empty()) return -1;
  std::uint64_t t = now();
  std::uint64_t soonest = UINT64_MAX;
  for (const Timer& timer : wm().timers) soonest = std::min(soonest, timer.due);
  // A timer due at 1250 gives 250 at time 1000, and an overdue one gives 0. The cap of 2^30 keeps
  // the result within int; a wait that ends early only makes GetMessage go round again.
  return soonest <= t ? 0 : static_cast<int>(std::min<std::uint64_t>(soonest - t, 1u << 30));
}

void run_idle() {
  // Runs over a copy, because a hook may register another one and so reallocate the list. The new
  // hook first runs the next time.
  auto hooks = wm().idle_hooks;
  for (auto& hook : hooks) hook();
  for (HWND top : wm().top_levels) {
    WindowRecord* t = wm().find(top);
    if (!t || !t->surface_dirty) continue;
    // Cleared before presenting, so drawing noted during the host's call leaves the window dirty
    // for the next idle run.
    t->surface_dirty = false;
    if (host() && (t->style & WS_VISIBLE)) host()->present(top, *t->surface);
    if ((t = wm().find(top)) && t->surface) t->surface->damage = RECT{0, 0, 0, 0};
  }
}

// Takes the next message by the loop's order. False when there is none.
bool take_message(MSG* msg, HWND filter, UINT first, UINT last, bool remove) {
  auto& m = wm();
  auto in_range = [&](UINT message) { return (first == 0 && last == 0) || (message >= first && message <= last); };
  for (auto it = m.posted.begin(); it != m.posted.end(); ++it) {
    // Messages posted without a window pass any window filter but still have to lie in the message
    // range.
    if ((it->hwnd == nullptr || matches_filter(it->hwnd, filter)) && in_range(it->message)) {
      *msg = *it;
      if (remove) m.posted.erase(it);
      return true;
    }
  }
  // The quit flag is looked at after the posted messages, so those that match are delivered before
  // WM_QUIT. Neither the filter nor the range holds WM_QUIT back.
  if (m.quit_posted) {
    *msg = MSG{};
    msg->message = WM_QUIT;
    msg->wParam = static_cast<WPARAM>(m.quit_code);
    if (remove) m.quit_posted = false;
    return true;
  }
  while (!m.input.empty()) {
    InputEvent e = m.input.front();
    if (!remove) {
      // Peeking cannot make the message without acting on the input; report that one is there.
      *msg = MSG{};
      msg->message = WM_NULL;
      return true;
    }
    m.input.pop_front();
    size_t posted_before = m.posted.size();
    if (message_from_input(e, msg)) return true;
    // Input that makes no message of its own may have posted one (WM_MOUSELEAVE); it comes first.
    if (m.posted.size() != posted_before) return take_message(msg, filter, first, last, remove);
  }
  if (in_range(WM_PAINT)) {
    // No queue entry is removed for painting: the message is made from the window's invalid area,
    // so it comes again until that area is cleared.
    if (WindowRecord* r = next_to_paint(filter)) {
      *msg = MSG{r->handle, WM_PAINT, 0, 0, static_cast<DWORD>(now()), m.cursor};
      return true;
    }
  }
  if (in_range(WM_TIMER)) {
    if (Timer* t = next_due_timer(filter)) {
      *msg = MSG{t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc), static_cast<DWORD>(now()), m.cursor};
      // The next due time counts from now, not from the missed one: a 50 ms timer due at 100 but
      // taken at 130 is next due at 180, so delays do not pile up ticks. At least 1 ms is added,
      // or a period of 0 would be due again at once.
      if (remove) t->due = now() + std::max<UINT>(t->elapse, 1);
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint64_t now() {
  if (wm().host) return wm().host->now_ms();
  return wm().fallback_clock;
}

void set_host(Host* h) { wm().host = h; }
Host* host() { return wm().host; }

// Removes what still names the window before its handle stops resolving. A record with no call on
// the stack is freed on return, so the caller must not use r afterwards.
void forget_window(WindowRecord* r) {
  auto& m = wm();
  HWND hwnd = r->handle;
  m.timers.erase(std::remove_if(m.timers.begin(), m.timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 m.timers.end());
  if (m.focus == hwnd) m.focus = nullptr;
  if (m.saved_focus == hwnd) m.saved_focus = nullptr;
  if (m.capture == hwnd) m.capture = nullptr;
  if (m.active == hwnd) m.active = nullptr;
  if (m.last_click_window == hwnd) m.last_click_window = nullptr;
  m.posted.erase(std::remove_if(m.posted.begin(), m.posted.end(), [hwnd](const MSG& msg) { return msg.hwnd == hwnd; }),
                 m.posted.end());
  r->children.clear();
  std::unique_ptr<WindowRecord> owned = g_window_table.remove(hwnd);
  if (!owned) return;
  // The handle is already dead, so no new message finds this window, but the running calls still
  // hold the record's address. Moving the owning pointer leaves that address unchanged.
  if (owned->dispatch_depth > 0) m.zombies.push_back(std::move(owned));
}

void release_capture_within(WindowRecord* r) {
  WindowRecord* c = wm().find(wm().capture);
  // Called while the window still resolves, so the capture holder can receive WM_CAPTURECHANGED.
  if (c && is_ancestor_or_self(r, c)) ReleaseCapture();
}

void move_focus_out_of(WindowRecord* r) {
  auto& m = wm();
  // While the program lacks the desktop's focus, the remembered focus is what must leave the
  // window; it is changed without messages.
  HWND* slot = m.app_has_focus ? &m.focus : &m.saved_focus;
  WindowRecord* f = m.find(*slot);
  if (!f || !is_ancestor_or_self(r, f)) return;
  // The nearest ancestor that survives takes the focus.
  WindowRecord* heir = parent_of(r);
  while (heir && (heir->destroying || !(heir->style & WS_VISIBLE))) heir = parent_of(heir);
  HWND loser = f->handle;
  // Without a surviving visible ancestor the focus becomes null. For a button in a hidden panel of
  // a visible dialog, the search skips the panel and picks the dialog.
  HWND gainer = heir ? heir->handle : nullptr;
  *slot = gainer;
  if (!m.app_has_focus) return;
  SendMessage(loser, WM_KILLFOCUS, reinterpret_cast<WPARAM>(gainer), 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere, and then the chosen heir must not
  // be told that it has it.
  if (gainer && m.focus == gainer) SendMessage(gainer, WM_SETFOCUS, reinterpret_cast<WPARAM>(loser), 0);
}

void set_minimized(WindowRecord* r, bool minimized) {
  if (r->minimized == minimized) return;
  r->minimized = minimized;
  HWND hwnd = r->handle;
  RECT client = client_rect_of(r);
  SendMessage(hwnd, WM_SIZE, minimized ? SIZE_MINIMIZED : SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
  // The WM_SIZE handler may have destroyed the window, so r is looked up again by its handle.
  if (WindowRecord* again = wm().find(hwnd)) invalidate_subtree(again);
}

void set_object_procedure(WNDPROC procedure, ObjectDispatch dispatch) {
  // Without a dispatch function the procedure is cleared as well, so that invoke does not take the
  // short way into a null pointer.
  wm().object_procedure = dispatch ? procedure : nullptr;
  wm().object_dispatch = dispatch;
}

void set_paint_hooks(const PaintHooks& hooks) { wm().paint_hooks = hooks; }
const PaintHooks& paint_hooks() { return wm().paint_hooks; }
void add_idle_hook(std::function<void()> hook) { wm().idle_hooks.push_back(std::move(hook)); }

void pump_until_idle() {
  MSG msg;
  // The bound ends the pump even when handlers keep posting new messages. WM_QUIT is dropped, and
  // whatever the idle hooks post at the end waits for the next pump.
  for (int guard = 0; guard < 1000000; ++guard) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) break;
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  run_idle();
}

void reset() {
  auto& m = wm();
  std::vector<HWND> tops = m.top_levels;
  // Goes over a copy from the top of the Z order down. A popup that went with its owner leaves a
  // stale handle here, for which DestroyWindow just answers FALSE.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) DestroyWindow(*it);
  // The queues are emptied after the windows are gone, because handlers may post during
  // destruction. Installed hooks and the host stay.
  m.posted.clear();
  m.input.clear();
  m.timers.clear();
  m.focus = m.saved_focus = m.active = m.capture = nullptr;
  m.app_has_focus = true;
  m.quit_posted = false;
  std::memset(m.key_down, 0, sizeof m.key_down);
  std::memset(m.key_toggled, 0, sizeof m.key_toggled);
  m.last_click_window = nullptr;
  m.leave_tracked = nullptr;
  m.cursor_shape = nullptr;
  run_idle();
}

}  // namespace zelmor

using namespace zelmor;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowManager& m = wm();
  WindowRecord* r = m.find(hwnd);
  if (!r) return 0;
  return call_procedure(m, r, message, wparam, lparam);
}

LRESULT zelmor::send_notify(HWND from, NMHDR* hdr, UINT code) {
  WindowManager& m = wm();
  const WindowRecord* r = m.find(from);
  // The header is filled in even when there is no parent to hear it.
  hdr->hwndFrom = from;
  hdr->idFrom = static_cast<UINT_PTR>(r ? control_id(r) : 0);
  hdr->code = code;
  HWND parent = r ? parent_or_owner(r) : nullptr;
  WindowRecord* p = parent ? m.find(parent) : nullptr;
  if (!p) return 0;
  return call_procedure(m, p, WM_NOTIFY, hdr->idFrom, reinterpret_cast<LPARAM>(hdr));
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!proc) return 0;
  WindowManager& m = wm();
  WindowRecord* r = m.find(hwnd);
  // A handle without a record still reaches the procedure; there is just nothing to guard.
  if (!r) return proc(hwnd, message, wparam, lparam);
  DispatchGuard guard(r);
  // Calls the procedure it was given, not the record's current one, which is how a replacement
  // procedure passes messages on to the one it replaced.
  return invoke(m, proc, r, message, wparam, lparam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // A null handle is allowed and queues a message for no window. DispatchMessage drops it unless
  // it is a timer message with a callback, so the loop itself has to act on it.
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  wm().posted.push_back(MSG{hwnd, message, wparam, lparam, static_cast<DWORD>(now()), wm().cursor});
  return TRUE;
}

void PostQuitMessage(int exit_code) {
  // A flag and not a queue entry: several calls before the loop sees it give one WM_QUIT with the
  // last exit code.
  wm().quit_posted = true;
  wm().quit_code = exit_code;
}

BOOL PeekMessage(LPMSG msg, HWND filter, UINT first, UINT last, UINT remove) {
  if (!msg) return FALSE;
  if (!take_message(msg, filter, first, last, (remove & PM_REMOVE) != 0)) return FALSE;
  // A mere look leaves GetMessagePos and GetMessageTime at the last message really taken.
  if (remove & PM_REMOVE) {
    wm().message_pos = msg->pt;
    wm().message_time = msg->time;
  }
  return TRUE;
}

BOOL GetMessage(LPMSG msg, HWND filter, UINT first, UINT last) {
  if (!msg) return -1;
  for (;;) {
    if (PeekMessage(msg, filter, first, last, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    run_idle();
    // Idle hooks can post messages or invalidate windows, so the queue is tried again before
    // blocking; otherwise that work would wait for the next input or timer.
    if (PeekMessage(msg, filter, first, last, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    if (!host() || !host()->wait_for_input(ms_to_next_timer())) {
      // Nothing can ever arrive: end the loop as if the program were asked to quit.
      *msg = MSG{};
      msg->message = WM_QUIT;
      return FALSE;
    }
  }
}

BOOL WaitMessage() {
  if (!wm().posted.empty() || !wm().input.empty()) return TRUE;
  return host() && host()->wait_for_input(ms_to_next_timer()) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  WPARAM ch = 0;
  switch (msg->wParam) {
    // The character travels in the upper half of lParam: 0xE900000001 carries the character 0xE9,
    // and the mask below leaves 1 as the lParam of the posted message.
    case VK_PACKET: ch = static_cast<WPARAM>(static_cast<std::uint64_t>(msg->lParam) >> 32); break;
    case VK_BACK: ch = 8; break;
    case VK_TAB: ch = 9; break;
    case VK_RETURN: ch = 13; break;
    case VK_ESCAPE: ch = 27; break;
    default: return FALSE;
  }
  if (ch == 0) return FALSE;
  UINT char_message = msg->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  // Posted messages are taken before input, so the character arrives ahead of the next key press
  // still waiting in the input queue.
  wm().posted.push_back(MSG{msg->hwnd, char_message, ch, msg->lParam & 0xFFFFFFFF, msg->time, msg->pt});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  WindowRecord* r = wm().find(msg->hwnd);
  // Comes before the test for a window, because timers set without one have nothing but their
  // callback, which take_message put into lParam.
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, static_cast<DWORD>(now()));
    return 0;
  }
  if (!r) return 0;
  // A typed character reaches windows as WM_CHAR; its carrier key press goes no further.
  if ((msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == VK_PACKET) return 0;
  if (msg->message == WM_PAINT) {
    dispatch_paint(r);
    return 0;
  }
  return call_procedure(wm(), r, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessagePos() {
  POINT p = wm().message_pos;
  // The x coordinate is in the low 16 bits and y in the high 16: (300, 200) gives 200 * 65536 +
  // 300 = 13107500.
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

LONG GetMessageTime() { return static_cast<LONG>(wm().message_time); }
DWORD GetTickCount() { return static_cast<DWORD>(now()); }
BOOL InSendMessage() { return wm().send_depth > 0 ? TRUE : FALSE; }

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  if (hwnd && !IsWindow(hwnd)) return 0;
  auto& timers = wm().timers;
  if (!hwnd) {
    static UINT_PTR next_id = 0x7000;
    // Without a window the caller's id is replaced by a fresh one, 0x7001 for the first, and that
    // value is returned for KillTimer.
    id = ++next_id;
  }
  std::uint64_t due = now() + std::max<UINT>(elapse_ms, 1);
  for (Timer& t : timers) {
    // Setting a window's timer again restarts its period and replaces its callback instead of
    // adding a second entry.
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse_ms, t.due = due, t.proc = proc;
      return hwnd ? 1 : id;
    }
  }
  timers.push_back(Timer{hwnd, id, elapse_ms, due, proc});
  return hwnd ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = wm().timers;
  auto at = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (at == timers.end()) return FALSE;
  timers.erase(at);
  return TRUE;
}

HWND SetCapture(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  HWND old = wm().capture;
  // The new holder is in place before the old one hears of it, so GetCapture already answers hwnd
  // inside that handler.
  wm().capture = hwnd;
  if (old && old != hwnd && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = wm().capture;
  // Cleared before the message, so a handler of WM_CAPTURECHANGED that calls ReleaseCapture itself
  // finds nothing to release and sends no second message.
  wm().capture = nullptr;
  if (old && IsWindow(old)) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return wm().capture; }

HWND SetFocus(HWND hwnd) {
  auto& m = wm();
  WindowRecord* r = nullptr;
  if (hwnd) {
    r = m.find(hwnd);
    if (!r || r->destroying) return nullptr;
  }
  if (!m.app_has_focus) {
    HWND old = m.saved_focus;
    // Without the desktop's focus the request is only remembered, and no window is told.
    m.saved_focus = hwnd;
    return old;
  }
  if (m.focus == hwnd) return hwnd;
  if (r) {
    // The focus going into another top-level window activates that window first, as a click
    // would: the one left behind hears WA_INACTIVE while it still has the focus (a dialog keeps
    // its focused control then), and the new one WA_ACTIVE.
    WindowRecord* root = root_of(r);
    if (!(root->ex_style & WS_EX_NOACTIVATE) && m.active != root->handle) {
      // focus_arriving tells the default WM_ACTIVATE handling that the focus is already on its
      // way, so it does not first put it on the top-level window. The former value is restored for
      // nested calls.
      HWND before = m.focus, arriving = std::exchange(m.focus_arriving, hwnd);
      SetActiveWindow(root->handle);
      m.focus_arriving = arriving;
      if (!IsWindow(hwnd)) return nullptr;
      if (m.focus != before) {  // the window put the focus back on a control of its own
        SetFocus(hwnd);
        return IsWindow(before) ? before : nullptr;
      }
    }
  }
  HWND old = m.focus;
  if (old == hwnd) return old;
  // Set before the messages, so GetFocus answers the new window inside WM_KILLFOCUS. If that
  // handler moves the focus on, the test below keeps WM_SETFOCUS from a window that has lost it.
  m.focus = hwnd;
  if (old && IsWindow(old)) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && m.focus == hwnd && IsWindow(hwnd)) {
    SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(IsWindow(old) ? old : nullptr), 0);
  }
  if (accessibility_hooks) notify_focus_moved(old, m.focus);
  return IsWindow(old) ? old : nullptr;
}

HWND GetFocus() { return wm().focus; }
HWND GetActiveWindow() { return wm().active; }
HWND GetForegroundWindow() { return wm().active; }
// SetActiveWindow answers the previous window, which is null when none was active, so success then
// shows only in the active window.
BOOL SetForegroundWindow(HWND hwnd) { return SetActiveWindow(hwnd) || GetActiveWindow() == hwnd; }

HWND SetActiveWindow(HWND hwnd) {
  auto& m = wm();
  WindowRecord* r = m.find(hwnd);
  if (!r) return nullptr;
  // Activation belongs to top-level windows, so a child's handle stands for its root.
  r = root_of(r);
  hwnd = r->handle;
  HWND old = m.active;
  if (old == hwnd) return old;
  m.active = hwnd;
  restack(r, HWND_TOP);
  if (IsWindow(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(hwnd));
  // The handler of WA_INACTIVE may destroy the new window or activate another, and then WA_ACTIVE
  // would be untrue.
  if (IsWindow(hwnd) && m.active == hwnd) {
    SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(IsWindow(old) ? old : nullptr));
  }
  return IsWindow(old) ? old : nullptr;
}

namespace {

// Default processing of a message for a live window; 0 for every message it does not know.
LRESULT default_processing(WindowRecord* r, UINT message, WPARAM wparam, LPARAM lparam) {
  HWND hwnd = r->handle;
  switch (message) {
    // CreateWindowEx treats 0 as a refusal, so a window without its own handling must answer TRUE.
    case WM_NCCREATE: return TRUE;
    case WM_SETTEXT: {
      r->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
      if (!is_child_style(r) && host()) host()->window_title(hwnd, r->text);
      InvalidateRect(hwnd, nullptr, TRUE);
      a11y_notify(hwnd, A11yEvent::name_changed);
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lparam || wparam == 0) return 0;
      // wparam counts the terminating zero: with room for 4, "Hello" is cut to "Hel" and the
      // answer is 3. A size of 0 was turned away above, as the subtraction would wrap.
      size_t n = std::min(r->text.size(), static_cast<size_t>(wparam) - 1);
      std::memcpy(reinterpret_cast<char*>(lparam), r->text.data(), n);
      reinterpret_cast<char*>(lparam)[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(r->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
      // The low four bits do not belong to the command: 0xF063 is masked to 0xF060, SC_CLOSE.
      // Closing goes through WM_CLOSE, so the window's procedure can still refuse.
      if ((wparam & 0xFFF0) == SC_CLOSE) SendMessage(hwnd, WM_CLOSE, 0, 0);
      else if ((wparam & 0xFFF0) == SC_MINIMIZE) ShowWindow(hwnd, SW_MINIMIZE);
      else if ((wparam & 0xFFF0) == SC_RESTORE) ShowWindow(hwnd, SW_RESTORE);
      return 0;
    case WM_MOUSEWHEEL:
      // An unhandled wheel turn climbs from parent to parent until a procedure handles it or a
      // top-level window ends the climb.
      if (is_child_style(r)) return SendMessage(r->parent, message, wparam, lparam);
      return 0;
    case WM_PAINT: {
      RECT area;
      bool erase = false;
      // Taking the area clears it, which stops the loop from making WM_PAINT for this window
      // endlessly.
      take_update_rect(hwnd, &area, &erase);
      if (erase && paint_hooks().erase_background) paint_hooks().erase_background(hwnd, nullptr);
      return 0;
    }
    case WM_NCPAINT:
      if (paint_hooks().paint_frame) paint_hooks().paint_frame(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return paint_hooks().erase_background ? paint_hooks().erase_background(hwnd, reinterpret_cast<HDC>(wparam)) : 0;
    case WM_SETICON: {
      HICON& slot = wparam == ICON_BIG ? r->icon_big : r->icon_small;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lparam);
      // The host shows one icon: a small one is passed on only while no big one is set.
      if (!is_child_style(r) && host() && (wparam == ICON_BIG || !r->icon_big)) host()->window_icon(hwnd, slot);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wparam == ICON_BIG ? r->icon_big : r->icon_small);
    case WM_SETCURSOR: {
      // The parent may choose for its children; a window asked on behalf of a child leaves the
      // choice to that child.
      if (is_child_style(r) && r->parent && SendMessage(r->parent, message, wparam, lparam)) return TRUE;
      // The handle is checked again because the parent's handler, asked just before, may have
      // destroyed this window.
      if (reinterpret_cast<HWND>(wparam) != hwnd || !wm().find(hwnd)) return FALSE;
      HCURSOR own = LOWORD(lparam) == HTCLIENT ? r->cls->info.hCursor : nullptr;
      SetCursor(own ? own : paint_hooks().arrow);
      return TRUE;
    }
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        // The focus stays where it is inside the window, or goes where SetFocus is taking it.
        WindowRecord* f = wm().find(wm().focus_arriving ? wm().focus_arriving : wm().focus);
        // On a direct activation the focus goes to the window itself. Its root is already active
        // by then, so SetFocus does not activate again.
        if (!f || root_of(f) != r) SetFocus(hwnd);
      }
      return 0;
    default: return 0;
  }
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Default processing knows system messages only: the rest (a control's own, an application's)
  // answer 0 for any handle, as do the notifications and commands that controls send their
  // parents.
  if (message >= WM_USER || message == WM_NOTIFY || message == WM_COMMAND) return 0;
  WindowRecord* r = wm().find(hwnd);
  return r ? default_processing(r, message, wparam, lparam) : 0;
}
