// Relaxing the form mesh: flattening toward its middle (SmoothP) and
// evening out distorted cells (MaxErr).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine2/form/form_deformer.h"

namespace canvora::engine2 {

namespace {

// Strength table[d x 255 / middle] / 255 (index at most 255) for the distance
// d from the middle index.
double StrengthAt(const std::uint8_t table[256], int distance, int middle) {
    const int index = middle > 0 ? std::min(255, distance * 255 / middle) : (distance > 0 ? 255 : 0);
    return table[index] / 255.0;
}

// Pulls values[0..last] (stride apart) toward the middle index m, each toward
// its already updated neighbour on the side of the middle, by
// max(line strength, strength at its own distance).
void PullTowardMiddle(double* values, std::size_t stride, int last, int middle, double lineStrength,
                      const std::uint8_t table[256]) {
    auto at = [&](int i) -> double& { return values[static_cast<std::size_t>(i) * stride]; };
    for (int i = middle - 1; i >= 0; --i)
        at(i) += std::max(lineStrength, StrengthAt(table, middle - i, middle)) * (at(i + 1) - at(i));
    for (int i = middle + 1; i <= last; ++i)
        at(i) += std::max(lineStrength, StrengthAt(table, i - middle, middle)) * (at(i - 1) - at(i));
}

}  // namespace

int FormDeformer::SmoothP(const std::uint8_t table[256]) {
    if (!table) return 0;
    const int b = gx_ / 2, c = gy_ / 2;
    const std::size_t columns = static_cast<std::size_t>(gx_) + 1;
    for (int i = 0; i <= gy_; ++i)
        PullTowardMiddle(nodeY_ + Index(0, i), 1, gx_, b, StrengthAt(table, std::abs(i - c), c), table);
    for (int j = 0; j <= gx_; ++j)
        PullTowardMiddle(nodeX_ + Index(j, 0), columns, gy_, c, StrengthAt(table, std::abs(j - b), b), table);
    return 1;
}

int FormDeformer::MaxErr(double limit) {
    if (!(limit > 0) || gx_ < 2 || gy_ < 2) return 0;
    const double cw = double(width_) / gx_, ch = double(height_) / gy_;
    const double threshold = 2 * limit * (cw + ch);

    // The nodes under the automatic focus points stay where they are.
    std::vector<std::uint8_t> fixed(NodeCount(), 0);
    const int points = std::min(context_->focusCount, kMaxFocusPoints);
    const std::int64_t aw = std::max(context_->analysisWidth, 1), ah = std::max(context_->analysisHeight, 1);
    for (int p = 0; p < points; ++p) {
        const std::int64_t column = std::clamp<std::int64_t>(gx_ * std::int64_t{context_->focusX[p]} / aw, 0, gx_);
        const std::int64_t row = std::clamp<std::int64_t>(gy_ * std::int64_t{context_->focusY[p]} / ah, 0, gy_);
        fixed[Index(static_cast<int>(column), static_cast<int>(row))] = 1;
    }

    std::vector<double> x(NodeCount()), y(NodeCount());
    const int sweeps = std::max(gx_, gy_);
    for (int sweep = 0; sweep < sweeps; ++sweep) {
        std::copy(nodeX_, nodeX_ + NodeCount(), x.begin());
        std::copy(nodeY_, nodeY_ + NodeCount(), y.begin());
        bool innerMoved = false;
        for (int i = 1; i < gy_; ++i)
            for (int j = 1; j < gx_; ++j) {
                const std::size_t k = Index(j, i);
                if (fixed[k]) continue;
                const std::size_t left = k - 1, right = k + 1, next = Index(j, i + 1), previous = Index(j, i - 1);
                const double err = std::abs(cw - (x[right] - x[k])) + std::abs(ch - (y[next] - y[k])) +
                                   std::abs(cw - (x[k] - x[left])) + std::abs(ch - (y[k] - y[previous]));
                if (!(err > threshold)) continue;
                Store(k, (x[k] + (x[left] + x[right] + x[previous] + x[next]) / 4) / 2,
                      (y[k] + (y[left] + y[right] + y[previous] + y[next]) / 4) / 2);
                const bool moved = nodeX_[k] != x[k] || nodeY_[k] != y[k];
                if (moved && j >= 2 && j <= gx_ - 2 && i >= 2 && i <= gy_ - 2) innerMoved = true;
            }
        if (!innerMoved) break;
        // The border nodes slide along their edges with their neighbours.
        for (int i = 0; i <= gy_; ++i) {
            nodeY_[Index(0, i)] = nodeY_[Index(1, i)];
            nodeY_[Index(gx_, i)] = nodeY_[Index(gx_ - 1, i)];
        }
        for (int j = 0; j <= gx_; ++j) {
            nodeX_[Index(j, 0)] = nodeX_[Index(j, 1)];
            nodeX_[Index(j, gy_)] = nodeX_[Index(j, gy_ - 1)];
        }
    }
    return 1;
}

}  // namespace canvora::engine2
