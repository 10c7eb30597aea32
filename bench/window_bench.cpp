// The options list in a real window on an X display, measured the way the comparison harnesses
// of other list controls measure theirs, so that one run can put the figures side by side:
//
//   window_bench populate N   fill N edit rows, paint, repaint at the top and at the end, clear
//   window_bench click N K    K clicks (real pointer input) on value cells near the end of N rows
//   window_bench keys N K     K presses of Down and Up in turn at the end of N rows
//
// Each run prints one line of JSON. "Until painted" means: the loop ran until idle, which
// presents what was drawn, and a round trip to the X server made sure it has drawn it too.
// Input goes through the XTest extension, so it reaches the program as a user's would.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/numbered_text.h"
#include "control/zelmor_ctrl.h"
#include "editors/zelmor_edit.h"
#include "platform/controls/controls.h"
#include "platform/host/sdl/sdl_host.h"
#include "platform/window/manager.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

long resident_bytes() {
  malloc_trim(0);
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

LRESULT parent_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// A 540 x 420 window filled by the options list, shown on the display.
class Bench {
 public:
  bool open(std::string* error) {
    host_ = zelmor::SdlHost::open(error);
    if (!host_) return false;
    zelmor::set_host(host_.get());
    InitCommonControls();
    static const StringTableEntry strings[] = {{2, "True"}, {3, "False"}, {4, "Property"}, {5, "Value"}};
    RegisterStringTable(strings, std::size(strings));
    WNDCLASS wc{};
    wc.lpfnWndProc = &parent_procedure;
    wc.lpszClassName = "WindowBenchParent";
    RegisterClass(&wc);
    parent_.SubclassWindow(CreateWindowEx(0, "WindowBenchParent", "bench", WS_POPUP | WS_VISIBLE, 0, 0, 540, 420,
                                          nullptr, nullptr, nullptr, nullptr));
    HWND list = CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 0,
                               0, 540, 420, parent_.m_hWnd, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
    ctrl_.SubclassWindow(list);
    ctrl_.SetFocus();
    if (!x_window()) {
      *error = "the window is not on an X display";
      return false;
    }
    input_ = XOpenDisplay(nullptr);
    if (!input_ || !XQueryExtension(input_, "XTEST", &opcode_, &event_, &error_)) {
      *error = "no XTest extension on the display";
      return false;
    }
    settle();
    // Let the window map and take its first exposure before anything is timed.
    for (int i = 0; i < 20; ++i) {
      host_->wait_for_input(10);
      settle();
    }
    return true;
  }

  ~Bench() {
    if (ctrl_.m_hWnd) ctrl_.DestroyWindow();
    if (parent_.m_hWnd) parent_.DestroyWindow();
    zelmor::set_host(nullptr);
    if (input_) XCloseDisplay(input_);
  }

  // The window's X window, asked anew each time: SDL may have made the window again.
  Window x_window() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetWindowFromID(host_->native_id(parent_.m_hWnd));
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    sdl_display_ = info.info.x11.display;
    return info.info.x11.window;
  }

  // Runs the loop until idle (which presents), then waits for the X server to have drawn it.
  void settle() {
    zelmor::pump_until_idle();
    XSync(sdl_display_, False);
  }

  // Takes the native events that have arrived and runs the loop until idle.
  void take_input(int timeout_ms) {
    host_->wait_for_input(timeout_ms);
    settle();
  }

  void fill(int rows) {
    zelmor_bench::NumberedText label("Option "), value("Value ");
    for (int i = 0; i < rows; ++i) {
      int item = ctrl_.InsertItem(i, label.of(i));
      ctrl_.AttachEditBox(item, RUNTIME_CLASS(CZelmorEdit), static_cast<DWORD>(i));
      ctrl_.SetEditText(item, value.of(i));
    }
  }

  double repaint_median() {
    std::vector<double> times;
    for (int i = 0; i < 35; ++i) {
      auto t0 = Clock::now();
      ctrl_.InvalidateRect(nullptr, TRUE);
      settle();
      if (i >= 5) times.push_back(seconds_since(t0));
    }
    return median(times);
  }

  POINT screen_point(int x, int y) {
    Window child;
    int sx = 0, sy = 0;
    XTranslateCoordinates(sdl_display_, x_window(), DefaultRootWindow(sdl_display_), x, y, &sx, &sy, &child);
    return POINT{sx, sy};
  }

  void click_at(POINT client) {
    POINT p = screen_point(client.x, client.y);
    XTestFakeMotionEvent(input_, -1, p.x, p.y, 0);
    XTestFakeButtonEvent(input_, 1, True, 0);
    XTestFakeButtonEvent(input_, 1, False, 0);
    XSync(input_, False);
  }

  void press_key(KeySym key) {
    KeyCode code = XKeysymToKeycode(input_, key);
    XTestFakeKeyEvent(input_, code, True, 0);
    XTestFakeKeyEvent(input_, code, False, 0);
    XSync(input_, False);
  }

  POINT cell_centre(int item, int sub_item) {
    CRect cell;
    ctrl_.GetSubItemRect(item, sub_item, LVIR_BOUNDS, cell);
    return POINT{cell.left + cell.Width() / 2, cell.CenterPoint().y};
  }

  // Input was sent: takes native events until done() holds, then until idle and drawn.
  template <typename Done>
  bool wait_until(Done done) {
    for (int i = 0; i < 2000; ++i) {
      take_input(1);
      if (done()) return true;
    }
    return false;
  }

  bool editor_open_on(int row) {
    if (ctrl_.m_nControlItem != row || !ctrl_.m_pEdit || !::IsWindowVisible(ctrl_.m_pEdit->m_hWnd)) return false;
    char text[64] = "";
    ::GetWindowText(ctrl_.m_pEdit->m_hWnd, text, sizeof text);
    return std::string(text) == std::string(ctrl_.GetEditText(row));
  }

  // What the X server shows in the window is what the window's surface holds.
  bool screen_matches() {
    zelmor::Surface* surface = zelmor::window_surface(parent_.m_hWnd);
    if (!surface) return false;
    XImage* image = XGetImage(sdl_display_, x_window(), 0, 0, static_cast<unsigned>(surface->width),
                              static_cast<unsigned>(surface->height), AllPlanes, ZPixmap);
    if (!image) return false;
    int wrong = 0;
    for (int y = 0; y < surface->height; ++y) {
      for (int x = 0; x < surface->width; ++x) {
        auto want = surface->pixels[static_cast<size_t>(y * surface->width + x)] & 0xFFFFFFu;
        if ((XGetPixel(image, x, y) & 0xFFFFFFu) != want) ++wrong;
      }
    }
    XDestroyImage(image);
    return wrong == 0;
  }

  CZelmorCtrl& ctrl() { return ctrl_; }

 private:
  std::unique_ptr<zelmor::SdlHost> host_;
  CWnd parent_;
  CZelmorCtrl ctrl_;
  Display* sdl_display_ = nullptr;
  Display* input_ = nullptr;
  int opcode_ = 0, event_ = 0, error_ = 0;
};

