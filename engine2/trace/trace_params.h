// What a phase tells the trace drawer (trace_drawer.h): which lines to look
// for, how long and how wide they are and how opaque they are drawn. Lengths
// and radii are "before scaling": the drawer multiplies them by the base
// stroke size x 0.0005. Radii are in 1/8 pixel. The tables are indexed by a
// line's mean focus, except wightD (by its mean edge mark) and spot (by a
// pixel's focus).
#pragma once

#include <array>
#include <cstdint>

namespace canvora::engine2 {

using TraceTable = std::array<std::uint8_t, 256>;

// How the pen radius runs along an open line.
enum class TraceWidth : int {
    Constant = 0,    // radius low everywhere
    ThinEnd = 1,     // thick start, thin end
    ThinStart = 2,   // thin start, thick end
    ThickMiddle = 3,
    ThinMiddle = 4,
};

struct TraceParams {
    static constexpr int kLuminanceEdges = 0;  // mode: edges of the picture's luminance
    static constexpr int kRegionBorders = 1;   // mode: borders of the region map

    int mode = kLuminanceEdges;  // any other value: the drawer traces nothing and refuses
    int widthMode = 0;           // TraceWidth; outside 0..4 held to the nearest
    int detect = 0;              // a line starts only at an edge mark above this (mode 0: least luminance step too)
    int minSpot = 1;             // mode 0: luminance window where the spot table gives 255
    int maxSpot = 1;             // mode 0: luminance window where it gives 0
    int minLen = 0;              // least traced points of a line
    int maxPoints = 50000;       // most traced points of a line
    int minPel = 1, maxPel = 1;  // smallest and largest pen radius
    int detectP = 0;             // percent by which the line density narrows the largest radius
    int lenP = 1;                // lines shorter than this grow their radius span with their length
    int cd = 1;                  // divisor of a line's mean edge mark (quotient at most 1 scales the span)
    int speed = 0;               // tolerance of the polyline simplification
    double cornerLow = 0.0;      // cosine above which a corner is sharpened
    double cornerHigh = 0.0;     // cosine of the strongest sharpening; no corners unless above cornerLow
    TraceTable detectTable{};    // least mean edge mark
    TraceTable spotTable{};      // mode 0: window length between maxSpot (0) and minSpot (255)
    TraceTable lenTable{};       // factor (/256) of the least number of points
    TraceTable sizeTable{};      // factor (/256) of the radius span
    TraceTable speedTable{};     // factor (/256) of the simplification tolerance
    TraceTable wightFTable{};    // first factor of the opacity
    TraceTable wightDTable{};    // second factor of the opacity, by mean edge mark
};

}  // namespace canvora::engine2
