// The tables each of ExpertBase's phases reads, for the programs of painters
// (step_program.h). StrokeExpert adds its own phases (stroke_expert.h).
#pragma once

#include <vector>

#include "engine/profile/program_reads.h"
#include "engine2/expert_base.h"
#include "engine2/phases/analysis_keys.h"
#include "engine2/phases/color_keys.h"
#include "engine2/phases/detail_keys.h"
#include "engine2/phases/filter_keys.h"
#include "engine2/phases/form_keys.h"
#include "engine2/phases/material_keys.h"

namespace canvora::engine2 {

template <typename Painter>
std::vector<engine::PhaseReads<Painter>> EnginePhaseReads(const ExpertBase*) {
    return {
        {&ExpertBase::Abstract, {&kAbstractKeys}},
        {&ExpertBase::Form, {&kFormKeys}},
        {&ExpertBase::Filter, {&kFocusPlaneKeys, &kFilterKeys}},
        {&ExpertBase::Color, {&kColorKeys, &kGroundCurveKeys, &kGradateKeys}},
        {&ExpertBase::Detail, {&kDetailKeys}},
        {&ExpertBase::Material, {&kMaterialKeys}},
    };
}

}  // namespace canvora::engine2
