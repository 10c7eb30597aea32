// A top-level window for the edit, list box and combo box tests: it holds the controls, records
// the WM_COMMAND notifications, colour requests and mouse presses it receives, and answers the
// colour requests with a brush of the test's choosing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/window/window.h"

namespace control_test {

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

class TestParent {
 public:
  explicit TestParent(SIZE size = {400, 300}) {
    WNDCLASS wc{};
    wc.lpfnWndProc = proc;
    wc.lpszClassName = "TextControlTestParent";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClass(&wc);  // already there after the first test
    hwnd = CreateWindowEx(0, "TextControlTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy, nullptr,
                          nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TestParent() {
    if (IsWindow(hwnd)) SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
  }
  TestParent(const TestParent&) = delete;
  TestParent& operator=(const TestParent&) = delete;

  HWND child(const char* cls, const char* text, DWORD style, RECT r, int id, DWORD ex_style = 0) const {
    return CreateWindowEx(ex_style, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                          r.bottom - r.top, hwnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                          nullptr);
  }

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
  std::vector<Command> commands;
  std::vector<ColourRequest> colour_requests;
  std::vector<UINT> mouse_presses;  // WM_LBUTTONDOWN and WM_RBUTTONDOWN on the parent itself
  HBRUSH brush = nullptr;           // the answer to every colour request; null for none
  std::function<void(const Command&)> on_command;

 private:
  static LRESULT proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<TestParent*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProc(hwnd, message, wparam, lparam);
    switch (message) {
      case WM_COMMAND: {
        Command c{LOWORD(wparam), HIWORD(wparam), reinterpret_cast<HWND>(lparam)};
        self->commands.push_back(c);
        if (self->on_command) self->on_command(c);
        return 0;
      }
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
};

inline std::string text_of(HWND hwnd) {
  std::string text(static_cast<size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

}  // namespace control_test
