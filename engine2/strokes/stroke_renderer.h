// StrokeRenderer: the brush passes of the stroke painters. A brush (a "BRS"
// resource scaled to the pass's stroke size, brush_image.h) is cut into L
// lines across its longer side; a stroke lays the lines side by side, each
// line bent sideways by its own offset, and paints the colour of the front
// canvas under the stroke onto the back canvas through the brush's weight
// and texture.
//
// Two ways of placing strokes (StrokePass::twistMode):
// - grid strokes (0): a jittered grid over the canvas; each position is
//   filtered by probability, position, focus, lightness, colour variance and
//   region, and bent by the wave tables;
// - border strokes (any other value): strokes that follow the borders between
//   the regions of the region mask's palette, bent along the traced border.
//
// Rules:
// - Coordinates are stored rows and columns of the canvas and of the brush.
// - A pass is Prepare (brush, lines, tables), then Paint. Everything Paint
//   uses is fixed by Prepare: changing the inputs afterwards has no effect
//   until the next Prepare. The curve tables belong to the caller and must
//   stay valid until Paint returns.
// - Each Paint seeds its own generator with ImageID + 7, so every pass of a
//   run replays the same sequence and two equal passes paint the same strokes.
//   Every draw the placement makes is made whether its value is used or not.
// - Paint writes only the back canvas. Border strokes mark border pixels in a
//   plane of their own, so the index map is never written and indices of any
//   value are regions of their own.
// - Integer arithmetic; divisions truncate toward zero; sums and products of
//   sizes are taken in 64 bits.
// - The cancel word is read after each grid row (after each row of the
//   marking and tracing scans of border strokes); strokes already painted stay.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine2/paint_context.h"
#include "engine2/passes/pass_support.h"
#include "imaging/image.h"
#include "platform/resource_table.h"

namespace canvora::engine {
class Rand521;
}  // namespace canvora::engine

namespace canvora::engine2 {

struct Footprint;
struct StrokeCanvas;
struct StrokeInk;

// The parameters of one brush pass (profile section "Brush<pass>"). Every
// key's range and the value a new pass starts with are its row in
// brush_keys.h; Prepare limits the pass to those ranges, so a pass set by
// hand paints as a profile could make it paint.
struct StrokePass {
    // Each key at its row's initial value; escapeIndex -1.
    StrokePass();

    int antiAlias;        // sub-pixel placement of the lines
    int direction;        // grid scan order: 1, 2, 3 or any other value
    double scale;         // brush diagonal = base stroke size x scale
    double wight;         // stamp weight factor
    double prob;          // chance that a grid position gets a stroke
    double stepX, stepY;  // grid spacing as a fraction of the brush extent
    double randX, randY;  // jitter as a fraction of the grid spacing
    double texPow;        // contrast of the brush texture
    double waveAmp;       // wave amplitude as a fraction of the brush width
    double waveFrq;       // waveFrq x 6.28 radians per stretch of the wave table
    double minSkip, maxSkip;  // probability range of dropping a line
    // Grid strokes: 0 ignores regions; 1 colour from and paint only inside
    // the region of the stroke's centre; 2 colour from it, paint everywhere.
    // Border strokes: 1 limits colour and paint to pixels close to the
    // border's colour.
    int maskMode;
    int twistMode;        // 0 grid strokes; else border strokes, bits 0 and 1 the sides
    int contrastMode;     // 1 "Contrast" on R, G, B; 2 on the HCL lightness
    int randRGB;          // independent jitter of R, G and B
    int randH, randC, randLU, randLD;  // hue, chroma, lightness up and down
    int addH, addL, addC;  // hue, lightness and chroma shifts
    int minF, maxF;       // focus window of grid strokes (maxF 0: none); minF: focus of a border pixel
    int minL, maxL;       // lightness window (maxL 0: none)
    int noiseF;           // a draw per stroke whose value is not used
    int ditherDiv;        // divides the 4 x 4 lightness dither
    int skipVec;          // sideways shift per dropped line
    int escWight;         // texture factor of the escape region, 1/256
    int twistStep;        // border path points a stroke uses up, in 1/256 of L (0: all)
    int twistSmooth;      // smoothing passes of a border path
    int twistDiff;        // colour distance that makes a border
    int escapeIndex = -1;  // region whose strokes have their texture scaled by escWight (not a key)
};

// The curve tables of a pass; null where the profile gives none.
struct StrokeCurves {
    const LevelTable* maxVariance = nullptr;  // by focus
    const LevelTable* minVariance = nullptr;
    const LevelTable* skipProb = nullptr;
    const LevelTable* contrast = nullptr;
    const LevelTable* texture = nullptr;       // by focus
    const LevelTable* twistStep = nullptr;     // by position along the path
    const LevelTable* twistLength = nullptr;   // by path length
    const LevelTable* twistEdge = nullptr;     // by mean edge along the path
    const LevelTable* peripheralProb = nullptr;  // by distance from the middle
};

// The colours of the region mask's palette that border strokes compare: the
// count, the count x count distance table and the colours' entries (for
// their lightness). No table (or no colours) means no regions: border
// strokes then find no border to follow.
struct RegionColors {
    int count = 0;
    const std::uint8_t* distance = nullptr;
    const LowColor* entries = nullptr;
};

// Where a pass reads and paints.
struct StrokeSources {
    platform::ResourceLookup resources = nullptr;  // the module's "BRS" resources
    std::string brushName;                          // for example "PEN1"
    Image* front = nullptr;                         // colours come from here
    Image* back = nullptr;                          // strokes go here
    RegionColors regions;                           // of the region mask (border strokes)
};

class StrokeRenderer {
public:
    // Takes the context's focus plane and region map and the canvas size.
    explicit StrokeRenderer(PaintContext* context);
    ~StrokeRenderer();
    StrokeRenderer(const StrokeRenderer&) = delete;
    StrokeRenderer& operator=(const StrokeRenderer&) = delete;

