#include "act/render/compose/render_work.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "act/render/edge_list.h"
#include "act/render/shape_outline.h"
#include "imaging/image.h"

namespace canvora::act {

namespace {

// A band's row (its span, circles and crossing) costs about as much as
// measuring this many subsamples, and setting its measure up on the row
// (its stretch, where its ends split it) this many more.
constexpr std::int64_t kBandRowWork = 20;
constexpr std::int64_t kMeasuredBandRowWork = 100;
// Each pixel of a shape's box on the target is painted, shaded and laid
// down (about 11 ns a pixel, measured with flat paints at 1024 x 1024), and
// each of its subsamples has its coverage kept and summed (about 0.35 ns).
constexpr std::int64_t kBoxPixelWork = 16;
constexpr int kBoxSubsamplesPerWork = 2;
// Before its first row each record's scan conversion clears its row buffers:
// a value a pixel, and where the edge distance is measured a few a subsample
// column (about 0.6 ns a column), however little of the shape is on the target.
constexpr std::int64_t kRecordColumnWork = 1;

}  // namespace

std::int64_t RenderWorkBudget(int width, int height) {
    // The area of any two ints fits 64 bits; times the rate it may not.
    const std::int64_t pixels = std::int64_t{std::max(width, 0)} * std::max(height, 0);
    if (pixels >= kRenderWorkBudgetCap / kRenderWorkPerPixel) return kRenderWorkBudgetCap;
    return std::max(kRenderWorkBudget, pixels * kRenderWorkPerPixel);
}

int DiagonalInSubsamples(int width, int height, int shift) {
    const double scale = std::ldexp(1.0, std::clamp(shift, 0, 31));
    const double diagonal = std::ceil(std::hypot(width * scale, height * scale));
    return diagonal >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                : static_cast<int>(diagonal);
}

int WidthLimitOf(const RenderRequest& request) {
    if (request.widthLimit > 0) return request.widthLimit;
    return request.target ? DiagonalInSubsamples(request.target->width, request.target->height, request.shift) : 1;
}

std::int64_t RenderWork(std::span<const ActRecord> records, const RenderRequest& request, std::int64_t limit) {
    if (!request.target) return 0;
    const int shift = std::clamp(request.shift, 0, 31);
    const std::int64_t columns = std::int64_t{request.target->width} << std::min(shift, 20);
    const std::int64_t rows = std::int64_t{request.target->height} << std::min(shift, 20);
    // Wrapped, rows up to one target height either side are drawn.
    const std::int64_t firstRow = request.wrap ? -rows : 0, lastRow = request.wrap ? 2 * rows - 1 : rows - 1;
    // The columns of left..right the rendering reaches: those on the target,
    // or with wrap all of them folded onto it.
    const auto reachedColumns = [&](std::int64_t left, std::int64_t right) {
        return request.wrap ? std::clamp<std::int64_t>(right - left + 1, 0, columns)
                            : std::max<std::int64_t>(std::min(right, columns - 1) - std::max<std::int64_t>(left, 0) + 1, 0);
    };
    EdgeList edges;
    edges.LimitWidth(WidthLimitOf(request));
    std::int64_t work = 0;
    for (const ActRecord& record : records) {
        if (!record.IsDrawn()) continue;
        edges.Clear();
        AddShapeOutline(edges, *record.shape, request.view);
        const bool measured = MeasuresEdgeDistance(record);
        work += (measured ? columns : request.target->width) * kRecordColumnWork;
        const EdgeBounds& bounds = edges.Bounds();
        if (!bounds.Empty()) {
            const std::int64_t boxRows = std::min<std::int64_t>(bounds.bottom, lastRow) -
                                         std::max<std::int64_t>(bounds.top, firstRow) + 1;
            const std::int64_t boxColumns = reachedColumns(bounds.left, bounds.right);
            if (boxRows > 0 && boxColumns > 0) {
                const std::int64_t subsamples = boxRows * boxColumns;
                work += (subsamples >> (2 * shift)) * kBoxPixelWork + subsamples / kBoxSubsamplesPerWork;
            }
        }
        if (work > limit) return work;
        const std::span<const EdgeRecord> bands = edges.Records();
        for (std::size_t i = 0; i + 1 < bands.size(); ++i) {
            const EdgeRecord& p = bands[i];
            if (p.SwitchedOff()) continue;
            const std::int64_t reached = std::min<std::int64_t>(p.bottom, lastRow) -
                                         std::max<std::int64_t>(p.top, firstRow) + 1;
            if (reached <= 0) continue;
            work += reached * (kBandRowWork + (measured ? kMeasuredBandRowWork : 0));
            if (measured) {
                // The subsamples the band covers: its box on the target, or
                // the band itself where that is smaller (a slanted stroke).
                const EdgeRecord& q = bands[i + 1];
                const std::int64_t w0 = std::abs(std::int64_t{p.w0}), w1 = std::abs(std::int64_t{q.w0});
                const std::int64_t left = std::min(p.x0 - w0, q.x0 - w1), right = std::max(p.x0 + w0, q.x0 + w1);
                const double box = double(reached) * double(reachedColumns(left, right));
                const double w = double(std::max(w0, w1));
                const double band = 2 * w * std::hypot(double(q.x0) - p.x0, double(q.y0) - p.y0) + 4 * w * w;
                work += static_cast<std::int64_t>(std::min(box, band));
            }
            if (work > limit) return work;
        }
    }
    return work;
}

}  // namespace canvora::act
