/*
 * Wraps a list view window: calls become LVM_ messages, and rows, columns and colours stay in the
 * control. The convenience overloads fill a zeroed LVITEM or LVCOLUMN, whose mask says which
 * fields count, and pass it to the overload that takes the struct. Image lists and the header come
 * back from the control as bare handles, which are turned into objects that do not take over
 * ownership. Several members check for a window first because their failure value is -1, while 0
 * is a valid row or column.
 */
#include "platform/classlib/listctrl.h"

#include <vector>

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

BEGIN_MESSAGE_MAP(CListCtrl, CWnd)
END_MESSAGE_MAP()

namespace {

template <typename T>
LPARAM lp(T* pointer) {
  return reinterpret_cast<LPARAM>(pointer);
}

// Widening through INT_PTR keeps the sign: row -1 arrives as -1 and not as 4294967295.
WPARAM wp(int value) { return static_cast<WPARAM>(static_cast<INT_PTR>(value)); }

}  // namespace

// Members are destroyed after this body has run, so the borrowed handle must be cleared here,
// before m_headerView's own destructor sees it.
CListCtrl::~CListCtrl() {
  // The view object never owned the header.
  m_headerView.m_hWnd = nullptr;
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  zelmor::register_listview_class();
  return CWnd::Create(WC_LISTVIEW, nullptr, style, rect, parent, id);
}

// ---------------------------------------------------------------------------------------------
// Rows.

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

int CListCtrl::InsertItem(const LVITEM* item) {
  // Row 0 is a valid answer, so a missing window needs its own value.
  if (!::IsWindow(m_hWnd)) return -1;
  return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, lp(item)));
}

int CListCtrl::InsertItem(int item, LPCTSTR text) {
  LVITEM it{};
  it.mask = LVIF_TEXT;
  it.iItem = item;
  it.pszText = const_cast<LPTSTR>(text);
  return InsertItem(&it);
}

int CListCtrl::InsertItem(int item, LPCTSTR text, int image) {
  // The zeros for state, state mask and lParam are placeholders: the mask names only text and
  // image.
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}

int CListCtrl::InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT state_mask, int image, LPARAM lparam) {
  LVITEM it{};
  it.mask = mask;
  it.iItem = item;
  it.pszText = const_cast<LPTSTR>(text);
  it.state = state;
  it.stateMask = state_mask;
  it.iImage = image;
  it.lParam = lparam;
  return InsertItem(&it);
}

BOOL CListCtrl::DeleteItem(int item) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, wp(item))); }

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

BOOL CListCtrl::GetItem(LVITEM* item) const { return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, lp(item))); }

BOOL CListCtrl::SetItem(const LVITEM* item) { return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, lp(item))); }

// Only the fields named in mask are applied, so callers may pass null or 0 for the rest, as
// SetItemData does.
BOOL CListCtrl::SetItem(int item, int sub_item, UINT mask, LPCTSTR text, int image, UINT state, UINT state_mask,
                        LPARAM lparam) {
  LVITEM it{};
  it.mask = mask;
  it.iItem = item;
  it.iSubItem = sub_item;
  it.pszText = const_cast<LPTSTR>(text);
  it.iImage = image;
  it.state = state;
  it.stateMask = state_mask;
  it.lParam = lparam;
  return SetItem(&it);
}

BOOL CListCtrl::SetItemText(int item, int sub_item, LPCTSTR text) {
  LVITEM it{};
  it.iSubItem = sub_item;
  it.pszText = const_cast<LPTSTR>(text);
  // This message takes the row in wParam, so iItem and mask stay 0 and the struct carries just the
  // column and the text.
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, wp(item), lp(&it)));
}

