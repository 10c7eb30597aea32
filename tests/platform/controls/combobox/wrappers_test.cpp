// CComboBox, CListBox and CEdit as the editors use them: an object that fills its list in
// WM_CREATE and subclasses its edit field the first time the field asks for its colours.
#include <gtest/gtest.h>

#include "platform/classlib/combobox.h"
#include "platform/classlib/edit.h"
#include "platform/classlib/listbox.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/parent_window.h"

namespace {

// An edit field that also claims the Tab key. It adds its bit to the base answer, so what the base
// asks for, such as the arrow keys, is kept.
class TabbingEdit : public CEdit {
 public:
  afx_msg UINT OnGetDlgCode() { return CEdit::OnGetDlgCode() | DLGC_WANTTAB; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TabbingEdit, CEdit)
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

class FillingCombo : public CComboBox {
 public:
  // Has no window until the first WM_CTLCOLOREDIT; a null m_hWnd is what tells the handlers that
  // it is not attached yet.
  TabbingEdit m_field;

  // The base call must come first, since the rows need a list to go into. Returning -1 makes the
  // window's creation fail.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (CComboBox::OnCreate(cs) == -1) return -1;
    AddString("True");
    AddString("False");
    return 0;
  }
  // The edit field sends this to its parent before painting, with its own window in lparam. Later
  // messages find m_hWnd set and skip the subclassing; Default still supplies the brush.
  afx_msg LRESULT OnCtlColorEdit(WPARAM, LPARAM lparam) {
    if (!m_field.m_hWnd) m_field.SubclassWindow(reinterpret_cast<HWND>(lparam));
    return Default();
  }
  // A parent gets WM_DESTROY before its children do, so the field still has its window here and
  // can be detached cleanly.
  afx_msg void OnDestroy() {
    if (m_field.m_hWnd) m_field.UnsubclassWindow();
    CComboBox::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FillingCombo, CComboBox)
  ON_WM_CREATE()
  ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorEdit)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(ComboBoxObject, FillsItselfOnCreateAndSubclassesItsFieldWhenItPaints) {
  zelmor::HeadlessSession session;
  support::ParentWindow parent;
  FillingCombo combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN, CRect(10, 10, 160, 110),
                           CWnd::FromHandle(parent.hwnd), 100));
  EXPECT_EQ(combo.GetCount(), 2);
  CString text;
  combo.GetLBText(1, text);
  EXPECT_EQ(text, "False");
  // Index 5 is out of range; the string comes back empty and does not keep the earlier "False".
  combo.GetLBText(5, text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(combo.SelectString(-1, "fa"), 1);
  EXPECT_EQ(support::text_of(combo.m_hWnd), "False");
  // The low word is the start and the high word the end: 0 to 5 covers all of "False".
  EXPECT_EQ(combo.GetEditSel(), static_cast<DWORD>(MAKELONG(0, 5)));

  HWND field = GetDlgItem(combo.m_hWnd, 1001);
  // Nothing has been painted before the pump, so no colour message has attached the field.
  EXPECT_EQ(combo.m_field.m_hWnd, nullptr);
  session->pump();
  EXPECT_EQ(combo.m_field.m_hWnd, field);
  EXPECT_EQ(SendMessage(field, WM_GETDLGCODE, 0, 0) & (DLGC_WANTTAB | DLGC_WANTARROWS), DLGC_WANTTAB | DLGC_WANTARROWS);
  combo.DestroyWindow();
  EXPECT_EQ(combo.m_field.m_hWnd, nullptr);
}

TEST(EditAndListBoxObjects, SendTheirControlsMessages) {
  zelmor::HeadlessSession session;
  support::ParentWindow parent;
  CEdit edit;
  ASSERT_TRUE(
      edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 160, 30), CWnd::FromHandle(parent.hwnd), 101));
  edit.SetWindowText("hello");
  edit.SetSel(1, 4);
  // Characters 1 to 4 of "hello" are "ell"; replacing them gives "hippo" and leaves the caret
  // after the new text, at 1 + 3 = 4.
  edit.ReplaceSel("ipp");
  int start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(support::text_of(edit.m_hWnd), "hippo");
  EXPECT_EQ(start, 4);
  EXPECT_EQ(end, 4);
  edit.SetLimitText(7);
  EXPECT_EQ(edit.GetLimitText(), 7u);

  CListBox list;
  ASSERT_TRUE(
      list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT, CRect(10, 40, 160, 140), CWnd::FromHandle(parent.hwnd), 102));
  list.AddString("b");
  list.AddString("a");
  // Sorting has put "b" in row 1, so the data belongs to "b", though it was added first.
  list.SetItemData(1, 42);
  CString text;
  list.GetText(0, text);
  EXPECT_EQ(text, "a");
  EXPECT_EQ(list.GetItemData(1), 42u);
  EXPECT_EQ(list.SelectString(-1, "B"), 1);
  EXPECT_EQ(list.GetCurSel(), 1);
}

}  // namespace
