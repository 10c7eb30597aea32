// A text made of a fixed prefix and a number ("Option 12"), built as cheaply as the comparison
// harnesses of other lists build theirs (std::to_string), so that filling a list measures the
// list and not printf.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstring>

namespace zelmor_bench {

class NumberedText {
 public:
  explicit NumberedText(const char* prefix) : digits_(std::strlen(prefix)) { std::memcpy(text_, prefix, digits_); }
  // The text for n; valid until the next call.
  const char* of(int n) {
    char* end = std::to_chars(text_ + digits_, text_ + sizeof text_ - 1, n).ptr;
    *end = '\0';
    return text_;
  }

 private:
  char text_[32];
  std::size_t digits_;  // where the number starts
};

}  // namespace zelmor_bench