    // Set by the caller before every pass.
    StrokeSources sources;
    StrokePass pass;
    StrokeCurves curves;

    // No brush; every buffer released.
    void Clear();
    // Loads sources.brushName for the diagonal trunc(base stroke size x
    // scale) and prepares it. 1 when the pass can be painted; 0 when the
    // brush has no stamp pixels. A missing or malformed brush shows the
    // debug box "Brush Load Error" and gives 0.
    int Prepare();
    // The same with a brush image already loaded (24 bits: byte 1 texture,
    // byte 2 shape); any other image gives 0.
    int Prepare(const Image& brush);
    // Fills the 7L wave entries: amplitude (a fraction of the brush width)
    // falling from A to A/8 over three stretches of 4L, 2L and L entries,
    // frequency x 6.28 radians per stretch.
    void BuildWave(double amplitude, double frequency);
    // Paints the pass onto sources.back. 0 when the brush has no stamp
    // pixels, else 1 (also when cancelled part way).
    int Paint();

    // What Prepare made, for callers that report it and for tests.
    std::int64_t PixelCount() const { return pixelCount_; }
    int Lines() const { return lines_; }
    bool Vertical() const { return vertical_; }
    int ExtentX() const { return extentX_; }
    int ExtentY() const { return extentY_; }
    int AlongOffset() const { return alongOffset_; }
    int LineStart(int i) const { return lineStart_[static_cast<std::size_t>(i)]; }
    int LineLength(int i) const { return lineLength_[static_cast<std::size_t>(i)]; }
    // Weight and texture of stamp pixel j of line i.
    int StampWeight(int i, int j) const { return stamp_[2 * StampIndex(i, j)]; }
    int StampTexture(int i, int j) const { return stamp_[2 * StampIndex(i, j) + 1]; }
    int WaveEntries() const { return static_cast<int>(wave_.size()); }
    int Wave(int i) const { return wave_[static_cast<std::size_t>(i)]; }
    int WaveFraction(int i) const { return waveFraction_[static_cast<std::size_t>(i)]; }
    int GridX() const { return gridX_; }
    int GridY() const { return gridY_; }
    int JitterX() const { return jitterX_; }
    int JitterY() const { return jitterY_; }
    std::uint32_t Prob32() const { return prob32_; }
    bool ColorTables() const { return colorTables_; }
    // What the last Paint laid down: strokes, and pixels of the canvas stamped.
    std::int64_t PaintedStrokes() const { return paintedStrokes_; }
    std::int64_t StampedPixels() const { return stampedPixels_; }

private:
    std::size_t StampIndex(int i, int j) const {
        return static_cast<std::size_t>(lineOffset_[static_cast<std::size_t>(i)] + j);
    }
    void ReleaseBuffers();
    void PrepareTables();
    int BrushDiagonal() const;

