/*
 * Builds the node mesh over canvas A and moves its nodes with the focus-point zoom, the shear and
 * the centre zoom. The constructor checks the canvases, sizes the mesh and lays it out uniformly;
 * each deformation then starts from where the last one left the nodes, so their order changes the
 * result. Those moves go through Store, while Reset and PinBorder write in-range values directly.
 */
#include "engine2/form/form_deformer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "imaging/image.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

namespace {

constexpr int kLongSideCells = 100;
constexpr int kShortSideCells = 20;

bool Finite(double v) { return std::isfinite(v); }

}  // namespace

void FormDeformer::MeshSize(int width, int height, int* cellsAcross, int* cellsDown) {
    // 64-bit so that the products with 100 cannot overflow. A 640 x 480 canvas gives 100 x 75
    // cells; 1000 x 100 would give 10 down and is raised to 20.
    const std::int64_t w = std::max(width, 1), h = std::max(height, 1);
    if (h < w) {
        *cellsAcross = kLongSideCells;
        *cellsDown = static_cast<int>(std::max<std::int64_t>(kShortSideCells, h * kLongSideCells / w));
    } else {
        *cellsDown = kLongSideCells;
        *cellsAcross = static_cast<int>(std::max<std::int64_t>(kShortSideCells, w * kLongSideCells / h));
    }
}

FormDeformer::FormDeformer(PaintContext* context) : context_(context) {
    const Image* a = context ? context->canvasA : nullptr;
    const Image* b = context ? context->canvasB : nullptr;
    // Two distinct canvases are needed because Warp reads A while writing B. A side of at least 2
    // keeps W-1 and H-1 above zero.
    if (!a || !b || a == b || !a->valid || !b->valid || a->bitsPerPixel != 24 || b->bitsPerPixel != 24 ||
        a->width != b->width || a->height != b->height || a->width < 2 || a->height < 2)
        support::RaiseFailure(support::kBadParameters);
    width_ = a->width;
    height_ = a->height;
    MeshSize(width_, height_, &gx_, &gy_);
    const int count = (gx_ + 1) * (gy_ + 1);
    storeX_ = std::make_unique<Vmemory>(VMEM_VIRTUAL, static_cast<int>(sizeof(double)), count);
    storeY_ = std::make_unique<Vmemory>(VMEM_VIRTUAL, static_cast<int>(sizeof(double)), count);
    // Borrowed views into the stores, which must outlive them.
    nodeX_ = storeX_->MapAs<double>();
    nodeY_ = storeY_->MapAs<double>();
    Reset();
}

FormDeformer::~FormDeformer() = default;

void FormDeformer::Reset() {
    const double w1 = width_ - 1, h1 = height_ - 1;
    for (int i = 0; i <= gy_; ++i)
        for (int j = 0; j <= gx_; ++j) {
            // Multiplying before dividing makes the last column land exactly on W-1.
            nodeX_[Index(j, i)] = w1 * j / gx_;
            nodeY_[Index(j, i)] = i * h1 / gy_;
        }
}

FormDeformer::Node FormDeformer::At(int column, int row) const {
    // Reading clamps a stray index to the nearest border node, whereas SetNode ignores it.
    column = std::clamp(column, 0, gx_);
    row = std::clamp(row, 0, gy_);
    return {nodeX_[Index(column, row)], nodeY_[Index(column, row)]};
}

void FormDeformer::SetNode(int column, int row, double x, double y) {
    if (column < 0 || column > gx_ || row < 0 || row > gy_) return;
    Store(Index(column, row), x, y);
}

void FormDeformer::Store(std::size_t k, double x, double y) {
    // Tested before clamping, since std::clamp would let a NaN through. One bad coordinate rejects
    // the whole move, so x and y stay a matching pair.
    if (!Finite(x) || !Finite(y)) return;
    nodeX_[k] = std::clamp(x, 0.0, double(width_ - 1));
    nodeY_[k] = std::clamp(y, 0.0, double(height_ - 1));
}

