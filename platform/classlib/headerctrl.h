// CHeaderCtrl: the class library's object for a header control ("SysHeader32"). Members send
// the HDM_ messages of platform/controls/header.h and answer what the control answers.
#pragma once

#include "platform/classlib/wnd.h"
#include "platform/controls/header.h"

class CHeaderCtrl : public CWnd {
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  CHeaderCtrl() = default;
  ~CHeaderCtrl() override;

  // Creates the control as a child of parent with the HDS_ and WS_ styles, rectangle (parent's
  // client coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The number of items, -1 without a window.
  int GetItemCount() const;
  // Fills the fields that item->mask names; FALSE for an item that is not there.
  BOOL GetItem(int index, HDITEM* item) const;
  // Changes the fields that item->mask names; FALSE for an item that is not there or a change
  // that the parent refused.
  BOOL SetItem(int index, HDITEM* item);
  // The item's rectangle in the header's client coordinates; FALSE for an item that is not there.
  BOOL GetItemRect(int index, LPRECT rect) const;
  // Inserts before index (past the end appends) and answers the new index, -1 on failure.
  int InsertItem(int index, HDITEM* item);
  BOOL DeleteItem(int index);

  DECLARE_MESSAGE_MAP()
};
