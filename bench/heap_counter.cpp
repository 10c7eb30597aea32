/*
 * Adds a block's usable size to a shared total on allocation and subtracts it on release; the
 * array and sized forms forward to one pair.
 */
#include "bench/heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long long> g_live_bytes{0};
}  // namespace

long long zelmor_bench::live_heap_bytes() { return g_live_bytes.load(); }

// The replacement pair below is malloc and free underneath, which the compiler cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // malloc(0) may return null, which the next line would take for exhaustion, so zero becomes one
  // byte.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  g_live_bytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  // The size must be read before free, while the block is still valid.
  g_live_bytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
