/*
 * Builds a frame of four bands around a rectangle. Build lays out the bands and computes the
 * colours of all eight phases up front, so stepping later only selects other ready strips.
 */
#include "host/layout/highlight_frame.h"

#include <cstdlib>

namespace canvora::host {

std::uint32_t HighlightStripPixel(int x, int k, int n, FrameColour first, FrameColour second) {
    const int half = n / 2;
    int d = std::abs(x - k * n / 8);
    // Folding the distance makes the wave join at the strip's ends: with n 16 and k 2, x 15 is 11
    // away and folds to 5.
    if (d > half) d = n - d;
    const int r = d * 255 / half;
    const auto mix = [r](int a, int b) { return static_cast<std::uint32_t>(a + (b - a) * r / 255) & 0xFF; };
    return 0xFF000000u | mix(first.red, second.red) << 16 | mix(first.green, second.green) << 8 |
           mix(first.blue, second.blue);
}

bool HighlightFrame::Build(ImageRect rect, int thickness, FrameColour first, FrameColour second) {
    const int a = thickness;
    const int width = rect.right - a - rect.left;
    const int height = rect.bottom - a - rect.top;
    built_ = a >= 1 && width >= 2 && height >= 2;
    phase_ = 0;
    if (!built_) {
        for (auto& s : horizontal_) s.clear();
        for (auto& s : vertical_) s.clear();
        top_ = bottom_ = left_ = right_ = ImageRect{};
        return false;
    }
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    // Each band stops one thickness short of a different corner, so the four meet without overlap
    // and opposite bands are equally long and can share strips.
    top_ = {L, T, R - a, T + a};
    bottom_ = {L + a, B - a, R, B};
    left_ = {L, T + a, L + a, B};
    right_ = {R - a, T, R, B - a};
    for (int k = 0; k < 8; ++k) {
        horizontal_[k].resize(width);
        vertical_[k].resize(height);
        for (int x = 0; x < width; ++x) horizontal_[k][x] = HighlightStripPixel(x, k, width, first, second);
        for (int y = 0; y < height; ++y) vertical_[k][y] = HighlightStripPixel(y, k, height, first, second);
    }
    return true;
}

}  // namespace canvora::host
