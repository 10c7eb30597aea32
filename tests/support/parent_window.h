// A top-level window for the tests of the controls: it holds the controls under test, records
// the notifications they send it (with the capture at the time each one arrived), the colour
// requests and the mouse presses it receives, and answers the colour requests with a brush of
// the test's choosing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/ipaddress.h"
#include "platform/controls/updown.h"
#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace support {

// A WM_COMMAND, WM_NOTIFY, WM_VSCROLL or WM_HSCROLL the parent received.
struct Notice {
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  UINT code;     // the notification code, or for scrolling the SB_ code
  HWND from;     // the control that sent it
  HWND capture;  // GetCapture() when it arrived
  int first;     // NMUPDOWN iPos or NMIPADDRESS iField
  int second;    // NMUPDOWN iDelta or NMIPADDRESS iValue
};

// A WM_COMMAND as the text controls' tests read it.
struct Command {
  int id;
  int code;
  HWND from;
};

struct ColourRequest {
  UINT message;  // WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC, ...
  HDC dc;
  HWND from;
};

class ParentWindow {
 public:
  explicit ParentWindow(SIZE size = {400, 300}) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "SupportParentWindow";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClass(&wc);  // already there after the first test
    hwnd = CreateWindowEx(0, "SupportParentWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy, nullptr, nullptr,
                          nullptr, nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ParentWindow() {
    if (IsWindow(hwnd)) SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
  }
  ParentWindow(const ParentWindow&) = delete;
  ParentWindow& operator=(const ParentWindow&) = delete;

  HWND child(const char* cls, const char* text, DWORD style, RECT r, int id, DWORD ex_style = 0) const {
    return CreateWindowEx(ex_style, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  std::vector<Notice> of(UINT message) const {
    std::vector<Notice> out;
    for (const Notice& n : notices) {
      if (n.message == message) out.push_back(n);
    }
    return out;
  }
  std::vector<Notice> of(UINT message, UINT code) const {
    std::vector<Notice> out;
    for (const Notice& n : of(message)) {
      if (n.code == code) out.push_back(n);
    }
    return out;
  }
  // How many WM_COMMAND notifications carried the code, and their codes in order.
  int count(int code) const {
    int n = 0;
    for (const Command& c : commands) n += c.code == code;
    return n;
  }
  std::vector<int> codes() const {
    std::vector<int> out;
    for (const Command& c : commands) out.push_back(c.code);
    return out;
  }

  HWND hwnd = nullptr;
  std::vector<Notice> notices;
  std::vector<Command> commands;  // the WM_COMMAND notices again, as id, code and sender
  std::vector<ColourRequest> colour_requests;
  std::vector<UINT> mouse_presses;  // WM_LBUTTONDOWN and WM_RBUTTONDOWN on the parent itself
  HBRUSH brush = nullptr;           // the answer to every colour request; null for none
  // Runs after a notification was recorded; its answer is the parent's answer.
  std::function<LRESULT(const Notice&)> on_notice;
  // Runs after a WM_COMMAND was recorded, before on_notice.
  std::function<void(const Command&)> on_command;

 private:
  static LRESULT proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<ParentWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProc(hwnd, message, wparam, lparam);
    switch (message) {
      case WM_COMMAND:
      case WM_NOTIFY:
      case WM_VSCROLL:
      case WM_HSCROLL: return self->notice(message, wparam, lparam);
      case WM_CTLCOLOREDIT:
      case WM_CTLCOLORSTATIC:
      case WM_CTLCOLORLISTBOX:
        self->colour_requests.push_back({message, reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)});
        return reinterpret_cast<LRESULT>(self->brush);
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN: self->mouse_presses.push_back(message); return 0;
      default: return DefWindowProc(hwnd, message, wparam, lparam);
    }
  }

  LRESULT notice(UINT message, WPARAM wparam, LPARAM lparam) {
    Notice n{message, wparam, lparam, 0, reinterpret_cast<HWND>(lparam), GetCapture(), 0, 0};
    if (message == WM_COMMAND) n.code = HIWORD(wparam);
    if (message == WM_VSCROLL || message == WM_HSCROLL) n.code = LOWORD(wparam);
    if (message == WM_NOTIFY) {
      auto* hdr = reinterpret_cast<NMHDR*>(lparam);
      n.code = hdr->code;
      n.from = hdr->hwndFrom;
      if (n.code == UDN_DELTAPOS) {
        auto* nm = reinterpret_cast<NMUPDOWN*>(lparam);
        n.first = nm->iPos, n.second = nm->iDelta;
      } else if (n.code == IPN_FIELDCHANGED) {
        auto* nm = reinterpret_cast<NMIPADDRESS*>(lparam);
        n.first = nm->iField, n.second = nm->iValue;
      }
    }
    notices.push_back(n);
    if (message == WM_COMMAND) {
      Command c{LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam)};
      commands.push_back(c);
      if (on_command) on_command(c);
    }
    return on_notice ? on_notice(n) : 0;
  }
};

inline std::string text_of(HWND hwnd) {
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A window's rectangle in its parent's client coordinates.
inline RECT rect_in_parent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

}  // namespace support
