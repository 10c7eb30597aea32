// Painting a list of rows the way the list view's custom draw does: per cell a font selection,
// colours, a background fill and a line of text cut to the cell with an ellipsis.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/window/testing.h"

namespace {

LRESULT plain_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// Starts from an emptied window manager and pumps once, so the window's first paint is over before
// anything is timed. It owns both fonts; the destructor deletes them before the manager is reset.
struct ListWindow {
  HWND hwnd = nullptr;
  HFONT normal = nullptr;
  HFONT bold = nullptr;
  ListWindow() {
    zelmor::test::reset();
    zelmor::install_gdi();
    WNDCLASS wc{};
    wc.lpfnWndProc = plain_proc;
    // A class brush may be a system colour index plus one; the one keeps colour 0 from reading as
    // no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchList";
    RegisterClass(&wc);
    hwnd =
        CreateWindowEx(0, "BenchList", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 800, nullptr, nullptr, nullptr, nullptr);
    zelmor::test::pump_until_idle();
    LOGFONT lf{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    normal = CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    bold = CreateFontIndirect(&lf);
  }
  ~ListWindow() {
    DeleteObject(normal);
    DeleteObject(bold);
    zelmor::test::reset();
  }
};

// Rows are 16 pixels high with two cells of 200, so 50 rows exactly fill the 400 by 800 window:
// row 49 spans 784 to 800.
void paint_rows(HDC hdc, const ListWindow& list, int rows) {
  for (int row = 0; row < rows; ++row) {
    int top = row * 16;
    for (int cell = 0; cell < 2; ++cell) {
      RECT r{cell * 200, top, cell * 200 + 200, top + 16};
      // Row 0 has its first cell bold, row 1 none, row 2 its second, so the font keeps changing
      // between cells.
      SelectObject(hdc, (row + cell) % 3 == 0 ? list.bold : list.normal);
      SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
      // With no text, ETO_OPAQUE just fills the rectangle with the background colour, which must
      // therefore be set first.
      ExtTextOut(hdc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
      SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkMode(hdc, TRANSPARENT);
      std::string text = cell == 0 ? "Property of row " + std::to_string(row) : "A value that is rather long to fit";
      // Indented only after the fill, which has to cover the whole cell.
      r.left += 2;
      DrawText(hdc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
  }
}

void BM_PaintFiftyRows(benchmark::State& state) {
  ListWindow list;
  for (auto _ : state) {
    HDC hdc = GetDC(list.hwnd);
    paint_rows(hdc, list, 50);
    ReleaseDC(list.hwnd, hdc);
  }
  // An item is one cell: 50 rows of two cells.
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_PaintFiftyRows)->Unit(benchmark::kMillisecond);

void BM_TextExtent(benchmark::State& state) {
  ListWindow list;
  HDC hdc = GetDC(list.hwnd);
  SelectObject(hdc, list.normal);
  SIZE size;
  for (auto _ : state) {
    GetTextExtentPoint32(hdc, "Your Shoe Size (Combo)!!", 24, &size);
    benchmark::DoNotOptimize(size);
  }
  ReleaseDC(list.hwnd, hdc);
}
BENCHMARK(BM_TextExtent);

}  // namespace

BENCHMARK_MAIN();
