// The form mesh pulled toward the focus points, relaxed, and the points moved
// to where they show in the warped picture.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine1/form/form_mesh.h"

namespace canvora::engine1 {

namespace {
constexpr int kMostRelaxPasses = 1000;
}  // namespace

int FormMesh::FocusZoom(double zoom, double maxError, FocusPoints* points) {
    if (!valid_ || zoom == 0 || !std::isfinite(zoom) || !points || points->count <= 0) return 0;
    const int count = std::min(points->count, FocusPoints::kCapacity);
    const double cw = double(width_) / nx_, ch = double(height_) / ny_;
    const double diagonal = std::sqrt(double(width_) * width_ + double(height_) * height_);
    const double w1 = width_ - 1, h1 = height_ - 1;

    // Each inner node takes the pull of its nearest point (the first of
    // equally near ones).
    for (int i = 1; i <= ny_ - 2; ++i)
        for (int j = 1; j <= nx_ - 2; ++j) {
            const double e = j * cw + cw / 2, d = i * ch + ch / 2;
            double best = diagonal;
            for (int p = 0; p < count; ++p) {
                const double px = points->x[p], py = points->y[p];
                const double distance = std::hypot(px - e, py - d);
                if (distance >= best) continue;
                best = distance;
                // In floating point: every level below 255 must pull its share.
                const double l = 1 + points->level[p] / 255.0 * (1 / zoom - 1);
                const std::size_t k = Index(j, i);
                nodeX_[k] = std::clamp(px - l * (px - e), 0.0, w1);
                nodeY_[k] = std::clamp(py - l * (py - d), 0.0, h1);
            }
        }
    if (maxError > 0) Relax(maxError, cw, ch);

    // Where each point now shows: the regular place of the node (rows and
    // columns short of the last) whose source is nearest to it.
    for (int p = 0; p < count; ++p) {
        double best = std::numeric_limits<double>::infinity();
        int bestJ = 0, bestI = 0;
        for (int i = 0; i < ny_; ++i)
            for (int j = 0; j < nx_; ++j) {
                const std::size_t k = Index(j, i);
                const double distance = std::hypot(nodeX_[k] - points->x[p], nodeY_[k] - points->y[p]);
                if (distance < best) best = distance, bestJ = j, bestI = i;
            }
        points->x[p] = static_cast<int>(std::int64_t{bestJ} * (width_ - 1) / nx_ + static_cast<int>(cw / 2));
        points->y[p] = static_cast<int>(std::int64_t{bestI} * (height_ - 1) / ny_ + static_cast<int>(ch / 2));
    }
    return 1;
}

// Averages the inner nodes with their neighbours until no cell is folded and
// the mean squared cell error is below (maxError x the smaller cell side)^2.
void FormMesh::Relax(double maxError, double cw, double ch) {
    const double threshold = std::pow(maxError * std::min(cw, ch), 2);
    const double inner = std::max(1, (nx_ - 2) * (ny_ - 2));
    std::vector<double> oldX, oldY;
    for (int pass = 0; pass < kMostRelaxPasses; ++pass) {
        oldX = nodeX_;
        oldY = nodeY_;
        bool folded = false;
        double error = 0;
        for (int i = 1; i <= ny_ - 2; ++i)
            for (int j = 1; j <= nx_ - 2; ++j) {
                const std::size_t k = Index(j, i), right = Index(j + 1, i), left = Index(j - 1, i);
                const std::size_t next = Index(j, i + 1), before = Index(j, i - 1);
                nodeX_[k] = (oldX[k] + (oldX[left] + oldX[right] + oldX[before] + oldX[next]) / 4) / 2;
                nodeY_[k] = (oldY[k] + (oldY[left] + oldY[right] + oldY[before] + oldY[next]) / 4) / 2;
                if (oldX[right] <= oldX[k] || oldY[next] <= oldY[k]) folded = true;
                error += std::pow(cw - (oldX[right] - oldX[k]), 2) + std::pow(ch - (oldY[next] - oldY[k]), 2);
            }
        if (!folded && error / inner < threshold) return;
    }
}

}  // namespace canvora::engine1
