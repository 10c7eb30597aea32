// Exchanging option rows with variables: each kind's loading and saving direction, the number
// form's reading of a text, and the answers for an id or a row that is not there.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>

#include "control/zelmor_ddx.h"
#include "demo/res/resources.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "platform/controls/controls.h"
#include "platform/host/headless/headless_host.h"
#include "platform/nls/nls.h"
#include "tests/support/editor_rows.h"
#include "tests/support/plain_window.h"

namespace {

// The ids the exchange functions look their list up by. make_list gives the first three to child
// windows; no window is created with kMissingId.
constexpr int kListId = 1011;
constexpr int kPlainListId = 1012;  // a list view attached to a plain CListCtrl
constexpr int kBareListId = 1013;   // a list view without any window object
constexpr int kMissingId = 4242;

// One row for each editor kind, in the order SetUp attaches them. kRowCount must stay last: it is
// the number of rows inserted and also the first index that is no row, which the last test relies
// on.
enum Row {
  kEditRow,
  kComboRow,
  kFileRow,
  kFolderRow,
  kColourRow,
  kFontRow,
  kBooleanRow,
  kDateRow,
  kTimeRow,
  kAddressRow,
  kRowCount
};

// A window whose exchange runs whatever the test hands it.
class ExchangeWindow : public CWnd {
 public:
  // Left empty, an exchange does nothing, so an UpdateData outside DdxTest::exchange touches no
  // variable.
  std::function<void(CDataExchange*)> exchange;
  void DoDataExchange(CDataExchange* dx) override {
    if (exchange) exchange(dx);
  }
};

// Builds one parent window with three child lists: the options list with a row for each kind, and
// two plain lists whose ids must not be taken for it. Each test then goes through exchange, which
// drives the DDX functions by way of UpdateData as a dialog would.
class DdxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    register_demo_resources();
    InitCommonControls();
    HWND top = support::make_plain_window(400, 400);
    ASSERT_NE(top, nullptr);
    // The parent has to be attached before the first make_list call, which takes window_.m_hWnd as
    // the parent of the new list.
    ASSERT_TRUE(window_.SubclassWindow(top));
    ASSERT_TRUE(list_.SubclassWindow(make_list(kListId, 0)));
    ASSERT_TRUE(plain_.SubclassWindow(make_list(kPlainListId, 200)));
    bare_ = make_list(kBareListId, 300);
    // The rows must exist before editors are attached to them by index. Column 1 stays empty,
    // which the last test uses as its sign that nothing was written.
    for (int i = 0; i < kRowCount; ++i) list_.InsertItem(i, "row");
    using support::Kind;
    support::attach_rows(list_, {{kEditRow, Kind::edit},
                                 {kComboRow, Kind::combo},
                                 {kFileRow, Kind::file},
                                 {kFolderRow, Kind::folder},
                                 {kColourRow, Kind::colour},
                                 {kFontRow, Kind::font},
                                 {kBooleanRow, Kind::boolean},
                                 {kDateRow, Kind::date},
                                 {kTimeRow, Kind::time},
                                 {kAddressRow, Kind::address}});
    // Each plain list gets a row 0, so when an exchange with its id and row 0 changes nothing, the
    // reason is the kind of list and not a missing row.
    for (HWND other : {plain_.m_hWnd, bare_}) {
      LVITEM row{};
      row.mask = LVIF_TEXT;
      // LVITEM wants a writable char pointer, but an insert only reads the text, so casting the
      // const away from the literal does no harm.
      row.pszText = const_cast<char*>("other");
      ::SendMessage(other, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&row));
    }
    session_.host().pump();
  }
  void TearDown() override {
    // Destroying the parent takes the child lists with it while their CWnd objects are still
    // alive. The check covers a SetUp that stopped before window_ was attached.
    if (window_.GetSafeHwnd()) window_.DestroyWindow();
  }
  HWND make_list(int id, int x) {
    // For a child window the menu argument carries the control id, which is how a lookup by id on
    // the parent finds the list.
    HWND list = CreateWindowEx(0, "SysListView32", "", LVS_REPORT | WS_VISIBLE | WS_CHILD, x, 0, 100, 300,
                               window_.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    // The plain lists get the two columns the options list makes for itself.
    for (int column = 0; column < 2 && id != kListId; ++column) {
      LVCOLUMN c{};
      c.mask = LVCF_WIDTH;
      c.cx = 50;
      ::SendMessage(list, LVM_INSERTCOLUMN, column, reinterpret_cast<LPARAM>(&c));
    }
    return list;
  }
  // Runs one exchange call through UpdateData, which answers FALSE only when the exchange failed.
  void exchange(BOOL save, const std::function<void(CDataExchange*)>& call) {
    window_.exchange = call;
    EXPECT_TRUE(window_.UpdateData(save));
    // The callback captures the test's locals by reference, so it must not stay behind once they
    // can go out of scope.
    window_.exchange = nullptr;
  }
  // Column 0 holds the label "row" and column 1 the value, which is the text the exchange
  // functions load and save.
  CString value_text(int row) { return list_.GetItemText(row, 1); }

  // Declared first, so it is constructed before the window objects and destroyed after them.
  zelmor::HeadlessSession session_;
  ExchangeWindow window_;
  CZelmorCtrl list_;
  CListCtrl plain_;
  HWND bare_ = nullptr;
};

