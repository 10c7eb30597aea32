// A top-level window for the control tests: it holds the controls under test and records the
// notifications they send it, with the capture at the time each one arrived.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/ipaddress.h"
#include "platform/controls/updown.h"
#include "platform/gdi/gdi.h"
#include "platform/window/manager.h"

namespace control_test {

struct Notice {
  UINT message;  // WM_COMMAND, WM_NOTIFY, WM_VSCROLL or WM_HSCROLL
  WPARAM wparam;
  LPARAM lparam;
  UINT code;     // the notification code, or for scrolling the SB_ code
  HWND from;     // the control that sent it
  HWND capture;  // GetCapture() when it arrived
  int first;     // NMUPDOWN iPos or NMIPADDRESS iField
  int second;    // NMUPDOWN iDelta or NMIPADDRESS iValue
};

class ParentWindow {
 public:
  ParentWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "ControlTestParent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClass(&wc);  // already there after the first test
    hwnd = CreateWindowEx(0, "ControlTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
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
                          r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                          nullptr);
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

  HWND hwnd = nullptr;
  std::vector<Notice> notices;
  // Runs after a notification was recorded; its answer is the parent's answer.
  std::function<LRESULT(const Notice&)> on_notice;
  // The answer to WM_CTLCOLORSTATIC, null for none.
  HBRUSH static_brush = nullptr;

 private:
  static LRESULT proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<ParentWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProc(hwnd, message, wparam, lparam);
    if (message == WM_CTLCOLORSTATIC && self->static_brush) return reinterpret_cast<LRESULT>(self->static_brush);
    if (message != WM_COMMAND && message != WM_NOTIFY && message != WM_VSCROLL && message != WM_HSCROLL) {
      return DefWindowProc(hwnd, message, wparam, lparam);
    }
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
    self->notices.push_back(n);
    return self->on_notice ? self->on_notice(n) : 0;
  }
};

inline std::string text_of(HWND hwnd) {
  char buffer[256] = {};
  GetWindowText(hwnd, buffer, sizeof buffer);
  return buffer;
}

inline RECT rect_in_parent(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

}  // namespace control_test
