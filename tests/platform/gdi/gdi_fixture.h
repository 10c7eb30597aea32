// A fixture for drawing tests: top-level and child windows of a test class whose painting is
// a function the test gives, pumped without a host, read back as surface pixels.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/window/testing.h"

namespace gdi_test {

using Painter = std::function<void(HWND hwnd, HDC hdc, const PAINTSTRUCT& ps)>;

inline std::map<HWND, Painter>& painters() {
  static std::map<HWND, Painter> table;
  return table;
}

// WM_PAINT handlers that do their own BeginPaint and EndPaint.
inline std::map<HWND, std::function<void(HWND)>>& paint_handlers() {
  static std::map<HWND, std::function<void(HWND)>> table;
  return table;
}

inline LRESULT test_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_PAINT && paint_handlers().count(hwnd)) {
    paint_handlers()[hwnd](hwnd);
    return 0;
  }
  if (message == WM_PAINT) {
    auto it = painters().find(hwnd);
    if (it != painters().end()) {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      it->second(hwnd, hdc, ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// Classes: "GdiWhite" erases to the window colour, "GdiFace" to the button face, "GdiBare"
// has no background brush.
inline void register_classes() {
  struct Entry {
    const char* name;
    HBRUSH brush;
  };
  const Entry entries[] = {{"GdiWhite", reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)},
                           {"GdiFace", reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)},
                           {"GdiBare", nullptr}};
  for (const Entry& e : entries) {
    WNDCLASS wc{};
    wc.lpfnWndProc = test_proc;
    wc.hbrBackground = e.brush;
    wc.lpszClassName = e.name;
    RegisterClass(&wc);  // 0 after the first test: already registered
  }
}

class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zelmor::test::reset();
    zelmor::install_gdi();
    register_classes();
    painters().clear();
    paint_handlers().clear();
  }
  void TearDown() override {
    painters().clear();
    paint_handlers().clear();
    zelmor::test::reset();
  }

  HWND top(int width, int height, const char* cls = "GdiWhite", DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex = 0) {
    return CreateWindowEx(ex, cls, "", style, 10, 10, width, height, nullptr, nullptr, nullptr, nullptr);
  }
  HWND child(HWND parent, RECT r, const char* cls = "GdiWhite", DWORD style = WS_CHILD | WS_VISIBLE, DWORD ex = 0) {
    return CreateWindowEx(ex, cls, "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                          nullptr, nullptr);
  }
  // Paints a window's client area with a function right now, through GetDC.
  void draw(HWND hwnd, const std::function<void(HDC)>& body) {
    HDC hdc = GetDC(hwnd);
    ASSERT_NE(hdc, nullptr);
    body(hdc);
    ReleaseDC(hwnd, hdc);
  }
  COLORREF px(HWND hwnd, int x, int y) { return zelmor::surface_pixel(hwnd, x, y); }
  // Pixels of a client rectangle that differ from a colour.
  int count_not(HWND hwnd, RECT r, COLORREF color) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += px(hwnd, x, y) != color;
    return n;
  }
  // The bounding box of the pixels of a client rectangle that differ from a colour.
  RECT ink_box(HWND hwnd, RECT r, COLORREF background) {
    RECT box{r.right, r.bottom, r.left, r.top};
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (px(hwnd, x, y) != background) {
          box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }
};

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kShadow = RGB(128, 128, 128);

}  // namespace gdi_test
