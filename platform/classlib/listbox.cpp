/*
 * Wraps a list box window: calls become LB_ messages, with the row or search start in wParam and
 * the text, buffer or data in lParam. Rows, selection and scroll position live in the control, and
 * error replies such as LB_ERR pass through unchanged, so callers have to test for them. Only the
 * CString form of GetText handles the error itself.
 */
#include "platform/classlib/listbox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BEGIN_MESSAGE_MAP(CListBox, CWnd)
END_MESSAGE_MAP()

CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  zelmor::register_listbox_class();
  return CWnd::Create("ListBox", nullptr, style, rect, parent, id);
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }

int CListBox::AddString(LPCTSTR text) {
  return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CListBox::InsertString(int index, LPCTSTR text) {
  return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
}

int CListBox::DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }

void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

int CListBox::GetText(int index, LPTSTR buffer) const {
  return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

// Asks for the length first to size the buffer, then lets the other overload fill it. For "Arial"
// the length is 5; GetBuffer adds room for the terminator, and ReleaseBuffer(5) fixes the string's
// length.
void CListBox::GetText(int index, CString& text) const {
  int length = GetTextLen(index);
  // Without this test LB_ERR, a negative number, would be used as a buffer size.
  if (length == LB_ERR) {
    text.Empty();
    return;
  }
  GetText(index, text.GetBuffer(length));
  text.ReleaseBuffer(length);
}

int CListBox::GetTextLen(int index) const {
  return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

// The cast keeps the sign, so -1 reaches the control as all one bits and can mean "no row".
int CListBox::SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }

int CListBox::FindString(int start, LPCTSTR prefix) const {
  return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(prefix)));
}

int CListBox::FindStringExact(int start, LPCTSTR text) const {
  return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text)));
}

int CListBox::SelectString(int start, LPCTSTR prefix) {
  return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(prefix)));
}

// A missing row answers LB_ERR, which looks the same as stored data of -1; check the index first
// where -1 is a legal value.
DWORD_PTR CListBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index)));
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
}

int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int index) {
  return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index)));
}
int CListBox::GetItemHeight(int index) const {
  return static_cast<int>(SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(index)));
}
int CListBox::SetItemHeight(int index, UINT height) {
  // MAKELPARAM keeps only the low 16 bits of the height.
  return static_cast<int>(SendMessage(LB_SETITEMHEIGHT, static_cast<WPARAM>(index), MAKELPARAM(height, 0)));
}
