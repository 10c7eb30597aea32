// The options list with many rows: inserting and attaching them, deleting them all, painting a
// frame, a click and an arrow key that move the editors to another row, finding the selected
// row, and what a row costs in memory. Painting, clicks and keys are run with 1,000 and 100,000
// rows, near the top of the list and scrolled to its end, so that anything that grows with the
// row count shows.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <iterator>
#include <memory>

#include "bench/heap_counter.h"
#include "bench/numbered_text.h"
#include "control/zelmor_ctrl.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_spin.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "platform/window/testing.h"

namespace {

constexpr int kManyRows = 100000;
constexpr int kFewRows = 1000;
// Where the rows shown are: the top of the list, or scrolled to its last row.
constexpr int kTop = 0;
constexpr int kEnd = 1;

LRESULT parent_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// A headless session with a top-level window holding a list view that the control subclasses.
// The parent's procedure is a window object's, so that the list's notifications are reflected
// to the control, as in a dialog.
class OptionsList {
 public:
  OptionsList() {
    InitCommonControls();
    static const StringTableEntry strings[] = {{2, "True"}, {3, "False"}, {4, "Property"}, {5, "Value"}};
    RegisterStringTable(strings, std::size(strings));
    WNDCLASS wc{};
    wc.lpfnWndProc = &parent_procedure;
    wc.lpszClassName = "BenchOptionsParent";
    RegisterClass(&wc);
    parent_.SubclassWindow(CreateWindowEx(0, "BenchOptionsParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 620, nullptr,
                                          nullptr, nullptr, nullptr));
    HWND list = CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 10,
                               10, 400, 600, parent_.m_hWnd, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
    ctrl_.SubclassWindow(list);
    ctrl_.SetFocus();
    zelmor::test::pump_until_idle();
  }
  ~OptionsList() {
    ctrl_.DestroyWindow();
    parent_.DestroyWindow();
  }

  // Rows of four kinds in turn: edit box, boolean combo, spin edit, file edit box with its
  // browse button. Each is inserted, attached and given its value text.
  void fill(int rows) {
    zelmor_bench::NumberedText label("Option "), value("Value ");
    for (int i = 0; i < rows; ++i) {
      int item = ctrl_.InsertItem(i, label.of(i));
      switch (i % 4) {
        case 0: ctrl_.AttachEditBox(item, RUNTIME_CLASS(CZelmorEdit), static_cast<DWORD>(i)); break;
        case 1:
          ctrl_.AttachComboBox(item, RUNTIME_CLASS(CZelmorBooleanCombo), static_cast<DWORD>(i));
          ctrl_.SetItemBoolean(item, i % 8 == 1);
          continue;
        case 2:
          ctrl_.AttachSpinEdit(item, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorSpinCtrl), static_cast<DWORD>(i));
          break;
        default:
          ctrl_.AttachFileEditBox(item, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorBrowseButton),
                                  static_cast<DWORD>(i));
          break;
      }
      ctrl_.SetEditText(item, value.of(i));
    }
  }

  // Scrolls so that the shown rows are those at the top or at the end of the list.
  void show(int where) {
    if (where == kEnd) ctrl_.EnsureVisible(ctrl_.GetItemCount() - 1, FALSE);
    zelmor::test::pump_until_idle();
  }

  // Clicks the value cell of a row, as a user does, and lets the loop handle it.
  void click_value(int item) {
    CRect cell;
    ctrl_.GetSubItemRect(item, 1, LVIR_BOUNDS, cell);
    // Apart in time, so that two clicks are never taken for a double click.
    host().advance(1000);
    host().click(ctrl_.m_hWnd, CPoint(cell.left + cell.Width() / 2, cell.CenterPoint().y)).pump();
  }

  zelmor::HeadlessHost& host() { return session_.host(); }
  CZelmorCtrl& ctrl() { return ctrl_; }

 private:
  zelmor::HeadlessSession session_;
  CWnd parent_;
  CZelmorCtrl ctrl_;
};

// (a) Inserting and attaching 100,000 rows with their value texts. Building the list and
// destroying it again, which frees every record, are not timed.
void BM_InsertAndAttach(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      OptionsList list;
      state.ResumeTiming();
      list.fill(rows);
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["rows_per_second"] = benchmark::Counter(
      static_cast<double>(rows) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["ns_per_row"] = benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InsertAndAttach)->Arg(kFewRows)->Arg(kManyRows)->Unit(benchmark::kMillisecond);

// Deleting every row of a filled list: each row is reported gone and its record freed. The
// filling is not timed.
void BM_DeleteAllItems(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      OptionsList list;
      list.fill(rows);
      state.ResumeTiming();
      list.ctrl().DeleteAllItems();
      state.PauseTiming();
      if (list.ctrl().GetItemCount() != 0) state.SkipWithError("rows left after deleting them all");
    }
    state.ResumeTiming();
  }
  state.counters["ns_per_row"] = benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DeleteAllItems)->Arg(kFewRows)->Arg(kManyRows)->Unit(benchmark::kMillisecond);

