/*
 * Finds the nearest centre of a colour by measuring only the centres that can win in the colour's
 * box. The constructor tabulates, per channel and box level, how near and how far each centre can
 * be. A query maps its colour to a box, fills that box's candidate list from the tables on first
 * use, and scans the list in centre order. Queries therefore change the object, and threads
 * sharing one need a lock.
 */
#include "engine/palette/centre_boxes.h"

#include <algorithm>
#include <climits>

#include "engine/palette/clustering.h"

namespace canvora::engine {
namespace {

// Nearest and farthest squared distance of value v to the levels lo..hi of one channel.
template <typename Span>
Span SpanOf(int v, int lo, int hi) {
    // For v = 10 and levels 16..23, below is -6 and above is 13, giving 36 and 169. A v inside the
    // levels has nearest 0.
    const int below = v - lo, above = hi - v;
    const int outside = below < 0 ? -below : above < 0 ? -above : 0;
    const int far = std::max(below < 0 ? -below : below, above < 0 ? -above : above);
    return {static_cast<unsigned>(outside * outside), static_cast<unsigned>(far * far)};
}

}  // namespace

CentreBoxes::CentreBoxes(const Clustering& clustering) {
    // Leaves count_ at 0, which NearestValid and Among test before they touch the empty tables.
    if (clustering.Dimension() != 3 || clustering.CentreCount() < 1) return;
    count_ = clustering.CentreCount();
    for (int j = 0; j < count_; ++j) {
        const std::uint8_t* c = clustering.Centre(j);
        channel0_.push_back(c[0]);
        channel1_.push_back(c[1]);
        channel2_.push_back(c[2]);
        radius_.push_back(static_cast<unsigned>(clustering.Radius(j)));
    }
    boxes_.resize(std::size_t{kSide} * kSide * kSide);
    constexpr int kLast = (1 << kBoxBits) - 1;
    const std::vector<int>* channels[3] = {&channel0_, &channel1_, &channel2_};
    for (int c = 0; c < 3; ++c) {
        spans_[c].resize(std::size_t{kSide} * count_);
        for (int level = 0; level < kSide; ++level) {
            const int lo = level << kBoxBits;
            for (int j = 0; j < count_; ++j)
                spans_[c][static_cast<std::size_t>(level) * count_ + j] = SpanOf<Span>((*channels[c])[j], lo, lo + kLast);
        }
    }
}

int CentreBoxes::NearestValid(const std::uint8_t colour[3], int allowed) {
    if (count_ == 0) return 0;
    // allowed counts in 256ths of the centres: with 20 centres, 128 admits the first 10, and 5
    // comes to 0 and is raised to 1. The product is taken in 64 bits so that it cannot overflow.
    const std::int64_t n = std::clamp<std::int64_t>(std::int64_t{allowed} * count_ / 256, 1, count_);
    return Among(colour, static_cast<int>(n));
}

const CentreBoxes::Range& CentreBoxes::Box(const std::uint8_t colour[3]) {
    const int b0 = colour[0] >> kBoxBits, b1 = colour[1] >> kBoxBits, b2 = colour[2] >> kBoxBits;
    Range& range = boxes_[(static_cast<std::size_t>(b0) * kSide + b1) * kSide + b2];
    if (range.count == 0) Make(range, b0, b1, b2);
    return range;
}

void CentreBoxes::Make(Range& range, int b0, int b1, int b2) {
    // Kept as an index, not a pointer, because candidates_ may move as later boxes are added.
    range.start = static_cast<std::uint32_t>(candidates_.size());
    const Span* span0 = spans_[0].data() + std::size_t{static_cast<unsigned>(b0)} * count_;
    const Span* span1 = spans_[1].data() + std::size_t{static_cast<unsigned>(b1)} * count_;
    const Span* span2 = spans_[2].data() + std::size_t{static_cast<unsigned>(b2)} * count_;
    unsigned closestFarthest = UINT_MAX;  // the least farthest distance of the centres kept so far
    for (int j = 0; j < count_; ++j) {
        const Span s0 = span0[j], s1 = span1[j], s2 = span2[j];
        // Squared distance is a sum over the channels, so the box's extremes are the sums of the
        // channel extremes.
        const unsigned nearest = s0.nearest + s1.nearest + s2.nearest;
        const unsigned farthest = s0.farthest + s1.farthest + s2.farthest;
        // An earlier centre is as near or nearer to every colour of the box.
        if (nearest >= closestFarthest) continue;
        candidates_.push_back(static_cast<std::uint8_t>(j));
        // Centre 0 always passes, since no distance reaches UINT_MAX, so a made box is never
        // mistaken for an unmade one.
        closestFarthest = std::min(closestFarthest, farthest);
    }
    range.count = static_cast<std::uint32_t>(candidates_.size()) - range.start;
}

int CentreBoxes::Among(const std::uint8_t colour[3], int limit) {
    if (count_ == 0) return 0;
    const Range& range = Box(colour);
    // Taken only after Box, which may have grown candidates_ and moved its storage.
    const std::uint8_t* candidate = candidates_.data() + range.start;
    const int v0 = colour[0], v1 = colour[1], v2 = colour[2];
    int best = 0;
    unsigned bestDistance = UINT_MAX;
    for (std::uint32_t i = 0; i < range.count; ++i) {
        const int j = candidate[i];
        // Candidates ascend, so the rest are past the limit too. A centre is dropped only because
        // of an earlier one, so the list also holds for a shortened search.
        if (j >= limit) break;
        const int d0 = v0 - channel0_[j], d1 = v1 - channel1_[j], d2 = v2 - channel2_[j];
        const auto d = static_cast<unsigned>(d0 * d0 + d1 * d1 + d2 * d2);
        // Strictly nearer: on a tie the earlier centre stays, which is what lets Make drop centres
        // that could at best tie.
        if (d < bestDistance) {
            best = j;
            bestDistance = d;
            if (d <= radius_[j]) break;
        }
    }
    return best;
}

}  // namespace canvora::engine
