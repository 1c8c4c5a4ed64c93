/*
 * Turns a 24-bit canvas into stored polylines and inks them back onto it. Run either marks edges
 * through MarkEdges and walks them in Follow, or marks a pattern in HatchMarks and walks it in
 * TraceMarks; both walks pass the traces they keep to Simplify, which thins them and ends in
 * StoreLine. The stages share the channels of the work image, where walking a mark erases it, and
 * their order is fixed: marks set the density, and the density sets the limits. DrawAll later
 * clears the work image and reuses it for pen coverage.
 */
#include "engine1/trace/trace_drawer1.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/analysis/window_steps.h"
#include "engine/curves/arc_weights.h"
#include "engine/curves/byte_table.h"
#include "imaging/math/lanes.h"

namespace canvora::engine1 {
namespace {

// Together with kDy these are the eight neighbours in steps of 45 degrees, so direction d + 4
// (modulo 8) is the exact opposite of d.
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
// Indexed by Turn. Going straight counts eightfold: a mark of 30 ahead scores 240, and one at 45
// degrees needs at least 61 to beat it. The 0 rules out turning straight back.
constexpr int kTurnWeight[5] = {8, 4, 2, 1, 0};
constexpr int kBorderStrip = 10;  // pixels: a line must reach past it on every side
constexpr int kMostSweeps = 16;
constexpr int kClosedDistance = 4;  // pixels, city-block, between a line's ends
constexpr int kStoreStart = 32768 / sizeof(StoredPoint1);
constexpr int kColumnStrip = 64;

// The directions form a circle, so the difference is folded to 0 .. 4: from 7 to 1 is 6 apart by
// number but only 2 steps around.
int Turn(int a, int b) {
    const int t = std::abs(a - b);
    return t > 4 ? 8 - t : t;
}

// Both marking stages pass through these bounds. A density of 1 is neutral, since LimitsNow uses
// the distance from 1.
double ClampedDensity(double density) { return std::clamp(density, 0.2, 5.0); }

// A scaled length made whole within lo..hi; not a number reads as lo.
int Bounded(double value, std::int64_t lo, std::int64_t hi) {
    // This test must come first: clamp would let a NaN through, and converting one to int is
    // undefined. A radius of 0 divided by a narrowing of 0 gives such a value.
    if (std::isnan(value)) return static_cast<int>(lo);
    return static_cast<int>(std::trunc(std::clamp(value, double(lo), double(hi))));
}

// What the rows below and above give each inner pixel of a row: the sum,
// least and most of the three bytes over it and the three under it. In lanes
// of 16 pixels, the last ones alone.
struct NeighbourRows {
    std::vector<std::uint16_t> sum;
    std::vector<std::uint8_t> low, high;

