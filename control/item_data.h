/// \file
/// The record that makes a list row an option row: its editors, kind, typed value, cell styles,
/// colours and whether it may be edited. Stored as the row's item data; the control owns it.
#pragma once

#include "platform/base/object.h"
#include "platform/base/types.h"

enum ItemType : std::int32_t {
  ItemTypeNone = 0,
  ItemTypeOpaque = 1,
  ItemTypeSpinEdit = 2,
  ItemTypeFileEdit = 3,
  ItemTypeFolderEdit = 4,
  ItemTypeColor = 5,
  ItemTypeFont = 6,
  ItemTypeCombo = 7,
  ItemTypeEdit = 8,
  ItemTypeDateTime = 9,
  ItemTypeIPAddress = 10,
};

struct CZelmorItemData {
  /// The four colours are read from the system once, here.
  CZelmorItemData();

  // The members are ordered so that the flags share one word: 136 bytes in all.
  CRuntimeClass* m_pRuntimeClass1 = nullptr;  ///< the primary editor's class
  CRuntimeClass* m_pRuntimeClass2 = nullptr;  ///< the companion's class (spin or browse button), or null
  ItemType m_Type = ItemTypeNone;
  DWORD m_dwItemData = 0;         ///< the application's value; also an opaque row's value
  COLORREF m_Color = 0x000000FF;  ///< a colour row's value
  LOGFONT m_Font{};               ///< a font row's value
  SYSTEMTIME m_DateTime{};        ///< a date or time row's value
  DWORD m_dwIPAddress = 0;        ///< first field of the dotted form in the top byte
  COLORREF m_LabelTextColor;
  COLORREF m_LabelBackColor;
  COLORREF m_ValueTextColor;
  COLORREF m_ValueBackColor;
  bool m_bDrawColorForIcon = true;  ///< colour rows: paint the image cell in m_Color
  bool m_bBoldLabel = false;
  bool m_bItalicLabel = false;
  bool m_bUnderlineLabel = false;
  bool m_bBoldValue = false;
  bool m_bItalicValue = false;
  bool m_bUnderlineValue = false;
  bool m_bEnabled = true;  ///< editors open only on an enabled row
};
