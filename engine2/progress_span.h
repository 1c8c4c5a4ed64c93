// How a phase reports progress: the way from the current percent to the
// phase's target is cut into equal integer parts, with a report after each.
#pragma once

#include "engine2/expert_base.h"

namespace canvora::engine2 {

class ProgressSpan {
public:
    ProgressSpan(ExpertBase& expert, int target, int parts)
        : expert_(expert), start_(expert.percent), target_(target), parts_(parts > 0 ? parts : 1) {}

    // Moves to the end of the next part and reports; false when cancelled.
    bool Advance() {
        if (done_ < parts_) ++done_;
        expert_.percent = start_ + (target_ - start_) * done_ / parts_;
        return expert_.Progress() != 0;
    }

private:
    ExpertBase& expert_;
    int start_;
    int target_;
    int parts_;
    int done_ = 0;
};

}  // namespace canvora::engine2
