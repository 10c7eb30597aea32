// UTF-8 text positions for the edit control. Steps by characters as the user sees them come
// from the laid-out text (edit_state.h's stops); these work on code points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelmor::edit {

// The UTF-8 bytes of a code point.
std::string utf8_of(std::uint32_t code_point);
// The start of the code point that the byte offset pos falls in, at most text.size().
std::size_t snap_position(const std::string& text, std::size_t pos);

}  // namespace zelmor::edit
