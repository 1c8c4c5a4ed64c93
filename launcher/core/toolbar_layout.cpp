/*
 * Turns the toolbar's fixed dialog-unit layout into pixels using the font's measures, and scales
 * the resulting rectangles for the device.
 */
#include "launcher/core/toolbar_layout.h"

#include <cmath>

namespace canvora::launcher {
namespace {

constexpr int kBarWidth = 223, kBarHeight = 21;
constexpr int kButtonWidth = 22, kButtonHeight = 19, kButtonTop = 1;

// Multiplying first keeps the fraction: at average width 7, x 3 gives 21 / 4 = 5.
int DialogX(int x, const DialogFont& font) { return x * font.averageWidth / 4; }
int DialogY(int y, const DialogFont& font) { return y * font.height / 8; }

}  // namespace

PictureSize ToolbarSize(const DialogFont& font) { return {DialogX(kBarWidth, font), DialogY(kBarHeight, font)}; }

ImageRect ToolbarButtonPlace(int index, const DialogFont& font) {
    if (index < 0 || index >= static_cast<int>(kToolbarButtons.size())) return {0, 0, 0, 0};
    const int x = kToolbarButtons[index].x;
    // Edges are converted separately, so widths can differ by a pixel: at average width 7, x 3
    // gives 5 to 43.
    return {DialogX(x, font), DialogY(kButtonTop, font), DialogX(x + kButtonWidth, font),
            DialogY(kButtonTop + kButtonHeight, font)};
}

ImageRect DevicePlace(const ImageRect& place, double ratio) {
    const auto scale = [ratio](int v) { return static_cast<int>(std::lround(v * ratio)); };
    return {scale(place.left), scale(place.top), scale(place.right), scale(place.bottom)};
}

}  // namespace canvora::launcher
