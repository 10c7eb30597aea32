#include "control/item_data.h"

#include "platform/gdi/gdi.h"

CZelmorItemData::CZelmorItemData()
    : m_LabelTextColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_LabelBackColor(GetSysColor(COLOR_WINDOW)),
      m_ValueTextColor(GetSysColor(COLOR_WINDOWTEXT)),
      m_ValueBackColor(GetSysColor(COLOR_WINDOW)) {}
