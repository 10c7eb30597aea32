// The search filter over a long options list: applying a filter to 100,000 rows, clearing it
// again, and collapsing a category that heads half of them. The painting that follows is not
// part of it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_edit.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "platform/window/testing.h"

namespace {

constexpr int kManyRows = 100000;

LRESULT parent_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// A headless list of edit rows "Option i" / "Value i", in a parent that reflects notifications.
class FilteredList {
 public:
  explicit FilteredList(int rows) {
    InitCommonControls();
    static const StringTableEntry strings[] = {{2, "True"}, {3, "False"}, {4, "Property"}, {5, "Value"}};
    RegisterStringTable(strings, std::size(strings));
    WNDCLASS wc{};
    wc.lpfnWndProc = &parent_procedure;
    wc.lpszClassName = "BenchFilterParent";
    RegisterClass(&wc);
    parent_.SubclassWindow(CreateWindowEx(0, "BenchFilterParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 620, nullptr,
                                          nullptr, nullptr, nullptr));
    HWND list = CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 10, 10, 400, 600,
                               parent_.m_hWnd, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
    ctrl_.SubclassWindow(list);
    char label[32], value[32];
    for (int i = 0; i < rows; ++i) {
      std::snprintf(label, sizeof label, "Option %d", i);
      std::snprintf(value, sizeof value, "Value %d", i);
      int item = ctrl_.InsertItem(i, label);
      ctrl_.AttachEditBox(item, RUNTIME_CLASS(CZelmorEdit), static_cast<DWORD>(i));
      ctrl_.SetEditText(item, value);
    }
    zelmor::test::pump_until_idle();
  }
  ~FilteredList() {
    ctrl_.DestroyWindow();
    parent_.DestroyWindow();
  }
  CZelmorCtrl& ctrl() { return ctrl_; }

 private:
  zelmor::HeadlessSession session_;
  CWnd parent_;
  CZelmorCtrl ctrl_;
};

// Applying a filter that leaves few rows (argument 0) or about half of them (argument 1).
void BM_ApplyFilter(benchmark::State& state) {
  FilteredList list(kManyRows);
  CString text = state.range(0) == 0 ? "Value 4242" : "5";
  for (auto _ : state) {
    list.ctrl().SetFilterText(text);
    state.PauseTiming();
    list.ctrl().SetFilterText("");
    state.ResumeTiming();
  }
  state.counters["rows_shown"] = 0;
  list.ctrl().SetFilterText(text);
  state.counters["rows_shown"] = list.ctrl().GetItemCount();
}
BENCHMARK(BM_ApplyFilter)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Clearing a filter that left few rows: every row goes back into the list view.
void BM_ClearFilter(benchmark::State& state) {
  FilteredList list(kManyRows);
  for (auto _ : state) {
    state.PauseTiming();
    list.ctrl().SetFilterText("Value 4242");
    state.ResumeTiming();
    list.ctrl().SetFilterText("");
  }
}
BENCHMARK(BM_ClearFilter)->Unit(benchmark::kMillisecond);

// Typing one more letter into a filter that is on already.
void BM_NarrowFilter(benchmark::State& state) {
  FilteredList list(kManyRows);
  for (auto _ : state) {
    state.PauseTiming();
    list.ctrl().SetFilterText("Value 4");
    state.ResumeTiming();
    list.ctrl().SetFilterText("Value 42");
  }
}
BENCHMARK(BM_NarrowFilter)->Unit(benchmark::kMillisecond);

// Collapsing a category that heads the first half of the rows.
void BM_CollapseCategory(benchmark::State& state) {
  FilteredList list(kManyRows);
  list.ctrl().SetItemCategory(0);
  list.ctrl().SetItemCategory(kManyRows / 2);
  for (auto _ : state) {
    list.ctrl().ExpandCategory(0, FALSE);
    state.PauseTiming();
    list.ctrl().ExpandCategory(0, TRUE);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CollapseCategory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
