// The largest rendering the renderer takes. Its memory grows with the
// rectangle and with its width in subsamples, and both are in the hands of a
// caller or of a picture's header (shift 0..31), so a rendering beyond these
// limits is refused whole (0, nothing drawn) before anything is allocated.
// No user-interface picture comes near them.
#pragma once

#include <cstdint>

#include "act/render/shape_transform.h"
#include "imaging/image.h"

namespace canvora::act {

// Each side of the rectangle, in pixels.
inline constexpr int kMaxRenderSide = 16384;
// The rectangle's area, in pixels (8192 x 4096).
inline constexpr std::int64_t kMaxRenderPixels = std::int64_t{1} << 25;
// Each side of the rectangle << shift, in subsamples (16384 pixels at shift 4;
// a shift of 5 or more covers nothing anyway).
inline constexpr std::int64_t kMaxRenderSubsamples = std::int64_t{1} << 18;
// Each corner of the rectangle << shift stays within the outline walk's
// coordinate range, in subsamples.
inline constexpr std::int64_t kMaxRenderCoordinate = std::int64_t{1} << 22;

// A target the renderer draws into: a valid, non-empty 24-bit Image.
bool IsRenderTarget(const Image* target);

// Whether rect (pixels, top-down, right and bottom exclusive) is a rendering
// of target at shift within the limits above. An empty or inverted rectangle
// and a negative shift are refused too; so is a target whose width << shift
// exceeds the scan converter's widest row.
bool WithinRenderLimits(const Image& target, const ViewRect& rect, int shift);

}  // namespace canvora::act