void FormDeformer::PinBorder() {
    const double w1 = width_ - 1, h1 = height_ - 1;
    for (int i = 0; i <= gy_; ++i) {
        // Just the coordinate across the edge is set, so border nodes may still slide along it;
        // corners get both.
        nodeX_[Index(0, i)] = 0;
        nodeX_[Index(gx_, i)] = w1;
    }
    for (int j = 0; j <= gx_; ++j) {
        nodeY_[Index(j, 0)] = 0;
        nodeY_[Index(j, gy_)] = h1;
    }
}

int FormDeformer::Zoom(double zoom) {
    const int count = std::min(context_->focusCount, kMaxFocusPoints);
    if (zoom == 0 || count <= 0 || !Finite(zoom)) return 0;
    const double aw = std::max(context_->analysisWidth, 1), ah = std::max(context_->analysisHeight, 1);
    const double shrink = 1 / zoom - 1;
    // The points in canvas units, and how far each pulls its nodes.
    std::array<double, kMaxFocusPoints> px{}, py{}, pull{};
    for (int p = 0; p < count; ++p) {
        px[p] = context_->focusX[p] * double(width_) / aw;
        py[p] = context_->focusY[p] * double(height_) / ah;
        // The share of the distance that remains: strength 255 at zoom 2 gives 1 + 1 x -0.5 = 0.5,
        // so a node 40 pixels away ends 20 away.
        pull[p] = 1 + (context_->focusStrength[p] + 1) / 256.0 * shrink;
    }
    const double diagonal = std::sqrt(double(width_) * width_ + double(height_) * height_);
    for (std::size_t k = 0; k < NodeCount(); ++k) {
        const double x = nodeX_[k], y = nodeY_[k];
        // Starting from the diagonal leaves a node in place when no point is nearer than that.
        double best = diagonal, nx = x, ny = y;
        for (int p = 0; p < count; ++p) {
            const double d = std::sqrt((x - px[p]) * (x - px[p]) + (y - py[p]) * (y - py[p]));
            if (d < best) {  // the nearest point decides; the earlier one on a tie
                best = d;
                nx = px[p] - pull[p] * (px[p] - x);
                ny = py[p] - pull[p] * (py[p] - y);
            }
        }
        Store(k, nx, ny);
    }
    PinBorder();
    return 1;
}

int FormDeformer::Shear(double power, double length) {
    // Written as a negation so that a NaN power is refused too.
    if (!(power > 0) || !Finite(power) || !Finite(length) || length == 0) return 0;
    const double half = (height_ - 1) / 2.0;
    if (half <= 0) return 0;
    // diagonal x length x (d / half)^power: the same slide as scaling
    // d^power by diagonal x length / half^power, without its overflow.
    const double slide = context_->diagonal * length;
    for (std::size_t k = 0; k < NodeCount(); ++k) {
        const double y = nodeY_[k];
        // The base stays within 0..1 because y is inside the canvas. With half = 50, y = 75 and
        // power 2, the node moves left by a quarter of slide.
        const double x = y >= half ? nodeX_[k] - slide * std::pow((y - half) / half, power)
                                   : nodeX_[k] + slide * std::pow((half - y) / half, power);
        Store(k, x, y);
    }
    return 1;
}

int FormDeformer::CenterZoom(double zoom) {
    if (zoom == 0 || zoom == 1 || !Finite(zoom)) return 0;
    const double cx = width_ / 2.0, cy = height_ / 2.0, f = 1 / zoom;
    // With W = 200 and zoom 2, x = 0 moves to 50, so the output edge samples inside the canvas.
    // Zoom 0.5 would send it to -100, which Store clamps to 0.
    for (std::size_t k = 0; k < NodeCount(); ++k)
        Store(k, (nodeX_[k] - cx) * f + cx, (nodeY_[k] - cy) * f + cy);
    return 1;
}

}  // namespace canvora::engine2
