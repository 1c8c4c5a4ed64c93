// The pictures the pass tests paint on: a canvas pair (busy pictures), a full
// focus plane and a region map at one size, in a context of their own.
#pragma once

#include "engine2/paint_context.h"
#include "engine2/passes/pass_support.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine2::testing {

// A table with every entry v.
inline LevelTable Constant(int v) {
    LevelTable t;
    t.fill(static_cast<std::uint8_t>(v));
    return t;
}

struct CanvasRun {
    PaintContext context;
    Image canvasA, canvasB, focus, region;
    int cancel = 0;

    CanvasRun(int w, int h) {
        imaging::testing::MakeBusyPicture(canvasA, w, h, 24, 1);
        imaging::testing::MakeBusyPicture(canvasB, w, h, 24, 2);
        imaging::testing::CreatePicture(focus, w, h, 8);
        focus.FillValue(255);
        imaging::testing::CreatePicture(region, w, h, 8);
        context.canvasWidth = w;
        context.canvasHeight = h;
        context.canvasA = &canvasA;
        context.canvasB = &canvasB;
        context.focusPlane = &focus;
        context.regionMap = &region;
        context.cancel = &cancel;
        context.front = 1;
    }
};

}  // namespace canvora::engine2::testing
