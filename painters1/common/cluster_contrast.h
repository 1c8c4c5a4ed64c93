// The cluster contrast of Jembre, Fendal and Ulvane: every selected pixel
// takes the mean of the straightest short run of alike pixels through it
// (along +x, the row before, -x, the row after: the run whose colours vary
// least) and is then pushed away from the mean of the four runs, so flat
// patches grow flatter and the steps between them stronger. The focus plane
// chooses the pixels and run lengths; the Touch slider and the output
// resolution how much a run may vary.
#pragma once

#include <array>
#include <cstdint>

#include "engine1/expert_base1.h"

class Image;

namespace canvora::painters1 {

// The pass: canvas -> work, then the touched pixels (run length above 1)
// back to the canvas. runs: 256 run lengths by focus (0 or 1 leaves a pixel
// alone, at most 50); contrast: 256 pushes by distance from the runs' mean;
// a run is accepted when its spread is at most 3k². 1 when it ran; 0 (both
// images unchanged) for images that do not fit, a missing table, |k| above
// 255 or a run above 50.
int ClusterContrast(Image* canvas, Image* work, Image* focus, const std::uint8_t* runs,
                    const std::uint8_t* contrast, int k);

struct ClusterRecipe {
    int runLength;   // for every focus value above focusAbove
    int focusAbove;  // -1: every pixel
    std::array<double, 4> curve;  // "Cluster Contrast": gain, centre, low, high
    std::array<double, 3> threshold;  // anchors over the Touch slider
    double outerLow, outerHigh;
};

// k of recipe r: the threshold at the Touch slider, truncated, times the dpi
// (1..400) / 50, held to 255 so that the pass runs at every resolution.
int ClusterThreshold(const ClusterRecipe& r, int touch, int dpi);

// The step (target T): 1, or 0 when cancelled; a pass that cannot run leaves
// the canvas and the step still succeeds.
int ClusterContrastStep(engine1::ExpertBase1& painter, int target, const ClusterRecipe& r);

extern const ClusterRecipe kJembreCluster, kFendalCluster, kUlvaneCluster;

}  // namespace canvora::painters1
