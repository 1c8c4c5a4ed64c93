// Small ACT pictures for the renderer and library tests, written in the text
// form actc reads, and 24-bit targets to draw them into.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "act/format/act_text.h"
#include "imaging/image.h"

namespace canvora::act::testing {

// The picture's bytes; a text the reader refuses throws.
inline std::vector<std::uint8_t> CompilePicture(std::string_view text) {
    std::string error;
    std::optional<ActPicture> picture = ReadActText(text, error);
    if (!picture) throw std::invalid_argument("picture text: " + error);
    return EncodeActPicture(*picture);
}

// A 100 x 100 document with an opaque red square over its middle half,
// under the given header lines (extent aside).
inline std::string RedSquare(std::string_view header = "azimuth 96 tilt 40 shift 1 layers 2 256 512 768") {
    return "extent 100 100\n" + std::string(header) + R"(
record
  shape closed
    subpath
      corner 25 25 1
      corner 75 25 1
      corner 75 75 1
      corner 25 75 1
  paint fill flat 255 0 0 255
)";
}

// Squares over the whole extent, each painted flat: no band is measured, yet
// every one paints every pixel. 400 of them (34 KB) cost more than a
// rendering's budget at any size.
inline std::string FlatSquares(int count) {
    std::string text = "extent 100 100\nshift 0\n";
    for (int i = 0; i < count; ++i)
        text += "record\n shape closed\n  subpath\n   corner 0 0 1\n   corner 100 0 1\n   corner 100 100 1\n"
                "   corner 0 100 1\n paint fill flat " + std::to_string(i % 256) + " 100 50 255\n";
    return text;
}

// A grey 24-bit target, so a drawn or darkened pixel shows.
inline void GreyTarget(Image& target, int width, int height) {
    if (!target.Create(width, height, 24) || !target.Fill(128, 128, 128))
        throw std::invalid_argument("test target");
}

}  // namespace canvora::act::testing
