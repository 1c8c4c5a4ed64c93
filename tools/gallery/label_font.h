// A small bitmap font for the labels of the review sheets: capitals,
// digits and a few signs, 5 x 7 pixels each (lower case is drawn as capitals).
#pragma once

#include <cstdint>
#include <string_view>

namespace canvora::tools {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// The rows of character c from the top, bit 4 the leftmost pixel; a
// character the font lacks is drawn as a box.
const std::uint8_t* GlyphRows(char c);

// Width in font pixels of text at one pixel between characters.
inline int TextWidth(std::string_view text) { return text.empty() ? 0 : int(text.size()) * (kGlyphWidth + 1) - 1; }

}  // namespace canvora::tools
