/*
 * Turns a backdrop's text into a Backdrop value and covers a picture with it; that value alone
 * carries the choice from parsing to painting.
 */
#include "tools/actrender/picture_backdrop.h"

#include <string>

#include "imaging/image_access.h"
#include "support/int_list.h"

namespace canvora::tools {

std::optional<Backdrop> ParseBackdrop(std::string_view text) {
    if (text == "white") return Backdrop{};
    if (text == "black") return Backdrop{false, 0, 0, 0};
    if (text == "checker") return Backdrop{true};
    int rgb[3];
    // ParseIntList is given a C string, and a string_view need not end in a null, so the text is
    // copied first.
    const std::string owned(text);
    if (!support::ParseIntList(owned.c_str(), ',', rgb, 3)) return std::nullopt;
    for (int v : rgb)
        if (v < 0 || v > 255) return std::nullopt;
    return Backdrop{false, std::uint8_t(rgb[0]), std::uint8_t(rgb[1]), std::uint8_t(rgb[2])};
}

void PaintBackdrop(Image& picture, const Backdrop& backdrop) {
    if (!backdrop.checker) {
        picture.Fill(backdrop.red, backdrop.green, backdrop.blue);
        return;
    }
    const imaging::ImageAccess access(&picture);
    for (int y = 0; y < picture.height; ++y) {
        const int top = picture.height - 1 - y;  // rows are stored bottom-up
        std::uint8_t* p = access.Row(y);
        for (int x = 0; x < picture.width; ++x, p += 3) {
            // Light where the square's column and row numbers add up to an even number: x 8, top 0
            // gives 1 + 0, dark; x 8, top 8 gives 1 + 1, light.
            const bool light = ((x / kCheckerSquare) + (top / kCheckerSquare)) % 2 == 0;
            p[0] = p[1] = p[2] = light ? kCheckerLight : kCheckerDark;
        }
    }
}

}  // namespace canvora::tools
