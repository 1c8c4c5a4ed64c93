// The form mesh of skill-1 painters: a regular grid of nodes over the canvas,
// each holding the canvas position (pixels, x from the left, y the stored
// row) its grid point is to show. Deformations move the nodes (the cardioid
// bulge, the zoom toward focus points, and the painters' own movers, which
// reach the nodes directly); the warps then redraw the canvas bilinearly and
// the two 8-bit planes by nearest pixel, cell by cell, from a copy in the
// work image.
//
// Rules: node (j, i), j = 0..CellsX(), i = 0..CellsY(), sits at
// i x (CellsX() + 1) + j of both arrays. A node a mover left outside the
// canvas, or not a finite number, is read as the nearest canvas position:
// the warps never sample outside the image. Cells are 10..100 a side, never
// more than the canvas has pixels, so every cell covers at least one pixel.
#pragma once

#include <vector>

#include "engine1/analysis/abstract_focus.h"
#include "engine1/paint_context1.h"

class Image;

namespace canvora::engine1 {

class FormMesh {
public:
    static constexpr int kLeastCells = 10;
    static constexpr int kMostCells = 100;

    // The regular grid for the context's canvas at resolution r: d =
    // sqrt(sqrt(width x height)) x r limited to 10..100 and truncated, d
    // cells along the longer side and the shorter in proportion (at least
    // 10), each count at most the pixels along its side. Not valid for a
    // canvas smaller than 2 x 2. Raises -1 when memory is refused.
    FormMesh(PaintContext1* context, double resolution);

    bool Valid() const { return valid_; }
    int CellsX() const { return nx_; }
    int CellsY() const { return ny_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int ImageID() const { return imageID_; }
    double* NodeX() { return nodeX_.data(); }
    double* NodeY() { return nodeY_.data(); }
    const double* NodeX() const { return nodeX_.data(); }
    const double* NodeY() const { return nodeY_.data(); }

    // The cardioid bulge of the given amplitude about ((width - 1) / 2,
    // (height - 1) x centre), fitted so that the top corners and the top
    // middle (lowered by lift) span the canvas; every node then held to the
    // canvas. A span that is not positive keeps the fit at scale 1, offsets
    // 0. 1; 0 when not valid or a value is not a finite number.
    int Cardioid(double amplitude, double lift, double centre);
    // Transforms (x, y) in place by the current cardioid and its fit.
    void CardioidPoint(double* x, double* y) const;

    // Pulls every inner node toward its nearest focus point by the share
    // (1 - L) of the way, L = 1 + level / 255 x (1 / zoom - 1); relaxes the
    // mesh when maxError is above 0; then moves each point to where it shows
    // in the warped picture. 1; 0 when not valid, zoom is 0 or not finite,
    // or the record is missing or has no point.
    int FocusZoom(double zoom, double maxError, FocusPoints* points);

    // Redraws the canvas through the mesh, bilinearly, from its copy in work
    // (24 bits, both at the canvas size). 1; 0 when not valid, an image is
    // missing or of another size or depth, or the run was cancelled (checked
    // after each row of cells; the canvas is then partly warped).
    int WarpCanvas(Image* canvas, Image* work);
    // Redraws the 8-bit planes a and b through the mesh by nearest pixel (so
    // labels stay labels), from a copy packed into work. Returns as WarpCanvas.
    int WarpPlanes(Image* a, Image* b, Image* work);

private:
    std::size_t Index(int j, int i) const {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(nx_ + 1) + static_cast<std::size_t>(j);
    }
    void Relax(double maxError, double cellWidth, double cellHeight);
    // The node's position held to 0..width - 1 and 0..height - 1.
    double SourceX(std::size_t k) const;
    double SourceY(std::size_t k) const;

    bool valid_ = false;
    PaintContext1* context_;
    int nx_ = 0, ny_ = 0;
    std::vector<double> nodeX_, nodeY_;
    int imageID_ = 0;
    int width_ = 0, height_ = 0;
    double amplitude_ = 0;
    double centreX_ = 0, centreY_ = 0;
    double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace canvora::engine1
