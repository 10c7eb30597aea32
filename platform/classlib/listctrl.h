// CListCtrl: the class library's object for a list view ("SysListView32"). Members send the
// LVM_ messages of platform/controls/listview.h and answer what the control answers: FALSE, 0
// or -1 for a row or column that is not there.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry.h"
#include "platform/classlib/headerctrl.h"
#include "platform/classlib/imagelist.h"
#include "platform/classlib/wnd.h"
#include "platform/controls/listview.h"

#ifndef ZELMOR_POSITION_DEFINED
#define ZELMOR_POSITION_DEFINED
// A place in a sequence, opaque to the caller; null past the end.
struct ZelmorPosition;
typedef ZelmorPosition* POSITION;
#endif

class CListCtrl : public CWnd {
  DECLARE_DYNAMIC(CListCtrl)
 public:
  CListCtrl() = default;
  ~CListCtrl() override;

  // Creates the control as a child of parent with the LVS_ and WS_ styles, rectangle (parent's
  // client coordinates) and control id given. FALSE when no window was made.
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Rows. Inserting answers the new row's index (past the end appends), -1 on failure.
  int GetItemCount() const;
  int InsertItem(const LVITEM* item);
  int InsertItem(int item, LPCTSTR text);
  int InsertItem(int item, LPCTSTR text, int image);
  int InsertItem(UINT mask, int item, LPCTSTR text, UINT state, UINT state_mask, int image, LPARAM lparam);
  BOOL DeleteItem(int item);
  BOOL DeleteAllItems();
  // Reads or changes the fields that item->mask names, for item->iItem and item->iSubItem.
  BOOL GetItem(LVITEM* item) const;
  BOOL SetItem(const LVITEM* item);
  BOOL SetItem(int item, int sub_item, UINT mask, LPCTSTR text, int image, UINT state, UINT state_mask, LPARAM lparam);
  BOOL SetItemText(int item, int sub_item, LPCTSTR text);
  // The text of a cell; empty for a cell that is not there.
  CString GetItemText(int item, int sub_item) const;
  // Copies at most length - 1 bytes and a zero; answers the bytes copied.
  int GetItemText(int item, int sub_item, LPTSTR text, int length) const;
  // The application's value of a row (its lParam); 0 for a row that is not there.
  BOOL SetItemData(int item, DWORD_PTR data);
  DWORD_PTR GetItemData(int item) const;
  // States (LVIS_); row -1 changes every row.
  BOOL SetItemState(int item, LVITEM* state);
  BOOL SetItemState(int item, UINT state, UINT mask);
  UINT GetItemState(int item, UINT mask) const;
  // The next row after item (-1: from the first) with the LVNI_ flags, -1 when none.
  int GetNextItem(int item, int flags) const;
  // Walks the selected rows: the first position, then each call answers a row and moves on.
  POSITION GetFirstSelectedItemPosition() const;
  int GetNextSelectedItem(POSITION& pos) const;
  UINT GetSelectedCount() const;
  // Searches labels (LVFI_STRING, LVFI_PARTIAL) or values (LVFI_PARAM) after start.
  int FindItem(LVFINDINFO* find, int start = -1) const;

  // Geometry, client coordinates; code and area are LVIR_ values.
  BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
  BOOL GetSubItemRect(int item, int sub_item, int area, CRect& rect);
  int HitTest(LVHITTESTINFO* info) const;
  int HitTest(CPoint point, UINT* flags = nullptr) const;
  int SubItemHitTest(LPLVHITTESTINFO info);
  int GetTopIndex() const;
  int GetCountPerPage() const;
  BOOL EnsureVisible(int item, BOOL partial_ok);
  // Scrolls by size.cx pixels and size.cy pixels (rounded to rows).
  BOOL Scroll(CSize size);
  BOOL RedrawItems(int first, int last);
  BOOL Update(int item);

  // Image lists (LVSIL_); each answers the list it replaces, null for none. The list view does
  // not own them.
  CImageList* SetImageList(CImageList* list, int kind);
  CImageList* GetImageList(int kind) const;

  // Columns. Inserting answers the new column's index, -1 on failure.
  int InsertColumn(int column, const LVCOLUMN* info);
  int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int sub_item = -1);
  BOOL DeleteColumn(int column);
  BOOL GetColumn(int column, LVCOLUMN* info) const;
  BOOL SetColumn(int column, const LVCOLUMN* info);
  int GetColumnWidth(int column) const;
  BOOL SetColumnWidth(int column, int width);
  // The list's header, the object attached to it when there is one; null without a list.
  CHeaderCtrl* GetHeaderCtrl();

  // Looks. SetExtendedStyle replaces all extended styles and answers the old ones.
  DWORD SetExtendedStyle(DWORD styles);
  DWORD GetExtendedStyle() const;
  BOOL SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  BOOL SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  BOOL SetTextBkColor(COLORREF color);
  COLORREF GetTextBkColor() const;

  DECLARE_MESSAGE_MAP()

 private:
  // Stands for the header while no CHeaderCtrl object is attached to it; never attached itself,
  // so a later subclassing of the header is not in its way.
  CHeaderCtrl m_headerView;
};
