/*
 * Turns a plane of luminance or region indices into edge marks, then follows the marks into pen
 * lines. One of the two marking functions runs first: it refills the field's marks and sets its
 * density, which SizesFor reads when FollowLines builds its Follower. From each strong enough mark
 * the Follower walks pixel to pixel, clearing marks as it goes, and judges the walk by mean mark,
 * focus, length and position. What passes is smoothed and thinned in 1/8 pixel, then stored with
 * an opacity and a radius per point.
 */
#include "engine2/trace/line_tracer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/analysis/window_steps.h"
#include "engine/frame/cancel_word.h"
#include "engine/profile/truncated_value.h"

namespace canvora::engine2 {
namespace {

using engine::CancelRequested;

// The eight steps turn by 45 degrees from right (0) through up (2, as row 0 is the bottom) to down
// (6), so adding to an index modulo 8 turns the heading.
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kBorderStrip = 10;    // pixels: a line must reach past it on every side
constexpr int kClosedDistance = 80; // 1/8 pixel, Manhattan: first and last point this close close a line
constexpr int kMostSplitPasses = 16;
constexpr int kLeastOpacity = 4;

// A scaled profile length: truncated, held far below any overflow.
int Scaled(double value) { return engine::TruncatedValue(value, 1 << 28); }

double Clamped(double density) { return std::clamp(density, 0.2, 5.0); }

struct TracedPoint {
    int x, y;
    // Any nonzero value is stored, but only points of value 1 count as corners or as their
    // neighbours in SharpenCorners.
    std::uint8_t keep;   // 0 dropped, 1 kept, 3 added at a corner
    std::uint8_t focus;
};

// The levels are taken from the in-focus pixels but applied to the whole plane. Smoothing leaves
// the outermost rows and columns as they are, since they lack neighbours.
void StretchAndSmooth(TraceField& field, engine::PagedVector<std::uint8_t>& lum, const int* cancel) {
    const int w = field.width, h = field.height;
    std::uint64_t bins[256] = {};
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = lum.data() + std::size_t(y) * w;
        for (int x = 0; x < w; ++x)
            if (field.FocusAt(x, y) >= 128) ++bins[row[x]];
    }
    std::uint8_t map[256];
    // The map is read only when StretchLevels returns true; otherwise the luminance keeps its
    // levels.
    if (engine::StretchLevels(bins, map))
        for (std::uint8_t& v : lum) v = map[v];
    // In place: each pixel reads its left neighbour and the row below as
    // already smoothed. The neighbours ride along in registers, so a pixel
    // loads three bytes and waits on no store of the pixel before it.
    for (int sweep = 0; sweep < 2; ++sweep) {
        for (int y = 1; y < h - 1 && !CancelRequested(cancel); ++y) {
            std::uint8_t* row = lum.data() + std::size_t(y) * w;
            const std::uint8_t* below = row - w;
            const std::uint8_t* above = row + w;
            // Without an inner column there is nothing to smooth, and at w 1 the preloads of index
            // 1 would leave the row.
            if (w < 3) continue;
            int belowLeft = below[0], belowHere = below[1], aboveLeft = above[0], aboveHere = above[1];
            int left = row[0];
            for (int x = 1; x < w - 1; ++x) {
                const int belowRight = below[x + 1], aboveRight = above[x + 1];
                // The pixel's own value is left out: the result is the mean of its eight
                // neighbours, at most 8 * 255 / 8 = 255, so it fits the byte.
                const int s = belowLeft + belowHere + belowRight + left + row[x + 1] + aboveLeft + aboveHere +
                              aboveRight;
                left = s / 8;
                row[x] = static_cast<std::uint8_t>(left);
                belowLeft = belowHere, belowHere = belowRight;
                aboveLeft = aboveHere, aboveHere = aboveRight;
            }
        }
    }
}

// Radii along a kept line of n points (1/8 pixel).
int RadiusAt(int mode, bool closed, int low, int span, int i, int n) {
    // A closed line has no ends to taper to, so it gets one middle radius. A span below 1, which
    // arises when radiusHigh is not above radiusLow, ends here too.
    if (closed || span < 1) return low + span / 2;
    // An open line arrives with at least its first and last point, so n is 2 or more and u, a
    // divisor below, is never 0.
    const int u = n / 2, v = std::abs(i - u);
    switch (mode) {
        case 0: return low;
        case 1: return low + static_cast<int>(std::int64_t{span} * (n - i - 1) / n);
        // Thickest in the middle: low 8, span 12 and n 5 give u 2 and the radii 8, 14, 20, 14, 8.
        // The default case is its reverse, thickest at the ends.
        case 2: return low + static_cast<int>(std::int64_t{i} * span / n);
        case 3: return low + static_cast<int>(std::int64_t{span} * (u - v) / u);
        default: return low + static_cast<int>(std::int64_t{span} * v / u);
    }
}

// Keeps references to the field, the parameters and the output, so all three must outlive it. The
// sizes are fixed at construction, and the point buffer is reused from one trace to the next.
class Follower {
public:
    Follower(TraceField& field, const TraceParams& params, double scale, std::vector<TraceLine>& lines)
        : field_(field), params_(params), scale_(scale), sizes_(SizesFor(params, scale, field.density, field)),
          lines_(lines) {}

