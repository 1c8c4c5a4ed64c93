// A skill-1 context with a canvas, a work image and two planes of one size,
// for the form mesh tests.
#pragma once

#include <cstdint>
#include <memory>

#include "engine1/paint_context1.h"
#include "imaging/image.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1::testing {

struct MeshCanvas {
    int cancel = 0;
    PaintContext1 context;
    std::unique_ptr<Image> canvas, work, planeA, planeB;

    // pixel(x, y, k) gives channel k of the canvas; the planes hold x + 3y
    // and 255 - x (low bytes).
    template <typename Pixel>
    MeshCanvas(int width, int height, Pixel pixel) {
        using imaging::testing::NewPicture;
        context.canvasWidth = width;
        context.canvasHeight = height;
        context.cancel = &cancel;
        canvas = NewPicture(width, height, 24, [&](int x, int y, std::uint8_t* p) {
            for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>(pixel(x, y, k));
        });
        work = NewPicture(width, height, 24, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 0; });
        planeA = NewPicture(width, height, 8, [](int x, int y, std::uint8_t* p) { *p = std::uint8_t(x + 3 * y); });
        planeB = NewPicture(width, height, 8, [](int x, int, std::uint8_t* p) { *p = std::uint8_t(255 - x); });
        context.canvas = canvas.get();
        context.work = work.get();
    }
};

}  // namespace canvora::engine1::testing
