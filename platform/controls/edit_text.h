// UTF-8 text positions, shared by the edit control and the lists' type-ahead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelmor::edit {

// The UTF-8 bytes of a code point.
std::string utf8_of(std::uint32_t code_point);
// The position after, or before, the character at pos; positions are byte offsets that fall
// between characters.
std::size_t next_position(const std::string& text, std::size_t pos);
std::size_t previous_position(const std::string& text, std::size_t pos);
// The start of the character that pos falls in, at most text.size().
std::size_t snap_position(const std::string& text, std::size_t pos);
std::size_t character_count(std::string_view text);

}  // namespace zelmor::edit
