// Redrawing the canvas and the two planes through the form mesh, cell by
// cell: each cell's target rectangle takes its source positions from the
// four corner nodes, interpolated down the left and right edges and then
// along each row, one step per pixel.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/form/bilinear_pixel.h"
#include "engine/planes/image_plane.h"
#include "engine1/form/form_mesh.h"
#include "engine1/form/truncated_steps.h"

namespace canvora::engine1 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

// The depth is compared as well as the size, because the row loops below step by a fixed 3 or 1
// bytes per pixel.
bool Fits(const ImagePlane& plane, int width, int height, int bytesPerPixel) {
    return plane && plane.width == width && plane.height == height && plane.bytesPerPixel == bytesPerPixel;
}

// The target rectangle of cell (j, i): columns x0..x1 - 1, rows y0..y1 - 1.
struct CellRect {
    int x0, x1, y0, y1;
};
// Neighbouring cells compute their shared border by the same formula, so the rectangles cover the
// canvas without gaps or overlaps. With width 25 and 10 cells, cell 0 takes columns 0..1 and cell
// 1 columns 2..4. The products are 64-bit so that they cannot overflow.
CellRect RectOf(int j, int i, int nx, int ny, int width, int height) {
    const std::int64_t w = width, h = height;
    return {static_cast<int>(j * w / nx), static_cast<int>((j + 1) * w / nx), static_cast<int>(i * h / ny),
            static_cast<int>((i + 1) * h / ny)};
}

}  // namespace

// Works backwards, from each target pixel to its source position, so every pixel is written
// exactly once however the nodes have moved.
int FormMesh::WarpCanvas(Image* canvas, Image* work) {
    if (!valid_) return 0;
    const ImagePlane to = PlaneOf(canvas), from = PlaneOf(work);
    if (!Fits(to, width_, height_, 3) || !Fits(from, width_, height_, 3) || to.bits == from.bits) return 0;
    // The whole picture is copied before the first cell is drawn, since a node may point at rows
    // that are already redrawn.
    for (int y = 0; y < height_; ++y) std::memcpy(from.Row(y), to.Row(y), static_cast<std::size_t>(width_) * 3);

    const double w1 = width_ - 1, h1 = height_ - 1;
    // The blend starts at pixel p and also takes the row below, so its start stays one short of
    // the last column and row.
    const int lastX = width_ - 2, lastY = height_ - 2;
    for (int i = 0; i < ny_; ++i) {
        for (int j = 0; j < nx_; ++j) {
            const CellRect r = RectOf(j, i, nx_, ny_, width_, height_);
            const std::size_t a = Index(j, i), b = Index(j + 1, i), c = Index(j, i + 1), d = Index(j + 1, i + 1);
            const double rows = r.y1 - r.y0, columns = r.x1 - r.x0;
            for (int y = r.y0; y < r.y1; ++y) {
                // t starts at 0 and stays below 1: four rows give 0, 0.25, 0.5 and 0.75. The
                // bottom nodes' own row is the first of the cell beneath.
                const double t = (y - r.y0) / rows;
                const double leftX = SourceX(a) + (SourceX(c) - SourceX(a)) * t;
                const double leftY = SourceY(a) + (SourceY(c) - SourceY(a)) * t;
                const double rightX = SourceX(b) + (SourceX(d) - SourceX(b)) * t;
                const double rightY = SourceY(b) + (SourceY(d) - SourceY(b)) * t;
                // Negative where the mesh is folded; the cell is then drawn mirrored.
                const double stepX = (rightX - leftX) / columns, stepY = (rightY - leftY) / columns;
                std::uint8_t* out = to.Row(y) + std::int64_t{r.x0} * 3;
                for (int x = r.x0; x < r.x1; ++x, out += 3) {
                    const int s = x - r.x0;
                    // Both ends lie within the canvas, so every point between does.
                    const double sx = std::clamp(leftX + stepX * s, 0.0, w1);
                    const double sy = std::clamp(leftY + stepY * s, 0.0, h1);
                    // Not negative: the truncations are the floors.
                    const int wholeX = static_cast<int>(sx), wholeY = static_cast<int>(sy);
                    const int xi = std::min(wholeX, lastX), yi = std::min(wholeY, lastY);
                    // The fraction in 256ths, 0..255: sx = 10.75 gives 192.
                    const int fx = static_cast<int>((sx - wholeX) * 256);
                    const int fy = static_cast<int>((sy - wholeY) * 256);
                    const std::uint8_t* p = from.Row(yi) + std::int64_t{xi} * 3;
                    engine::BlendPixel(p, p + from.rowBytes, fx, fy, out, false);
                }
            }
        }
        // On a cancel, work still holds the complete unwarped picture.
        if (context_->Cancelled()) return 0;
    }
    return 1;
}

