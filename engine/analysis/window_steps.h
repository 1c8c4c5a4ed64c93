// The pieces both tracers find luminance edges with: the levels stretched
// between a picture's 10th and 90th percentile, the means of windows along a
// row or column (from running sums), and the runs of rising window steps
// whose peak marks an edge.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "imaging/scale/fast_divider.h"

namespace canvora::engine {

// The levels map that stretches a histogram's 10th percentile to 0 and its
// 90th to 255 (integer divisions of the total, as the tracers count them).
// False, and map untouched, when the two meet (flat or empty histogram).
inline bool StretchLevels(const std::uint64_t (&bins)[256], std::uint8_t (&map)[256]) {
    std::uint64_t total = 0;
    for (std::uint64_t b : bins) total += b;
    int lo = -1, hi = -1;
    std::uint64_t sum = 0;
    for (int v = 0; v < 256; ++v) {
        sum += bins[v];
        if (lo < 0 && sum >= total / 10) lo = v;
        if (hi < 0 && sum >= total * 9 / 10) hi = v;
    }
    if (hi <= lo) return false;
    for (int v = 0; v < 256; ++v)
        map[v] = static_cast<std::uint8_t>(v < lo ? 0 : v > hi ? 255 : (255 * v - 255 * lo) / (hi - lo));
    return true;
}

// Peak detection along one row or column: window steps in, marks out. A run
// opens on a step that rises above the threshold, moves its start on while
// the steps rise, and closes on the first fall, marking the middle of its
// last rise with the highest step seen.
class StepPeaks {
public:
    // Feeds the step at position p; calls close(middle, top) when a run ends.
    template <typename Close>
    void Feed(int p, int step, int threshold, Close&& close) {
        if (!inside_) {
            if (step > previous_ && step > threshold) {
                inside_ = true;
                start_ = p;
                top_ = step;
            }
        } else if (step > previous_) {
            start_ = p;
            top_ = std::max(top_, step);
        } else if (step < previous_) {
            close((start_ + p - 1) / 2, top_);
            inside_ = false;
        }
        previous_ = step;
    }

private:
    bool inside_ = false;
    int previous_ = 0, start_ = 0, top_ = 0;
};

// Means of windows of a line of bytes from its running sums, windows up to
// `longest` long: every pixel takes two, so each length divides through its
// reciprocal.
class WindowMeans {
public:
    explicit WindowMeans(int longest) : byLength_(static_cast<std::size_t>(std::max(longest, 0)) + 1) {
        for (std::size_t n = 1; n < byLength_.size(); ++n) byLength_[n] = FastDivider(n);
    }
    // Integer mean of values[from..to), to - from at most longest, whose
    // running sums (prefix[i] = sum of values[0..i)) lie stride apart; 0 for
    // an empty window.
    template <typename Sum>
    int operator()(const Sum* prefix, std::size_t stride, int from, int to) const {
        if (to <= from) return 0;
        const auto sum = static_cast<std::uint64_t>(prefix[to * stride] - prefix[from * stride]);
        return static_cast<int>(byLength_[static_cast<std::size_t>(to - from)].Divide(sum));
    }
    // The window step at position p of a line of count values: the mean of
    // the n values from p on less the mean of the n before p, as a magnitude,
    // each window cut at the line's ends.
    template <typename Sum>
    int Step(const Sum* prefix, std::size_t stride, int p, int n, int count) const {
        const int before = (*this)(prefix, stride, std::max(0, p - n), p);
        const int after = (*this)(prefix, stride, p, std::min(count, p + n));
        return std::abs(after - before);
    }

private:
    std::vector<FastDivider> byLength_;
};

// The edge runs along one line of count values (running sums stride apart):
// the window steps of positions 1 .. count - 2, windows lengthAt(p) long, fed
// in order to a fresh run detector that calls close(middle, top) per run.
template <typename Sum, typename Length, typename Close>
void ScanWindowPeaks(const WindowMeans& mean, const Sum* prefix, std::size_t stride, int count, Length&& lengthAt,
                     int threshold, Close&& close) {
    StepPeaks peaks;
    for (int p = 1; p < count - 1; ++p) peaks.Feed(p, mean.Step(prefix, stride, p, lengthAt(p), count), threshold, close);
}

}  // namespace canvora::engine
