/*
 * Runs dialogs modally or modeless and moves values between their controls and variables. DoModal
 * disables the owner, makes the window and loops until the dialog ends, then undoes this; Create
 * only makes the window. WM_INITDIALOG leads through OnInitDialog to UpdateData(FALSE), which
 * fills the controls, and OnOK calls UpdateData(TRUE) to read them back before it ends the dialog.
 * Both directions pass one CDataExchange through DoDataExchange to the DDX_ functions, and a
 * failed exchange leaves them by an exception.
 */
#include "platform/classlib/dialog.h"

#include <cstdlib>

#include "platform/classlib/app.h"
#include "platform/controls/dialog.h"

namespace {
// Thrown by CDataExchange::Fail and caught by UpdateData; it never leaves the class library.
struct ExchangeFailed {};
}  // namespace

namespace zelmor {

HWND default_modal_owner(const CWnd* self) {
  CWnd* main = AfxGetMainWnd();
  HWND main_top = main && main != self && main->m_hWnd ? ::GetAncestor(main->m_hWnd, GA_ROOT) : nullptr;
  HWND active = ::GetActiveWindow();
  if (!::IsWindow(active) || (self && active == self->m_hWnd)) return main_top;
  if (!main_top) return active;
  // Walks up the owner chain: with main window M owning dialog D and D active, the steps are D,
  // then M, so D is returned. A chain that never meets M gives M instead.
  for (HWND w = active; w; w = ::GetWindow(w, GW_OWNER)) {
    if (w == main_top) return active;
  }
  return main_top;
}

}  // namespace zelmor

CDataExchange::CDataExchange(CWnd* dialog, BOOL save_and_validate)
    : m_bSaveAndValidate(save_and_validate), m_pDlgWnd(dialog) {}

HWND CDataExchange::PrepareCtrl(int id) {
  HWND control = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, id) : nullptr;
  m_hWndLastControl = control;
  m_bEditLastControl = FALSE;
  return control;
}

HWND CDataExchange::PrepareEditCtrl(int id) {
  // PrepareCtrl clears the edit flag, so it has to run before the flag is set.
  HWND control = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return control;
}

void CDataExchange::Fail() {
  // The focus moves only when controls are being read; an edit's text is selected so that typing
  // replaces it.
  if (m_bSaveAndValidate && ::IsWindow(m_hWndLastControl)) {
    ::SetFocus(m_hWndLastControl);
    if (m_bEditLastControl) ::SendMessage(m_hWndLastControl, 0x00B1 /* EM_SETSEL */, 0, -1);
  }
  throw ExchangeFailed{};
}

BOOL CWnd::UpdateData(BOOL save_and_validate) {
  CDataExchange dx(this, save_and_validate);
  try {
    DoDataExchange(&dx);
  } catch (const ExchangeFailed&) {
    // Variables exchanged before the failing control keep their new values; nothing is rolled
    // back.
    return FALSE;
  }
  return TRUE;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  // DoDataExchange runs again at each UpdateData, so a control attached by an earlier pass is left
  // alone.
  if (control.m_hWnd) return;
  HWND hwnd = dx->PrepareCtrl(id);
  if (!hwnd || !control.SubclassWindow(hwnd)) dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  HWND hwnd = dx->PrepareEditCtrl(id);
  if (!hwnd) return;
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(hwnd)->GetWindowText(value);
  } else {
    ::SetWindowText(hwnd, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND hwnd = dx->PrepareEditCtrl(id);
  if (!hwnd) return;
  if (dx->m_bSaveAndValidate) {
    CString text;
    CWnd::FromHandle(hwnd)->GetWindowText(text);
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    // The whole text must be a number: "12" is stored, while "12a" stops at the 'a' and fails.
    // Fail throws, so value then keeps its old content.
    if (text.IsEmpty() || *end != '\0') dx->Fail();
    value = static_cast<int>(parsed);
  } else {
    CString text;
    text.Format("%d", value);
    ::SetWindowText(hwnd, text);
  }
}

void DDX_Radio(CDataExchange* dx, int id, int& value) {
  HWND first = dx->PrepareCtrl(id);
  if (!first) return;
  // The group runs from this button up to the next control that starts a group.
  int index = 0;
  // With three buttons and the second checked, value becomes 1; with none checked it stays -1.
  // When writing, -1 matches no index and clears the group.
  if (dx->m_bSaveAndValidate) value = -1;
  for (HWND button = first; button; button = ::GetWindow(button, GW_HWNDNEXT), ++index) {
    if (button != first && (::GetWindowLong(button, GWL_STYLE) & WS_GROUP)) break;
    if (dx->m_bSaveAndValidate) {
      if (::SendMessage(button, 0x00F0 /* BM_GETCHECK */, 0, 0)) value = index;
    } else {
      ::SendMessage(button, 0x00F1 /* BM_SETCHECK */, index == value ? 1 : 0, 0);
    }
  }
}

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
  ON_COMMAND(IDOK, OnIdOk)
  ON_COMMAND(IDCANCEL, OnIdCancel)
  ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT template_id, CWnd* parent)
    : m_nIDHelp(template_id), m_nIDTemplate(template_id), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

