#include "engine2/trace/pen_coverage.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace canvora::engine2 {
namespace {

constexpr int kSub = PenCoverage::kSubSamples;
static_assert(kSub == 8, "a sub-row keeps one byte of bits per pixel");

// Floor division by kSub, so sub-rows below 0 fall into bands of their own.
int BandOf(int a) { return a >= 0 ? a / kSub : -((-a + kSub - 1) / kSub); }

void Widen(int x, int& first, int& last) {
    first = std::min(first, x);
    last = std::max(last, x);
}

// Both ends of disc d's chord on sub-row a.
void Chord(const PenDisc& d, int a, int& first, int& last) {
    const std::int64_t dy = std::int64_t{d.y} - a;
    if (std::llabs(dy) > d.radius) return;
    const int half = static_cast<int>(std::sqrt(double(d.radius) * d.radius - double(dy) * dy));
    Widen(d.x - half, first, last);
    Widen(d.x + half, first, last);
}

// Sets sub-samples [first, last) of a sub-row, bit 7 - (s mod 8) of byte
// s / 8: whole bytes at once, as wide pens overlap many pairs per sub-row.
void SetBits(std::uint8_t* bits, int first, int last) {
    const int firstByte = first >> 3, lastByte = (last - 1) >> 3;
    const auto from = static_cast<std::uint8_t>(0xFF >> (first & 7));
    const auto to = static_cast<std::uint8_t>(0xFF << (7 - ((last - 1) & 7)));
    if (firstByte == lastByte) {
        bits[firstByte] |= from & to;
        return;
    }
    bits[firstByte] |= from;
    std::fill(bits + firstByte + 1, bits + lastByte, std::uint8_t{0xFF});
    bits[lastByte] |= to;
}

}  // namespace

