// The tracing half of the trace drawer, on plain planes: edge marks are made
// from the picture (luminance edges) or from the region map (region borders),
// followed pixel by pixel into polylines, judged, smoothed, simplified and
// kept with a pen radius per point and an opacity per line.
//
// Planes are row-major in stored row order (row 0 is the bottom of the
// picture); a mark is 0..255, 0 meaning no edge. Followed marks are consumed.
// Every loop stops after a row when the cancel word is set; what was found
// until then is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/planes/page_allocator.h"
#include "engine2/trace/pen_coverage.h"
#include "engine2/trace/trace_params.h"

namespace canvora::engine2 {

// One kept line: its points in 1/8 pixel with their pen radii, closed or
// open, and its opacity (4..255). Lines are black.
struct TraceLine {
    bool closed = false;
    std::uint8_t opacity = 0;
    std::vector<PenDisc> points;
};

// The marks and the focus of one picture.
struct TraceField {
    int width = 0, height = 0;
    engine::PagedVector<std::uint8_t> marks;  // width x height
    const std::uint8_t* focus = nullptr;    // width x height, rows focusStride apart: read in place
    std::ptrdiff_t focusStride = 0;
    double density = 1.0;                   // line density, 0.2..5.0, set by the marking

    std::uint8_t& Mark(int x, int y) { return marks[std::size_t(y) * width + x]; }
    std::uint8_t FocusAt(int x, int y) const { return focus[y * focusStride + x]; }
};

// The scaled sizes a tracing works with (scale = base stroke size x 0.0005).
struct TraceSizes {
    int leastPoints, mostPoints;   // traced points of a line
    int radiusLow, radiusHigh;     // 4..1000, 1/8 pixel
    int ramp;                      // traced points below which the span grows with length
    int markDivisor;
};
TraceSizes SizesFor(const TraceParams& params, double scale, double density, const TraceField& field);

// Region borders: a pixel whose index is smaller than one of its four
// neighbours' is marked 100 (so a border is marked on its lower index's side).
void MarkRegionBorders(TraceField& field, const std::vector<std::uint8_t>& regions, const int* cancel);

// Luminance edges: luminance is stretched between its 10th and 90th
// percentile (over the pixels of focus 128 and up), smoothed twice, and
// steps between the means of windows left and right (below and above) of a
// pixel mark a peak's middle with its height. Windows grow from
// minSpot x scale (spot 255) to maxSpot x scale (spot 0) by focus.
void MarkLuminanceEdges(TraceField& field, engine::PagedVector<std::uint8_t> luminance, const TraceParams& params,
                        double scale, const int* cancel);

// Follows every mark above params.detect into a line, top row first, and
// appends the accepted lines to lines.
void FollowLines(TraceField& field, const TraceParams& params, double scale, std::vector<TraceLine>& lines,
                 const int* cancel);

}  // namespace canvora::engine2
