// The description line: a pane under the list that shows the selected row's help text, with
// a splitter between the two that the user drags to share the height between them.
#include <algorithm>

#include "control/zelmor_ctrl.h"
#include "control/zelmor_extensions.h"
#include "platform/controls/static.h"
#include "platform/gdi/gdi.h"

namespace {

// Shows the selected row's description below the list and lets the user resize it. The pane and
// the bar are children of the list's parent, and their height is taken from the bottom of the list
// and given back when they are hidden. Texts are kept per row record, so they exist whether or not
// the pane is shown, and a new text or a changed item copies the selected row's text into the
// pane. A drag runs from the bar to the list, which moves all three windows together.
constexpr UINT kDescriptionId = 0x5A11;
constexpr UINT kSplitterId = 0x5A12;
constexpr int kSplitterHeight = 5;
constexpr char kSplitterClass[] = "ZelmorSplitter";

// The bar needs only default handling here, as its mouse messages are taken by the CZelmorSplitter
// that subclasses it.
LRESULT splitter_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace

using zelmor_companion::kLeastHeight;
using zelmor_companion::move_to;
using zelmor_companion::rect_in_parent;

// The bar between the list and the pane; dragging it moves the boundary.
class CZelmorSplitter : public CWnd {
 public:
  explicit CZelmorSplitter(CZelmorCtrl* list) : list_(list) {}

 protected:
  afx_msg void OnLButtonDown(UINT, CPoint point) {
    SetCapture();
    grab_y_ = point.y;
  }
  afx_msg void OnMouseMove(UINT, CPoint point) {
    if (::GetCapture() != m_hWnd) return;
    // The point is relative to the bar, which moves with the boundary. Grabbed at 2 and dragged to
    // 12, it asks for 10; once the bar has followed, the mouse is at 2 again and the next
    // difference is 0.
    list_->MoveDescriptionSplitter(point.y - grab_y_);
  }
  afx_msg void OnLButtonUp(UINT, CPoint) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  }
  DECLARE_MESSAGE_MAP()

 private:
  // Not owned: the list owns the bar through its extensions.
  CZelmorCtrl* list_;
  int grab_y_ = 0;
};

BEGIN_MESSAGE_MAP(CZelmorSplitter, CWnd)
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CZelmorCtrl::SetItemDescription(int item, const CString& text) {
  CZelmorItemData* record = record_of(item);
  if (!record) return FALSE;
  extensions().descriptions[record] = text;
  if (item == GetSelectedItem()) update_description();
  return TRUE;
}

CString CZelmorCtrl::GetItemDescription(int item) {
  CZelmorItemData* record = record_of(item);
  if (!ext_ || !record) return CString();
  // A lookup with find adds no empty entry for a row without a description.
  auto found = ext_->descriptions.find(record);
  return found == ext_->descriptions.end() ? CString() : found->second;
}

// Reads ext_ unchecked, so callers must make sure it exists first.
void CZelmorCtrl::update_description() {
  CWnd* pane = ext_->description.get();
  if (!pane || !pane->GetSafeHwnd()) return;
  CString text = GetItemDescription(GetSelectedItem());
  CString shown;
  pane->GetWindowText(shown);
  if (shown != text) pane->SetWindowText(text);
}

