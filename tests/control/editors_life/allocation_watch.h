// Watches the allocations of a stretch of code: which of them are still live at its end, and
// which watched blocks were freed. Works through the test program's own operator new and delete.
#pragma once

#include <cstddef>
#include <set>

namespace editors_life {

class AllocationWatch {
 public:
  // Starts noting every allocation; blocks named with watch() are noted when freed.
  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // Notes when this block is freed.
  void watch(const void* block);
  // Blocks allocated since the watch started and not freed yet.
  std::size_t live() const;
  // Watched blocks that were freed.
  std::set<const void*> freed() const;
};

}  // namespace editors_life
