/*
 * Two steps of the painter's program: input conditioning goes to the shared wedge gate, and the
 * mosaic step turns Touch and Color into a piece rule, then divides canvas and focus plane in
 * place.
 */
#include "painters1/beskow/beskow_expert1.h"

#include "engine/planes/image_plane.h"
#include "painters1/beskow/beskow_divide.h"
#include "painters1/common/input_conditioning.h"
#include "support/debug_message.h"

namespace canvora::painters1 {

int BeskowExpert1::GateIn(int target) { return WedgeGateIn(*this, target); }

int BeskowExpert1::Divide(int target) {
    engine1::PaintContext1& c = Context();
    const PieceRule rule = ReadPieceRule(c.Touch, c.Color, {5, 10, 20}, TriangleLevels(c.canvas->width, c.canvas->height));
    engine1::ProgressSpan progress(*this, target, 1);
    // False means not even two triangles fit; a store that fills later still succeeds.
    if (!DivideIntoTriangles(engine::PlaneOf(c.canvas), engine::PlaneOf(c.focusPlane), rule)) {
        support::DebugMessage("Divide: the canvas is too small for its first triangles");
        return 0;
    }
    if (!progress.Advance()) return 0;
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
