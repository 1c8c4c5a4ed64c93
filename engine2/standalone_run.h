// A painting run's context without a painter: the canvases, the analysis
// image with its Abstract and the colour distance, set up the way Setup sets
// them up, so tools, benchmarks and tests can drive one engine class alone.
// The analysis is not made: call abstract->Create() when the maps matter.
// A picture that cannot be made raises -999, as in Setup.
#pragma once

#include <memory>

#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "engine2/paint_context.h"
#include "imaging/image.h"

namespace canvora::engine2 {

struct StandaloneRun {
    // Black canvases of width x height and a black analysis image of
    // analysisWidth x analysisHeight.
    StandaloneRun(int width, int height, int analysisWidth, int analysisHeight, int imageId = 777);
    // Canvas A a copy of the 24-bit picture, canvas B black, and the analysis
    // image reduced from it as Setup reduces it (longer side 400, nearest).
    explicit StandaloneRun(const Image& picture, int imageId = 777);
    StandaloneRun(const StandaloneRun&) = delete;
    StandaloneRun& operator=(const StandaloneRun&) = delete;

    PaintContext context;
    engine::ColorDistance distance;
    Image canvasA{VMEM_VIRTUAL}, canvasB{VMEM_VIRTUAL}, analysis{VMEM_VIRTUAL};
    std::unique_ptr<Abstract> abstract;
    int cancel = 0;  // the run's cancel word

private:
    void Connect(int imageId);
};

}  // namespace canvora::engine2