    // Walks one way from the seed until no mark lies ahead or mostPoints is reached. Marks are
    // cleared even when the line is then rejected, so no later trace starts from them.
    void Trace(int x, int y) {
        points_.clear();
        std::int64_t markSum = field_.Mark(x, y), focusSum = field_.FocusAt(x, y);
        points_.push_back({x, y, 1, field_.FocusAt(x, y)});
        field_.Mark(x, y) = 0;
        int minX = x, maxX = x, minY = y, maxY = y;
        // The scan comes from the top row down, so a line is first met at its upper end and the
        // walk starts out downwards.
        int heading = 6;
        const int w = field_.width, h = field_.height;
        while (static_cast<int>(points_.size()) < sizes_.mostPoints) {
            int best = -1, bestScore = 0;
            // Turns of up to 90 degrees either way are tried, never backwards. On equal scores the
            // first tried wins, as the comparison is strict.
            for (int turn = -2; turn <= 2; ++turn) {
                const int d = (heading + turn + 8) & 7;
                const int nx = x + kDx[d], ny = y + kDy[d];
                // Staying one pixel inside the picture keeps the look-ahead below, one step
                // further on, within the plane.
                if (nx <= 0 || nx >= w - 1 || ny <= 0 || ny >= h - 1) continue;
                const int dl = (d + 7) & 7, dr = (d + 1) & 7;
                const int beyond = std::max({field_.Mark(nx + kDx[d], ny + kDy[d]),
                                             field_.Mark(nx + kDx[dr], ny + kDy[dr]),
                                             field_.Mark(nx + kDx[dl], ny + kDy[dl])});
                // A candidate without a mark of its own can win through what lies beyond it, which
                // bridges gaps of one pixel: 0 with 90 beyond beats 60 with 20 beyond.
                const int score = field_.Mark(nx, ny) + beyond;
                if (score > bestScore) {
                    bestScore = score;
                    best = d;
                }
            }
            if (best < 0) break;
            heading = best;
            x += kDx[best];
            y += kDy[best];
            markSum += field_.Mark(x, y);
            focusSum += field_.FocusAt(x, y);
            field_.Mark(x, y) = 0;
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
            points_.push_back({x, y, 0, field_.FocusAt(x, y)});
        }
        const int count = static_cast<int>(points_.size());
        if (count < 3) return;
        // Bridged pixels add 0 to the mark sum but count as points, so a line with gaps needs
        // stronger marks to pass.
        const int meanMark = static_cast<int>(markSum / count), meanFocus = static_cast<int>(focusSum / count);
        if (meanMark < params_.detectTable[meanFocus]) return;
        // The least length varies with focus: a table value of 128 and leastPoints 40 give 20, so
        // 21 points are needed.
        if (count <= static_cast<int>(std::int64_t{params_.lenTable[meanFocus]} * sizes_.leastPoints / 256)) return;
        if (minX >= w - kBorderStrip || maxX <= kBorderStrip || minY >= h - kBorderStrip || maxY <= kBorderStrip)
            return;
        // The focus and mark weights multiply on a scale of 255: 128 and 200 give 100.
        const int opacity = params_.wightFTable[meanFocus] * params_.wightDTable[meanMark] / 255;
        if (opacity < kLeastOpacity) return;
        // All tests above work in whole pixels; Simplify scales the points in place, so it has to
        // come after them and before Store.
        Simplify(meanFocus);
        Store(meanFocus, meanMark, opacity, count);
    }

private:
    // Keeps the two ends, then repeatedly splits each stretch between kept points at the point
    // farthest from its chord, until every tested distance is within tolerance or the passes run
    // out.
    void Simplify(int meanFocus) {
        // The factor 8 brings the tolerance to 1/8 pixel, the unit of the scaled points.
        const double tolerance = params_.speedTable[meanFocus] * double(params_.speed) / 256 * scale_ * 8;
        for (TracedPoint& p : points_) p.x *= 8, p.y *= 8;  // canvas resolution: 1/8 pixel
        const int n = static_cast<int>(points_.size());
        for (int sweep = 0; sweep < 2; ++sweep)
            for (int k = 1; k < n - 1; ++k) {
                // Each point moves to the midpoint of its neighbours, the earlier one already
                // moved in this sweep. The two ends stay put.
                points_[k].x = (points_[k + 1].x + points_[k - 1].x) / 2;
                points_[k].y = (points_[k + 1].y + points_[k - 1].y) / 2;
            }
        points_[n - 1].keep = 1;
        bool firstTest = true;
        for (int pass = 0; pass < kMostSplitPasses; ++pass) {
            bool marked = false;
            int g = 0;
            for (int k = 1; k < n; ++k) {
                if (!points_[k].keep) continue;
                const TracedPoint &a = points_[g], &b = points_[k];
                // A chord of zero length has no direction to measure from. The index gap and the
                // search from g + 2 to k - 2 keep points of value 1 at least two apart, which
                // SharpenCorners relies on.
                if (k - g > 3 && (a.x != b.x || a.y != b.y)) {
                    const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
                    int far = g + 2;
                    double farthest = -1;
                    for (int i = g + 2; i <= k - 2; ++i) {
                        const double d = std::abs((points_[i].x - a.x) * dy - (points_[i].y - a.y) * dx) / length;
                        if (d > farthest) farthest = d, far = i;
                    }
                    // The first chord tested is split whatever its distance, so even a straight
                    // line gets an inner point.
                    if (farthest > tolerance || firstTest) {
                        points_[far].keep = 1;
                        marked = true;
                    }
                    firstTest = false;
                }
                // The new point lies before k, so its two halves are first tested in the next
                // pass.
                g = k;
            }
            if (!marked) break;
        }
        if (params_.cornerHigh > params_.cornerLow) SharpenCorners();
    }

