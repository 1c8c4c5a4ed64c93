#include "painters1/common/cluster_contrast.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/planes/image_plane.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

namespace canvora::painters1 {

using engine::ImagePlane;

const ClusterRecipe kJembreCluster{16, 199, {0.1, 0.02, 0, 0.08}, {10, 20, 30}, 0.25, 0.5};
const ClusterRecipe kFendalCluster{4, -1, {0.1, 0.01, 0, 0.1}, {10, 20, 30}, 0.5, 0.5};
const ClusterRecipe kUlvaneCluster{16, 199, {0.1, 0.02, 0, 0.06}, {10, 20, 20}, 0.5, 0.5};

namespace {
constexpr int kLongestRun = 50;
constexpr int kLargestK = 255;

struct Run {
    int mean[3];
    int spread;
};

// The run of up to n samples from p along step (bytes), stopping at the
// border: its per-channel means and its spread.
inline Run Measure(const std::uint8_t* p, std::ptrdiff_t step, int n, const int* sq) {
    int sum[3] = {0, 0, 0};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) sum[k] += p[i * step + k];
    Run r{{sum[0] / n, sum[1] / n, sum[2] / n}, 0};
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) r.spread += sq[p[i * step + k] - r.mean[k]];
    return r;
}
}  // namespace

int ClusterContrast(Image* canvas, Image* work, Image* focus, const std::uint8_t* runs, const std::uint8_t* contrast,
                    int k) {
    if (!canvas || !runs || !contrast || std::abs(k) > kLargestK) return 0;
    const int w = canvas->width, h = canvas->height;
    if (!engine::Fits(canvas, 24, w, h) || !engine::Fits(work, 24, w, h) || !engine::Fits(focus, 8, w, h)) return 0;
    for (int i = 0; i < 256; ++i)
        if (runs[i] > kLongestRun) return 0;
    int squares[511];
    const int* sq = squares + 255;
    for (int d = -255; d <= 255; ++d) squares[d + 255] = d * d;
    const int limit = 3 * k * k;
    const ImagePlane src = engine::PlaneOf(canvas), dst = engine::PlaneOf(work), plane = engine::PlaneOf(focus);
    const std::ptrdiff_t steps[4] = {3, -src.rowBytes, -3, src.rowBytes};
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* level = plane.Row(y);
        for (int x = 0; x < w; ++x) {
            int n = runs[level[x]];
            if (n < 2) continue;
            const std::uint8_t* p = src.Row(y) + 3 * std::ptrdiff_t{x};
            // Samples each direction can take before the border.
            const int room[4] = {w - x, y + 1, x + 1, h - y};
            int result[3], sums[3];
            for (;;) {
                sums[0] = sums[1] = sums[2] = 0;
                Run best{};
                for (int d = 0; d < 4; ++d) {
                    const Run r = Measure(p, steps[d], std::min(n, room[d]), sq);
                    for (int c = 0; c < 3; ++c) sums[c] += r.mean[c];
                    if (d == 0 || r.spread < best.spread) best = r;
                }
                if (best.spread <= limit) {
                    std::memcpy(result, best.mean, sizeof result);
                    break;
                }
                n /= 2;
                if (n <= 1) {
                    for (int c = 0; c < 3; ++c) result[c] = p[c];
                    break;
                }
            }
            std::uint8_t* out = dst.Row(y) + 3 * std::ptrdiff_t{x};
            for (int c = 0; c < 3; ++c) {
                const int e = result[c] - (sums[c] >> 2);
                const int v = e < 0 ? std::max(0, result[c] - contrast[-e]) : std::min(255, result[c] + contrast[e]);
                out[c] = static_cast<std::uint8_t>(v);
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* level = plane.Row(y);
        std::uint8_t* to = src.Row(y);
        const std::uint8_t* from = dst.Row(y);
        for (int x = 0; x < w; ++x)
            if (runs[level[x]] > 1) std::memcpy(to + 3 * x, from + 3 * x, 3);
    }
    return 1;
}

int ClusterThreshold(const ClusterRecipe& r, int touch, int dpi) {
    const int base = static_cast<int>(
        engine1::InterpolateSlider(r.threshold[0], r.threshold[1], r.threshold[2], touch, r.outerLow, r.outerHigh));
    return std::clamp(base * std::clamp(dpi, 1, 400) / 50, -kLargestK, kLargestK);
}

int ClusterContrastStep(engine1::ExpertBase1& painter, int target, const ClusterRecipe& r) {
    engine1::PaintContext1& c = painter.Context();
    engine1::ProgressSpan progress(painter, target, 1);
    engine::CurveTable curve;
    engine1::FillCurve(&curve, "Cluster Contrast", 3, r.curve,
                       {{0.01, 0.01, 0.01, 0.01}, {0, 0, 0, 0}, {5, 1, 1, 1}});
    std::uint8_t runs[256];
    for (int i = 0; i < 256; ++i) runs[i] = static_cast<std::uint8_t>(i > r.focusAbove ? r.runLength : 0);
    if (!ClusterContrast(c.canvas, c.work, c.focusPlane, runs, curve.table.data(), ClusterThreshold(r, c.Touch, c.dpi)) ||
        !progress.Advance())
        return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
