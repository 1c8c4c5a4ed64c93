// The painters' own input steps: the canvas conditioned by a row of
// GateFilter passes (engine1/filters/gate_filter.h), each pass a part of the
// step's progress, the picture back on the canvas at the end. The painters
// differ only in their passes and where their numbers come from, so each
// gives a table of passes; the tables several painters share live here.
#pragma once

#include <cstdint>
#include <span>

#include "engine/profile/profile_key.h"
#include "engine1/expert_base1.h"
#include "painters1/common/gate_in_keys.h"

namespace canvora::painters1 {

enum class InputPassKind {
    RangeSmooth,        // window and tolerance from the values
    Sharpen,            // the row's strength
    HueSmooth,          // on the canvas in place, the values' shrink factor
    DirectionalSmooth,  // the winning wedge kept in the lowest bits
    MinVarianceSmooth,
    AdaptiveSmooth,     // the values' weight table
};

struct InputPass {
    InputPassKind kind;
    bool toWork;       // canvas -> work; false: work -> canvas
    int strength = 0;  // Sharpen only
};

// The numbers the passes take.
struct InputValues {
    GateInValues gate;                         // RangeSmooth and HueSmooth
    const std::uint8_t* weights = nullptr;     // AdaptiveSmooth: 256 entries
};

// Runs the passes in order with a report after each; 1 when all ran, 0 when
// a report found the cancel word set or a pass refused (a debug line names
// it). Raises -1 when the filter cannot work on the painter's images.
int ConditionCanvas(engine1::ExpertBase1& painter, std::span<const InputPass> passes, const InputValues& values,
                    int target);

// Simmo's and Zolan's passes: range smoothing, sharpening back, hues
// smoothed on the canvas.
inline constexpr InputPass kRangeSharpenHuePasses[] = {
    {InputPassKind::RangeSmooth, true},
    {InputPassKind::Sharpen, false, 8},
    {InputPassKind::HueSmooth, true},
};

// The profile painters' step: "Length", "Cd" (and "HueScale") read at the
// Touch slider by keys, the window then at most a fortieth of the canvas's
// width and height, then the passes.
int ProfileGateIn(engine1::ExpertBase1& painter, const engine::RecordKeys<GateInValues>& keys,
                  std::span<const InputPass> passes, int target);
// The window of the range smoothing on a canvas of that size.
int RangeWindow(int length, int width, int height);

// Wyrest's step, also Corvic's and Nuvar's: two flatness-weighted smoothings
// with a weight falling along a logistic curve from 255 (flat) to 0.
int WyrestGateIn(engine1::ExpertBase1& painter, int target);
// Beskow's and Mirthe's step: the flattest-wedge smoothing, then sharpening.
int WedgeGateIn(engine1::ExpertBase1& painter, int target);

}  // namespace canvora::painters1
