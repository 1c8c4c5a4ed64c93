// One painting run's context around an analysis picture of w x h, as Setup
// prepares it: canvases of twice that size, a region map and a focus plane.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine2 {

// Colour of analysis pixel (x, stored row y), written as B, G, R.
using Painter = std::function<void(int x, int y, std::uint8_t* bgr)>;

struct AnalysisRun {
    PaintContext context;
    engine::ColorDistance distance;
    Image analysis, region, focusPlane;
    std::unique_ptr<Abstract> abstract;
    int cancel = 0;

    AnalysisRun(int w, int h, const Painter& paint) {
        imaging::testing::MakePicture(analysis, w, h, 24, paint);
        context.analysisWidth = w;
        context.analysisHeight = h;
        context.canvasWidth = 2 * w;
        context.canvasHeight = 2 * h;
        imaging::testing::CreatePicture(region, 2 * w, 2 * h, 8);
        imaging::testing::CreatePicture(focusPlane, 2 * w, 2 * h, 8);
        context.analysisImage = &analysis;
        context.regionMap = &region;
        context.focusPlane = &focusPlane;
        context.colorDistance = &distance;
        context.cancel = &cancel;
        abstract = std::make_unique<Abstract>(&context);
    }
};

}  // namespace canvora::engine2
