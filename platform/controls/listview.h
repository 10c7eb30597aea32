// The list view control (window class "SysListView32") in report view: rows of texts, one per
// column, with a small image, a state and an application value; a header child for the
// columns; selection by mouse and keyboard; its own scroll bars; custom drawing.
//
// The view is read from the window style whenever the list lays out or paints, so a program
// may switch views with SetWindowLong(GWL_STYLE). Every view is shown as report view. The
// header is a child with control id 0 that exists from WM_CREATE on and is shown in report
// view unless LVS_NOCOLUMNHEADER is set.
//
// Messages handled: the LVM_ messages below, WM_CREATE, WM_DESTROY, WM_SIZE, WM_PAINT,
// WM_NCPAINT, WM_ERASEBKGND, WM_SETFONT, WM_GETFONT, WM_SETFOCUS, WM_KILLFOCUS, WM_ENABLE,
// WM_GETDLGCODE (DLGC_WANTARROWS | DLGC_WANTCHARS), WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN,
// WM_LBUTTONDBLCLK, WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED, WM_TIMER, WM_MOUSEWHEEL,
// WM_VSCROLL, WM_HSCROLL, and WM_NOTIFY from its header. Everything else goes to DefWindowProc.
//
// Notifications go to the parent as WM_NOTIFY: LVN_INSERTITEM, LVN_DELETEITEM (for every row
// that goes, while it is still at the index it names: one, all, and all on WM_DESTROY),
// LVN_DELETEALLITEMS, LVN_ITEMCHANGING (a non-zero answer keeps the old state), LVN_ITEMCHANGED,
// LVN_COLUMNCLICK, LVN_KEYDOWN, NM_CLICK and NM_DBLCLK (NMITEMACTIVATE, on the release of a
// press without a drag), NM_SETFOCUS, NM_KILLFOCUS, NM_CUSTOMDRAW (NMLVCUSTOMDRAW), and the
// header's HDN_ notifications passed on unchanged (a non-zero answer to HDN_BEGINTRACK cancels
// the column drag).
//
// Scrolling: clicks on the scroll bars send WM_VSCROLL / WM_HSCROLL (lParam 0) to the list
// itself, so a subclass sees them; the default processing of those messages scrolls. Scrolling
// that the list does for its own keys and for the wheel sends no scroll message.
#pragma once

#include "platform/base/types.h"
#include "platform/controls/header.h"
#include "platform/window/window.h"

#define WC_LISTVIEW "SysListView32"
#define WC_LISTVIEWA WC_LISTVIEW

// Styles.
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004      // at most one row selected
#define LVS_SHOWSELALWAYS 0x0008  // selection shown (grey) without the focus
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000        // no scroll bars
#define LVS_NOCOLUMNHEADER 0x4000  // header hidden
#define LVS_NOSORTHEADER 0x8000    // header items are not buttons

// Extended styles (LVM_SETEXTENDEDLISTVIEWSTYLE).
#define LVS_EX_GRIDLINES 0x00000001  // light grey lines between rows and columns
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020  // the whole row shows the selection and takes clicks
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080

