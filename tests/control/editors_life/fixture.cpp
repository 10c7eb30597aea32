/*
 * Sets up the windows the tests work on and turns row numbers into clicks. SetUp builds a parent
 * window with a subclassed report list and a separate button, and make_rows fills the list, again
 * whenever a test wants fresh rows. The list gets runtime classes for its editors, so the editors
 * it opens are the test classes defined here. The creation records, the hook counts and two static
 * members are shared by all tests, so SetUp resets them before it creates a window.
 */
#include "tests/control/editors_life/fixture.h"

#include <iterator>

#include "platform/controls/controls.h"
#include "tests/support/plain_window.h"

namespace editors_life {

using support::FruitCombo;

// In order of creation. The editor pointers may outlive their editors, so they are compared and
// not followed.
std::vector<Made> g_made;
bool KeenEdit::destroy_directly = false;
int TestButton::destroyed_with_partner = 0;

// Searches from the newest record, because a new editor can get the address of one already freed.
// The result points into g_made, so the next record or a clear can invalidate it; it is null when
// nothing matches.
const Made* made_for(const CWnd* editor) {
  for (auto it = g_made.rbegin(); it != g_made.rend(); ++it) {
    if (it->editor == editor) return &*it;
  }
  return nullptr;
}

void record_creation(const CWnd* editor, const CREATESTRUCT& cs) {
  // Turns position and size into edges: x 150 with cx 150 gives a right edge of 300. For a child
  // window the hMenu field carries its id.
  g_made.push_back(Made{editor, CRect(cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy),
                        static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu)), cs.hwndParent,
                        static_cast<DWORD>(cs.style), cs.dwExStyle});
}

// These let an object be created from its RUNTIME_CLASS alone, which is all that make_rows hands
// to the list.
IMPLEMENT_DYNCREATE(TestEdit, CZelmorEdit)
IMPLEMENT_DYNCREATE(KeenEdit, TestEdit)
IMPLEMENT_DYNCREATE(BrokenEdit, TestEdit)
IMPLEMENT_DYNCREATE(TestCombo, FruitCombo)
IMPLEMENT_DYNCREATE(TestSpin, CZelmorSpinCtrl)
IMPLEMENT_DYNCREATE(TestButton, CZelmorBrowseButton)
IMPLEMENT_DYNCREATE(TestDate, CZelmorDateCtrl)
IMPLEMENT_DYNCREATE(TestTime, CZelmorTimeCtrl)
IMPLEMENT_DYNCREATE(TestIP, CZelmorIPAddressCtrl)

BEGIN_MESSAGE_MAP(KeenEdit, TestEdit)
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void KeenEdit::OnKillFocus(CWnd* new_focus) {
  // An edit without a button has a null m_pButton, so without the first test a null new_focus
  // would count as its button.
  if (new_focus != nullptr && new_focus == m_pButton) {
    Default();
    return;
  }
  // Either call can destroy this editor, so nothing after it touches a member.
  if (destroy_directly) {
    m_pListCtrl->DestroyEditors();
  } else {
    m_pListCtrl->UpdateAndDestroyEditors();
  }
}

BEGIN_MESSAGE_MAP(TestButton, CZelmorBrowseButton)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void TestButton::OnDestroy() {
  // Runs while the button's window is being destroyed; by then its links to the edit or combo must
  // have been cleared.
  if (m_pEdit != nullptr || m_pCombo != nullptr) ++destroyed_with_partner;
  CZelmorBrowseButton::OnDestroy();
}

