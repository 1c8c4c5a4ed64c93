// The work of the stroke renderer on one brush line: summing the front canvas
// under it and stamping it onto the back canvas. Shared by grid and border
// strokes; internal to the renderer.
//
// A line lies along the canvas at "along" (a row for a vertical brush, a
// column for a horizontal one) and runs "across" from its start s for its
// length; the canvas views below turn (along, across) into byte offsets, so
// one loop serves both orientations.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/planes/image_plane.h"
#include "engine2/passes/pass_support.h"

namespace canvora::engine2 {

// The canvases and planes of a pass seen along and across the brush lines.
struct StrokeCanvas {
    std::uint8_t* front = nullptr;   // 24-bit pixels, stored row 0 first
    std::uint8_t* back = nullptr;
    const std::uint8_t* focus = nullptr;  // 8-bit planes
    const std::uint8_t* index = nullptr;
    int alongSize = 0;    // lines on the canvas
    int acrossSize = 0;   // pixels along one canvas line
    std::int64_t alongBytes = 0, acrossBytes = 0;  // steps in the 24-bit canvases
    std::int64_t alongPlane = 0, acrossPlane = 0;  // steps in the 8-bit planes

    std::int64_t Pixel(std::int64_t along, std::int64_t across) const {
        return along * alongBytes + across * acrossBytes;
    }
    std::int64_t Level(std::int64_t along, std::int64_t across) const {
        return along * alongPlane + across * acrossPlane;
    }
};

// The pixels j of a line of length starting at across s that lie on the
// canvas: [first, end). False when none does.
inline bool ClipLine(std::int64_t s, int length, int acrossSize, int& first, int& end) {
    const std::int64_t lo = std::max<std::int64_t>(0, -s);
    const std::int64_t hi = std::min<std::int64_t>(length, acrossSize - s);
    if (lo >= hi) return false;
    first = static_cast<int>(lo);
    end = static_cast<int>(hi);
    return true;
}

// The colour sums of a stroke's footprint.
struct Footprint {
    std::int64_t red = 0, green = 0, blue = 0, squares = 0, count = 0;
    int largestFocus = 0, smallestFocus = 255;

