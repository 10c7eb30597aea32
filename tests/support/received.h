// The messages that windows received, as a test's own window procedure records them.
#pragma once

#include <ostream>
#include <vector>

#include "platform/window/window.h"

namespace support {

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  bool operator==(const Received&) const = default;
};

inline void PrintTo(const Received& r, std::ostream* os) {
  *os << "{" << r.hwnd << " message 0x" << std::hex << r.message << " wparam 0x" << r.wparam << " lparam 0x" << r.lparam
      << std::dec << "}";
}

// Those of one message, in the order they came.
inline std::vector<Received> received_of(const std::vector<Received>& log, UINT message) {
  std::vector<Received> out;
  for (const Received& r : log) {
    if (r.message == message) out.push_back(r);
  }
  return out;
}

}  // namespace support
