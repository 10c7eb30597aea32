#include "tests/support/editor_rows.h"

#include <cstring>

namespace support {

HookCounts g_hooks;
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
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  for (const char* fruit : {"Apple", "Banana", "Cherry"}) AddString(fruit);
  return 0;
}

bool editors_closed(const CZelmorCtrl& list) {
  return list.m_nControlItem == -1 && !list.m_pCombo && !list.m_pEdit && !list.m_pSpin && !list.m_pButton &&
         !list.m_pDateTime && !list.m_pIPAddress;
}

}  // namespace support
