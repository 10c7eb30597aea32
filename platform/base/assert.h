// ZELMOR_ASSERT: a check of an invariant of our own code, one that no caller can break by what it
// passes in. A caller's mistake is answered as the interface says (FALSE, null, nothing done); a
// broken invariant is a fault of ours, and stops the program where it shows, saying what went
// wrong. The checks run in debug and sanitizer builds and cost nothing in a release build.
#pragma once

#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(ZELMOR_SANITIZE)
#define ZELMOR_ASSERTS_ON 1
#else
#define ZELMOR_ASSERTS_ON 0
#endif

namespace zelmor {

[[noreturn]] inline void assertion_failed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: internal invariant broken: %s (%s)\n", file, line, message, condition);
  std::abort();
}

}  // namespace zelmor

#if ZELMOR_ASSERTS_ON
#define ZELMOR_ASSERT(condition, message) \
  ((condition) ? static_cast<void>(0) : ::zelmor::assertion_failed(#condition, message, __FILE__, __LINE__))
#else
#define ZELMOR_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif
