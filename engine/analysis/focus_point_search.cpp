/*
 * Turns an 8-bit plane into a short ranked list of points by working on coarse cells first and on
 * pixels only at the end. SearchFocusPoints builds a CellGrid, smooths a copy of its means with
 * SmoothScores, and lets FindPeaks mark local maxima in that copy. The grid keeps the unsmoothed
 * means, pixel counts and maxima, which the later tests and the fallback still read. Chosen cells
 * then become pixel positions with a strength, which is finally rescaled by height once all the
 * points are known.
 */
#include "engine/analysis/focus_point_search.h"

#include <algorithm>

namespace canvora::engine {

namespace {

struct Cell {
    std::int64_t sum = 0;  // a whole plane's sum times 256 passes 32 bits
    int pixels = 0;
    int maximum = 0;
};

// A candidate in cell coordinates; it becomes a pixel position only after the ranking is complete.
struct Peak {
    std::int64_t score;
    int column, row;
};

// The cells of a g x g grid over the plane, with their scores (mean x 256,
// 0 without pixels) in row order.
class CellGrid {
public:
    // Needs a non-empty plane and g of at least 1, since both sizes divide below and the cell
    // store is g squared.
    CellGrid(const ImagePlane& focus, int g) : g_(g), cells_(static_cast<std::size_t>(g) * g) {
        const std::int64_t w = focus.width, h = focus.height;
        // The column of each x, once, rather than a division per pixel.
        std::vector<int> columnOf(static_cast<std::size_t>(focus.width));
        // With width 64 and g 8, x = 41 gives 41 * 8 / 64 = column 5. When g exceeds the width
        // some columns are never produced, so their cells keep a pixel count of 0.
        for (int x = 0; x < focus.width; ++x) columnOf[static_cast<std::size_t>(x)] = static_cast<int>(x * g / w);
        for (int y = 0; y < focus.height; ++y) {
            const std::uint8_t* p = focus.Row(y);
            const int row = static_cast<int>(y * g / h);
            for (int x = 0; x < focus.width; ++x) {
                Cell& c = At(columnOf[static_cast<std::size_t>(x)], row);
                c.sum += p[x];
                ++c.pixels;
                c.maximum = std::max<int>(c.maximum, p[x]);
            }
        }
        means_.assign(cells_.size(), 0);
        std::int64_t strongestMean = -1;
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            // Skipping empty cells avoids a division by zero and keeps them from becoming the
            // fallback cell.
            if (cells_[i].pixels == 0) continue;
            means_[i] = cells_[i].sum * 256 / cells_[i].pixels;
            if (means_[i] >= strongestMean) {
                strongestMean = means_[i];
                strongest_ = i;
            }
        }
    }