// Messages. Row and column indices are zero-based; a row index that is not a row answers
// FALSE (or -1 where the answer is an index) and changes nothing.
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)    // answers the background colour
#define LVM_SETBKCOLOR (LVM_FIRST + 1)    // lParam colour (CLR_NONE: none); TRUE
#define LVM_GETIMAGELIST (LVM_FIRST + 2)  // wParam LVSIL_; answers the HIMAGELIST
#define LVM_SETIMAGELIST (LVM_FIRST + 3)  // wParam LVSIL_, lParam HIMAGELIST; answers the previous one
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)     // lParam LVITEM*; TRUE or FALSE
#define LVM_SETITEMA (LVM_FIRST + 6)     // lParam LVITEM*; TRUE or FALSE
#define LVM_INSERTITEMA (LVM_FIRST + 7)  // lParam LVITEM* (iItem past the end appends); the index or -1
#define LVM_DELETEITEM (LVM_FIRST + 8)   // wParam row
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETCALLBACKMASK (LVM_FIRST + 10)
#define LVM_SETCALLBACKMASK (LVM_FIRST + 11)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)  // wParam start row (-1: from the first), lParam LVNI_; the row or -1
#define LVM_FINDITEMA (LVM_FIRST + 13)    // wParam start row (-1: from the first), lParam LVFINDINFO*
#define LVM_GETITEMRECT (LVM_FIRST + 14)  // wParam row, lParam RECT* whose left is the LVIR_ code
#define LVM_GETSTRINGWIDTHA (LVM_FIRST + 17)
#define LVM_HITTEST (LVM_FIRST + 18)        // lParam LVHITTESTINFO*; the row or -1
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)  // wParam row
#define LVM_SCROLL (LVM_FIRST + 20)         // wParam dx pixels, lParam dy pixels
#define LVM_REDRAWITEMS (LVM_FIRST + 21)    // wParam first, lParam last
#define LVM_GETCOLUMNA (LVM_FIRST + 25)     // wParam column, lParam LVCOLUMN*
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)   // wParam position, lParam LVCOLUMN*; the index or -1
#define LVM_DELETECOLUMN (LVM_FIRST + 28)    // wParam column; FALSE when there is none
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)  // wParam column; 0 when there is none
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)  // wParam column, lParam width
#define LVM_GETHEADER (LVM_FIRST + 31)       // answers the header window
#define LVM_GETVIEWRECT (LVM_FIRST + 34)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)      // the first visible row
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)  // rows that fit wholly
#define LVM_GETORIGIN (LVM_FIRST + 41)
#define LVM_UPDATE (LVM_FIRST + 42)        // wParam row: repaints it
#define LVM_SETITEMSTATE (LVM_FIRST + 43)  // wParam row (-1: every row), lParam LVITEM* (state, stateMask)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)  // wParam row, lParam mask; the state bits
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)  // wParam row, lParam LVITEM* (iSubItem, pszText, cchTextMax); the length
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)  // wParam row, lParam LVITEM* (iSubItem, pszText)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)  // wParam mask (0: all), lParam value; the old styles
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)  // wParam row, lParam RECT* with top = sub-item, left = LVIR_ code
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)  // lParam LVHITTESTINFO*; the row or -1
// Rows in bulk, for a control that keeps rows of its own outside the list, as a filter that
// hides rows does; the classic list view has no such messages. A row is given by its label,
// the text of sub-item 1, its image, state and value.
//   LVM_GETROWS: wParam first row, lParam LVROWS*; fills up to count rows from the first on and
//   answers how many. The texts are the list's own and hold until the list next changes.
//   LVM_SETROWS: lParam const LVROWS*; the rows given (texts copied, other sub-items empty)
//   take the place of every row in one step that sends no LVN_ notification: the rows are
//   shown differently, not deleted and inserted. One focused row at most stays focused, and
//   one selected row at most with LVS_SINGLESEL; the list scrolls to its top. Answers the row
//   count.
#define LVM_GETROWS (LVM_FIRST + 0xF0)
#define LVM_SETROWS (LVM_FIRST + 0xF1)
#define LVM_GETITEM LVM_GETITEMA
#define LVM_SETITEM LVM_SETITEMA
#define LVM_INSERTITEM LVM_INSERTITEMA
#define LVM_FINDITEM LVM_FINDITEMA
#define LVM_GETSTRINGWIDTH LVM_GETSTRINGWIDTHA
#define LVM_GETCOLUMN LVM_GETCOLUMNA
#define LVM_SETCOLUMN LVM_SETCOLUMNA
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNA
#define LVM_GETITEMTEXT LVM_GETITEMTEXTA
#define LVM_SETITEMTEXT LVM_SETITEMTEXTA