    // Adds a point on each side of a sharp bend, closer to the corner the sharper it is. The
    // caller ensures cornerHigh is above cornerLow, so the division below is not by 0.
    void SharpenCorners() {
        const int n = static_cast<int>(points_.size());
        const double low = params_.cornerLow, high = params_.cornerHigh;
        int previous = 0;
        for (int i = 1; i < n;) {
            if (points_[i].keep != 1) {
                ++i;
                continue;
            }
            int next = i + 1;
            while (next < n && points_[next].keep != 1) ++next;
            if (next >= n) break;
            const TracedPoint &p = points_[i], &a = points_[previous], &b = points_[next];
            const double ax = a.x - p.x, ay = a.y - p.y, bx = b.x - p.x, by = b.y - p.y;
            const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            // The cosine is -1 for a straight run and nears 1 as the line folds back on itself. A
            // side of zero length counts as straight.
            const double cosine = la == 0 || lb == 0 ? -1.0 : std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0);
            if (cosine > low) {
                const double c = (std::min(cosine, high) - low) / (high - low);
                // With previous 10, corner 20, next 30 and c 0.5 the points 14 and 26 are kept; c
                // 1 gives 19 and 21. At c near 0 the neighbours themselves turn to 3: still kept,
                // but no longer corners.
                points_[previous + static_cast<int>(c * (i - previous - 1))].keep = 3;
                points_[next + static_cast<int>(c * (i - next + 1))].keep = 3;
            }
            previous = i;
            // Points of value 1 are at least two apart, so this step passes over none of them.
            i += 2;
        }
    }

