// SplineCurve: a 256-entry curve through control points (a layer's edge
// profile, a gradient's stops), either straight segments or a natural cubic
// spline, and the slope tables the shading reads.
//
// The points stay the caller's: the curve keeps a pointer to their count and
// views of the x and y bytes, reads them at each evaluation, and never reads
// more points than the views hold, whatever the count says. Points are
// expected in increasing x; a segment whose x decreases is skipped.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace canvora::act {

class SplineCurve {
public:
    static constexpr int kSpline = 2;  // the kind that asks for the cubic spline

    SplineCurve(const int* count, std::span<const std::uint8_t> xs, std::span<const std::uint8_t> ys);

    // Fills the table for t = 0..255 (nothing with fewer than two points).
    // kSpline with more than two points: the natural cubic spline, continued
    // past the first and last points. Otherwise straight segments: entry t
    // between two points is interpolated, later segments overwrite shared
    // ends, and entries outside the points keep their values (0 at first).
    void Evaluate(int kind);
    // Evaluate, then the table into out.
    void CopyTable(double out[256], int kind);
    // Evaluate, then each entry limited to 0..255 and truncated into out.
    void ToBytes(std::uint8_t out[256], int kind);

    // Slope angles (radians, -pi/2..pi/2) into out: per straight segment its
    // angle over its entries, or for the spline the angle from the entry
    // before (0 at entry 0). With fewer than two points nothing is written.
    void Slopes(double out[256], int kind);
    // The same scaled to 0..255 (flat 128) and 0..20000 (flat 10000); the
    // spline's entries are limited to 0..255 before its slopes are taken.
    void SlopeBytes(std::uint8_t out[256], int kind);
    void SlopeShorts(std::uint16_t out[256], int kind);

    const std::array<double, 256>& Table() const { return table; }

private:
    int Count() const;
    bool UsesSpline(int kind) const { return kind == kSpline && Count() > 2; }
    // visit(x0, x1, y0, y1) for each straight segment whose x does not decrease.
    template <typename Visit>
    void ForEachSegment(Visit visit) const;
    // Angles into out (writing only what the kind writes); clampTable limits
    // the spline's entries to bytes first.
    template <typename Write>
    void ForEachSlope(int kind, bool clampTable, Write write);

    const int* count;
    std::span<const std::uint8_t> xs;
    std::span<const std::uint8_t> ys;
    std::array<double, 256> table{};
};

}  // namespace canvora::act
