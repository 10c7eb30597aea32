#include "allocation_watch.h"

#include <cstdlib>
#include <new>

namespace editors_life {
namespace {

// Null while no watch runs. The sets allocate through operator new themselves; `busy` keeps
// those allocations out of the count.
struct WatchState {
  std::set<const void*> allocated;
  std::set<const void*> watched;
  std::set<const void*> freed;
};
WatchState* g_state = nullptr;
bool g_busy = false;

void note_allocated(void* block) {
  if (!g_state || g_busy || !block) return;
  g_busy = true;
  g_state->allocated.insert(block);
  g_busy = false;
}

void note_freed(void* block) {
  if (!g_state || g_busy || !block) return;
  g_busy = true;
  g_state->allocated.erase(block);
  if (g_state->watched.erase(block)) g_state->freed.insert(block);
  g_busy = false;
}

}  // namespace

AllocationWatch::AllocationWatch() {
  g_busy = true;
  g_state = new WatchState;
  g_busy = false;
}

AllocationWatch::~AllocationWatch() {
  g_busy = true;
  delete g_state;
  g_state = nullptr;
  g_busy = false;
}

void AllocationWatch::watch(const void* block) {
  g_busy = true;
  g_state->watched.insert(block);
  g_busy = false;
}

std::size_t AllocationWatch::live() const { return g_state->allocated.size(); }

std::set<const void*> AllocationWatch::freed() const {
  g_busy = true;
  std::set<const void*> copy = g_state->freed;
  g_busy = false;
  return copy;
}

}  // namespace editors_life

// The program's allocation functions; the array forms come through these.
void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  editors_life::note_allocated(block);
  return block;
}

void operator delete(void* block) noexcept {
  editors_life::note_freed(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