void EditorsLife::SetUp() {
  // The window classes must be registered before CreateWindowEx can find them by name. A failed
  // ASSERT further down skips the test's body, but TearDown still runs.
  support::register_list_strings();
  InitCommonControls();
  g_hooks = HookCounts{};
  g_made.clear();
  KeenEdit::destroy_directly = false;
  TestButton::destroyed_with_partner = 0;

  HWND top = support::make_plain_window(420, 400);
  ASSERT_NE(top, nullptr);
  ASSERT_TRUE(parent_.SubclassWindow(top));
  // The border takes one pixel each side: the client area is 300 wide, two columns of 150.
  HWND list = CreateWindowEx(0, "SysListView32", "", LVS_REPORT | WS_VISIBLE | WS_CHILD | WS_BORDER | WS_TABSTOP, 4, 4,
                             302, 340, top, reinterpret_cast<HMENU>(1011), nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list_.SubclassWindow(list));
  HWND button = CreateWindowEx(0, "Button", "Other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 320, 4, 90, 24, top,
                               reinterpret_cast<HMENU>(1), nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  // Attached without subclassing, so the object isn't told when the window goes and TearDown has
  // to detach it.
  other_.Attach(button);
  make_rows();
  host().pump();
}

void EditorsLife::TearDown() {
  // Comes first, because a CWnd that still holds a handle destroys that window in its destructor.
  // The parent may already be closed by the test, hence the check below.
  other_.Detach();
  if (parent_.GetSafeHwnd() != nullptr) parent_.DestroyWindow();
}

void EditorsLife::make_rows() {
  // Lets a test call this again at any time, whatever rows it has added, deleted or changed.
  list_.DeleteAllItems();
  // Rows are addressed by number, so the labels must keep the order of the Row constants.
  support::insert_labels(list_, {"Edit", "Basket", "Spin", "Path", "Colour", "Font", "Date", "Time", "Address",
                                 "Opaque", "Plain", "Quiet", "Keen", "Broken"});
  using support::Kind;
  const support::Classes test{.edit = RUNTIME_CLASS(TestEdit),
                              .combo = RUNTIME_CLASS(TestCombo),
                              .spin = RUNTIME_CLASS(TestSpin),
                              .button = RUNTIME_CLASS(TestButton),
                              .date = RUNTIME_CLASS(TestDate),
                              .time = RUNTIME_CLASS(TestTime),
                              .address = RUNTIME_CLASS(TestIP)};
  support::attach_rows(list_,
                       {{kEditRow, Kind::edit},
                        {kComboRow, Kind::combo},
                        {kSpinRow, Kind::spin},
                        {kPathRow, Kind::file},
                        {kColourRow, Kind::colour},
                        {kFontRow, Kind::font},
                        {kDateRow, Kind::date},
                        {kTimeRow, Kind::time},
                        {kAddressRow, Kind::address},
                        {kQuietRow, Kind::combo_button}},
                       test);
  // The 7 is the row's own data, which GetItemOpaque gives back.
  support::attach(list_, kOpaqueRow, Kind::opaque, test, 7);
  // Attached one by one because they need other edit classes than the set above.
  list_.AttachEditBox(kKeenRow, RUNTIME_CLASS(KeenEdit), 0);
  list_.AttachEditBox(kBrokenRow, RUNTIME_CLASS(BrokenEdit), 0);

  list_.SetEditText(kEditRow, "alpha");
  list_.SetComboText(kComboRow, "Banana");
  list_.SetEditText(kSpinRow, "42");
  list_.SetFileEditText(kPathRow, "/tmp");
  list_.SetItemColor(kColourRow, RGB(0x12, 0xAB, 0xCD));
  const LOGFONT font = support::serif_font();
  list_.SetItemFont(kFontRow, &font);
  list_.SetItemDateTime(kDateRow, kStoredTime);
  list_.SetItemDateTime(kTimeRow, kStoredTime);
  list_.SetItemIPAddress(kAddressRow, 0x01020304);
  list_.SetItemText(kOpaqueRow, 1, "opaque");
  list_.SetItemText(kPlainRow, 1, "plain");
  list_.SetComboText(kQuietRow, "Cherry");
  list_.SetEditText(kKeenRow, "keen");
  list_.SetEditText(kBrokenRow, "broken");
}

CRect EditorsLife::item_rect(int row) {
  CRect rect;
  list_.GetItemRect(row, &rect, LVIR_BOUNDS);
  return rect;
}

void EditorsLife::click_row(int row) {
  CRect rect = item_rect(row);
  // Apart in time, so that two clicks on one row are not a double click.
  host().advance(1000);
  // 20 pixels from the left is in the first column, so the click reaches the list even while an
  // editor covers the value cell.
  host().click(list_.m_hWnd, CPoint(rect.left + 20, rect.CenterPoint().y)).pump();
}

void EditorsLife::click_into(const CWnd* wnd) {
  CRect client;
  ::GetClientRect(wnd->m_hWnd, &client);
  host().advance(1000);
  host().click(wnd->m_hWnd, CPoint(3, client.CenterPoint().y)).pump();
}

// GetWindowRect gives screen coordinates; the conversion makes them comparable with item_rect and
// the recorded rectangles.
CRect EditorsLife::rect_in_list(const CWnd* wnd) {
  CRect rect;
  wnd->GetWindowRect(&rect);
  list_.ScreenToClient(&rect);
  return rect;
}

}  // namespace editors_life
