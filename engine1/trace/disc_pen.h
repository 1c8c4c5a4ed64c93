// The pen of the skill-1 tracer: a round nib stamped pixel by pixel along
// each move, its radius (1/8 pixel) sliding from the pen's last radius to the
// new one. Each disc is sampled 8 x 8 times per pixel; a pixel's coverage is
// the most any one disc gives it (count x strength / 256, so strength 256
// turns a fully covered pixel to 64), written into channel 0 of a 24-bit
// plane. Rows outside the plane are skipped and columns clipped.
//
// Pen positions are pixels; a disc centred on pixel (x, y) sits at the
// pixel's centre. The pen's point and radius are the pen's own state: every
// line starts with MoveTo, so nothing carries from one drawing to the next.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"

namespace canvora::engine1 {

class DiscPen {
public:
    static constexpr int kLargestRadius = 499;  // 1/8 pixel: larger radii draw at this one

    // coverage: a 24-bit plane whose channel 0 receives the coverage.
    explicit DiscPen(engine::ImagePlane coverage);

    // Sets the pen's strength (line strength x 4, 0 .. 1020).
    void SetStrength(int strength) { strength_ = strength < 0 ? 0 : strength > 1020 ? 1020 : strength; }
    // Lifts the pen to (x, y) with radius, drawing nothing.
    void MoveTo(int x, int y, int radius);
    // Stamps one disc per pixel of the longer axis from the pen's point
    // toward (x, y), the last one short of it; the pen then rests there. A
    // move to the pen's own point draws nothing and keeps the pen's radius.
    void DrawTo(int x, int y, int radius);
    // One disc at (cx, cy) in 1/8 pixel, radius in 1/8 pixel.
    void Stamp(int cx, int cy, int radius);

private:
    engine::ImagePlane plane_;
    int strength_ = 0;
    int x_ = 0, y_ = 0, radius_ = 0;
    std::vector<int> counts_;  // per pixel column, 0..64, for the row being stamped
};

}  // namespace canvora::engine1
