// CurveTable: a tone curve as the painter profile describes it (name, kind and
// values) together with the 256-entry table built from it. Callers keep it on
// their own stack; ByteTable::FromCurve builds the table.
#pragma once

#include <array>

namespace canvora::engine {

struct CurveTable {
    static constexpr int kNameSize = 256;
    static constexpr int kMaxValues = 10;

    char name[kNameSize] = {};
    std::array<unsigned char, 256> table{};
    int count = 0;   // values filled; 0 = not yet read
    int kind = 0;    // curve kind 1..8 (see ByteTable::FromCurve)
    std::array<double, kMaxValues> values{};  // V1..V10; the kinds use V1..V6
    // Tuning aids of the skill-1 engine: step, minimum and maximum per value.
    std::array<double, kMaxValues> steps{};
    std::array<double, kMaxValues> minima{};
    std::array<double, kMaxValues> maxima{};

    // Copies the name, cut to fit (a null name gives an empty one).
    void SetName(const char* text);
};

}  // namespace canvora::engine