PenCoverage::PenCoverage(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      bits_(static_cast<std::size_t>(width_), 0),
      coverage_(static_cast<std::size_t>(width_), 0) {}

bool PenCoverage::PairSpan(const PenDisc& one, const PenDisc& two, int a, int& first, int& last) {
    const std::int64_t bottom = std::min(std::int64_t{one.y} - one.radius, std::int64_t{two.y} - two.radius);
    const std::int64_t top = std::max(std::int64_t{one.y} + one.radius, std::int64_t{two.y} + two.radius);
    if (a < bottom || a > top) return false;
    first = INT_MAX;
    last = INT_MIN;
    Chord(one, a, first, last);
    Chord(two, a, first, last);
    const double dx = double(two.x) - one.x, dy = double(two.y) - one.y;
    const double dr = double(one.radius) - two.radius;
    const double distance2 = dx * dx + dy * dy;
    if (distance2 > dr * dr) {
        // Outer tangents touch both discs at the same normal n with
        // n . (c2 - c1) = r1 - r2.
        const double distance = std::sqrt(distance2);
        const double ux = dx / distance, uy = dy / distance;
        const double along = dr / distance;
        const double across = std::sqrt(std::max(0.0, 1.0 - along * along));
        for (const double side : {-1.0, 1.0}) {
            const double nx = along * ux - side * across * uy;
            const double ny = along * uy + side * across * ux;
            const double x1 = one.x + one.radius * nx, y1 = one.y + one.radius * ny;
            const double x2 = two.x + two.radius * nx, y2 = two.y + two.radius * ny;
            const int t1 = static_cast<int>(y1), t2 = static_cast<int>(y2);
            if (t1 == t2 || a <= std::min(t1, t2) || a >= std::max(t1, t2)) continue;
            Widen(static_cast<int>(x1 + (a - y1) * (x2 - x1) / (y2 - y1)), first, last);
        }
    }
    return last >= first;
}

void PenCoverage::Rasterise(std::span<const PenDisc> discs, const RowPainter& paint) {
    if (discs.empty()) return;
    // A single disc is a pair with itself.
    const std::size_t pairs = discs.size() > 1 ? discs.size() - 1 : 1;
    auto pairAt = [&](std::size_t i) -> std::pair<const PenDisc&, const PenDisc&> {
        return {discs[i], discs[std::min(i + 1, discs.size() - 1)]};
    };
    int lowBand = INT_MAX, highBand = INT_MIN;
    std::vector<std::pair<int, int>>& range = ranges_;
    range.resize(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        const auto [one, two] = pairAt(i);
        const std::int64_t bottom = std::min(std::int64_t{one.y} - one.radius, std::int64_t{two.y} - two.radius);
        const std::int64_t top = std::max(std::int64_t{one.y} + one.radius, std::int64_t{two.y} + two.radius);
        // Bands past the picture collapse onto its first and last row.
        const int b0 = static_cast<int>(std::clamp<std::int64_t>(BandOf(static_cast<int>(std::clamp<std::int64_t>(bottom, INT_MIN / 2, INT_MAX / 2))), -1, height_));
        const int b1 = static_cast<int>(std::clamp<std::int64_t>(BandOf(static_cast<int>(std::clamp<std::int64_t>(top, INT_MIN / 2, INT_MAX / 2))), -1, height_));
        range[i] = {b0, b1};
        lowBand = std::min(lowBand, b0);
        highBand = std::max(highBand, b1);
    }
    const int bandCount = highBand - lowBand + 1;
    if (bands_.size() < static_cast<std::size_t>(bandCount)) bands_.resize(bandCount);
    for (int b = 0; b < bandCount; ++b) bands_[b].clear();
    for (std::size_t i = 0; i < pairs; ++i)
        for (int b = range[i].first; b <= range[i].second; ++b) bands_[b - lowBand].push_back(static_cast<int>(i));

    const int subWidth = width_ * kSub;
    int touchedFirst = INT_MAX, touchedLast = INT_MIN;
    for (int band = lowBand; band <= highBand; ++band) {
        const std::vector<int>& members = bands_[band - lowBand];
        // The band's sub-rows; the bands -1 and height_ stand for everything
        // below and above the picture.
        std::int64_t a0 = std::int64_t{band} * kSub, a1 = a0 + kSub - 1;
        if (band < 0 || band >= height_) {
            a0 = INT_MAX;
            a1 = INT_MIN;
            for (int i : members) {
                const auto [one, two] = pairAt(static_cast<std::size_t>(i));
                a0 = std::min({a0, std::int64_t{one.y} - one.radius, std::int64_t{two.y} - two.radius});
                a1 = std::max({a1, std::int64_t{one.y} + one.radius, std::int64_t{two.y} + two.radius});
            }
            if (band < 0) a1 = std::min<std::int64_t>(a1, -1);
            else a0 = std::max<std::int64_t>(a0, std::int64_t{height_} * kSub);
        }
        // Past the picture many sub-rows land in one row: its count is capped at a full pixel.
        for (std::int64_t a = a0; a <= a1 && !members.empty(); ++a) {
            int rowFirst = INT_MAX, rowLast = INT_MIN;
            for (int i : members) {
                const auto [one, two] = pairAt(static_cast<std::size_t>(i));
                int xa, xb;
                if (!PairSpan(one, two, static_cast<int>(a), xa, xb)) continue;
                xa = std::max(xa, 0);
                xb = std::min(xb, subWidth - 1);
                if (xa < xb) {
                    SetBits(bits_.data(), xa, xb);
                    rowFirst = std::min(rowFirst, xa >> 3);
                    rowLast = std::max(rowLast, (xb - 1) >> 3);
                }
            }
            for (int x = rowFirst; x <= rowLast; ++x) {
                coverage_[x] = static_cast<std::uint8_t>(
                    std::min(PenCoverage::kPixelSamples, coverage_[x] + std::popcount(bits_[x])));
                bits_[x] = 0;
            }
            touchedFirst = std::min(touchedFirst, rowFirst);
            touchedLast = std::max(touchedLast, rowLast);
        }
        // The bands below the picture and its first band share row 0, the
        // last band and those above it the last row: painted once.
        const int row = std::clamp(band, 0, height_ - 1);
        if (band < highBand && std::clamp(band + 1, 0, height_ - 1) == row) continue;
        if (touchedFirst > touchedLast) continue;
        paint(row, touchedFirst, touchedLast, coverage_.data());
        std::fill(coverage_.begin() + touchedFirst, coverage_.begin() + touchedLast + 1, 0);
        touchedFirst = INT_MAX, touchedLast = INT_MIN;
    }
}

}  // namespace canvora::engine2