    // Fills the entries 1 .. width - 2 and leaves the two ends alone, as border pixels are not
    // smoothed. Six bytes add up to at most 1530, so 16 bits hold the sum.
    void Gather(const std::uint8_t* below, const std::uint8_t* above, std::size_t width) {
        using imaging::Load;
        using imaging::U8x16;
        using imaging::U16x16;
        const auto min = [](U8x16 a, U8x16 b) { return a < b ? a : b; };
        const auto max = [](U8x16 a, U8x16 b) { return a < b ? b : a; };
        const auto wide = [](U8x16 v) { return __builtin_convertvector(v, U16x16); };
        std::size_t x = 1;
        // The last load of a lane reads the bytes x + 1 .. x + 16, so x + 16 must still lie inside
        // the row.
        for (; x + 16 < width; x += 16) {
            const U8x16 b0 = Load<U8x16>(below + x - 1), b1 = Load<U8x16>(below + x), b2 = Load<U8x16>(below + x + 1);
            const U8x16 a0 = Load<U8x16>(above + x - 1), a1 = Load<U8x16>(above + x), a2 = Load<U8x16>(above + x + 1);
            imaging::Store(sum.data() + x, wide(b0) + wide(b1) + wide(b2) + wide(a0) + wide(a1) + wide(a2));
            imaging::Store(low.data() + x, min(min(min(b0, b1), min(b2, a0)), min(a1, a2)));
            imaging::Store(high.data() + x, max(max(max(b0, b1), max(b2, a0)), max(a1, a2)));
        }
        for (; x + 1 < width; ++x) {
            sum[x] = static_cast<std::uint16_t>(below[x - 1] + below[x] + below[x + 1] + above[x - 1] + above[x] + above[x + 1]);
            low[x] = std::min({below[x - 1], below[x], below[x + 1], above[x - 1], above[x], above[x + 1]});
            high[x] = std::max({below[x - 1], below[x], below[x + 1], above[x - 1], above[x], above[x + 1]});
        }
    }
};

// One pass of the flat-area smoothing over a plane of bytes, in place and in
// reading order (a pixel sees its left and lower neighbours already smoothed):
// each inner pixel moves toward the mean of its eight neighbours by
// (keep[range] + 1) / 256, range the spread of those neighbours. The rows
// below and above are gathered for a whole row first; the left neighbour,
// just written, is the only one a pixel waits for.
void SmoothFlatAreas(std::uint8_t* plane, int width, int height, const engine::ByteTable& keep) {
    if (width < 3 || height < 3) return;
    const auto w = static_cast<std::size_t>(width);
    NeighbourRows around{std::vector<std::uint16_t>(w), std::vector<std::uint8_t>(w), std::vector<std::uint8_t>(w)};
    for (int y = 1; y < height - 1; ++y) {
        std::uint8_t* row = plane + std::size_t(y) * w;
        // Must run after the previous row is finished, because that row enters with its smoothed
        // values and the next one with its old values.
        around.Gather(row - w, row + w, w);
        int left = row[0];
        for (std::size_t x = 1; x + 1 < w; ++x) {
            const int right = row[x + 1], l = row[x];
            const int sum = around.sum[x] + left + right;
            const int low = std::min({int{around.low[x]}, left, right}), high = std::max({int{around.high[x]}, left, right});
            // The factor lies between 1/256 and 1, so the result stays between the pixel and the
            // mean and fits a byte. With l = 100, a mean of 90 and keep = 127 it is 100 - 10 x 128
            // / 256 = 95.
            left = l + (sum / 8 - l) * (keep[high - low] + 1) / 256;
            row[x] = static_cast<std::uint8_t>(left);
        }
    }
}

void ClearPlane(const engine::ImagePlane& plane) {
    for (int y = 0; y < plane.height; ++y)
        std::memset(plane.Row(y), 0, std::size_t(plane.width) * std::size_t(plane.bytesPerPixel));
}

}  // namespace

// A canvas or plane that does not fit leaves canvas_ unset and the size 0. Run, MarkEdges and
// DrawAll test canvas_ before they touch a pixel.
TraceDrawer1::TraceDrawer1(const PaintContext1& context) : width_(0), height_(0), scale_(0) {
    const Image* canvas = context.canvas;
    if (!canvas || !canvas->valid || canvas->width < 1 || canvas->height < 1) return;
    const int w = canvas->width, h = canvas->height;
    if (canvas->bitsPerPixel != 24 || !engine::Fits(context.work, 24, w, h) ||
        !engine::Fits(context.focusPlane, 8, w, h))
        return;
    cancel_ = context.cancel;
    canvas_ = engine::PlaneOf(canvas);
    work_ = engine::PlaneOf(context.work);
    focus_ = engine::PlaneOf(context.focusPlane);
    width_ = w;
    height_ = h;
    // Lengths grow with the fifth root of width plus height and linearly with the dpi: 1000 x 1000
    // pixels at 300 dpi give about 4.573 x 0.3 = 1.37. Adding as doubles keeps huge sizes from
    // overflowing.
    scale_ = std::pow(double(w) + h, 0.2) * std::clamp(context.dpi, 0, 100000) * 0.001;
    // LimitsNow caps a trace at 2 x (width + height) points, so the walks can write by index
    // without checking the size of this buffer.
    points_.resize(2 * (std::size_t(w) + std::size_t(h)) + 1);
}

int TraceDrawer1::Run(const TraceParams1& params) {
    store_.clear();
    store_.reserve(kStoreStart);
    lineCount_ = 0;
    // Only the address is kept, for the stages called below; the tables behind it must stay alive
    // as long as the run.
    params_ = &params;
    cancelled_ = false;
    const bool tables = params.minLengthTable && params.pelSizeTable && params.wightTable && params.speedTable;
    if (!canvas_ || !tables) return 0;
    if (params.mode == TraceParams1::kEdges && params.spotSize) {
        if (MarkEdges(params) != kCancelled) Follow();
    } else if (params.mode == TraceParams1::kHatch) {
        // Set here because an earlier MarkEdges leaves it false, and StoreLine copies it into each
        // line's header.
        hatched_ = true;
        HatchMarks();
        if (!cancelled_) TraceMarks();
    } else {
        return 0;
    }
    if (!cancelled_) return 1;
    // Lines kept before the cancel are dropped with the rest.
    store_.clear();
    lineCount_ = 0;
    return kCancelled;
}

std::int64_t TraceDrawer1::MarkEdges(const TraceParams1& params) {
    params_ = &params;
    hatched_ = false;
    cancelled_ = false;
    if (!canvas_ || !params.spotSize) return 0;
    Luminance();
    // A cancelled Luminance may stop with the buffer half filled and the marks not yet cleared, so
    // detection must not start on it.
    const std::int64_t marks = cancelled_ ? 0 : DetectEdges();
    luminance_ = {};
    return cancelled_ ? kCancelled : marks;
}

void TraceDrawer1::Luminance() {
    const auto w = static_cast<std::size_t>(width_);
    luminance_.assign(w * static_cast<std::size_t>(height_), 0);
    std::uint64_t bins[256] = {};
    for (int y = 0; y < height_; ++y) {
        if (Cancelled()) return;
        const std::uint8_t* in = canvas_.Row(y);
        std::uint8_t* out = luminance_.data() + std::size_t(y) * w;
        const std::uint8_t* focus = focus_.Row(y);
        for (std::size_t x = 0; x < w; ++x, in += 3) {
            const int l = (77 * in[2] + 151 * in[1] + 28 * in[0]) >> 8;
            out[x] = static_cast<std::uint8_t>(l);
            // Out-of-focus pixels get a luminance but do not take part in choosing the stretch, so
            // a blurred background cannot set the black and white ends.
            bins[l] += focus[x] >= 128;
        }
    }
    std::uint8_t map[256];
    if (engine::StretchLevels(bins, map))
        for (std::uint8_t& l : luminance_) l = map[l];
    // Flat areas are smoothed fully, strong edges (a wide neighbour range) not at all.
    const engine::ByteTable keep = engine::LogisticTable(0.05, 0.5, 1.0, 0.0);
    for (int pass = 0; pass < 2; ++pass) SmoothFlatAreas(luminance_.data(), width_, height_, keep);
    if (Cancelled()) return;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = luminance_.data() + std::size_t(y) * w;
        std::uint8_t* out = work_.Row(y);
        // Clearing channel 2 is what lets DetectEdges read 0 there as a pixel without a mark.
        for (std::size_t x = 0; x < w; ++x, out += 3) out[0] = in[x], out[1] = out[2] = 0;
    }
}

