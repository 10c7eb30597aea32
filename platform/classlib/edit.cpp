/*
 * Drives an edit control by turning each call into a message to its window, which holds the text,
 * selection, limit and flags; the object keeps no copy. The window must therefore exist before the
 * other members are of use. GetLine differs in that its buffer carries an argument in as well as
 * the text out.
 */
#include "platform/classlib/edit.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BEGIN_MESSAGE_MAP(CEdit, CWnd)
END_MESSAGE_MAP()

CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  zelmor::register_edit_class();
  return CWnd::Create("Edit", nullptr, style, rect, parent, id);
}

DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }

void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

void CEdit::SetSel(int start, int end, BOOL) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

void CEdit::SetSel(DWORD selection, BOOL no_scroll) {
  // Each half is sign-extended, so 0xFFFF0000 becomes (0, -1) and selects all instead of ending at
  // 65535.
  SetSel(static_cast<SHORT>(LOWORD(selection)), static_cast<SHORT>(HIWORD(selection)), no_scroll);
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL can_undo) {
  SendMessage(EM_REPLACESEL, static_cast<WPARAM>(can_undo), reinterpret_cast<LPARAM>(text));
}

void CEdit::SetLimitText(UINT max) { SendMessage(EM_SETLIMITTEXT, max); }
// A negative max is sent as 0, which lifts the limit.
void CEdit::LimitText(int max) { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(std::max(max, 0))); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL read_only) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, read_only)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL modified) { SendMessage(EM_SETMODIFY, static_cast<WPARAM>(modified)); }
// Going through unsigned char keeps a byte such as 0xB7 from being sign-extended.
void CEdit::SetPasswordChar(TCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch)); }
TCHAR CEdit::GetPasswordChar() const { return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR)); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
int CEdit::LineLength(int line) const {
  return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(line)));
}

int CEdit::GetLine(int index, LPTSTR buffer, int max) const {
  // EM_GETLINE reads the buffer's size from its first word, so the buffer must hold at least that.
  if (!buffer || max < static_cast<int>(sizeof(WORD))) return 0;
  // Capped at the most a WORD holds: 70000 would otherwise wrap to 4464.
  WORD size = static_cast<WORD>(std::min(max, 0xFFFF));
  std::memcpy(buffer, &size, sizeof size);
  return static_cast<int>(SendMessage(EM_GETLINE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
