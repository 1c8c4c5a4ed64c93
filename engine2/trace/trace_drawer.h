// The trace drawer of one painting: turns the picture into pen lines and
// draws them. Run finds the lines (on the luminance edges of the front
// canvas, or on the borders of the region map) and keeps them; DrawAll
// draws every kept line as a smooth, anti-aliased pen stroke of varying
// width onto a canvas, darkening it toward black, or, with a croma or light
// shift, shifting saturation and value of the picture beneath.
//
// Painters that trace early and draw late keep one drawer for the run; the
// lines wait in it while other phases repaint the canvases.
#pragma once

#include <span>
#include <vector>

#include "engine2/paint_context.h"
#include "engine2/trace/line_tracer.h"
#include "engine2/trace/trace_params.h"

namespace canvora::engine2 {

class TraceDrawer {
public:
    // Binds the context's canvases, focus plane and region map (of the canvas size).
    explicit TraceDrawer(PaintContext* context);

    // Traces by params (kept by the drawer) and keeps the lines, replacing
    // any from an earlier run. 1 when done, also when a cancel stopped it
    // early; 0 for an unknown mode (nothing traced).
    int Run(const TraceParams& params);

    // Draws every kept line onto canvas A when front is 1, else canvas B.
    // croma and light (-256..256) shift saturation and value under the pen
    // instead of darkening. Stops after a line when cancelled. Returns 1.
    int DrawAll(int front, int croma, int light);

    // Draws lines onto a 24-bit canvas by DrawAll's rules; stops after a line
    // when the cancel word is set.
    static void PaintLines(Image* canvas, std::span<const TraceLine> lines, int croma, int light, const int* cancel);

    const std::vector<TraceLine>& Lines() const { return lines_; }
    // The pen samples of line: the smooth curve through its edge midpoints.
    static std::vector<PenDisc> PenPath(const TraceLine& line);

private:
    PaintContext* context_;
    TraceParams params_;
    std::vector<TraceLine> lines_;
};

}  // namespace canvora::engine2
