// Resampling the analysis maps and the canvas through the form mesh.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "engine2/analysis/abstract.h"
#include "engine/form/bilinear_pixel.h"
#include "engine/planes/image_plane.h"
#include "engine2/form/form_deformer.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {

using engine::BlendPixel;
using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// Where each pixel of a target picture reads in the canvas, in 1/256 pixel,
// one target row at a time. The nodes are truncated to whole pixels first;
// target pixel (X, Y) lies in mesh cell (X gx 256 / W', Y gy 256 / H') and
// is interpolated bilinearly, along the mesh rows first, each step
// truncating toward zero. Positions lie between the nodes around them, so
// within the canvas.
class MeshPositions {
public:
    // The nodes lie on a canvas of canvasWidth x canvasHeight.
    MeshPositions(const double* nodeX, const double* nodeY, int gx, int gy, int canvasWidth, int canvasHeight,
                  int targetWidth, int targetHeight)
        : gx_(gx),
          gy_(gy),
          height_(targetHeight),
          nodeX_(Truncated(nodeX, gx, gy, canvasWidth - 1)),
          nodeY_(Truncated(nodeY, gx, gy, canvasHeight - 1)) {
        const std::size_t w = static_cast<std::size_t>(targetWidth);
        column_.resize(w);
        fraction_.resize(w);
        for (std::size_t x = 0; x < w; ++x) {
            const std::int64_t cell = static_cast<std::int64_t>(x) * gx * 256 / targetWidth;
            column_[x] = static_cast<int>(cell / 256);
            fraction_[x] = static_cast<int>(cell % 256);
        }
        for (auto* line : {&lineX_[0], &lineX_[1], &lineY_[0], &lineY_[1], &x_, &y_}) line->resize(w);
    }

    // Fills X() and Y() for target row y.
    void Row(int y) {
        const std::int64_t cell = static_cast<std::int64_t>(y) * gy_ * 256 / height_;
        const int row = static_cast<int>(cell / 256);
        const std::int64_t fy = cell % 256;
        if (row != lineRow_) {
            if (row == lineRow_ + 1) {
                std::swap(lineX_[0], lineX_[1]);
                std::swap(lineY_[0], lineY_[1]);
            } else {
                AlongMeshRow(row, 0);
            }
            AlongMeshRow(row + 1, 1);
            lineRow_ = row;
        }
        const std::int64_t *x0 = lineX_[0].data(), *x1 = lineX_[1].data();
        const std::int64_t *y0 = lineY_[0].data(), *y1 = lineY_[1].data();
        std::int64_t *outX = x_.data(), *outY = y_.data();
        const std::size_t w = x_.size();
        for (std::size_t x = 0; x < w; ++x) {
            outX[x] = x0[x] + (x1[x] - x0[x]) * fy / 256;
            outY[x] = y0[x] + (y1[x] - y0[x]) * fy / 256;
        }
    }
    const std::int64_t* X() const { return x_.data(); }
    const std::int64_t* Y() const { return y_.data(); }

private:
    // Whole pixels in 1/256, held to 0..last (the mesh keeps its nodes there;
    // this only makes the warps' bounds independent of that).
    static std::vector<std::int64_t> Truncated(const double* nodes, int gx, int gy, int last) {
        std::vector<std::int64_t> out(static_cast<std::size_t>(gx + 1) * static_cast<std::size_t>(gy + 1));
        for (std::size_t k = 0; k < out.size(); ++k)
            out[k] = static_cast<std::int64_t>(std::clamp(nodes[k], 0.0, double(last))) * 256;
        return out;
    }

    // The nodes of mesh row `row` interpolated at every target column, into slot.
    void AlongMeshRow(int row, int slot) {
        const std::int64_t* nx = nodeX_.data() + static_cast<std::size_t>(row) * (gx_ + 1);
        const std::int64_t* ny = nodeY_.data() + static_cast<std::size_t>(row) * (gx_ + 1);
        std::int64_t *outX = lineX_[slot].data(), *outY = lineY_[slot].data();
        for (std::size_t x = 0; x < column_.size(); ++x) {
            const int c = column_[x];
            const std::int64_t f = fraction_[x];
            outX[x] = nx[c] + (nx[c + 1] - nx[c]) * f / 256;
            outY[x] = ny[c] + (ny[c + 1] - ny[c]) * f / 256;
        }
    }

    int gx_, gy_, height_;
    std::vector<std::int64_t> nodeX_, nodeY_;
    std::vector<int> column_, fraction_;
    std::vector<std::int64_t> lineX_[2], lineY_[2];
    int lineRow_ = -2;
    std::vector<std::int64_t> x_, y_;
};

