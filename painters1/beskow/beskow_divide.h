// Beskow's Divide: the canvas cut along its diagonal into two triangles,
// then level by level every triangle in focus or of too varied colour into
// three smaller ones (engine/raster/triangle_subdivision.h); each triangle
// left is filled with its mean colour, slightly varied, its edge pixels
// blended by how much of them it covers.
#pragma once

#include "engine/planes/image_plane.h"
#include "engine/raster/triangle_subdivision.h"
#include "painters1/common/piece_mosaic.h"

namespace canvora::painters1 {

// How many levels a width x height canvas divides into: how often half its
// pixels divide by 3 while above 4 (at most 16), held to 2 .. 15.
int TriangleLevels(int width, int height);

// The two first triangles of a width x height canvas, split along the
// diagonal from (0, h - 1) to (w - 1, 0), the right angle first.
bool StartTriangles(engine::TriangleSubdivision& mosaic, int width, int height);

// Subdivides and fills canvas and focus (the canvas size) by rule. False
// when the first triangles cannot be stored.
bool DivideIntoTriangles(const engine::ImagePlane& canvas, const engine::ImagePlane& focus, const PieceRule& rule);

}  // namespace canvora::painters1
