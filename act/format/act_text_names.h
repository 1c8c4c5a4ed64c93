// Words of the ACT text form shared by its reader and writer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace canvora::act::text {

// Edge profiles 0..6 by name.
inline constexpr std::array<std::string_view, 7> kProfileNames = {"flat",   "custom", "linear", "round",
                                                                  "hollow", "shoulder", "ramp"};

struct KindName {
    std::int16_t kind;
    std::string_view name;
};
inline constexpr std::array<KindName, 7> kPaintKindNames = {{{0, "pass"},
                                                             {1, "flat"},
                                                             {10, "linear"},
                                                             {11, "radial"},
                                                             {20, "edge"},
                                                             {50, "pick"},
                                                             {100, "bitmap"}}};

inline constexpr std::array<std::string_view, 4> kPaintModeNames = {"", "stroke", "fill", "both"};

// Curve kinds of a custom profile.
inline constexpr std::int16_t kStraightCurve = 1;
inline constexpr std::int16_t kSplineCurve = 2;

// Raw patches are printed in lines of at most this many bytes.
inline constexpr std::size_t kRawLineBytes = 32;

}  // namespace canvora::act::text