    // tracedCount is the number of pixels walked, not of points kept, so thinning does not alter
    // the width.
    void Store(int meanFocus, int meanMark, int opacity, int tracedCount) {
        TraceLine line;
        line.opacity = static_cast<std::uint8_t>(opacity);
        for (const TracedPoint& p : points_)
            if (p.keep) line.points.push_back({p.x, p.y, 0});
        int n = static_cast<int>(line.points.size());
        const PenDisc &first = line.points.front(), &last = line.points.back();
        line.closed = std::abs(first.x - last.x) + std::abs(first.y - last.y) < kClosedDistance;
        if (line.closed) {
            // The last point nearly repeats the first and is dropped; fewer than three remaining
            // points would enclose nothing, so such a line is discarded.
            if (n < 4) return;
            line.points.pop_back();
            --n;
        }
        const double ratio = std::min(1.0, double(meanMark) / sizes_.markDivisor);
        const double grown = tracedCount < sizes_.ramp ? ratio * tracedCount / sizes_.ramp : ratio;
        // Stronger and longer lines get a wider span: mean mark 60 of divisor 120, 50 points of
        // ramp 100, a table value of 128 and radii 16 to 80 give 0.25 * 128 / 256 * 64 = 8.
        const int span = static_cast<int>(grown * params_.sizeTable[meanFocus] / 256 *
                                          (sizes_.radiusHigh - sizes_.radiusLow));
        const int mode = std::clamp(params_.widthMode, 0, 4);
        for (int i = 0; i < n; ++i) line.points[i].radius = RadiusAt(mode, line.closed, sizes_.radiusLow, span, i, n);
        lines_.push_back(std::move(line));
    }

    TraceField& field_;
    const TraceParams& params_;
    double scale_;
    TraceSizes sizes_;
    std::vector<TraceLine>& lines_;
    std::vector<TracedPoint> points_;
};

}  // namespace

TraceSizes SizesFor(const TraceParams& params, double scale, double density, const TraceField& field) {
    TraceSizes s;
    // A line cannot take more points than the picture has marks.
    const std::int64_t pixels = std::int64_t{field.width} * field.height;
    s.leastPoints = std::max(3, Scaled(params.minLen * scale));
    s.mostPoints = static_cast<int>(std::clamp<std::int64_t>(Scaled(params.maxPoints * scale), 3, std::max<std::int64_t>(3, pixels)));
    s.radiusLow = std::clamp(Scaled(params.minPel * scale), 4, 1000);
    // Dense pictures get thinner pens: density 2 and detectP 50 give 1.5, so a scaled maxPel of 90
    // becomes 60. Sparse ones can bring the divisor to 0 or below, and then maxPel is used
    // undivided.
    const double narrowing = (Clamped(density) - 1) * params.detectP * 0.01 + 1;
    s.radiusHigh = std::clamp(Scaled(narrowing > 0 ? params.maxPel * scale / narrowing : params.maxPel * scale), 4, 1000);
    // The ramp and the mark divisor are kept at 1 or more because Store divides by them.
    s.ramp = std::max(1, Scaled(params.lenP * scale));
    s.markDivisor = std::max(1, params.cd);
    return s;
}

void MarkRegionBorders(TraceField& field, const std::vector<std::uint8_t>& regions, const int* cancel) {
    const int w = field.width, h = field.height;
    field.marks.assign(std::size_t(w) * h, 0);
    std::int64_t count = 0;
    for (int y = 1; y < h - 1 && !CancelRequested(cancel); ++y) {
        const std::uint8_t* row = regions.data() + std::size_t(y) * w;
        for (int x = 1; x < w - 1; ++x) {
            const int c = row[x];
            if (c < row[x + 1] || c < row[x - 1] || c < row[x + w] || c < row[x - w]) {
                field.Mark(x, y) = 100;
                ++count;
            }
        }
    }
    // One marked pixel in ten is density 1: 500 marks in a 100 x 100 picture give 0.5.
    field.density = Clamped(count * 10.0 / (double(w) * h));
}

