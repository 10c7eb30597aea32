// What a user meets when a row's editors open: they show whole even when the row lay partly
// out of view, and opening and leaving a row without touching it keeps its value.
#include <functional>
#include <string>
#include <vector>

#include "tests/support/list_fixture.h"

namespace {

class EditorViewTest : public OptionsListTest {
 protected:
  // Where rows show: the client area below the header, in list client coordinates.
  CRect rows_area() {
    CRect area;
    ctrl_->GetClientRect(&area);
    CRect header;
    ctrl_->m_ctrlHeader.GetWindowRect(&header);
    ctrl_->ScreenToClient(&header);
    area.top = header.bottom;
    return area;
  }
  CRect row_rect(int row) {
    CRect r;
    ctrl_->GetItemRect(row, &r, LVIR_BOUNDS);
    return r;
  }
  int sideways() { return -row_rect(0).left; }
  // A list whose rows' area holds five rows and three quarters of the sixth.
  void make_short_list() {
    int header_bottom = rows_area().top;
    add_edit_rows(1);
    int row_height = row_rect(0).Height();
    make_list(320, header_bottom + 5 * row_height + row_height * 3 / 4 + 2);
  }
  // The two columns share the client area, whatever a scroll bar took from it.
  void fit_columns() {
    CRect client;
    ctrl_->GetClientRect(&client);
    ctrl_->SetColumnWidth(1, client.Width() - ctrl_->GetColumnWidth(0));
    session_->pump();
  }
  std::vector<CWnd*> live_editors() {
    std::vector<CWnd*> out;
    for (CWnd* e : {static_cast<CWnd*>(ctrl_->m_pCombo), static_cast<CWnd*>(ctrl_->m_pEdit),
                    static_cast<CWnd*>(ctrl_->m_pDateTime), static_cast<CWnd*>(ctrl_->m_pIPAddress),
                    static_cast<CWnd*>(ctrl_->m_pSpin), static_cast<CWnd*>(ctrl_->m_pButton)}) {
      if (e) out.push_back(e);
    }
    return out;
  }
};

TEST_F(EditorViewTest, AnEditorPartlyOutOfViewIsScrolledIntoView) {
  enum Kind { kEditKind, kComboKind, kAddressKind, kDateKind };
  struct Case {
    const char* name;
    Kind kind;        // of row 5, the one half shown at the bottom
    bool fit;         // the columns fit the client area beside the scroll bar
    int value_width;  // when not 0, the value column's width
    std::function<void(EditorViewTest&)> open;
    int top;  // the first row shown afterwards
    std::function<int(EditorViewTest&)> sideways;
    bool whole = true;  // the editors fit the rows' area
  };
  auto none = [](EditorViewTest&) { return 0; };
  auto bar_width = [](EditorViewTest& t) {
    CRect client;
    t.ctrl_->GetClientRect(&client);
    return t.ctrl_->GetColumnWidth(0) + t.ctrl_->GetColumnWidth(1) - client.Width();
  };
  auto label_width = [](EditorViewTest& t) { return t.ctrl_->GetColumnWidth(0); };
  auto past_right = [](EditorViewTest& t) {
    CRect client;
    t.ctrl_->GetClientRect(&client);
    return t.ctrl_->GetColumnWidth(0) + 200 - client.Width();
  };
  auto click_5 = [](EditorViewTest& t) { t.click_row(5); };
  auto click_0 = [](EditorViewTest& t) { t.click_row(0); };
  const Case cases[] = {
      {"an edit row cut by the bottom edge", kEditKind, true, 0, click_5, 1, none},
      {"a combo row cut by the bottom edge", kComboKind, true, 0, click_5, 1, none},
      {"an address row cut by the bottom edge", kAddressKind, true, 0, click_5, 1, none},
      {"a date row cut by the bottom edge", kDateKind, true, 0, click_5, 1, none},
      {"a value cell under the vertical scroll bar", kEditKind, false, 0, click_0, 0, bar_width},
      {"a value cell past the right edge", kEditKind, true, 200, click_0, 0, past_right},
      {"a value cell wider than the list shows from its left end", kEditKind, true, 600, click_0, 0, label_width,
       false},
      {"a row reached with Down past the bottom", kEditKind, true, 0,
       [](EditorViewTest& t) {
         t.click_row(0);
         for (int i = 0; i < 7; ++i) t.session_->key(VK_DOWN);
         t.session_->pump();
       },
       3, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    make_short_list();
    add_edit_rows(5);
    int row = add_row("Kind", "");
    if (c.kind == kEditKind) ctrl_->AttachEditBox(row, RUNTIME_CLASS(CountingEdit), 0);
    if (c.kind == kComboKind) ctrl_->AttachComboBox(row, RUNTIME_CLASS(CountingCombo), 0);
    if (c.kind == kAddressKind) ctrl_->AttachIPAddress(row, RUNTIME_CLASS(CZelmorIPAddressCtrl), 0);
    if (c.kind == kDateKind) ctrl_->AttachDateTime(row, RUNTIME_CLASS(CZelmorDateCtrl), 0);
    add_edit_rows(14);
    if (c.fit) fit_columns();
    if (c.value_width) ctrl_->SetColumnWidth(1, c.value_width);
    session_->pump();
    ASSERT_EQ(ctrl_->GetTopIndex(), 0);
    ASSERT_EQ(sideways(), 0);
    int expected_sideways = c.sideways(*this);

    c.open(*this);
    int open = ctrl_->m_nControlItem;
    ASSERT_NE(open, -1);
    EXPECT_EQ(ctrl_->GetTopIndex(), c.top);
    EXPECT_EQ(sideways(), expected_sideways);
    CRect area = rows_area();
    std::vector<CWnd*> editors = live_editors();
    ASSERT_FALSE(editors.empty());
    for (CWnd* editor : editors) {
      CRect r;
      editor->GetWindowRect(&r);
      ctrl_->ScreenToClient(&r);
      EXPECT_GE(r.left, area.left);
      EXPECT_GE(r.top, area.top);
      EXPECT_LE(r.bottom, area.bottom);
      if (c.whole) {
        EXPECT_LE(r.right, area.right);
      }
      EXPECT_EQ(r.top, row_rect(open).top) << "the editor moved with its row";
      EXPECT_EQ(r.right, row_rect(open).right);
    }
  }
}

TEST_F(EditorViewTest, ARowThatShowsWholeOpensWithoutScrolling) {
  add_edit_rows(40);
  fit_columns();
  click_row(2);
  EXPECT_EQ(ctrl_->m_nControlItem, 2);
  EXPECT_EQ(ctrl_->GetTopIndex(), 0);
  EXPECT_EQ(sideways(), 0);
}

// A drop-down list whose row holds no entry's text opens with nothing selected, and opening and
// leaving the row keeps the text it had, empty or unmatched. A text that an entry begins with
// opens on that entry.
TEST_F(EditorViewTest, OpeningAndLeavingAComboRowKeepsAnEmptyValue) {
  add_kind_rows();
  struct Case {
    const char* value;
    int selected;        // in the combo when it opens
    const char* stored;  // after the row was left untouched, each of two times
  };
  const Case cases[] = {
      {"", CB_ERR, ""},
      {"Maybe", CB_ERR, "Maybe"},
      {"false", 1, "False"},
      {"True", 0, "True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    ctrl_->SetComboText(kCombo, c.value);
    for (int time = 0; time < 2; ++time) {
      click_row(kCombo);
      ASSERT_NE(ctrl_->m_pCombo, nullptr);
      EXPECT_EQ(ctrl_->m_pCombo->GetCurSel(), c.selected);
      click_row(kEdit);
      EXPECT_EQ(value_text(kCombo), c.stored);
      EXPECT_EQ(ctrl_->GetComboText(kCombo), c.stored);
    }
  }
}

// In the open list the arrow keys change the combo's text at once; Escape puts back the value
// the list opened on and Enter keeps the new one, which leaving the row stores.
TEST_F(EditorViewTest, TheComboListsKeysKeepOrPutBackTheRowsValue) {
  add_kind_rows();
  struct Case {
    UINT closing_key;
    const char* stored;
  };
  for (const Case& c : {Case{VK_ESCAPE, "True"}, Case{VK_RETURN, "False"}}) {
    SCOPED_TRACE(c.stored);
    ctrl_->SetComboText(kCombo, "True");
    click_row(kCombo);
    key(VK_RIGHT);
    ASSERT_NE(ctrl_->m_pCombo, nullptr);
    key(VK_F4);
    ASSERT_TRUE(ctrl_->m_pCombo->GetDroppedState());
    key(VK_DOWN);
    CString shown;
    ctrl_->m_pCombo->GetWindowText(shown);
    EXPECT_STREQ(shown, "False");
    key(c.closing_key);
    ASSERT_NE(ctrl_->m_pCombo, nullptr) << "the key closed the list, not the editor";
    EXPECT_FALSE(ctrl_->m_pCombo->GetDroppedState());
    click_row(kEdit);
    EXPECT_EQ(value_text(kCombo), c.stored);
  }
}

TEST_F(EditorViewTest, AnAddressTypedIntoTheRowsEditorIsTheRowsValue) {
  add_kind_rows();
  click_row(kIP);
  ASSERT_NE(ctrl_->m_pIPAddress, nullptr);
  key(VK_RIGHT);
  session_->type("192.168.1.20").pump();
  click_row(kEdit);
  EXPECT_EQ(value_text(kIP), "192.168.1.20");
  EXPECT_EQ(ctrl_->GetItemIPAddress(kIP), 0xC0A80114u);
}

}  // namespace
