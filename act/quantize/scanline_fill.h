// The scanline flood fill behind act's region members. A popped position that
// no longer joins is skipped; otherwise its run is extended left and right,
// taken as one span, and the rows before and after are scanned over the run's
// extent, pushing the first position of every stretch that joins. The stack
// grows with the region, so no region is ever cut short by a full stack.
#pragma once

#include <cstdint>
#include <vector>

namespace canvora::act {

struct FillPosition {
    int x, y;
};

// The callbacks of one fill over a width x height grid (rows in storage order):
// - joins(x, y): the pixel belongs to the region and is not taken yet;
// - take(left, right, y): marks the run as taken and records it;
// - meet(x, y): a pixel that ends a run to the left or right, or one of the
//   rows before and after within the run's extent, that does not join.
template <class Joins, class Take, class Meet>
void ScanlineFill(int width, int height, int x, int y, std::vector<FillPosition>& stack, Joins joins, Take take,
                  Meet meet) {
    stack.clear();
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    stack.push_back({x, y});
    while (!stack.empty()) {
        const FillPosition p = stack.back();
        stack.pop_back();
        if (!joins(p.x, p.y)) continue;
        int left = p.x, right = p.x;
        while (left > 0 && joins(left - 1, p.y)) --left;
        while (right + 1 < width && joins(right + 1, p.y)) ++right;
        take(left, right, p.y);
        if (left > 0) meet(left - 1, p.y);
        if (right + 1 < width) meet(right + 1, p.y);
        for (const int row : {p.y - 1, p.y + 1}) {
            if (row < 0 || row >= height) continue;
            bool inStretch = false;
            for (int column = left; column <= right; ++column) {
                if (joins(column, row)) {
                    if (!inStretch) stack.push_back({column, row});
                    inStretch = true;
                } else {
                    meet(column, row);
                    inStretch = false;
                }
            }
        }
    }
}

}  // namespace canvora::act
