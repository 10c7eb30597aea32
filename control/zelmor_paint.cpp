// Row painting: the font and colours of each cell from its row's record, and the colour swatch
// of colour rows, through the list view's custom drawing.
#include "control/zelmor_ctrl.h"

namespace {

// The font variant for a cell's bold, italic and underline flags. There is no bold underlined
// variant: bold with underline and without italic draws underlined only.
CFont* font_for(CZelmorCtrl& c, bool bold, bool italic, bool underline) {
  if (bold && italic && underline) return &c.m_BoldItalicUnderlineFont;
  if (bold && italic) return &c.m_BoldItalicFont;
  if (underline && italic) return &c.m_ItalicUnderlineFont;
  if (underline) return &c.m_UnderlineFont;
  if (bold) return &c.m_BoldFont;
  if (italic) return &c.m_ItalicFont;
  return nullptr;
}

}  // namespace

CFont* CZelmorCtrl::cell_font_variant(int item, int sub_item) {
  CZelmorItemData* record = record_of(item);
  if (!record || (sub_item != 0 && sub_item != 1)) return nullptr;
  if (sub_item == 0) return font_for(*this, record->m_bBoldLabel, record->m_bItalicLabel, record->m_bUnderlineLabel);
  return font_for(*this, record->m_bBoldValue, record->m_bItalicValue, record->m_bUnderlineValue);
}

BOOL CZelmorCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  *result = CDRF_DODEFAULT;
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *result = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT: *result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT; break;
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: {
      if (ext_ && paint_extended_cell(draw, result)) break;
      CZelmorItemData* record = record_of(static_cast<int>(draw->nmcd.dwItemSpec));
      if (!record || (draw->iSubItem != 0 && draw->iSubItem != 1)) break;
      bool label = draw->iSubItem == 0;
      CFont* font = cell_font_variant(static_cast<int>(draw->nmcd.dwItemSpec), draw->iSubItem);
      if (font) ::SelectObject(draw->nmcd.hdc, static_cast<HFONT>(*font));
      draw->clrText = label ? record->m_LabelTextColor : record->m_ValueTextColor;
      draw->clrTextBk = label ? record->m_LabelBackColor : record->m_ValueBackColor;
      *result = font ? CDRF_NEWFONT : CDRF_DODEFAULT;
      break;
    }
    case CDDS_SUBITEM | CDDS_ITEMPOSTPAINT:
      if (ext_) paint_filter_highlight(draw);
      break;
    case CDDS_ITEMPOSTPAINT: {
      if (ext_) paint_category_row(draw);
      int item = static_cast<int>(draw->nmcd.dwItemSpec);
      CZelmorItemData* record = record_of(item);
      if (record && record->m_Type == ItemTypeColor && record->m_bDrawColorForIcon) {
        // The list view's device context is borrowed, not owned.
        CDC dc;
        dc.Attach(draw->nmcd.hdc);
        CRect icon;
        GetItemRect(item, &icon, LVIR_ICON);
        dc.FillSolidRect(&icon, record->m_Color);
        dc.Detach();
      }
      break;
    }
    default: break;
  }
  return TRUE;
}
