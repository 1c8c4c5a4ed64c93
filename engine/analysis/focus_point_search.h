// The automatic focus points of both engines' focus analyses: the focus
// plane is cut into grid x grid cells (pixel (x, y) in cell (x g / w, y g / h)),
// each cell scored by its mean x 256, the scores smoothed, the peaks among
// the inner cells kept apart, and the strongest qualifying ones placed on
// the strongest pixel of their cell. The generations agree on the cells, the
// placing and the weakening toward the bottom; where they differ, a
// FocusPeakRule names it.
//
// A grid finer than the plane's longer side is cut to it, which bounds the
// cells; cells without pixels (a grid finer than the shorter side) are never
// a peak.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"

namespace canvora::engine {

// How each smoothing pass replaces an inner cell's score s, in row order and
// in place, with m the integer mean of its four side neighbours.
enum class CellSmoothing {
    kHalfwayToSides,  // s = (s + m) / 2
    kSidesOnly,       // s = m
};

// Two peaks touch diagonally only (side neighbours cannot both be peaks). In
// row order each remaining peak checks its eight neighbours in row order and
// clears every touching peak that is not higher; the rules differ on one
// that is higher.
enum class PeakRivalry {
    // The peak goes on clearing lower ones (an equal one only when it comes
    // later); the higher one clears it on its own turn.
    kClearAllLower,
    // The peak is cleared at the first higher one and checks no further.
    kYieldToFirstHigher,
};

// What must reach 0.75 x minFocus (x 256) besides the cell maximum reaching
// minFocus for a peak to qualify.
enum class PeakThreshold {
    kSmoothedScore,  // the peak's score after smoothing
    kCellMean,       // the cell's own mean before smoothing
};

struct FocusPeakRule {
    int smoothingPasses;
    CellSmoothing smoothing;
    PeakRivalry rivalry;
    PeakThreshold threshold;
};

// The skill-1 analysis (on its thumbnail): two light passes, a score that
// survives smoothing.
inline constexpr FocusPeakRule kSkill1FocusPeaks{2, CellSmoothing::kHalfwayToSides, PeakRivalry::kClearAllLower,
                                                 PeakThreshold::kSmoothedScore};
// The skill-2 analysis (on the analysis maps): ten passes of the side mean,
// so the threshold looks at the cell as it was.
inline constexpr FocusPeakRule kSkill2FocusPeaks{10, CellSmoothing::kSidesOnly, PeakRivalry::kYieldToFirstHigher,
                                                 PeakThreshold::kCellMean};

struct FocusPointRequest {
    int count;        // points at most
    int grid;         // cells per side
    int minFocus;     // a peak's cell maximum reaches this (and its mean 0.75 of it)
    int minStrength;  // the strength of a point on a pixel of minFocus, and the least after bottom
    int bottom;       // percent: below 100 the lower points weaken, above it they strengthen
};

struct FocusPoint {
    int x, y;  // in output pixels, rows stored bottom-up
    std::uint8_t strength;
};

// The focus points of an 8-bit focus plane, strongest peak first; empty when
// count or grid is below 1 or the plane is empty. Without a qualifying peak
// one point goes to the cell of the largest mean (the later on a tie).
//
// A point lies on its cell's strongest pixel (the later on a tie), moved to
// an output of outputWidth x outputHeight as (ow / w) / 2 + x ow / w; the
// plane's own size keeps plane pixels. Its strength is
// (max - a) (255 - minStrength) / (255 - a) + minStrength with a =
// min(minFocus, 254), kept to a byte. When the points lie in more than one
// row, strength s becomes lo + (y - yMin)(hi - lo) / (yMax - yMin) with
// lo = min(255, s bottom / 100), hi = min(255, s 100 / bottom) (bottom at
// least 1), kept to minStrength..255.
std::vector<FocusPoint> SearchFocusPoints(const ImagePlane& focus, const FocusPeakRule& rule,
                                          const FocusPointRequest& request, int outputWidth, int outputHeight);

}  // namespace canvora::engine
