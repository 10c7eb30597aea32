/*
 * Fills an options list with editor rows and tells whether an editor is still live. insert_labels
 * makes the rows, and attach or attach_rows turns them into editor rows of the chosen kinds, with
 * the editor classes taken from one Classes value. The hook counts are shared by every user of
 * g_hooks, so they carry over until someone resets them.
 */
#include "tests/support/editor_rows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace support {

HookCounts g_hooks;
void register_list_strings() {
  static const StringTableEntry strings[] = {{2, "True"}, {3, "False"}, {4, "Property"}, {5, "Value"}};
  RegisterStringTable(strings, std::size(strings));
}

// The third field is the day of the week, 2 for Tuesday, and the day of the month, 5, comes after
// it.
const SYSTEMTIME kStoredTime{2024, 3, 2, 5, 14, 7, 9, 0};

LOGFONT serif_font() {
  LOGFONT font{};
  font.lfHeight = -12;
  std::strcpy(font.lfFaceName, "Serif");
  return font;
}

IMPLEMENT_DYNCREATE(FruitCombo, CZelmorCombo)
IMPLEMENT_DYNCREATE(EditableFruitCombo, FruitCombo)

BEGIN_MESSAGE_MAP(FruitCombo, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int FruitCombo::OnCreate(LPCREATESTRUCT cs) {
  // The base goes first, and its -1 is passed on so that the creation fails before any fruit is
  // added.
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  for (const char* fruit : {"Apple", "Banana", "Cherry"}) AddString(fruit);
  return 0;
}

void insert_labels(CZelmorCtrl& list, std::initializer_list<const char*> labels) {
  int row = 0;
  for (const char* label : labels) list.InsertItem(row++, label);
}

BOOL attach(CZelmorCtrl& list, int row, Kind kind, const Classes& c, DWORD data) {
  switch (kind) {
    case Kind::edit: return list.AttachEditBox(row, c.edit, data);
    case Kind::spin: return list.AttachSpinEdit(row, c.edit, c.spin, data);
    case Kind::combo: return list.AttachComboBox(row, c.combo, data);
    case Kind::boolean: return list.AttachComboBox(row, RUNTIME_CLASS(CZelmorBooleanCombo), data);
    case Kind::font_name: return list.AttachComboBox(row, RUNTIME_CLASS(CZelmorFontNameCombo), data);
    case Kind::file: return list.AttachFileEditBox(row, c.edit, c.button, data);
    case Kind::folder: return list.AttachFolderEditBox(row, c.edit, c.button, data);
    case Kind::colour: return list.AttachColorSelector(row, c.button, data, TRUE);
    case Kind::font: return list.AttachFontSelector(row, c.button, data);
    case Kind::date: return list.AttachDateTime(row, c.date, data);
    case Kind::time: return list.AttachDateTime(row, c.time, data);
    case Kind::address: return list.AttachIPAddress(row, c.address, data);
    case Kind::combo_button: return list.AttachOpaqueBrowser(row, c.combo, c.button, data);
    case Kind::opaque: return list.AttachOpaqueBrowser(row, c.button, nullptr, data);
  }
  return FALSE;
}

void attach_rows(CZelmorCtrl& list, std::initializer_list<RowKind> rows, const Classes& classes) {
  // EXPECT lets the later rows be attached after one fails, and the message names the row.
  for (const RowKind& r : rows) EXPECT_TRUE(attach(list, r.row, r.kind, classes)) << "row " << r.row;
}

bool editors_closed(const CZelmorCtrl& list) {
  // Both the row number and the editor pointers must be clear, so a half-finished close does not
  // pass.
  return list.m_nControlItem == -1 && !list.m_pCombo && !list.m_pEdit && !list.m_pSpin && !list.m_pButton &&
         !list.m_pDateTime && !list.m_pIPAddress;
}

}  // namespace support
