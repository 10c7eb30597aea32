// The features' companion windows in the list's parent: the search field over the list. And
// what the features hold when the list's window goes.
#include <cstdlib>

#include "control/zelmor_ctrl.h"
#include "control/zelmor_extensions.h"
#include "platform/classlib/edit.h"

namespace {

constexpr UINT kSearchFieldId = 0x5A10;

// The search field: its text is the list's filter as the user types it.
class CZelmorSearchField : public CEdit {
 public:
  explicit CZelmorSearchField(CZelmorCtrl* list) : list_(list) {}

 protected:
  afx_msg BOOL OnTextChanged() {
    CString text;
    GetWindowText(text);
    list_->SetFilterText(text);
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()

 private:
  CZelmorCtrl* list_;
};

BEGIN_MESSAGE_MAP(CZelmorSearchField, CEdit)
  ON_CONTROL_REFLECT_EX(EN_CHANGE, OnTextChanged)
END_MESSAGE_MAP()

}  // namespace

namespace zelmor_companion {

CRect rect_in_parent(CWnd& window) {
  CRect rect;
  window.GetWindowRect(&rect);
  if (CWnd* parent = window.GetParent()) parent->ScreenToClient(&rect);
  return rect;
}

void move_to(CWnd& window, const CRect& rect) {
  window.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace zelmor_companion

using zelmor_companion::kLeastHeight;
using zelmor_companion::move_to;
using zelmor_companion::rect_in_parent;

int CZelmorCtrl::companion_height() {
  LOGFONT lf{};
  ::GetObject(static_cast<HFONT>(m_BoldFont), sizeof lf, &lf);
  int text = lf.lfHeight ? std::abs(static_cast<int>(lf.lfHeight)) : 13;
  return text + 10;
}

BOOL CZelmorCtrl::ShowSearchField(BOOL show) {
  if (!show) {
    if (!ext_ || !ext_->search_field) return TRUE;
    CRect field = rect_in_parent(*ext_->search_field);
    ext_->search_field->DestroyWindow();
    ext_->search_field.reset();
    CRect list = rect_in_parent(*this);
    list.top = field.top;
    move_to(*this, list);
    SetFilterText(CString());
    return TRUE;
  }
  if (ext_ && ext_->search_field) return TRUE;
  CWnd* parent = GetParent();
  if (!parent) return FALSE;
  int height = companion_height();
  // The field takes its height from the top of the list; a list made short by the description
  // pane first takes back what the pane can spare, and without room the field is not shown.
  CRect list = rect_in_parent(*this);
  int short_by = kLeastHeight + height - list.Height();
  if (short_by > 0) {
    CWnd* pane = GetDescriptionPane();
    int spare = pane ? rect_in_parent(*pane).Height() - kLeastHeight : 0;
    if (spare < short_by) return FALSE;
    MoveDescriptionSplitter(short_by);
    list = rect_in_parent(*this);
  }
  auto field = std::make_unique<CZelmorSearchField>(this);
  CRect at(list.left, list.top, list.right, list.top + height);
  if (!field->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, at, parent, kSearchFieldId)) {
    return FALSE;
  }
  field->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
  field->SetWindowText(GetFilterText());
  // The field comes right before the list in the tab order, as it does on the screen.
  HWND before_list = ::GetWindow(m_hWnd, GW_HWNDPREV);
  ::SetWindowPos(field->m_hWnd, before_list ? before_list : HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  list.top += height;
  move_to(*this, list);
  extensions().search_field = std::move(field);
  return TRUE;
}

CWnd* CZelmorCtrl::GetSearchField() { return ext_ ? ext_->search_field.get() : nullptr; }

void CZelmorCtrl::release_extensions() {
  if (ext_->search_field && ext_->search_field->GetSafeHwnd()) ext_->search_field->DestroyWindow();
  ext_->search_field.reset();
  hide_description();
  drop_hidden_rows();
  // The filter was of the rows that go with the window: a window the object is given next (a
  // dialog object run again) starts unfiltered.
  ext_->rows.filter.Empty();
  ext_->rows.lowered_filter.Empty();
}