std::int64_t TraceDrawer1::DetectEdges() {
    const TraceParams1& p = *params_;
    const int longest = std::max(width_, height_);
    // Window lengths by focus; a length below 1 counts as 1, one beyond the
    // picture reads as the picture (windows stop at its ends).
    int length[256];
    for (int v = 0; v < 256; ++v) {
        // Interpolates from the soft length toward the sharp one: with soft 10 and sharp 2, a
        // table value of 0 gives 10 and 255 gives 10 - 7 = 3. The 64-bit arithmetic keeps extreme
        // parameters from overflowing before the clamp.
        const std::int64_t n = p.windowSoft + std::int64_t{p.spotSize[v]} * (std::int64_t{p.windowSharp} - p.windowSoft) / 256;
        length[v] = static_cast<int>(std::clamp<std::int64_t>(n, 1, longest));
    }
    const engine::WindowMeans mean(longest);
    const auto w = static_cast<std::size_t>(width_);
    std::int64_t marks = 0;
    // Entry x + 1 holds the sum of pixels 0 .. x, so a window's sum is the difference of two
    // entries. Entry 0 stays zero for all rows.
    std::vector<std::int64_t> prefix(w + 1);
    for (int y = 0; y < height_ && !Cancelled(); ++y) {
        const std::uint8_t* lum = luminance_.data() + std::size_t(y) * w;
        for (std::size_t x = 0; x < w; ++x) prefix[x + 1] = prefix[x] + lum[x];
        const std::uint8_t* focus = focus_.Row(y);
        engine::ScanWindowPeaks(mean, prefix.data(), 1, width_, [&](int x) { return length[focus[x]]; }, p.threshold,
                                [&](int middle, int top) {
                                    // A plain write is enough in this pass because the channel was
                                    // cleared beforehand; the column pass has to merge with what
                                    // it finds.
                                    Work(middle, y)[2] = static_cast<std::uint8_t>(top);
                                    ++marks;
                                });
    }
    // Columns in strips read row by row: each column of a strip keeps its
    // running sums and its run.
    std::vector<std::int64_t> sums(std::size_t(height_ + 1) * kColumnStrip);
    engine::StepPeaks peaks[kColumnStrip];
    for (int x0 = 0; x0 < width_ && !Cancelled(); x0 += kColumnStrip) {
        const int strip = std::min(kColumnStrip, width_ - x0);
        for (int y = 0; y < height_; ++y) {
            const std::int64_t* from = sums.data() + std::size_t(y) * kColumnStrip;
            std::int64_t* to = sums.data() + std::size_t(y + 1) * kColumnStrip;
            const std::uint8_t* lum = luminance_.data() + std::size_t(y) * w + std::size_t(x0);
            for (int i = 0; i < strip; ++i) to[i] = from[i] + lum[i];
        }
        // A run still open at the bottom of one strip would otherwise carry on at the top of the
        // next.
        std::fill_n(peaks, strip, engine::StepPeaks{});
        for (int y = 1; y < height_ - 1 && !Cancelled(); ++y) {
            const std::uint8_t* focus = focus_.Row(y);
            for (int i = 0; i < strip; ++i) {
                const int x = x0 + i;
                const int step = mean.Step(sums.data() + i, kColumnStrip, y, length[focus[x]], height_);
                peaks[i].Feed(y, step, p.threshold, [&](int middle, int top) {
                    // A crossing row run keeps the larger peak and counts once.
                    std::uint8_t& mark = Work(x, middle)[2];
                    // Tested before the mark is written, so that a pixel found by both passes
                    // counts once and the density is not inflated at crossings.
                    if (mark == 0) ++marks;
                    mark = static_cast<std::uint8_t>(std::max<int>(mark, top));
                });
            }
        }
    }
    // A tenth of the pixels marked gives the neutral density 1; on 128 x 128 pixels that is about
    // 1638 marks.
    density_ = ClampedDensity(double(marks) * 10 / (double(width_) * height_));
    return marks;
}

