// The focus points the Form step zooms toward: the user's, or the peaks of
// the thumbnail focus on a coarse grid, each moved to the strongest pixel of
// its cell.
#include <algorithm>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/analysis/abstract_focus.h"
#include "imaging/image.h"
#include "records/focus_spot.h"

namespace canvora::engine1 {

namespace {

// Finer grids only add empty cells; this bounds their memory.
constexpr int kFinestGrid = 512;

struct Cell {
    std::int64_t sum = 0;  // a whole thumbnail's focus sum times 256 passes 32 bits
    int pixels = 0;
    int maximum = 0;
};

struct Peak {
    std::int64_t score;
    int column, row;
};

}  // namespace

int AbstractFocus::SearchFocusPoint(FocusPoints* points, int maxPoints, int grid, int minFocus, int minLevel,
                                    int bottom, const FocusSpot* spots, int spotCount) const {
    if (!points || maxPoints < 1 || grid < 1) return 0;
    if (spots && spotCount > 0) {
        points->count = std::min({spotCount, kMaxFocusSpots, FocusPoints::kCapacity});
        for (int j = 0; j < points->count; ++j) {
            points->x[static_cast<std::size_t>(j)] = spots[j].centreX;
            points->y[static_cast<std::size_t>(j)] = spots[j].centreY;
            points->level[static_cast<std::size_t>(j)] = 255;
        }
        return 1;
    }
    const int most = std::min(maxPoints, FocusPoints::kCapacity);
    const int a = std::min(grid, kFinestGrid);
    const std::int64_t w = width_, h = height_;
    const engine::ImagePlane focus = engine::PlaneOf(focus_.get());

    std::vector<Cell> cells(static_cast<std::size_t>(a) * a);
    auto cell = [&](int column, int row) -> Cell& { return cells[static_cast<std::size_t>(row) * a + column]; };
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* p = focus.Row(y);
        const int row = static_cast<int>(y * a / h);
        for (int x = 0; x < width_; ++x) {
            Cell& c = cell(static_cast<int>(x * a / w), row);
            c.sum += p[x];
            ++c.pixels;
            c.maximum = std::max<int>(c.maximum, p[x]);
        }
    }
    std::vector<std::int64_t> scores(cells.size(), 0);
    std::size_t strongest = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i].pixels == 0) continue;
        scores[i] = cells[i].sum * 256 / cells[i].pixels;
        if (scores[i] >= scores[strongest]) strongest = i;
    }

    auto score = [&](int column, int row) -> std::int64_t& { return scores[static_cast<std::size_t>(row) * a + column]; };
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 1; row < a - 1; ++row)
            for (int column = 1; column < a - 1; ++column) {
                std::int64_t& s = score(column, row);
                s = (s + (score(column, row - 1) + score(column, row + 1) + score(column - 1, row) +
                          score(column + 1, row)) / 4) / 2;
            }

    // Peaks: the score rises into the cell from the left (below) and does
    // not rise from it to the right (above).
    std::vector<char> peak(cells.size(), 0);
    for (int row = 1; row < a - 1; ++row)
        for (int column = 1; column < a - 1; ++column) {
            const std::int64_t s = score(column, row);
            peak[static_cast<std::size_t>(row) * a + column] =
                score(column - 1, row) < s && score(column + 1, row) <= s && score(column, row - 1) < s &&
                score(column, row + 1) <= s;
        }
    // Of two touching peaks the smaller goes, of equal ones the later.
    auto isPeak = [&](int column, int row) -> char& { return peak[static_cast<std::size_t>(row) * a + column]; };
    for (int row = 1; row < a - 1; ++row)
        for (int column = 1; column < a - 1; ++column) {
            if (!isPeak(column, row)) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int c = column + dx, r = row + dy;
                    if ((dx == 0 && dy == 0) || !isPeak(c, r)) continue;
                    const bool later = r > row || (r == row && c > column);
                    const std::int64_t mine = score(column, row), theirs = score(c, r);
                    if (theirs < mine || (theirs == mine && later)) isPeak(c, r) = 0;
                }
        }

    std::vector<Peak> accepted;
    for (int row = 1; row < a - 1; ++row)
        for (int column = 1; column < a - 1; ++column) {
            if (!isPeak(column, row)) continue;
            const std::int64_t s = score(column, row);
            if (s < 1 || cell(column, row).maximum < minFocus || s < std::int64_t{minFocus} * 192) continue;
            const auto place =
                std::find_if(accepted.begin(), accepted.end(), [&](const Peak& p) { return p.score < s; });
            accepted.insert(place, {s, column, row});
        }
    if (accepted.empty())
        accepted.push_back({0, static_cast<int>(strongest % static_cast<std::size_t>(a)),
                            static_cast<int>(strongest / static_cast<std::size_t>(a))});
    points->count = std::min(static_cast<int>(accepted.size()), most);

    // Each point moves to the strongest pixel of its cell (the later on a
    // tie), in canvas pixels.
    const int ceiling = std::min(minFocus, 254);
    const int cellWidth = std::max(1, static_cast<int>(w / a)), cellHeight = std::max(1, static_cast<int>(h / a));
    const std::int64_t cw = canvasWidth_, ch = canvasHeight_;
    for (int j = 0; j < points->count; ++j) {
        const Peak& p = accepted[static_cast<std::size_t>(j)];
        const int x0 = static_cast<int>(p.column * w / a), y0 = static_cast<int>(p.row * h / a);
        int bestX = x0, bestY = y0, best = -1;
        for (int y = y0; y < std::min(height_, y0 + cellHeight); ++y)
            for (int x = x0; x < std::min(width_, x0 + cellWidth); ++x)
                if (focus.Row(y)[x] >= best) {
                    best = focus.Row(y)[x];
                    bestX = x;
                    bestY = y;
                }
        best = std::max(best, 0);
        points->x[static_cast<std::size_t>(j)] = static_cast<int>(cw / w / 2 + bestX * cw / w);
        points->y[static_cast<std::size_t>(j)] = static_cast<int>(ch / h / 2 + bestY * ch / h);
        const std::int64_t level = std::int64_t{best - ceiling} * (255 - minLevel) / (255 - ceiling) + minLevel;
        points->level[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(level, 0, 255));
    }

    // Points low in the picture (stored row 0 is the bottom) weaken and high
    // ones strengthen by bottom percent, or the reverse.
    const auto [lowY, highY] =
        std::minmax_element(points->y.begin(), points->y.begin() + points->count);
    const int yMin = *lowY, yMax = *highY;
    if (yMax > yMin) {
        const std::int64_t b = std::max(bottom, 1);
        for (int j = 0; j < points->count; ++j) {
            const std::int64_t level = points->level[static_cast<std::size_t>(j)];
            const std::int64_t high = std::min<std::int64_t>(level * 100 / b, 255);
            const std::int64_t low = std::min<std::int64_t>(level * b / 100, 255);
            std::int64_t v = low + std::int64_t{points->y[static_cast<std::size_t>(j)] - yMin} * (high - low) / (yMax - yMin);
            v = std::max<std::int64_t>(std::min<std::int64_t>(v, 255), minLevel);
            points->level[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(v, 0, 255));
        }
    }
    return 1;
}

}  // namespace canvora::engine1
