#include "engine2/passes/dry_brush.h"

#include <algorithm>
#include <cstddef>

#include "engine2/analysis/image_plane.h"
#include "engine2/paint_context.h"

namespace canvora::engine2 {
namespace {

constexpr int kDirections = 4;

// The means of the four runs of one length at a pixel: the smoothest run's
// means and spread, and each channel's sum of the four means.
struct RunTry {
    int best[3] = {};
    std::int64_t bestSpread = 0;
    int meanSum[3] = {};
};

RunTry TryRuns(const std::uint8_t* pixel, const int room[kDirections], const std::ptrdiff_t step[kDirections],
               int length) {
    RunTry out;
    bool first = true;
    for (int d = 0; d < kDirections; ++d) {
        const int n = std::min(length, room[d]);
        int sum[3] = {};
        std::int64_t squares = 0;
        const std::uint8_t* p = pixel;
        for (int k = 0; k < n; ++k, p += step[d]) {
            for (int c = 0; c < 3; ++c) {
                sum[c] += p[c];
                squares += p[c] * p[c];
            }
        }
        // The squared differences from the integer means, summed without a
        // second walk: sum(p - m)^2 = sum p^2 - 2 m sum p + n m^2, exactly.
        int mean[3];
        std::int64_t deviation = squares;
        for (int c = 0; c < 3; ++c) {
            mean[c] = sum[c] / n;
            deviation += std::int64_t{mean[c]} * (std::int64_t{n} * mean[c] - 2 * sum[c]);
            out.meanSum[c] += mean[c];
        }
        const std::int64_t spread = deviation / n;
        if (first || spread < out.bestSpread) {
            first = false;
            out.bestSpread = spread;
            std::copy(mean, mean + 3, out.best);
        }
    }
    return out;
}

}  // namespace

int DryBrushFilter(Image* destination, Image* source, const LevelTable& contrast, const DryBrushRuns& runs,
                   const int* cancel) {
    if (!source || destination == source || !Fits(source, 24, source->width, source->height) ||
        !Fits(destination, 24, source->width, source->height))
        return 0;
    const int w = source->width, h = source->height;
    const int longest = std::clamp(runs.length, 1, 255);
    const ImagePlane from = PlaneOf(source);
    const ImagePlane to = PlaneOf(destination);
    // Right, down the stored rows, left, up.
    const std::ptrdiff_t step[kDirections] = {3, -from.rowBytes, -3, from.rowBytes};
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = from.Row(y);
        std::uint8_t* out = to.Row(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* pixel = row + 3 * std::ptrdiff_t{x};
            const int room[kDirections] = {w - x, y + 1, x + 1, h - y};
            int color[3] = {pixel[0], pixel[1], pixel[2]};
            RunTry runTry;
            for (int n = longest;; n /= 2) {
                runTry = TryRuns(pixel, room, step, n);
                if (runTry.bestSpread <= runs.acceptSpread) {
                    std::copy(runTry.best, runTry.best + 3, color);
                    break;
                }
                if (n / 2 <= 1) break;  // every length refused: the pixel keeps its own colour
            }
            for (int c = 0; c < 3; ++c) {
                const int d = color[c] - (runTry.meanSum[c] >> 2);
                const int v = d >= 0 ? color[c] + contrast[std::min(d, 255)] : color[c] - contrast[std::min(-d, 255)];
                out[3 * std::ptrdiff_t{x} + c] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
            }
        }
        if (y + 1 < h && CancelRequested(cancel)) return 0;
    }
    return 1;
}

}  // namespace canvora::engine2
