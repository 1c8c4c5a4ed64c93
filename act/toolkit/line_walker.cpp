#include "act/toolkit/line_walker.h"

#include <cstdlib>

namespace canvora::act {
namespace {

enum OutCode : int { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };

int OutCodeOf(int x, int y, int left, int top, int right, int bottom) {
    int code = 0;
    if (x < left) code |= kLeft;
    if (x > right) code |= kRight;
    if (y < top) code |= kTop;
    if (y > bottom) code |= kBottom;
    return code;
}

// from + (to - from) * (edge - at) / (span), truncated toward zero; lies
// between from and to because the edge lies between the two ends.
int Interpolate(int from, int to, int edge, int at, std::int64_t span) {
    const __int128 rise = static_cast<__int128>(std::int64_t{to} - from) * (std::int64_t{edge} - at);
    return static_cast<int>(from + static_cast<std::int64_t>(rise / span));
}

int Sign(std::int64_t v) { return (v > 0) - (v < 0); }

}  // namespace

int ClipLine(int& x1, int& y1, int& x2, int& y2, int left, int top, int right, int bottom) {
    if (std::int64_t{right} - left <= 0 || std::int64_t{bottom} - top <= 0) return 0;
    int code1 = OutCodeOf(x1, y1, left, top, right, bottom);
    int code2 = OutCodeOf(x2, y2, left, top, right, bottom);
    // Every move clears a bit of the moved point and sets none that the other
    // point lacks, so eight rounds always settle it.
    for (int round = 0; round < 8; ++round) {
        if ((code1 | code2) == 0) return 1;
        if (code1 & code2) return 0;
        const bool first = code1 != 0;
        int& x = first ? x1 : x2;
        int& y = first ? y1 : y2;
        const int code = first ? code1 : code2;
        const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
        if (code & (kLeft | kRight)) {
            const int edge = (code & kLeft) ? left : right;
            if (dx != 0) y = Interpolate(y1, y2, edge, x1, dx);
            x = edge;
        } else {
            const int edge = (code & kTop) ? top : bottom;
            if (dy != 0) x = Interpolate(x1, x2, edge, y1, dy);
            y = edge;
        }
        (first ? code1 : code2) = OutCodeOf(x, y, left, top, right, bottom);
    }
    return (code1 | code2) == 0;
}

std::int64_t LineWalker::Start(int x1, int y1, int x2, int y2) {
    const std::int64_t dx = std::int64_t{x2} - x1, dy = std::int64_t{y2} - y1;
    const int sx = Sign(dx), sy = Sign(dy);
    const std::int64_t ax = std::llabs(dx), ay = std::llabs(dy);
    if (ay < ax) {
        majorLength = ax;
        minorLength = ay;
        majorStepX = sx, majorStepY = 0;
        minorStepX = 0, minorStepY = sy;
    } else {
        majorLength = ay;
        minorLength = ax;
        majorStepX = 0, majorStepY = sy;
        minorStepX = sx, minorStepY = 0;
    }
    x = x1;
    y = y1;
    steps = 0;
    error = minorLength / 2;
    return majorLength;
}

std::int64_t LineWalker::StartClipped(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom) {
    if (ClipLine(x1, y1, x2, y2, left, top, right, bottom)) return Start(x1, y1, x2, y2);
    *this = LineWalker{};
    x = x1;
    y = y1;
    return -1;
}

int LineWalker::Step() {
    // Nothing left: a point, an invisible clipped line, or a finished walk
    // stays where it is.
    if (steps >= majorLength) return 0;
    x += majorStepX;
    y += majorStepY;
    error -= minorLength;
    if (error < 0) {
        error += majorLength;
        x += minorStepX;
        y += minorStepY;
    }
    ++steps;
    return steps < majorLength ? 1 : 0;
}

}  // namespace canvora::act
