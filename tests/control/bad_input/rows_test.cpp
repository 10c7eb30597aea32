// Row indexes that are no row, and a row without a record, at every public operation that
// takes a row: each answers the defined failure and no other row changes.
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "control/zelmor_ddx.h"
#include "tests/control/bad_input/fixture.h"

namespace bad_input {
namespace {

// What a caller can see of one row.
struct RowView {
  std::string label, value;
  bool has_record = false;
  ItemType type = ItemTypeNone;
  COLORREF colour = 0;
  DWORD address = 0, user_data = 0;
  LOGFONT font{};
  SYSTEMTIME time{};
  bool enabled = false;
  COLORREF label_text = 0, value_text = 0;
  UINT state = 0;

  bool operator==(const RowView& o) const {
    return label == o.label && value == o.value && has_record == o.has_record && type == o.type && colour == o.colour &&
           address == o.address && user_data == o.user_data && std::memcmp(&font, &o.font, sizeof font) == 0 &&
           std::memcmp(&time, &o.time, sizeof time) == 0 && enabled == o.enabled && label_text == o.label_text &&
           value_text == o.value_text && state == o.state;
  }
};

std::vector<RowView> view_of(CZelmorCtrl& list) {
  std::vector<RowView> rows;
  for (int i = 0; i < list.GetItemCount(); ++i) {
    RowView v;
    v.label = list.GetItemText(i, 0).GetString();
    v.value = list.GetItemText(i, 1).GetString();
    v.state = list.GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
    if (auto* r = reinterpret_cast<CZelmorItemData*>(list.GetItemData(i))) {
      v.has_record = true;
      v.type = r->m_Type;
      v.colour = r->m_Color;
      v.address = r->m_dwIPAddress;
      v.user_data = r->m_dwItemData;
      v.font = r->m_Font;
      v.time = r->m_DateTime;
      v.enabled = r->m_bEnabled;
      v.label_text = r->m_LabelTextColor;
      v.value_text = r->m_ValueTextColor;
    }
    rows.push_back(v);
  }
  return rows;
}

// One public operation given a row, with the answer it must give for an index that is no row
// (checked inside).
struct Operation {
  const char* name;
  std::function<void(CZelmorCtrl&, int)> call;
};

const std::vector<Operation>& operations() {
  static const LOGFONT face = [] {
    LOGFONT f{};
    std::strcpy(f.lfFaceName, "Mono");
    return f;
  }();
  static const std::vector<Operation> table = {
      {"attach combo", [](CZelmorCtrl& l, int r) { EXPECT_FALSE(l.AttachComboBox(r, RUNTIME_CLASS(FruitCombo), 1)); }},
      {"attach edit", [](CZelmorCtrl& l, int r) { EXPECT_FALSE(l.AttachEditBox(r, RUNTIME_CLASS(CZelmorEdit), 1)); }},
      {"attach spin",
       [](CZelmorCtrl& l, int r) {
         EXPECT_FALSE(l.AttachSpinEdit(r, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorSpinCtrl), 1));
       }},
      {"attach file",
       [](CZelmorCtrl& l, int r) {
         EXPECT_FALSE(l.AttachFileEditBox(r, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorBrowseButton), 1));
       }},
      {"attach folder",
       [](CZelmorCtrl& l, int r) {
         EXPECT_FALSE(l.AttachFolderEditBox(r, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorBrowseButton), 1));
       }},
      {"attach colour",
       [](CZelmorCtrl& l, int r) {
         EXPECT_FALSE(l.AttachColorSelector(r, RUNTIME_CLASS(CZelmorBrowseButton), 1, TRUE));
       }},
      {"attach font",
       [](CZelmorCtrl& l, int r) { EXPECT_FALSE(l.AttachFontSelector(r, RUNTIME_CLASS(CZelmorBrowseButton), 1)); }},
      {"attach opaque",
       [](CZelmorCtrl& l, int r) {
         EXPECT_FALSE(l.AttachOpaqueBrowser(r, RUNTIME_CLASS(CZelmorBrowseButton), nullptr, 1));
       }},
      {"attach date",
       [](CZelmorCtrl& l, int r) { EXPECT_FALSE(l.AttachDateTime(r, RUNTIME_CLASS(CZelmorDateCtrl), 1)); }},
      {"attach address",
       [](CZelmorCtrl& l, int r) { EXPECT_FALSE(l.AttachIPAddress(r, RUNTIME_CLASS(CZelmorIPAddressCtrl), 1)); }},
      {"texts",
       [](CZelmorCtrl& l, int r) {
         l.SetComboText(r, "x");
         l.SetEditText(r, "x");
         l.SetFileEditText(r, "x");
         l.SetFolderEditText(r, "x");
         EXPECT_STREQ(l.GetComboText(r), "");
         EXPECT_STREQ(l.GetEditText(r), "");
         EXPECT_STREQ(l.GetFileEditText(r), "");
         EXPECT_STREQ(l.GetFolderEditText(r), "");
       }},
      {"colour",
       [](CZelmorCtrl& l, int r) {
         l.SetItemColor(r, RGB(1, 2, 3));
         EXPECT_EQ(l.GetItemColor(r), 0u);
       }},
      {"font",
       [](CZelmorCtrl& l, int r) {
         l.SetItemFont(r, &face);
         l.SetItemFont(r, nullptr);
         LOGFONT out;
         std::memset(&out, 0x5A, sizeof out);
         l.GetItemFont(r, &out);
         l.GetItemFont(r, nullptr);
         EXPECT_EQ(out.lfHeight, 0x5A5A5A5A) << "the caller's font is left alone";
       }},
      {"date",
       [](CZelmorCtrl& l, int r) {
         l.SetItemDateTime(r, kStoredTime);
         SYSTEMTIME out{1999, 1, 0, 1, 0, 0, 0, 0};
         l.GetItemDateTime(r, out);
         EXPECT_EQ(out.wYear, 1999);
       }},
      {"address",
       [](CZelmorCtrl& l, int r) {
         l.SetItemIPAddress(r, 0x01020304);
         EXPECT_EQ(l.GetItemIPAddress(r), 0u);
       }},
      {"boolean",
       [](CZelmorCtrl& l, int r) {
         EXPECT_TRUE(l.SetItemBoolean(r, TRUE));
         BOOL out = -1;
         EXPECT_TRUE(l.GetItemBoolean(r, out));
         EXPECT_EQ(out, FALSE);
       }},
      {"opaque",
       [](CZelmorCtrl& l, int r) {
         l.SetItemOpaque(r, 9);
         EXPECT_EQ(l.GetItemOpaque(r), 0u);
         EXPECT_EQ(l.GetItemUserData(r), 0u);
       }},
      {"predicates",
       [](CZelmorCtrl& l, int r) {
         EXPECT_FALSE(l.IsOpaqueBrowser(r));
         EXPECT_FALSE(l.IsFileEditBox(r));
         EXPECT_FALSE(l.IsFolderEditBox(r));
         EXPECT_FALSE(l.IsColorSelector(r));
         EXPECT_FALSE(l.IsFontSelector(r));
         EXPECT_FALSE(l.IsComboBox(r));
         EXPECT_FALSE(l.IsEditBox(r));
       }},
      {"enabling",
       [](CZelmorCtrl& l, int r) {
         EXPECT_FALSE(l.SetItemEnabled(r, FALSE));
         BOOL out = 7;
         EXPECT_FALSE(l.GetItemEnabled(r, out));
         EXPECT_EQ(out, 7);
       }},
      {"editors",
       [](CZelmorCtrl& l, int r) {
         int open = l.m_nControlItem;
         EXPECT_FALSE(l.CreateEditors(r));
         EXPECT_EQ(l.m_nControlItem, open) << "the open row's editors stay";
       }},
      {"exchange",
       [](CZelmorCtrl& l, int r) {
         CDataExchange load(l.GetParent(), FALSE);
         CDataExchange save(l.GetParent(), TRUE);
         int id = l.GetDlgCtrlID();
         CString text = "x";
         int number = 5;
         COLORREF colour = 7;
         LOGFONT font = face;
         BOOL boolean = TRUE;
         SYSTEMTIME time = kStoredTime;
         DWORD address = 3;
         DDX_ZelmorEdit(&load, id, r, text);
         DDX_ZelmorEdit(&load, id, r, number);
         DDX_ZelmorCombo(&load, id, r, text);
         DDX_ZelmorFileEdit(&load, id, r, text);
         DDX_ZelmorFolderEdit(&load, id, r, text);
         DDX_ZelmorColor(&load, id, r, colour);
         DDX_ZelmorFont(&load, id, r, font);
         DDX_ZelmorBoolean(&load, id, r, boolean);
         DDX_ZelmorDateTime(&load, id, r, time);
         DDX_ZelmorIPAddress(&load, id, r, address);
         DDX_ZelmorEdit(&save, id, r, number);
         EXPECT_EQ(number, 0);
         DDX_ZelmorDateTime(&save, id, r, time);
         EXPECT_EQ(std::memcmp(&time, &kStoredTime, sizeof time), 0) << "no record: the variable is kept";
         DDX_ZelmorFont(&save, id, r, font);
         EXPECT_STREQ(font.lfFaceName, "Mono");
         DDX_ZelmorColor(&save, id, r, colour);
         EXPECT_EQ(colour, 0u);
       }},
  };
  return table;
}

