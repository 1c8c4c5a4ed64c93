// What the phases do to the finished focus map: smoothing, the weighting
// toward the picture's centre or toward the user's focus loops, and the copy
// into the focus plane at canvas size.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "engine/planes/superellipse.h"
#include "engine2/analysis/abstract.h"
#include "engine2/filters/painter_filters.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

// The analysis's images are checked when it is made: a refused image
// operation is a fault of the engine and ends the run.
using support::Require;

using engine::ImagePlane;
using engine::PlaneOf;
using engine::SuperellipseWeights;

using engine::LogisticTable;

void Abstract::Smooth(int n, Image* image) {
    context_->SetTag("Smooth / Abstract");
    if (n < 1) return;
    Image* target = image ? image : focusMap_.get();
    Require(IMAGE_Gradate(target, target, n));
}

void Abstract::EllipseFilter(double gain, int low, int high) {
    context_->SetTag("EllipseFilter / Abstract");
    const double lo = std::clamp(low, 0, 255) / 255.0;
    const double hi = std::clamp(high, 0, 255) / 255.0;
    const engine::ByteTable inside = LogisticTable(gain, 0, lo, hi);
    const engine::ByteTable outside = LogisticTable(gain, 1.0, lo, hi);
    const std::vector<double> columns = SuperellipseWeights(width_);
    const std::vector<double> rows = SuperellipseWeights(height_);
    const ImagePlane focus = PlaneOf(focusMap_.get());
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = focus.Row(y);
        for (int x = 0; x < width_; ++x) {
            const int u = std::min(256, static_cast<int>((columns[x] + rows[y]) * 256 / 0.9));
            const int a = inside[row[x]];
            row[x] = static_cast<std::uint8_t>(a + (outside[row[x]] - a) * u / 256);
        }
    }
}

namespace {

// One focus loop in analysis pixels, rows counted from the bottom as stored.
struct FocusLoop {
    double cx, cy;
    double semiAxis;
    double ratioSquared;
    double cosAngle, sinAngle;

    // 1 at the centre, 0 on the ellipse, negative outside.
    double Level(double x, double y) const {
        const double dx = x - cx, dy = y - cy;
        const double u = dx * cosAngle - dy * sinAngle;
        const double v = dy * cosAngle + dx * sinAngle;
        return (semiAxis - std::sqrt(v * v / ratioSquared + u * u)) / semiAxis;
    }
};

}  // namespace

int Abstract::User(const FocusSpot* spots, int count) {
    context_->SetTag("User / Abstract");
    // The curves at the levels -2, -1, 0, 0.5 and 1 of the loops' level.
    const engine::ByteTable curves[5] = {
        LogisticTable(0.02, 1.0, 0, 0.9), LogisticTable(0.01, 1.0, 0, 0.9), LogisticTable(0, 0, 0.5, 1.0),
        LogisticTable(0.01, 0, 0.8, 1.0), LogisticTable(0.02, 0, 0.9, 1.0),
    };
    std::vector<FocusLoop> loops;
    const std::int64_t w = width_, h = height_, sw = canvasWidth_, sh = canvasHeight_;
    for (int i = 0; spots && i < std::min(count, kMaxFocusSpots); ++i) {
        const FocusSpot& s = spots[i];
        const double semiAxis = static_cast<double>(s.length * w / sw) * 0.5;
        const double ratioSquared = s.ratio * s.ratio;
        if (!(ratioSquared > 0) || !(semiAxis >= 1) || !std::isfinite(ratioSquared) || !std::isfinite(s.angle))
            continue;
        loops.push_back({static_cast<double>(s.centreX * w / sw + w / (2 * sw)),
                         static_cast<double>(s.centreY * h / sh + h / (2 * sh)), semiAxis, ratioSquared,
                         std::cos(s.angle), std::sin(s.angle)});
    }
    const ImagePlane focus = PlaneOf(focusMap_.get());
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* row = focus.Row(y);
        for (int x = 0; x < width_; ++x) {
            double level = -1;
            for (std::size_t k = 0; k < loops.size(); ++k) {
                const double l = loops[k].Level(x, y);
                level = k == 0 ? l : std::max(level, l);
            }
            // The bracketing curves and the way from the lower to the upper one.
            int lower;
            double fraction;
            if (level >= 0.5) lower = 3, fraction = 2 * (level - 0.5);
            else if (level >= 0) lower = 2, fraction = 2 * level;
            else if (level >= -1) lower = 1, fraction = level + 1;
            else lower = 0, fraction = std::max(level, -2.0) + 2;
            const int f = row[x];
            const int a = curves[lower][f];
            const int b = curves[lower + 1][f];
            row[x] = static_cast<std::uint8_t>(std::clamp(a + static_cast<int>(fraction * (b - a)), 0, 255));
        }
    }
    return 1;
}

int Abstract::CopyIntoRealFocus(const std::uint8_t* table) {
    context_->SetTag("CopyIntoRealFocus / Abstract");
    if (table) {
        const ImagePlane focus = PlaneOf(focusMap_.get());
        for (int y = 0; y < height_; ++y) {
            std::uint8_t* row = focus.Row(y);
            for (int x = 0; x < width_; ++x) row[x] = table[row[x]];
        }
    }
    Image* plane = context_->focusPlane;
    if (!plane || !plane->valid) return 0;
    return IMAGE_ScaleBilinear(plane, focusMap_.get(), nullptr, nullptr, BOUND_CLAMP);
}

}  // namespace canvora::engine2