    // Grid strokes (stroke_grid.cpp): each grid position placed by its
    // draws, its footprint summed with the lines it drops, its ink made and
    // checked, then stamped; false where the position gets no stroke.
    struct GridStroke;
    struct GridLine;
    void PaintGrid(const StrokeCanvas& canvas);
    bool PlaceGridStroke(const StrokeCanvas& canvas, engine::Rand521& random, std::int64_t x, std::int64_t y,
                         GridStroke& stroke) const;
    bool PlaceGridLine(const StrokeCanvas& canvas, const GridStroke& stroke, std::int64_t k, std::int64_t dropped,
                       std::int64_t shift, GridLine& line) const;
    bool SumGridFootprint(const StrokeCanvas& canvas, engine::Rand521& random, const GridStroke& stroke,
                          Footprint& sum);
    bool InkOfGridStroke(engine::Rand521& random, const GridStroke& stroke, const Footprint& sum,
                         StrokeInk& ink) const;
    void StampGridStroke(const StrokeCanvas& canvas, const GridStroke& stroke, const StrokeInk& ink);

    // Border strokes (stroke_border.cpp): the border pixels marked, each
    // path traced from a marked pixel, and a stroke laid along it.
    struct BorderColors;
    struct BorderMarks;
    struct BorderPath;
    void PaintBorders(const StrokeCanvas& canvas);
    // False when cancelled.
    bool MarkBorders(const StrokeCanvas& canvas, const BorderColors& palette, BorderMarks& marks) const;
    void TraceBorder(const StrokeCanvas& canvas, BorderMarks& marks, int along, int across, BorderPath& path) const;
    // The path's strength in 1/256 (0: too short for a stroke).
    int BorderStrength(const BorderPath& path) const;
    // The path smoothed and split into whole pixels and fractions, on its side of the border.
    void ShapeBorderPath(BorderPath& path) const;
    void StrokeBorder(const StrokeCanvas& canvas, const BorderColors& palette, BorderPath& path);
    // Contrast and colour tables on a stroke's colour; pattern 0..3 picks
    // the jitter (hue up, light up, light down, hue down), -1 none.
    void AdjustColor(StrokeInk& ink, int pattern) const;

    PaintContext* context_;
    Image* focusPlane_;
    Image* regionMap_;
    int width_;
    int height_;

    // The brush, cut into lines.
    std::int64_t pixelCount_ = 0;
    int extentX_ = 0, extentY_ = 0;
    int lines_ = 0;
    int alongOffset_ = 0;
    bool vertical_ = false;
    std::vector<std::uint8_t> stamp_;        // weight, texture per stamp pixel, line after line
    std::vector<int> lineStart_;             // across the line, from the centroid
    std::vector<int> lineLength_;
    std::vector<std::int64_t> lineOffset_;   // first stamp pixel of each line
    std::vector<std::uint8_t> dropped_;      // per stroke: the lines left out
    std::vector<int> wave_;                  // sideways offset, whole pixels
    std::vector<std::uint8_t> waveFraction_;  // and its fraction in 1/256

    std::int64_t paintedStrokes_ = 0;
    std::int64_t stampedPixels_ = 0;

    // The pass as Prepare fixed it.
    StrokePass fixed_;
    StrokeCurves fixedCurves_;
    Image* front_ = nullptr;
    Image* back_ = nullptr;
    RegionColors regions_;
    bool antiAlias_ = false;
    bool paintEverywhere_ = false;  // maskMode 2
    bool colorTables_ = false;
    int contrastMode_ = 0;
    std::uint32_t prob32_ = 0;
    int gridX_ = 1, gridY_ = 1;
    int jitterX_ = 0, jitterY_ = 0;
    int lumLow_ = 0, lumHigh_ = 0;
    std::array<std::int64_t, 256> maxVar_{};
    std::array<std::int64_t, 256> minVar_{};
    std::array<int, 256> skip_{};
    LevelTable hue_{}, chroma_{}, light_{}, hueUp_{}, hueDown_{}, lightUp_{}, lightDown_{};
};

}  // namespace canvora::engine2
