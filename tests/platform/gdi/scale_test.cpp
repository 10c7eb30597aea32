// Drawing at the desktop's scale: the program works in logical pixels, the surfaces hold
// device pixels, and what shows at 150 % and 200 % is the 100 % picture laid out the same,
// drawn at the device's resolution rather than enlarged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/controls/button.h"
#include "platform/controls/controls.h"
#include "platform/controls/listview.h"
#include "platform/controls/updown.h"
#include "platform/gdi/gdi.h"
#include "platform/host/headless/headless_host.h"

namespace {

constexpr double kScales[] = {1.0, 1.5, 2.0};

LRESULT plain_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// A colour change along a line of device pixels: where it happens and the colour after it.
struct Change {
  int at;
  std::uint32_t colour;
};

class ScaleTest : public ::testing::Test {
 protected:
  // A fresh session at a scale with a window of the button face, 260 x 200 logical pixels.
  HWND open(double scale) {
    session_.reset();  // one session at a time: the old one uninstalls its host as it goes
    session_ = std::make_unique<zelmor::HeadlessSession>();
    session_->host().set_scale(scale);
    InitCommonControls();
    WNDCLASS wc{};
    wc.lpfnWndProc = plain_proc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ScaleTestDialog";
    RegisterClass(&wc);
    return CreateWindowEx(0, "ScaleTestDialog", "", WS_POPUP | WS_VISIBLE, 0, 0, 260, 200, nullptr, nullptr, nullptr,
                          nullptr);
  }
  void TearDown() override { session_.reset(); }

  // The device pixel of a top-level window's surface, opaque colour.
  static std::uint32_t device_pixel(HWND top, int x, int y) {
    const zelmor::Surface* s = zelmor::window_surface(top);
    return s->pixels[static_cast<size_t>(y) * static_cast<size_t>(s->width) + static_cast<size_t>(x)] & 0xFFFFFFu;
  }
  // The changes of colour along a row (horizontal) or column of device pixels, from a logical
  // start to a logical end on a logical line.
  static std::vector<Change> changes(HWND top, double scale, bool horizontal, int line, int from, int to) {
    int fixed = zelmor::device_coordinate(line, scale);
    int begin = zelmor::device_coordinate(from, scale), end = zelmor::device_coordinate(to, scale);
    std::vector<Change> out;
    std::uint32_t last = 0xFF000000u;
    for (int i = begin; i < end; ++i) {
      std::uint32_t c = horizontal ? device_pixel(top, i, fixed) : device_pixel(top, fixed, i);
      if (c != last) out.push_back(Change{i, c});
      last = c;
    }
    return out;
  }

  std::unique_ptr<zelmor::HeadlessSession> session_;
};

// A list with a header, grid lines and rows, a default push button, a "..." button and an
// up-down control.
void build_controls(HWND dialog) {
  HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 10, 10, 240, 120,
                             dialog, reinterpret_cast<HMENU>(1), nullptr, nullptr);
  SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);
  const char* columns[] = {"Property", "Value"};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMN c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH;
    c.pszText = const_cast<char*>(columns[i]);
    c.cx = 120;
    SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
  }
  for (int i = 0; i < 4; ++i) {
    LVITEM it{};
    it.mask = LVIF_TEXT;
    it.iItem = i;
    it.pszText = const_cast<char*>("Row");
    SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
  }
  CreateWindowEx(0, WC_BUTTON, "OK", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, 150, 150, 75, 23, dialog,
                 reinterpret_cast<HMENU>(IDOK), nullptr, nullptr);
  CreateWindowEx(0, WC_BUTTON, "...", WS_CHILD | WS_VISIBLE, 60, 150, 20, 20, dialog, reinterpret_cast<HMENU>(2),
                 nullptr, nullptr);
  CreateWindowEx(0, UPDOWN_CLASS, "", WS_CHILD | WS_VISIBLE, 20, 150, 16, 22, dialog, reinterpret_cast<HMENU>(3),
                 nullptr, nullptr);
  SetFocus(list);
}

