// A count of the bytes the program holds through operator new, for benchmarks that report the
// memory a row costs. Linking this file replaces the program's operator new and delete.
#pragma once

namespace zelmor_bench {
// Bytes currently allocated through new, as the allocator rounds them.
long long live_heap_bytes();
}  // namespace zelmor_bench