CString CListCtrl::GetItemText(int item, int sub_item) const {
  // A text that fills the buffer may be longer: try again with twice the room.
  std::vector<char> buffer(256);
  for (;;) {
    int copied = GetItemText(item, sub_item, buffer.data(), static_cast<int>(buffer.size()));
    // 256 bytes hold 255 characters and a terminator. A reply of 254 is surely complete; 255 may
    // have been cut short, so the buffer grows to 512 and the text is read again. A text of
    // exactly 255 characters costs one extra round. A reply of 0 gives an empty string, so a
    // missing row ends the loop too.
    if (copied < static_cast<int>(buffer.size()) - 1) return CString(buffer.data(), copied);
    buffer.resize(buffer.size() * 2);
  }
}

int CListCtrl::GetItemText(int item, int sub_item, LPTSTR text, int length) const {
  if (!text || length <= 0) return 0;
  // Terminated beforehand, so the caller reads an empty string if the control writes nothing. The
  // length given counts the terminator.
  text[0] = '\0';
  LVITEM it{};
  it.iSubItem = sub_item;
  it.pszText = text;
  it.cchTextMax = length;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXT, wp(item), lp(&it)));
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  // The data belongs to the whole row, hence column 0; LVIF_PARAM keeps the other arguments from
  // being applied.
  return SetItem(item, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  LVITEM it{};
  it.mask = LVIF_PARAM;
  it.iItem = item;
  // A missing row answers 0, the same as a row whose data is 0.
  if (!GetItem(&it)) return 0;
  return static_cast<DWORD_PTR>(it.lParam);
}

BOOL CListCtrl::SetItemState(int item, LVITEM* state) {
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, wp(item), lp(state)));
}

// The mask picks the bits to change and state gives their new values: state 0 with mask
// LVIS_SELECTED deselects the row and leaves its other state bits alone.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  LVITEM it{};
  it.state = state;
  it.stateMask = mask;
  return SetItemState(item, &it);
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, wp(item), static_cast<LPARAM>(mask)));
}

// The search starts after item, so -1 takes in row 0. The answer -1 means no further match.
int CListCtrl::GetNextItem(int item, int flags) const {
  if (!::IsWindow(m_hWnd)) return -1;
  return static_cast<int>(SendMessage(LVM_GETNEXTITEM, wp(item), static_cast<LPARAM>(flags)));
}

// A position is the row's index plus one, so that no position is null but the end.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  // Row 0 becomes position 1, which keeps it apart from the null that means nothing is selected.
  int row = GetNextItem(-1, LVNI_SELECTED);
  return row < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(row) + 1);
}

// Answers the row that pos stands for and moves pos on to the next selected one. With rows 2 and 5
// selected, pos starts as 3; the first call answers 2 and sets pos to 6, the second answers 5 and
// sets it to null. The next row is looked up before this one is returned, so deleting the returned
// row inside the loop leaves pos one row too far. Pass only a position that is not null.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  int row = static_cast<int>(reinterpret_cast<INT_PTR>(pos) - 1);
  int next = GetNextItem(row, LVNI_SELECTED);
  pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(next) + 1);
  return row;
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }

int CListCtrl::FindItem(LVFINDINFO* find, int start) const {
  if (!::IsWindow(m_hWnd)) return -1;
  return static_cast<int>(SendMessage(LVM_FINDITEM, wp(start), lp(find)));
}

// ---------------------------------------------------------------------------------------------
// Geometry and scrolling.

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const {
  if (!rect) return FALSE;
  // The message reads the wanted part of the row from left, then overwrites the whole rectangle
  // with its answer.
  rect->left = static_cast<LONG>(code);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, wp(item), lp(rect)));
}

BOOL CListCtrl::GetSubItemRect(int item, int sub_item, int area, CRect& rect) {
  // The rectangle is input as well: top carries the column and left the part wanted, until the
  // answer replaces both.
  rect.top = sub_item;
  rect.left = area;
  // The cast to RECT* comes before lp because lp passes on the bare address, which must be that of
  // the RECT the control fills.
  return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, wp(item), lp(static_cast<RECT*>(&rect))));
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
  if (!::IsWindow(m_hWnd)) return -1;
  return static_cast<int>(SendMessage(LVM_HITTEST, 0, lp(info)));
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  LVHITTESTINFO info{};
  info.pt = point;
  int row = HitTest(&info);
  // The zeroed struct makes the flags 0 when there is no window to ask; callers who want just the
  // row pass null.
  if (flags) *flags = info.flags;
  return row;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO info) {
  if (!::IsWindow(m_hWnd)) return -1;
  return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, lp(info)));
}

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }

