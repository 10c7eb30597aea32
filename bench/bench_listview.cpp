// The list view with 100,000 rows: inserting them, painting one frame, and what a row costs in
// memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>

#include "bench/heap_counter.h"
#include "platform/controls/listview.h"
#include "platform/gdi/gdi.h"
#include "platform/window/testing.h"

namespace {

constexpr int kRows = 100000;

LRESULT parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// A dialog-like window with a list in report view, two columns, full-row selection, grid lines.
struct Fixture {
  HWND parent = nullptr;
  HWND list = nullptr;
  // The order matters: the reset comes first, both classes are registered before their windows are
  // created, and the columns exist before any row sets text in column 1. The final pump gets the
  // first painting out of the way.
  Fixture() {
    zelmor::test::reset();
    zelmor::install_gdi();
    zelmor::register_listview_class();
    WNDCLASS wc{};
    wc.lpfnWndProc = parent_proc;
    wc.lpszClassName = "BenchListParent";
    RegisterClass(&wc);
    parent = CreateWindowEx(0, "BenchListParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr, nullptr,
                            nullptr);
    list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 0, 0, 400, 600, parent,
                          nullptr, nullptr, nullptr);
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    for (int c = 0; c < 2; ++c) {
      LVCOLUMN col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.pszText = const_cast<char*>(c == 0 ? "Property" : "Value");
      // Two columns take 380 of the 400 pixels.
      col.cx = 190;
      SendMessage(list, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    zelmor::test::pump_until_idle();
  }
  ~Fixture() { zelmor::test::reset(); }

  // Indexes start at 0 on each call, so it is meant for an empty list: a second call would put its
  // rows ahead of those already there.
  void insert_rows(int n) {
    char label[32], value[32];
    for (int i = 0; i < n; ++i) {
      std::snprintf(label, sizeof label, "Option %d", i);
      std::snprintf(value, sizeof value, "Value %d", i);
      LVITEM it{};
      it.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
      it.iItem = i;
      it.pszText = label;
      // Cycles through image indexes 0 to 10; row 25 gets 3.
      it.iImage = i % 11;
      it.lParam = i;
      SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&it));
      // Inserting a row fills only column 0, so the value needs a second message. That message
      // takes the row from its WPARAM and only the column from the structure.
      LVITEM sub{};
      sub.iSubItem = 1;
      sub.pszText = value;
      SendMessage(list, LVM_SETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&sub));
    }
  }
};

void BM_Insert100kRows(benchmark::State& state) {
  for (auto _ : state) {
    // The inner block ends while the timer is paused, so neither building the fixture nor
    // destroying it with all its rows is counted. The timer must be running again when the loop
    // goes round.
    state.PauseTiming();
    {
      Fixture f;
      state.ResumeTiming();
      f.insert_rows(kRows);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  // kIsRate divides the total by the measured time: 10 iterations in 2 seconds would give 500,000
  // rows per second.
  state.counters["rows_per_second"] = benchmark::Counter(
      static_cast<double>(kRows) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Insert100kRows)->Unit(benchmark::kMillisecond);

void BM_PaintFrameOf100kRows(benchmark::State& state) {
  Fixture f;
  f.insert_rows(kRows);
  LVITEM sel{};
  // The mask names the bits to change and the state gives their values, so both bits are switched
  // on, for row 3.
  sel.state = sel.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(f.list, LVM_SETITEMSTATE, 3, reinterpret_cast<LPARAM>(&sel));
  // Selection and focus are settled and pumped before the loop, so the repainting they cause stays
  // out of the first timed frame.
  SetFocus(f.list);
  zelmor::test::pump_until_idle();
  for (auto _ : state) {
    // UpdateWindow paints only what is invalid, so without this line the loop would time almost
    // nothing.
    InvalidateRect(f.list, nullptr, TRUE);
    UpdateWindow(f.list);
  }
  state.counters["rows_shown"] = static_cast<double>(SendMessage(f.list, LVM_GETCOUNTPERPAGE, 0, 0));
}
BENCHMARK(BM_PaintFrameOf100kRows)->Unit(benchmark::kMicrosecond);

// Bytes that malloc has given out and not taken back, the blocks it mapped apart included: the
// rows grow with realloc, which operator new never sees.
double malloc_bytes_in_use() {
  struct mallinfo2 info = mallinfo2();
  // Converted before callers subtract, so a drop in use gives a negative difference instead of
  // wrapping round.
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_BytesPerRow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      Fixture f;
      // Both baselines are read after the fixture is built, which leaves the windows and columns
      // out of the per-row figures. The readings at the end come before the block closes, while
      // the rows are still held.
      long long before = zelmor_bench::live_heap_bytes();
      double malloc_before = malloc_bytes_in_use();
      f.insert_rows(kRows);
      long long after = zelmor_bench::live_heap_bytes();
      // A growth of 6,400,000 bytes, for example, would be reported as 64 per row.
      state.counters["new_bytes_per_row"] = static_cast<double>(after - before) / kRows;
      state.counters["bytes_per_row"] = (malloc_bytes_in_use() - malloc_before) / kRows;
    }
    state.ResumeTiming();
  }
}
// One pass is enough, since each pass would overwrite the counters and no work is timed.
BENCHMARK(BM_BytesPerRow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
