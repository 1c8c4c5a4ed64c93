/*
 * Gathers the key tables of the phases and strokes into one list, which is handed out as a
 * read-only view.
 */
#include "engine2/profile_keys.h"

#include "engine2/phases/analysis_keys.h"
#include "engine2/phases/color_keys.h"
#include "engine2/phases/detail_keys.h"
#include "engine2/phases/filter_keys.h"
#include "engine2/phases/form_keys.h"
#include "engine2/phases/material_keys.h"
#include "engine2/strokes/brush_keys.h"
#include "engine2/strokes/mask_keys.h"
#include "engine2/strokes/shading_keys.h"

namespace canvora::engine2 {

std::span<const engine::SectionKeys* const> EngineTables() {
    // Static storage keeps the returned span valid after the call. A section can occur twice:
    // "Low" has a focus plane table and a filter table.
    static constexpr const engine::SectionKeys* kTables[] = {
        &kAbstractKeys, &kFormKeys,       &kFocusPlaneKeys, &kFilterKeys,    &kColorKeys,      &kGroundCurveKeys,
        &kGradateKeys,  &kDetailKeys,     &kMaterialKeys,   &kMaskKeys,      &kBrushKeys,      &kBrushCurveKeys,
        &kShadingKeys,
    };
    return kTables;
}

}  // namespace canvora::engine2
