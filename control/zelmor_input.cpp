// When editors open, close and take the focus: clicks, arrow keys, scrolling, resizing, the
// wheel, the loss of focus and the end of the window.
#include "control/zelmor_ctrl.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_ipaddress.h"
#include "editors/zelmor_spin.h"

void CZelmorCtrl::commit_and_close() {
  if (m_nControlItem == -1) return;
  UpdateItemFromEditor(m_nControlItem);
  DestroyEditors();
}

void CZelmorCtrl::open_row(int item) {
  CZelmorItemData* record = record_of(item);
  if (!record || !record->m_pRuntimeClass1) return;
  if (CreateEditors(item) && m_bAutoFocusEditor) PostMessage(WM_ZELMOR_FOCUSEDITOR, 0, 0);
}

BOOL CZelmorCtrl::OnClick(NMHDR*, LRESULT* result) {
  *result = 0;
  if (ext_ && category_glyph_click()) return FALSE;
  DWORD pos = ::GetMessagePos();
  CPoint point(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
  ScreenToClient(&point);
  int top = static_cast<int>(SendMessage(LVM_GETTOPINDEX));
  int last = top + static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
  int count = static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
  if (last > count) last = count;
  for (int i = top; i <= last; ++i) {
    CRect bounds;
    if (!GetItemRect(i, &bounds, LVIR_BOUNDS) || !bounds.PtInRect(point)) continue;
    SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    commit_and_close();
    m_nControlItem = -1;
    open_row(i);
    break;
  }
  return FALSE;
}

void CZelmorCtrl::move_selection(int from, int to) {
  SetItemState(from, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetItemState(to, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  commit_and_close();
  m_nControlItem = -1;
  open_row(to);
}

void CZelmorCtrl::focus_editor_of_selected_row() {
  CZelmorItemData* record = record_of(GetSelectedItem());
  if (!record || m_nControlItem == -1) {
    Default();
    return;
  }
  CRuntimeClass* c = record->m_pRuntimeClass1;
  if (!c) return;
  EditorKind kind = editor_kind(c);
  if (kind == EditorKind::none) {
    Default();
    return;
  }
  CWnd* editor = editor_of(kind);
  if (editor && editor->IsWindowVisible()) editor->SetFocus();
}

void CZelmorCtrl::OnKeyDown(UINT key, UINT, UINT) {
  pop_cell_tip(true);
  if (ext_ && extension_key(key)) return;
  switch (key) {
    case VK_UP: {
      int selected = GetSelectedItem();
      if (selected <= 0) return;
      move_selection(selected, selected - 1);
      return;
    }
    case VK_DOWN: {
      int selected = GetSelectedItem();
      if (selected >= GetItemCount() - 1) return;
      move_selection(selected, selected + 1);
      return;
    }
    case VK_RIGHT: focus_editor_of_selected_row(); return;
    default: Default();
  }
}

void CZelmorCtrl::OnLButtonDown(UINT, CPoint) {
  pop_cell_tip(true);
  Default();
}

void CZelmorCtrl::OnKillFocus(CWnd* new_focus) {
  HandleLoseFocus(new_focus);
  Default();
}

void CZelmorCtrl::OnSize(UINT, int, int) {
  forget_cell_tip();
  commit_and_close();
  Default();
}

// A new font gives the rows a new height, and the editors would no longer lie over their
// cell. While a browse dialog runs for them they stay: the dialog's caller still uses them.
LRESULT CZelmorCtrl::OnSetFont(WPARAM, LPARAM) {
  bool browsing = (m_pEdit && m_pEdit->m_bBrowsing) || (m_pCombo && m_pCombo->m_bBrowsing);
  if (!browsing) commit_and_close();
  return Default();
}

BOOL CZelmorCtrl::OnMouseWheel(UINT, short, CPoint) {
  forget_cell_tip();
  commit_and_close();
  return static_cast<BOOL>(Default());
}

void CZelmorCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* scroll_bar) {
  forget_cell_tip();
  commit_and_close();
  CListCtrl::OnHScroll(code, pos, scroll_bar);
}

void CZelmorCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* scroll_bar) {
  // The spin companion reports its clicks as vertical scrolls; they leave the editors open.
  if (scroll_bar && scroll_bar->IsKindOf(RUNTIME_CLASS(CZelmorSpinCtrl))) return;
  forget_cell_tip();
  commit_and_close();
  CListCtrl::OnVScroll(code, pos, scroll_bar);
}

void CZelmorCtrl::OnDestroy() {
  if (ext_) release_extensions();
  if (m_ctrlCellTip.GetSafeHwnd()) m_ctrlCellTip.DestroyWindow();
  // The pointer's tracking was this window's: a window the object is given next starts afresh.
  forget_cell_tip();
  watching_leave_ = false;
  DestroyEditors();
  CListCtrl::OnDestroy();
}

BOOL CZelmorCtrl::SetItemSelected(int item, BOOL select) {
  return SetItemState(item, select ? LVIS_SELECTED : 0, LVIS_SELECTED);
}
