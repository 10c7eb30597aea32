// CZelmorCtrl: construction, attaching to the list view window, and the message map.
#include "control/zelmor_ctrl.h"

#include "control/zelmor_extensions.h"

#include "platform/base/cstring.h"
#include "platform/gdi/gdi.h"

IMPLEMENT_DYNAMIC(CZelmorCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CZelmorCtrl, CListCtrl)
  ON_WM_DESTROY()
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETFONT, OnSetFont)
  ON_WM_MOUSEWHEEL()
  ON_MESSAGE(WM_ZELMOR_FOCUSEDITOR, OnFocusEditor)
  ON_MESSAGE(WM_ZELMOR_RECREATEEDITORS, OnRecreateEditors)
  ON_NOTIFY_REFLECT_EX(NM_CLICK, OnClick)
  ON_NOTIFY_REFLECT_EX(LVN_INSERTITEM, OnInsertItem)
  ON_NOTIFY_REFLECT_EX(LVN_DELETEITEM, OnDeleteItem)
  ON_NOTIFY_REFLECT_EX(LVN_ITEMCHANGED, OnItemChanged)
  ON_NOTIFY_REFLECT_EX(LVN_DELETEALLITEMS, OnDeleteAllItems)
  ON_NOTIFY_REFLECT_EX(NM_CUSTOMDRAW, OnCustomDraw)
  ON_CBN_KILLFOCUS(IDC_ZELMOR_COMBO, OnComboKillFocus)
END_MESSAGE_MAP()

CZelmorCtrl::CZelmorCtrl() = default;

// The fonts go with their members; OnDestroy has destroyed any live editor by now. An object
// that goes before its window (deleted, or the member of a dialog object deleted first) destroys
// the window here, while it is whole: the editors' and companions' handlers call it as they go.
CZelmorCtrl::~CZelmorCtrl() {
  if (GetSafeHwnd() && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

namespace {

// String table entries of the column headings.
constexpr UINT kPropertyHeading = 4;
constexpr UINT kValueHeading = 5;

void make_variant(CFont& font, const LOGFONT& base, bool bold, bool italic, bool underline) {
  LOGFONT lf = base;
  if (bold) lf.lfWeight = FW_BOLD;
  if (italic) lf.lfItalic = 1;
  if (underline) lf.lfUnderline = 1;
  font.CreateFontIndirect(&lf);
}

}  // namespace

void CZelmorCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();

  // Whatever view the window was made with, it becomes the report view.
  LONG style = ::GetWindowLong(m_hWnd, GWL_STYLE);
  style &= ~static_cast<LONG>(LVS_SMALLICON);
  style |= LVS_REPORT;
  ::SetWindowLong(m_hWnd, GWL_STYLE, style);
  SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_GRIDLINES, LVS_EX_GRIDLINES);

  // A list view without a header child has nothing to subclass; the header then stays
  // unattached and column drags are not watched.
  if (HWND header = ::GetDlgItem(m_hWnd, 0)) {
    m_ctrlHeader.SubclassWindow(header);
    m_ctrlHeader.m_pListCtrl = this;
  }

  while (SendMessage(LVM_DELETECOLUMN, 0, 0)) {}
  CRect client;
  GetClientRect(&client);
  int width = (client.right - client.left) / 2;
  CString property, value;
  property.LoadString(kPropertyHeading);
  value.LoadString(kValueHeading);
  InsertColumn(0, property, LVCFMT_LEFT, width);
  InsertColumn(1, value, LVCFMT_LEFT, width);

  // Six style variants of the list font, each changing only the fields it names.
  LOGFONT base{};
  HFONT list_font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  if (!list_font) list_font = reinterpret_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  ::GetObject(list_font, sizeof base, &base);
  make_variant(m_BoldFont, base, true, false, false);
  make_variant(m_ItalicFont, base, false, true, false);
  make_variant(m_UnderlineFont, base, false, false, true);
  make_variant(m_BoldItalicFont, base, true, true, false);
  make_variant(m_ItalicUnderlineFont, base, false, true, true);
  make_variant(m_BoldItalicUnderlineFont, base, true, true, true);
}