BOOL CZelmorCtrl::ShowDescription(BOOL show, int height) {
  if (!show) {
    hide_description();
    return TRUE;
  }
  if (ext_ && ext_->description) return TRUE;
  CWnd* parent = GetParent();
  if (!parent) return FALSE;
  // Zero or less asks for the default: with a text height of 13, companion_height gives 23 and the
  // pane 69.
  if (height <= 0) height = 3 * companion_height();
  CRect list = rect_in_parent(*this);
  // A list 200 high limits the pane to 200 - 5 - 16 = 179, which leaves the list its 16.
  height = std::min(height, std::max(kLeastHeight, list.Height() - kSplitterHeight - kLeastHeight));
  CRect pane(list.left, list.bottom - height, list.right, list.bottom);
  CRect bar(list.left, pane.top - kSplitterHeight, list.right, pane.top);
  auto description = std::make_unique<CWnd>();
  HWND pane_window = ::CreateWindowEx(WS_EX_CLIENTEDGE, "Static", "", WS_CHILD | WS_VISIBLE | SS_LEFT, pane.left,
                                      pane.top, pane.Width(), pane.Height(), parent->m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kDescriptionId)), nullptr, nullptr);
  if (!pane_window || !description->SubclassWindow(pane_window)) return FALSE;
  WNDCLASS wc{};
  wc.lpfnWndProc = &splitter_procedure;
  wc.lpszClassName = kSplitterClass;
  // Win32 takes a system colour as a class brush when it is given as its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.hCursor = ::LoadCursor(nullptr, IDC_SIZENS);
  ::RegisterClass(&wc);
  auto splitter = std::make_unique<CZelmorSplitter>(this);
  HWND bar_window =
      ::CreateWindowEx(0, kSplitterClass, "", WS_CHILD | WS_VISIBLE, bar.left, bar.top, bar.Width(), bar.Height(),
                       parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kSplitterId)), nullptr, nullptr);
  if (!bar_window || !splitter->SubclassWindow(bar_window)) {
    description->DestroyWindow();
    return FALSE;
  }
  description->SendMessage(WM_SETFONT, SendMessage(WM_GETFONT), TRUE);
  // The list shrinks only now that both windows exist, so a failed creation leaves its size alone.
  list.bottom = bar.top;
  move_to(*this, list);
  // extensions() makes the state if there is none, which the uses of ext_ below rely on.
  extensions().description = std::move(description);
  ext_->splitter = std::move(splitter);
  update_description();
  return TRUE;
}

void CZelmorCtrl::hide_description() {
  if (!ext_ || !ext_->description) return;
  // Measured before the window is destroyed, because its bottom edge becomes the list's.
  CRect pane = rect_in_parent(*ext_->description);
  if (ext_->description->GetSafeHwnd()) ext_->description->DestroyWindow();
  if (ext_->splitter && ext_->splitter->GetSafeHwnd()) ext_->splitter->DestroyWindow();
  ext_->description.reset();
  ext_->splitter.reset();
  // Also reached from release_extensions, when there may be no list window left to resize.
  if (!GetSafeHwnd()) return;
  CRect list = rect_in_parent(*this);
  list.bottom = pane.bottom;
  move_to(*this, list);
}

CWnd* CZelmorCtrl::GetDescriptionPane() { return ext_ ? ext_->description.get() : nullptr; }

// A positive dy moves the boundary down and makes the list taller; ShowSearchField uses this to
// win back height from the pane.
void CZelmorCtrl::MoveDescriptionSplitter(int dy) {
  if (!ext_ || !ext_->description || !ext_->splitter || dy == 0) return;
  CRect list = rect_in_parent(*this);
  CRect bar = rect_in_parent(*ext_->splitter);
  CRect pane = rect_in_parent(*ext_->description);
  // Both keep their least height; too small for that, the boundary stays where it is. The sum is
  // taken wide: any dy is a drag, however far.
  int lowest = list.top + kLeastHeight, highest = pane.bottom - kLeastHeight - kSplitterHeight;
  if (lowest > highest) return;
  // With the list's top at 0 and the pane's bottom at 300, the bar's top stays within 16 and 279.
  // From 200, a dy of 500 stops at 279, and the pane runs from 284 to 300.
  int top = static_cast<int>(std::clamp(static_cast<long long>(bar.top) + dy, static_cast<long long>(lowest),
                                        static_cast<long long>(highest)));
  if (top == bar.top) return;
  list.bottom = top;
  bar.bottom = top + kSplitterHeight;
  bar.top = top;
  pane.top = bar.bottom;
  move_to(*this, list);
  move_to(*ext_->splitter, bar);
  move_to(*ext_->description, pane);
}

// The parent sees the change too.
BOOL CZelmorCtrl::OnItemChanged(NMHDR*, LRESULT* result) {
  *result = 0;
  // Changes reported while the view's rows are being taken away do not touch the pane.
  if (ext_ && ext_->description && !ext_->rows.detaching) update_description();
  return FALSE;
}
