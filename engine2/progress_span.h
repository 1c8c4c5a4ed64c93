// How a phase reports progress: the way from the current percent to the
// phase's target is cut into n equal integer parts (rounded toward zero),
// each added to the percent with a report; Finish lands on the target.
#pragma once

#include "engine2/expert_base.h"

namespace canvora::engine2 {

class ProgressSpan {
public:
    ProgressSpan(ExpertBase& expert, int target, int parts)
        : expert_(expert), target_(target), part_((target - expert.percent) / (parts > 0 ? parts : 1)) {}

    // Adds one part to the percent and reports; false when cancelled.
    bool Advance() {
        expert_.percent += part_;
        return expert_.Progress() != 0;
    }
    // The phase's end: the percent is the target (no report).
    void Finish() { expert_.percent = target_; }

private:
    ExpertBase& expert_;
    int target_;
    int part_;
};

}  // namespace canvora::engine2
