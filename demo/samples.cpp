/*
 * Supplies the demonstration's row editors: edit boxes, a spin companion, combos that fill
 * themselves, and two buttons that run a shoe-size dialog. Each combo adds its strings while its
 * window is being created. A click reaches BrowseForOpaque through the base button's OnClicked;
 * the dialog starts from the stored size and, on OK, the result goes back to the row or to the
 * combo. One size index, 0 to 3, is shared by the text table, the combo positions and the radio
 * buttons, so their orders must agree.
 */
#include "demo/samples.h"

#include <cstdlib>

#include "control/zelmor_ctrl.h"
#include "demo/res/resource.h"
#include "editors/window_watch.h"

namespace {

constexpr const char* kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr const char* kFirstNames[] = {"Fred", "Mary", "Patrick", "Jennifer", "Joe"};
// Indexed by the dialog's result as well as listed in the combo: 2 is "Large" in both. Reordering
// it also means reordering the radio buttons.
constexpr const char* kShoeSizes[] = {"Small", "Medium", "Large", "Extra Large"};

// N is deduced from the array, so a table can grow without a count to update. In a combo without
// CBS_SORT each string is appended, which keeps list positions equal to array indices.
template <size_t N>
void add_strings(CComboBox* combo, const char* const (&texts)[N]) {
  for (const char* text : texts) combo->AddString(text);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Edit boxes and the spin companion

IMPLEMENT_DYNCREATE(CDemoEdit, CZelmorEdit)

BEGIN_MESSAGE_MAP(CDemoEdit, CZelmorEdit)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CDemoEdit::CDemoEdit() = default;
CDemoEdit::~CDemoEdit() = default;

int CDemoEdit::OnCreate(LPCREATESTRUCT cs) { return CZelmorEdit::OnCreate(cs) == -1 ? -1 : 0; }

IMPLEMENT_DYNCREATE(CDemoEdit2, CZelmorEdit)

BEGIN_MESSAGE_MAP(CDemoEdit2, CZelmorEdit)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CDemoEdit2::CDemoEdit2() = default;
CDemoEdit2::~CDemoEdit2() = default;

int CDemoEdit2::OnCreate(LPCREATESTRUCT cs) { return CZelmorEdit::OnCreate(cs) == -1 ? -1 : 0; }

// Changes the row's record directly, then repaints, since writing the fields draws nothing by
// itself.
void CDemoEdit2::OnEditChanged() {
  auto* record = reinterpret_cast<CZelmorItemData*>(m_pListCtrl->GetItemData(m_nItem));
  if (!record) return;
  // Eight draws every time, in this order, whatever they give.
  auto odd = [] { return (std::rand() & 1) != 0; };
  record->m_bBoldLabel = odd();
  record->m_bItalicLabel = odd();
  record->m_bUnderlineLabel = odd();
  record->m_bBoldValue = odd();
  record->m_bItalicValue = odd();
  record->m_bUnderlineValue = odd();
  // One draw picks text and background together, so a label is either navy on red or black on
  // white, never a mixture.
  if (odd()) {
    record->m_LabelTextColor = RGB(0, 0, 128);
    record->m_LabelBackColor = RGB(255, 0, 0);
  } else {
    record->m_LabelTextColor = RGB(0, 0, 0);
    record->m_LabelBackColor = RGB(255, 255, 255);
  }
  if (odd()) {
    record->m_ValueTextColor = RGB(0, 128, 0);
    record->m_ValueBackColor = RGB(0, 0, 255);
  } else {
    record->m_ValueTextColor = RGB(0, 0, 0);
    record->m_ValueBackColor = RGB(255, 255, 255);
  }
  // LVIR_BOUNDS takes in the whole row, label and value alike.
  CRect bounds;
  m_pListCtrl->GetItemRect(m_nItem, &bounds, LVIR_BOUNDS);
  m_pListCtrl->InvalidateRect(&bounds, TRUE);
}

IMPLEMENT_DYNCREATE(CDemoSpin, CZelmorSpinCtrl)

BEGIN_MESSAGE_MAP(CDemoSpin, CZelmorSpinCtrl)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CDemoSpin::CDemoSpin() = default;
CDemoSpin::~CDemoSpin() = default;

int CDemoSpin::OnCreate(LPCREATESTRUCT cs) { return CZelmorSpinCtrl::OnCreate(cs) == -1 ? -1 : 0; }

// ---------------------------------------------------------------------------------------------
// Combo boxes

IMPLEMENT_DYNCREATE(CDowComboBox, CZelmorCombo)

BEGIN_MESSAGE_MAP(CDowComboBox, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CDowComboBox::CDowComboBox() = default;
CDowComboBox::~CDowComboBox() = default;

int CDowComboBox::OnCreate(LPCREATESTRUCT cs) {
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  add_strings(this, kDayNames);
  return 0;
}

IMPLEMENT_DYNCREATE(CFirstNameComboBox, CZelmorCombo)

BEGIN_MESSAGE_MAP(CFirstNameComboBox, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CFirstNameComboBox::CFirstNameComboBox() = default;
CFirstNameComboBox::~CFirstNameComboBox() = default;

// CBS_DROPDOWN replaces the base's CBS_DROPDOWNLIST, giving the combo an edit child to type in;
// the base class subclasses that child to handle Tab.
DWORD CFirstNameComboBox::GetWindowStyle() { return WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN; }

int CFirstNameComboBox::OnCreate(LPCREATESTRUCT cs) {
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  add_strings(this, kFirstNames);
  return 0;
}

IMPLEMENT_DYNCREATE(CShoeComboBox, CZelmorCombo)

BEGIN_MESSAGE_MAP(CShoeComboBox, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CShoeComboBox::CShoeComboBox() = default;
CShoeComboBox::~CShoeComboBox() = default;

int CShoeComboBox::OnCreate(LPCREATESTRUCT cs) {
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  add_strings(this, kShoeSizes);
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Shoe-size buttons

IMPLEMENT_DYNCREATE(COpaqueShoeButton, CZelmorBrowseButton)

BEGIN_MESSAGE_MAP(COpaqueShoeButton, CZelmorBrowseButton)
END_MESSAGE_MAP()

COpaqueShoeButton::COpaqueShoeButton() = default;
COpaqueShoeButton::~COpaqueShoeButton() = default;

IMPLEMENT_DYNCREATE(COpaqueShoeButton2, COpaqueShoeButton)

BEGIN_MESSAGE_MAP(COpaqueShoeButton2, COpaqueShoeButton)
END_MESSAGE_MAP()

COpaqueShoeButton2::COpaqueShoeButton2() = default;
COpaqueShoeButton2::~COpaqueShoeButton2() = default;

void COpaqueShoeButton::BrowseForOpaque() {
  zelmor::WindowWatch self(this);
  CShoeDialog dialog;
  // The size travels through a DWORD; -1, no choice, survives the round trip as 0xFFFFFFFF.
  dialog.SetShoeSize(static_cast<int>(m_pListCtrl->GetItemOpaque(m_nItem)));
  // The row's editors, this button among them, may have been closed while the dialog ran.
  if (dialog.DoModal() != IDOK || !self.alive()) return;
  int size = dialog.GetShoeSize();
  m_pListCtrl->SetItemOpaque(m_nItem, static_cast<DWORD>(size));
  // With -1 the row keeps its old text, and the check keeps the table index in range.
  if (size >= 0 && size <= 3) m_pListCtrl->SetItemText(m_nItem, 1, kShoeSizes[size]);
  m_pListCtrl->PostRecreateEditors();
}

void COpaqueShoeButton2::BrowseForOpaque() {
  if (!m_pCombo) return;
  // Held in a local because this button may be deleted during DoModal, after which m_pCombo could
  // not be read.
  CZelmorCombo* combo = m_pCombo;
  zelmor::WindowWatch self(this);
  zelmor::WindowWatch combo_alive(combo);
  // While this is set, the button's OnKillFocus leaves the editors open when the dialog takes the
  // focus.
  combo->m_bBrowsing = TRUE;
  CShoeDialog dialog;
  // With nothing selected CB_GETCURSEL gives -1, which the dialog shows as no button checked.
  dialog.SetShoeSize(static_cast<int>(combo->SendMessage(CB_GETCURSEL)));
  bool chosen = dialog.DoModal() == IDOK;
  // The row's editors may have been closed while the dialog ran, the combo or this button.
  if (!combo_alive.alive()) return;
  // Cleared before the result is looked at, so that Cancel also restores normal closing on focus
  // loss.
  combo->m_bBrowsing = FALSE;
  if (!chosen || !self.alive()) return;
  combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(dialog.GetShoeSize()));
  m_pListCtrl->PostRecreateEditors();
}

CShoeDialog::CShoeDialog(CWnd* parent) : CDialog(IDD_SHOESIZE, parent) {}

void CShoeDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  // Names only the first button: DDX_Radio walks the group from there, counting from 0. Cancel
  // skips the save, leaving m_nShoeSize as it was.
  DDX_Radio(dx, IDC_SHOE_SMALL, m_nShoeSize);
}