    void Add(const std::uint8_t* p) {
        const int b = p[0], g = p[1], r = p[2];
        blue += b;
        green += g;
        red += r;
        squares += r * r + g * g + b * b;
        ++count;
    }
};

// Footprint of one grid line: false (the stroke is given up) at the first
// pixel whose focus lies outside minF..maxF. Pixels of the region (every
// pixel when region is -1) are added with their focus.
inline bool SumGridLine(const StrokeCanvas& c, std::int64_t along, std::int64_t s, int first, int end,
                        int region, int minF, int maxF, Footprint& sum) {
    const std::uint8_t* pixel = c.front + c.Pixel(along, s + first);
    const std::int64_t level = c.Level(along, s + first);
    const std::uint8_t* focus = c.focus + level;
    const std::uint8_t* index = c.index + level;
    for (int j = first; j < end; ++j, pixel += c.acrossBytes, focus += c.acrossPlane, index += c.acrossPlane) {
        const int f = *focus;
        if (f < minF || f > maxF) return false;
        if (region >= 0 && *index != region) continue;
        sum.Add(pixel);
        sum.largestFocus = std::max(sum.largestFocus, f);
        sum.smallestFocus = std::min(sum.smallestFocus, f);
    }
    return true;
}

// Colour sums of one border line over the pixels whose index is allowed.
inline void SumBorderLine(const StrokeCanvas& c, std::int64_t along, std::int64_t s, int first, int end,
                          const std::uint8_t* allowed, Footprint& sum) {
    const std::uint8_t* pixel = c.front + c.Pixel(along, s + first);
    const std::uint8_t* index = c.index + c.Level(along, s + first);
    for (int j = first; j < end; ++j, pixel += c.acrossBytes, index += c.acrossPlane) {
        if (allowed[*index]) sum.Add(pixel);
    }
}

// What a stroke lays down besides the brush: its colour, the texture curve
// (by focus, or none) and the texture factor of the stroke's region (256
// leaves the texture as it is).
struct StrokeInk {
    int red = 0, green = 0, blue = 0;
    const LevelTable* texture = nullptr;
    int escape = 256;
};

inline int ClampLevel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Where and how a line is stamped: its stamp bytes (weight, texture for
// each of its length pixels), its place (along, s), the pixels on the canvas
// (first..end-1), and the sign of its whole sideways offset with the
// fraction, which say how each pixel mixes in its neighbour.
struct StampedLine {
    const std::uint8_t* stamp;
    int length;
    std::int64_t along, s;
    int first, end;
    bool offsetNegative;
    int fraction;
};

// Stamps a line onto the back canvas. allowed (256 entries) says which
// indices are painted when Masked; weight(P) turns a stamp weight into the
// blend weight 0..256.
template <bool AntiAlias, bool Masked, bool Textured, class Weight>
inline void StampPixels(const StrokeCanvas& c, const StampedLine& l, const std::uint8_t* allowed,
                        const StrokeInk& ink, Weight weight) {
    const std::uint8_t* stamp = l.stamp;
    std::uint8_t* pixel = c.back + c.Pixel(l.along, l.s + l.first);
    const std::int64_t level = c.Level(l.along, l.s + l.first);
    const std::uint8_t* focus = c.focus + level;
    const std::uint8_t* index = c.index + level;
    const int fraction = l.fraction, toNext = 256 - l.fraction;
    const bool escape = ink.escape != 256;
    for (int j = l.first; j < l.end; ++j, pixel += c.acrossBytes, focus += c.acrossPlane, index += c.acrossPlane) {
        if constexpr (Masked) {
            if (!allowed[*index]) continue;
        }
        int p = stamp[2 * j];
        int t = stamp[2 * j + 1];
        if constexpr (AntiAlias) {
            // The line sits a fraction of a pixel off: each pixel mixes in
            // its neighbour on the side the line came from.
            if (!l.offsetNegative) {
                if (j >= 1) {
                    p += (stamp[2 * j - 2] - p) * fraction / 256;
                    t += (stamp[2 * j - 1] - t) * fraction / 256;
                }
            } else if (j <= l.length - 2) {
                p += (stamp[2 * j + 2] - p) * toNext / 256;
                t += (stamp[2 * j + 3] - t) * toNext / 256;
            }
        }
        t -= 128;
        if constexpr (Textured) t = t * (*ink.texture)[*focus] / 256;
        if (escape) t = t * ink.escape / 256;
        const int a = weight(p);
        const int b = ClampLevel(ink.blue + t), g = ClampLevel(ink.green + t), r = ClampLevel(ink.red + t);
        pixel[0] = static_cast<std::uint8_t>(pixel[0] + (b - pixel[0]) * a / 256);
        pixel[1] = static_cast<std::uint8_t>(pixel[1] + (g - pixel[1]) * a / 256);
        pixel[2] = static_cast<std::uint8_t>(pixel[2] + (r - pixel[2]) * a / 256);
    }
}

// StampPixels for the pass's anti-aliasing, an allowed table or none (every
// pixel) and the ink's texture curve or none.
template <class Weight>
inline void StampLine(const StrokeCanvas& c, const StampedLine& l, bool antiAlias, const std::uint8_t* allowed,
                      const StrokeInk& ink, Weight weight) {
    const int variant = (antiAlias ? 4 : 0) | (allowed ? 2 : 0) | (ink.texture ? 1 : 0);
    switch (variant) {
        case 0: return StampPixels<false, false, false>(c, l, allowed, ink, weight);
        case 1: return StampPixels<false, false, true>(c, l, allowed, ink, weight);
        case 2: return StampPixels<false, true, false>(c, l, allowed, ink, weight);
        case 3: return StampPixels<false, true, true>(c, l, allowed, ink, weight);
        case 4: return StampPixels<true, false, false>(c, l, allowed, ink, weight);
        case 5: return StampPixels<true, false, true>(c, l, allowed, ink, weight);
        case 6: return StampPixels<true, true, false>(c, l, allowed, ink, weight);
        default: return StampPixels<true, true, true>(c, l, allowed, ink, weight);
    }
}

}  // namespace canvora::engine2
