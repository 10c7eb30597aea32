// A window class whose procedure records the messages it gets, for the window manager's tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/window/manager.h"

namespace zelmor_test {

struct Event {
  HWND hwnd;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
};

// One instance serves the whole test program, because a window procedure is a plain function and
// has no object to reach. Whatever a test leaves in it is seen by the next one, so fixtures clear
// or replace it.
class Recorder {
 public:
  static Recorder& get() {
    static Recorder r;
    return r;
  }
  std::vector<Event> events;
  // Per-window reactions, run after recording.
  std::map<std::pair<HWND, UINT>, std::function<LRESULT(WPARAM, LPARAM)>> reactions;
  // Messages outside this list still run their reactions but leave no event. A test may change the
  // list to narrow or widen what it counts.
  std::vector<UINT> watched{WM_CREATE,      WM_DESTROY,   WM_NCDESTROY, WM_SETFOCUS, WM_KILLFOCUS, WM_USER,
                            WM_USER + 1,    WM_USER + 2,  WM_PAINT,     WM_TIMER,    WM_CHAR,      WM_KEYDOWN,
                            WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_COMMAND,  WM_MOUSEWHEEL};

  // Leaves `watched` as it is. A test that changes the list has to restore it or assign a fresh
  // `Recorder`.
  void clear() {
    events.clear();
    reactions.clear();
  }
  std::vector<Event> of(UINT message) const {
    std::vector<Event> out;
    for (const Event& e : events) {
      if (e.message == message) out.push_back(e);
    }
    return out;
  }
  // The messages recorded, as "window-name:message" strings.
  std::vector<std::string> trace(const std::map<HWND, std::string>& names) const {
    std::vector<std::string> out;
    for (const Event& e : events) {
      // A window missing from the map shows as "?", so an unexpected one still appears in a
      // comparison.
      auto n = names.find(e.hwnd);
      out.push_back((n == names.end() ? std::string("?") : n->second) + ":" + message_name(e.message));
    }
    return out;
  }
  static std::string message_name(UINT m) {
    switch (m) {
      case WM_CREATE: return "create";
      case WM_DESTROY: return "destroy";
      case WM_NCDESTROY: return "ncdestroy";
      case WM_SETFOCUS: return "setfocus";
      case WM_KILLFOCUS: return "killfocus";
      case WM_PAINT: return "paint";
      case WM_TIMER: return "timer";
      case WM_CHAR: return "char";
      case WM_KEYDOWN: return "keydown";
      case WM_COMMAND: return "command";
      default: return std::to_string(m);
    }
  }

  static LRESULT procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    Recorder& r = get();
    for (UINT w : r.watched) {
      if (w == message) {
        // Recorded before the reaction runs, so messages that the reaction causes come later in
        // `events`.
        r.events.push_back({hwnd, message, wparam, lparam});
        break;
      }
    }
    auto reaction = r.reactions.find({hwnd, message});
    if (reaction != r.reactions.end()) {
      auto act = reaction->second;  // a copy: the reaction may replace itself
      // A reaction replaces all handling below: its result is the message's answer, and neither
      // the paint step nor `DefWindowProc` runs.
      return act(wparam, lparam);
    }
    if (message == WM_PAINT) {
      RECT area;
      // Nothing is drawn, but taking the update area leaves the window with nothing to paint, so a
      // pump can become idle.
      zelmor::take_update_rect(hwnd, &area, nullptr);
      return 0;
    }
    return DefWindowProc(hwnd, message, wparam, lparam);
  }
};

inline void register_recorder_class() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &Recorder::procedure;
  wc.lpszClassName = "Recorder";
  RegisterClass(&wc);  // a second registration fails harmlessly
}

// `r` holds edges, not a size: {10, 20, 110, 120} makes a window 100 by 100. A child's edges count
// from its parent's client area.
inline HWND make_window(HWND parent = nullptr, RECT r = {0, 0, 200, 100}, int id = 0, DWORD style = WS_VISIBLE) {
  register_recorder_class();
  // The parent decides between child and popup, so callers pass only the other styles.
  DWORD s = style | (parent ? WS_CHILD : WS_POPUP);
  return CreateWindowEx(0, "Recorder", "", s, r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                        reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
}

}  // namespace zelmor_test