// Takes its own luminance plane, as stretching and smoothing overwrite it. Rows are scanned first,
// and the columns then merge their peaks into the same marks.
void MarkLuminanceEdges(TraceField& field, engine::PagedVector<std::uint8_t> lum, const TraceParams& params,
                        double scale, const int* cancel) {
    const int w = field.width, h = field.height;
    field.marks.assign(std::size_t(w) * h, 0);
    StretchAndSmooth(field, lum, cancel);
    // Window lengths by focus, never longer than the picture.
    const int longest = std::max(w, h);
    const int hiLen = std::clamp(Scaled(params.minSpot * scale), 1, longest);
    const int loLen = std::clamp(Scaled(params.maxSpot * scale), 1, longest);
    int len[256];
    // With loLen 13 and hiLen 3 a spot value of 51 gives 13 - 2 = 11.
    for (int v = 0; v < 256; ++v) len[v] = loLen + (hiLen - loLen) * params.spotTable[v] / 255;
    std::int64_t edgeSum = 0;
    const engine::WindowMeans windowMean(longest);
    std::vector<std::int64_t> prefix(std::size_t(std::max(w, h)) + 1);
    for (int y = 1; y < h && !CancelRequested(cancel); ++y) {
        const std::uint8_t* row = lum.data() + std::size_t(y) * w;
        // Running sums give any window's total from two entries. Entry 0 stays at its initial 0,
        // so the buffer serves every row.
        for (int x = 0; x < w; ++x) prefix[x + 1] = prefix[x] + row[x];
        engine::ScanWindowPeaks(windowMean, prefix.data(), 1, w, [&](int x) { return len[field.FocusAt(x, y)]; },
                                params.detect, [&](int middle, int top) {
                                    field.Mark(middle, y) = static_cast<std::uint8_t>(std::min(top, 255));
                                    edgeSum += top;
                                });
    }
    // The columns go in strips, read row by row: each column of a strip keeps
    // its own running sums and peak detector.
    constexpr int kStrip = 32;
    std::vector<std::int64_t> columnPrefix(std::size_t(h + 1) * kStrip);
    engine::StepPeaks columnPeaks[kStrip];
    for (int x0 = 0; x0 < w && !CancelRequested(cancel); x0 += kStrip) {
        const int strip = std::min(kStrip, w - x0);
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = lum.data() + std::size_t(y) * w + x0;
            const std::int64_t* sums = columnPrefix.data() + std::size_t(y) * kStrip;
            std::int64_t* next = columnPrefix.data() + std::size_t(y + 1) * kStrip;
            for (int i = 0; i < strip; ++i) next[i] = sums[i] + row[i];
        }
        // Each strip starts with fresh detectors, so that no peak state passes from one column to
        // another.
        std::fill_n(columnPeaks, strip, engine::StepPeaks{});
        for (int y = 1; y < h - 1; ++y) {
            for (int i = 0; i < strip; ++i) {
                const int x = x0 + i;
                // The sums of one column lie kStrip entries apart, hence the stride.
                const int step = windowMean.Step(columnPrefix.data() + i, kStrip, y, len[field.FocusAt(x, y)], h);
                columnPeaks[i].Feed(y, step, params.detect, [&](int middle, int top) {
                    std::uint8_t& mark = field.Mark(x, middle);
                    // A pixel already marked by the row scan is not counted again, while its mark
                    // rises to the higher peak: row 40 and column 70 leave mark 70 but add only 40
                    // to the sum.
                    if (mark == 0) edgeSum += top;
                    if (mark < top) mark = static_cast<std::uint8_t>(std::min(top, 255));
                });
            }
        }
    }
    // Peak heights count here, not just the number of marks: 300 peaks of height 40 in a 100 x 100
    // picture give 12000 * 0.5 / 10000 = 0.6.
    field.density = Clamped(edgeSum * 0.5 / (double(w) * h));
}

void FollowLines(TraceField& field, const TraceParams& params, double scale, std::vector<TraceLine>& lines,
                 const int* cancel) {
    // Construction reads field.density, so the marking must be finished by now.
    Follower follower(field, params, scale, lines);
    for (int y = field.height - 1; y >= 0; --y) {
        // Marks at or below detect start no line but can still be walked into. The mark is read
        // afresh at every pixel, as earlier traces may have cleared it.
        for (int x = 0; x < field.width; ++x)
            if (field.Mark(x, y) > params.detect) follower.Trace(x, y);
        if (CancelRequested(cancel)) return;
    }
}

}  // namespace canvora::engine2
