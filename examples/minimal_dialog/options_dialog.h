// A dialog with an options list of five rows: an edit, a combo, a spin, a colour and a date.
#pragma once

#include <string>

#include "control/zelmor_ctrl.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_spin.h"
#include "platform/classlib/dialog.h"

// The control takes its texts ("Property", "Value", "True", ...) from the program's string
// table; register it once before the first dialog opens.
void register_example_strings();

// A combo row's editor of our own: it lists three shapes.
class CShapeCombo : public CZelmorCombo {
  DECLARE_DYNCREATE(CShapeCombo)
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

// A spin row's up-down control that counts from 1 to 10.
class CCountSpin : public CZelmorSpinCtrl {
  DECLARE_DYNCREATE(CCountSpin)
 public:
  void GetDefaultRange(int& lower, int& upper) override;
};

class COptionsDialog : public CDialog {
 public:
  enum { IDC_OPTIONS = 1000 };
  enum Row { kName, kShape, kCount, kColour, kDate };

  COptionsDialog();

  // The values as "name=value" lines, in row order.
  std::string values_text() const;

  CZelmorCtrl m_list;
  CString m_name = "Ada";
  CString m_shape = "Square";
  int m_count = 3;
  COLORREF m_colour = RGB(0, 128, 255);
  SYSTEMTIME m_date{};

 protected:
  BOOL LoadDialogTemplate(zelmor::DialogTemplate* out) override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void add_rows();
};
