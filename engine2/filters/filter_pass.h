// The per-pixel filter of the Filter phase. It reads the front canvas and
// writes the back canvas once; the phase flips them afterwards. Steered by
// each pixel's focus (the context's focus plane) and by the profile's
// curves, it combines:
// - the directional least-variance walk (least_variance_walk.h), for pixels
//   in focus that differ enough from the reference;
// - a pull toward the reference, a blurred copy of the analysis picture
//   sampled at canvas size ("Smooth");
// - an edge-dependent push away from the reference ("Sharp", "EdgeDetect",
//   "EdgeCurve"), on each RGB channel or on the HSV value;
// - a hue step: a pixel less saturated than the reference takes its hue.
// Integer arithmetic throughout, divisions truncating toward zero.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine2/paint_context.h"

namespace canvora::engine2 {

using ByteCurve = std::array<std::uint8_t, 256>;

struct FilterPassParams {
    int useHsv = 0;          // 1: sharpen the HSV value and always go through HSV; 0: RGB
    int hueStep = 0;         // 1: a pixel less saturated than the reference takes its hue
    int spot = 0;            // blur rounds of the reference, kept in 0..kMaxSpot
    int emsMinFocus = 256;   // the walk runs only where the focus is above this
    int emsMinDiff = 0;      // ... and the channel differences from the reference add up to this
    int emsLength = 0;       // walk length in pixels, kept in 4..256
    int emsProtect = 0;      // see LeastVarianceWalk
    int emsNumVec = 0;       // directions walked, 1..8 (anything else: 8)
    ByteCurve smooth{};      // by focus: pull toward the reference
    ByteCurve sharp{};       // by focus: strength of the push away from it
    ByteCurve edgeDetect{};  // by edge value: share of that strength
    ByteCurve edgeCurve{};   // by difference from the reference: the push
    std::optional<ByteCurve> emsContrast;  // moves the walk's result away from the walks' mean
};

class FilterPass {
public:
    // Each blur round of the reference is a pass over the analysis picture
    // (about half a millisecond at 400 x 300): a profile's Spot is kept to
    // this many rounds, five times what painters use, so that no value can
    // stall the run.
    static constexpr int kMaxSpot = 100;

    // Takes the canvases, the focus plane and the analysis from context.
    // Raises -2 when they are missing or of the wrong size or depth.
    explicit FilterPass(PaintContext* context);

    // One pass from the front canvas into the back canvas. The analysis's
    // working copy becomes the blurred reference (and stays so). The run's
    // cancel word is read after every row: a set word ends the pass with
    // the remaining rows of the back canvas unwritten.
    void Apply(const FilterPassParams& params);

private:
    PaintContext* context_;
    int width_;
    int height_;
};

}  // namespace canvora::engine2
