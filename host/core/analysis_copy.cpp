#include "host/core/analysis_copy.h"

#include <algorithm>
#include <cstdint>

namespace canvora::host {

AnalysisSize AnalysisCopySize(int width, int height) {
    // In 64 bits: a side times 400 overflows an int from 5.4 million on.
    if (width > height) {
        const auto h = static_cast<int>(std::int64_t(height) * kAnalysisLongSide / width);
        return {kAnalysisLongSide, std::max(h, kAnalysisShortestSide)};
    }
    const auto w = static_cast<int>(std::int64_t(width) * kAnalysisLongSide / height);
    return {std::max(w, kAnalysisShortestSide), kAnalysisLongSide};
}

}  // namespace canvora::host