// Indexes that name no row, each with every editor state the list can be in.
TEST_F(BadInput, IndexesThatAreNoRowChangeNothing) {
  const int count = kRowCount;
  const int indexes[] = {-1, count, count + 1, INT_MAX, INT_MIN, -2};
  for (bool editing : {false, true}) {
    if (editing) open(kEditRow);
    for (int index : indexes) {
      for (const Operation& op : operations()) {
        SCOPED_TRACE(testing::Message() << op.name << " at " << index << (editing ? " while editing" : ""));
        std::vector<RowView> before = view_of(list());
        op.call(list(), index);
        pump();
        EXPECT_EQ(list().GetItemCount(), count);
        EXPECT_TRUE(view_of(list()) == before);
        EXPECT_EQ(list().m_nControlItem, editing ? kEditRow : -1);
      }
    }
  }
}

// A row without a record: the text and boolean accessors use its value text; everything that
// needs a record answers as for no row and leaves the row as it was.
TEST_F(BadInput, RowWithoutARecordAnswersLikeNoRowButForItsText) {
  const char* const record_ops[] = {"colour", "font", "date", "address", "opaque", "predicates", "enabling", "editors"};
  for (const Operation& op : operations()) {
    bool needs_record = false;
    for (const char* name : record_ops) needs_record |= std::strcmp(name, op.name) == 0;
    if (!needs_record) continue;
    SCOPED_TRACE(op.name);
    list().SetItemText(kPlainRow, 1, "plain");
    std::vector<RowView> before = view_of(list());
    op.call(list(), kPlainRow);
    pump();
    EXPECT_TRUE(view_of(list()) == before);
  }
  // Its text works as for any row.
  list().SetEditText(kPlainRow, "typed");
  EXPECT_STREQ(list().GetEditText(kPlainRow), "typed");
  EXPECT_TRUE(list().SetItemBoolean(kPlainRow, TRUE));
  BOOL value = FALSE;
  list().GetItemBoolean(kPlainRow, value);
  EXPECT_EQ(value, TRUE);
  // A click on it opens nothing and keeps the text.
  click_row(kPlainRow);
  EXPECT_TRUE(editors_closed());
  EXPECT_EQ(value_text(kPlainRow), "True");
}

