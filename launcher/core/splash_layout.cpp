/*
 * Converts dialog units to pixels and supplies the fixed table of texts for the splash window.
 */
#include "launcher/core/splash_layout.h"

#include <cstdint>

namespace canvora::launcher {

// Edges are converted rather than sizes, so controls that touch in dialog units also touch in
// pixels despite truncation. With an average width of 7, x = 52 becomes 52 * 7 / 4 = 91.
LayoutRect DialogRect(int x, int y, int width, int height, const DialogUnits& u) {
    const auto across = [&](int units) { return static_cast<int>(std::int64_t{units} * u.averageCharWidth / 4); };
    const auto down = [&](int units) { return static_cast<int>(std::int64_t{units} * u.charHeight / 8); };
    return {across(x), down(y), across(x + width), down(y + height)};
}

const std::array<SplashText, 4>& SplashTexts() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::array<SplashText, 4> texts = {{
        {1051, "Canvora Atelier", 52, 13, 95, 16, "Times New Roman", true, 20},
        {1052, "5.0", 52, 29, 95, 11, "", true, 16},
        {1054, "atelier.canvora.example", 4, 51, 160, 8, "Arial", false, 10},
        {1050, "Photographs into paintings, sixteen painters strong", 4, 59, 160, 10, "Arial", false, 8},
    }};
    return texts;
}

}  // namespace canvora::launcher
