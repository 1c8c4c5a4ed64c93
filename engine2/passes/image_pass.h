// Whole-canvas effects bound to one painting run's context. Detail pulls the
// painted picture back toward the picture before the strokes wherever that
// picture has colour edges, so outlines the strokes blurred come back.
// Shading lights the painted regions of a mask as a relief that rises from
// their borders.
//
// Canvases follow the context's front/back rule: effects write the front
// canvas in place and read the back one; none flips the front.
#pragma once

#include <functional>

#include "engine2/paint_context.h"
#include "engine2/passes/pass_support.h"

namespace canvora::engine2 {

class KaMask;

// The relief and the light of Shading.
struct ShadingParams {
    int length = 1;       // reach of the relief from a region border, pixels (at least 1)
    int height = 1;       // relief height: the larger, the steeper the slopes look (at least 1)
    int smooth = 2;       // smoothing scale of the slopes, pixels (2..256)
    int angleH = 0;       // light direction around the picture, degrees
    int angleV = 0;       // light elevation from the picture's normal, degrees
    int diffusive = 0;    // share of diffuse lighting, 1/256
    int lightBase = 0;    // diffuse level that leaves a pixel unchanged, 1/256 (0: no diffuse light)
    int specular = 0;     // strength of the highlight
    int specularPow = 0;  // sharpness of the highlight (exponent)
    LevelTable wight{};   // effect weight per focus value (0: unlit)
    LevelTable bevel{};   // relief height across the distance from a border (0 at the border, 255 at length)
};

// The blots: how far and how often colours bleed on the reduced copy, and
// where the bled copy is laid back over the canvas.
struct BlotParams {
    int loops = 1;                 // bleeding passes (1..1000); a short reach makes fewer
    double abstractLength = 1.0;   // reach on the reduced copy, per pixel of its longer side x 0.64
    double realLength = 0.0;       // reach of the laying back, canvas pixels
    double abstractFalloff = 0.0;  // noise roughness of the bleeding (0: coarse .. 1: fine)
    double realFalloff = 0.0;      // noise roughness of the laying back
    LevelTable aWight{}, aEdge{};  // a reduced pixel bleeds by aWight[focus] - aEdge[edge]
    LevelTable rWight{}, rEdge{};  // the laying back weighs max(rWight[focus], rEdge[edge])
};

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

    // Airbrushes one canvas into the other (readA 1: A into B, 0: B into A):
    // two copies of it smoothed by IMAGE_Gradate with block sizes high and
    // low, mixed per pixel by length[focus] / 256 (0: only the high one);
    // each pixel then moves by balance[focus] / 256 toward the same mix read
    // at a point pulled distance[focus] / 256 of the way toward the centre
    // (W / 2, H / 2). Integer, every division truncating toward zero. 1 when
    // done; 0 when refused (images of another size) or stopped by a cancel
    // after a row (the target then partly written). Raises -1 without memory.
    int Air(int high, int low, const LevelTable& length, const LevelTable& distance, const LevelTable& balance,
            int readA);

    // Lights the front canvas in place: every pixel outside the mask's
    // background region whose focus has a weight is lit as a surface whose
    // height follows bevel over its distance to the nearest region border
    // (chamfer, in tenths of a pixel up to 10 x length; the picture's edge
    // counts as far from any border). Slopes are smoothed over smooth pixels;
    // the light comes from angleH around and angleV off the normal. Each
    // channel c becomes c + highlight + (diffuse x c / lightBase - c) x
    // diffusive / 256 (held to 0..255), and the pixel moves there by
    // (wight[focus] + 1) / 256. A flat area is lit by cos(angleV). The back
    // canvas is left alone. 1 when done (also when no weight is set); 0 when
    // refused (images of another size) or stopped by a cancel after a row.
    int Shading(const KaMask& mask, const ShadingParams& params);

    // Colour blots on the front canvas, in place. On a copy of the canvas
    // reduced to a quarter (or to the analysis size when that is smaller;
    // then the analysis's working copy is used up), each pixel looks at a
    // neighbour displaced by two noise fields, and the more saturated of
    // the two bleeds into the other, loops + 1 times; the bled copy is then
    // read back through a finer displacement and laid over the canvas.
    // Seeds derive from the ImageID, so a picture repeats. 1 when done; 0
    // when refused (no analysis, images of another size) or cancelled.
    int Blot(const BlotParams& params);

    // Each inner pixel of the front canvas drifts toward its most saturated
    // four-neighbour (right, next row, left, previous row: the first of
    // equals) when that one is more saturated, by max(dWight[focus],
    // dEdge[edge]) / 256, in place; runs times over (1..kMaxDiffuseRuns:
    // each run spreads colour one pixel further, and past a few the picture
    // only costs time). afterRun, when given, is called after each run and
    // stops the pass by returning false. 1 when done; 0 when refused or cancelled.
    static constexpr int kMaxDiffuseRuns = 8;
    int Diffuse(const LevelTable& dWight, const LevelTable& dEdge, int runs = 1,
                const std::function<bool()>& afterRun = {});

private:
    PaintContext* context_;
    Image* focusPlane_;
    Image* regionMap_;
    int width_;
    int height_;
};

}  // namespace canvora::engine2
