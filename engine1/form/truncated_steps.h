// d x s / n truncated toward zero for s = 0, 1, 2, ... (n above 0), by
// adding rather than dividing: the magnitude's quotient and remainder step
// on, the sign applied after. The form warps step along every row of a cell.
#pragma once

#include <cstdint>

namespace canvora::engine1 {

class TruncatedSteps {
public:
    TruncatedSteps(std::int64_t d, std::int64_t n)
        : negative_(d < 0), n_(n), whole_((d < 0 ? -d : d) / n), part_((d < 0 ? -d : d) % n) {}
    std::int64_t Value() const { return negative_ ? -quotient_ : quotient_; }
    void Next() {
        quotient_ += whole_;
        remainder_ += part_;
        if (remainder_ >= n_) {
            remainder_ -= n_;
            ++quotient_;
        }
    }

private:
    bool negative_;
    std::int64_t n_, whole_, part_;
    std::int64_t quotient_ = 0, remainder_ = 0;
};

}  // namespace canvora::engine1
