// Cost of one message sent to a subclassed window object whose message map has 20 entries, to a
// window that no object subclassed, and of a child's notification to its parent's object.
#include <benchmark/benchmark.h>

#include "platform/classlib/wnd.h"
#include "platform/window/manager.h"

namespace {

LRESULT plain_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

class Twenty : public CWnd {
 public:
  LRESULT sum = 0;
  afx_msg LRESULT OnAny(WPARAM w, LPARAM) { return sum += static_cast<LRESULT>(w); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Twenty, CWnd)
  ON_MESSAGE(WM_USER + 0, OnAny)
  ON_MESSAGE(WM_USER + 1, OnAny)
  ON_MESSAGE(WM_USER + 2, OnAny)
  ON_MESSAGE(WM_USER + 3, OnAny)
  ON_MESSAGE(WM_USER + 4, OnAny)
  ON_MESSAGE(WM_USER + 5, OnAny)
  ON_MESSAGE(WM_USER + 6, OnAny)
  ON_MESSAGE(WM_USER + 7, OnAny)
  ON_MESSAGE(WM_USER + 8, OnAny)
  ON_MESSAGE(WM_USER + 9, OnAny)
  ON_MESSAGE(WM_USER + 10, OnAny)
  ON_MESSAGE(WM_USER + 11, OnAny)
  ON_MESSAGE(WM_USER + 12, OnAny)
  ON_MESSAGE(WM_USER + 13, OnAny)
  ON_MESSAGE(WM_USER + 14, OnAny)
  ON_MESSAGE(WM_USER + 15, OnAny)
  ON_MESSAGE(WM_USER + 16, OnAny)
  ON_MESSAGE(WM_USER + 17, OnAny)
  ON_MESSAGE(WM_USER + 18, OnAny)
  ON_MESSAGE(WM_USER + 19, OnAny)
END_MESSAGE_MAP()

HWND make_plain_window() {
  WNDCLASS wc{};
  wc.lpfnWndProc = &plain_procedure;
  wc.lpszClassName = "BenchPlain";
  RegisterClass(&wc);
  return CreateWindowEx(0, "BenchPlain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// The message handled by the last entry of the map: the whole table is searched.
void BM_SendToLastEntry(benchmark::State& state) {
  Twenty w;
  w.SubclassWindow(make_plain_window());
  for (auto _ : state) benchmark::DoNotOptimize(::SendMessage(w.m_hWnd, WM_USER + 19, 1, 0));
  w.DestroyWindow();
}
BENCHMARK(BM_SendToLastEntry);

// A message in no entry: searched through this map and the bases, then default processing.
void BM_SendUnhandled(benchmark::State& state) {
  Twenty w;
  w.SubclassWindow(make_plain_window());
  for (auto _ : state) benchmark::DoNotOptimize(::SendMessage(w.m_hWnd, WM_USER + 100, 1, 0));
  w.DestroyWindow();
}
BENCHMARK(BM_SendUnhandled);

// A message for a window that answers through its own procedure alone.
void BM_SendToPlainWindow(benchmark::State& state) {
  HWND hwnd = make_plain_window();
  for (auto _ : state) benchmark::DoNotOptimize(::SendMessage(hwnd, WM_USER + 100, 1, 0));
  DestroyWindow(hwnd);
}
BENCHMARK(BM_SendToPlainWindow);

// A child control's object that takes one notification back from its parent.
class Reflecting : public CWnd {
 public:
  LRESULT count = 0;
  afx_msg BOOL OnReflected(NMHDR*, LRESULT* result) {
    *result = ++count;
    return FALSE;  // the parent may handle it too
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Reflecting, CWnd)
  ON_NOTIFY_REFLECT_EX(1u, OnReflected)
END_MESSAGE_MAP()

// A notification reflected to the sender's object, which lets it go on to a parent whose map
// names no notification (as a list view's row notifications reach the options list).
void BM_NotifyReflected(benchmark::State& state) {
  CWnd parent;
  parent.SubclassWindow(make_plain_window());
  Reflecting child;
  child.SubclassWindow(CreateWindowEx(0, "BenchPlain", "", WS_CHILD, 0, 0, 10, 10, parent.m_hWnd,
                                      reinterpret_cast<HMENU>(7), nullptr, nullptr));
  NMHDR header{child.m_hWnd, 7, 1u};
  for (auto _ : state) {
    benchmark::DoNotOptimize(::SendMessage(parent.m_hWnd, WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)));
  }
  parent.DestroyWindow();
}
BENCHMARK(BM_NotifyReflected);

}  // namespace
