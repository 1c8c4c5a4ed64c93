/*
 * Reshapes each line of a brush's shape plane so that it rises to one peak and falls again, which
 * leaves at most one run per line at any cut, and tests planes for that. Both functions walk the
 * plane through ForLines, so they agree on what a line is.
 */
#include "tools/brushes/whole_lines.h"

#include <algorithm>
#include <cstddef>

namespace canvora::tools {

namespace {

// Calls visit(line, along, index into the plane) for each pixel, line after line.
template <typename Visit>
void ForLines(const BrushPlanes& p, Visit visit) {
    // Lines are rows only in a plane taller than wide; a square one goes by columns.
    const bool tall = p.width < p.height;
    const int lines = tall ? p.height : p.width;
    const int along = tall ? p.width : p.height;
    for (int line = 0; line < lines; ++line)
        for (int j = 0; j < along; ++j) {
            const int x = tall ? j : line, y = tall ? line : j;
            visit(line, j, static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x));
        }
}

}  // namespace

void KeepLinesWhole(BrushPlanes& planes) {
    if (planes.shape.size() != static_cast<std::size_t>(planes.width) * static_cast<std::size_t>(planes.height)) return;
    std::vector<std::size_t> line;
    int current = -1;
    auto flush = [&] {
        if (line.empty()) return;
        std::size_t peak = 0;
        for (std::size_t j = 1; j < line.size(); ++j)
            if (planes.shape[line[j]] > planes.shape[line[peak]]) peak = j;
        // Values only rise: 10, 50, 20, 90, 30, 60 becomes 10, 50, 50, 90, 60, 60.
        std::uint8_t high = 0;
        for (std::size_t j = 0; j < peak; ++j) planes.shape[line[j]] = high = std::max(high, planes.shape[line[j]]);
        high = 0;
        for (std::size_t j = line.size(); j-- > peak;) planes.shape[line[j]] = high = std::max(high, planes.shape[line[j]]);
        line.clear();
    };
    ForLines(planes, [&](int l, int, std::size_t i) {
        if (l != current) flush();
        current = l;
        line.push_back(i);
    });
    // No later line triggers the flush of the last one.
    flush();
}

bool LinesAreWhole(const BrushPlanes& planes, int threshold) {
    bool whole = true;
    int current = -1, runs = 0;
    bool inside = false;
    ForLines(planes, [&](int l, int, std::size_t i) {
        if (l != current) current = l, runs = 0, inside = false;
        const bool kept = planes.shape[i] > threshold;
        if (kept && !inside && ++runs > 1) whole = false;
        inside = kept;
    });
    return whole;
}

}  // namespace canvora::tools