INT_PTR CDialog::DoModal() {
  zelmor::DialogTemplate t;
  if (!LoadDialogTemplate(&t)) return -1;
  // The owner is resolved before the dialog exists: the parent's top-level window, or else the
  // program's active window, but never this dialog itself. It is disabled while the dialog
  // runs, so that nothing the user does in it can pull the caller's objects away.
  HWND fallback = zelmor::default_modal_owner(this);
  HWND owner = zelmor::resolve_modal_owner(m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr, fallback);
  HWND had_focus = ::GetFocus();
  // An owner that was already disabled stays so at the end, since this call did not disable it.
  bool disabled_owner = owner && ::IsWindowEnabled(owner);
  if (disabled_owner) ::EnableWindow(owner, FALSE);
  HWND dialog = CreateThroughObject([&] { return ::CreateDialogIndirectParam(nullptr, &t, owner, nullptr, 0); });
  INT_PTR result = -1;
  if (dialog) {
    ::ShowWindow(dialog, SW_SHOW);
    result = zelmor::run_modal_loop(dialog, [dialog](MSG* msg) { return CWnd::WalkPreTranslateTree(dialog, msg); });
  }
  // Comes before the dialog is destroyed, because a disabled owner could not take the activation
  // back.
  if (disabled_owner && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
  if (::IsWindow(dialog)) {
    // The object may be deleted with its window (PostNcDestroy); it is not touched afterwards.
    if (CWnd* object = FromHandlePermanent(dialog)) object->DestroyWindow();
    else ::DestroyWindow(dialog);
  }
  if (::IsWindow(had_focus)) ::SetFocus(had_focus);
  return result;
}

BOOL CDialog::Create(UINT template_id, CWnd* parent) {
  m_nIDTemplate = template_id;
  m_pParentWnd = parent;
  zelmor::DialogTemplate t;
  if (!LoadDialogTemplate(&t)) return FALSE;
  HWND owner = parent ? parent->m_hWnd : nullptr;
  return CreateThroughObject([&] { return ::CreateDialogIndirectParam(nullptr, &t, owner, nullptr, 0); }) != nullptr;
}

BOOL CDialog::LoadDialogTemplate(zelmor::DialogTemplate* out) {
  return zelmor::load_dialog_template(m_nIDTemplate, out);
}

void CDialog::EndDialog(int result) { ::EndDialog(m_hWnd, result); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
  Default();
  // The result answers WM_INITDIALOG: TRUE asks for the default focus, FALSE keeps the focus an
  // override has set.
  return OnInitDialog();
}

void CDialog::OnPaint() { Default(); }

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  // A nonzero last argument makes WM_NEXTDLGCTL take wparam as a window handle; with 0 it is a
  // direction.
  if (control) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
void CDialog::SetDefID(UINT id) { ::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  // Only keyboard messages reach IsDialogMessage, which handles Tab, Enter, Escape and the like;
  // others are not consumed here.
  if (msg->message < WM_KEYDOWN || msg->message > WM_SYSCHAR) return FALSE;
  return ::IsDialogMessage(m_hWnd, msg);
}
