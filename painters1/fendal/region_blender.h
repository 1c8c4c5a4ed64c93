// Fendal's patches: every connected area of one label (4-neighbours) is
// pulled toward its own mean colour by a weight looked up per pixel, so the
// background flattens into patches while what is in focus keeps its detail.
//
// Visits are marked in a plane of their own: every label value, 255
// included, is a patch. A fill stops after kMaxSpans spans and keeps at most
// kMaxSeeds seeds pending; what it leaves is filled again later as a patch
// of its own with its own mean (the limits shape the patches). Coordinates
// are 32-bit and sums 64-bit, so no patch size wraps them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine/planes/scanline_flood.h"

class Image;

namespace canvora::painters1 {

class RegionBlender {
public:
    static constexpr int kMaxSeeds = 2000;
    static constexpr int kMaxSpans = 5000;

    // colour: 24 bits, read for the means and blended in place; weights and
    // labels: 8 bits of its size. Valid when they are.
    RegionBlender(Image* colour, Image* weights, Image* labels);

    bool Valid() const { return valid_; }
    // Blends every patch: each channel v becomes v + (table[weight] x (mean - v)) >> 8.
    // 1, or 0 when not valid.
    int Run(const std::uint8_t* table);

private:
    struct Patch;
    void BlendPatch(int x, int y, const std::uint8_t* table);

    bool valid_ = false;
    engine::ImagePlane colour_, weights_, labels_;
    std::vector<std::uint8_t> visited_;
    engine::FloodStore flood_{kMaxSeeds, kMaxSpans};
};

}  // namespace canvora::painters1