int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }

BOOL CListCtrl::EnsureVisible(int item, BOOL partial_ok) {
  return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, wp(item), partial_ok));
}

// Both distances are signed; wp keeps a negative cx negative, for scrolling back.
BOOL CListCtrl::Scroll(CSize size) { return static_cast<BOOL>(SendMessage(LVM_SCROLL, wp(size.cx), size.cy)); }

BOOL CListCtrl::RedrawItems(int first, int last) {
  return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, wp(first), last));
}

BOOL CListCtrl::Update(int item) { return static_cast<BOOL>(SendMessage(LVM_UPDATE, wp(item))); }

// ---------------------------------------------------------------------------------------------
// Image lists and columns.

CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
  auto old =
      reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, wp(kind), lp(list ? list->m_hImageList : nullptr)));
  // Answers the object owning the previous list, else a temporary wrapper that is freed at idle
  // and must not be stored; null when there was no list.
  return CImageList::FromHandle(old);
}

CImageList* CListCtrl::GetImageList(int kind) const {
  return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, wp(kind))));
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) {
  if (!::IsWindow(m_hWnd)) return -1;
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, wp(column), lp(info)));
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int sub_item) {
  LVCOLUMN c{};
  c.mask = LVCF_TEXT | LVCF_FMT;
  c.pszText = const_cast<LPTSTR>(heading);
  c.fmt = format;
  // -1 means not given: the mask bit stays off and the control uses its default. A width of 0 is a
  // real value and is sent.
  if (width != -1) {
    c.mask |= LVCF_WIDTH;
    c.cx = width;
  }
  if (sub_item != -1) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = sub_item;
  }
  return InsertColumn(column, &c);
}

BOOL CListCtrl::DeleteColumn(int column) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, wp(column))); }

BOOL CListCtrl::GetColumn(int column, LVCOLUMN* info) const {
  return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, wp(column), lp(info)));
}

BOOL CListCtrl::SetColumn(int column, const LVCOLUMN* info) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMN, wp(column), lp(info)));
}

int CListCtrl::GetColumnWidth(int column) const {
  return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, wp(column)));
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, wp(column), width));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
  auto header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
  if (!header) return nullptr;
  // An object the program attached to the header itself takes precedence. If there is none, or it
  // is not a CHeaderCtrl, the member view borrows the handle.
  if (auto* attached = dynamic_cast<CHeaderCtrl*>(CWnd::FromHandlePermanent(header))) return attached;
  // Set afresh on each call, since the header window may have changed. The pointer returned is
  // good only as long as this list object lives.
  m_headerView.m_hWnd = header;
  return &m_headerView;
}

// ---------------------------------------------------------------------------------------------
// Looks.

DWORD CListCtrl::SetExtendedStyle(DWORD styles) {
  // The 0 in wParam is the mask, and an empty mask means that all extended styles are replaced. To
  // add one style, combine it with GetExtendedStyle first.
  return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(styles)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

BOOL CListCtrl::SetBkColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, color)); }

// The cast keeps the low 32 bits, so a reply of CLR_NONE compares equal to the constant even if it
// was widened with its sign.
COLORREF CListCtrl::GetBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETBKCOLOR)); }

BOOL CListCtrl::SetTextColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, color)); }

COLORREF CListCtrl::GetTextColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTCOLOR)); }

BOOL CListCtrl::SetTextBkColor(COLORREF color) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, color)); }

COLORREF CListCtrl::GetTextBkColor() const { return static_cast<COLORREF>(SendMessage(LVM_GETTEXTBKCOLOR)); }
