/*
 * Builds a dialog from a template made in memory and edits a file's options in its list, one row
 * per option. The data exchange drives it: the first load attaches the list window, adds the rows
 * with an editor to suit each kind and copies the values in, and the exchange on OK copies them
 * back into the same Option objects. Row i stands for option i in both directions, so the rows
 * must stay in file order.
 */
#include "options_dialog.h"

#include "control/zelmor_ddx.h"
#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_date.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_spin.h"
#include "platform/controls/button.h"
#include "platform/controls/dialog_template.h"

void register_example_strings() {
  // The control's texts, under its own identifiers (see the guide).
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
  RegisterStringTable(kStrings, sizeof kStrings / sizeof kStrings[0]);
}

BOOL CFileOptionsDialog::LoadDialogTemplate(zelmor::DialogTemplate* out) {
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
  out->cx = 240;
  out->cy = 160;
  out->caption = "Options from a file";
  out->point_size = 8;
  out->face = "MS Sans Serif";
  // Positions are in dialog units, with a margin of 7: the list ends at 7 + 226 = 233, as Cancel
  // does at 183 + 50, which leaves 7 of the width of 240.
  out->items = {
      item("SysListView32", IDC_OPTIONS, "", 7, 7, 226, 126, WS_BORDER | WS_TABSTOP | LVS_REPORT),
      item("Button", IDOK, "OK", 126, 139, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
      item("Button", IDCANCEL, "Cancel", 183, 139, 50, 14, WS_TABSTOP),
  };
  return TRUE;
}

void CFileOptionsDialog::add_rows() {
  for (const Option& option : file_->options) {
    // Inserting at the current count appends; the list starts empty, so the row returned equals
    // the option's index.
    const int row = m_list.InsertItem(m_list.GetItemCount(), option.name.c_str());
    switch (option.kind) {
      case OptionKind::text: m_list.AttachEditBox(row, RUNTIME_CLASS(CZelmorEdit), 0); break;
      case OptionKind::number:
        m_list.AttachSpinEdit(row, RUNTIME_CLASS(CZelmorEdit), RUNTIME_CLASS(CZelmorSpinCtrl), 0);
        break;
      case OptionKind::boolean: m_list.AttachComboBox(row, RUNTIME_CLASS(CZelmorBooleanCombo), 0); break;
      case OptionKind::colour: m_list.AttachColorSelector(row, RUNTIME_CLASS(CZelmorBrowseButton), 0, TRUE); break;
      case OptionKind::date: m_list.AttachDateTime(row, RUNTIME_CLASS(CZelmorDateCtrl), 0); break;
    }
  }
}

void CFileOptionsDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_OPTIONS, m_list);
  // The list has no window until DDX_Control has attached it, so rows cannot be added earlier. The
  // count check keeps a later load from adding them twice.
  if (!dx->m_bSaveAndValidate && m_list.GetItemCount() == 0) add_rows();
  // One exchange per row, by kind: loading fills the rows, OK reads them back.
  for (size_t i = 0; i < file_->options.size(); ++i) {
    Option& option = file_->options[i];
    const int row = static_cast<int>(i);
    switch (option.kind) {
      case OptionKind::text: DDX_ZelmorEdit(dx, IDC_OPTIONS, row, option.text); break;
      case OptionKind::number: DDX_ZelmorEdit(dx, IDC_OPTIONS, row, option.number); break;
      case OptionKind::boolean: DDX_ZelmorBoolean(dx, IDC_OPTIONS, row, option.flag); break;
      case OptionKind::colour: DDX_ZelmorColor(dx, IDC_OPTIONS, row, option.colour); break;
      case OptionKind::date: DDX_ZelmorDateTime(dx, IDC_OPTIONS, row, option.date); break;
    }
  }
}