struct Report {
  std::string text;
  std::vector<std::string> errors;
  void add(const char* key, double value) {
    char buf[96];
    std::snprintf(buf, sizeof buf, ",\"%s\":%.6g", key, value);
    text += buf;
  }
  void print(const char* mode, int rows) {
    std::string errs;
    for (const auto& e : errors) errs += (errs.empty() ? "\"" : ",\"") + e + "\"";
    std::printf("{\"mode\":\"%s\",\"n\":%d%s,\"ok\":%s,\"errors\":[%s]}\n", mode, rows, text.c_str(),
                errors.empty() ? "true" : "false", errs.c_str());
    std::fflush(stdout);
  }
};

void run_populate(Bench& b, int rows, Report& out) {
  CZelmorCtrl& ctrl = b.ctrl();
  long before = resident_bytes();
  auto t0 = Clock::now();
  b.fill(rows);
  out.add("populate_s", seconds_since(t0));
  b.settle();
  out.add("populate_to_painted_s", seconds_since(t0));
  out.add("bytes_per_row", static_cast<double>(resident_bytes() - before) / rows);
  if (ctrl.GetItemCount() != rows) out.errors.push_back("row count");
  if (ctrl.GetEditText(rows / 2) != CString(("Value " + std::to_string(rows / 2)).c_str()))
    out.errors.push_back("value text");
  out.add("repaint_top_median_s", b.repaint_median());
  ctrl.EnsureVisible(rows - 1, FALSE);
  b.settle();
  if (ctrl.GetTopIndex() + ctrl.GetCountPerPage() < rows) out.errors.push_back("the last row is not shown");
  out.add("repaint_bottom_median_s", b.repaint_median());
  t0 = Clock::now();
  ctrl.DeleteAllItems();
  out.add("clear_s", seconds_since(t0));
  b.settle();
  out.add("clear_to_painted_s", seconds_since(t0));
  if (ctrl.GetItemCount() != 0) out.errors.push_back("rows left after clearing");
}

