// The automatic focus points: the peaks of the focus map on a coarse grid,
// each moved to the strongest pixel of its cell.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine2/analysis/abstract.h"
#include "engine2/analysis/image_plane.h"

namespace canvora::engine2 {
namespace {

struct Cell {
    std::int64_t sum = 0;
    int pixels = 0;
    int maximum = 0;
    std::int64_t mean = 0;  // x 256
};

struct Peak {
    std::int64_t value;
    int column, row;
};

}  // namespace

int Abstract::SearchFocusPoint(int count, int grid, int minFocus, int minStrength, int bottom) {
    context_->SetTag("SearchFocusPoint / Abstract");
    if (count < 1 || grid < 1) return 0;
    count = std::min(count, kMaxFocusPoints);
    // A finer grid only adds cells without pixels, at the cost of g^2 cells.
    const int g = std::min(grid, std::max(width_, height_));
    const std::int64_t w = width_, h = height_;
    const ImagePlane focus = PlaneOf(focusMap_.get());

    std::vector<Cell> cells(static_cast<std::size_t>(g) * g);
    auto cellAt = [&](int column, int row) -> Cell& { return cells[static_cast<std::size_t>(row) * g + column]; };
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = focus.Row(y);
        const int row = static_cast<int>(y * g / h);
        for (int x = 0; x < width_; ++x) {
            Cell& c = cellAt(static_cast<int>(x * g / w), row);
            c.sum += p[x];
            ++c.pixels;
            c.maximum = std::max<int>(c.maximum, p[x]);
        }
    }
    // Cells without pixels (a grid finer than the map's shorter side) keep
    // mean 0, are never a peak and never the strongest cell.
    int strongest = 0;
    std::int64_t strongestMean = -1;
    std::vector<std::int64_t> smooth(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& c = cells[i];
        if (c.pixels == 0) continue;
        c.mean = c.sum * 256 / c.pixels;
        smooth[i] = c.mean;
        if (c.mean >= strongestMean) strongestMean = c.mean, strongest = static_cast<int>(i);
    }

    auto at = [&](std::vector<std::int64_t>& v, int column, int row) -> std::int64_t& {
        return v[static_cast<std::size_t>(row) * g + column];
    };
    for (int pass = 0; pass < 10; ++pass)
        for (int row = 1; row < g - 1; ++row)
            for (int column = 1; column < g - 1; ++column)
                at(smooth, column, row) = (at(smooth, column - 1, row) + at(smooth, column + 1, row) +
                                           at(smooth, column, row - 1) + at(smooth, column, row + 1)) /
                                          4;

    // Peaks: maxima along their row and their column, reached while rising.
    std::vector<std::int64_t> peaks(cells.size(), 0);
    for (int row = 1; row < g - 1; ++row)
        for (int column = 1; column < g - 1; ++column) {
            const std::int64_t v = at(smooth, column, row);
            if (cellAt(column, row).pixels && at(smooth, column - 1, row) < v && at(smooth, column + 1, row) <= v &&
                at(smooth, column, row - 1) < v && at(smooth, column, row + 1) <= v)
                at(peaks, column, row) = v;
        }
    // Of neighbouring peaks only the highest stays.
    for (int row = 1; row < g - 1; ++row)
        for (int column = 1; column < g - 1; ++column) {
            std::int64_t& self = at(peaks, column, row);
            for (int dy = -1; dy <= 1 && self > 0; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx == 0 && dy == 0) continue;
                    std::int64_t& other = at(peaks, column + dx, row + dy);
                    if (other <= 0) continue;
                    if (other <= self) {
                        other = 0;
                    } else {
                        self = 0;
                        break;
                    }
                }
        }

    // The strongest qualifying peaks, in order of their height.
    std::vector<Peak> chosen;
    for (int row = 1; row < g - 1; ++row)
        for (int column = 1; column < g - 1; ++column) {
            const std::int64_t v = at(peaks, column, row);
            const Cell& c = cellAt(column, row);
            if (v <= 0 || c.maximum < minFocus || c.mean * 4 < std::int64_t{minFocus} * 3 * 256) continue;
            auto place = std::find_if(chosen.begin(), chosen.end(), [v](const Peak& p) { return p.value < v; });
            if (static_cast<int>(chosen.size()) == count && place == chosen.end()) continue;
            chosen.insert(place, {v, column, row});
            if (static_cast<int>(chosen.size()) > count) chosen.pop_back();
        }
    if (chosen.empty()) chosen.push_back({0, strongest % g, strongest / g});

    const int ceiling = std::min(minFocus, 254);
    const int cellWidth = std::max<int>(1, static_cast<int>(w / g));
    const int cellHeight = std::max<int>(1, static_cast<int>(h / g));
    int n = 0;
    for (const Peak& peak : chosen) {
        const int x0 = static_cast<int>(w * peak.column / g), y0 = static_cast<int>(h * peak.row / g);
        int bestX = x0, bestY = y0, best = -1;
        for (int y = y0; y < std::min(height_, y0 + cellHeight); ++y)
            for (int x = x0; x < std::min(width_, x0 + cellWidth); ++x)
                if (focus.Row(y)[x] >= best) best = focus.Row(y)[x], bestX = x, bestY = y;
        // The point stays on the strongest pixel: it is in analysis pixels, so
        // no offset measured in source pixels belongs to it.
        context_->focusX[n] = bestX;
        context_->focusY[n] = bestY;
        const std::int64_t strength =
            std::int64_t{best - ceiling} * (255 - std::int64_t{minStrength}) / (255 - ceiling) + minStrength;
        context_->focusStrength[n] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(strength, 0, 255));
        ++n;
    }
    context_->focusCount = n;

    // Points low in the picture (near stored row 0) weaken and high ones
    // strengthen when bottom is below 100, and the reverse above.
    const auto [low, high] = std::minmax_element(context_->focusY, context_->focusY + n);
    const int yMin = *low, yMax = *high;
    if (yMax > yMin) {
        const std::int64_t p = std::max(bottom, 1);
        for (int i = 0; i < n; ++i) {
            const std::int64_t s = context_->focusStrength[i];
            const std::int64_t lo = std::min<std::int64_t>(255, s * p / 100);
            const std::int64_t hi = std::min<std::int64_t>(255, s * 100 / p);
            std::int64_t v = lo + (context_->focusY[i] - yMin) * (hi - lo) / (yMax - yMin);
            v = std::max<std::int64_t>(std::min<std::int64_t>(v, 255), minStrength);
            context_->focusStrength[i] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
        }
    }
    return 1;
}

}  // namespace canvora::engine2
