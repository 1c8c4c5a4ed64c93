// How a step reports progress, the same in both generations: the way from the
// current percent to the step's target is cut into n equal integer parts
// (rounded toward zero), each added to the percent with a report; Finish
// lands on the target. Expert is a painter base with an int percent and
// int Progress() that declares this template its friend.
#pragma once

namespace canvora::engine {

template <typename Expert>
class ProgressSpan {
public:
    ProgressSpan(Expert& expert, int target, int parts)
        : expert_(expert), target_(target), part_((target - expert.percent) / (parts > 0 ? parts : 1)) {}

    // Adds one part to the percent and reports; false when cancelled.
    bool Advance() {
        expert_.percent += part_;
        return expert_.Progress() != 0;
    }
    // The step's end: the percent is the target (no report).
    void Finish() { expert_.percent = target_; }

private:
    Expert& expert_;
    int target_;
    int part_;
};

}  // namespace canvora::engine
