/*
 * Builds a parent window and an options list for each test and plays clicks and keys into the
 * list. SetUp registers what the windows need, subclasses the parent and only then makes the list,
 * as the parent object has to be in place to reflect its notifications. The editor classes add to
 * g_hooks as their hooks run, and WatchedCtrl raises inside_ around its click and key handlers to
 * tell posted focus messages from sent ones.
 */
#include "tests/support/list_fixture.h"

#include <cstring>
#include <iterator>

#include "platform/base/cstring.h"
#include "platform/controls/controls.h"

IMPLEMENT_DYNCREATE(CountingEdit, CZelmorEdit)
IMPLEMENT_DYNCREATE(ClosingEdit, CountingEdit)
IMPLEMENT_DYNCREATE(CountingCombo, CZelmorBooleanCombo)

BEGIN_MESSAGE_MAP(ClosingEdit, CountingEdit)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void ClosingEdit::OnKillFocus(CWnd*) {
  // The edit's own handling has to run first, while the object and its window still exist.
  Default();
  // Destroys this object; nothing may touch it afterwards.
  m_pListCtrl->UpdateAndDestroyEditors();
}

BEGIN_MESSAGE_MAP(WatchedCtrl, CZelmorCtrl)
  ON_MESSAGE(WM_ZELMOR_FOCUSEDITOR, OnFocusEditor)
  ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

LRESULT WatchedCtrl::OnFocusEditor(WPARAM wparam, LPARAM lparam) {
  ++focus_messages;
  // Counts a message sent from within a handler; a posted one, taken from the queue later, finds
  // inside_ false again.
  if (inside_) ++focus_messages_inside;
  return CZelmorCtrl::OnFocusEditor(wparam, lparam);
}

BOOL WatchedCtrl::OnClick(NMHDR* header, LRESULT* result) {
  inside_ = true;
  BOOL answer = CZelmorCtrl::OnClick(header, result);
  inside_ = false;
  return answer;
}

void WatchedCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  inside_ = true;
  CZelmorCtrl::OnKeyDown(key, repeat, flags);
  inside_ = false;
}

namespace {

LRESULT parent_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

void OptionsListTest::SetUp() {
  // The counts are global, so those of the previous test would otherwise carry over.
  g_hooks = HookCounts{};
  InitCommonControls();
  support::register_list_strings();
  WNDCLASS wc{};
  wc.lpfnWndProc = &parent_procedure;
  wc.lpszClassName = "OptionsListTestParent";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClass(&wc);
  HWND hwnd = CreateWindowEx(0, "OptionsListTestParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // The parent's object reflects the list's notifications back to the control.
  ASSERT_TRUE(parent_.SubclassWindow(hwnd));
  make_list();
}

void OptionsListTest::TearDown() {
  // The parent takes the list window down with it while the control object is still there to
  // receive its last messages; only then is the object freed.
  if (parent_.GetSafeHwnd()) parent_.DestroyWindow();
  ctrl_.reset();
}

void OptionsListTest::make_list(int width, int height) {
  // The old window goes before its object is replaced, so the parent never holds two lists.
  if (ctrl_ && ctrl_->GetSafeHwnd()) ctrl_->DestroyWindow();
  HWND hwnd = CreateWindowEx(0, "SysListView32", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT, 10,
                             10, width, height, parent_.m_hWnd, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  ctrl_ = std::make_unique<WatchedCtrl>();
  ASSERT_TRUE(ctrl_->SubclassWindow(hwnd));
}

int OptionsListTest::add_row(const std::string& label, const std::string& value, int image) {
  int row = ctrl_->GetItemCount();
  row = image >= 0 ? ctrl_->InsertItem(row, label.c_str(), image) : ctrl_->InsertItem(row, label.c_str());
  if (!value.empty()) ctrl_->SetItemText(row, 1, value.c_str());
  return row;
}

// The rows must be added to an empty list in the order of KindRow, because the colour, font, time
// and address are set through its constants: kColour is 5, so the colour row must be the sixth.
void OptionsListTest::add_kind_rows() {
  CZelmorCtrl& c = *ctrl_;
  c.AttachEditBox(add_row("Edit", "alpha"), RUNTIME_CLASS(CountingEdit), 0);
  c.AttachComboBox(add_row("Combo", "True"), RUNTIME_CLASS(CountingCombo), 0);
  c.AttachSpinEdit(add_row("Spin", "5"), RUNTIME_CLASS(CountingEdit), RUNTIME_CLASS(CZelmorSpinCtrl), 0);
  c.AttachFileEditBox(add_row("File", "a.txt"), RUNTIME_CLASS(CountingEdit), RUNTIME_CLASS(CZelmorBrowseButton), 0);
  c.AttachFolderEditBox(add_row("Folder", "/tmp"), RUNTIME_CLASS(CountingEdit), RUNTIME_CLASS(CZelmorBrowseButton), 0);
  c.AttachColorSelector(add_row("Colour"), RUNTIME_CLASS(CZelmorBrowseButton), 0, TRUE);
  c.SetItemColor(kColour, RGB(0x12, 0x34, 0x56));
  c.AttachFontSelector(add_row("Font"), RUNTIME_CLASS(CZelmorBrowseButton), 0);
  LOGFONT lf{};
  lf.lfHeight = -12;
  std::strcpy(lf.lfFaceName, "Arial");
  c.SetItemFont(kFont, &lf);
  c.AttachDateTime(add_row("Time"), RUNTIME_CLASS(CZelmorTimeCtrl), 0);
  SYSTEMTIME st{};
  st.wYear = 2024;
  st.wMonth = 3;
  st.wDay = 5;
  st.wHour = 14;
  st.wMinute = 30;
  c.SetItemDateTime(kTime, st);
  c.AttachIPAddress(add_row("IP"), RUNTIME_CLASS(CZelmorIPAddressCtrl), 0);
  c.SetItemIPAddress(kIP, 0x0A000001);
  add_row("Plain", "no record");
  c.AttachEditBox(add_row("Closing", "omega"), RUNTIME_CLASS(ClosingEdit), 0);
  session_->pump();
}

void OptionsListTest::add_edit_rows(int count) {
  for (int i = 0; i < count; ++i) {
    int row = add_row("Row " + std::to_string(i), "Value " + std::to_string(i));
    ctrl_->AttachEditBox(row, RUNTIME_CLASS(CountingEdit), 0);
  }
  session_->pump();
}

POINT OptionsListTest::label_point(int row) {
  CRect r;
  ctrl_->GetItemRect(row, &r, LVIR_LABEL);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void OptionsListTest::ctrl_click_row(int row) {
  session_->key_down(VK_CONTROL);
  // Control is down before the click and up only after it, so the click carries the modifier.
  session_->advance(1000).click(list(), label_point(row));
  session_->key_up(VK_CONTROL).pump();
}

std::vector<int> OptionsListTest::selected_rows() {
  std::vector<int> rows;
  for (int i = 0; i < ctrl_->GetItemCount(); ++i) {
    if (ctrl_->GetItemState(i, LVIS_SELECTED)) rows.push_back(i);
  }
  return rows;
}

int OptionsListTest::focused_row() {
  for (int i = 0; i < ctrl_->GetItemCount(); ++i) {
    if (ctrl_->GetItemState(i, LVIS_FOCUSED)) return i;
  }
  // No row has the focus; 0 could not say so, as it is a valid row.
  return -1;
}
