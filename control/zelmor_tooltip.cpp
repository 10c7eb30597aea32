// Cell tips: the whole text of a label or value that its cell cuts short, shown in a tooltip
// once the pointer has rested on the cell for the initial delay.
//
//   pointer enters a cut-short cell      the delay starts
//   pointer moves within it, tip hidden  the delay starts again
//   delay passes                          the tip shows below the pointer
//   pointer enters another cell          the tip goes; that cell is looked at afresh
//   click, key, wheel, scroll, resize    the tip goes and stays away until another cell
//   pointer leaves the list              the tip goes (WM_MOUSELEAVE)
#include <algorithm>

#include "control/zelmor_ctrl.h"

namespace {

// Where the list view puts a cell's text: the label sits close to its image, the other cells
// keep a wider margin; both leave out the grid line at the right.
constexpr int kLabelPadding = 2;
constexpr int kSubItemPadding = 6;
constexpr UINT kButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

bool is_dismissing(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL: return true;
    default: return false;
  }
}

}  // namespace

HFONT CZelmorCtrl::cell_font(int item, int sub_item) {
  CFont* variant = cell_font_variant(item, sub_item);
  if (variant) return static_cast<HFONT>(*variant);
  return reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
}

// The width the cell's text is seen in: its text rectangle as far as the client area shows
// it, and none when the text's start is scrolled out of sight.
int CZelmorCtrl::cell_text_width(int item, int sub_item) {
  CRect cell;
  if (!GetSubItemRect(item, sub_item, LVIR_LABEL, cell)) return 0;
  if (GetExtendedStyle() & LVS_EX_GRIDLINES) cell.right -= 1;
  int padding = sub_item == 0 ? kLabelPadding : kSubItemPadding;
  CRect client;
  GetClientRect(&client);
  int left = cell.left + padding;
  if (left < client.left) return 0;
  return std::min<int>(cell.right - padding, client.right) - left;
}

BOOL CZelmorCtrl::IsCellTextCut(int item, int sub_item) {
  CString text = GetItemText(item, sub_item);
  if (text.IsEmpty()) return FALSE;
  CClientDC dc(this);
  HGDIOBJ old = ::SelectObject(dc.m_hDC, cell_font(item, sub_item));
  CRect needed(0, 0, 0, 0);
  ::DrawText(dc.m_hDC, text, -1, &needed, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  ::SelectObject(dc.m_hDC, old);
  return needed.Width() > cell_text_width(item, sub_item);
}

void CZelmorCtrl::pop_cell_tip(bool until_next_cell) {
  if (m_ctrlCellTip.GetSafeHwnd()) m_ctrlCellTip.Pop();
  tip_dismissed_ = until_next_cell;
}

void CZelmorCtrl::forget_cell_tip() {
  pop_cell_tip(false);
  tip_item_ = -1;
  tip_sub_item_ = -1;
}

void CZelmorCtrl::watch_for_leave() {
  if (watching_leave_) return;
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
  watching_leave_ = ::TrackMouseEvent(&track) != FALSE;
}

// The cell under a point of the rows, or FALSE; the value cell of the row being edited is
// under its editors.
BOOL CZelmorCtrl::cell_at(CPoint point, int* item, int* sub_item) {
  LVHITTESTINFO hit{};
  hit.pt = point;
  if (SubItemHitTest(&hit) < 0 || !(hit.flags & LVHT_ONITEM)) return FALSE;
  if (hit.iItem == m_nControlItem && hit.iSubItem == 1) return FALSE;
  *item = hit.iItem;
  *sub_item = hit.iSubItem;
  return TRUE;
}

void CZelmorCtrl::track_cell_tip(UINT flags, CPoint point) {
  if (!m_bCellTips || (flags & kButtons)) {
    forget_cell_tip();
    return;
  }
  watch_for_leave();
  int item = -1, sub_item = -1;
  if (!cell_at(point, &item, &sub_item)) {
    forget_cell_tip();
    return;
  }
  if (item != tip_item_ || sub_item != tip_sub_item_) {
    forget_cell_tip();
    tip_item_ = item;
    tip_sub_item_ = sub_item;
  }
  if (tip_dismissed_ || m_ctrlCellTip.IsShown() || !IsCellTextCut(item, sub_item)) return;
  // The tip belongs to the list's top-level window, as a popup of the program that a desktop
  // shows beside that window; the list destroys it when it goes itself.
  if (!m_ctrlCellTip.GetSafeHwnd() && !m_ctrlCellTip.Create(GetTopLevelParent())) return;
  m_ctrlCellTip.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(cell_font(item, sub_item)), FALSE);
  m_ctrlCellTip.PopupAfterDelay(GetItemText(item, sub_item));
}

void CZelmorCtrl::OnMouseMove(UINT flags, CPoint point) {
  Default();
  track_cell_tip(flags, point);
}

LRESULT CZelmorCtrl::OnMouseLeave(WPARAM, LPARAM) {
  watching_leave_ = false;
  forget_cell_tip();
  return Default();
}

// Keys and clicks for the list's editors come through here in the program's message loop,
// not through the list's own handlers.
BOOL CZelmorCtrl::PreTranslateMessage(MSG* msg) {
  if (is_dismissing(msg->message)) pop_cell_tip(true);
  return CListCtrl::PreTranslateMessage(msg);
}
