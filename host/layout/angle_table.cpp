/*
 * Reduces a vector to the first eighth of a turn, finds its step by comparing whole-number
 * tangents, and mirrors the step back into place. The projection is separate and works in doubles.
 */
#include "host/layout/angle_table.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace canvora::host {

namespace {

constexpr double kStep = 0.02454296875;  // one of 256 steps per turn

// trunc(tan((i + 1) step) x 10000) for the first eighth of a turn.
const std::array<int, 32>& Tangents() {
    static const std::array<int, 32> table = [] {
        std::array<int, 32> t{};
        for (int i = 0; i < 32; ++i) t[i] = static_cast<int>(std::tan((i + 1) * kStep) * 10000);
        return t;
    }();
    return table;
}

}  // namespace

int VectorAngle(int x, int y) {
    const long long a = std::llabs(x), b = std::llabs(y);
    const long long larger = a > b ? a : b, smaller = a > b ? b : a;
    int angle = 0;
    if (larger != 0) {
        // For (-1, 1) the ratio is 10000, above all 32 tangents, so the step is 32 and the
        // mirroring below makes it 96.
        const long long ratio = smaller * 10000 / larger;
        for (int tangent : Tangents()) {
            if (tangent >= ratio) break;
            ++angle;
        }
    }
    if (b > a) angle = 64 - angle;
    if (x < 0) angle = 128 - angle;
    if (y < 0) angle = 256 - angle;
    // A step of 0 with a negative y becomes 256, which must wrap to 0.
    return angle & 255;
}

double ProjectionParameter(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double squared = dx * dx + dy * dy;
    if (squared == 0) return 0;
    return ((px - ax) * dx + (py - ay) * dy) / squared;
}

}  // namespace canvora::host