// The lines along which the layouts are compared: through the list's second column below its
// text (header, grid lines, border), through the OK button above and beside its text, and
// through the up-down control's two buttons beside their arrows (which are drawn on device
// pixels of their own) and the "..." button's frame and dots.
struct Scan {
  const char* what;
  bool horizontal;
  int line, from, to;
};
constexpr Scan kScans[] = {
    {"down the list", false, 245, 0, 140},        {"across the OK button", true, 152, 140, 235},
    {"down the OK button", false, 153, 140, 180}, {"down the up-down control", false, 23, 140, 180},
    {"across the ... button", true, 160, 50, 90},
};

TEST_F(ScaleTest, LayoutsAtEveryScaleMatchTheOneAtOneHundredPercent) {
  std::vector<std::vector<Change>> base;
  HWND dialog = open(1.0);
  build_controls(dialog);
  session_->host().pump();
  for (const Scan& scan : kScans) base.push_back(changes(dialog, 1.0, scan.horizontal, scan.line, scan.from, scan.to));
  for (double scale : kScales) {
    dialog = open(scale);
    build_controls(dialog);
    session_->host().pump();
    const zelmor::Surface* s = zelmor::window_surface(dialog);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, static_cast<int>(std::lround(260 * scale)));
    EXPECT_EQ(s->height, static_cast<int>(std::lround(200 * scale)));
    for (size_t i = 0; i < std::size(kScans); ++i) {
      const Scan& scan = kScans[i];
      SCOPED_TRACE(std::string(scan.what) + " at " + std::to_string(scale));
      std::vector<Change> seen = changes(dialog, scale, scan.horizontal, scan.line, scan.from, scan.to);
      ASSERT_GT(base[i].size(), 2u) << "the line crosses edges";
      // The same colours in the same order, nothing blended in between, each edge where the
      // 100 % edge lands when scaled, within a pixel.
      ASSERT_EQ(seen.size(), base[i].size());
      for (size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].colour, base[i][k].colour) << "change " << k;
        EXPECT_NEAR(seen[k].at, base[i][k].at * scale, 1.0) << "change " << k;
      }
    }
  }
}

// Text is laid out in logical pixels and drawn with glyphs of the device's size: twice as
// tall at 200 %, and with detail finer than a logical pixel, which an enlarged 100 % picture
// would not have.
TEST_F(ScaleTest, TextIsDrawnAtTheDevicesResolution) {
  auto ink = [&](double scale, int* height, int* fine_blocks) {
    HWND top = open(scale);
    HDC dc = GetDC(top);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    SIZE extent{};
    GetTextExtentPoint32(dc, "Hg", 2, &extent);
    TextOut(dc, 10, 10, "Hg", 2);
    ReleaseDC(top, dc);
    const zelmor::Surface* s = zelmor::window_surface(top);
    int first = -1, last = -1;
    *fine_blocks = 0;
    for (int y = 0; y < s->height; ++y) {
      for (int x = 0; x < s->width; ++x) {
        if (device_pixel(top, x, y) == 0xC0C0C0u) continue;
        if (first < 0) first = y;
        last = y;
      }
    }
    *height = last - first + 1;
    // Logical pixels whose device pixels are not all one colour.
    for (int ly = 0; ly < 200; ++ly) {
      for (int lx = 0; lx < 260; ++lx) {
        int x0 = zelmor::device_coordinate(lx, scale), x1 = zelmor::device_coordinate(lx + 1, scale);
        int y0 = zelmor::device_coordinate(ly, scale), y1 = zelmor::device_coordinate(ly + 1, scale);
        bool same = true;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) same = same && device_pixel(top, x, y) == device_pixel(top, x0, y0);
        *fine_blocks += !same;
      }
    }
    return extent;
  };
  int height1 = 0, height2 = 0, fine1 = 0, fine2 = 0;
  SIZE extent1 = ink(1.0, &height1, &fine1);
  SIZE extent2 = ink(2.0, &height2, &fine2);
  EXPECT_EQ(extent2.cx, extent1.cx) << "measurements stay logical";
  EXPECT_EQ(extent2.cy, extent1.cy);
  EXPECT_NEAR(height2, 2 * height1, 2);
  EXPECT_EQ(fine1, 0);
  EXPECT_GT(fine2, 10);
}

