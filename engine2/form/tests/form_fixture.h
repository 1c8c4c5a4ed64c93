// A form mesh on a run of its own: black canvases and analysis (until a test
// paints them) and the mesh over canvas A.
#pragma once

#include <cstdint>
#include <memory>

#include "engine2/analysis/image_plane.h"
#include "engine2/form/form_deformer.h"
#include "engine2/testing/standalone_run.h"

namespace canvora::engine2 {

struct FormRun : StandaloneRun {
    std::unique_ptr<FormDeformer> mesh;

    FormRun(int w, int h, int aw = 32, int ah = 32, int imageId = 7)
        : StandaloneRun(w, h, aw, ah, imageId), mesh(std::make_unique<FormDeformer>(&context)) {}

    // An automatic focus point in analysis coordinates.
    void AddFocusPoint(int x, int y, int strength) {
        const int k = context.focusCount++;
        context.focusX[k] = x;
        context.focusY[k] = y;
        context.focusStrength[k] = static_cast<std::uint8_t>(strength);
    }

    // Paints every pixel of a 24-bit picture (x, stored row y) with paint(x, y, bgr).
    template <typename Paint>
    static void Fill(Image& image, Paint paint) {
        const ImagePlane plane = PlaneOf(&image);
        for (int y = 0; y < plane.height; ++y)
            for (int x = 0; x < plane.width; ++x) paint(x, y, plane.Row(y) + 3 * x);
    }
};

}  // namespace canvora::engine2
