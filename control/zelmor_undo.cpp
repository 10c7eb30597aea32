// Undo and redo of committed values: each commit records its row's value before and after,
// and undoing writes the old value back and commits it again through the row's editors.
#include <cstring>

#include "control/zelmor_ctrl.h"
#include "control/zelmor_extensions.h"

// Font and date are compared byte by byte, so bytes after a face name's terminator count too.
// undo_after_commit uses this to leave out commits that changed nothing.
bool ZelmorRowValue::operator==(const ZelmorRowValue& other) const {
  return text == other.text && color == other.color && std::memcmp(&font, &other.font, sizeof font) == 0 &&
         std::memcmp(&date, &other.date, sizeof date) == 0 && ip == other.ip && opaque == other.opaque;
}

// Created on first use. Until then ext_ is null, so the methods here either test it or need a
// caller that has.
CZelmorExtensions& CZelmorCtrl::extensions() {
  if (!ext_) ext_ = std::make_unique<CZelmorExtensions>();
  return *ext_;
}

ZelmorRowValue CZelmorCtrl::row_value(int item) {
  ZelmorRowValue value;
  value.text = GetItemText(item, 1);
  if (CZelmorItemData* record = record_of(item)) {
    value.color = record->m_Color;
    value.font = record->m_Font;
    value.date = record->m_DateTime;
    value.ip = record->m_dwIPAddress;
    value.opaque = record->m_dwItemData;
  }
  return value;
}

void CZelmorCtrl::write_row_value(int item, const ZelmorRowValue& value) {
  CZelmorItemData* record = record_of(item);
  if (!record) return;
  record->m_Color = value.color;
  record->m_Font = value.font;
  record->m_DateTime = value.date;
  record->m_dwIPAddress = value.ip;
  record->m_dwItemData = value.opaque;
  SetItemText(item, 1, value.text);
}

// Compares addresses and never reads through the argument, so a pointer to a deleted record is
// simply not found. The answer is also -1 for a record that is not among the list's rows now,
// which replay first takes as hidden.
int CZelmorCtrl::row_of_record(CZelmorItemData* record) {
  if (!record) return -1;
  int count = GetItemCount();
  for (int i = 0; i < count; ++i) {
    if (record_of(i) == record) return i;
  }
  return -1;
}

// A limit below 1 becomes 1. Lowering the limit drops the oldest steps at once: five steps under a
// limit of 3 keep the latest three.
void CZelmorCtrl::EnableUndo(int max_steps) {
  ZelmorUndoState& undo = extensions().undo;
  undo.enabled = true;
  undo.max_steps = max_steps > 0 ? static_cast<std::size_t>(max_steps) : 1;
  while (undo.undo.size() > undo.max_steps) undo.undo.pop_front();
}

BOOL CZelmorCtrl::CanUndo() { return ext_ && !ext_->undo.undo.empty(); }
BOOL CZelmorCtrl::CanRedo() { return ext_ && !ext_->undo.redo.empty(); }

void CZelmorCtrl::ClearUndoHistory() {
  if (!ext_) return;
  ext_->undo.undo.clear();
  ext_->undo.redo.clear();
}

// Needs ext_. While undo is off or a replay runs, pending_record stays null, so undo_after_commit
// finds no row and records nothing.
void CZelmorCtrl::undo_before_commit(int item) {
  ZelmorUndoState& undo = ext_->undo;
  undo.pending_record = nullptr;
  if (!undo.enabled || undo.replaying) return;
  undo.pending_record = record_of(item);
  if (undo.pending_record) undo.pending_before = row_value(item);
}

void CZelmorCtrl::undo_after_commit() {
  ZelmorUndoState& undo = ext_->undo;
  CZelmorItemData* record = undo.pending_record;
  undo.pending_record = nullptr;
  // A hook may have deleted the row; then there is nothing to undo.
  int row = row_of_record(record);
  if (row == -1) return;
  ZelmorRowValue after = row_value(row);
  if (after == undo.pending_before) return;
  // A change from "3" to "4" stores both values: Undo later writes "3" and Redo "4".
  undo.undo.push_back(ZelmorUndoStep{record, undo.pending_before, after});
  while (undo.undo.size() > undo.max_steps) undo.undo.pop_front();
  // The undone steps led on from a value that this change has replaced.
  undo.redo.clear();
}

void CZelmorCtrl::BeginUndoableChange(int item) {
  if (ext_) undo_before_commit(item);
}

void CZelmorCtrl::EndUndoableChange() {
  if (ext_) undo_after_commit();
}

BOOL CZelmorCtrl::Undo() { return replay(false); }
BOOL CZelmorCtrl::Redo() { return replay(true); }

BOOL CZelmorCtrl::replay(bool forward) {
  if (!ext_ || !ext_->undo.enabled) return FALSE;
  // An open editor's value is committed first: it is the latest change.
  commit_and_close();
  ZelmorUndoState& undo = ext_->undo;
  if (forward ? undo.redo.empty() : undo.undo.empty()) return FALSE;
  // Copied, because the pop below destroys the stored step. It then moves to the other stack,
  // where the opposite command finds it.
  ZelmorUndoStep step = forward ? undo.redo.back() : undo.undo.back();
  if (forward) {
    undo.redo.pop_back();
    undo.undo.push_back(step);
  } else {
    undo.undo.pop_back();
    undo.redo.push_back(step);
  }
  int row = row_of_record(step.record);
  // A row the filter or a collapsed category hides shows again first.
  if (row == -1 && reveal_record(step.record)) row = row_of_record(step.record);
  if (row == -1) return FALSE;
  // Keeps the commit below from being recorded as a new change, which would also clear the redo
  // steps.
  undo.replaying = true;
  write_row_value(row, forward ? step.after : step.before);
  for (int selected = GetSelectedItem(); selected != -1; selected = GetSelectedItem()) {
    SetItemState(selected, 0, LVIS_SELECTED);
  }
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(row, FALSE);
  // As a click on the row would: its editors open, and committing them runs the hooks.
  m_nControlItem = -1;
  // With m_nControlItem cleared, the test that follows tells whether open_row made this the row
  // being edited.
  open_row(row);
  if (m_nControlItem == row) UpdateItemFromEditor(row);
  if (ext_) ext_->undo.replaying = false;
  return TRUE;
}

// Needs ext_. A negative key state means the key is down. The "|| TRUE" claims the key even when
// there was nothing to undo or redo.
BOOL CZelmorCtrl::undo_key(UINT key) {
  if (!ext_->undo.enabled || ::GetKeyState(VK_CONTROL) >= 0) return FALSE;
  bool shift = ::GetKeyState(VK_SHIFT) < 0;
  if (key == 'Z' && !shift) return Undo() || TRUE;
  if (key == 'Y' || (key == 'Z' && shift)) return Redo() || TRUE;
  return FALSE;
}

// Steps refer to their rows by record address, so a record that goes away must leave both stacks
// and any commit in progress; a later record could get the same address.
void CZelmorCtrl::forget_undo_of(CZelmorItemData* record) {
  ZelmorUndoState& undo = ext_->undo;
  auto same = [record](const ZelmorUndoStep& step) { return step.record == record; };
  std::erase_if(undo.undo, same);
  std::erase_if(undo.redo, same);
  if (undo.pending_record == record) undo.pending_record = nullptr;
}

BOOL CZelmorCtrl::extension_key(UINT key) { return undo_key(key) || category_key(key); }
