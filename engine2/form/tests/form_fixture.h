// A painting run's context around a form mesh: two canvases, an analysis
// image with its Abstract (maps all zero until a test fills them) and the mesh.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/color/color_distance.h"
#include "engine2/analysis/abstract.h"
#include "engine2/analysis/image_plane.h"
#include "engine2/form/form_deformer.h"
#include "imaging/image.h"

namespace canvora::engine2 {

struct FormRun {
    PaintContext context;
    engine::ColorDistance distance;
    Image canvasA, canvasB, analysis;
    std::unique_ptr<Abstract> abstract;
    std::unique_ptr<FormDeformer> mesh;
    int cancel = 0;

    FormRun(int w, int h, int aw = 32, int ah = 32, int imageId = 7) {
        canvasA.Create(w, h, 24);
        canvasB.Create(w, h, 24);
        analysis.Create(aw, ah, 24);
        context.ImageID = imageId;
        context.sourceWidth = w;
        context.sourceHeight = h;
        context.diagonal = static_cast<int>(std::sqrt(double(w) * w + double(h) * h));
        context.analysisWidth = aw;
        context.analysisHeight = ah;
        context.canvasA = &canvasA;
        context.canvasB = &canvasB;
        context.analysisImage = &analysis;
        context.colorDistance = &distance;
        context.cancel = &cancel;
        abstract = std::make_unique<Abstract>(&context);
        context.abstract = abstract.get();
        mesh = std::make_unique<FormDeformer>(&context);
    }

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
