// One line of text laid out once, for controls that edit text: where a caret may stand, the x
// of each position, the position nearest to an x, and drawing it. Laying out costs time in
// proportion to the text's length; each question after that costs at most as much again, so a
// control lays its text out once per change and asks as often as it likes.
//
// Positions are byte offsets into the UTF-8 text. Bytes that are not UTF-8 are laid out as
// '?', one for each byte, so that every offset keeps its meaning.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi.h"

namespace zelmor {

// The positions between the characters of text as a user sees them (grapheme clusters: a
// letter with its combining marks, an emoji sequence, a flag), in order, 0 and text.size()
// included.
std::vector<std::size_t> cursor_stops(std::string_view utf8);

class TextLine {
 public:
  TextLine();
  ~TextLine();
  TextLine(TextLine&&) noexcept;
  TextLine& operator=(TextLine&&) noexcept;
  TextLine(const TextLine&) = delete;
  TextLine& operator=(const TextLine&) = delete;

  // Lays out text on one line in font (its underline and strike-out included; a stale or
  // null handle is DEFAULT_GUI_FONT's), with the bytes from underline_from to underline_to
  // underlined besides.
  void set(HFONT font, std::string_view utf8, std::size_t underline_from = 0, std::size_t underline_to = 0);

  // Pixels from the line's start to its end, as GetTextExtentPoint32 measures the same text.
  int width() const;
  // The caret's x for a position: the leading edge of the character that starts there, or
  // the line's end for text.size(). A position inside a character is taken as its start.
  int x_of(std::size_t position) const;
  // The cursor stop nearest to x (pixels from the line's start).
  std::size_t position_at(int x) const;
  // cursor_stops of the text laid out, without a second pass over it.
  std::vector<std::size_t> stops() const;
  // Draws the line with its top-left corner at (x, y) in the device context's text colour,
  // without a background, inside the DC's clip. FALSE for a stale DC.
  BOOL draw(HDC dc, int x, int y) const;

 private:
  struct Layout;
  std::unique_ptr<Layout> layout_;
};

}  // namespace zelmor
