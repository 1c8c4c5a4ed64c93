// Section "Mask" (Touch slider), the merge stage of the low-colour palette:
// which regions are repainted with a neighbour's colour before the mask is
// split into focus bands. Sizes are in 1/10000 of the canvas's pixels.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/profile/profile_key.h"
#include "engine2/palette/low_palette.h"

namespace canvora::engine2 {

struct MergeKeys {
    double minPix;      // a region below this always merges
    double minSpace;    // regions this large stay at focus 0 (0: no limit)
    double maxSpace;    // the same at focus 256 (0: no limit)
    int loops;          // merge passes at most
    int lenL, lenH;     // a neighbour must hold more than 1/len of the border
    int edgeL, edgeH;   // mean edge along that border must stay below
    int diffL, diffH;   // colour distance to that neighbour, at most
};

namespace merge_rows {
using enum engine::KeyKind;
using engine::Into;
using R = MergeKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"MergeMinPix", Real, 0, 10000, 0, Into<&R::minPix>, "least region, 1/10000 of the canvas"},
    {"MergeMinSpace", Real, 0, 10000, 0, Into<&R::minSpace>, "largest region that may merge at focus 0, 1/10000 (0: any)"},
    {"MergeMaxSpace", Real, 0, 10000, 0, Into<&R::maxSpace>, "the same at focus 256, 1/10000 (0: any)"},
    {"MergeLoops", Whole, 0, 64, 0, Into<&R::loops>, "merge passes at most (0: no merging)"},
    {"MergeLenL", Whole, 0, 1000, 0, Into<&R::lenL>, "border share 1/len a neighbour needs, focus 0"},
    {"MergeLenH", Whole, 0, 1000, 0, Into<&R::lenH>, "the same at focus 256"},
    {"MergeEdgeL", Whole, 0, 256, 0, Into<&R::edgeL>, "mean edge along the border below which it merges, focus 0"},
    {"MergeEdgeH", Whole, 0, 256, 0, Into<&R::edgeH>, "the same at focus 256"},
    {"MergeDiffL", Whole, 0, 442, 0, Into<&R::diffL>, "colour distance a merge may bridge, focus 0"},
    {"MergeDiffH", Whole, 0, 442, 0, Into<&R::diffH>, "the same at focus 256"},
};

}  // namespace merge_rows

inline constexpr engine::RecordKeys<MergeKeys> kMergeKeys{"Mask", merge_rows::kRows};

// The merge stage's limits for a canvas of canvasPixels: the least pixels at
// least 1, each space limit 0 (none) or at least the least pixels.
inline MergeParams MergeParamsOf(const MergeKeys& keys, std::int64_t canvasPixels) {
    auto share = [&](double tenThousandths) {
        return static_cast<int>(std::min<double>(double(canvasPixels) * tenThousandths * 0.0001, 1 << 30));
    };
    MergeParams p;
    p.loops = keys.loops;
    p.leastPixels = std::max(1, share(keys.minPix));
    p.leastSpace = keys.minSpace == 0 ? 0 : std::max(p.leastPixels, share(keys.minSpace));
    p.largestSpace = keys.maxSpace == 0 ? 0 : std::max(p.leastPixels, share(keys.maxSpace));
    p.lengthLow = keys.lenL, p.lengthHigh = keys.lenH;
    p.edgeLow = keys.edgeL, p.edgeHigh = keys.edgeH;
    p.differenceLow = keys.diffL, p.differenceHigh = keys.diffH;
    return p;
}

}  // namespace canvora::engine2
