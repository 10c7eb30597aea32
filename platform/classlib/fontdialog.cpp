/*
 * Lets the user pick a font from three edit fields, each paired with a list box, plus optional
 * effect boxes and a colour list. Setup fills the lists before it puts the initial font into the
 * fields, because each field then looks up its row. After that, an edit moves the list selection
 * and a list pick rewrites the field. ReadChoice turns the controls into a LOGFONT, both for the
 * live sample and for OK. The members m_lf and m_cf change on OK only once that reading succeeds,
 * so a cancelled dialog leaves them as they were.
 */
#include "platform/classlib/fontdialog.h"

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/classlib/dc.h"
#include "platform/controls/button.h"
#include "platform/controls/combobox.h"
#include "platform/controls/dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/listbox.h"
#include "platform/controls/static.h"
#include "platform/gdi/gdi.h"

namespace {

// The style rows in list order; a row's index is its italic bit plus twice its bold bit.
constexpr const char* kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// Whole points, in ascending order. They are suggestions only: the size field also takes values
// between them, such as 10.5.
constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Pixels per inch used to convert between points and pixels: with 72 points to the inch, 12 points
// are 16 pixels.
constexpr int kDpi = 96;

// A row of the Color box is used as an index into kColors, so the box must list the entries in
// table order.
struct NamedColor {
  const char* name;
  COLORREF color;
};

// The text colours of the Color box, in list order.
constexpr NamedColor kColors[] = {
    {"Black", RGB(0, 0, 0)},       {"Maroon", RGB(128, 0, 0)},    {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},   {"Navy", RGB(0, 0, 128)},      {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},    {"Gray", RGB(128, 128, 128)},  {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},       {"Lime", RGB(0, 255, 0)},      {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},      {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// Enumeration callback; lparam is the vector that collects the names. Names starting with '@', the
// vertical-writing variants, are skipped. Returning nonzero keeps the enumeration going.
int collect_family(const LOGFONT* logfont, const TEXTMETRIC*, DWORD, LPARAM lparam) {
  auto* faces = reinterpret_cast<std::vector<std::string>*>(lparam);
  if (logfont->lfFaceName[0] != '\0' && logfont->lfFaceName[0] != '@') faces->emplace_back(logfont->lfFaceName);
  return 1;
}

// This and same_no_case must agree on what counts as equal, since FillLists sorts with one and
// removes duplicates with the other.
bool less_no_case(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }
bool same_no_case(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// A size in tenths of a point as the size field shows it: "12", "10.5".
CString size_text(int tenths) {
  CString text;
  if (tenths % 10 == 0) text.Format("%d", tenths / 10);
  else text.Format("%d.%d", tenths / 10, tenths % 10);
  return text;
}

// A null window gives an empty text.
CString window_text(HWND hwnd) {
  CString text;
  if (hwnd) CWnd::FromHandle(hwnd)->GetWindowText(text);
  return text;
}

BYTE is_checked(HWND dialog, int id) {
  return ::SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED ? TRUE : FALSE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CFontDialog, CDialog)

BEGIN_MESSAGE_MAP(CFontDialog, CDialog)
  ON_EN_CHANGE(IDC_FONT_FACE_EDIT, OnFaceEdited)
  ON_CONTROL(LBN_SELCHANGE, IDC_FONT_FACE, OnFacePicked)
  ON_EN_CHANGE(IDC_FONT_STYLE_EDIT, OnStyleEdited)
  ON_CONTROL(LBN_SELCHANGE, IDC_FONT_STYLE, OnStylePicked)
  ON_EN_CHANGE(IDC_FONT_SIZE_EDIT, OnSizeEdited)
  ON_CONTROL(LBN_SELCHANGE, IDC_FONT_SIZE, OnSizePicked)
  ON_BN_CLICKED(IDC_FONT_STRIKEOUT, OnEffectClicked)
  ON_BN_CLICKED(IDC_FONT_UNDERLINE, OnEffectClicked)
  ON_CBN_SELCHANGE(IDC_FONT_COLOR, OnColorPicked)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CFontDialog::CFontDialog(LPLOGFONT lplfInitial, DWORD dwFlags, CDC*, CWnd* pParentWnd) {
  m_pParentWnd = pParentWnd;
  m_cf.Flags = dwFlags | CF_ENABLEHOOK;
  // Points into this object until a caller redirects it. The initial font is copied into m_lf
  // below, so the caller's own structure is not written through this pointer.
  m_cf.lpLogFont = &m_lf;
  if (lplfInitial) {
    m_lf = *lplfInitial;
    m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
  }
}

CFontDialog::~CFontDialog() {
  // The dialog owns the sample's latest font; UpdateSample deletes each earlier one as it is
  // replaced.
  if (m_hSampleFont) ::DeleteObject(m_hSampleFont);
}

// Reads m_lf, not the controls, so edits in an open dialog do not show here before OK. Bold and
// italic together give 1 + 2 = 3, "Bold Italic".
CString CFontDialog::GetStyleName() const { return kStyles[(m_lf.lfItalic ? 1 : 0) + (IsBold() ? 2 : 0)]; }

BOOL CFontDialog::LoadDialogTemplate(zelmor::DialogTemplate* t) {
  *t = zelmor::dialog_frame("Font", 264, 168);
  // LBS_SORT is left out on purpose of order: ReadChoice takes the style row's number as bold and
  // italic bits, so the rows must stay as kStyles has them. The faces are sorted before they are
  // added.
  const DWORD list = WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  const DWORD edit = WS_BORDER | WS_TABSTOP | WS_GROUP | ES_AUTOHSCROLL;
  zelmor::add_dialog_item(t, "Static", "&Font:", -1, SS_LEFT, 6, 3, 94, 9);
  zelmor::add_dialog_item(t, "Edit", "", IDC_FONT_FACE_EDIT, edit, 6, 13, 94, 12);
  zelmor::add_dialog_item(t, "ListBox", "", IDC_FONT_FACE, list, 6, 26, 94, 70);
  zelmor::add_dialog_item(t, "Static", "Font st&yle:", -1, SS_LEFT, 108, 3, 64, 9);
  zelmor::add_dialog_item(t, "Edit", "", IDC_FONT_STYLE_EDIT, edit, 108, 13, 64, 12);
  zelmor::add_dialog_item(t, "ListBox", "", IDC_FONT_STYLE, list, 108, 26, 64, 70);
  zelmor::add_dialog_item(t, "Static", "&Size:", -1, SS_LEFT, 180, 3, 32, 9);
  zelmor::add_dialog_item(t, "Edit", "", IDC_FONT_SIZE_EDIT, edit, 180, 13, 32, 12);
  zelmor::add_dialog_item(t, "ListBox", "", IDC_FONT_SIZE, list, 180, 26, 32, 70);
  zelmor::add_dialog_item(t, "Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 218, 13, 40, 14);
  zelmor::add_dialog_item(t, "Button", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP, 218, 30, 40, 14);
  // Without CF_EFFECTS these controls do not exist. FillColors then returns early, and ReadChoice
  // keeps the underline and strikeout of m_lf.
  if (m_cf.Flags & CF_EFFECTS) {
    zelmor::add_dialog_item(t, "Button", "Effects", -1, BS_GROUPBOX, 6, 100, 84, 62);
    zelmor::add_dialog_item(t, "Button", "Stri&keout", IDC_FONT_STRIKEOUT, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 12,
                            110, 72, 10);
    zelmor::add_dialog_item(t, "Button", "&Underline", IDC_FONT_UNDERLINE, BS_AUTOCHECKBOX | WS_TABSTOP, 12, 121, 72,
                            10);
    zelmor::add_dialog_item(t, "Static", "&Color:", -1, SS_LEFT, 12, 134, 72, 9);
    zelmor::add_dialog_item(t, "ComboBox", "", IDC_FONT_COLOR, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP,
                            12, 144, 72, 100);
  }
  zelmor::add_dialog_item(t, "Button", "Sample", -1, BS_GROUPBOX, 98, 100, 160, 62);
  zelmor::add_dialog_item(t, "Static", "AaBbYyZz", IDC_FONT_SAMPLE, SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 104, 110,
                          148, 48);
  return TRUE;
}

BOOL CFontDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  FillLists();
  FillColors();
  ShowInitialFont();
  UpdateSample();
  HWND face = ::GetDlgItem(m_hWnd, IDC_FONT_FACE_EDIT);
  ::SetFocus(face);
  ::SendMessage(face, EM_SETSEL, 0, -1);
  // FALSE tells the dialog manager that the focus is already set; TRUE would let it move the focus
  // to its own default control.
  return FALSE;
}

void CFontDialog::FillLists() {
  std::vector<std::string> faces;
  HDC dc = ::GetDC(m_hWnd);
  ::EnumFontFamilies(dc, nullptr, &collect_family, reinterpret_cast<LPARAM>(&faces));
  ::ReleaseDC(m_hWnd, dc);
  // std::unique drops only neighbouring duplicates, so the sort has to come first. Of names that
  // differ only in case, one stays.
  std::sort(faces.begin(), faces.end(), less_no_case);
  faces.erase(std::unique(faces.begin(), faces.end(), same_no_case), faces.end());
  for (const std::string& face : faces) {
    ::SendDlgItemMessage(m_hWnd, IDC_FONT_FACE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
  }
  for (const char* style : kStyles) {
    ::SendDlgItemMessage(m_hWnd, IDC_FONT_STYLE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style));
  }
  bool limited = (m_cf.Flags & CF_LIMITSIZE) != 0;
  for (int points : kSizes) {
    // Both limits are inclusive: with 10 and 14 the list holds 10, 11, 12 and 14.
    if (limited && (points < m_cf.nSizeMin || points > m_cf.nSizeMax)) continue;
    CString text = size_text(points * 10);
    ::SendDlgItemMessage(m_hWnd, IDC_FONT_SIZE, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
  }
}

// Fills the fields from the initial font, or with Regular alone without one.
void CFontDialog::ShowInitialFont() {
  bool initial = (m_cf.Flags & CF_INITTOLOGFONTSTRUCT) && m_cf.lpLogFont;
  const LOGFONT& lf = initial ? *m_cf.lpLogFont : m_lf;
  // Weights from FW_SEMIBOLD up count as bold. An italic font of weight 700 gives 1 + 2 = 3, the
  // "Bold Italic" row.
  int style = initial ? (lf.lfItalic ? 1 : 0) + (lf.lfWeight >= FW_SEMIBOLD ? 2 : 0) : 0;
  ::SetDlgItemText(m_hWnd, IDC_FONT_STYLE_EDIT, kStyles[style]);
  SelectFromField(IDC_FONT_STYLE_EDIT, IDC_FONT_STYLE, false);
  // With no initial font the face and size fields stay empty, so there is no sample font until the
  // user names a face.
  if (!initial) return;
  // A face name may fill the whole array without a terminating NUL, so the length is bounded by
  // LF_FACESIZE.
  CString face(lf.lfFaceName, static_cast<int>(strnlen(lf.lfFaceName, LF_FACESIZE)));
  ::SetDlgItemText(m_hWnd, IDC_FONT_FACE_EDIT, face);
  SelectFromField(IDC_FONT_FACE_EDIT, IDC_FONT_FACE, false);
  // A zero height asks for the default size and leaves the field empty. Otherwise the sign is
  // dropped and the result rounded to a whole point: -16 gives 12, and -13 gives 9.75, shown as
  // 10. The cap of 2184 pixels equals 1638 points, the largest size ReadChoice accepts.
  if (lf.lfHeight != 0) {
    // The field shows whole points, as the size list does.
    int tenths =
        MulDiv(static_cast<int>(std::min<long long>(std::llabs(lf.lfHeight), kDpi * 1638 / 72)), 72, kDpi) * 10;
    ::SetDlgItemText(m_hWnd, IDC_FONT_SIZE_EDIT, size_text(tenths));
    SelectFromField(IDC_FONT_SIZE_EDIT, IDC_FONT_SIZE, false);
  }
  ::SendDlgItemMessage(m_hWnd, IDC_FONT_STRIKEOUT, BM_SETCHECK, lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED, 0);
  ::SendDlgItemMessage(m_hWnd, IDC_FONT_UNDERLINE, BM_SETCHECK, lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Returns 0 on success, or the id of the edit field that is wrong, the face being checked before
// the size. On failure neither *out nor *tenths has been written. With size_optional, an empty
// size field is accepted and gives height 0.
int CFontDialog::ReadChoice(LOGFONT* out, int* tenths, bool size_optional) const {
  HWND faces = ::GetDlgItem(m_hWnd, IDC_FONT_FACE);
  CString face_text = window_text(::GetDlgItem(m_hWnd, IDC_FONT_FACE_EDIT));
  face_text.Trim();
  LRESULT row = ::SendMessage(faces, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                              reinterpret_cast<LPARAM>(face_text.GetString()));
  // The face must match a whole list entry; a prefix that merely selects a row while typing is not
  // enough.
  if (face_text.IsEmpty() || row == LB_ERR) return IDC_FONT_FACE_EDIT;
  CString size = window_text(::GetDlgItem(m_hWnd, IDC_FONT_SIZE_EDIT));
  size.Trim();
  bool no_height = size.IsEmpty() && size_optional;
  char* end = nullptr;
  double points = no_height ? 0 : std::strtod(size, &end);
  // The whole text must be a number: "12pt" fails because parsing stops at 'p'. Writing the test
  // as !(points > 0) also rejects NaN. When no_height holds, end is still null and this result is
  // ignored.
  bool bad_size = size.IsEmpty() || !end || *end != '\0' || !(points > 0) || points > 1638;
  if (!no_height && bad_size) return IDC_FONT_SIZE_EDIT;
  LRESULT style = ::SendDlgItemMessage(m_hWnd, IDC_FONT_STYLE, LB_GETCURSEL, 0, 0);
  // LB_ERR is -1, with all bits set, so without this line a missing selection would read as Bold
  // Italic instead of Regular.
  if (style == LB_ERR) style = 0;

  // Starts from m_lf so that fields the dialog does not show, such as the character set, carry
  // over.
  LOGFONT lf = m_lf;
  *tenths = static_cast<int>(std::lround(points * 10));
  // 720 is 72 points per inch times ten, as the size is in tenths: 10.5 points are 105, and 105 *
  // 96 / 720 gives 14. The negative sign asks for that character height rather than a cell height.
  lf.lfHeight = no_height ? 0 : -MulDiv(*tenths, kDpi, 720);
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = (style & 2) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & 1) ? TRUE : FALSE;
  bool effects = (m_cf.Flags & CF_EFFECTS) != 0;
  lf.lfUnderline = effects ? is_checked(m_hWnd, IDC_FONT_UNDERLINE) : m_lf.lfUnderline;
  lf.lfStrikeOut = effects ? is_checked(m_hWnd, IDC_FONT_STRIKEOUT) : m_lf.lfStrikeOut;
  // The face is spelt as the list spells it.
  LRESULT length = ::SendMessage(faces, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  // One byte more than the reported length, for the NUL that LB_GETTEXT writes. An error result of
  // -1 counts as length 0.
  std::string name(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  ::SendMessage(faces, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(name.data()));
  // A name too long for the array is cut, and still ends with a NUL.
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", name.c_str());
  *out = lf;
  return 0;
}

void CFontDialog::OnOK() {
  LOGFONT lf;
  int tenths = 0;
  if (int wrong = ReadChoice(&lf, &tenths)) {
    // The field that names no font keeps the dialog open and takes the focus, all selected.
    HWND field = ::GetDlgItem(m_hWnd, wrong);
    ::SetFocus(field);
    ::SendMessage(field, EM_SETSEL, 0, -1);
    return;
  }
  // Stored before the base class closes the dialog, so the getters that read m_lf see the new
  // choice once it has ended.
  m_lf = lf;
  // In tenths of a point: 12 points are stored as 120.
  m_cf.iPointSize = tenths;
  if (m_cf.Flags & CF_EFFECTS) m_cf.rgbColors = ChosenColor();
  // Needed only when a caller has pointed lpLogFont at its own structure; that one then receives
  // the choice too.
  if (m_cf.lpLogFont && m_cf.lpLogFont != &m_lf) *m_cf.lpLogFont = lf;
  CDialog::OnOK();
}

// While the dialog is open this answers what the controls name now. With no window, or with fields
// that name no font, it falls back to m_lf.
void CFontDialog::GetCurrentFont(LPLOGFONT lplf) {
  if (!lplf) return;
  int tenths = 0;
  if (!m_hWnd || ReadChoice(lplf, &tenths) != 0) *lplf = m_lf;
}

// Copies the selected row's text into the paired edit field; with no row selected the field keeps
// its text.
void CFontDialog::PickIntoField(int list_id, int edit_id) {
  HWND list = ::GetDlgItem(m_hWnd, list_id);
  LRESULT row = ::SendMessage(list, LB_GETCURSEL, 0, 0);
  if (row == LB_ERR) return;
  LRESULT length = ::SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  std::string text(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
  ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  // Setting the text raises the field's change notification. The flag makes the edit handlers
  // return at once, so they do not search the list again or build the sample a second time.
  m_bSyncing = true;
  ::SetDlgItemText(m_hWnd, edit_id, text.c_str());
  m_bSyncing = false;
}

// The reverse of PickIntoField. The search starts at -1, the top of the list, and a text that is
// empty or not found leaves LB_ERR, which clears the selection when passed to LB_SETCURSEL.
void CFontDialog::SelectFromField(int edit_id, int list_id, bool by_prefix) {
  CString text = window_text(::GetDlgItem(m_hWnd, edit_id));
  text.Trim();
  HWND list = ::GetDlgItem(m_hWnd, list_id);
  LRESULT row = LB_ERR;
  if (!text.IsEmpty()) {
    row = ::SendMessage(list, by_prefix ? LB_FINDSTRING : LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(text.GetString()));
  }
  ::SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void CFontDialog::OnFaceEdited() {
  if (m_bSyncing) return;
  // A prefix is enough here, so the list follows the typing; the sample changes only once the full
  // name is there.
  SelectFromField(IDC_FONT_FACE_EDIT, IDC_FONT_FACE, true);
  UpdateSample();
}

void CFontDialog::OnFacePicked() {
  // The field has to be updated first, because ReadChoice takes the face from the field and not
  // from the list.
  PickIntoField(IDC_FONT_FACE, IDC_FONT_FACE_EDIT);
  UpdateSample();
}

void CFontDialog::OnStyleEdited() {
  if (m_bSyncing) return;
  // ReadChoice takes the style from the list row, so a text that matches no style clears the row
  // and counts as Regular.
  SelectFromField(IDC_FONT_STYLE_EDIT, IDC_FONT_STYLE, false);
  UpdateSample();
}

void CFontDialog::OnStylePicked() {
  PickIntoField(IDC_FONT_STYLE, IDC_FONT_STYLE_EDIT);
  UpdateSample();
}

void CFontDialog::OnSizeEdited() {
  if (m_bSyncing) return;
  // A size such as 10.5 has no row and clears the selection, yet it still applies, since
  // ReadChoice parses the field itself.
  SelectFromField(IDC_FONT_SIZE_EDIT, IDC_FONT_SIZE, false);
  UpdateSample();
}

void CFontDialog::OnSizePicked() {
  PickIntoField(IDC_FONT_SIZE, IDC_FONT_SIZE_EDIT);
  UpdateSample();
}

void CFontDialog::OnEffectClicked() { UpdateSample(); }

void CFontDialog::FillColors() {
  HWND box = ::GetDlgItem(m_hWnd, IDC_FONT_COLOR);
  if (!box) return;
  // A colour outside the table leaves the box with no selection, and ChosenColor then keeps
  // answering m_cf.rgbColors.
  LRESULT shown = CB_ERR;
  for (const NamedColor& c : kColors) {
    LRESULT row = ::SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
    if (c.color == m_cf.rgbColors) shown = row;
  }
  ::SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(shown), 0);
}

COLORREF CFontDialog::ChosenColor() const {
  LRESULT row = ::SendDlgItemMessage(m_hWnd, IDC_FONT_COLOR, CB_GETCURSEL, 0, 0);
  constexpr LRESULT count = sizeof kColors / sizeof kColors[0];
  return row >= 0 && row < count ? kColors[row].color : m_cf.rgbColors;
}

// The colour is not part of the font, so repainting is enough: OnCtlColor applies it when the
// sample is drawn.
void CFontDialog::OnColorPicked() { ::InvalidateRect(::GetDlgItem(m_hWnd, IDC_FONT_SAMPLE), nullptr, TRUE); }

// The sample's text is drawn in the colour of the Color box.
HBRUSH CFontDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
  // The base class goes first so that its own setup of the device context cannot replace the text
  // colour set below.
  HBRUSH brush = CDialog::OnCtlColor(dc, wnd, kind);
  if ((m_cf.Flags & CF_EFFECTS) && wnd && ::GetDlgCtrlID(wnd->m_hWnd) == IDC_FONT_SAMPLE) {
    ::SetTextColor(dc->m_hDC, ChosenColor());
  }
  return brush;
}

// The sample shows the font the fields name, at the default height while the size field is
// empty; while they name none it keeps the last one.
void CFontDialog::UpdateSample() {
  LOGFONT lf;
  int tenths = 0;
  if (ReadChoice(&lf, &tenths, true) != 0) return;
  HFONT font = ::CreateFontIndirect(&lf);
  if (!font) return;
  ::SendDlgItemMessage(m_hWnd, IDC_FONT_SAMPLE, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  // Deleted only after WM_SETFONT has given the control the new font, so the control never holds a
  // deleted one.
  if (m_hSampleFont) ::DeleteObject(m_hSampleFont);
  m_hSampleFont = font;
}
