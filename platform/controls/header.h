// The header control (window class "SysHeader32"): a row of column headings in the classic
// raised-button look, whose dividers the user drags to resize columns.
//
// Messages handled: HDM_GETITEMCOUNT, HDM_INSERTITEM, HDM_DELETEITEM, HDM_GETITEM, HDM_SETITEM,
// HDM_GETITEMRECT, HDM_HITTEST, WM_SETFONT, WM_GETFONT, WM_PAINT, WM_LBUTTONDOWN, WM_MOUSEMOVE,
// WM_LBUTTONUP, WM_CAPTURECHANGED, WM_ENABLE. Everything else goes to DefWindowProc.
//
// Notifications, sent to the parent as WM_NOTIFY with an NMHEADER:
// - HDN_ITEMCHANGING before an item changes (a non-zero answer keeps it), HDN_ITEMCHANGED after;
// - HDN_BEGINTRACK when the user presses a divider (a non-zero answer cancels the drag), then
//   HDN_TRACK for each move (non-zero ends the drag), then HDN_ENDTRACK with the final width.
//   While the divider moves the item's width follows it (changing/changed as above);
// - HDN_ITEMCLICK when a button press and release on the same item end (style HDS_BUTTONS).
// The ANSI codes are the plain names; the W forms are defined for code that catches both.
//
// This header also carries the custom-draw structures and codes that the common controls share.
#pragma once

#include "platform/base/types.h"
#include "platform/window/window.h"

#define WC_HEADER "SysHeader32"
#define WC_HEADERA WC_HEADER

// Styles.
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002  // items act as buttons: pressed look and HDN_ITEMCLICK
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080  // accepted; the width always follows the divider

// Messages.
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)  // answers the number of items
#define HDM_INSERTITEMA (HDM_FIRST + 1)  // wParam index (past the end appends), lParam HDITEM*; answers the index or -1
#define HDM_DELETEITEM (HDM_FIRST + 2)   // wParam index; answers TRUE or FALSE
#define HDM_GETITEMA (HDM_FIRST + 3)     // wParam index, lParam HDITEM* (mask says what); TRUE or FALSE
#define HDM_SETITEMA (HDM_FIRST + 4)     // wParam index, lParam HDITEM*; TRUE or FALSE
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)      // lParam HDHITTESTINFO*; answers the item or -1
#define HDM_GETITEMRECT (HDM_FIRST + 7)  // wParam index, lParam RECT*; TRUE or FALSE
#define HDM_INSERTITEM HDM_INSERTITEMA
#define HDM_GETITEM HDM_GETITEMA
#define HDM_SETITEM HDM_SETITEMA

// HDITEM mask bits.
#define HDI_WIDTH 0x0001
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_ORDER 0x0080

// HDITEM formats.
#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_JUSTIFYMASK 0x0003
#define HDF_IMAGE 0x0800
#define HDF_BITMAP 0x2000
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

struct HDITEM {
  UINT mask;
  int cxy;        // width in pixels
  LPSTR pszText;  // text to set, or the buffer to fill (cchTextMax bytes with the zero)
  HBITMAP hbm;
  int cchTextMax;
  int fmt;  // HDF_ bits
  LPARAM lParam;
  int iImage;
  int iOrder;
};
typedef HDITEM HDITEMA;
typedef HDITEM* LPHDITEM;

// Hit test results (HDHITTESTINFO.flags).
#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

struct HDHITTESTINFO {
  POINT pt;  // client coordinates of the header
  UINT flags;
  int iItem;
};

// Notifications.
#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_ITEMDBLCLICKA (HDN_FIRST - 3)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
#define HDN_ITEMCHANGINGW (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_ITEMCLICKW (HDN_FIRST - 22)
#define HDN_ITEMDBLCLICKW (HDN_FIRST - 23)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)
#define HDN_LAST (HDN_FIRST - 99)
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGA
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDA
#define HDN_ITEMCLICK HDN_ITEMCLICKA
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKA
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKA
#define HDN_BEGINTRACK HDN_BEGINTRACKA
#define HDN_ENDTRACK HDN_ENDTRACKA
#define HDN_TRACK HDN_TRACKA

struct NMHEADER {
  NMHDR hdr;
  int iItem;
  int iButton;    // 0 left, 1 right, 2 middle
  HDITEM* pitem;  // what changes, or null
};
typedef NMHEADER NMHEADERA;
typedef NMHEADER* LPNMHEADER;

// ---------------------------------------------------------------------------------------------
// Custom draw, shared by the common controls that offer it.
#ifndef ZELMOR_CUSTOMDRAW_DEFINED
#define ZELMOR_CUSTOMDRAW_DEFINED

// Draw stages (NMCUSTOMDRAW.dwDrawStage).
#define CDDS_PREPAINT 0x00000001
#define CDDS_POSTPAINT 0x00000002
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDDS_ITEMPREERASE (CDDS_ITEM | CDDS_PREERASE)
#define CDDS_ITEMPOSTERASE (CDDS_ITEM | CDDS_POSTERASE)
#define CDDS_SUBITEM 0x00020000

// Answers.
#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDRF_NOTIFYPOSTERASE 0x00000040

// Item states (NMCUSTOMDRAW.uItemState).
#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010
#define CDIS_DEFAULT 0x0020
#define CDIS_HOT 0x0040

struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
typedef NMCUSTOMDRAW* LPNMCUSTOMDRAW;

#endif  // ZELMOR_CUSTOMDRAW_DEFINED

namespace zelmor {

// Registers "SysHeader32"; calling it again does nothing.
void register_header_class();

// The height a header needs for its font: text height plus the button edges, in pixels.
int header_preferred_height(HWND header);

}  // namespace zelmor
