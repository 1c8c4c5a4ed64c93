// The pens of the stamping painters: a small bitmap sampled straight into
// the brush mask, without resizing it as an image first.
#include <algorithm>
#include <cmath>

#include "engine/planes/image_plane.h"
#include "engine1/strokes/brush_engine.h"
#include "imaging/image.h"
#include "support/debug_message.h"

namespace canvora::engine1 {

namespace {

// Pens keep heavier samples than brushes: their faint rims would blur the line.
constexpr int kLightestPenWeight = 13;

const std::uint8_t* Pixel(const engine::ImagePlane& pen, int x, int y) { return pen.Row(y) + 3 * std::int64_t{x}; }

struct RedGreen {
    double red = 0, green = 0;
};

// The mean over the n x n block from (x0, y0), pixels inside the bitmap only.
RedGreen BlockMean(const engine::ImagePlane& pen, int x0, int y0, int n) {
    const int width = pen.width, height = pen.height;
    RedGreen sum;
    int count = 0;
    for (int y = y0; y < std::min(height, y0 + n); ++y)
        for (int x = x0; x < std::min(width, x0 + n); ++x) {
            const std::uint8_t* p = Pixel(pen, x, y);
            sum.red += p[2];
            sum.green += p[1];
            ++count;
        }
    if (count == 0) return {0, 128};
    return {sum.red / count, sum.green / count};
}

// The first of the pixel pair around position v along a side of n pixels,
// and the fraction towards the second; the last pixel pairs with the one
// before it at fraction 1.
void Pair(double v, int n, int& first, double& fraction) {
    first = static_cast<int>(v);
    fraction = v - std::floor(v);
    if (first >= n - 1) {
        first = std::max(0, n - 2);
        fraction = n > 1 ? 1 : 0;
    }
}

RedGreen Bilinear(const engine::ImagePlane& pen, double sx, double sy) {
    const int width = pen.width, height = pen.height;
    int x0 = 0, y0 = 0;
    double fx = 0, fy = 0;
    Pair(sx, width, x0, fx);
    Pair(sy, height, y0, fy);
    const int x1 = std::min(width - 1, x0 + 1), y1 = std::min(height - 1, y0 + 1);
    const std::uint8_t* p00 = Pixel(pen, x0, y0);
    const std::uint8_t* p10 = Pixel(pen, x1, y0);
    const std::uint8_t* p01 = Pixel(pen, x0, y1);
    const std::uint8_t* p11 = Pixel(pen, x1, y1);
    auto mix = [&](int k) {
        const double low = p00[k] + (p10[k] - p00[k]) * fx;
        const double high = p01[k] + (p11[k] - p01[k]) * fx;
        return low + (high - low) * fy;
    };
    return {mix(2), mix(1)};
}

}  // namespace

int BrushEngine::LoadPen(platform::ResourceLookup module, const char* name, double wight, double scale,
                         double texPow) {
    FreeBrush();
    if (!valid_) return 0;
    Image bitmap;
    if (!name || !bitmap.LoadBitmapResource(module, name, 0) || !bitmap.valid) {
        canvora::support::DebugMessage("Load Brush from RC : %s Hins=%d", name ? name : "", module ? 1 : 0);
        return 0;
    }
    if (bitmap.bitsPerPixel != 24 || bitmap.width < 1 || bitmap.height < 1) {
        canvora::support::DebugMessage("Bad Brush.");
        return 0;
    }
    if (!std::isfinite(wight) || !std::isfinite(scale) || !std::isfinite(texPow) || scale <= 0) return 0;
    const double scaledWidth = std::trunc(bitmap.width * scale);
    const double scaledHeight = std::trunc(bitmap.height * scale);
    if (scaledWidth > kMaxBrushSide || scaledHeight > kMaxBrushSide) return 0;
    const int w = std::max(2, static_cast<int>(scaledWidth));
    const int h = std::max(2, static_cast<int>(scaledHeight));

    StartMask(w, h);
    const engine::ImagePlane pen = engine::PlaneOf(&bitmap);
    // A step wider than the pen reads it whole: held there, so a tiny scale
    // never makes a sample position beyond an int.
    const double r = std::min(1 / scale, double(std::max(bitmap.width, bitmap.height)) + 1);
    const int block = static_cast<int>(r);
    const int along = tall_ ? w : h;
    for (int line = 0; line < lines_; ++line)
        for (int j = 0; j < along; ++j) {
            const int x = tall_ ? j : line, y = tall_ ? line : j;
            const RedGreen v = r > 1 ? BlockMean(pen, static_cast<int>(x * r),
                                                 static_cast<int>(y * r), block)
                                     : Bilinear(pen, x * r, y * r);
            const int weight = static_cast<int>(std::clamp(std::trunc(v.red * wight / 2), 0.0, double{kHeaviestWeight}));
            if (weight < kLightestPenWeight) continue;
            const double texture = std::trunc((v.green - 128) * texPow) + 128;
            KeepSample(line, j, weight, static_cast<int>(std::clamp(texture, 0.0, 255.0)));
        }
    FinishMask();
    return 1;
}

}  // namespace canvora::engine1
