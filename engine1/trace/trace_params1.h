// What a skill-1 painter tells its line tracer (trace_drawer1.h): which marks
// to trace, how long and how wide the lines are and how strongly they are
// drawn. Lengths and radii are "before scaling": the tracer multiplies them
// by (width + height)^0.2 x dpi x 0.001. Radii are in 1/8 pixel. The tables
// (256 bytes each, owned by the painter's step, read only while Run runs) are
// indexed by a line's mean focus, except spotSize (by a pixel's focus).
#pragma once

#include <cstdint>

namespace canvora::engine1 {

// How the pen radius runs along a stored line.
enum class LineProfile1 : int {
    Rising = 0,
    Falling = 1,
    Swelling = 2,
    Pinched = 3,  // any other value: radius 0
};

struct TraceParams1 {
    static constexpr int kHatch = 1;  // mode: hatch lines in dark, low-chroma areas
    static constexpr int kEdges = 2;  // mode: luminance edges; any other mode traces nothing

    int mode = 0;
    int profile = 0;           // LineProfile1
    int hatchDirection = 0;    // hatch: 0 rows, 1 columns, 2 diagonals, 3 anti-diagonals
    int threshold = 0;         // edges: least window step that opens a run; hatch: least mean mark of a line
    int focusLow = 0;          // hatch: lowest focus hatched
    int focusHigh = 256;       // hatch: highest focus hatched
    int windowSharp = 2;       // edges: window length where spotSize is 256 (unscaled); hatch: spacing (scaled, at least 2)
    int windowSoft = 10;       // edges: window length where spotSize is 0 (unscaled); hatch: highest lightness hatched
    int minLength = 0;         // least traced points of a line
    int maxPoints = 50000;     // most traced points of a line
    int minRadius = 0;         // 1/8 pixel
    int maxRadius = 0;         // 1/8 pixel
    int densityInfluence = 0;  // percent by which the line density narrows the largest radius
    int taper = 1;             // traced points below which a line's width grows with its length
    int strengthDivisor = 1;   // mean mark at which a line takes its full width
    int deviation = 0;         // tolerance factor of the simplification
    // The tables; a run with any of them missing traces nothing.
    const std::uint8_t* minLengthTable = nullptr;  // factor (/256) of the least length, by mean focus
    const std::uint8_t* pelSizeTable = nullptr;    // factor (/256) of the radius span, by mean focus
    const std::uint8_t* wightTable = nullptr;      // line strength, by mean focus (3 or less: dropped)
    const std::uint8_t* speedTable = nullptr;      // factor of the simplification tolerance, by mean focus
    const std::uint8_t* spotSize = nullptr;        // edges: window length between windowSoft (0) and windowSharp (256), by focus
};

}  // namespace canvora::engine1