// (b) One frame of the list: every shown row is painted through the control's custom drawing.
// Arguments: the row count, and top (0) or end (1) of the list shown.
void BM_PaintFrame(benchmark::State& state) {
  OptionsList list;
  list.fill(static_cast<int>(state.range(0)));
  list.show(static_cast<int>(state.range(1)));
  CZelmorCtrl& ctrl = list.ctrl();
  int top = ctrl.GetTopIndex();
  ctrl.SetItemState(top + 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  zelmor::test::pump_until_idle();
  for (auto _ : state) {
    ctrl.InvalidateRect(nullptr, TRUE);
    ctrl.UpdateWindow();
  }
  state.counters["rows_shown"] = ctrl.GetCountPerPage();
  state.counters["top_row"] = top;
}
BENCHMARK(BM_PaintFrame)
    ->ArgsProduct({{kFewRows, kManyRows}, {kTop, kEnd}})
    ->ArgNames({"rows", "end"})
    ->Unit(benchmark::kMicrosecond);

// (c) A click on the value cell of another shown row: the control selects it, commits the
// editors of the previous row into that row, destroys them and creates the new row's editors,
// and the loop repaints what changed. The clicks go round eight shown rows, so every kind of
// row is left and entered in turn. Arguments as for the paint.
void BM_ClickToNextRow(benchmark::State& state) {
  OptionsList list;
  list.fill(static_cast<int>(state.range(0)));
  list.show(static_cast<int>(state.range(1)));
  CZelmorCtrl& ctrl = list.ctrl();
  int top = ctrl.GetTopIndex();
  constexpr int kRound = 8;
  int next = 0;
  list.click_value(top + kRound - 1);
  if (ctrl.m_nControlItem != top + kRound - 1) {
    state.SkipWithError("a click opened no editors");
    return;
  }
  for (auto _ : state) {
    list.click_value(top + next);
    next = (next + 1) % kRound;
  }
  if (ctrl.m_nControlItem != top + (next + kRound - 1) % kRound) state.SkipWithError("the editors did not follow");
  state.counters["top_row"] = top;
}
BENCHMARK(BM_ClickToNextRow)
    ->ArgsProduct({{kFewRows, kManyRows}, {kTop, kEnd}})
    ->ArgNames({"rows", "end"})
    ->Unit(benchmark::kMicrosecond);

// The arrow keys move the editors one row down or up; the control finds the selected row with
// GetSelectedItem, so this grows with the index of the row by design. Down and up in turn
// between two shown rows. Arguments as for the paint.
void BM_ArrowKeyToNextRow(benchmark::State& state) {
  OptionsList list;
  list.fill(static_cast<int>(state.range(0)));
  list.show(static_cast<int>(state.range(1)));
  CZelmorCtrl& ctrl = list.ctrl();
  int top = ctrl.GetTopIndex();
  list.click_value(top + 2);
  bool down = true;
  for (auto _ : state) {
    list.host().key(down ? VK_DOWN : VK_UP).pump();
    down = !down;
  }
  if (ctrl.m_nControlItem != (down ? top + 2 : top + 3)) state.SkipWithError("the editors did not follow");
  state.counters["top_row"] = top;
}
BENCHMARK(BM_ArrowKeyToNextRow)
    ->ArgsProduct({{kFewRows, kManyRows}, {kTop, kEnd}})
    ->ArgNames({"rows", "end"})
    ->Unit(benchmark::kMicrosecond);

// (d) GetSelectedItem with only the last row selected: it asks every row's state from the first
// one on, and the row count again before each, so it is linear in the row count by design.
void BM_GetSelectedItemLastRow(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  OptionsList list;
  list.fill(rows);
  CZelmorCtrl& ctrl = list.ctrl();
  ctrl.SetItemState(rows - 1, LVIS_SELECTED, LVIS_SELECTED);
  for (auto _ : state) {
    int selected = ctrl.GetSelectedItem();
    benchmark::DoNotOptimize(selected);
  }
  if (ctrl.GetSelectedItem() != rows - 1) state.SkipWithError("the wrong row was found");
  state.counters["ns_per_row"] = benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GetSelectedItemLastRow)->Arg(kFewRows)->Arg(kManyRows)->Unit(benchmark::kMicrosecond);

// (e) Heap bytes held per row once 100,000 rows are inserted, attached and given their texts:
// counted at operator new, and for comparison as malloc's bytes in use (mallinfo2, mapped
// blocks included), which also sees allocations made without new, such as the list view's row
// block. The list view's own share is measured with plain rows of the same texts and no record.
// Bytes that malloc has given out and not taken back, the blocks it mapped apart included (the
// list view's rows grow with realloc, which operator new never sees).
size_t malloc_bytes_in_use() {
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void BM_BytesPerRow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      OptionsList list;
      long long before = zelmor_bench::live_heap_bytes();
      size_t malloc_before = malloc_bytes_in_use();
      list.fill(kManyRows);
      long long after = zelmor_bench::live_heap_bytes();
      size_t malloc_after = malloc_bytes_in_use();
      state.counters["bytes_per_row"] = static_cast<double>(after - before) / kManyRows;
      state.counters["malloc_bytes_per_row"] =
          (static_cast<double>(malloc_after) - static_cast<double>(malloc_before)) / kManyRows;
    }
    {
      OptionsList list;
      long long before = zelmor_bench::live_heap_bytes();
      size_t malloc_before = malloc_bytes_in_use();
      char label[32], value[32];
      for (int i = 0; i < kManyRows; ++i) {
        std::snprintf(label, sizeof label, "Option %d", i);
        std::snprintf(value, sizeof value, "Value %d", i);
        list.ctrl().InsertItem(i, label);
        list.ctrl().SetItemText(i, 1, value);
      }
      state.counters["plain_row_bytes"] = static_cast<double>(zelmor_bench::live_heap_bytes() - before) / kManyRows;
      state.counters["plain_row_malloc_bytes"] =
          (static_cast<double>(malloc_bytes_in_use()) - static_cast<double>(malloc_before)) / kManyRows;
    }
    state.ResumeTiming();
  }
  state.counters["sizeof_record"] = sizeof(CZelmorItemData);
  state.SetLabel("memory only, nothing is timed");
}
BENCHMARK(BM_BytesPerRow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
