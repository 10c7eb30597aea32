// The demonstration program: how long it takes from its start to the first frame of its main
// dialog, and what one full repaint of that dialog costs.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "demo/app_dlg.h"
#include "demo/res/resource.h"
#include "demo/res/resources.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "platform/window/manager.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The headless host, told about every frame presented.
class FrameWatchingHost : public zelmor::HeadlessHost {
 public:
  std::function<void(HWND)> on_present;
  void present(HWND top, const zelmor::Surface& surface) override {
    HeadlessHost::present(top, surface);
    if (on_present) on_present(top);
  }
};

// One host for the whole run, as the program has one; each measurement starts from an empty
// window manager.
FrameWatchingHost& host() {
  static FrameWatchingHost* h = [] {
    auto* made = new FrameWatchingHost;
    zelmor::set_host(made);
    return made;
  }();
  return *h;
}

// What the program does from its entry to the first frame of its main dialog: registers its
// resources and the common controls, builds the dialog and runs it modally. The modal loop
// presents the dialog's surface once every window of the dialog has painted, before it first
// waits for input; first_frame runs then, and the dialog is ended afterwards. Answers false
// when no frame of the dialog was presented.
bool run_to_first_frame(const std::function<void()>& first_frame) {
  bool presented = false;
  register_demo_resources();
  InitCommonControls();
  auto dlg = std::make_unique<CAppDlg>();
  host().on_present = [&](HWND top) {
    if (presented || top != dlg->m_hWnd) return;
    presented = true;
    first_frame();
  };
  host().when_idle([&] { dlg->EndDialog(IDCANCEL); });
  dlg->DoModal();
  host().on_present = nullptr;
  dlg.reset();
  zelmor::reset();
  return presented;
}

// The first time in the process, with fonts, text layout and glyph caches cold. Registered
// first, so that nothing has warmed them before it runs, and never repeated.
void BM_StartToFirstFrameCold(benchmark::State& state) {
  host();
  for (auto _ : state) {
    Clock::time_point start = Clock::now(), stop;
    if (!run_to_first_frame([&] { stop = Clock::now(); })) {
      state.SkipWithError("the dialog presented no frame");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
}
BENCHMARK(BM_StartToFirstFrameCold)->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same path again and again, caches warm: what a start costs once the process is loaded.
// Ending and destroying the dialog is not timed.
void BM_StartToFirstFrame(benchmark::State& state) {
  host();
  for (auto _ : state) {
    if (!run_to_first_frame([&] { state.PauseTiming(); })) {
      state.SkipWithError("the dialog presented no frame");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// The real program as a process, from its start until it has ended: it runs headless, saves
// its first frame as a PNG and closes. So this includes loading the program, writing the PNG
// file and the shutdown, none of which the in-process figures contain.
void BM_ProcessStartToScreenshot(benchmark::State& state) {
  std::string png = "/tmp/bench_demo_" + std::to_string(getpid()) + ".png";
  std::string program = ZELMOR_DEMO_PROGRAM;
  std::string flag = "--screenshot";
  char* argv[] = {program.data(), flag.data(), png.data(), nullptr};
  long peak_kb = 0;
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("cannot start the program");
      break;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not save its screenshot");
      break;
    }
  }
  std::remove(png.c_str());
  // The process's largest resident memory, headless: no display libraries, no window buffer.
  state.counters["peak_rss_kB"] = static_cast<double>(peak_kb);
  state.SetLabel("includes process load, PNG writing and exit");
}
BENCHMARK(BM_ProcessStartToScreenshot)->UseRealTime()->Unit(benchmark::kMillisecond);

// A window and all its descendants.
int count_windows(HWND hwnd) {
  int n = 1;
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) n += count_windows(child);
  return n;
}

// Every window of the dialog invalidated and painted again, children included.
void BM_FullRepaint(benchmark::State& state) {
  host();
  register_demo_resources();
  InitCommonControls();
  {
    CAppDlg dlg;
    if (!dlg.Create(IDD_APP_DIALOG)) {
      state.SkipWithError("the dialog was not created");
      return;
    }
    zelmor::pump_until_idle();
    int windows = count_windows(dlg.m_hWnd);
    for (auto _ : state) {
      RedrawWindow(dlg.m_hWnd, nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
      zelmor::pump_until_idle();
    }
    state.counters["windows"] = windows;
    dlg.DestroyWindow();
  }
  zelmor::reset();
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