// -1 is the list's own "every row" for the selected state, as for the list view it is built on;
// any other index that is no row fails.
TEST_F(BadInput, SelectingNoRow) {
  EXPECT_TRUE(list().SetItemSelected(-1, TRUE));
  EXPECT_EQ(list().GetSelectedCount(), static_cast<UINT>(kRowCount));
  EXPECT_TRUE(list().SetItemSelected(-1, FALSE));
  EXPECT_EQ(list().GetSelectedItem(), -1);
  for (int index : {static_cast<int>(kRowCount), INT_MAX, INT_MIN, -2}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(list().SetItemSelected(index, TRUE));
    EXPECT_EQ(list().GetSelectedItem(), -1);
  }
}

// A row attached again gets a fresh record, and the earlier one is freed: nothing the features
// kept under the earlier record may go on naming it, for the next record made takes its place.
TEST_F(BadInput, AttachingAgainLeavesNothingOfTheEarlierRecordBehind) {
  list().EnableUndo();
  ASSERT_TRUE(list().SetItemDescription(kEditRow, "Help of the edit row."));
  list().BeginUndoableChange(kEditRow);
  list().SetEditText(kEditRow, "changed");
  list().EndUndoableChange();
  ASSERT_TRUE(list().CanUndo());
  ASSERT_TRUE(list().SetItemCategory(kFolderRow));
  ASSERT_TRUE(list().ExpandCategory(kFolderRow, FALSE));
  ASSERT_EQ(list().GetItemCount(), kRowCount - 7);  // the rows under it up to the end are folded
  ASSERT_TRUE(list().AttachEditBox(kEditRow, RUNTIME_CLASS(CZelmorEdit), 0));
  ASSERT_TRUE(list().AttachEditBox(kFolderRow, RUNTIME_CLASS(CZelmorEdit), 0));
  // The row keeps its help text; the history of its earlier editors goes; a heading attached
  // as an option row heads nothing, and its rows show again.
  EXPECT_EQ(list().GetItemDescription(kEditRow), "Help of the edit row.");
  EXPECT_FALSE(list().CanUndo());
  EXPECT_FALSE(list().IsCategory(kFolderRow));
  EXPECT_EQ(list().GetItemCount(), kRowCount);
  // Records made now take the freed places, and are plain records of their rows.
  ASSERT_TRUE(list().AttachEditBox(kPlainRow, RUNTIME_CLASS(CZelmorEdit), 0));
  ASSERT_TRUE(list().AttachEditBox(kSpinRow, RUNTIME_CLASS(CZelmorEdit), 0));
  for (int row : {kPlainRow, kSpinRow}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(list().GetItemDescription(row), "");
    EXPECT_FALSE(list().IsCategory(row));
  }
  EXPECT_FALSE(list().Undo());
  EXPECT_EQ(value_text(kPlainRow), "plain");
  EXPECT_EQ(value_text(kSpinRow), "42");
}

