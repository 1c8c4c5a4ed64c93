// Section "Mask" (Touch slider): what the region mask phase reads: the focus
// bands and their colours, the border smoothing and the colours a pixel may take.
#pragma once

#include <array>

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"
#include "engine2/mask/ka_mask.h"

namespace canvora::engine2 {

struct MaskKeys {
    using Parts = std::array<int, RegionParts::kMaxParts>;
    int parts;                   // focus bands
    Parts fmax;                  // upper focus of each band (below 1, or with one band: every focus)
    Parts colors, minDiff, merge, protect;
    int twistSmooth;             // smoothing of the region borders (0: none)
    engine::CurveTable validColors;  // counts by the painter's ValidColorsRule (ExpertBase::ReformRegions)
};

namespace mask_rows {
using enum engine::KeyKind;
using enum engine::KeyNeed;
using engine::Into;
using R = MaskKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"Partition", Whole, 1, RegionParts::kMaxParts, 1, Into<&R::parts>, "focus bands, each with its own colours"},
    {"Fmax", Whole, 0, 256, 0, Into<&R::fmax>, "upper focus of the band", PerPart, "Partition"},
    {"Colors", Whole, 2, 32, 2, Into<&R::colors>, "colours of the band", PerPart, "Partition"},
    {"MinDiff", Whole, 0, 441, 0, Into<&R::minDiff>, "least RGB distance between its colours", PerPart, "Partition"},
    {"Merge", Whole, 0, 16, 0, Into<&R::merge>, "border merging passes (0: none)", PerPart, "Partition"},
    {"Protect", Whole, 0, 255, 0, Into<&R::protect>, "colour distance the merging may bridge", PerPart, "Partition"},
    {"TwistSmooth", Whole, 0, 256, 0, Into<&R::twistSmooth>, "smoothing of the region borders (0: none)"},
    {"ValidColors", Curve, Into<&R::validColors>, "colours a pixel may take, by focus (all)", Optional},
};

}  // namespace mask_rows

inline constexpr engine::RecordKeys<MaskKeys> kMaskKeys{"Mask", mask_rows::kRows};

}  // namespace canvora::engine2