    Cell& At(int column, int row) { return cells_[Index(column, row)]; }
    std::int64_t Mean(int column, int row) const { return means_[Index(column, row)]; }
    const std::vector<std::int64_t>& Means() const { return means_; }
    // The cell of the largest mean, the later on a tie.
    int StrongestColumn() const { return static_cast<int>(strongest_ % static_cast<std::size_t>(g_)); }
    int StrongestRow() const { return static_cast<int>(strongest_ / static_cast<std::size_t>(g_)); }
    std::size_t Index(int column, int row) const { return static_cast<std::size_t>(row) * g_ + column; }

private:
    int g_;
    std::vector<Cell> cells_;
    std::vector<std::int64_t> means_;
    std::size_t strongest_ = 0;
};

// Works in place, so a cell sees its left and row - 1 neighbours already smoothed and the other
// two still old; a separate buffer would change the results. With a lone 100 among zeros,
// kSidesOnly first gives 25 to the cells before it in its row and column, then sets the centre to
// (25 + 0 + 25 + 0) / 4 = 12. The outer ring is read but never rewritten.
void SmoothScores(std::vector<std::int64_t>& scores, int g, const FocusPeakRule& rule) {
    auto at = [&](int column, int row) -> std::int64_t& { return scores[static_cast<std::size_t>(row) * g + column]; };
    for (int pass = 0; pass < rule.smoothingPasses; ++pass)
        for (int row = 1; row < g - 1; ++row)
            for (int column = 1; column < g - 1; ++column) {
                std::int64_t& s = at(column, row);
                const std::int64_t sides =
                    (at(column - 1, row) + at(column + 1, row) + at(column, row - 1) + at(column, row + 1)) / 4;
                s = rule.smoothing == CellSmoothing::kHalfwayToSides ? (s + sides) / 2 : sides;
            }
}

// The inner cells that are maxima along their row and their column, reached
// while rising (from the left, from below), after the rivalry of touching ones.
std::vector<char> FindPeaks(CellGrid& grid, const std::vector<std::int64_t>& scores, int g, PeakRivalry rivalry) {
    auto score = [&](int column, int row) { return scores[grid.Index(column, row)]; };
    std::vector<char> peaks(scores.size(), 0);
    auto peak = [&](int column, int row) -> char& { return peaks[grid.Index(column, row)]; };
    for (int row = 1; row < g - 1; ++row)
        for (int column = 1; column < g - 1; ++column) {
            const std::int64_t s = score(column, row);
            // The strict test on one side and the loose one on the other let a tie through once:
            // in a row scored 0, 7, 7, 0 only the first 7 passes. The pixel count matters because
            // smoothing can give an empty cell a score.
            peak(column, row) = grid.At(column, row).pixels > 0 && score(column - 1, row) < s &&
                                score(column + 1, row) <= s && score(column, row - 1) < s &&
                                score(column, row + 1) <= s;
        }
    // Runs only after every mark is set, because a peak looks at neighbours both before and after
    // it. Outer cells are never marked, so the eight neighbours of an inner cell stay inside the
    // grid.
    for (int row = 1; row < g - 1; ++row)
        for (int column = 1; column < g - 1; ++column) {
            if (!peak(column, row)) continue;
            const std::int64_t mine = score(column, row);
            // The break further down leaves only the inner loop; the peak test in this condition
            // ends the outer one too.
            for (int dy = -1; dy <= 1 && peak(column, row); ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int c = column + dx, r = row + dy;
                    if ((dx == 0 && dy == 0) || !peak(c, r)) continue;
                    const std::int64_t theirs = score(c, r);
                    const bool later = r > row || (r == row && c > column);
                    if (theirs < mine || (theirs == mine && later)) {
                        peak(c, r) = 0;
                    } else if (theirs > mine && rivalry == PeakRivalry::kYieldToFirstHigher) {
                        peak(column, row) = 0;
                        break;
                    }
                }
        }
    return peaks;
}

}  // namespace