// Packing both planes into one image lets a single source position serve both, so a pixel's two
// values stay together.
int FormMesh::WarpPlanes(Image* a, Image* b, Image* work) {
    if (!valid_) return 0;
    const ImagePlane planeA = PlaneOf(a), planeB = PlaneOf(b), packed = PlaneOf(work);
    if (!Fits(planeA, width_, height_, 1) || !Fits(planeB, width_, height_, 1) || !Fits(packed, width_, height_, 3) ||
        planeA.bits == planeB.bits)
        return 0;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t *fromA = planeA.Row(y), *fromB = planeB.Row(y);
        std::uint8_t* to = packed.Row(y);
        for (int x = 0; x < width_; ++x) {
            // The third byte of each packed pixel is left as it was and is not read back.
            to[3 * x] = fromA[x];
            to[3 * x + 1] = fromB[x];
        }
    }

    const std::int64_t lastX = width_ - 1, lastY = height_ - 1;
    auto whole = [](double v) { return static_cast<std::int64_t>(v); };
    for (int i = 0; i < ny_; ++i) {
        for (int j = 0; j < nx_; ++j) {
            const CellRect r = RectOf(j, i, nx_, ny_, width_, height_);
            const std::size_t ka = Index(j, i), kb = Index(j + 1, i), kc = Index(j, i + 1), kd = Index(j + 1, i + 1);
            // The corners are truncated before interpolating, so everything after this runs in
            // whole numbers.
            const std::int64_t ax = whole(SourceX(ka)), ay = whole(SourceY(ka)), bx = whole(SourceX(kb)),
                               by = whole(SourceY(kb)), cx = whole(SourceX(kc)), cy = whole(SourceY(kc)),
                               dx = whole(SourceX(kd)), dy = whole(SourceY(kd));
            // The constructor limits the cell counts to the pixel counts, so both divisors are at
            // least 1.
            const std::int64_t rows = r.y1 - r.y0, columns = r.x1 - r.x0;
            if (columns <= 0) continue;
            for (int y = r.y0; y < r.y1; ++y) {
                const std::int64_t t = y - r.y0;
                // Multiplied before dividing, to keep the fraction until the end: from 10 to 17
                // over 4 rows, t = 3 gives 10 + 21 / 4 = 15.
                const std::int64_t leftX = ax + (cx - ax) * t / rows, leftY = ay + (cy - ay) * t / rows;
                const std::int64_t rightX = bx + (dx - bx) * t / rows, rightY = by + (dy - by) * t / rows;
                std::uint8_t *toA = planeA.Row(y), *toB = planeB.Row(y);
                // Started afresh on each row, as the row's two ends change; both then advance
                // together with x.
                TruncatedSteps stepX(rightX - leftX, columns), stepY(rightY - leftY, columns);
                for (int x = r.x0; x < r.x1; ++x, stepX.Next(), stepY.Next()) {
                    const std::int64_t sx = std::min(leftX + stepX.Value(), lastX);
                    const std::int64_t sy = std::min(leftY + stepY.Value(), lastY);
                    const std::uint8_t* p = packed.Row(static_cast<int>(sy)) + sx * 3;
                    // Bytes are copied, never mixed, so no value appears that the plane did not
                    // already hold.
                    toA[x] = p[0];
                    toB[x] = p[1];
                }
            }
        }
        // After a cancel both planes are redrawn down to the same row and unchanged below it.
        if (context_->Cancelled()) return 0;
    }
    return 1;
}

}  // namespace canvora::engine1
