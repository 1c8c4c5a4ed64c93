// What an ACT picture is rendered over. Act.dl draws onto the pixels its
// target already holds, so a caller chooses the backdrop: a plain colour, or
// a checker that shows where the picture is clear or half clear.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "imaging/image.h"

namespace canvora::tools {

struct Backdrop {
    bool checker = false;
    std::uint8_t red = 255, green = 255, blue = 255;  // the plain colour
};

// The checker's squares, in pixels, and their two greys.
inline constexpr int kCheckerSquare = 8;
inline constexpr std::uint8_t kCheckerLight = 255;
inline constexpr std::uint8_t kCheckerDark = 200;

// "white", "black", "checker" or "R,G,B" (each 0..255); nullopt otherwise.
std::optional<Backdrop> ParseBackdrop(std::string_view text);

// Covers a 24-bit picture with the backdrop; squares counted from its top-left corner.
void PaintBackdrop(Image& picture, const Backdrop& backdrop);

}  // namespace canvora::tools