// Image lists.
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

// LVITEM.mask.
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIF_NORECOMPUTE 0x0800

// Row states.
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000

#define I_IMAGECALLBACK (-1)
#define I_IMAGENONE (-2)
#define LPSTR_TEXTCALLBACK ((LPSTR)(LONG_PTR)-1)

struct LVITEM {
  UINT mask;       // LVIF_ bits: which of the fields below are given or wanted
  int iItem;       // row
  int iSubItem;    // column's sub-item; 0 is the row's label
  UINT state;      // LVIS_ bits
  UINT stateMask;  // which state bits are given or wanted
  LPSTR pszText;   // text to set, or the buffer to fill (cchTextMax bytes with the zero)
  int cchTextMax;
  int iImage;     // index in the small image list
  LPARAM lParam;  // the application's value for the row
  int iIndent;
};
typedef LVITEM LVITEMA;
typedef LVITEM* LPLVITEM;

// LVM_GETNEXTITEM flags.
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

// LVM_GETITEMRECT codes.
#define LVIR_BOUNDS 0        // the whole row
#define LVIR_ICON 1          // the small image cell of column 0
#define LVIR_LABEL 2         // column 0 right of the image
#define LVIR_SELECTBOUNDS 3  // image and label; the whole row with full-row selection

struct LVCOLUMN {
  UINT mask;  // LVCF_ bits
  int fmt;    // LVCFMT_
  int cx;     // width in pixels
  LPSTR pszText;
  int cchTextMax;
  int iSubItem;  // the sub-item whose texts the column shows
  int iImage;
  int iOrder;
};
typedef LVCOLUMN LVCOLUMNA;
typedef LVCOLUMN* LPLVCOLUMN;

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_JUSTIFYMASK 0x0003

#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

struct LVHITTESTINFO {
  POINT pt;      // client coordinates
  UINT flags;    // LVHT_ answer
  int iItem;     // row, -1 for none
  int iSubItem;  // column's sub-item (LVM_SUBITEMHITTEST)
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

struct LVROW {
  LPCSTR label;
  LPCSTR value;
  LPARAM lParam;
  int iImage;
  UINT state;
};
struct LVROWS {
  LVROW* rows;
  int count;
};

struct LVFINDINFO {
  UINT flags;  // LVFI_
  LPCSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};
typedef LVFINDINFO* LPLVFINDINFO;

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
#define LVFI_NEARESTXY 0x0040

// Notifications.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_BEGINLABELEDITA (LVN_FIRST - 5)
#define LVN_ENDLABELEDITA (LVN_FIRST - 6)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_GETDISPINFOA (LVN_FIRST - 50)
#define LVN_KEYDOWN (LVN_FIRST - 55)
#define LVN_LAST (LVN_FIRST - 99)

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;  // LVIF_ bits that changed
  POINT ptAction;
  LPARAM lParam;  // the row's application value
};
typedef NMLISTVIEW* LPNMLISTVIEW;
typedef NMLISTVIEW NM_LISTVIEW;

struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;  // the row clicked, -1 below the last row
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;  // client coordinates of the click
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

// uKeyFlags.
#define LVKF_ALT 0x0001
#define LVKF_CONTROL 0x0002
#define LVKF_SHIFT 0x0004

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
typedef NMLVKEYDOWN* LPNMLVKEYDOWN;

struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;   // dwItemSpec is the row, lItemlParam its application value
  COLORREF clrText;    // text colour of the row or cell; CLR_DEFAULT for the default
  COLORREF clrTextBk;  // its background; CLR_DEFAULT for the default, CLR_NONE for none
  int iSubItem;
};
typedef NMLVCUSTOMDRAW* LPNMLVCUSTOMDRAW;

namespace zelmor {

// Registers "SysListView32" and the header's class; calling it again does nothing.
void register_listview_class();

}  // namespace zelmor
