// Sample editors of the demonstration: each derives from an editor class of the options list,
// is created by the control from its run-time class, and changes at most one thing.
#pragma once

#include "editors/zelmor_browse_button.h"
#include "editors/zelmor_combo.h"
#include "editors/zelmor_edit.h"
#include "editors/zelmor_spin.h"
#include "platform/classlib/dialog.h"

// An edit box that changes nothing (rows 0 and 2).
class CDemoEdit : public CZelmorEdit {
  DECLARE_DYNCREATE(CDemoEdit)
 public:
  CDemoEdit();
  ~CDemoEdit() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};

// An edit box that restyles its row after each commit (row 14).
class CDemoEdit2 : public CZelmorEdit {
  DECLARE_DYNCREATE(CDemoEdit2)
 public:
  CDemoEdit2();
  ~CDemoEdit2() override;
  // After each commit of the row, restyles its two cells at random.
  void OnEditChanged() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};

// A spin companion that changes nothing (row 2).
class CDemoSpin : public CZelmorSpinCtrl {
  DECLARE_DYNCREATE(CDemoSpin)
 public:
  CDemoSpin();
  ~CDemoSpin() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};

// A drop-down list of the days of the week, Monday first (row 1).
class CDowComboBox : public CZelmorCombo {
  DECLARE_DYNCREATE(CDowComboBox)
 public:
  CDowComboBox();
  ~CDowComboBox() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};

// An editable combo of five first names (row 15): any typed name is a value too.
class CFirstNameComboBox : public CZelmorCombo {
  DECLARE_DYNCREATE(CFirstNameComboBox)
 public:
  CFirstNameComboBox();
  ~CFirstNameComboBox() override;

  // WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN.
  DWORD GetWindowStyle() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};

// The button of the shoe-size row that keeps the size in the row itself (row 9).
class COpaqueShoeButton : public CZelmorBrowseButton {
  DECLARE_DYNCREATE(COpaqueShoeButton)
 public:
  COpaqueShoeButton();
  ~COpaqueShoeButton() override;
  // Runs the shoe-size dialog on the size kept in the row's item data and text.
  void BrowseForOpaque() override;

  DECLARE_MESSAGE_MAP()
};

// The button beside the shoe-size combo, which keeps the size in the combo (row 10).
class COpaqueShoeButton2 : public COpaqueShoeButton {
  DECLARE_DYNCREATE(COpaqueShoeButton2)
 public:
  COpaqueShoeButton2();
  ~COpaqueShoeButton2() override;
  // Runs the shoe-size dialog on the selection of the combo beside the button.
  void BrowseForOpaque() override;

  DECLARE_MESSAGE_MAP()
};

// A drop-down list of the four shoe sizes in size order, so that a list position is the size
// index (row 10).
class CShoeComboBox : public CZelmorCombo {
  DECLARE_DYNCREATE(CShoeComboBox)
 public:
  CShoeComboBox();
  ~CShoeComboBox() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);

  DECLARE_MESSAGE_MAP()
};

// The shoe-size dialog: four radio buttons of one group, exchanged with m_nShoeSize.
class CShoeDialog : public CDialog {
 public:
  explicit CShoeDialog(CWnd* parent = nullptr);
  void SetShoeSize(int size) { m_nShoeSize = size; }
  int GetShoeSize() const { return m_nShoeSize; }

  int m_nShoeSize = -1;  // the index of the size chosen: 0 Small to 3 Extra Large, -1 none

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
