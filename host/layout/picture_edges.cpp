/*
 * Changes the border pixels of a 24-bit picture in place. The bevel shifts lightness ring by ring
 * through an HCL round trip, while the fade blends each channel towards 255 by a weight of 0 to
 * 256 taken from the distance to the edge.
 */
#include "host/layout/picture_edges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imaging/color/color_hcl.h"
#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::host {

namespace {

bool IsPicture(const Image& picture) { return picture.valid && picture.bitsPerPixel == 24 && picture.width > 0 && picture.height > 0; }

// The pixel at (x, y) counted from the top-left, lightness moved by delta.
void Lighten(imaging::ImageAccess<Image>& access, int x, int y, int delta) {
    // Rows are stored bottom first, so y is flipped; the bytes of a pixel run blue, green, red.
    std::uint8_t* pixel = access.Row(access->height - 1 - y, x);
    imaging::ColorHcl c{pixel[2], pixel[1], pixel[0], 0, 0, 0};
    imaging::RgbToHcl(&c);
    c.lightness = std::clamp(c.lightness + delta, 0, 255);
    imaging::HclToRgb(&c);
    pixel[0] = static_cast<std::uint8_t>(std::clamp(c.blue, 0, 255));
    pixel[1] = static_cast<std::uint8_t>(std::clamp(c.green, 0, 255));
    pixel[2] = static_cast<std::uint8_t>(std::clamp(c.red, 0, 255));
}

}  // namespace

int BevelEdges(Image& picture, int width, int amount) {
    if (!IsPicture(picture)) return 0;
    const int w = picture.width, h = picture.height;
    // A 40 x 20 picture asked for 8 rings gets min(8, 10, 5) = 5; one under 4 pixels on a side
    // gets none, yet still returns 1.
    const int rings = std::min({width, w / 4, h / 4});
    imaging::ImageAccess<Image> access(&picture);
    for (int i = 0; i < rings; ++i) {
        for (int x = i; x < w - i; ++x) {
            Lighten(access, x, i, amount);
            Lighten(access, x, h - 1 - i, -amount);
        }
        // The columns run over the ring's corners again, so the top-left pixel gains amount twice
        // and the bottom-right loses it twice.
        for (int y = i; y < h - i; ++y) {
            Lighten(access, i, y, amount);
            Lighten(access, w - 1 - i, y, -amount);
        }
    }
    return 1;
}

int FadeBorderToWhite(Image& picture, int n) {
    if (!IsPicture(picture)) return 0;
    const int w = picture.width, h = picture.height;
    // The floor of 1 also keeps n usable as a divisor below.
    n = std::max(1, std::min({n, w / 8, h / 8}));
    imaging::ImageAccess<Image> access(&picture);
    for (int y = 0; y < h; ++y) {
        // Distances to the nearer edge across and down.
        const int dy = std::min(y, h - 1 - y);
        std::uint8_t* row = access.Row(h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const int dx = std::min(x, w - 1 - x);
            if (dx >= n && dy >= n) continue;
            int e;
            if (dx < n && dy < n) {
                // The corner fades round: by the distance from its inner point.
                const double d = std::hypot(n - dx, n - dy);
                // At the very corner d is about 1.41 n; without the cap the blend would pass 255
                // and wrap in the byte.
                e = std::min(256, static_cast<int>(d * 256 / n));
            } else {
                // Just one distance is below n here. With n 8, distance 0 gives 256, which is full
                // white, and distance 4 gives 128, half way.
                e = (n - std::min(dx, dy)) * 256 / n;
            }
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<std::uint8_t>(row[x * 3 + c] + (255 - row[x * 3 + c]) * e / 256);
        }
    }
    return 1;
}

}  // namespace canvora::host
