// The height layers of one rendering. A record with a layer block draws into
// a layer instead of the target: each pixel keeps its colour, coverage,
// height (low 8 bits above the layer's base) and the shadow it receives. A
// higher surface hides a lower one and casts its shadow on the layers below
// and on the background; after the records, the shadows are softened and
// applied and the layers are laid over the target in order.
//
// A layer is made when it is first drawn into and holds only the pixels its
// shapes can reach (growing on demand), so a picture of a few shapes costs
// little.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "act/render/compose/pixel_box.h"
#include "act/render/compose/target_window.h"

class Image;

namespace canvora::act {

struct LayerPixel {
    std::uint8_t blue, green, red;
    std::uint8_t coverage, height, shadow;
};

struct HeightLayer {
    int base = 0;  // the height of the layer's floor (256 a step)
    TargetWindow<LayerPixel> pixels;
    PixelBox shadowBox;  // pixels that received a shadow
    bool drawn = false;
    // Counts the rows drawn into the layer: whatever is worked out from its
    // heights stays good while the count stays.
    std::uint64_t rowsDrawn = 0;
};

class HeightLayers {
public:
    static constexpr int kMaxLayers = 3;
    // Shadows are softened by at most this many passes, each reaching one
    // pixel further.
    static constexpr int kMaxSofteningPasses = 4;

    // count is held to 1..3.
    HeightLayers(int width, int height, int count, const std::array<int, kMaxLayers>& bases);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return count_; }
    PixelBox Target() const { return PixelBox::Whole(width_, height_); }

    HeightLayer& Layer(int k) { return layers_[k]; }
    const HeightLayer& Layer(int k) const { return layers_[k]; }
    // The shadow cast on the background (the target under every layer).
    TargetWindow<std::uint8_t>& Ground() { return ground_; }
    PixelBox& GroundBox() { return groundBox_; }

    // What the picture's shapes (or their shadows) can reach, told before
    // drawing so that a layer is made once at the size it needs, when it
    // is first drawn into.
    void PlanLayer(int k, const PixelBox& box) { planned_[k].Unite(box); }
    void PlanGround(const PixelBox& box) { plannedGround_.Unite(box); }
    // Makes layer k hold box (and the margin its shadow softening reads); a
    // layer not held yet takes its plan as well.
    void ReserveLayer(int k, const PixelBox& box);
    void ReserveGround(const PixelBox& box);
    // Bytes the layers hold now.
    std::size_t Bytes() const;

    // Softens the received shadows with passes by bevel (1: none, 3: four,
    // else two) and darkens the layers and the background under them.
    void ApplyShadows(int bevel, Image& target);
    // Lays every drawn layer over the target, layer 0 first.
    void Composite(Image& target) const;

private:
    int width_, height_, count_;
    std::array<HeightLayer, kMaxLayers> layers_;
    TargetWindow<std::uint8_t> ground_;
    PixelBox groundBox_;
    std::array<PixelBox, kMaxLayers> planned_;
    PixelBox plannedGround_;
};

}  // namespace canvora::act