// A row attached again while its editors are open: they commit into the row as it was and
// close, so that what the program then sets is the row's value, not what the old editor held.
TEST_F(BadInput, AttachingTheEditedRowAgainClosesItsEditorsFirst) {
  open(kEditRow);
  ASSERT_NE(list().m_pEdit, nullptr);
  list().m_pEdit->SetWindowText("typed");
  ASSERT_TRUE(list().AttachDateTime(kEditRow, RUNTIME_CLASS(CZelmorDateCtrl), 0));
  EXPECT_TRUE(editors_closed());
  EXPECT_EQ(value_text(kEditRow), "typed");
  list().SetItemDateTime(kEditRow, kStoredTime);
  const std::string shown = value_text(kEditRow);
  leave();
  EXPECT_EQ(value_text(kEditRow), shown);
  SYSTEMTIME stored{};
  list().GetItemDateTime(kEditRow, stored);
  EXPECT_EQ(stored.wYear, kStoredTime.wYear);
}

// Editors made for a row while those of another are open: the open ones commit and go first,
// as when the user leaves them, so that one row's editors are live and none is left behind.
TEST_F(BadInput, CreatingEditorsOverOpenOnesClosesThoseFirst) {
  open(kEditRow);
  ASSERT_NE(list().m_pEdit, nullptr);
  list().m_pEdit->SetWindowText("typed");
  HWND edit = list().m_pEdit->m_hWnd;
  ASSERT_TRUE(list().CreateEditors(kSpinRow));
  EXPECT_FALSE(::IsWindow(edit));
  EXPECT_EQ(value_text(kEditRow), "typed");
  EXPECT_EQ(list().m_nControlItem, kSpinRow);
  ASSERT_NE(list().m_pEdit, nullptr);
  EXPECT_EQ(list().m_pEdit->m_nItem, kSpinRow);
  HWND spin = list().m_pSpin ? list().m_pSpin->m_hWnd : nullptr;
  ASSERT_TRUE(list().CreateEditors(kColourRow));
  EXPECT_FALSE(::IsWindow(spin));
  EXPECT_EQ(list().m_pEdit, nullptr);
  EXPECT_EQ(list().m_pSpin, nullptr);
  ASSERT_NE(list().m_pButton, nullptr);
  // A row that may not be edited changes nothing.
  EXPECT_FALSE(list().CreateEditors(kPlainRow));
  EXPECT_EQ(list().m_nControlItem, kColourRow);
  int windows = 0;
  for (HWND child = ::GetWindow(list().m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    windows += child != list().m_ctrlHeader.m_hWnd;
  }
  EXPECT_EQ(windows, 1);
  list().DestroyEditors();
  EXPECT_TRUE(editors_closed());
}

// A list object whose window is gone, or that never had one: every operation answers as for
// no row.
TEST_F(BadInput, ListWithoutAWindowAnswersAsForNoRow) {
  CZelmorCtrl never_attached;
  dialog_.DestroyWindow();
  pump();
  for (CZelmorCtrl* l : {&never_attached, &list()}) {
    ASSERT_EQ(l->GetSafeHwnd(), nullptr);
    for (const Operation& op : operations()) {
      if (std::strcmp(op.name, "exchange") == 0) continue;  // it needs the dialog window
      for (int index : {0, -1}) {
        SCOPED_TRACE(testing::Message() << op.name << " at " << index);
        op.call(*l, index);
      }
    }
    EXPECT_EQ(l->GetSelectedItem(), -1);
    EXPECT_FALSE(l->SetItemSelected(0, TRUE));
    l->PostRecreateEditors();
    l->UpdateAndDestroyEditors();
    l->HandleLoseFocus(nullptr);
    l->DestroyEditors();
    pump();
  }
}

// Exchange calls whose id names no window, a window that is no options list, or whose dialog
// is gone leave the variable alone.
TEST_F(BadInput, ExchangeWithoutAnOptionsList) {
  CWnd gone_dialog;
  struct Case {
    const char* what;
    CWnd* dialog;
    int id;
  };
  const Case cases[] = {
      {"no such id", &dialog_, 4242},
      {"the OK button", &dialog_, IDOK},
      {"no dialog window", &gone_dialog, list().GetDlgCtrlID()},
      {"no dialog", nullptr, list().GetDlgCtrlID()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (BOOL saving : {FALSE, TRUE}) {
      CDataExchange dx(c.dialog, saving);
      CString text = "kept";
      int number = 5;
      COLORREF colour = 7;
      LOGFONT font{};
      font.lfHeight = 3;
      BOOL boolean = 2;
      SYSTEMTIME time = kStoredTime;
      DWORD address = 9;
      DDX_ZelmorEdit(&dx, c.id, kEditRow, text);
      DDX_ZelmorEdit(&dx, c.id, kSpinRow, number);
      DDX_ZelmorCombo(&dx, c.id, kComboRow, text);
      DDX_ZelmorFileEdit(&dx, c.id, kFileRow, text);
      DDX_ZelmorFolderEdit(&dx, c.id, kFolderRow, text);
      DDX_ZelmorColor(&dx, c.id, kColourRow, colour);
      DDX_ZelmorFont(&dx, c.id, kFontRow, font);
      DDX_ZelmorBoolean(&dx, c.id, kBooleanRow, boolean);
      DDX_ZelmorDateTime(&dx, c.id, kDateRow, time);
      DDX_ZelmorIPAddress(&dx, c.id, kAddressRow, address);
      EXPECT_STREQ(text, "kept");
      EXPECT_EQ(number, 5);
      EXPECT_EQ(colour, 7u);
      EXPECT_EQ(font.lfHeight, 3);
      EXPECT_EQ(boolean, 2);
      EXPECT_EQ(std::memcmp(&time, &kStoredTime, sizeof time), 0);
      EXPECT_EQ(address, 9u);
    }
  }
  EXPECT_EQ(value_text(kEditRow), "alpha");
  EXPECT_EQ(value_text(kColourRow), "&12ABCD");
}

// A window that is gone, given where the editors expect one: it is no part of the editing, so
// the focus going there commits the row like any window outside.
TEST_F(BadInput, StaleWindowsGivenToTheEditors) {
  HWND stale = ::CreateWindowEx(0, "Button", "", WS_CHILD, 0, 0, 10, 10, dialog_.m_hWnd, nullptr, nullptr, nullptr);
  ::DestroyWindow(stale);
  CWnd stale_wnd;
  stale_wnd.m_hWnd = stale;
  for (int row : {kComboRow, kEditableRow, kDateRow, kAddressRow, kEditRow}) {
    SCOPED_TRACE(row);
    open(row);
    ASSERT_EQ(list().m_nControlItem, row);
    BOOL related = FALSE;
    if (list().m_pCombo) related |= list().m_pCombo->IsRelatedWnd(&stale_wnd);
    if (list().m_pDateTime) related |= list().m_pDateTime->IsRelatedWnd(&stale_wnd);
    if (list().m_pIPAddress) related |= list().m_pIPAddress->IsRelatedWnd(&stale_wnd);
    EXPECT_FALSE(related);
    std::string before = value_text(row);
    list().HandleLoseFocus(&stale_wnd);
    pump();
    EXPECT_TRUE(editors_closed());
    EXPECT_EQ(value_text(row), before);
  }
  stale_wnd.m_hWnd = nullptr;
}

}  // namespace
}  // namespace bad_input
