// A dialog whose options list gets one row for each option of an options file.
#pragma once

#include "control/zelmor_ctrl.h"
#include "options_file.h"
#include "platform/classlib/dialog.h"

void register_example_strings();

class CFileOptionsDialog : public CDialog {
 public:
  enum { IDC_OPTIONS = 1000 };
  // The dialog edits file's options in place: OK leaves the edited values there.
  explicit CFileOptionsDialog(OptionsFile* file) : file_(file) {}

  CZelmorCtrl m_list;

 protected:
  BOOL LoadDialogTemplate(zelmor::DialogTemplate* out) override;
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void add_rows();
  OptionsFile* file_;
};
