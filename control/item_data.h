/// \file
/// The record that makes a list row an option row: its editors, kind, typed value, cell styles,
/// colours and whether it may be edited. Stored as the row's item data; the control owns it.
#pragma once

#include <cstddef>
#include <vector>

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
  /// The four colours are read from the system once, here: the window text and window colours.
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

/// Where a control keeps the records of its rows: slots in chunks that grow with the list, so
/// that a record costs its own bytes and no allocation of its own. A freed slot is taken again
/// first; the chunks go back with the pool (the control), so an emptied list keeps them for the
/// rows it gets next. A record stays where it was made until it is freed.
class ZelmorRecordPool {
 public:
  ZelmorRecordPool() = default;
  ZelmorRecordPool(const ZelmorRecordPool&) = delete;
  ZelmorRecordPool& operator=(const ZelmorRecordPool&) = delete;
  ~ZelmorRecordPool();

  /// A record with its defaults, owned by the pool until it is freed.
  CZelmorItemData* make();
  /// Frees a record: one of this pool's goes back to it, any other (made with new) is deleted;
  /// null does nothing.
  void free(CZelmorItemData* record);
  /// The records made and not freed.
  std::size_t live() const { return live_; }
  /// Whether a record is one of the pool's, made and not freed since. It walks the freed slots:
  /// for checks, not for every row.
  bool is_live(const CZelmorItemData* record) const;

 private:
  union Slot {
    Slot* next;  // of a free slot: the next free one
    alignas(CZelmorItemData) unsigned char bytes[sizeof(CZelmorItemData)];
  };
  struct Chunk {
    Slot* begin;
    Slot* end;
  };
  bool owns(const CZelmorItemData* record) const;
  static const Slot* next_free(const Slot* slot);
  Slot* take_slot();
  // Starts the next chunk, twice the newest one's size up to the largest.
  [[gnu::noinline]] void add_chunk();

  std::vector<Chunk> chunks_;   // ordered by address
  Slot* free_ = nullptr;        // freed slots, the last freed first
  Slot* unused_ = nullptr;      // the newest chunk's slots never taken: from here
  Slot* unused_end_ = nullptr;  // to here
  std::size_t newest_slots_ = 0;
  std::size_t live_ = 0;
};
