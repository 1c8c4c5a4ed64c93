// The context's analysis copy (ConstDib): the picture at 400 pixels on its
// longer side, the shorter side in proportion and at least 8, nearest
// neighbour scaled, 24 bits. Every analysis and preview of a context works
// at this size; its GetImageID is the context's picture identifier.
#pragma once

namespace canvora::host {

inline constexpr int kAnalysisLongSide = 400;
inline constexpr int kAnalysisShortestSide = 8;

struct AnalysisSize {
    int width;
    int height;
    bool operator==(const AnalysisSize&) const = default;
};

// The copy's size for a picture of width x height (both above 0): a wider
// picture gets width 400, any other height 400 (a square one 400 x 400).
AnalysisSize AnalysisCopySize(int width, int height);

}  // namespace canvora::host
