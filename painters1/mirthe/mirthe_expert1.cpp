/*
 * Cuts the conditioned canvas into bevelled tiles. Divide only turns the canvas size, resolution
 * and sliders into a tile rule and a bevel rule, and one call then does the work.
 */
#include "painters1/mirthe/mirthe_expert1.h"

#include <cmath>

#include "engine/planes/image_plane.h"
#include "engine1/profile/interpolate_slider.h"
#include "painters1/common/input_conditioning.h"
#include "painters1/mirthe/mirthe_divide.h"

namespace canvora::painters1 {

int MirtheExpert1::GateIn(int target) { return WedgeGateIn(*this, target); }

int MirtheExpert1::Divide(int target) {
    engine1::PaintContext1& c = Context();
    const int w = c.canvas->width, h = c.canvas->height;
    const PieceRule rule = ReadPieceRule(c.Touch, c.Color, {0, 10, 20}, TileLevels(w, h));
    const BevelRule bevel{BevelWidth(w, h, c.dpi),
                          engine1::TruncatedSlider(32, 64, 128, c.Touch, 0.16, 0.5)};
    engine1::ProgressSpan progress(*this, target, 1);
    DivideIntoTiles(engine::PlaneOf(c.canvas), engine::PlaneOf(c.focusPlane), rule, bevel);
    // DivideIntoTiles has already run by now, so a return of 0 does not mean an untouched canvas.
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
