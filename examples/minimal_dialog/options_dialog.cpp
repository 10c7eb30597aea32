/*
 * Builds a modal dialog around one options list and moves five values between member variables and
 * the list's rows. The first load in DoDataExchange attaches the list view and then adds the rows,
 * so the rows exist before values are written to them. On OK the same exchange calls run the other
 * way, and values_text formats the members they filled.
 */
#include "options_dialog.h"

#include <cstdio>

#include "control/zelmor_ddx.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "platform/controls/button.h"
#include "platform/controls/dialog_template.h"

void register_example_strings() {
  // The identifiers are the control's own: 1 the file dialog's OK, 2 and 3 the boolean texts,
  // 4 and 5 the headings, 6 to 8 the folder and file dialogs' titles and filter.
  static const StringTableEntry kStrings[] = {
      {1, "OK"},
      {2, "True"},
      {3, "False"},
      {4, "Property"},
      {5, "Value"},
      {6, "Please specify a folder"},
      {7, "Please specify a file"},
      {8, "All Files (*.*)|*.*||"},
  };
  // The array is static, so the entries stay valid after this function returns.
  RegisterStringTable(kStrings, sizeof kStrings / sizeof kStrings[0]);
}

IMPLEMENT_DYNCREATE(CShapeCombo, CZelmorCombo)
BEGIN_MESSAGE_MAP(CShapeCombo, CZelmorCombo)
  ON_WM_CREATE()
END_MESSAGE_MAP()

int CShapeCombo::OnCreate(LPCREATESTRUCT cs) {
  // Returning -1 makes the window creation fail; strings are added only after the default handling
  // has succeeded.
  if (CZelmorCombo::OnCreate(cs) == -1) return -1;
  for (const char* shape : {"Circle", "Square", "Triangle"}) AddString(shape);
  return 0;
}

IMPLEMENT_DYNCREATE(CCountSpin, CZelmorSpinCtrl)

void CCountSpin::GetDefaultRange(int& lower, int& upper) {
  lower = 1;
  upper = 10;
}

COptionsDialog::COptionsDialog() {
  // The other fields, the time of day among them, stay zero from the member's initialiser.
  m_date.wYear = 2024;
  m_date.wMonth = 5;
  m_date.wDay = 17;
}

BOOL COptionsDialog::LoadDialogTemplate(zelmor::DialogTemplate* out) {
  // The layout, in dialog units. A program with resources would register the template instead
  // (zelmor::register_resource) and pass its id to CDialog's constructor.
  auto item = [](const char* cls, int id, const char* text, short x, short y, short cx, short cy, DWORD style) {
    zelmor::DialogItemTemplate i;
    i.class_name = cls;
    i.id = id;
    i.title.text = text;
    i.x = x, i.y = y, i.cx = cx, i.cy = cy;
    i.style = WS_CHILD | WS_VISIBLE | style;
    return i;
  };
  out->style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  // The layout keeps a margin of 7 units: the list ends at 7 + 206 = 213 of 220 across, the
  // buttons at 109 + 14 = 123 of 130 down. Change the size and the items together.
  out->cx = 220;
  out->cy = 130;
  out->caption = "Minimal options";
  out->point_size = 8;
  out->face = "MS Sans Serif";
  out->items = {
      // A list view in report view; the control subclasses it.
      item("SysListView32", IDC_OPTIONS, "", 7, 7, 206, 96, WS_BORDER | WS_TABSTOP | LVS_REPORT),
      item("Button", IDOK, "OK", 106, 109, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
      item("Button", IDCANCEL, "Cancel", 163, 109, 50, 14, WS_TABSTOP),
  };
  return TRUE;
}

void COptionsDialog::add_rows() {
  const char* labels[] = {"Name", "Shape", "Count", "Colour", "Date"};
  // The enumerators run from 0 to 4 and serve as label index and row index alike, so labels must
  // keep the order of Row.
  for (int row = kName; row <= kDate; ++row) m_list.InsertItem(row, labels[row]);
  m_list.AttachEditBox(kName, RUNTIME_CLASS(CZelmorEdit), 0);
  m_list.AttachComboBox(kShape, RUNTIME_CLASS(CShapeCombo), 0);
  m_list.AttachSpinEdit(kCount, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CCountSpin), 0);
  m_list.AttachColorSelector(kColour, RUNTIME_CLASS(CZelmorBrowseButton), 0, TRUE);
  m_list.AttachDateTime(kDate, RUNTIME_CLASS(CZelmorDateCtrl), 0);
}

void COptionsDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_OPTIONS, m_list);
  // Needs the list attached by the line above. The count test keeps a later load from inserting
  // the rows a second time.
  if (!dx->m_bSaveAndValidate && m_list.GetItemCount() == 0) add_rows();
  // Loading writes the variables into the rows; OK reads them back.
  DDX_ZelmorEdit(dx, IDC_OPTIONS, kName, m_name);
  DDX_ZelmorCombo(dx, IDC_OPTIONS, kShape, m_shape);
  // A spin row keeps its value in its edit's text, so the edit exchange serves it, here with an
  // int.
  DDX_ZelmorEdit(dx, IDC_OPTIONS, kCount, m_count);
  DDX_ZelmorColor(dx, IDC_OPTIONS, kColour, m_colour);
  DDX_ZelmorDateTime(dx, IDC_OPTIONS, kDate, m_date);
}

std::string COptionsDialog::values_text() const {
  char text[256];
  // The casts pass plain character pointers through the variable arguments. The initial colour,
  // RGB(0, 128, 255), prints as #0080ff and the initial date as 2024-05-17.
  std::snprintf(text, sizeof text, "name=%s\nshape=%s\ncount=%d\ncolour=#%02x%02x%02x\ndate=%04u-%02u-%02u\n",
                static_cast<const char*>(m_name), static_cast<const char*>(m_shape), m_count, GetRValue(m_colour),
                GetGValue(m_colour), GetBValue(m_colour), unsigned{m_date.wYear}, unsigned{m_date.wMonth},
                unsigned{m_date.wDay});
  return text;
}
