// The line tracer of the skill-1 painters that ink their pictures: Run finds
// lines on the canvas (luminance edges, or hatch lines in dark, low-chroma
// areas), simplifies them and keeps them with a pen radius per point;
// DrawAll, steps later, rasterises the kept lines with a round pen into the
// work image and darkens the canvas under them, so the lines lie on top of
// whatever was painted in between.
//
// The work image is scratch: the analysis overwrites it (edges: channel 0
// the smoothed luminance, channel 2 the marks; hatch: channels 0 and 1 the
// marks, channel 2 255 - lightness) and DrawAll clears it and leaves the pen
// coverage in channel 0. Rows are in storage order (row 0 at the bottom).
//
// Points, lengths and counts are kept in 32 bits, so a line may run the
// length of any canvas. Memory failures raise std::bad_alloc.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/frame/cancel_word.h"
#include "engine/planes/image_plane.h"
#include "engine1/paint_context1.h"
#include "engine1/trace/disc_pen.h"
#include "engine1/trace/trace_params1.h"

namespace canvora::engine1 {

// One kept line as DrawAll reads it.
struct StoredPoint1 {
    int x, y, radius;  // pixels; radius in 1/8 pixel
};
struct StoredLine1 {
    int strength;       // 4..255
    bool hatched;       // traced as a hatch line
    std::span<const StoredPoint1> points;
};

class TraceDrawer1 {
public:
    // Binds the context's canvas, work image and focus plane (of one size,
    // each side at least 1), its dpi and the run's cancel word.
    explicit TraceDrawer1(const PaintContext1& context);

    // What Run and MarkEdges give when the run's cancel word was set: the
    // tracer looks at it once a row while it reads the picture.
    static constexpr int kCancelled = -1;

    // Traces by params (read during the call only) and keeps the lines,
    // replacing any from an earlier run. 0 for a mode other than hatch or
    // edges, or a missing table (nothing traced); kCancelled, with no line
    // kept, when the run was cancelled meanwhile; else 1.
    int Run(const TraceParams1& params);

    // The analysis of edge tracing alone: the work image left with the
    // smoothed luminance in channel 0 and the marks in channel 2. Returns the
    // number of marked pixels (a pixel both passes mark counts once), or
    // kCancelled (the work image then holds part of the analysis).
    std::int64_t MarkEdges(const TraceParams1& params);

    // Draws every kept line into the work image and, with darken set,
    // darkens the canvas by the coverage. Returns 1.
    int DrawAll(int darken);

    // Ten times the marks per pixel of the last analysis, 0.2..5.0.
    double Density() const { return density_; }
    // (width + height)^0.2 x dpi x 0.001: the factor of every length.
    double Scale() const { return scale_; }
    int LineCount() const { return lineCount_; }
    // The kept lines in order.
    std::vector<StoredLine1> Lines() const;

    // Draws one line with pen (strength set by the caller): two points as
    // one segment; ends at most 4 pixels apart (city-block) as a closed
    // loop through the middles of its edges; else open from the first point
    // to the last, each inner point rounded by an arc between the middles of
    // its two edges.
    static void DrawLine(DiscPen& pen, const StoredLine1& line);

private:
    struct TracePoint {
        int x, y;
        std::uint8_t keep;  // 1 kept, 2 kept in this sweep, 0 not (yet)
        std::uint8_t focus;
    };
    struct Limits {
        int minLength, maxPoints, minRadius, maxRadius, taper, divisor;
    };

    void Luminance();
    std::int64_t DetectEdges();
    void Follow();
    void HatchMarks();
    void TraceMarks();
    Limits LimitsNow() const;
    void Simplify(int focus, int strength, int meanMark, int traced);
    void StoreLine(int focus, int strength, int meanMark, int traced);
    // True once the run's cancel word has been seen set.
    bool Cancelled() {
        cancelled_ = cancelled_ || engine::CancelRequested(cancel_);
        return cancelled_;
    }
    std::uint8_t Focus(int x, int y) const { return focus_.Row(y)[x]; }
    std::uint8_t* Work(int x, int y) const { return work_.Row(y) + std::int64_t{x} * 3; }

    engine::ImagePlane canvas_, work_, focus_;
    const int* cancel_ = nullptr;
    bool cancelled_ = false;
    int width_, height_;
    double scale_;
    double density_ = 0.2;
    const TraceParams1* params_ = nullptr;
    Limits limits_{};
    bool hatched_ = false;
    std::vector<std::uint8_t> luminance_;  // the smoothed luminance, row by row, from Luminance to DetectEdges
    std::vector<TracePoint> points_;  // the line being traced: room for 2 (width + height) + 1
    std::vector<StoredPoint1> store_;  // per line a header (count, hatch flag, strength), then its points
    int lineCount_ = 0;
};

}  // namespace canvora::engine1
