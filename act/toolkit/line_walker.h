// Walking the pixels of a straight line with integer steps (the shadow rays
// of the renderer), and clipping a line to a rectangle.
//
// Coordinates are any ints: differences are taken in 64 bits and the
// clipping's interpolation in 128, so no line overflows.
#pragma once

#include <cstdint>

namespace canvora::act {

// Clips the line (x1, y1)-(x2, y2) in place to the rectangle left..right x
// top..bottom, edges included (Cohen-Sutherland, integer interpolation
// truncated toward zero). 1 with the visible part's end points; 0 when
// nothing is visible or the rectangle has no width or height (right <= left
// or bottom <= top), the points then as far as the clipping moved them.
int ClipLine(int& x1, int& y1, int& x2, int& y2, int left, int top, int right, int bottom);

class LineWalker {
public:
    // Prepares the walk from (x1, y1) to (x2, y2): each step moves one pixel
    // along the longer axis (y when both are equal) and, when the error term
    // says so, one along the other. Returns the number of steps (0 for a point).
    std::int64_t Start(int x1, int y1, int x2, int y2);
    // ClipLine, then Start on the visible part; -1 when nothing is visible
    // (the position is then the first point as the clipping left it, and
    // Step returns 0).
    std::int64_t StartClipped(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom);
    // Moves one step; 1 while steps remain, 0 after the last (which lands on
    // the end point).
    int Step();

    int X() const { return x; }
    int Y() const { return y; }
    std::int64_t Steps() const { return steps; }
    std::int64_t MajorLength() const { return majorLength; }

private:
    int x = 0;
    int y = 0;
    std::int64_t steps = 0;
    std::int64_t majorLength = 0;
    std::int64_t minorLength = 0;
    int majorStepX = 0;
    int majorStepY = 0;
    int minorStepX = 0;
    int minorStepY = 0;
    std::int64_t error = 0;
};

}  // namespace canvora::act