// An icon is drawn from the image that fits its size on the device, pixel for pixel: the
// 32-pixel icon from the 32-pixel image at 100 % and from the 48-pixel one at 150 %.
TEST_F(ScaleTest, IconsUseTheImageThatFitsTheDeviceSize) {
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    HWND top = open(scale);
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_EQ(zelmor::icon_sizes(icon), (std::vector<int>{16, 32, 48}));
    HDC dc = GetDC(top);
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    RECT area{0, 0, 60, 60};
    FillRect(dc, &area, white);
    DrawIcon(dc, 4, 4, icon);
    ReleaseDC(top, dc);
    DeleteObject(white);
    int size = zelmor::device_coordinate(32, scale), origin = zelmor::device_coordinate(4, scale);
    std::vector<std::uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(zelmor::icon_image(icon, size, &argb, &w, &h));
    ASSERT_EQ(w, size);
    int differ = 0;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::uint32_t p = argb[static_cast<size_t>(y * w + x)];
        std::uint32_t expected = (p >> 24) == 0 ? 0xFFFFFFu : (p & 0xFFFFFFu);  // opaque or clear here
        differ += device_pixel(top, origin + x, origin + y) != expected;
      }
    }
    EXPECT_EQ(differ, 0);
  }
}

// The focus rectangle's dots are whole device pixels, and drawing it twice takes it away.
TEST_F(ScaleTest, FocusRectanglesAreEvenDotsThatUndrawThemselves) {
  for (double scale : kScales) {
    SCOPED_TRACE(scale);
    HWND top = open(scale);
    session_->host().pump();
    HDC dc = GetDC(top);
    RECT r{5, 5, 45, 25};
    DrawFocusRect(dc, &r);
    int y = zelmor::device_coordinate(5, scale);
    std::vector<Change> top_edge;
    std::uint32_t last = 0;
    for (int x = zelmor::device_coordinate(5, scale); x < zelmor::device_coordinate(45, scale); ++x) {
      std::uint32_t c = device_pixel(top, x, y);
      if (c != last) top_edge.push_back(Change{x, c});
      last = c;
    }
    int dot = static_cast<int>(std::floor(scale));
    ASSERT_GT(top_edge.size(), 10u);
    for (size_t k = 1; k + 1 < top_edge.size(); ++k) EXPECT_EQ(top_edge[k + 1].at - top_edge[k].at, dot) << k;
    DrawFocusRect(dc, &r);
    ReleaseDC(top, dc);
    int left_over = 0;
    const zelmor::Surface* s = zelmor::window_surface(top);
    for (int py = 0; py < s->height; ++py)
      for (int px = 0; px < s->width; ++px) left_over += device_pixel(top, px, py) != 0xC0C0C0u;
    EXPECT_EQ(left_over, 0);
  }
}

// The program's coordinates stay logical: clicks land on logical points, the resolution it
// is told is 96 dots per inch, and it reads back what it drew where it drew it.
TEST_F(ScaleTest, TheProgramSeesLogicalPixels) {
  HWND top = open(2.0);
  HWND button = CreateWindowEx(0, WC_BUTTON, "Go", WS_CHILD | WS_VISIBLE, 100, 50, 40, 20, top,
                               reinterpret_cast<HMENU>(7), nullptr, nullptr);
  session_->host().pump();
  HDC dc = GetDC(top);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1280);
  SetPixel(dc, 7, 9, RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc, 7, 9), RGB(10, 20, 30));
  EXPECT_EQ(GetPixel(dc, 8, 9), RGB(192, 192, 192));
  ReleaseDC(top, dc);
  EXPECT_EQ(session_->host().pixel(top, POINT{7, 9}), RGB(10, 20, 30));
  EXPECT_EQ(device_pixel(top, 15, 19), 0x0A141Eu) << "a logical pixel covers 2 x 2 device pixels";
  EXPECT_EQ(device_pixel(top, 16, 19), 0xC0C0C0u);
  RECT r{};
  GetClientRect(button, &r);
  EXPECT_EQ((std::vector<LONG>{r.right, r.bottom}), (std::vector<LONG>{40, 20}));
  session_->host().press_left(button, POINT{20, 10}).pump();
  EXPECT_EQ(GetCapture(), button);
  session_->host().release_left(button, POINT{20, 10}).pump();
}

}  // namespace
