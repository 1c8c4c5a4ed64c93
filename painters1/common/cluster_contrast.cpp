#include "painters1/common/cluster_contrast.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// A run's channel sum over its length, up to kLongestRun x 255, divided by
// the length with a multiply and a shift: the same quotient, as checked
// below for every sum and length.
constexpr int kReciprocalShift = 21;
constexpr std::array<std::uint32_t, kLongestRun + 1> kReciprocals = [] {
    std::array<std::uint32_t, kLongestRun + 1> r{};
    for (std::uint32_t n = 1; n <= kLongestRun; ++n) r[n] = ((1u << kReciprocalShift) + n - 1) / n;
    return r;
}();
constexpr int Quotient(int sum, int n) {
    return static_cast<int>((std::uint64_t(std::uint32_t(sum)) * kReciprocals[static_cast<std::size_t>(n)]) >>
                            kReciprocalShift);
}
// The product never falls short of sum / n (the multiplier is rounded up),
// so it can only be wrong at the top of a quotient, sum = q n - 1.
constexpr bool QuotientsExact() {
    for (int n = 1; n <= kLongestRun; ++n)
        for (int sum = n - 1; sum <= kLongestRun * 255 + n; sum += n)
            if (Quotient(sum, n) != sum / n) return false;
    return true;
}
static_assert(QuotientsExact());

struct Run {
    int mean[3];
    int spread;
};

// Running channel sums and sums of squares along a row or down a column,
// kept modulo 2^32: a run's sums are the difference of two of them, exact
// since no run's sum comes near 2^32.
struct Sums {
    std::uint32_t sum[3], square[3];
};

inline void Add(Sums& to, const Sums& from, const std::uint8_t* p) {
    for (int k = 0; k < 3; ++k) {
        to.sum[k] = from.sum[k] + p[k];
        to.square[k] = from.square[k] + std::uint32_t{p[k]} * p[k];
    }
}

// The run of n samples between two running sums (end after start): its
// per-channel means and its spread. The squared distances from the
// truncated mean m add up to squares - 2 m sum + n m^2, which is
// squares - m (sum + r) with r = sum - n m, exactly; the channels are
// written out so that each costs two multiplies and the divide's one.
inline int ChannelSpread(const Sums& start, const Sums& end, int k, int n, int& mean) {
    const std::uint32_t sum = end.sum[k] - start.sum[k];
    const auto m = static_cast<std::uint32_t>(Quotient(static_cast<int>(sum), n));
    const std::uint32_t r = sum - static_cast<std::uint32_t>(n) * m;
    mean = static_cast<int>(m);
    return static_cast<int>(end.square[k] - start.square[k] - m * (sum + r));
}

inline Run Measure(const Sums& start, const Sums& end, int n) {
    Run r;
    r.spread = ChannelSpread(start, end, 0, n, r.mean[0]) + ChannelSpread(start, end, 1, n, r.mean[1]) +
               ChannelSpread(start, end, 2, n, r.mean[2]);
    return r;
}

// The running sums down every column for the rows a run from the current
// row can reach: entry r holds the sums of rows 0..r - 1, for r within
// reach rows either side.
class ColumnSums {
public:
    ColumnSums(const ImagePlane& plane, int reach)
        : plane_(plane), rows_(2 * reach + 2), sums_(static_cast<std::size_t>(rows_) * (plane.width), Sums{}) {}
    // Entries up to r built (in order, each once).
    void BuildTo(int r) {
        for (; built_ < r; ++built_) {
            const Sums* from = At(built_);
            Sums* to = At(built_ + 1);
            const std::uint8_t* p = plane_.Row(built_);
            for (int x = 0; x < plane_.width; ++x, p += 3) Add(to[x], from[x], p);
        }
    }
    const Sums* At(int r) const { return sums_.data() + static_cast<std::size_t>(r % rows_) * plane_.width; }
    Sums* At(int r) { return sums_.data() + static_cast<std::size_t>(r % rows_) * plane_.width; }

private:
    const ImagePlane& plane_;
    int rows_;
    std::vector<Sums> sums_;  // entry 0 is all zero
    int built_ = 0;
};
}  // namespace

int ClusterContrast(Image* canvas, Image* work, Image* focus, const std::uint8_t* runs, const std::uint8_t* contrast,
                    int k) {
    if (!canvas || !runs || !contrast || std::abs(k) > kLargestK) return 0;
    const int w = canvas->width, h = canvas->height;
    if (!engine::Fits(canvas, 24, w, h) || !engine::Fits(work, 24, w, h) || !engine::Fits(focus, 8, w, h)) return 0;
    int longest = 0;
    for (int i = 0; i < 256; ++i) {
        if (runs[i] > kLongestRun) return 0;
        longest = std::max<int>(longest, runs[i]);
    }
    const int limit = 3 * k * k;
    const ImagePlane src = engine::PlaneOf(canvas), dst = engine::PlaneOf(work), plane = engine::PlaneOf(focus);
    // Runs go along the row both ways and up and down the column from the
    // pixel; each is read from running sums.
    ColumnSums columns(src, longest);
    std::vector<Sums> row(static_cast<std::size_t>(w) + 1, Sums{});
    std::array<const Sums*, kLongestRun + 1> up{}, down{};
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* level = plane.Row(y);
        bool any = false;
        for (int x = 0; x < w && !any; ++x) any = runs[level[x]] > 1;
        if (!any) continue;
        columns.BuildTo(std::min(h, y + longest));
        const std::uint8_t* line = src.Row(y);
        for (int x = 0; x < w; ++x) Add(row[static_cast<std::size_t>(x) + 1], row[static_cast<std::size_t>(x)], line + 3 * x);
        // The column sums a run of m rows starts or ends at, found once per row
        // rather than once per pixel: up[m] holds rows before y + 1 - m,
        // down[m] rows before y + m.
        const int upMost = std::min(longest, y + 1), downMost = std::min(longest, h - y);
        for (int m = 1; m <= upMost; ++m) up[static_cast<std::size_t>(m)] = columns.At(y + 1 - m);
        for (int m = 1; m <= downMost; ++m) down[static_cast<std::size_t>(m)] = columns.At(y + m);
        const Sums* const here = columns.At(y);
        const Sums* const next = columns.At(y + 1);
        for (int x = 0; x < w; ++x) {
            int n = runs[level[x]];
            if (n < 2) continue;
            const std::uint8_t* p = line + 3 * std::ptrdiff_t{x};
            const auto at = static_cast<std::size_t>(x);
            // Samples each direction can take before the border.
            const int room[4] = {w - x, y + 1, x + 1, h - y};
            int result[3], sums[3];
            for (;;) {
                const int m0 = std::min(n, room[0]), m1 = std::min(n, room[1]), m2 = std::min(n, room[2]),
                          m3 = std::min(n, room[3]);
                // Along +x, up the column (rows y - m + 1..y), along -x, down the column.
                const Run found[4] = {Measure(row[at], row[at + static_cast<std::size_t>(m0)], m0),
                                      Measure(up[static_cast<std::size_t>(m1)][at], next[at], m1),
                                      Measure(row[at + 1 - static_cast<std::size_t>(m2)], row[at + 1], m2),
                                      Measure(here[at], down[static_cast<std::size_t>(m3)][at], m3)};
                Run best = found[0];
                for (int d = 1; d < 4; ++d)
                    if (found[d].spread < best.spread) best = found[d];
                for (int c = 0; c < 3; ++c)
                    sums[c] = found[0].mean[c] + found[1].mean[c] + found[2].mean[c] + found[3].mean[c];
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
