// The file dialog opened on a folder of 20,000 files: how long until it first waits for the
// user, and how long until its list holds every entry.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/classlib/filedialog.h"
#include "platform/controls/controls.h"
#include "platform/controls/listbox.h"
#include "platform/host/headless/headless_host.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFiles = 20000;

// A temporary folder of kFiles empty files, made once and removed when the program ends.
class BigFolder {
 public:
  BigFolder() {
    char name[] = "/tmp/zelmor-bench-filedialog-XXXXXX";
    if (!mkdtemp(name)) return;
    path_ = name;
    for (int i = 0; i < kFiles; ++i) std::ofstream(path_ + "/file" + std::to_string(i) + ".txt");
  }
  ~BigFolder() {
    std::error_code error;
    if (!path_.empty()) fs::remove_all(path_, error);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

const BigFolder& big_folder() {
  static BigFolder folder;
  return folder;
}

// Runs the dialog on the big folder; at each wait of its loop, done(list) is asked whether
// the measurement is over, and then the dialog is cancelled. The headless clock stands still
// unless moved, so each wait moves it on to the dialog's next timer. Answers the seconds from the
// start of DoModal to that wait.
double run_until(const std::function<bool(HWND)>& done) {
  zelmor::HeadlessSession session;
  InitCommonControls();
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, "All Files|*||");
  dlg.m_ofn.lpstrInitialDir = big_folder().path().c_str();
  Clock::time_point start{}, stop{};
  std::function<void()> check = [&] {
    HWND list = ::GetDlgItem(::GetParent(dlg.m_hWnd), kFileDialogList);
    if (!done(list)) {
      // The loop waits for its next timer: let the clock reach it, as it would by itself.
      session->advance(1);
      return session->when_idle(check);
    }
    stop = Clock::now();
    dlg.EndDialog(IDCANCEL);
  };
  session->when_idle(check);
  start = Clock::now();
  dlg.DoModal();
  return std::chrono::duration<double>(stop - start).count();
}

void measure(benchmark::State& state, const std::function<bool(HWND)>& done) {
  if (big_folder().path().empty()) return state.SkipWithError("no temporary folder");
  for (auto _ : state) state.SetIterationTime(run_until(done));
}

// Until the user can act: the first time the dialog's loop waits for input.
void BM_OpenOn20000FilesUntilFirstInput(benchmark::State& state) {
  measure(state, [](HWND) { return true; });
}
BENCHMARK(BM_OpenOn20000FilesUntilFirstInput)->UseManualTime()->Unit(benchmark::kMillisecond);

// Until the list holds ".." and every file.
void BM_OpenOn20000FilesUntilListed(benchmark::State& state) {
  measure(state, [](HWND list) { return ::SendMessage(list, LB_GETCOUNT, 0, 0) == kFiles + 1; });
}
BENCHMARK(BM_OpenOn20000FilesUntilListed)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
