// The splash and version window's template: its controls in dialog units,
// turned into pixels by the dialog font, and the fonts of its four texts.
#pragma once

#include <array>
#include <string_view>

#include "launcher/core/view_layout.h"

namespace canvora::launcher {

// A dialog unit is a quarter of the dialog font's average character width
// across and an eighth of its height down.
struct DialogUnits {
    int averageCharWidth = 0;
    int charHeight = 0;
};
// x, y, width, height in dialog units as a pixel rectangle.
LayoutRect DialogRect(int x, int y, int width, int height, const DialogUnits& units);

inline constexpr int kSplashWidthUnits = 168;
inline constexpr int kSplashHeightUnits = 76;
inline constexpr int kSplashBackgroundRed = 66, kSplashBackgroundGreen = 106, kSplashBackgroundBlue = 207;
inline constexpr int kProductMarkSide = 64;  // pixels, whatever the dialog units

struct SplashText {
    int controlId;
    std::string_view text;
    int x, y, width, height;  // dialog units
    std::string_view face;    // empty: the dialog font's face
    bool bold;
    int sizeTenths;  // the font's height in tenths of the dialog font's
};

// Title, version, web line and notice, in drawing order.
const std::array<SplashText, 4>& SplashTexts();
// The white frame inside the border and the product mark's top-left corner.
inline constexpr int kSplashFrame[4] = {3, 3, 162, 69};
inline constexpr int kSplashMarkAt[2] = {22, 13};

}  // namespace canvora::launcher
