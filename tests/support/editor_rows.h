// What the tests of the options list and its editors fill their rows with: the editor classes,
// the stored date, the stored font, a combo of fruit, the count of commit hooks their own editor
// classes keep, and the check that no editor is live.
#pragma once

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
  int edit_row = -1;  // the m_nItem of the edit whose hook ran last
  int total() const { return edit + combo + date + ip + button; }
};
extern HookCounts g_hooks;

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

// No editor of the list is live: no row is edited and no editor object is held.
bool editors_closed(const CZelmorCtrl& list);

}  // namespace support
