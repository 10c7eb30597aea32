#include "control/item_data.h"

#include <algorithm>
#include <new>

#include "platform/gdi/gdi.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ZELMOR_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ZELMOR_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ZELMOR_POISON(p, n) static_cast<void>(0)
#define ZELMOR_UNPOISON(p, n) static_cast<void>(0)
#endif

CZelmorItemData::CZelmorItemData() {
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  COLORREF back = GetSysColor(COLOR_WINDOW);
  m_LabelTextColor = text;
  m_LabelBackColor = back;
  m_ValueTextColor = text;
  m_ValueBackColor = back;
}

namespace {

// Chunks double from a few records to 136 kB, so that a short list holds little, a long one
// not many chunks, and the newest chunk's unused end stays small beside the rest.
constexpr std::size_t kFirstChunkSlots = 16;
constexpr std::size_t kLargestChunkSlots = 1024;

}  // namespace

ZelmorRecordPool::~ZelmorRecordPool() {
  for (const Chunk& chunk : chunks_) {
    ZELMOR_UNPOISON(chunk.begin, static_cast<std::size_t>(chunk.end - chunk.begin) * sizeof(Slot));
    delete[] chunk.begin;
  }
}

inline ZelmorRecordPool::Slot* ZelmorRecordPool::take_slot() {
  if (free_) {
    Slot* slot = free_;
    ZELMOR_UNPOISON(slot, sizeof(Slot));
    free_ = slot->next;
    return slot;
  }
  if (unused_ == unused_end_) add_chunk();
  Slot* slot = unused_++;
  ZELMOR_UNPOISON(slot, sizeof(Slot));
  return slot;
}

void ZelmorRecordPool::add_chunk() {
  newest_slots_ = std::clamp(newest_slots_ * 2, kFirstChunkSlots, kLargestChunkSlots);
  Slot* begin = new Slot[newest_slots_];
  Chunk chunk{begin, begin + newest_slots_};
  chunks_.insert(std::upper_bound(chunks_.begin(), chunks_.end(), chunk,
                                  [](const Chunk& a, const Chunk& b) { return a.begin < b.begin; }),
                 chunk);
  ZELMOR_POISON(begin, newest_slots_ * sizeof(Slot));
  unused_ = begin;
  unused_end_ = chunk.end;
}

CZelmorItemData* ZelmorRecordPool::make() {
  Slot* slot = take_slot();
  ++live_;
  return ::new (slot->bytes) CZelmorItemData();
}

bool ZelmorRecordPool::owns(const CZelmorItemData* record) const {
  auto at = reinterpret_cast<const unsigned char*>(record);
  // The last chunk that starts at or before the record.
  auto after = std::upper_bound(chunks_.begin(), chunks_.end(), at, [](const unsigned char* p, const Chunk& c) {
    return p < reinterpret_cast<const unsigned char*>(c.begin);
  });
  if (after == chunks_.begin()) return false;
  const Chunk& chunk = *(after - 1);
  return at < reinterpret_cast<const unsigned char*>(chunk.end);
}

bool ZelmorRecordPool::is_live(const CZelmorItemData* record) const {
  if (!record || !owns(record)) return false;
  auto* slot = reinterpret_cast<const Slot*>(record);
  if (slot >= unused_ && slot < unused_end_) return false;
  for (const Slot* f = free_; f; f = next_free(f)) {
    if (f == slot) return false;
  }
  return true;
}

void ZelmorRecordPool::free(CZelmorItemData* record) {
  if (!record) return;
  if (!owns(record)) {
    delete record;
    return;
  }
  record->~CZelmorItemData();
  auto* slot = reinterpret_cast<Slot*>(record);
  slot->next = free_;
  free_ = slot;
  ZELMOR_POISON(slot, sizeof(Slot));
  // The chunks stay when the last record goes: a list emptied is most often filled again, and
  // giving the pages back would cost the clearing more than freeing the records did.
  --live_;
}

const ZelmorRecordPool::Slot* ZelmorRecordPool::next_free(const Slot* slot) {
  // A freed slot is poisoned but for the moment its link is read.
  ZELMOR_UNPOISON(slot, sizeof(Slot));
  const Slot* next = slot->next;
  ZELMOR_POISON(slot, sizeof(Slot));
  return next;
}
