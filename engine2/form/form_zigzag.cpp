// The noise zigzag of the form mesh, weighted by the focus map.
#include <cmath>
#include <cstdint>

#include "engine/random/noise_field.h"
#include "engine2/analysis/abstract.h"
#include "engine/planes/image_plane.h"
#include "engine2/form/form_deformer.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

constexpr int kNoiseAmplitude = 255;
// Different offsets give x and y separate noise; with one seed both would draw the same field and
// nodes would shift along one diagonal direction.
constexpr std::uint32_t kSeedOffsetX = 5;
constexpr std::uint32_t kSeedOffsetY = 6;

}  // namespace

int FormDeformer::Zigzag(double amplitude, double falloff, const std::uint8_t table[256]) {
    if (amplitude == 0 || !std::isfinite(amplitude) || !std::isfinite(falloff) || !table) return 0;
    // Unsigned, so adding the offsets wraps instead of overflowing.
    const std::uint32_t seed = static_cast<std::uint32_t>(context_->ImageID);
    engine::NoiseField noiseX(0), noiseY(0);
    noiseX.SetFalloff(falloff, kNoiseAmplitude);
    noiseX.Generate(gx_ + 1, gy_ + 1, 0, seed + kSeedOffsetX);
    noiseY.SetFalloff(falloff, kNoiseAmplitude);
    noiseY.Generate(gx_ + 1, gy_ + 1, 0, seed + kSeedOffsetY);

    // Without a focus map every node weighs as focus 0.
    const ImagePlane focus = context_->abstract ? PlaneOf(context_->abstract->FocusMap()) : ImagePlane{};
    // One mesh cell in canvas pixels, times the amplitude.
    const double stepX = (width_ - 1) * amplitude / gx_, stepY = (height_ - 1) * amplitude / gy_;
    for (int i = 0; i <= gy_; ++i)
        for (int j = 0; j <= gx_; ++j) {
            const std::size_t k = Index(j, i);
            const double x = nodeX_[k], y = nodeY_[k];
            int f = 0;
            if (focus) {
                // Focus is looked up where the node now points, so earlier deformations affect its
                // weight. As x is at most W-1, the index stays below the map width: 999 x 32 /
                // 1000 = 31.
                const std::int64_t fx = static_cast<std::int64_t>(x) * focus.width / width_;
                const std::int64_t fy = static_cast<std::int64_t>(y) * focus.height / height_;
                f = focus.Row(static_cast<int>(fy))[fx];
            }
            const double weight = table[f] / 256.0;
            // A sample of 128 means no shift. With a step of 10 pixels, sample 192 and table value
            // 128, x moves by 10 x 64 x 0.5 / 128 = 2.5.
            Store(k, x + stepX * (noiseX.Sample(j, i) - 128) * weight / 128,
                  y + stepY * (noiseY.Sample(j, i) - 128) * weight / 128);
        }
    // The noise also moved the border nodes, so they are put back on their edges last.
    PinBorder();
    return 1;
}

}  // namespace canvora::engine2
