// What the skill-1 brush bench and its pictures share: an oval brush bitmap
// found through a lookup of its own, and the working images over the bench
// photo with the default Low step's palette and labels.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "bench/bench_picture.h"
#include "engine1/paint_context1.h"
#include "engine1/quantizer/low_quantizer.h"
#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::bench {

using engine1::LowColor;
using engine1::LowQuantizer;
using engine1::PaintContext1;
using engine1::kMaxLowColors;

// An oval brush of 100 x 50, heavy in the middle, with a streaked texture.
inline const std::vector<std::uint8_t>& BrushBitmap() {
    static const std::vector<std::uint8_t> bytes = [] {
        Image brush;
        if (!brush.Create(100, 50, 24)) throw std::runtime_error("no brush");
        const canvora::imaging::ImageAccess access(&brush);
        for (int y = 0; y < 50; ++y) {
            std::uint8_t* row = access.Row(y);
            for (int x = 0; x < 100; ++x) {
                const double dx = (x - 49.5) / 50, dy = (y - 24.5) / 25;
                const double r = std::sqrt(dx * dx + dy * dy);
                row[3 * x] = 0;
                row[3 * x + 1] = static_cast<std::uint8_t>(128 + 40 * std::sin(y * 1.7));
                row[3 * x + 2] = static_cast<std::uint8_t>(r >= 1 ? 0 : 255 * (1 - r * r));
            }
        }
        return brush.ToGlobal();
    }();
    return bytes;
}

inline const void* FindBrush(const char* type, const char* name, std::size_t* size) {
    if (std::strcmp(type, "BITMAP") != 0 || std::strcmp(name, "Oval") != 0) return nullptr;
    *size = BrushBitmap().size();
    return BrushBitmap().data();
}

// The working images over the photo, with the default Low step's palette
// and labels and a focus that rises towards the middle.
struct Canvas {
    Image canvas{VMEM_VIRTUAL}, work{VMEM_VIRTUAL}, labels{VMEM_VIRTUAL}, focus{VMEM_VIRTUAL}, lowLabels{VMEM_VIRTUAL};
    PaintContext1 context;
    int lowCount = 0;
    std::array<LowColor, kMaxLowColors> lowPalette{};

    Canvas() {
        const Image& photo = canvora::bench::BenchPhotoImage();
        const int w = photo.width, h = photo.height;
        canvas.Copy(&photo);
        if (!canvas.valid || !work.Create(w, h, 24) || !labels.Create(w, h, 8) || !focus.Create(w, h, 8))
            throw std::runtime_error("no working images");
        LowQuantizer quantizer(&canvas, &labels);
        quantizer.SetCurve(0.02, 0, 0, 1.0);
        quantizer.Quantize(64, 0);
        quantizer.MapPixels();
        quantizer.ModeFilter(4);
        lowCount = quantizer.Count();
        std::copy_n(quantizer.Palette(), lowCount, lowPalette.begin());
        lowLabels.Copy(&labels);
        const canvora::imaging::ImageAccess access(&focus);
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = access.Row(y);
            for (int x = 0; x < w; ++x) {
                const double dx = (x - w / 2.0) / w, dy = (y - h / 2.0) / h;
                row[x] = static_cast<std::uint8_t>(std::max(0.0, 255 * (1 - 2 * std::sqrt(dx * dx + dy * dy))));
            }
        }
        context.canvasWidth = w;
        context.canvasHeight = h;
        context.canvas = &canvas;
        context.work = &work;
        context.focusPlane = &focus;
        context.labelPlane = &labels;
    }
    // Labels and palette as the Low step left them (not timed).
    void Restore() {
        labels.Copy(&lowLabels);
        context.paletteCount = lowCount;
        std::copy_n(lowPalette.begin(), lowCount, context.palette);
    }
    double Megapixels() const { return double(canvas.width) * canvas.height / 1e6; }
};

inline Canvas& Shared() {
    static Canvas canvas;
    return canvas;
}

}  // namespace canvora::bench
