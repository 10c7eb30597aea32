// Hidden rows: the search filter and collapsed categories take rows out of the list view and
// keep them, with their texts, records and selection, until they show again.
#include "control/zelmor_ctrl.h"
#include "control/zelmor_extensions.h"

bool CZelmorCtrl::row_deleted(int item) {
  if (ext_->rows.detaching) return false;
  CZelmorItemData* record = record_of(item);
  forget_undo_of(record);
  ext_->descriptions.erase(record);
  ext_->categories.categories.erase(record);
  ext_->categories.collapsed.erase(record);
  return true;
}