// Reads density_, so it is called after the marks are made and before the first walk. The bounds
// also tame extreme parameters: the least length is never below 3, which StoreLine relies on.
TraceDrawer1::Limits TraceDrawer1::LimitsNow() const {
    const TraceParams1& p = *params_;
    const std::int64_t most = 2 * (std::int64_t{width_} + height_);
    // Dense pictures get thinner lines: with an influence of 50, density 5 gives 3 and cuts the
    // largest radius to a third, while 0.2 gives 0.6 and widens it.
    const double narrowing = (density_ - 1) * p.densityInfluence * 0.01 + 1;
    Limits l;
    l.minLength = Bounded(p.minLength * scale_, 3, most);
    l.maxPoints = Bounded(p.maxPoints * scale_, 1, most);
    l.minRadius = Bounded(p.minRadius * scale_, 2, 1000);
    l.maxRadius = Bounded(p.maxRadius * scale_ / narrowing, 2, 1000);
    l.taper = Bounded(p.taper * scale_, 1, most);
    l.divisor = std::max(1, p.strengthDivisor);
    return l;
}

void TraceDrawer1::Follow() {
    limits_ = LimitsNow();
    const TraceParams1& p = *params_;
    for (int y0 = 0; y0 < height_ && !Cancelled(); ++y0)
        for (int x0 = 0; x0 < width_; ++x0) {
            if (Work(x0, y0)[2] == 0) continue;
            int x = x0, y = y0, n = 1, direction = 1;
            std::int64_t strength = Work(x, y)[2], focus = Focus(x, y);
            points_[0] = {x, y, 1, Focus(x, y)};
            // Erasing each visited mark keeps a walk from crossing itself and makes it end. The
            // marks of a trace that is dropped afterwards are gone as well, so no later start
            // finds them.
            Work(x, y)[2] = 0;
            int minX = x, maxX = x, minY = y, maxY = y;
            while (n < limits_.maxPoints) {
                // Starting at 0 with a strict comparison means unmarked pixels and the way
                // straight back are never chosen, and a tie goes to the direction tried first,
                // beginning with straight on.
                int best = -1, bestScore = 0;
                for (int i = 0; i < 8; ++i) {
                    const int d = (direction + i) & 7, nx = x + kDx[d], ny = y + kDy[d];
                    if (nx < 0 || nx >= width_ || ny < 0 || ny >= height_) continue;
                    const int score = Work(nx, ny)[2] * kTurnWeight[Turn(d, direction)];
                    if (score > bestScore) bestScore = score, best = d;
                }
                if (best < 0) break;
                x += kDx[best];
                y += kDy[best];
                direction = best;
                strength += Work(x, y)[2];
                focus += Focus(x, y);
                Work(x, y)[2] = 0;
                points_[std::size_t(n++)] = {x, y, 0, Focus(x, y)};
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
            // Means of bytes, so fm stays within 0 .. 255 and can index the tables directly.
            const int fm = static_cast<int>(focus / n), sm = static_cast<int>(strength / n);
            // The least length is weighted by focus: a table value of 64 on a limit of 100 gives
            // 25, so 26 points pass and 25 do not.
            if (n <= 2 || std::int64_t{p.minLengthTable[fm]} * limits_.minLength / 256 >= n) continue;
            // Compares the trace's bounding box, not its points: on a width of 128 it is dropped
            // when it lies wholly within columns 0 .. 10 or 118 .. 127.
            if (minX >= width_ - kBorderStrip || maxX <= kBorderStrip || minY >= height_ - kBorderStrip ||
                maxY <= kBorderStrip)
                continue;
            if (p.wightTable[fm] > 3) Simplify(fm, p.wightTable[fm], sm, n);
        }
}

void TraceDrawer1::HatchMarks() {
    const TraceParams1& p = *params_;
    // Hatching gives the two window parameters another meaning: windowSharp is the spacing of the
    // lines and windowSoft the lightest grey that is hatched.
    const int d = Bounded(p.windowSharp * scale_, 2, std::max(2, std::max(width_, height_)));
    std::int64_t marks = 0;
    for (int y = 0; y < height_ && !Cancelled(); ++y) {
        const std::uint8_t* in = canvas_.Row(y);
        const std::uint8_t* focus = focus_.Row(y);
        const int ym = y % d;
        for (int x = 0; x < width_; ++x, in += 3) {
            const int xm = x % d;
            // The pattern repeats every d pixels both ways. For direction 3 and d = 5, row 0 marks
            // column 4, row 1 column 3, and so on; a direction outside 0 .. 3 marks nothing.
            const bool onLine = p.hatchDirection == 0   ? ym == 0
                                : p.hatchDirection == 1 ? xm == 0
                                : p.hatchDirection == 2 ? xm == ym
                                : p.hatchDirection == 3 ? d - ym == xm + 1
                                                        : false;
            const int lightness = (77 * in[2] + 151 * in[1] + 28 * in[0]) >> 8;
            const int chroma = std::max({in[0], in[1], in[2]}) - std::min({in[0], in[1], in[2]});
            const bool mark = onLine && lightness <= p.windowSoft && chroma <= 32 && focus[x] >= p.focusLow &&
                              focus[x] <= p.focusHigh;
            std::uint8_t* out = Work(x, y);
            // Written for each pixel, marked or not, so nothing from earlier use of the work image
            // survives. Channel 2 carries the darkness that TraceMarks averages into the strength.
            out[0] = out[1] = mark ? 1 : 0;
            out[2] = static_cast<std::uint8_t>(mark ? 255 - lightness : 0);
            marks += mark;
        }
    }
    density_ = ClampedDensity(double(marks) * 10 / (double(width_) * height_));
}

void TraceDrawer1::TraceMarks() {
    limits_ = LimitsNow();
    const TraceParams1& p = *params_;
    for (int y0 = 0; y0 < height_ && !Cancelled(); ++y0)
        for (int x0 = 0; x0 < width_; ++x0) {
            const int v = Work(x0, y0)[0];
            if (v == 0) continue;
            // Direction 1 is the diagonal. Row and column hatching lie 45 degrees from it and the
            // other diagonal 90, and the first step accepts all of these when there is a single
            // neighbour.
            int x = x0, y = y0, n = 1, direction = 1;
            std::int64_t strength = Work(x, y)[2], focus = Focus(x, y);
            points_[0] = {x, y, 1, Focus(x, y)};
            Work(x, y)[0] = Work(x, y)[1] = 0;
            while (n < limits_.maxPoints) {
                int best = -1, smallest = 5, found = 0;
                for (int i = 0; i < 8; ++i) {
                    const int d = (direction + i) & 7, nx = x + kDx[d], ny = y + kDy[d];
                    if (nx < 0 || nx >= width_ || ny < 0 || ny >= height_) continue;
                    const std::uint8_t* q = Work(nx, ny);
                    if (q[0] != v && q[1] != v) continue;
                    ++found;
                    if (Turn(d, direction) < smallest) smallest = Turn(d, direction), best = d;
                }
                // A lone neighbour may turn the line by up to 90 degrees. With several, the best
                // must lie within 45, so the trace ends where the way on is unclear.
                if (found == 0 || (found > 1 && smallest > 1) || smallest > 2) break;
                x += kDx[best];
                y += kDy[best];
                direction = best;
                std::uint8_t* q = Work(x, y);
                q[0] = q[1] = 0;
                strength += q[2];
                focus += Focus(x, y);
                points_[std::size_t(n++)] = {x, y, 0, Focus(x, y)};
            }
            const int fm = static_cast<int>(focus / n), sm = static_cast<int>(strength / n);
            // Here the least length is not weighted by focus, and the mean darkness must exceed
            // the threshold, which edge mode has already used while marking.
            if (n >= limits_.minLength && sm > p.threshold && p.wightTable[fm] > 3) Simplify(fm, p.wightTable[fm], sm, n);
        }
}

void TraceDrawer1::Simplify(int focus, int strength, int meanMark, int traced) {
    // A table value of 128 with deviation 150 gives 0.75. On a chord of 100 pixels a point is then
    // kept when its squared distance exceeds 75, that is beyond about 8.7 pixels.
    const double tolerance = params_->speedTable[focus] * double(params_->deviation) * 0.0000390625;
    const int n = traced;
    // The walk set the flag of the first point, so both ends are now fixed and the first sweep
    // sees one span over the whole trace.
    points_[std::size_t(n - 1)].keep = 1;
    bool firstTest = true;
    // A sweep splits each span between kept points at most once, at its farthest point, so the
    // spans can at most double. It ends early when no span was split.
    for (int sweep = 0; sweep < kMostSweeps; ++sweep) {
        bool added = false;
        int a = 0;
        for (int b = 1; b < n; ++b) {
            if (points_[std::size_t(b)].keep != 1) continue;
            const TracePoint &pa = points_[std::size_t(a)], &pb = points_[std::size_t(b)];
            // Neighbouring points have nothing between them, and equal ends would make the chord 0
            // and the distance a division by zero.
            if (b - a >= 2 && (pa.x != pb.x || pa.y != pb.y)) {
                const double dx = pb.x - pa.x, dy = pb.y - pa.y, chord = std::hypot(dx, dy);
                int far = -1;
                double farthest = 0;
                for (int i = a + 1; i < b; ++i) {
                    const TracePoint& q = points_[std::size_t(i)];
                    const double d = std::abs((q.x - pa.x) * dy - (q.y - pa.y) * dx) / chord;
                    if (d > farthest) farthest = d, far = i;
                }
                // The first span tested is split wherever it bends at all, whatever the tolerance,
                // so a slightly curved trace keeps at least one inner point.
                if (far >= 0 && (firstTest || farthest * farthest > tolerance * chord)) {
                    points_[std::size_t(far)].keep = 2;  // an end point from the next sweep on
                    added = true;
                }
                firstTest = false;
            }
            a = b;
        }
        for (int i = 0; i < n; ++i)
            if (points_[std::size_t(i)].keep == 2) points_[std::size_t(i)].keep = 1;
        if (!added) break;
    }
    StoreLine(focus, strength, meanMark, traced);
}

void TraceDrawer1::StoreLine(int focus, int strength, int meanMark, int traced) {
    int n = 0;
    // Compacts the kept points in place. The write index never passes the read index, so no unread
    // point is lost, but the full trace is gone afterwards.
    for (int i = 0; i < traced; ++i)
        if (points_[std::size_t(i)].keep) points_[std::size_t(n++)] = points_[std::size_t(i)];
    const TraceParams1& p = *params_;
    double share = std::min(1.0, double(meanMark) / limits_.divisor);
    // Short traces get thinner lines in proportion: 100 points against a taper of 200 halve the
    // share.
    if (traced < limits_.taper) share = share * traced / limits_.taper;
    // With radii 13 and 90, a share of 0.5 and a table value of 200, the added part is 0.5 x 200 /
    // 256 x 77, cut to 30, so f is 43.
    const int f = limits_.minRadius +
                  static_cast<int>(share * p.pelSizeTable[focus] / 256 * (limits_.maxRadius - limits_.minRadius));
    // Both callers pass at least 3 points and both ends are kept, so n is 2 or more and the
    // divisions by h are defined.
    const int low = limits_.minRadius, h = n / 2;
    // Headers and points share one vector: x holds the number of points that follow, y the hatched
    // flag and radius the strength. Lines reads them back in the same way.
    store_.push_back({n, hatched_ ? 1 : 0, strength});  // the header
    for (int i = 0; i < n; ++i) {
        std::int64_t r = 0;
        switch (static_cast<LineProfile1>(p.profile)) {
            case LineProfile1::Rising: r = std::int64_t{i} * f / n + low; break;
            case LineProfile1::Falling: r = std::int64_t{f} * (n - i) / n + low; break;
            // Widest at the middle, where it reaches f + low: with f = 43, low = 13 and n = 5 the
            // radii are 13, 34, 56, 34, 13.
            case LineProfile1::Swelling: r = std::int64_t{f} * (h - std::abs(i - h)) / h + low; break;
            case LineProfile1::Pinched: r = std::int64_t{f} * std::abs(i - h) / h + low; break;
        }
        const TracePoint& q = points_[std::size_t(i)];
        store_.push_back({q.x, q.y, static_cast<int>(r)});
    }
    ++lineCount_;
}

// The returned spans look into store_ without copying the points, so they are valid only until the
// next Run clears it.
std::vector<StoredLine1> TraceDrawer1::Lines() const {
    std::vector<StoredLine1> lines;
    for (std::size_t at = 0; at < store_.size();) {
        const StoredPoint1& header = store_[at];
        const auto n = static_cast<std::size_t>(header.x);
        lines.push_back({header.radius, header.y != 0, std::span(store_).subspan(at + 1, n)});
        at += 1 + n;
    }
    return lines;
}

void TraceDrawer1::DrawLine(DiscPen& pen, const StoredLine1& line) {
    const std::span<const StoredPoint1> q = line.points;
    const std::size_t n = q.size();
    if (n == 0) return;
    const auto mid = [](const StoredPoint1& a, const StoredPoint1& b) {
        return StoredPoint1{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.radius + b.radius) / 2};
    };
    pen.MoveTo(q[0].x, q[0].y, q[0].radius);
    if (n == 1) return;
    if (n == 2) {
        pen.DrawTo(q[1].x, q[1].y, q[1].radius);
        return;
    }
    // Ends at (10, 10) and (11, 11) are 2 apart and close the line; (10, 16) is 6 away and leaves
    // it open.
    const bool closed = std::abs(q[n - 1].x - q[0].x) + std::abs(q[n - 1].y - q[0].y) <= kClosedDistance;
    const StoredPoint1 start = mid(q[0], q[1]);
    if (closed)
        pen.MoveTo(start.x, start.y, start.radius);
    else
        pen.DrawTo(start.x, start.y, start.radius);
    // Each triple rounds its middle point: an arc from the middle of AB to the middle of BC.
    const std::size_t last = closed ? n - 2 : n - 3;
    for (std::size_t j = 0; j <= last; ++j) {
        // For a closed line of five points the triples are 012, 123, 234 and 341: the last point
        // stands in for the first one, and the loop returns to the first edge.
        const StoredPoint1 &a = q[j], &b = q[j + 1], &c = j + 2 < n ? q[j + 2] : q[1];
        for (int s = 0; s < engine::kArcSteps; s += 2) {
            const engine::ArcWeight w = engine::ArcWeightAt(s);
            // Cut to whole pixels, so neighbouring steps can fall on the same one; DrawTo then
            // draws nothing and keeps its radius.
            pen.DrawTo(static_cast<int>(w.w0 * a.x + w.w1 * b.x + w.w2 * c.x),
                       static_cast<int>(w.w0 * a.y + w.w1 * b.y + w.w2 * c.y),
                       static_cast<int>(w.w0 * a.radius + w.w1 * b.radius + w.w2 * c.radius));
        }
    }
    // The arcs stop near the middle of the last edge, so an open line still needs its straight end
    // piece.
    if (!closed) pen.DrawTo(q[n - 1].x, q[n - 1].y, q[n - 1].radius);
}

int TraceDrawer1::DrawAll(int darken) {
    if (!canvas_) return 1;
    // Destroys the marks and luminance left there, which the stored lines no longer need.
    ClearPlane(work_);
    DiscPen pen(work_);
    for (const StoredLine1& line : Lines()) {
        // Brings the full line strength of 255 to 1020, the pen's upper limit, where a covered
        // pixel reaches 255.
        pen.SetStrength(line.strength * 4);
        DrawLine(pen, line);
    }
    // Without darkening, the result is the coverage in the work image and the canvas stays as it
    // was.
    if (!darken) return 1;
    // Ink scales all three channels alike: a value of 220 under coverage 100 becomes 220 x 155 /
    // 256 = 133, and full coverage gives black.
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* pixel = canvas_.Row(y);
        const std::uint8_t* cover = work_.Row(y);
        for (int x = 0; x < width_; ++x, pixel += 3, cover += 3)
            if (const int c = cover[0])
                for (int k = 0; k < 3; ++k) pixel[k] = static_cast<std::uint8_t>(pixel[k] * (255 - c) >> 8);
    }
    return 1;
}

}  // namespace canvora::engine1