using TextExchange = void (*)(CDataExchange*, int, int, CString&);

// One variable goes through load, save and save of an empty text. The row's text is changed before
// each save, so a save that leaves the variable alone fails.
TEST_F(DdxTest, TextFormsWriteAndReadTheValueText) {
  struct Case {
    const char* name;
    TextExchange ddx;
    int row;
  };
  // DDX_ZelmorEdit also has an int form, so its address needs the cast to choose the CString one;
  // the other three convert without it.
  const Case cases[] = {
      {"edit", static_cast<TextExchange>(&DDX_ZelmorEdit), kEditRow},
      {"combo", &DDX_ZelmorCombo, kComboRow},
      {"file", &DDX_ZelmorFileEdit, kFileRow},
      {"folder", &DDX_ZelmorFolderEdit, kFolderRow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString value = "loaded text";
    exchange(FALSE, [&](CDataExchange* dx) { c.ddx(dx, kListId, c.row, value); });
    EXPECT_EQ(value_text(c.row), "loaded text");
    // The spaces at both ends and the comma would show any trimming or splitting on the way back.
    list_.SetItemText(c.row, 1, " typed, kept as is ");
    exchange(TRUE, [&](CDataExchange* dx) { c.ddx(dx, kListId, c.row, value); });
    EXPECT_EQ(value, " typed, kept as is ");
    list_.SetItemText(c.row, 1, "");
    exchange(TRUE, [&](CDataExchange* dx) { c.ddx(dx, kListId, c.row, value); });
    EXPECT_EQ(value, "");
  }
}

TEST_F(DdxTest, NumberFormWritesDecimalAndReadsTheLeadingNumber) {
  struct Load {
    int value;
    const char* text;
  };
  // INT_MIN is included because its magnitude does not fit in an int, so a conversion that negates
  // first would go wrong on it.
  for (Load c : {Load{-5, "-5"}, Load{0, "0"}, Load{42, "42"}, Load{INT_MIN, "-2147483648"}}) {
    SCOPED_TRACE(c.text);
    int value = c.value;
    exchange(FALSE, [&](CDataExchange* dx) { DDX_ZelmorEdit(dx, kListId, kEditRow, value); });
    EXPECT_EQ(value_text(kEditRow), c.text);
  }
  struct Save {
    const char* text;
    int value;
  };
  // Leading blanks and one sign are accepted, then digits up to the first other character: "4 2"
  // gives 4, and "- 7" gives 0 because no digit follows the sign directly. A number beyond the int
  // range stops at the nearest limit.
  const Save saves[] = {
      {"42abc", 42},
      {"abc", 0},
      {"  -7", -7},
      {"", 0},
      {"+12", 12},
      {"0042", 42},
      {"4 2", 4},
      {"- 7", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const Save& c : saves) {
    SCOPED_TRACE(c.text);
    list_.SetItemText(kEditRow, 1, c.text);
    // None of the expected results is 12345, so a save that writes nothing fails even where 0 is
    // expected.
    int value = 12345;
    exchange(TRUE, [&](CDataExchange* dx) { DDX_ZelmorEdit(dx, kListId, kEditRow, value); });
    EXPECT_EQ(value, c.value);
    // The text form of the same row reads the whole text.
    CString text;
    exchange(TRUE, [&](CDataExchange* dx) { DDX_ZelmorEdit(dx, kListId, kEditRow, text); });
    EXPECT_EQ(text, c.text);
  }
}

TEST_F(DdxTest, BooleanIsTheExactTrueText) {
  struct Load {
    BOOL value;
    const char* text;
  };
  // Anything but zero loads as "True", so 5 and -1 do too; the number itself is not kept in the
  // text.
  for (Load c : {Load{TRUE, "True"}, Load{FALSE, "False"}, Load{5, "True"}, Load{-1, "True"}}) {
    SCOPED_TRACE(c.value);
    BOOL value = c.value;
    exchange(FALSE, [&](CDataExchange* dx) { DDX_ZelmorBoolean(dx, kListId, kBooleanRow, value); });
    EXPECT_EQ(value_text(kBooleanRow), c.text);
  }
  struct Save {
    const char* text;
    BOOL value;
  };
  // Saving compares the whole text, case and spaces included: "true" and "True " both give FALSE.
  for (Save c : {Save{"True", TRUE}, Save{"true", FALSE}, Save{"TRUE", FALSE}, Save{"True ", FALSE}, Save{"", FALSE},
                 Save{"False", FALSE}, Save{"1", FALSE}}) {
    SCOPED_TRACE(c.text);
    list_.SetItemText(kBooleanRow, 1, c.text);
    BOOL value = c.value ? FALSE : 7;  // anything but the answer
    exchange(TRUE, [&](CDataExchange* dx) { DDX_ZelmorBoolean(dx, kListId, kBooleanRow, value); });
    EXPECT_EQ(value, c.value);
  }
}

// The typed kinds: loading shows the value's text at once; saving reads the stored value, not
// the text, which a caller may have overwritten.
TEST_F(DdxTest, ColourAndAddressLoadTheirTextAndSaveTheStoredValue) {
  struct Colour {
    COLORREF value;
    const char* text;
  };
  // A COLORREF keeps red in its lowest byte, so RGB(0x12, 0xAB, 0xCD) is the number 0x00CDAB12,
  // while the text puts red first. Three different parts make a swapped order visible.
  for (Colour c : {Colour{RGB(0x12, 0xAB, 0xCD), "&12ABCD"}, Colour{0, "&000000"}, Colour{RGB(255, 0, 0), "&FF0000"}}) {
    SCOPED_TRACE(c.text);
    COLORREF value = c.value;
    exchange(FALSE, [&](CDataExchange* dx) { DDX_ZelmorColor(dx, kListId, kColourRow, value); });
    EXPECT_EQ(value_text(kColourRow), c.text);
    // White is a well-formed colour text, so a save that parsed the text would return 0x00FFFFFF
    // instead of the stored colour.
    list_.SetItemText(kColourRow, 1, "&FFFFFF");
    value = 0x00123456;
    exchange(TRUE, [&](CDataExchange* dx) { DDX_ZelmorColor(dx, kListId, kColourRow, value); });
    EXPECT_EQ(value, c.value);
  }
  struct Address {
    DWORD value;
    const char* text;
  };
  // The highest byte is the first part of the address: 0x01020304 shows as 1.2.3.4. All zeros and
  // all ones are ordinary values here, not signs of an empty row.
  for (Address c : {Address{0x01020304, "1.2.3.4"}, Address{0, "0.0.0.0"}, Address{0xFFFFFFFF, "255.255.255.255"}}) {
    SCOPED_TRACE(c.text);
    DWORD value = c.value;
    exchange(FALSE, [&](CDataExchange* dx) { DDX_ZelmorIPAddress(dx, kListId, kAddressRow, value); });
    EXPECT_EQ(value_text(kAddressRow), c.text);
    list_.SetItemText(kAddressRow, 1, "9.9.9.9");
    value = 0x09090909;
    exchange(TRUE, [&](CDataExchange* dx) { DDX_ZelmorIPAddress(dx, kListId, kAddressRow, value); });
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(DdxTest, FontTravelsWhole) {
  LOGFONT font{};
  auto* bytes = reinterpret_cast<unsigned char*>(&font);
  // The bytes run 1, 8, 15 and so on, a pattern in which a dropped or shifted byte shows up in the
  // final comparison.
  for (size_t i = 0; i < sizeof font; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  std::strcpy(font.lfFaceName, "Times New Roman");
  // "Times New Roman" is 15 characters and its terminator takes index 15, so the filling starts at
  // 16 and leaves the name intact.
  std::memset(font.lfFaceName + 16, 'x', LF_FACESIZE - 16);  // bytes after the terminator travel too
  LOGFONT loaded = font;
  exchange(FALSE, [&](CDataExchange* dx) { DDX_ZelmorFont(dx, kListId, kFontRow, loaded); });
  EXPECT_EQ(value_text(kFontRow), "Times New Roman");
  // A different face name in the text shows that saving does not rebuild the font from what the
  // row displays.
  list_.SetItemText(kFontRow, 1, "Courier");
  LOGFONT saved{};
  exchange(TRUE, [&](CDataExchange* dx) { DDX_ZelmorFont(dx, kListId, kFontRow, saved); });
  EXPECT_EQ(std::memcmp(&saved, &font, sizeof font), 0);
}

TEST_F(DdxTest, DateAndTimeShowTheirDisplayFormAndTravelWhole) {
  const SYSTEMTIME when{2024, 3, 2, 5, 14, 7, 9, 321};
  char date[64] = {};
  char time[64] = {};
  // The expected texts come from the system's own formatting for the user's locale, so the test
  // does not depend on the machine's regional settings.
  ASSERT_GT(GetDateFormat(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, date, sizeof date), 0);
  ASSERT_GT(GetTimeFormat(LOCALE_USER_DEFAULT, 0, &when, nullptr, time, sizeof time), 0);
  // If the two texts were equal, a row showing the wrong one of them would go unnoticed.
  ASSERT_STRNE(date, time);
  struct Case {
    int row;
    const char* text;
  };
  for (Case c : {Case{kDateRow, date}, Case{kTimeRow, time}}) {
    SCOPED_TRACE(c.text);
    SYSTEMTIME value = when;
    exchange(FALSE, [&](CDataExchange* dx) { DDX_ZelmorDateTime(dx, kListId, c.row, value); });
    EXPECT_EQ(value_text(c.row), c.text);
    SYSTEMTIME saved{};
    // Each row displays only half of the value, yet all of it must come back: the time from the
    // date row, the date from the time row, and the milliseconds that neither text shows.
    exchange(TRUE, [&](CDataExchange* dx) { DDX_ZelmorDateTime(dx, kListId, c.row, saved); });
    EXPECT_EQ(std::memcmp(&saved, &when, sizeof when), 0);
  }
}

// Every function, called with an id that is no options list or a row index that is no row:
// the exchange still succeeds, nothing is written anywhere, and saving gives the answers the
// header promises.
TEST_F(DdxTest, AnIdOrRowThatIsNotThereChangesNothing) {
  // Apart from the zeroed font, the starting values differ from the empty answers "", 0 and FALSE,
  // so a variable that was written can be told from one left alone. The boolean is 3 so that even
  // a change to TRUE would show.
  struct Variables {
    CString text = "kept";
    int number = 77;
    COLORREF colour = 0x00ABCDEF;
    LOGFONT font{};
    BOOL boolean = 3;
    SYSTEMTIME when{2001, 2, 0, 3, 4, 5, 6, 7};
    DWORD address = 0x0A0B0C0D;
  };
  auto all = [](CDataExchange* dx, int id, int row, Variables& v) {
    DDX_ZelmorEdit(dx, id, row, v.text);
    DDX_ZelmorEdit(dx, id, row, v.number);
    DDX_ZelmorCombo(dx, id, row, v.text);
    DDX_ZelmorFileEdit(dx, id, row, v.text);
    DDX_ZelmorFolderEdit(dx, id, row, v.text);
    DDX_ZelmorColor(dx, id, row, v.colour);
    DDX_ZelmorFont(dx, id, row, v.font);
    DDX_ZelmorBoolean(dx, id, row, v.boolean);
    DDX_ZelmorDateTime(dx, id, row, v.when);
    DDX_ZelmorIPAddress(dx, id, row, v.address);
  };
  const Variables initial;
  auto unchanged = [&](const Variables& v) {
    EXPECT_EQ(v.text, initial.text);
    EXPECT_EQ(v.number, initial.number);
    EXPECT_EQ(v.colour, initial.colour);
    // The structures have no equality operator, so they are compared byte by byte.
    EXPECT_EQ(std::memcmp(&v.font, &initial.font, sizeof v.font), 0);
    EXPECT_EQ(v.boolean, initial.boolean);
    EXPECT_EQ(std::memcmp(&v.when, &initial.when, sizeof v.when), 0);
    EXPECT_EQ(v.address, initial.address);
  };
  // Ids that name no options list: the variables and every list are left as they were.
  for (int id : {kMissingId, kPlainListId, kBareListId}) {
    SCOPED_TRACE(id);
    for (BOOL save : {TRUE, FALSE}) {
      // Fresh variables for each direction keep a failure in one from spilling into the other.
      Variables v;
      exchange(save, [&](CDataExchange* dx) { all(dx, id, 0, v); });
      unchanged(v);
    }
    EXPECT_EQ(plain_.GetItemText(0, 1), "");
    // The bare list has no window object to ask, so its row count is read by message; 1 is the
    // single row SetUp gave it.
    EXPECT_EQ(::SendMessage(bare_, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(value_text(kEditRow), "");
  }
  // Rows that are not there: loading writes nowhere; saving reads empty, 0 and FALSE, and the
  // font and date forms leave their variable alone.
  for (int row : {-1, int{kRowCount}, 1000}) {
    SCOPED_TRACE(row);
    Variables v;
    exchange(FALSE, [&](CDataExchange* dx) { all(dx, kListId, row, v); });
    unchanged(v);
    EXPECT_EQ(list_.GetItemCount(), kRowCount);
    for (int i = 0; i < kRowCount; ++i) EXPECT_EQ(value_text(i), "") << "row " << i;
    // The same variables go on from the load, still holding their starting values, so the empty
    // answers checked below can only come from this save.
    exchange(TRUE, [&](CDataExchange* dx) { all(dx, kListId, row, v); });
    EXPECT_EQ(v.text, "");
    EXPECT_EQ(v.number, 0);
    EXPECT_EQ(v.colour, 0u);
    EXPECT_EQ(std::memcmp(&v.font, &initial.font, sizeof v.font), 0);
    EXPECT_EQ(v.boolean, FALSE);
    EXPECT_EQ(std::memcmp(&v.when, &initial.when, sizeof v.when), 0);
    EXPECT_EQ(v.address, 0u);
  }
}

}  // namespace
