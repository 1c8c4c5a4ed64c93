// The painting context the engine benchmarks share: the bench photo at its
// own size around a run without a painter, analysed once as a painting
// analyses it (Abstract::Create and the focus filters of the Abstract phase),
// with the focus plane its focus map enlarged to the canvas, as the Filter
// phase makes it, and an empty region map.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>

#include "bench/bench_picture.h"
#include "engine/curves/byte_table.h"
#include "engine2/mask/ka_mask.h"
#include "engine2/standalone_run.h"
#include "imaging/image.h"

namespace canvora::bench {

struct AnalysedPhoto {
    explicit AnalysedPhoto(int imageId = 777) : run(BenchPhotoImage(), imageId) {
        const int w = run.canvasA.width, h = run.canvasA.height;
        Require(focus.Create(w, h, 8) && region.Create(w, h, 8));
        run.context.focusPlane = &focus;
        run.context.regionMap = &region;
        Require(run.abstract->Create());
        run.abstract->MaxFilter(5, 0);
        run.abstract->MinFilter(5, 0);
        Require(run.abstract->CopyIntoRealFocus(nullptr));
    }
    double Megapixels() const { return double(run.context.canvasWidth) * run.context.canvasHeight / 1e6; }

    static void Require(bool done) {
        if (!done) throw std::runtime_error("the benchmark's picture cannot be prepared");
    }

    engine2::StandaloneRun run;
    Image focus, region;
};

// The brush painters' default mask: one band of 16 colours, border merging
// and smoothing.
inline engine2::RegionParts BrushMaskParts() {
    engine2::RegionParts parts;
    parts.fmax[0] = 256;
    parts.colors[0] = 16;
    parts.minDiff[0] = 8;
    parts.merge[0] = 2;
    parts.protect[0] = 12;
    return parts;
}

// A profile's logistic curve (kind 3) as the 256 entries the passes take.
inline std::array<std::uint8_t, 256> Logistic(double gain, double centre, double low, double high) {
    engine::ByteTable table;
    table.Logistic(gain, centre, low, high);
    return table.Entries();
}

}  // namespace canvora::bench
