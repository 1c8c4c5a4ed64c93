// FormDeformer: bends the picture before it is painted. It keeps a coarse
// mesh of (gx + 1) x (gy + 1) nodes over the canvas; each node holds, for its
// fixed place in the output, the canvas position to sample there, so moving
// nodes toward a point magnifies the picture around it. The Form phase resets
// the mesh, moves the nodes with a few independent deformations, relaxes it
// and finally resamples the analysis maps and the canvas through it (Apply).
//
// Rules of the class:
// - Node coordinates are canvas pixels in doubles: x 0..W-1, y 0..H-1 in
//   stored rows (row 0 is the bottom of the picture). Every operation leaves
//   every node finite and inside the canvas: a node whose new place would not
//   be a finite number stays where it was, and parameters that are not finite
//   numbers make an operation do nothing.
// - "Pin the border": column 0 gets x = 0, column gx x = W-1, row 0 y = 0,
//   row gy y = H-1. "Clamp": x into [0, W-1], y into [0, H-1].
// - Operations that have nothing to do (zero parameter, no points) return 0,
//   the others 1. Only the warps touch pixels; they read the cancel word after
//   every row and return 0 when it is set.
// - Random deformations draw from noise fields seeded with the run's ImageID
//   (+5, +6), so the same picture gives the same mesh.
// - The object reads the canvases and the analysis of the context it was
//   made for; it owns only its node stores.
#pragma once

#include <cstdint>
#include <memory>

#include "engine2/paint_context.h"
#include "imaging/vmemory.h"

class Image;

namespace canvora::engine2 {

class FormDeformer {
public:
    struct Node {
        double x;
        double y;
    };

    // Sizes the mesh for canvas A of the context, allocates the node stores
    // and resets the mesh. Raises -2 when the context lacks two 24-bit
    // canvases of one size (at least 2 x 2), -1 when memory is refused.
    explicit FormDeformer(PaintContext* context);
    ~FormDeformer();
    FormDeformer(const FormDeformer&) = delete;
    FormDeformer& operator=(const FormDeformer&) = delete;

    // Cells across and down for a canvas of width x height: 100 along the
    // longer side, the shorter side in proportion but never fewer than 20.
    static void MeshSize(int width, int height, int* cellsAcross, int* cellsDown);

    // The uniform mesh: node (j, i) at (W1 j / gx, H1 i / gy).
    void Reset();

    // Pulls every node toward its nearest automatic focus point of the
    // context (analysis coordinates, one strength byte each): by the share
    // (strength + 1) / 256 x (1 - 1 / zoom) of the way. Clamp, pin.
    int Zoom(double zoom);
    // A heart-shaped bulge about (W1 / 2, H1 x centre), fitted to the canvas,
    // scaled by 1 / scale (0 counts as 1) and folded back at the edges with a
    // jittered shear (noise seed ImageID + 5). Clamp; the border is not pinned.
    int Cardioid(double amplitude, double centre, double scale);
    // Noise displacement of up to amplitude cells, weighted per node by
    // table[focus] / 256 (noise seeds ImageID + 5 for x and + 6 for y,
    // octaves falling off by falloff). Clamp, pin.
    int Zigzag(double amplitude, double falloff, const std::uint8_t table[256]);
    // Slides the rows sideways, the lower half one way and the upper the
    // other, by diagonal x length x (distance from the middle row / half
    // height)^power. A power that is not above 0 would fling the middle rows
    // to infinity: it is refused (0). Clamp.
    int Shear(double power, double length);
    // Zooms about the canvas centre (W / 2, H / 2) by zoom; 0 and 1 do nothing. Clamp.
    int CenterZoom(double zoom);
    // Flattens the mesh toward its middle column and row by the strengths
    // table[v] / 255, v growing with the distance from the middle. Returns 1.
    int SmoothP(const std::uint8_t table[256]);
    // Relaxes cells whose shape strays more than 2 x limit x (cell width +
    // cell height) from the uniform cell, keeping the nodes under the
    // automatic focus points fixed; the border nodes slide along the edges.
    int MaxErr(double limit);
    // Magnifies the picture inside each user focus loop (at most 8, largest
    // first) by zoom x (diagonal / loop length)^0.1, fading out to twice the
    // loop's size, then smooths the inner nodes once. Spots are in canvas
    // pixels counted top-down, as the host marks them. Clamp, pin.
    int UserZoom(const FocusSpot* spots, int count, double zoom);

    // Resamples the analysis image, the focus map and the edge map through
    // the mesh (nearest neighbour; the working copy of the analysis holds the
    // unwarped analysis image afterwards). 0 when cancelled.
    int WarpAnalysis();
    // Resamples canvas A into canvas B through the mesh (bilinear, 8-bit
    // fractions). 0 when cancelled.
    int Warp();
    // WarpAnalysis, then Warp when it completed. 1 when both ran to the end.
    int Apply();

    int CellsAcross() const { return gx_; }
    int CellsDown() const { return gy_; }
    Node At(int column, int row) const;
    // Places one node (clamped; a non-finite place is ignored).
    void SetNode(int column, int row, double x, double y);

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(gx_ + 1) + static_cast<std::size_t>(column);
    }
    std::size_t NodeCount() const { return static_cast<std::size_t>(gx_ + 1) * static_cast<std::size_t>(gy_ + 1); }
    // Writes a node's new place, clamped; a non-finite place keeps the old one.
    void Store(std::size_t k, double x, double y);
    void PinBorder();

    PaintContext* context_;
    int gx_ = 0, gy_ = 0;
    int width_ = 0, height_ = 0;  // canvas size
    std::unique_ptr<Vmemory> storeX_, storeY_;
    double* nodeX_ = nullptr;
    double* nodeY_ = nullptr;
};

}  // namespace canvora::engine2
