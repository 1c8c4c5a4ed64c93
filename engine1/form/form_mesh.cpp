// The form mesh's grid and its cardioid bulge.
#include "engine1/form/form_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/form/cardioid_shape.h"

namespace canvora::engine1 {

namespace {

// v held to lo..hi; a value that is not a number counts as lo.
double Held(double v, double lo, double hi) { return v >= lo ? std::min(v, hi) : lo; }

}  // namespace

FormMesh::FormMesh(PaintContext1* context, double resolution) : context_(context) {
    if (!context || context->canvasWidth < 2 || context->canvasHeight < 2) return;
    width_ = context->canvasWidth;
    height_ = context->canvasHeight;
    imageID_ = context->ImageID;
    // Limited while still a double: a huge resolution must not overflow the
    // truncation.
    const double side = std::sqrt(std::sqrt(double(width_) * double(height_)));
    const auto d = static_cast<std::int64_t>(Held(side * resolution, kLeastCells, kMostCells));
    const std::int64_t w = width_, h = height_;
    std::int64_t nx, ny;
    if (h < w) {
        nx = d;
        ny = std::max<std::int64_t>(kLeastCells, h * d / w);
    } else {
        ny = d;
        nx = std::max<std::int64_t>(kLeastCells, w * d / h);
    }
    // A cell narrower than a pixel would cover no rows or columns at all.
    nx_ = static_cast<int>(std::min(nx, w));
    ny_ = static_cast<int>(std::min(ny, h));
    const std::size_t count = static_cast<std::size_t>(nx_ + 1) * static_cast<std::size_t>(ny_ + 1);
    nodeX_.resize(count);
    nodeY_.resize(count);
    for (int i = 0; i <= ny_; ++i)
        for (int j = 0; j <= nx_; ++j) {
            nodeX_[Index(j, i)] = double(width_ - 1) * j / nx_;
            nodeY_[Index(j, i)] = double(i) * (height_ - 1) / ny_;
        }
    valid_ = true;
}

double FormMesh::SourceX(std::size_t k) const { return Held(nodeX_[k], 0, width_ - 1); }
double FormMesh::SourceY(std::size_t k) const { return Held(nodeY_[k], 0, height_ - 1); }

void FormMesh::CardioidPoint(double* x, double* y) const {
    const engine::CardioidShape shape{amplitude_, centreX_, centreY_, scaleX_, scaleY_, offsetX_, offsetY_};
    shape.Apply(*x, *y, x, y);
}

int FormMesh::Cardioid(double amplitude, double lift, double centre) {
    if (!valid_ || !std::isfinite(amplitude) || !std::isfinite(lift) || !std::isfinite(centre)) return 0;
    const double w1 = width_ - 1, h1 = height_ - 1;
    amplitude_ = amplitude;
    centreX_ = w1 * 0.5;
    centreY_ = h1 * centre;
    scaleX_ = scaleY_ = 1;
    offsetX_ = offsetY_ = 0;
    double p1x = 0, p1y = 0, p2x = w1, p2y = 0, p3x = 0, p3y = h1, p4x = centreX_, p4y = 0;
    CardioidPoint(&p1x, &p1y);
    CardioidPoint(&p2x, &p2y);
    CardioidPoint(&p3x, &p3y);
    CardioidPoint(&p4x, &p4y);
    // A shape folded onto itself (or a lift beyond it) leaves nothing to fit:
    // the bulge is then used as it stands.
    const double spanX = p2x - p1x, spanY = p3y - (p4y - lift);
    const double s = std::min(w1 / spanX, h1 / spanY);
    if (spanX > 0 && spanY > 0 && std::isfinite(s) && s > 0) {
        scaleX_ = scaleY_ = s;
        offsetX_ = centreX_ - s * p4x;
        offsetY_ = -s * p4y;
    }
    for (std::size_t k = 0; k < nodeX_.size(); ++k) {
        double x = nodeX_[k], y = nodeY_[k];
        CardioidPoint(&x, &y);
        nodeX_[k] = Held(x, 0, w1);
        nodeY_[k] = Held(y, 0, h1);
    }
    return 1;
}

}  // namespace canvora::engine1
