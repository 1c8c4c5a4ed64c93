// What the profile painters' input conditioning reads of the section
// "GateIn" at the Touch slider: the window and tone tolerance of the range
// smoothing and the shrink factor of the hue smoothing. Harlix keeps its
// tolerance at 10 or more; Brisa and Harlix smooth no hues.
#pragma once

#include "engine/profile/profile_key.h"

namespace canvora::painters1 {

struct GateInValues {
    int length = 0;    // window radius in pixels (then at most a fortieth of the canvas)
    int cd = 0;        // tone tolerance
    int hueScale = 0;  // 0: no hue smoothing
};

namespace gate_in_keys {
using engine::Into;
using engine::KeyKind;
inline constexpr engine::ProfileKey kLength{"Length", KeyKind::Whole, 0, 16, 0, Into<&GateInValues::length>,
                                            "window radius of the range smoothing, in pixels"};
inline constexpr engine::ProfileKey kCd{"Cd", KeyKind::Whole, 0, 255, 0, Into<&GateInValues::cd>,
                                        "tone tolerance of the range smoothing"};
inline constexpr engine::ProfileKey kCdAtLeast10{"Cd", KeyKind::Whole, 10, 255, 10, Into<&GateInValues::cd>,
                                                 "tone tolerance of the range smoothing (10 at least)"};
inline constexpr engine::ProfileKey kHueScale{"HueScale", KeyKind::Whole, 2, 64, 2, Into<&GateInValues::hueScale>,
                                              "shrink factor of the hue smoothing"};
inline constexpr engine::ProfileKey kWithHues[] = {kLength, kCd, kHueScale};
inline constexpr engine::ProfileKey kRangeOnly[] = {kLength, kCd};
inline constexpr engine::ProfileKey kRangeFirm[] = {kLength, kCdAtLeast10};
}  // namespace gate_in_keys

// Simmo and Zolan.
inline constexpr engine::RecordKeys<GateInValues> kGateInWithHues{"GateIn", gate_in_keys::kWithHues};
// Brisa.
inline constexpr engine::RecordKeys<GateInValues> kGateInRangeOnly{"GateIn", gate_in_keys::kRangeOnly};
// Harlix.
inline constexpr engine::RecordKeys<GateInValues> kGateInRangeFirm{"GateIn", gate_in_keys::kRangeFirm};

}  // namespace canvora::painters1
