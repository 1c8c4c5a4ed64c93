/*
 * Shortens a byte count to a whole number, at most one decimal digit and a unit, then fits it to
 * the layout's width.
 */
#include "launcher/core/size_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace canvora::launcher {

namespace {
// Integer part of a non-negative or negative value, held within 64 bits.
std::int64_t IntegerPart(double value) {
    // NaN passes through clamp unchanged, and casting it to an integer is undefined. The limit of
    // 9.0e18 stays just below 2^63.
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(value, -kLimit, kLimit));
}
}  // namespace

SizeText& SizeText::SetLayout(int width, bool rightAlign) {
    width_ = std::clamp(width, kMinWidth, kMaxWidth);
    rightAlign_ = rightAlign;
    return *this;
}

std::string SizeText::Format(double value) const {
    struct Unit {
        double factor;
        char name;
    };
    static constexpr Unit kUnits[] = {{1e-12, 'T'}, {1e-9, 'G'}, {1e-6, 'M'}, {0.001, 'K'}};
    std::string text;
    // Units run from largest to smallest and the first to reach 1 wins: 1550000 is below 1 in T
    // and G, gives 1.55 in M, and becomes "1.5M".
    for (const Unit& unit : kUnits) {
        const double n = value * unit.factor;
        if (n >= 1) {
            const std::int64_t whole = IntegerPart(n);
            const int digit = static_cast<int>((n - std::floor(n)) * 10);
            text = std::to_string(whole);
            if (digit != 0) text += "." + std::to_string(digit);
            text += unit.name;
            break;
        }
    }
    // Values below 1000 end up here, negative ones of any size included: -5000 gives "-5000 ".
    if (text.empty()) text = std::to_string(IntegerPart(value)) + " ";
    // Cutting comes first, as the padding count below is unsigned and would wrap for a text longer
    // than the width.
    if (static_cast<int>(text.size()) > width_) text.resize(static_cast<std::size_t>(width_));
    if (rightAlign_) text.insert(0, static_cast<std::size_t>(width_) - text.size(), ' ');
    return text;
}

}  // namespace canvora::launcher
