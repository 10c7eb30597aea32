// Row records: the text each typed setter writes, the kind predicates, enabling, the records'
// ownership, and finding the selected row.
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "allocation_watch.h"
#include "fixture.h"
#include "platform/gdi/gdi.h"

namespace editors_life {
namespace {

// Checks the list's row records from two sides: through the list's own setters and getters, and
// through the record pointer that a row carries as its item data. The first test runs a table of
// cases, with a new row for each, comparing value text, kind predicates and record fields. The
// tests after it insert, delete, filter and re-attach rows, then compare the pool's live count and
// the saved record addresses with those from before. A saved address may outlive its record, so
// once its row is gone it is handed to the pool as a key and not dereferenced.
CZelmorItemData* record_of(CZelmorCtrl& list, int row) {
  return reinterpret_cast<CZelmorItemData*>(list.GetItemData(row));
}

// Zeroes everything except the face name. The copy has no length check, and lfFaceName holds 32
// characters with the terminator, so a name may have at most 31.
LOGFONT font_named(const char* face) {
  LOGFONT font{};
  std::strcpy(font.lfFaceName, face);
  return font;
}

// Starts from -1, which is neither TRUE nor FALSE, so a getter that reports success without
// writing a value fails the caller's comparison.
BOOL boolean_of(CZelmorCtrl& list, int row) {
  BOOL value = -1;
  EXPECT_TRUE(list.GetItemBoolean(row, value));
  return value;
}

using RowAction = std::function<void(CZelmorCtrl&, int)>;

// Each case makes a fresh row whose value text is "before", acts on it, and checks the value
// text, which kind predicate answers TRUE (ItemTypeNone: none does) and anything else it names.
struct RowCase {
  // Serves both as the new row's label and as the trace text of a failure.
  const char* what;
  // Runs after the value text has been set to "before", so a case that expects "before" also shows
  // that attaching leaves the text alone.
  RowAction act;
  const char* text;
  // ItemTypeNone has no entry in the predicate table, so with it all the predicates must answer
  // FALSE.
  ItemType kind;
  // Left empty, it is skipped by the loop.
  RowAction check = nullptr;
};

// The cases hold lambdas that refer to this function's locals, so the table has to be used up
// before the function returns.
TEST_F(EditorsLife, TypedSettersKindsAndEnabling) {
  const COLORREF window_text = GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF grey_text = GetSysColor(COLOR_GRAYTEXT);
  auto edit_row = [](CZelmorCtrl& l, int r) { l.AttachEditBox(r, RUNTIME_CLASS(TestEdit), 0); };
  // Used bare by "colour never set": the text stays "before" while the getter gives the default
  // 0x000000FF, which is RGB(255, 0, 0) because a COLORREF keeps red in its lowest byte.
  auto colour_row = [](CZelmorCtrl& l, int r) { l.AttachColorSelector(r, RUNTIME_CLASS(TestButton), 0, TRUE); };
  auto font_row = [](CZelmorCtrl& l, int r) { l.AttachFontSelector(r, RUNTIME_CLASS(TestButton), 0); };
  auto combo_row = [](CZelmorCtrl& l, int r) { l.AttachComboBox(r, RUNTIME_CLASS(CZelmorBooleanCombo), 0); };
  // The expected value is captured by copy because the returned check runs long after this call
  // has ended.
  auto reads = [](BOOL expected) {
    return [expected](CZelmorCtrl& l, int r) { EXPECT_EQ(boolean_of(l, r), expected); };
  };
  const RowCase cases[] = {
      {"colour",
       [&](CZelmorCtrl& l, int r) {
         colour_row(l, r);
         // The COLORREF is 0x00CDAB12, yet the text puts red first: "&12ABCD".
         l.SetItemColor(r, RGB(0x12, 0xAB, 0xCD));
       },
       "&12ABCD", ItemTypeColor, [](CZelmorCtrl& l, int r) { EXPECT_EQ(l.GetItemColor(r), RGB(0x12, 0xAB, 0xCD)); }},
      {"black",
       [&](CZelmorCtrl& l, int r) {
         colour_row(l, r);
         // Zero still gives six digits, so the text keeps a fixed width.
         l.SetItemColor(r, 0);
       },
       "&000000", ItemTypeColor},
      {"colour never set", colour_row, "before", ItemTypeColor,
       [](CZelmorCtrl& l, int r) { EXPECT_EQ(l.GetItemColor(r), 0x000000FFu); }},
      {"face name",
       [&](CZelmorCtrl& l, int r) {
         font_row(l, r);
         LOGFONT f = font_named("Times New Roman");
         l.SetItemFont(r, &f);
       },
       "Times New Roman", ItemTypeFont},
      {"empty face name",
       [&](CZelmorCtrl& l, int r) {
         font_row(l, r);
         // An empty name is written like another one: it replaces "before" with an empty text.
         LOGFONT f = font_named("");
         l.SetItemFont(r, &f);
       },
       "", ItemTypeFont},
      {"boolean 5",
       [&](CZelmorCtrl& l, int r) {
         combo_row(l, r);
         // A non-zero value is normalised: 5 is written as "True" and must read back as exactly
         // TRUE, which is 1.
         EXPECT_TRUE(l.SetItemBoolean(r, 5));
       },
       "True", ItemTypeCombo, reads(TRUE)},
      {"boolean FALSE",
       [&](CZelmorCtrl& l, int r) {
         combo_row(l, r);
         l.SetItemBoolean(r, FALSE);
       },
       "False", ItemTypeCombo, reads(FALSE)},
      {"reads true",
       [&](CZelmorCtrl& l, int r) {
         combo_row(l, r);
         // Reading compares with case: "true" is not the "True" the setter writes, so it reads as
         // FALSE, though the getter still reports success.
         l.SetComboText(r, "true");
       },
       "true", ItemTypeCombo, reads(FALSE)},
      {"reads TRUE",
       [&](CZelmorCtrl& l, int r) {
         combo_row(l, r);
         l.SetComboText(r, "TRUE");
       },
       "TRUE", ItemTypeCombo, reads(FALSE)},
      {"reads empty",
       [&](CZelmorCtrl& l, int r) {
         combo_row(l, r);
         // An empty text also counts as a successful read of FALSE.
         l.SetComboText(r, "");
       },
       "", ItemTypeCombo, reads(FALSE)},
      {"date",
       [](CZelmorCtrl& l, int r) {
         l.AttachDateTime(r, RUNTIME_CLASS(CZelmorDateCtrl), 0);
         // The text shows just month, day and two-digit year; the check then proves that the
         // record keeps the time of day as well.
         l.SetItemDateTime(r, kStoredTime);
       },
       "03/05/24", ItemTypeNone,
       [](CZelmorCtrl& l, int r) {
         SYSTEMTIME back{};
         l.GetItemDateTime(r, back);
         // A bytewise comparison works because SYSTEMTIME is eight WORDs with no padding between
         // them.
         EXPECT_EQ(std::memcmp(&back, &kStoredTime, sizeof back), 0);
       }},
      {"time",
       [](CZelmorCtrl& l, int r) {
         l.AttachDateTime(r, RUNTIME_CLASS(CZelmorTimeCtrl), 0);
         l.SetItemDateTime(r, kStoredTime);
       },
       "14:07:09", ItemTypeNone},
      {"address",
       [](CZelmorCtrl& l, int r) {
         l.AttachIPAddress(r, RUNTIME_CLASS(CZelmorIPAddressCtrl), 0);
         // The highest byte comes first: 0x0A, 0x00, 0xFF, 0x07 become 10, 0, 255 and 7.
         l.SetItemIPAddress(r, 0x0A00FF07);
       },
       "10.0.255.7", ItemTypeNone, [](CZelmorCtrl& l, int r) { EXPECT_EQ(l.GetItemIPAddress(r), 0x0A00FF07u); }},
      {"opaque value",
       [](CZelmorCtrl& l, int r) {
         l.AttachOpaqueBrowser(r, RUNTIME_CLASS(TestButton), nullptr, 3);
         // Replaces the 3 given when attaching. The opaque value and the user data are one value,
         // so both getters return 99, and the text is not touched.
         l.SetItemOpaque(r, 99);
       },
       "before", ItemTypeOpaque,
       [](CZelmorCtrl& l, int r) {
         EXPECT_EQ(l.GetItemOpaque(r), 99u);
         EXPECT_EQ(l.GetItemUserData(r), 99u);
       }},
      {"colour icon flag 2", [](CZelmorCtrl& l, int r) { l.AttachColorSelector(r, RUNTIME_CLASS(TestButton), 5, 2); },
       "before", ItemTypeColor,
       [](CZelmorCtrl& l, int r) {
         EXPECT_TRUE(record_of(l, r)->m_bDrawColorForIcon);
         EXPECT_EQ(l.GetItemUserData(r), 5u);
       }},
      {"colour icon flag FALSE",
       [](CZelmorCtrl& l, int r) { l.AttachColorSelector(r, RUNTIME_CLASS(TestButton), 0, FALSE); }, "before",
       ItemTypeColor, [](CZelmorCtrl& l, int r) { EXPECT_FALSE(record_of(l, r)->m_bDrawColorForIcon); }},
      {"edit", edit_row, "before", ItemTypeEdit},
      {"spin edit is no edit box",
       [](CZelmorCtrl& l, int r) { l.AttachSpinEdit(r, RUNTIME_CLASS(TestEdit), RUNTIME_CLASS(TestSpin), 0); },
       "before", ItemTypeNone,
       [](CZelmorCtrl& l, int r) {
         // The order of the two classes matters: the edit is the first and its partner the second.
         // Having an edit class first does not make the row an edit box.
         EXPECT_EQ(record_of(l, r)->m_pRuntimeClass1, RUNTIME_CLASS(TestEdit));
         EXPECT_EQ(record_of(l, r)->m_pRuntimeClass2, RUNTIME_CLASS(TestSpin));
       }},
      {"file edit",
       [](CZelmorCtrl& l, int r) { l.AttachFileEditBox(r, RUNTIME_CLASS(TestEdit), RUNTIME_CLASS(TestButton), 0); },
       "before", ItemTypeFileEdit},
      {"folder edit is no file edit",
       [](CZelmorCtrl& l, int r) { l.AttachFolderEditBox(r, RUNTIME_CLASS(TestEdit), RUNTIME_CLASS(TestButton), 0); },
       "before", ItemTypeFolderEdit,
       [](CZelmorCtrl& l, int r) { EXPECT_EQ(record_of(l, r)->m_pRuntimeClass2, RUNTIME_CLASS(TestButton)); }},
      {"boolean combo is a combo box", combo_row, "before", ItemTypeCombo},
      {"disabled",
       [&](CZelmorCtrl& l, int r) {
         edit_row(l, r);
         // Distinct background colours are set beforehand to show that disabling changes the text
         // colours alone.
         record_of(l, r)->m_LabelBackColor = RGB(1, 2, 3);
         record_of(l, r)->m_ValueBackColor = RGB(4, 5, 6);
         EXPECT_TRUE(l.SetItemEnabled(r, FALSE));
       },
       "before", ItemTypeEdit,
       [&](CZelmorCtrl& l, int r) {
         CZelmorItemData* record = record_of(l, r);
         EXPECT_EQ(record->m_LabelTextColor, grey_text);
         EXPECT_EQ(record->m_ValueTextColor, grey_text);
         EXPECT_EQ(record->m_LabelBackColor, RGB(1, 2, 3));
         EXPECT_EQ(record->m_ValueBackColor, RGB(4, 5, 6));
         // Starts as the opposite of the expected answer, so the getter must really write it.
         BOOL enabled = TRUE;
         EXPECT_TRUE(l.GetItemEnabled(r, enabled));
         EXPECT_FALSE(enabled);
         // A disabled row refuses to open editors, and the list goes on reporting no row under
         // edit.
         EXPECT_FALSE(l.CreateEditors(r));
         EXPECT_EQ(l.m_nControlItem, -1);
       }},
      {"enabled again",
       [&](CZelmorCtrl& l, int r) {
         edit_row(l, r);
         // Custom text colours do not survive a round trip: disabling overwrites them with grey,
         // and enabling sets the system window text colour instead of bringing them back.
         record_of(l, r)->m_LabelTextColor = RGB(200, 0, 0);
         record_of(l, r)->m_ValueTextColor = RGB(0, 200, 0);
         l.SetItemEnabled(r, FALSE);
         EXPECT_TRUE(l.SetItemEnabled(r, TRUE));
       },
       "before", ItemTypeEdit,
       [&](CZelmorCtrl& l, int r) {
         EXPECT_EQ(record_of(l, r)->m_LabelTextColor, window_text);
         EXPECT_EQ(record_of(l, r)->m_ValueTextColor, window_text);
         BOOL enabled = FALSE;
         EXPECT_TRUE(l.GetItemEnabled(r, enabled));
         EXPECT_TRUE(enabled);
       }},
      {"no record", [](CZelmorCtrl&, int) {}, "before", ItemTypeNone,
       [](CZelmorCtrl& l, int r) {
         EXPECT_FALSE(l.SetItemEnabled(r, FALSE));
         // 7 is a marker: on a row without a record the getter fails and must leave the caller's
         // variable as it was.
         BOOL enabled = 7;
         EXPECT_FALSE(l.GetItemEnabled(r, enabled));
         EXPECT_EQ(enabled, 7);
         EXPECT_FALSE(l.CreateEditors(r));
       }},
  };
  using Predicate = BOOL (CZelmorCtrl::*)(int);
  // Spin, date, time and address rows have no predicate here, which is why their cases expect
  // ItemTypeNone.
  const std::map<ItemType, Predicate> predicates = {
      {ItemTypeOpaque, &CZelmorCtrl::IsOpaqueBrowser},
      {ItemTypeFileEdit, &CZelmorCtrl::IsFileEditBox},
      {ItemTypeFolderEdit, &CZelmorCtrl::IsFolderEditBox},
      {ItemTypeColor, &CZelmorCtrl::IsColorSelector},
      {ItemTypeFont, &CZelmorCtrl::IsFontSelector},
      {ItemTypeCombo, &CZelmorCtrl::IsComboBox},
      {ItemTypeEdit, &CZelmorCtrl::IsEditBox},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Appending keeps the indices of the rows already there; the new rows stay in the list until
    // the test ends.
    int row = list_.InsertItem(list_.GetItemCount(), c.what);
    list_.SetItemText(row, 1, "before");
    c.act(list_, row);
    EXPECT_STREQ(list_.GetItemText(row, 1), c.text);
    for (const auto& [kind, is_kind] : predicates) {
      // Compared with exactly TRUE or FALSE, so a predicate returning some other non-zero value
      // would fail.
      EXPECT_EQ((list_.*is_kind)(row), kind == c.kind ? TRUE : FALSE) << "predicate of kind " << kind;
    }
    if (c.check) c.check(list_, row);
  }
}

TEST_F(EditorsLife, RecordsGoWithTheirRows) {
  // A reference, so later calls see the pool as it is then and not as it was here.
  const ZelmorRecordPool& pool = list_.records();
  const CZelmorItemData* records[kRowCount];
  std::size_t with_record = 0;
  for (int i = 0; i < kRowCount; ++i) {
    records[i] = record_of(list_, i);
    if (records[i]) ++with_record;
  }
  ASSERT_EQ(records[kPlainRow], nullptr);
  ASSERT_EQ(pool.live(), with_record);
  // The rows below move up by one now, so the loop goes by the saved pointers and their old
  // indices instead of asking the list again.
  ASSERT_TRUE(list_.DeleteItem(kSpinRow));
  for (int i = 0; i < kRowCount; ++i) {
    if (records[i]) {
      EXPECT_EQ(pool.is_live(records[i]), i != kSpinRow) << "row " << i;
    }
  }
  EXPECT_EQ(pool.live(), with_record - 1);

  ASSERT_TRUE(list_.DeleteAllItems());
  EXPECT_EQ(pool.live(), 0u);
  // The array includes the null of the plain row, so the pool must also answer FALSE for a null
  // pointer.
  for (const CZelmorItemData* record : records) EXPECT_FALSE(pool.is_live(record));
}

// A record the program made itself and stored as a row's item data is deleted with the row.
TEST_F(EditorsLife, ARecordMadeWithNewGoesWithItsRowToo) {
  const int row = list_.InsertItem(list_.GetItemCount(), "Own");
  auto* own = new CZelmorItemData;
  ASSERT_TRUE(list_.SetItemData(row, reinterpret_cast<DWORD_PTR>(own)));
  // Counted after the row has taken the record, so an equal count afterwards means that deleting
  // it took nothing from the pool.
  const std::size_t live = list_.records().live();
  // Set up just before the deletion, so that the frees it reports come from that step.
  AllocationWatch watch;
  watch.watch(own);
  ASSERT_TRUE(list_.DeleteItem(row));
  EXPECT_EQ(watch.freed(), std::set<const void*>{own});
  EXPECT_EQ(list_.records().live(), live);
}

// Records freed and made in turn take each other's places; every live one keeps its fields.
TEST_F(EditorsLife, RecordsOfLiveRowsStayPutWhileOthersComeAndGo) {
  list_.DeleteAllItems();
  for (int i = 0; i < 100; ++i) {
    int row = list_.InsertItem(i, "row");
    ASSERT_TRUE(list_.AttachEditBox(row, RUNTIME_CLASS(TestEdit), static_cast<DWORD>(i)));
  }
  std::vector<const CZelmorItemData*> kept;
  for (int round = 0; round < 3; ++round) {
    // Goes from the bottom up, so a deletion does not shift the rows still to be visited. With 60
    // added in each round, the row count runs 100, 110, 115, 117.
    for (int row = list_.GetItemCount() - 1; row >= 0; row -= 2) list_.DeleteItem(row);
    for (int i = 0; i < 60; ++i) {
      // The remainder lies between 0 and the current count, a valid place to insert, and mixes new
      // rows with old. In the first round i = 25 gives 50 % 76 = 50, and i = 59 wraps round: 118 %
      // 110 = 8.
      int row = list_.InsertItem(i * 2 % (list_.GetItemCount() + 1), "row");
      // The values start at 1000, 2000 and 3000 in turn, apart from the 0 to 99 of the first rows.
      ASSERT_TRUE(list_.AttachEditBox(row, RUNTIME_CLASS(TestEdit), static_cast<DWORD>(1000 * (round + 1) + i)));
    }
  }
  std::set<const CZelmorItemData*> distinct;
  for (int row = 0; row < list_.GetItemCount(); ++row) {
    const CZelmorItemData* record = record_of(list_, row);
    ASSERT_NE(record, nullptr);
    // The insertion fails if the address is already in the set, that is, if a record was handed
    // out twice.
    EXPECT_TRUE(distinct.insert(record).second) << "two rows share a record";
    EXPECT_TRUE(list_.records().is_live(record));
    EXPECT_EQ(record->m_Type, ItemTypeEdit);
    EXPECT_EQ(list_.GetItemUserData(row), record->m_dwItemData);
  }
  // One live record per row, so the deleted rows left none behind.
  EXPECT_EQ(list_.records().live(), static_cast<std::size_t>(list_.GetItemCount()));
}

TEST_F(EditorsLife, AttachingToNoRowKeepsNothing) {
  const int count = list_.GetItemCount();
  const std::size_t records = list_.records().live();
  // One index below the first row, the one just past the last, and one well beyond it.
  for (int row : {-1, count, count + 5}) {
    SCOPED_TRACE(row);
    AllocationWatch watch;
    EXPECT_FALSE(list_.AttachComboBox(row, RUNTIME_CLASS(TestCombo), 1));
    EXPECT_FALSE(list_.AttachFolderEditBox(row, RUNTIME_CLASS(TestEdit), RUNTIME_CLASS(TestButton), 1));
    EXPECT_FALSE(list_.AttachColorSelector(row, RUNTIME_CLASS(TestButton), 1, TRUE));
    EXPECT_FALSE(list_.AttachIPAddress(row, RUNTIME_CLASS(TestIP), 1));
    // A refused attach must give back whatever it allocated on the way, both in the pool and
    // outside it.
    EXPECT_EQ(watch.live(), 0u);
    EXPECT_EQ(list_.records().live(), records);
  }
  EXPECT_EQ(list_.GetItemCount(), count);
}

// Also for the row inserted last, which was given its first record straight after.
TEST_F(EditorsLife, AttachingAgainReplacesTheRecord) {
  const ZelmorRecordPool& pool = list_.records();
  const int fresh = list_.InsertItem(list_.GetItemCount(), "Fresh");
  ASSERT_TRUE(list_.AttachColorSelector(fresh, RUNTIME_CLASS(TestButton), 1, TRUE));
  // The cast gives both elements the type int, which the braced list needs to have its type
  // deduced.
  for (int row : {static_cast<int>(kColourRow), fresh}) {
    SCOPED_TRACE(row);
    const std::size_t live = pool.live();
    const CZelmorItemData* earlier = record_of(list_, row);
    ASSERT_TRUE(pool.is_live(earlier));
    ASSERT_TRUE(list_.AttachEditBox(row, RUNTIME_CLASS(TestEdit), 8));
    // Holds only if the new record sits at a different address, so the old one's place must not be
    // reused during the replacement.
    EXPECT_FALSE(pool.is_live(earlier));
    const CZelmorItemData* now = record_of(list_, row);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->m_Type, ItemTypeEdit);
    EXPECT_EQ(now->m_Color, 0x000000FFu);  // a fresh record, with its defaults
    EXPECT_EQ(now->m_dwItemData, 8u);
    // One record came and one went; a higher count would mean that the old one had leaked.
    EXPECT_EQ(pool.live(), live);
    EXPECT_TRUE(list_.IsEditBox(row));
    EXPECT_FALSE(list_.IsColorSelector(row));
  }
}

// A row inserted bare takes its first record without a look for an earlier one; once rows
// were deleted or given anew, its index may hold a row with a record, which attaching replaces.
TEST_F(EditorsLife, AttachingAtTheIndexOfARowInsertedBareAfterRowsMoved) {
  const struct {
    const char* what;
    std::function<void(CZelmorCtrl&)> move_rows;
  } cases[] = {
      {"a row before it deleted", [](CZelmorCtrl& list) { list.DeleteItem(kEditRow); }},
      {"the row itself deleted", [](CZelmorCtrl& list) { list.DeleteItem(kComboRow); }},
      {"the rows filtered", [](CZelmorCtrl& list) { list.SetFilterText("o"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case moved the rows, so each starts again from the full set.
    make_rows();
    // The bare row takes index 1 and pushes the combo row to 2. Deleting row 0 or the bare row
    // itself then brings the combo row, with its record, back to index 1.
    const int bare = list_.InsertItem(kComboRow, "Bare");
    ASSERT_EQ(bare, kComboRow);
    c.move_rows(list_);
    // Proves that the case has set up what it is meant to: without a record here, the attach below
    // would have nothing to replace.
    CZelmorItemData* earlier = record_of(list_, bare);
    ASSERT_NE(earlier, nullptr) << "the index holds a row with a record now";
    const std::size_t live = list_.records().live();
    ASSERT_TRUE(list_.AttachEditBox(bare, RUNTIME_CLASS(TestEdit), 5));
    EXPECT_FALSE(list_.records().is_live(earlier));
    // Had the list still taken this row for a bare one, the earlier record would stay live and the
    // count would rise by one.
    EXPECT_EQ(list_.records().live(), live);
    EXPECT_EQ(list_.GetItemUserData(bare), 5u);
  }
}

TEST_F(EditorsLife, SelectedItemIsTheLowestSelectedRow) {
  EXPECT_EQ(list_.GetSelectedItem(), -1);
  // The higher row is selected first, so an answer of 2 shows that position decides and not the
  // order of selection.
  list_.SetItemSelected(5, TRUE);
  list_.SetItemSelected(2, TRUE);
  EXPECT_EQ(list_.GetSelectedItem(), 2);
  list_.SetItemSelected(2, FALSE);
  EXPECT_EQ(list_.GetSelectedItem(), 5);
  list_.SetItemSelected(5, FALSE);
  EXPECT_EQ(list_.GetSelectedItem(), -1);
}

}  // namespace
}  // namespace editors_life