std::vector<FocusPoint> SearchFocusPoints(const ImagePlane& focus, const FocusPeakRule& rule,
                                          const FocusPointRequest& request, int outputWidth, int outputHeight) {
    if (!focus || focus.width < 1 || focus.height < 1 || request.count < 1 || request.grid < 1) return {};
    const int g = std::min(request.grid, std::max(focus.width, focus.height));
    const std::int64_t w = focus.width, h = focus.height;
    CellGrid grid(focus, g);
    // A copy, so that smoothing leaves the means intact for kCellMean and for the fallback.
    std::vector<std::int64_t> scores = grid.Means();
    SmoothScores(scores, g, rule);
    const std::vector<char> peaks = FindPeaks(grid, scores, g, rule.rivalry);

    // The strongest qualifying peaks, in order of their score (an equal one
    // after those already listed).
    const std::int64_t least = std::int64_t{request.minFocus} * 192;
    std::vector<Peak> chosen;
    for (int row = 1; row < g - 1; ++row)
        for (int column = 1; column < g - 1; ++column) {
            if (!peaks[grid.Index(column, row)]) continue;
            const std::int64_t s = scores[grid.Index(column, row)];
            const std::int64_t measured = rule.threshold == PeakThreshold::kSmoothedScore ? s : grid.Mean(column, row);
            if (s < 1 || grid.At(column, row).maximum < request.minFocus || measured < least) continue;
            // Keeps the list in descending order. With a count of 2 and scores 9 and 5 listed, a 7
            // goes in before the 5, which is then dropped.
            const auto place = std::find_if(chosen.begin(), chosen.end(), [s](const Peak& p) { return p.score < s; });
            if (static_cast<int>(chosen.size()) == request.count && place == chosen.end()) continue;
            chosen.insert(place, {s, column, row});
            if (static_cast<int>(chosen.size()) > request.count) chosen.pop_back();
        }
    // Also reached when g is below 3, as such a grid has no inner cells. From here on the list is
    // never empty.
    if (chosen.empty()) chosen.push_back({0, grid.StrongestColumn(), grid.StrongestRow()});

    // The cap at 254 keeps the divisor 255 - ceiling at 1 or more.
    const int ceiling = std::min(request.minFocus, 254);
    // At least one pixel is scanned even when g exceeds a side and the quotient is 0.
    const int cellWidth = std::max(1, static_cast<int>(w / g)), cellHeight = std::max(1, static_cast<int>(h / g));
    const std::int64_t ow = outputWidth, oh = outputHeight;
    std::vector<FocusPoint> points;
    points.reserve(chosen.size());
    for (const Peak& peak : chosen) {
        const int x0 = static_cast<int>(peak.column * w / g), y0 = static_cast<int>(peak.row * h / g);
        int bestX = x0, bestY = y0, best = -1;
        for (int y = y0; y < std::min(focus.height, y0 + cellHeight); ++y)
            for (int x = x0; x < std::min(focus.width, x0 + cellWidth); ++x)
                if (focus.Row(y)[x] >= best) {
                    best = focus.Row(y)[x];
                    bestX = x;
                    bestY = y;
                }
        // A best of 250 with minFocus 200 and minStrength 100 gives 50 * 155 / 55 + 100 = 240. A
        // fallback pixel can lie below the ceiling and make this negative, hence the clamp when it
        // is stored.
        const std::int64_t strength =
            std::int64_t{best - ceiling} * (255 - request.minStrength) / (255 - ceiling) + request.minStrength;
        // Going from width 64 to 192, pixel 41 lands at 3 / 2 + 123 = 124; at equal sizes the
        // half-pixel term is 0.
        points.push_back({static_cast<int>(ow / w / 2 + bestX * ow / w), static_cast<int>(oh / h / 2 + bestY * oh / h),
                          static_cast<std::uint8_t>(std::clamp<std::int64_t>(strength, 0, 255))});
    }

    const auto [low, high] =
        std::minmax_element(points.begin(), points.end(), [](const FocusPoint& a, const FocusPoint& b) { return a.y < b.y; });
    const int yMin = low->y, yMax = high->y;
    // Points sharing one row, a single point included, keep their strength; this also guards the
    // division by yMax - yMin.
    if (yMax > yMin) {
        const std::int64_t p = std::max(request.bottom, 1);
        for (FocusPoint& point : points) {
            const std::int64_t s = point.strength;
            // With bottom 50 and strength 100, lo is 50 and hi is 200, so a point midway between
            // the extremes gets 125. At 100 both equal the strength and nothing shifts.
            const std::int64_t lo = std::min<std::int64_t>(255, s * p / 100);
            const std::int64_t hi = std::min<std::int64_t>(255, s * 100 / p);
            std::int64_t v = lo + (point.y - yMin) * (hi - lo) / (yMax - yMin);
            // The minimum is applied last, so weakening cannot take a point under minStrength: a
            // 50 with minStrength 60 becomes 60.
            v = std::max<std::int64_t>(std::min<std::int64_t>(v, 255), request.minStrength);
            point.strength = static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
        }
    }
    return points;
}

}  // namespace canvora::engine
