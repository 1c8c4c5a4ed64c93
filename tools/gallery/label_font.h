// A small bitmap font for the labels of the review sheets: capitals,
// digits and a few signs, 5 x 7 pixels each (lower case is drawn as capitals).
#pragma once

#include <cstdint>
#include <string_view>

class Image;

namespace canvora::tools {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// The rows of character c from the top, bit 4 the leftmost pixel; a
// character the font lacks is drawn as a box.
const std::uint8_t* GlyphRows(char c);

// Width in font pixels of text at one pixel between characters.
inline int TextWidth(std::string_view text) { return text.empty() ? 0 : int(text.size()) * (kGlyphWidth + 1) - 1; }

// Draws text into a 24-bit picture with its top-left corner at (left, top),
// rows counted from the picture's top, each font pixel scale x scale, in ink
// (bytes B, G, R); what falls outside the picture is left out.
void DrawLabel(Image& picture, int left, int top, std::string_view text, int scale, const std::uint8_t ink[3]);

}  // namespace canvora::tools
