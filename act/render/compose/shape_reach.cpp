/*
 * Turns a shape's outline points, or the bounds of its edge list, into a box of target pixels.
 * ShapeReach and EdgeReach each gather a box in subsample units and hand it to PixelsOf, which
 * scales it down by the shift, flips its rows and cuts it to the target. SweptBy works on a
 * finished pixel box and widens it by a shadow's offset.
 */
#include "act/render/compose/shape_reach.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "act/render/shape_outline.h"

namespace canvora::act {

namespace {

// Subsample units held as the outline walk holds them, with room for the
// truncations on the way.
constexpr double kLimit = kOutlineCoordinateLimit + 4.0;
constexpr double kSlack = 2.0;

// A subsample box (rows top-down) as target pixels.
PixelBox PixelsOf(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                  const ReachSettings& settings) {
    const PixelBox target = PixelBox::Whole(settings.width, settings.height);
    // Tested before the empty case, so with wrap even a shape without points gets the whole
    // target.
    if (settings.wrap) return target;
    if (left > right || top > bottom) return {};
    const int shift = std::clamp(settings.shift, 0, 31);
    auto clampInt = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
    };
    const std::int64_t lastRow = settings.height - 1;
    // Flipping swaps top and bottom: with height 100 and shift 4, rows 32..95 become 2..5
    // top-down, stored as 94..97.
    const PixelBox box{clampInt(left >> shift), clampInt(lastRow - (bottom >> shift)), clampInt(right >> shift),
                       clampInt(lastRow - (top >> shift))};
    return box.ClippedTo(target);
}

}  // namespace

PixelBox ShapeReach(const ActShape& shape, const ViewTransform& view, const ReachSettings& settings) {
    const ShapeMatrix matrix = ShapeMatrix::Combine(PlacementOf(shape), view);
    // Starts inside out, so a shape with no usable point stays left > right and PixelsOf returns
    // an empty box.
    double left = kLimit, top = kLimit, right = -kLimit, bottom = -kLimit;
    for (const std::vector<ActPoint>& subpath : shape.subpaths)
        for (const ActPoint& point : subpath) {
            const PathPoint p = matrix.Map(point.Type(), point.X(), point.Y(), point.w);
            // A width of 0 or less is drawn as 1.
            const double reach = std::max(std::fabs(p.width), 1.0) + kSlack;
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(reach)) continue;
            left = std::min(left, p.x - reach);
            right = std::max(right, p.x + reach);
            top = std::min(top, p.y - reach);
            bottom = std::max(bottom, p.y + reach);
        }
    auto whole = [](double v) { return static_cast<std::int64_t>(std::floor(std::clamp(v, -kLimit, kLimit))); };
    // The floor drops fractions, so one is added on the far sides: 10.3 ends at 11.
    return PixelsOf(whole(left), whole(top), whole(right) + 1, whole(bottom) + 1, settings);
}

PixelBox EdgeReach(const EdgeBounds& bounds, const ReachSettings& settings) {
    return PixelsOf(bounds.left, bounds.top, bounds.right, bounds.bottom, settings);
}

PixelBox SweptBy(const PixelBox& box, int dx, int dy, const PixelBox& target) {
    if (box.Empty()) return box;
    PixelBox swept = box;
    auto moved = [](int v, int by) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + by, INT_MIN / 2, INT_MAX / 2));
    };
    // Two opposite corners of the moved copy are enough: columns 10..20 with dx 5 become 10..25,
    // with dx -5 they become 5..20.
    swept.Extend(moved(box.left, dx), moved(box.top, dy));
    swept.Extend(moved(box.right, dx), moved(box.bottom, dy));
    return swept.ClippedTo(target);
}

}  // namespace canvora::act
