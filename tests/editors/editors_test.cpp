/*
 * Exercises the cell editor classes in two stages: first as bare objects without a window, then as
 * live child windows in a headless session. The first stage creates objects through their run-time
 * classes and compares styles, sizes and display texts with fixed expectations. The second shares
 * a fixture that owns the session and a plain parent window; its tests create editors under that
 * parent, drive them with messages or keys, and pump the session where queued work must be done
 * before the result is read. Helpers reach the concrete editor type by dynamic_cast, because
 * creation starts from a CRuntimeClass and yields a CObject.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "control/zelmor_ctrl.h"
#include "demo/samples.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "editors/zelmor_spin.h"
#include "platform/classlib/dc.h"
#include "platform/controls/controls.h"
#include "platform/controls/listview.h"
#include "platform/host/headless/headless_host.h"
#include "tests/support/plain_window.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Run-time classes and the state of a new object

struct ClassCase {
  CRuntimeClass* cls;
  const char* name;
  // The immediate base, compared by pointer, so a class slipped in between the two fails the test
  // although IsDerivedFrom would still hold.
  CRuntimeClass* base;
};

// Two tests walk this table. A class added here must also have a branch in create_editor_window,
// or the test of editors without a list fails with "not an editor".
const ClassCase kClasses[] = {
    {RUNTIME_CLASS(CZelmorEdit), "CZelmorEdit", RUNTIME_CLASS(CEdit)},
    {RUNTIME_CLASS(CZelmorCombo), "CZelmorCombo", RUNTIME_CLASS(CComboBox)},
    {RUNTIME_CLASS(CZelmorComboEdit), "CZelmorComboEdit", RUNTIME_CLASS(CEdit)},
    {RUNTIME_CLASS(CZelmorBooleanCombo), "CZelmorBooleanCombo", RUNTIME_CLASS(CZelmorCombo)},
    {RUNTIME_CLASS(CZelmorFontNameCombo), "CZelmorFontNameCombo", RUNTIME_CLASS(CZelmorCombo)},
    {RUNTIME_CLASS(CZelmorSpinCtrl), "CZelmorSpinCtrl", RUNTIME_CLASS(CSpinButtonCtrl)},
    {RUNTIME_CLASS(CZelmorBrowseButton), "CZelmorBrowseButton", RUNTIME_CLASS(CButton)},
    {RUNTIME_CLASS(CZelmorDateCtrl), "CZelmorDateCtrl", RUNTIME_CLASS(CDateTimeCtrl)},
    {RUNTIME_CLASS(CZelmorTimeCtrl), "CZelmorTimeCtrl", RUNTIME_CLASS(CZelmorDateCtrl)},
    {RUNTIME_CLASS(CZelmorIPAddressCtrl), "CZelmorIPAddressCtrl", RUNTIME_CLASS(CIPAddressCtrl)},
    {RUNTIME_CLASS(CDemoEdit), "CDemoEdit", RUNTIME_CLASS(CZelmorEdit)},
    {RUNTIME_CLASS(CDemoEdit2), "CDemoEdit2", RUNTIME_CLASS(CZelmorEdit)},
    {RUNTIME_CLASS(CDemoSpin), "CDemoSpin", RUNTIME_CLASS(CZelmorSpinCtrl)},
    {RUNTIME_CLASS(CDowComboBox), "CDowComboBox", RUNTIME_CLASS(CZelmorCombo)},
    {RUNTIME_CLASS(CFirstNameComboBox), "CFirstNameComboBox", RUNTIME_CLASS(CZelmorCombo)},
    {RUNTIME_CLASS(CShoeComboBox), "CShoeComboBox", RUNTIME_CLASS(CZelmorCombo)},
    {RUNTIME_CLASS(COpaqueShoeButton), "COpaqueShoeButton", RUNTIME_CLASS(CZelmorBrowseButton)},
    {RUNTIME_CLASS(COpaqueShoeButton2), "COpaqueShoeButton2", RUNTIME_CLASS(COpaqueShoeButton)},
};

TEST(EditorClasses, EveryClassIsCreatableByNameAndStartsWithoutAWindow) {
  for (const ClassCase& c : kClasses) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.cls->m_lpszClassName, c.name);
    // 0xFFFF is the schema IMPLEMENT_DYNCREATE records; a class set up with IMPLEMENT_SERIAL would
    // carry its own number here.
    EXPECT_EQ(c.cls->m_wSchema, 0xFFFFu);
    EXPECT_EQ(c.cls->m_pBaseClass, c.base);
    // CreateObject hands over a heap object, and the virtual destructor of CObject lets it be
    // deleted through the base pointer.
    std::unique_ptr<CObject> object(c.cls->CreateObject());
    ASSERT_NE(object, nullptr);
    // GetRuntimeClass is virtual, so this shows that the object is of the class asked for and not
    // merely of its base.
    EXPECT_EQ(object->GetRuntimeClass(), c.cls);
    auto* wnd = dynamic_cast<CWnd*>(object.get());
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(wnd->GetSafeHwnd(), nullptr);
  }
}

// The control tells the kinds apart by derivation, in a fixed order; each sample must land in
// the kind it was written for.
TEST(EditorClasses, SamplesDeriveFromTheirEditorKind) {
  EXPECT_TRUE(RUNTIME_CLASS(CDemoEdit2)->IsDerivedFrom(RUNTIME_CLASS(CZelmorEdit)));
  EXPECT_TRUE(RUNTIME_CLASS(CDemoSpin)->IsDerivedFrom(RUNTIME_CLASS(CZelmorSpinCtrl)));
  EXPECT_TRUE(RUNTIME_CLASS(CShoeComboBox)->IsDerivedFrom(RUNTIME_CLASS(CZelmorCombo)));
  EXPECT_TRUE(RUNTIME_CLASS(COpaqueShoeButton2)->IsDerivedFrom(RUNTIME_CLASS(CZelmorBrowseButton)));
  EXPECT_TRUE(RUNTIME_CLASS(CZelmorTimeCtrl)->IsDerivedFrom(RUNTIME_CLASS(CZelmorDateCtrl)));
  // The combo's edit derives from CEdit and the spin from CSpinButtonCtrl, so neither can be
  // mistaken for a plain edit cell, whatever order the kinds are tested in.
  EXPECT_FALSE(RUNTIME_CLASS(CZelmorComboEdit)->IsDerivedFrom(RUNTIME_CLASS(CZelmorEdit)));
  EXPECT_FALSE(RUNTIME_CLASS(CZelmorSpinCtrl)->IsDerivedFrom(RUNTIME_CLASS(CZelmorEdit)));
}

// Creates an object through its run-time class and passes ownership to the caller as a T. If the
// object is not a T it is deleted here and the result is empty, so callers have to check it or
// know the class fits.
template <class T>
std::unique_ptr<T> create(CRuntimeClass* cls) {
  CObject* object = cls->CreateObject();
  // The cast of a null pointer is null and deleting null does nothing, so a failed CreateObject
  // also ends as an empty result.
  T* typed = dynamic_cast<T*>(object);
  if (typed == nullptr) delete object;
  return std::unique_ptr<T>(typed);
}

// ---------------------------------------------------------------------------------------------
// Base answers

struct StyleCase {
  CRuntimeClass* cls;
  DWORD style;
};

// Finds the editor kind by cast and asks its GetWindowStyle. A time editor answers through the
// date branch, since it derives from the date editor. An object of no listed kind, or null,
// records a failure and gives 0, and the calling test goes on.
DWORD window_style_of(CObject* object) {
  if (auto* e = dynamic_cast<CZelmorEdit*>(object)) return e->GetWindowStyle();
  if (auto* c = dynamic_cast<CZelmorCombo*>(object)) return c->GetWindowStyle();
  if (auto* s = dynamic_cast<CZelmorSpinCtrl*>(object)) return s->GetWindowStyle();
  if (auto* b = dynamic_cast<CZelmorBrowseButton*>(object)) return b->GetWindowStyle();
  if (auto* d = dynamic_cast<CZelmorDateCtrl*>(object)) return d->GetWindowStyle();
  if (auto* i = dynamic_cast<CZelmorIPAddressCtrl*>(object)) return i->GetWindowStyle();
  ADD_FAILURE() << "not an editor";
  return 0;
}

// The windows the control makes for its editors: visible children, none with a border of its
// own (the cell is the frame), each of the kind its class stands for.
TEST(EditorAnswers, WindowStyles) {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
  constexpr DWORD kList = kChild | WS_VSCROLL;
  // UDS_SETBUDDYINT has the spin write its position into its buddy window, and UDS_NOTHOUSANDS
  // makes that 1000 and not 1,000.
  constexpr DWORD kSpin = kChild | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
  const StyleCase cases[] = {
      {RUNTIME_CLASS(CZelmorEdit), kChild | ES_AUTOHSCROLL},
      {RUNTIME_CLASS(CDemoEdit), kChild | ES_AUTOHSCROLL},
      {RUNTIME_CLASS(CZelmorCombo), kList | CBS_DROPDOWNLIST},
      {RUNTIME_CLASS(CZelmorBooleanCombo), kList | CBS_DROPDOWNLIST},
      {RUNTIME_CLASS(CZelmorFontNameCombo), kList | CBS_DROPDOWNLIST | CBS_SORT},
      {RUNTIME_CLASS(CDowComboBox), kList | CBS_DROPDOWNLIST},
      {RUNTIME_CLASS(CFirstNameComboBox), kList | CBS_DROPDOWN},
      {RUNTIME_CLASS(CShoeComboBox), kList | CBS_DROPDOWNLIST},
      {RUNTIME_CLASS(CZelmorSpinCtrl), kSpin},
      {RUNTIME_CLASS(CDemoSpin), kSpin},
      {RUNTIME_CLASS(CZelmorBrowseButton), kChild | BS_PUSHBUTTON},
      {RUNTIME_CLASS(COpaqueShoeButton2), kChild | BS_PUSHBUTTON},
      {RUNTIME_CLASS(CZelmorDateCtrl), kChild | DTS_SHORTDATEFORMAT},
      {RUNTIME_CLASS(CZelmorTimeCtrl), kChild | DTS_TIMEFORMAT},
      {RUNTIME_CLASS(CZelmorIPAddressCtrl), kChild},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.cls->m_lpszClassName);
    std::unique_ptr<CObject> object(c.cls->CreateObject());
    const DWORD style = window_style_of(object.get());
    // The whole style word is compared, because the combo kinds are values and not separate bits:
    // CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST is 3, so a mask test for the first would also accept
    // the second. The message prints the actual style in hex.
    EXPECT_EQ(style, c.style) << std::hex << style;
    // Independent of the table: this still fails if a border is added both to a class and to its
    // expected style.
    EXPECT_EQ(style & WS_BORDER, 0u);
  }
}

TEST(EditorAnswers, SizesRangeAndCaption) {
  CZelmorEdit edit;
  // Pairs of row height and expected editor height. A row of 15 still gets an editor of 20, while
  // 21 gives 21; the pairs 20 and 21 pin down where the minimum stops applying.
  const int heights[][2] = {{0, 20}, {15, 20}, {20, 20}, {21, 21}, {40, 40}};
  for (const auto& h : heights) EXPECT_EQ(edit.GetHeight(h[0]), h[1]) << "row height " << h[0];

  CZelmorCombo combo;
  EXPECT_EQ(combo.GetDropDownHeight(), 100);

  CZelmorSpinCtrl spin;
  // Both start at a value that is neither expected bound, so the call has to write both of them to
  // pass.
  int lower = -7, upper = -7;
  spin.GetDefaultRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 100);

  CZelmorBrowseButton button;
  EXPECT_STREQ(button.GetCaption(), "...");
  EXPECT_EQ(button.GetWidth(), 20);  // no control, so no device context to measure with
}

TEST(EditorAnswers, IPAddressText) {
  const struct {
    // The first field is in the highest byte: 0x0A00FF07 splits into 0A, 00, FF and 07, which
    // reads 10.0.255.7.
    DWORD address;
    const char* text;
  } cases[] = {
      {0x01020304, "1.2.3.4"},
      {0, "0.0.0.0"},
      {0xFFFFFFFF, "255.255.255.255"},
      {0x0A00FF07, "10.0.255.7"},
  };
  CZelmorIPAddressCtrl ip;
  for (const auto& c : cases) EXPECT_STREQ(ip.GetDisplayText(c.address), c.text);
}

// The tests run with LC_ALL=C: short date MM/dd/yy, time HH:mm:ss.
TEST(EditorAnswers, DateAndTimeTextInTheUserLocale) {
  CZelmorDateCtrl date;
  CZelmorTimeCtrl time;
  // SYSTEMTIME puts the day of the week between month and day: this is month 3, weekday 2, day 5,
  // so Tuesday 5 March 2024 at 14:07:09.
  const SYSTEMTIME st{2024, 3, 2, 5, 14, 7, 9, 0};
  EXPECT_STREQ(date.GetDisplayText(st), "03/05/24");
  EXPECT_STREQ(time.GetDisplayText(st), "14:07:09");
  // Through the base class, as the control asks it.
  CZelmorDateCtrl& as_date = time;
  EXPECT_STREQ(as_date.GetDisplayText(st), "14:07:09");

  // A value the locale functions refuse gives the empty text.
  const SYSTEMTIME bad_date{2024, 13, 0, 5, 14, 7, 9, 0};
  // Hour 24 is one past the last valid hour while the date half stays good; bad_date is the
  // reverse, with month 13 and a good time. That lets the two be swapped below.
  const SYSTEMTIME bad_time{2024, 3, 2, 5, 24, 0, 0, 0};
  EXPECT_STREQ(date.GetDisplayText(bad_date), "");
  EXPECT_STREQ(time.GetDisplayText(bad_time), "");
  // Each reads only its own half of the value.
  EXPECT_STREQ(date.GetDisplayText(bad_time), "03/05/24");
  EXPECT_STREQ(time.GetDisplayText(bad_date), "14:07:09");
}

// ---------------------------------------------------------------------------------------------
// Editors with windows

// A headless session with a plain top-level window to hold the editors.
class EditorWindows : public ::testing::Test {
 protected:
  // A fatal failure here makes the test framework skip the test body but still run TearDown.
  void SetUp() override {
    InitCommonControls();
    // The words the boolean combo's rows are checked against. The array is static, so it stays
    // alive after SetUp returns.
    static const StringTableEntry strings[] = {{2, "True"}, {3, "False"}};
    RegisterStringTable(strings, std::size(strings));
    HWND hwnd = support::make_plain_window(400, 300);
    ASSERT_NE(hwnd, nullptr);
    parent_.Attach(hwnd);
  }
  void TearDown() override {
    // The parent has no window if SetUp stopped at its assertion. Destroying it also destroys the
    // child windows a test left behind.
    if (parent_.GetSafeHwnd() != nullptr) parent_.DestroyWindow();
  }

  // Creates a combo editor of the class given with its own style, as the control does.
  std::unique_ptr<CZelmorCombo> make_combo(CRuntimeClass* cls) {
    // A class that is not a combo and a window that cannot be created both give an empty pointer,
    // so tests assert on the result before using it.
    auto combo = create<CZelmorCombo>(cls);
    if (combo == nullptr) return nullptr;
    // For a combo box the height given at creation takes in the dropped list, so these 100 pixels
    // are not the height of the closed control.
    CRect rect(10, 10, 160, 110);
    if (!combo->Create(combo->GetWindowStyle(), rect, &parent_, 100)) return nullptr;
    return combo;
  }

  // Reads the rows by index, in the order the list holds them, so comparisons also check the
  // order.
  static std::vector<std::string> rows_of(CComboBox* combo) {
    std::vector<std::string> rows;
    for (int i = 0; i < combo->GetCount(); ++i) {
      CString text;
      combo->GetLBText(i, text);
      rows.push_back(text.str());
    }
    return rows;
  }

  // Declared before parent_, so it is constructed first and destroyed last: the window object goes
  // while the session still exists.
  zelmor::HeadlessSession session_;
  CWnd parent_;
};

// Nothing is added by the test itself, so rows found right after Create come from the editor. The
// plain CZelmorCombo stays empty, which shows that the filling belongs to the derived classes.
TEST_F(EditorWindows, CombosFillTheirListsWhenCreated) {
  using Rows = std::vector<std::string>;
  const struct {
    CRuntimeClass* cls;
    Rows rows;
  } cases[] = {
      {RUNTIME_CLASS(CZelmorBooleanCombo), {"True", "False"}},
      {RUNTIME_CLASS(CDowComboBox), {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"}},
      {RUNTIME_CLASS(CFirstNameComboBox), {"Fred", "Mary", "Patrick", "Jennifer", "Joe"}},
      {RUNTIME_CLASS(CShoeComboBox), {"Small", "Medium", "Large", "Extra Large"}},
      {RUNTIME_CLASS(CZelmorCombo), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls->m_lpszClassName);
    auto combo = make_combo(c.cls);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(rows_of(combo.get()), c.rows);
    // Ends this window before the next class is created under the same parent with the same id,
    // 100.
    combo->DestroyWindow();
  }
}

TEST_F(EditorWindows, BooleanComboSelectsTheRowTextIgnoringCase) {
  auto combo = make_combo(RUNTIME_CLASS(CZelmorBooleanCombo));
  ASSERT_NE(combo, nullptr);
  // The start index -1 makes the search cover the list from its first row. The text then has to
  // read "False", the row's own spelling, and not the "false" that was searched for.
  combo->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("false"));
  CString text;
  combo->GetWindowText(text);
  EXPECT_STREQ(text, "False");
}

TEST_F(EditorWindows, FontNameComboListsInstalledFacesSorted) {
  auto combo = make_combo(RUNTIME_CLASS(CZelmorFontNameCombo));
  ASSERT_NE(combo, nullptr);
  std::vector<std::string> rows = rows_of(combo.get());
  ASSERT_FALSE(rows.empty());
  for (size_t i = 1; i < rows.size(); ++i) {
    // Neighbours are compared without regard to case, as the list sorts them; 0 is accepted, so
    // names differing just in case may stand side by side.
    EXPECT_LE(CString(rows[i - 1].c_str()).CompareNoCase(rows[i].c_str()), 0) << rows[i - 1] << " / " << rows[i];
  }
  EXPECT_NE(combo->FindStringExact(-1, "Times New Roman"), CB_ERR);
}

// An editable combo, as applications make one.
class DropDownCombo : public CZelmorCombo {
 public:
  // CBS_DROPDOWN gives the combo an edit child, which the base class's CBS_DROPDOWNLIST does not
  // have. The tests of the edit child depend on it.
  DWORD GetWindowStyle() override { return WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN; }
};

TEST_F(EditorWindows, ComboIsRelatedToItsEditChildOnly) {
  DropDownCombo combo;
  ASSERT_TRUE(combo.Create(combo.GetWindowStyle(), CRect(10, 10, 160, 110), &parent_, 100));
  CWnd* edit = combo.GetWindow(GW_CHILD);
  ASSERT_NE(edit, nullptr);
  EXPECT_FALSE(combo.IsRelatedWnd(nullptr));
  // The combo does not count itself as related, so code asking whether a window belongs to the
  // editor must compare with the editor separately.
  EXPECT_FALSE(combo.IsRelatedWnd(&combo));
  EXPECT_FALSE(combo.IsRelatedWnd(&parent_));
  EXPECT_TRUE(combo.IsRelatedWnd(edit));
}

TEST_F(EditorWindows, EditableComboTakesOverItsEditChildWhileItLives) {
  DropDownCombo combo;
  ASSERT_TRUE(combo.Create(combo.GetWindowStyle(), CRect(10, 10, 160, 110), &parent_, 100));
  HWND edit = ::GetWindow(combo.GetSafeHwnd(), GW_CHILD);
  ASSERT_NE(edit, nullptr);
  session_->pump();  // the edit child paints, asking its parent for colours
  EXPECT_EQ(combo.m_ctrlEdit.GetSafeHwnd(), edit);
  // FromHandlePermanent does not make temporary wrappers, so a match proves that the member object
  // itself is attached to the edit window.
  EXPECT_EQ(CWnd::FromHandlePermanent(edit), &combo.m_ctrlEdit);
  combo.DestroyWindow();
  // The combo object outlives its window here, so its member must have let go of the handle by
  // now.
  EXPECT_EQ(combo.m_ctrlEdit.GetSafeHwnd(), nullptr);
}

TEST_F(EditorWindows, DropDownListHasNoEditChildToTakeOver) {
  auto combo = make_combo(RUNTIME_CLASS(CZelmorBooleanCombo));
  ASSERT_NE(combo, nullptr);
  session_->pump();
  // The same pump that attaches the member in an editable combo must leave it without a window
  // here.
  EXPECT_EQ(combo->m_ctrlEdit.GetSafeHwnd(), nullptr);
}

// Makes an editor's window in the parent with the style the control would give it.
bool create_editor_window(CObject* object, CWnd* parent) {
  const CRect rect(10, 10, 160, 110);
  // The button's Create takes a caption before the style, unlike that of the other editors.
  if (auto* b = dynamic_cast<CZelmorBrowseButton*>(object)) {
    return b->Create(b->GetCaption(), b->GetWindowStyle(), rect, parent, 100);
  }
  if (auto* e = dynamic_cast<CZelmorEdit*>(object)) return e->Create(e->GetWindowStyle(), rect, parent, 100);
  // This class is not a CZelmorEdit, so it needs its own branch, and its style is written out here
  // instead of being asked for.
  if (auto* e = dynamic_cast<CZelmorComboEdit*>(object)) return e->Create(WS_CHILD | WS_VISIBLE, rect, parent, 100);
  if (auto* c = dynamic_cast<CZelmorCombo*>(object)) return c->Create(c->GetWindowStyle(), rect, parent, 100);
  if (auto* s = dynamic_cast<CZelmorSpinCtrl*>(object)) return s->Create(s->GetWindowStyle(), rect, parent, 100);
  if (auto* d = dynamic_cast<CZelmorDateCtrl*>(object)) return d->Create(d->GetWindowStyle(), rect, parent, 100);
  if (auto* i = dynamic_cast<CZelmorIPAddressCtrl*>(object)) return i->Create(i->GetWindowStyle(), rect, parent, 100);
  ADD_FAILURE() << "not an editor";
  return false;
}

// Until the control takes it for a row, an editor belongs to no list: no list, no row, no
// partner. It then works as its base control does: typing, Tab and the loss of the focus ask
// no list for anything, and its window stays.
TEST_F(EditorWindows, AnEditorNoListOwnsWorksAsItsBaseControl) {
  for (const ClassCase& c : kClasses) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CObject> object(c.cls->CreateObject());
    auto* wnd = dynamic_cast<CWnd*>(object.get());
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(create_editor_window(object.get(), &parent_));
    // Keys go to the window with the focus, so this has to come before typing.
    wnd->SetFocus();
    session_->type("7").key(VK_TAB).pump();
    // The exact class is compared, which leaves out the demo edits derived from it. The text must
    // be "7" alone: the Tab that followed may not add a character.
    if (c.cls == RUNTIME_CLASS(CZelmorEdit)) {
      CString text;
      wnd->GetWindowText(text);
      EXPECT_STREQ(text, "7");
    }
    ::SetFocus(parent_.GetSafeHwnd());
    // Lets the loss of the focus be handled in full before the window is checked.
    session_->pump();
    EXPECT_TRUE(::IsWindow(wnd->GetSafeHwnd())) << "no list closed it";
    wnd->DestroyWindow();
  }
}

TEST_F(EditorWindows, IPAddressIsRelatedToItsFields) {
  CZelmorIPAddressCtrl ip;
  ASSERT_TRUE(ip.Create(ip.GetWindowStyle(), CRect(10, 10, 160, 30), &parent_, 106));
  // The first child window of the address control is one of its number fields.
  CWnd* field = ip.GetWindow(GW_CHILD);
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(ip.IsRelatedWnd(field));
  EXPECT_FALSE(ip.IsRelatedWnd(nullptr));
  EXPECT_FALSE(ip.IsRelatedWnd(&ip));
  EXPECT_FALSE(ip.IsRelatedWnd(&parent_));
}

TEST_F(EditorWindows, DatePickerIsRelatedToItsOpenCalendar) {
  CZelmorDateCtrl date;
  ASSERT_TRUE(date.Create(date.GetWindowStyle(), CRect(10, 10, 160, 30), &parent_, 105));
  // No calendar: only "no window" matches the calendar that is not there.
  EXPECT_TRUE(date.IsRelatedWnd(nullptr));
  // The picker does not count itself as related, with or without a calendar; the same check is
  // repeated below once one is open.
  EXPECT_FALSE(date.IsRelatedWnd(&date));

  date.SetFocus();
  // F4 opens the calendar of a focused date picker, and DTM_GETMONTHCAL then returns its window;
  // without an open calendar it returns null.
  session_->key(VK_F4).pump();
  HWND calendar = reinterpret_cast<HWND>(date.SendMessage(DTM_GETMONTHCAL));
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(date.IsRelatedWnd(CWnd::FromHandle(calendar)));
  // With a calendar open, null no longer equals its handle, so the answer is the opposite of the
  // one given before F4.
  EXPECT_FALSE(date.IsRelatedWnd(nullptr));
  EXPECT_FALSE(date.IsRelatedWnd(&date));
}

TEST_F(EditorWindows, LiveAndWindowlessEditorsGiveTheSameText) {
  const SYSTEMTIME st{1999, 12, 5, 31, 23, 59, 58, 0};
  for (CRuntimeClass* cls : {RUNTIME_CLASS(CZelmorDateCtrl), RUNTIME_CLASS(CZelmorTimeCtrl)}) {
    SCOPED_TRACE(cls->m_lpszClassName);
    // The time class fits the same pointer type because it derives from the date class. One object
    // gets a window and the other stays bare, so a text that depended on a window would differ.
    auto windowless = create<CZelmorDateCtrl>(cls);
    auto live = create<CZelmorDateCtrl>(cls);
    ASSERT_TRUE(live->Create(live->GetWindowStyle(), CRect(10, 10, 160, 30), &parent_, 105));
    live->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
    EXPECT_STREQ(windowless->GetDisplayText(st), live->GetDisplayText(st));
    // Two empty texts would be equal as well, so equality alone would not show that formatting
    // worked.
    EXPECT_FALSE(windowless->GetDisplayText(st).IsEmpty());
    live->DestroyWindow();
  }
  auto windowless = create<CZelmorIPAddressCtrl>(RUNTIME_CLASS(CZelmorIPAddressCtrl));
  CZelmorIPAddressCtrl live;
  ASSERT_TRUE(live.Create(live.GetWindowStyle(), CRect(10, 40, 160, 60), &parent_, 106));
  // 0xC0A80001 is 192.168.0.1. The bare object is given the address as an argument and has no
  // field windows to read it from.
  live.SetAddress(0xC0A80001);
  EXPECT_STREQ(windowless->GetDisplayText(0xC0A80001), live.GetDisplayText(0xC0A80001));
}

TEST_F(EditorWindows, BrowseButtonMeasuresInTheControlsDefaultFont) {
  HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300, 200,
                             parent_.GetSafeHwnd(), reinterpret_cast<HMENU>(1011), nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  CZelmorCtrl ctrl;
  ASSERT_TRUE(ctrl.SubclassWindow(list));
  // A font set on the control does not count: the button measures with the DC's own.
  CFont big;
  // The size is in tenths of a point, so this is 24 points, large enough to change the width if
  // the button did use the control's font.
  ASSERT_TRUE(big.CreatePointFont(240, "Sans"));
  ctrl.SetFont(&big);

  CZelmorBrowseButton button;
  // Set by hand, as no list has opened this button. The pointer is what leads GetWidth to a device
  // context; without it the answer is the fixed 20.
  button.m_pListCtrl = &ctrl;
  HDC hdc = ::GetDC(list);
  ASSERT_NE(hdc, nullptr);
  SIZE margin{}, caption{};
  ::GetTextExtentPoint32(hdc, "    ", 4, &margin);
  ::GetTextExtentPoint32(hdc, "...", 3, &caption);
  ::ReleaseDC(list, hdc);
  // Guards against a measurement that yields zero on both sides and so would match without proving
  // anything.
  ASSERT_GT(margin.cx + caption.cx, 0);
  // The expected width is the caption plus four spaces of margin, both measured in a fresh device
  // context of the same window.
  EXPECT_EQ(button.GetWidth(), margin.cx + caption.cx);

  // A control whose window is gone has no device context.
  ctrl.DestroyWindow();
  // The pointer still leads to the control object, but that has no window any more, so the width
  // falls back to 20.
  EXPECT_EQ(button.GetWidth(), 20);
}

// A button whose caption is longer measures wider, through the virtual caption.
class LongCaptionButton : public CZelmorBrowseButton {
 public:
  CString GetCaption() override { return "Browse..."; }
};

TEST_F(EditorWindows, BrowseButtonWidthFollowsAnOverriddenCaption) {
  HWND list = CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 300, 200,
                             parent_.GetSafeHwnd(), reinterpret_cast<HMENU>(1011), nullptr, nullptr);
  // Both buttons measure with this one control and hence the same font, so a difference in width
  // can come just from the caption. It is declared before them and outlives them.
  CZelmorCtrl ctrl;
  ASSERT_TRUE(ctrl.SubclassWindow(list));
  CZelmorBrowseButton plain;
  LongCaptionButton wide;
  plain.m_pListCtrl = &ctrl;
  wide.m_pListCtrl = &ctrl;
  EXPECT_GT(wide.GetWidth(), plain.GetWidth());
}

}  // namespace
