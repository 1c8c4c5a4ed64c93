// The directional least-variance smoothing of the filter pass. From a pixel
// it walks up to eight directions for a fixed length and gives the pixel the
// mean colour of the calmest walk (least variance; an earlier direction wins
// a tie). Beyond half the length, a sample too far from the pixel's own
// colour ends the walk, so walks stop at edges and edges stay sharp.
//
// Directions, in the order that breaks ties and that a count below 8 keeps
// (dy counts stored rows): (1,0) (1,1) (0,1) (-1,1) (-1,0) (-1,-1) (0,-1) (1,-1).
//
// A walk reads up to 8 x 256 samples per pixel, so it runs on sixteen
// neighbouring pixels at once: their samples at one step of one direction are
// sixteen neighbouring values of a channel plane. The walk keeps its own
// planar copy of the picture (16 bits a value, ready for the lanes), with
// margins so that no step reads outside it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"

namespace canvora::engine2 {

class LeastVarianceWalk {
public:
    static constexpr int kDirections = 8;
    static constexpr int kMinLength = 4;
    static constexpr int kMaxLength = 256;
    static constexpr int kDx[kDirections] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int kDy[kDirections] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kLanes = 16;  // pixels walked together

    // source: the 24-bit picture walked (copied here). length: pixels per
    // walk, kept in 4..256. directions: 1..8, anything else walks all 8.
    // protect: beyond half the length a sample whose channel distances from
    // the pixel add up to more than 3 x protect ends the walk. contrast: null,
    // or a 256-entry table that moves each channel of the result away from
    // the mean of the walks' means by table[distance] (kept by the caller).
    LeastVarianceWalk(const engine::ImagePlane& source, int length, int directions, int protect,
                      const std::uint8_t* contrast);

    // Walks from the pixels x of stored row y whose walks[x] is non-zero and
    // writes their results into bgr (3 ints per pixel, B, G, R; the other
    // pixels are left alone). A direction whose end lies outside the picture
    // is skipped; a pixel with every direction skipped keeps its colour.
    void ApplyRow(int y, const std::uint8_t* walks, int* bgr) const;

    int Length() const { return length_; }
    int Directions() const { return directions_; }
    int ProtectLimit() const { return protectLimit_; }

private:
    int width_;
    int height_;
    int length_;
    int directions_;
    int protectLimit_;
    const std::uint8_t* contrast_;
    int margin_;                        // columns of zeros left and right of each plane row
    std::int64_t stride_;                // values in a plane row
    std::vector<std::uint16_t> planes_;  // B, G, R planes of height_ rows each
};

}  // namespace canvora::engine2