bool IsPlane(const ImagePlane& plane, int width, int height, int bytesPerPixel) {
    return plane && plane.width == width && plane.height == height && plane.bytesPerPixel == bytesPerPixel;
}

// The bytes of an 8-bit map, packed row after row.
std::vector<std::uint8_t> PackedCopy(const ImagePlane& map) {
    const std::size_t w = static_cast<std::size_t>(map.width);
    std::vector<std::uint8_t> out(w * static_cast<std::size_t>(map.height));
    for (int y = 0; y < map.height; ++y) std::memcpy(out.data() + w * static_cast<std::size_t>(y), map.Row(y), w);
    return out;
}

}  // namespace

int FormDeformer::WarpAnalysis() {
    Abstract* abstract = context_->abstract;
    if (!abstract) return 1;  // no analysis: nothing to bend
    const int aw = abstract->Width(), ah = abstract->Height();
    const ImagePlane analysis = PlaneOf(abstract->AnalysisImage());
    const ImagePlane working = PlaneOf(abstract->WorkingCopy());
    const ImagePlane focus = PlaneOf(abstract->FocusMap());
    const ImagePlane edge = PlaneOf(abstract->EdgeMap());
    if (!IsPlane(analysis, aw, ah, 3) || !IsPlane(working, aw, ah, 3) || !IsPlane(focus, aw, ah, 1) ||
        !IsPlane(edge, aw, ah, 1))
        support::RaiseFailure(support::kBadParameters);

    const std::vector<std::uint8_t> focusCopy = PackedCopy(focus), edgeCopy = PackedCopy(edge);
    if (!IMAGE_CopyRect(abstract->WorkingCopy(), abstract->AnalysisImage(), nullptr, nullptr))
        support::RaiseFailure(support::kUnknownFailure);
    MeshPositions mesh(nodeX_, nodeY_, gx_, gy_, width_, height_, aw, ah);
    const std::int64_t w = width_, h = height_;
    for (int y = 0; y < ah; ++y) {
        mesh.Row(y);
        const std::int64_t *px = mesh.X(), *py = mesh.Y();
        std::uint8_t* toPixel = analysis.Row(y);
        std::uint8_t* toFocus = focus.Row(y);
        std::uint8_t* toEdge = edge.Row(y);
        for (int x = 0; x < aw; ++x) {
            const std::int64_t sx = std::clamp<std::int64_t>(px[x] * aw / w / 256, 0, aw - 1);
            const std::int64_t sy = std::clamp<std::int64_t>(py[x] * ah / h / 256, 0, ah - 1);
            const std::uint8_t* from = working.Row(static_cast<int>(sy)) + 3 * sx;
            toPixel[3 * x] = from[0];
            toPixel[3 * x + 1] = from[1];
            toPixel[3 * x + 2] = from[2];
            const std::size_t k = static_cast<std::size_t>(sy * aw + sx);
            toFocus[x] = focusCopy[k];
            toEdge[x] = edgeCopy[k];
        }
        if (context_->Cancelled()) return 0;
    }
    return 1;
}

int FormDeformer::Warp() {
    const ImagePlane from = PlaneOf(context_->canvasA);
    const ImagePlane to = PlaneOf(context_->canvasB);
    if (!IsPlane(from, width_, height_, 3) || !IsPlane(to, width_, height_, 3))
        support::RaiseFailure(support::kBadParameters);
    MeshPositions mesh(nodeX_, nodeY_, gx_, gy_, width_, height_, width_, height_);
    const int width = width_;
    const std::int64_t lastX = width_ - 2, lastY = height_ - 2;
    for (int y = 0; y < height_; ++y) {
        mesh.Row(y);
        const std::int64_t *px = mesh.X(), *py = mesh.Y();
        std::uint8_t* out = to.Row(y);
        const std::uint8_t* bits = from.bits;
        const std::int64_t rowBytes = from.rowBytes;
        for (int x = 0; x < width; ++x, out += 3) {
            // Positions are never negative (see MeshPositions), so the
            // fractions are the low bytes. Row sy + 1 is always inside, and
            // a fraction of 0 leaves a value as it is, so both rows are
            // blended without a branch.
            const std::int64_t sx = std::min(px[x] >> 8, lastX), sy = std::min(py[x] >> 8, lastY);
            const int ax = static_cast<int>(px[x] & 255), ay = static_cast<int>(py[x] & 255);
            const std::uint8_t* p = bits + sy * rowBytes + 3 * sx;
            BlendPixel(p, p + rowBytes, ax, ay, out, x + 1 < width);
        }
        if (context_->Cancelled()) return 0;
    }
    return 1;
}

int FormDeformer::Apply() { return WarpAnalysis() && Warp() ? 1 : 0; }

}  // namespace canvora::engine2
