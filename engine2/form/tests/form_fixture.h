// A form mesh on a run of its own: black canvases and analysis (until a test
// paints them) and the mesh over canvas A.
#pragma once

#include <cstdint>
#include <memory>

#include "engine2/form/form_deformer.h"
#include "engine2/standalone_run.h"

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
};

}  // namespace canvora::engine2
