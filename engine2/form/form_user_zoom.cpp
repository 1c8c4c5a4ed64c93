// Magnifying the user's focus loops in the form mesh.
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine2/form/form_deformer.h"

namespace canvora::engine2 {

namespace {

constexpr double kLoopSizeExponent = 0.1;

}  // namespace

int FormDeformer::UserZoom(const FocusSpot* spots, int count, double zoom) {
    count = std::min(count, kMaxFocusSpots);
    if (zoom == 0 || count <= 0 || !spots || !std::isfinite(zoom)) return 0;

    // The largest loop first (length^2 x ratio); on a tie the earlier one.
    std::array<int, kMaxFocusSpots> order{};
    std::iota(order.begin(), order.begin() + count, 0);
    auto size = [&](int k) { return double(spots[k].length) * spots[k].length * spots[k].ratio; };
    std::stable_sort(order.begin(), order.begin() + count, [&](int a, int b) { return size(a) > size(b); });

    bool zoomed = false;
    for (int n = 0; n < count; ++n) {
        const FocusSpot& spot = spots[order[n]];
        const double length = spot.length, ratio = spot.ratio, r2 = ratio * ratio;
        const double u = length / 2;
        if (!(r2 > 0) || u < 1) continue;
        const double b = zoom * std::pow(context_->diagonal / std::max(length, length * ratio), kLoopSizeExponent);
        if (!(b > 1) || !std::isfinite(b)) continue;
        const double d = 1 - b;
        // Loops and mesh both count stored rows from the bottom; the angle is
        // measured on the screen, rows downwards, so the axis runs (cos, -sin).
        const double cx = spot.centreX, cy = spot.centreY;
        const double c = spot.cosAngle, s = spot.sinAngle;
        for (std::size_t k = 0; k < NodeCount(); ++k) {
            const double dx = nodeX_[k] - cx, dy = nodeY_[k] - cy;
            const double along = dx * c - dy * s, across = dx * s + dy * c;
            const double level = (u - std::sqrt(along * along + across * across / r2)) / u;
            if (level <= 2 * d) continue;
            const double x0 = cx + dx / b, y0 = cy + dy / b;
            if (level >= d) Store(k, x0, y0);
            else Store(k, x0 + (nodeX_[k] - x0) * (level - d) / d, y0 + (nodeY_[k] - y0) * (level - d) / d);
        }
        PinBorder();
        zoomed = true;
    }

    if (zoomed && gx_ > 1 && gy_ > 1) {
        // One smoothing sweep in place: left and previous-row neighbours are already smoothed.
        for (int i = 1; i < gy_; ++i)
            for (int j = 1; j < gx_; ++j) {
                const std::size_t k = Index(j, i), l = k - 1, r = k + 1, p = Index(j, i - 1), q = Index(j, i + 1);
                Store(k, ((nodeX_[l] + nodeX_[r] + nodeX_[p] + nodeX_[q]) / 4 + nodeX_[k]) / 2,
                      ((nodeY_[l] + nodeY_[r] + nodeY_[p] + nodeY_[q]) / 4 + nodeY_[k]) / 2);
            }
    }
    return 1;
}

}  // namespace canvora::engine2
