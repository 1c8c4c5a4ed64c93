// Whole-canvas effects bound to one painting run's context. Detail pulls the
// painted picture back toward the picture before the strokes wherever that
// picture has colour edges, so outlines the strokes blurred come back.
//
// Canvases follow the context's front/back rule: effects write the front
// canvas in place and read the back one; none flips the front.
#pragma once

#include "engine2/paint_context.h"
#include "engine2/passes/pass_support.h"

namespace canvora::engine2 {

class ImagePass {
public:
    // Takes the images and sizes of the context; owns nothing.
    explicit ImagePass(PaintContext* context);

    // Moves each front pixel toward a target made from the back pixel by how
    // strongly the back picture changes around it: h is the largest colour
    // distance from the back pixel to its four neighbours and to a blurred
    // copy of the back picture (the Abstract's working copy, overwritten with
    // the back canvas at analysis size, blurred blurCount times); the move is
    // edge[h] x (wight[focus] + 1) / 256 in 1/256. Targets: the red, green and
    // blue tables at the back's channel values (a missing table: the back
    // value itself). Then, with a diff table, each channel is kept within
    // diff[focus] of the back's (255 and up: no limit; 0: the back pixel).
    // 1 when done; 0 when refused (no analysis, images of another size) or
    // stopped by a cancel after a row.
    int Detail(int blurCount, const LevelTable& wight, const LevelTable& edge, const LevelTable* diff,
               const LevelTable* red, const LevelTable* green, const LevelTable* blue);

private:
    PaintContext* context_;
    Image* focusPlane_;
    int width_;
    int height_;
};

}  // namespace canvora::engine2
