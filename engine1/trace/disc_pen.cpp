/*
 * Draws straight moves of a round nib into channel 0 of a plane, keeping for each pixel the
 * largest value a single disc gave it. DrawTo turns a move into disc centres and a sliding radius,
 * and Stamp rasterises each disc row by row, with counts_ as scratch that holds meaning only
 * between the first and last column touched in the current row. SetStrength must come before
 * drawing, since the strength starts at 0 and a disc then changes nothing.
 */
#include "engine1/trace/disc_pen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace canvora::engine1 {
namespace {

constexpr int kSub = 8;  // sub-samples per pixel side

int Radius(int r) { return std::clamp(r, 0, DiscPen::kLargestRadius); }

}  // namespace

DiscPen::DiscPen(engine::ImagePlane coverage)
    : plane_(coverage), counts_(static_cast<std::size_t>(std::max(coverage.width, 0)), 0) {}

void DiscPen::MoveTo(int x, int y, int radius) {
    x_ = x;
    y_ = y;
    radius_ = Radius(radius);
}

void DiscPen::DrawTo(int x, int y, int radius) {
    radius = Radius(radius);
    if (x == x_ && y == y_) return;
    const std::int64_t dx = std::int64_t{x} - x_, dy = std::int64_t{y} - y_;
    const std::int64_t g = std::max(std::llabs(dx), std::llabs(dy));
    const bool alongX = std::llabs(dx) >= std::llabs(dy);
    const int step = (alongX ? dx : dy) < 0 ? -1 : 1;
    for (std::int64_t k = 0; k < g; ++k) {
        const int r = static_cast<int>(radius_ + k * (radius - radius_) / g);
        const int major = static_cast<int>((alongX ? x_ : y_) + k * step) * kSub + kSub / 2;
        // The longer axis moves by whole pixels, this one by fractions: from (0, 0) to (4, 2) the
        // y centres are 4, 8, 12 and 16 eighths.
        const int minor = static_cast<int>(std::int64_t{alongX ? y_ : x_} * kSub + kSub / 2 +
                                           k * (alongX ? dy : dx) * kSub / g);
        if (alongX)
            Stamp(major, minor, r);
        else
            Stamp(minor, major, r);
    }
    MoveTo(x, y, radius);
}

void DiscPen::Stamp(int cx, int cy, int radius) {
    if (!plane_ || plane_.width < 1) return;
    const int r = Radius(radius);
    const int lastSub = plane_.width * kSub - 1;
    const std::int64_t r2 = std::int64_t{r} * r;
    for (int row = (cy - r) >> 3; row <= (cy + r) >> 3; ++row) {
        if (row < 0 || row >= plane_.height) continue;
        int first = plane_.width, last = -1;
        // Keeping s within cy - r .. cy + r keeps the square root below from getting a negative
        // number.
        const int top = std::min(row * kSub + kSub - 1, cy + r);
        for (int s = std::max(row * kSub, cy - r); s <= top; ++s) {
            const std::int64_t t = s - cy;
            const int v = static_cast<int>(std::sqrt(static_cast<double>(r2 - t * t)));
            const int a = std::max(cx - v, 0), b = std::min(cx + v, lastSub);
            if (a > b) continue;
            const int pa = a >> 3, pb = b >> 3;
            // Counts left by an earlier row are cleared only where this row reaches: the first
            // span clears its own columns, wider ones the columns they add.
            if (last < first) {
                std::fill(counts_.begin() + pa, counts_.begin() + pb + 1, 0);
                first = pa, last = pb;
            }
            for (; first > pa;) counts_[std::size_t(--first)] = 0;
            for (; last < pb;) counts_[std::size_t(++last)] = 0;
            if (pa == pb) {
                counts_[std::size_t(pa)] += b - a + 1;
                continue;
            }
            // With a = 5 and b = 20 the pixels 0, 1 and 2 get 3, 8 and 5 samples, together the 16
            // of the span.
            counts_[std::size_t(pa)] += (pa + 1) * kSub - a;
            counts_[std::size_t(pb)] += b - pb * kSub + 1;
            for (int p = pa + 1; p < pb; ++p) counts_[std::size_t(p)] += kSub;
        }
        std::uint8_t* pixels = plane_.Row(row);
        for (int p = first; p <= last; ++p) {
            const int c = std::min(255, counts_[std::size_t(p)] * strength_ / 256);
            std::uint8_t& present = pixels[std::int64_t{p} * plane_.bytesPerPixel];
            present = static_cast<std::uint8_t>(std::max<int>(present, c));
        }
    }
}

}  // namespace canvora::engine1
