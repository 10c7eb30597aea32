// What the tests of the options list and its editors fill their rows with: the editor classes,
// the stored date, the stored font, a combo of fruit, the count of commit hooks their own editor
// classes keep, and the check that no editor is live.
#pragma once

#include <initializer_list>

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "editors/zelmor_spin.h"

namespace support {

// How often each commit hook ran since the fixture was set up.
struct HookCounts {
  int edit = 0;
  int combo = 0;
  int date = 0;
  int ip = 0;
  int button = 0;
  int edit_row = -1;      // the m_nItem of the edit whose hook ran last
  int edits_deleted = 0;  // edit editors deleted, for the fixtures whose edits count it
  int total() const { return edit + combo + date + ip + button; }
};
extern HookCounts g_hooks;

// The texts the list and its boolean rows read from the program's string table ("True",
// "False", "Property", "Value"), for the fixtures that do without the demonstration's resources.
void register_list_strings();

// 2024-03-05 (a Tuesday) 14:07:09.
extern const SYSTEMTIME kStoredTime;

// "Serif", 12 pixels high.
LOGFONT serif_font();

// A drop-down list of "Apple", "Banana" and "Cherry".
class FruitCombo : public CZelmorCombo {
  DECLARE_DYNCREATE(FruitCombo)

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

// The same fruit in an editable combo.
class EditableFruitCombo : public FruitCombo {
  DECLARE_DYNCREATE(EditableFruitCombo)
 public:
  DWORD GetWindowStyle() override { return WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN; }
};

// The kinds of editor row. A combo with a button is an opaque browser of the two; an opaque row
// is a button alone.
enum class Kind {
  edit,
  spin,
  combo,
  boolean,
  font_name,
  file,
  folder,
  colour,
  font,
  date,
  time,
  address,
  combo_button,
  opaque
};

// The editor classes a fixture's rows are made of: the library's own unless the fixture names
// its own. The boolean and font name rows always use the library's combos.
struct Classes {
  CRuntimeClass* edit = RUNTIME_CLASS(CZelmorEdit);
  CRuntimeClass* combo = RUNTIME_CLASS(CZelmorCombo);
  CRuntimeClass* spin = RUNTIME_CLASS(CZelmorSpinCtrl);
  CRuntimeClass* button = RUNTIME_CLASS(CZelmorBrowseButton);
  CRuntimeClass* date = RUNTIME_CLASS(CZelmorDateCtrl);
  CRuntimeClass* time = RUNTIME_CLASS(CZelmorTimeCtrl);
  CRuntimeClass* address = RUNTIME_CLASS(CZelmorIPAddressCtrl);
};

// Inserts a row for each label, in order, from row 0 on.
void insert_labels(CZelmorCtrl& list, std::initializer_list<const char*> labels);

// Makes the row an editor row of the kind with the row data given (a colour row draws its
// colour in the icon column).
BOOL attach(CZelmorCtrl& list, int row, Kind kind, const Classes& classes = {}, DWORD data = 0);

struct RowKind {
  int row;
  Kind kind;
};
// The same for several rows, with no row data; fails the test where a row could not be made.
void attach_rows(CZelmorCtrl& list, std::initializer_list<RowKind> rows, const Classes& classes = {});

// No editor of the list is live: no row is edited and no editor object is held.
bool editors_closed(const CZelmorCtrl& list);

}  // namespace support