// Clicks go round the value cells of eight rows near the end; each commits the open editor
// and opens the clicked row's.
void run_click(Bench& b, int rows, int steps, Report& out) {
  CZelmorCtrl& ctrl = b.ctrl();
  b.fill(rows);
  ctrl.EnsureVisible(rows - 1, FALSE);
  b.settle();
  std::vector<double> times;
  for (int k = 0; k < steps; ++k) {
    int row = rows - 9 + k % 8;
    POINT at = b.cell_centre(row, 1);
    // Apart in time, so that two clicks are never taken for a double click.
    usleep(600 * 1000);
    b.take_input(0);
    auto t0 = Clock::now();
    b.click_at(at);
    if (!b.wait_until([&] { return b.editor_open_on(row); })) {
      out.errors.push_back("no editor after a click on row " + std::to_string(row));
      break;
    }
    times.push_back(seconds_since(t0));
  }
  out.add("click_end_xtest_median_s", median(times));
}

// The label of a row near the end is clicked, then Down and Up are pressed in turn; each is
// timed until the editors have moved to the next row and the frame is drawn.
void run_keys(Bench& b, int rows, int steps, Report& out) {
  CZelmorCtrl& ctrl = b.ctrl();
  b.fill(rows);
  ctrl.EnsureVisible(rows - 1, FALSE);
  b.settle();
  int first = rows - 2;
  b.click_at(b.cell_centre(first, 1));
  if (!b.wait_until([&] { return b.editor_open_on(first); })) out.errors.push_back("the first click opened nothing");
  std::vector<double> times;
  for (int k = 0; k < steps && out.errors.empty(); ++k) {
    bool down = k % 2 == 0;
    int want = down ? first + 1 : first;
    b.take_input(0);
    auto t0 = Clock::now();
    b.press_key(down ? XK_Down : XK_Up);
    if (!b.wait_until([&] { return ctrl.m_nControlItem == want; })) {
      out.errors.push_back("the editors did not follow the key");
      break;
    }
    times.push_back(seconds_since(t0));
  }
  out.add("key_end_xtest_median_s", median(times));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s populate N | click N K | keys N K\n", argv[0]);
    return 2;
  }
  std::string mode = argv[1];
  int rows = std::max(16, std::atoi(argv[2]));
  int steps = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
  Bench bench;
  std::string error;
  Report report;
  if (!bench.open(&error)) {
    report.errors.push_back(error);
    report.print(mode.c_str(), rows);
    return 1;
  }
  if (mode == "populate") run_populate(bench, rows, report);
  else if (mode == "click") run_click(bench, rows, steps, report);
  else if (mode == "keys") run_keys(bench, rows, steps, report);
  else report.errors.push_back("unknown mode");
  if (!bench.screen_matches()) report.errors.push_back("the window does not show what was drawn");
  report.print(mode.c_str(), rows);
  return report.errors.empty() ? 0 : 1;
}
