// The single-line edit with long texts, driven through the headless host as a user would:
// typing a text one key at a time, pasting a long text, setting a long text and clicking into
// it, one keystroke in a long text, and clicking an options row whose value is long. Every
// step is pumped, so painting is included.
#include <benchmark/benchmark.h>

#include <iterator>
#include <string>

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_edit.h"
#include "platform/controls/controls.h"
#include "platform/controls/edit.h"
#include "platform/host/headless/headless_host.h"
#include "platform/window/manager.h"

namespace {

LRESULT parent_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

// A headless session with a focused edit, 300 pixels wide, that scrolls to its caret.
class EditFixture {
 public:
  EditFixture() {
    zelmor::register_edit_class();
    WNDCLASS wc{};
    wc.lpfnWndProc = &parent_procedure;
    wc.lpszClassName = "BenchEditParent";
    RegisterClass(&wc);
    parent_ = CreateWindowEx(0, "BenchEditParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 60, nullptr, nullptr, nullptr,
                             nullptr);
    edit_ = CreateWindowEx(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 300, 24,
                           parent_, nullptr, nullptr, nullptr);
    SendMessage(edit_, EM_LIMITTEXT, 0, 0);
    SetFocus(edit_);
    session_->pump();
  }

  zelmor::HeadlessHost& host() { return session_.host(); }
  HWND edit() const { return edit_; }

 private:
  zelmor::HeadlessSession session_;
  HWND parent_ = nullptr;
  HWND edit_ = nullptr;
};

// A text of words of several lengths, as a long value would be.
std::string long_text(int characters) {
  static const char kWords[] = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do ";
  std::string text;
  while (static_cast<int>(text.size()) < characters) text += kWords;
  text.resize(static_cast<std::size_t>(characters));
  return text;
}

void BM_TypeCharacters(benchmark::State& state) {
  std::string text = long_text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    EditFixture f;
    for (char c : text) f.host().type(std::string(1, c)).pump();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TypeCharacters)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_PasteText(benchmark::State& state) {
  std::string text = long_text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    EditFixture f;
    f.host().set_clipboard_text(text);
    f.host().key('V', zelmor::kCtrl).pump();
  }
}
BENCHMARK(BM_PasteText)->Arg(30000)->Unit(benchmark::kMillisecond);

// The text is set, then the user clicks in the middle of the field and presses End and Home.
void BM_SetTextAndPlaceCaret(benchmark::State& state) {
  std::string text = long_text(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    EditFixture f;
    SetWindowText(f.edit(), text.c_str());
    f.host().click(f.edit(), {150, 10}).key(VK_END).key(VK_HOME).pump();
  }
}
BENCHMARK(BM_SetTextAndPlaceCaret)->Arg(30000)->Unit(benchmark::kMillisecond);

// One character typed in the middle of a long text and taken back with Backspace.
void BM_KeystrokeInLongText(benchmark::State& state) {
  EditFixture f;
  std::string text = long_text(static_cast<int>(state.range(0)));
  SetWindowText(f.edit(), text.c_str());
  SendMessage(f.edit(), EM_SETSEL, text.size() / 2, text.size() / 2);
  f.host().pump();
  for (auto _ : state) f.host().type("x").key(VK_BACK).pump();
}
BENCHMARK(BM_KeystrokeInLongText)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

// Two edit rows, the first with a long value: the user clicks its value cell, which opens an
// edit over it with the whole value, then clicks the other row, which commits it.
void BM_ClickRowWithLongValue(benchmark::State& state) {
  zelmor::HeadlessSession session;
  InitCommonControls();
  static const StringTableEntry strings[] = {{4, "Property"}, {5, "Value"}};
  RegisterStringTable(strings, std::size(strings));
  WNDCLASS wc{};
  wc.lpfnWndProc = &parent_procedure;
  wc.lpszClassName = "BenchEditRowParent";
  RegisterClass(&wc);
  CWnd parent;
  parent.SubclassWindow(CreateWindowEx(0, "BenchEditRowParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 200, nullptr,
                                       nullptr, nullptr, nullptr));
  CZelmorCtrl ctrl;
  ctrl.SubclassWindow(CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, 10, 10,
                                     400, 180, parent.m_hWnd, reinterpret_cast<HMENU>(1011), nullptr, nullptr));
  for (int row = 0; row < 2; ++row) {
    ctrl.InsertItem(row, row == 0 ? "Long" : "Short");
    ctrl.AttachEditBox(row, RUNTIME_CLASS(CZelmorEdit), 0);
  }
  std::string text = long_text(static_cast<int>(state.range(0)));
  ctrl.SetEditText(0, text.c_str());
  ctrl.SetFocus();
  session->pump();
  auto click_value = [&](int row) {
    CRect cell;
    ctrl.GetSubItemRect(row, 1, LVIR_BOUNDS, cell);
    session->advance(1000).click(ctrl.m_hWnd, CPoint(cell.left + cell.Width() / 2, cell.CenterPoint().y)).pump();
  };
  for (auto _ : state) {
    click_value(0);
    click_value(1);
  }
  if (ctrl.GetItemText(0, 1) != text.c_str()) state.SkipWithError("the long value was not kept");
  ctrl.DestroyWindow();
  parent.DestroyWindow();
}
BENCHMARK(BM_ClickRowWithLongValue)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
