// Focus helpers shared by the editors' Tab and kill-focus handlers.
#pragma once

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_browse_button.h"

namespace zelmor {

// Tab in an edit or combo editor: the focus goes to the row's browse button when it has one,
// otherwise back to the list. The caller's editor may be destroyed and deleted during the call
// (the list closes the editors when its editor loses the focus to the list), so the caller
// must not touch itself afterwards.
inline void tab_to_button_or_list(CZelmorCtrl* list) {
  if (list == nullptr) return;
  CWnd* target = list->m_pButton != nullptr && list->m_pButton->GetSafeHwnd() != nullptr
                     ? static_cast<CWnd*>(list->m_pButton)
                     : static_cast<CWnd*>(list);
  target->SetFocus();
}

// Tab in a picker or an address editor, whose rows have no button: back to the list. Same
// caveat as above.
inline void tab_to_list(CZelmorCtrl* list) {
  if (list != nullptr) list->SetFocus();
}

}  // namespace zelmor
