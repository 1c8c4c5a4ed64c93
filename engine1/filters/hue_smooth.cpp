// The hue smoothing of the profile painters' input steps: the blur comes from
// shrinking the picture and enlarging it again rather than from a large kernel.
#include "engine/planes/image_plane.h"
#include "engine1/filters/gate_filter.h"
#include "engine1/filters/shrink_blur.h"
#include "imaging/color/color_hcl.h"
#include "imaging/image.h"

namespace canvora::engine1 {

void GateFilter::HueSmooth(int scale, bool onCanvas) {
    if (!valid_) return;
    Image* image = onCanvas ? canvas_ : work_;
    Image blurred(VMEM_VIRTUAL);
    ShrinkBlur(image, scale, 4, &blurred);
    const engine::ImagePlane plane = engine::PlaneOf(image);
    const engine::ImagePlane smooth = engine::PlaneOf(&blurred);
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* p = plane.Row(y);
        const std::uint8_t* s = smooth.Row(y);
        for (int x = 0; x < width_; ++x, p += 3, s += 3) {
            imaging::ColorHcl colour{p[2], p[1], p[0], 0, 0, 0};
            imaging::RgbToHcl(&colour);
            // A grey has no hue to take, and a pixel whose hue stays is left
            // as it is: the way back from HCL may move a channel by a few steps.
            if (colour.chroma == 0) continue;
            const int hue = imaging::HclHue(s[2], s[1], s[0]);
            if (hue == colour.hue) continue;
            colour.hue = hue;
            imaging::HclToRgb(&colour);
            p[0] = static_cast<std::uint8_t>(colour.blue);
            p[1] = static_cast<std::uint8_t>(colour.green);
            p[2] = static_cast<std::uint8_t>(colour.red);
        }
    }
}

}  // namespace canvora::engine1
