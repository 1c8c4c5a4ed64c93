// ByteTable: a 256-entry lookup table (entry i is the output for input level i)
// and the curve shapes that fill it. Levels given as fractions (0..1) are
// scaled by 255. Every real is clamped to 0..255 before it becomes an entry
// (a not-a-number becomes 0), so no parameter can wrap or overflow a byte.
// A shape that "writes nothing" leaves the previous contents.
#pragma once

#include <array>
#include <cstdint>

#include "engine/curves/curve_table.h"

namespace canvora::engine {

class ByteTable {
public:
    // The identity 0..255.
    ByteTable();

    // Fills the table by the curve's kind from its values, then copies it into
    // curve->table. Kinds: 1 constant (V1), 2 power (gamma, low, high),
    // 3 logistic, 4 knee, 5 band (V1..V6), 6 hue sectors (V1..V6), 7 gaussian
    // (sigma in table steps, centre, low, high), 8 arc (knee, start, end).
    // Any other kind (or a null curve) writes nothing, not even the record.
    void FromCurve(CurveTable* curve);

    // Every entry trunc(value).
    void Constant(double value);
    // low..high along i^gamma; a negative gamma writes nothing.
    void Power(double gamma, double low, double high);
    // S-curve of slope |gain| per level through centre, rescaled to run exactly
    // from low at 0 to high at 255 (gain > 0, rounded), or its inverse (gain < 0);
    // |gain| < 0.001 gives the straight line.
    void Logistic(double gain, double centre, double low, double high);
    // Two-sided curve from low to high through (knee, knee) in relative height:
    // flat at the knee and steep at the ends (curvature > 0) or the inverse
    // (curvature < 0); curvature 0 is the straight line. Rounded.
    void Knee(double curvature, double knee, double low, double high);
    // The difference of two logistic curves, scaled so its deepest point reads
    // high and the outside reads low; writes nothing when it never dips below 0.
    void Band(double gain1, double centre1, double gain2, double centre2, double low, double high);
    // Six hue sectors of 42 entries interpolating 128 + 127 v (v in -1..1) from
    // each value to the next and back to the first; entries 252..255 untouched.
    void HueSectors(double v1, double v2, double v3, double v4, double v5, double v6);
    // Bell of width sigma (table steps) around centre from low to high; a sigma
    // of 0 or less writes nothing.
    void Gaussian(double sigma, double centre, double low, double high);
    // Flat at start up to x = start, a quarter circle up to (knee, knee), another
    // up to (end, end), then flat at end (x = i / 255).
    void Arc(double knee, double start, double end);

    // passes x two rounds of a 3-tap mean over entries 1..254 (ends kept).
    void Smooth(int passes);
    // Inverse of a non-decreasing table, interpolated between the levels it hits.
    void Invert();
    // Maps levels so the picture's cumulative histogram follows the target's
    // (the target's 256 bytes are counts).
    void MatchHistogram(const int histogram[256], const unsigned char target[256]);

    unsigned char operator[](int i) const { return table[i]; }
    unsigned char& operator[](int i) { return table[i]; }
    const std::array<unsigned char, 256>& Entries() const { return table; }

private:
    std::array<unsigned char, 256> table;
};

// A table filled by ByteTable::Logistic.
inline ByteTable LogisticTable(double gain, double centre, double low, double high) {
    ByteTable t;
    t.Logistic(gain, centre, low, high);
    return t;
}

}  // namespace canvora::engine
