// The strokes of the skill-1 brush painters (knife, string, pen, flat and
// pastel passes). A brush is a small bitmap resource of the painter module,
// scaled and reduced to a run-length mask of weight and texture values, one
// run per line across its longer side. Scatter stamps it on a jittered grid
// for one palette colour at a time: a stroke is made only where its
// footprint lies on pixels of that colour's label, and it is painted with
// their mean colour, optionally varied, into the work image. BrushBack then
// blends the work image back towards the canvas near edges and writes it to
// the canvas.
//
// Order of use: construct, LoadBrush, the setters (steps and wave depend on
// the brush), Scatter for each colour, BrushBack. The stamping painters
// instead load a pen (LoadPen) and Stamp it over the whole picture: every
// stroke there takes the mean colour under its footprint, whatever the
// labels. Coordinates are canvas
// pixels, rows stored bottom-up. Every random draw comes from the
// process-wide generator in a fixed order, so one picture with one seed and
// the same settings gives the same strokes.
//
// The brush bitmap is not trusted: the scaled brush is limited in size (so
// is its mask, two bytes a sample), and a brush with no pixel heavy enough to keep loads as an
// empty mask that paints nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/planes/image_plane.h"
#include "engine1/strokes/label_extents.h"
#include "platform/resource_table.h"

class Image;

namespace canvora::engine1 {

class BrushEngine {
public:
    // A scaled brush side beyond this is refused.
    static constexpr int kMaxBrushSide = 4096;
    // Stored mask weights lie in this range; lighter pixels are not stored.
    static constexpr int kLightestWeight = 6;
    static constexpr int kHeaviestWeight = 127;

    // Valid when canvas and work are 24-bit and both planes 8-bit, all of
    // one size; the images must outlive the engine.
    BrushEngine(Image* canvas, Image* work, Image* focusPlane, Image* labelPlane);
    virtual ~BrushEngine();
    BrushEngine(const BrushEngine&) = delete;
    BrushEngine& operator=(const BrushEngine&) = delete;

    bool Valid() const { return valid_; }
    // Every setting back to its default.
    void Defaults();

    // Loads bitmap resource name through module (null: this module's own
    // table) as 24 bits and scales it by scale (each side at least 2). Along
    // each line a pixel gets weight trunc(wight x red / 2), at most 127, and
    // texture trunc(texPow x (green - 128)) + 128 within 0..255; pixels of
    // weight 5 or less are not stored; every other sample of the scaled
    // brush is kept, at any scale. 1 done; 0 with a debug box for a missing
    // or empty bitmap, and 0 for a scaled side beyond kMaxBrushSide or a
    // value that is not a number (no brush is then loaded).
    int LoadBrush(platform::ResourceLookup module, const char* name, double wight, double scale, double texPow);
    // Loads a pen: a 24-bit bitmap sampled straight into the mask at scale
    // (each side trunc(side x scale), at least 2): block means when
    // shrinking, bilinear when enlarging (the last column and row use the
    // pair before them at fraction 1). Weight trunc(wight x red / 2), kept
    // above 12 (at most 127); texture trunc(texPow x (green - 128)) + 128
    // within 0..255; every kept sample is stored, as for LoadBrush. 1 done
    // (a pen with no kept sample paints nothing); 0 with a debug box for a
    // missing bitmap or one that is not 24 bits, and 0 for a side beyond
    // kMaxBrushSide or a value that is not a number.
    int LoadPen(platform::ResourceLookup module, const char* name, double wight, double scale, double texPow);

    void SetSourceCanvas(bool fromCanvas) { sampleCanvas_ = fromCanvas; }
    // p in 0..1 (held there): a grid point is stroked when a random word is
    // at most p x 4294967295, so 1 strokes every point.
    void SetProb(double p);
    // Grid steps as parts of the brush's width and height, each at least 1.
    void SetStep(double sx, double sy);
    // Grid jitter as parts of the steps.
    void SetRand(double rx, double ry);
    void SetFocusRange(int minF, int maxF);
    // The window of the dithered sum of the three mean channels: 0, 255 is
    // the whole range.
    void SetHueRange(int low, int high);
    void SetExtra(int hue, int chroma, int lightness);
    // Colour variance limits by focus: 3 x t[f]^2 of a 256-byte table.
    void SetMaxVariance(const std::uint8_t* table);
    void SetMinVariance(const std::uint8_t* table);
    // The wave that bends the lines: amplitude as a part of the brush's
    // extent across the lines, and frequency.
    void SetWave(double amplitude, double frequency);
    void SetAntiAlias(bool on) { antiAlias_ = on; }
    void SetRandRGB(int v);
    void SetRandHCL(int h, int c, int lu, int ld);

    // Strokes the grid for label c: noise > 0 varies the mean focus tested
    // against the focus range; over paints across other labels (only label c
    // decides whether a stroke is made and its colour). 1 done; 0 when not
    // valid or no brush with pixels is loaded.
    int Scatter(int c, int noise, int over);
    // Scatter for labels 0..count - 1 in turn, the label plane read once for
    // all of them.
    int ScatterColours(int count, int noise, int over);
    // The back pass with four 256-byte tables (correction may be null): near
    // edges the work image moves back towards the canvas by power, in flat
    // places it is held within clean of the canvas (255: as painted); then
    // the work image is copied to the canvas. 1, or 0 when not valid or a
    // table is missing.
    int BrushBack(const std::uint8_t* edge, const std::uint8_t* power, const std::uint8_t* correction,
                  const std::uint8_t* clean);

    // Stamps the pen on the jittered grid over the whole picture, each stamp
    // in the mean colour of the source (canvas or work image) under its
    // footprint, into the work image; a stamp is skipped where a footprint
    // pixel lies outside the focus range, or the mean's dithered lightness or
    // the colour variance falls outside its window. 1 done; 0 when not valid
    // or no pen with pixels is loaded.
    int Stamp();
    // The work image filled with one colour: the sheet the stamps are laid on.
    void SetStampColor(int r, int g, int b);
    // The work image copied into the canvas, and the canvas into the work image.
    void CopyPlane();
    void CopyWork();
    // Where the canvas shows an edge stronger than threshold[focus], its
    // colour (through correction when given) is laid back over the work image
    // by weight[strength above the threshold]; then the work image is copied
    // into the canvas. 1, or 0 when not valid or a table is missing.
    int DetailBlend(const std::uint8_t* threshold, const std::uint8_t* weight, const std::uint8_t* correction);

    int MaskPixels() const { return maskPixels_; }
    int BrushWidth() const { return brushWidth_; }
    int BrushHeight() const { return brushHeight_; }
    int Lines() const { return lines_; }
    bool Tall() const { return tall_; }
    int StepX() const { return stepX_; }
    int StepY() const { return stepY_; }
    int RandX() const { return randX_; }
    int RandY() const { return randY_; }
    std::uint32_t Probability() const { return probability_; }
    int LineStart(int line) const { return lineStart_[static_cast<std::size_t>(line)]; }
    int LineCount(int line) const { return lineCount_[static_cast<std::size_t>(line)]; }
    // Weight and texture of stored pixel i (line after line).
    int MaskWeight(int i) const { return mask_[2 * static_cast<std::size_t>(i)]; }
    int MaskTexture(int i) const { return mask_[2 * static_cast<std::size_t>(i) + 1]; }

protected:
    struct Stroke;
    void FreeBrush();
    // The mask's lines laid out for a brush of width x height (the longer
    // side gives the lines), after FreeBrush took the last brush.
    void StartMask(int width, int height);
    // Keeps sample (line, j) with its weight and texture.
    void KeepSample(int line, int j, int weight, int texture);
    // Centres the kept samples on the brush's middle; extents and wave tables.
    void FinishMask();
    Stroke Placed(std::int64_t x0, std::int64_t y0, int row, int column) const;
    template <typename Visit>
    void OnGrid(Visit visit) const;
    // The stroke's mean passes the lightness window and the variance limits
    // at its largest focus.
    bool Admits(const Stroke& stroke) const;
    // The largest focus under the stroke's footprint.
    int LargestFocus(const Stroke& stroke) const;
    // The variance tables' extremes over all focus values.
    void VarianceBounds();
    // Stamp reading every footprint line pixel by pixel, or from running
    // sums of the canvas (which no stamp changes) when there is room for them.
    void StampPlain();
    bool StampFromSums();
    void AlongReach(std::int64_t& low, std::int64_t& high) const;
    // Scatter for label c with extents_ built for it.
    void ScatterLabel(int c, int noise, int over);
    // Sums the footprint's pixels of the stroke's label into stroke, reading
    // each line within the label's extent (extents_ built); false when one
    // of them lies outside the focus range.
    bool Sample(Stroke& stroke, const engine::ImagePlane& source) const;
    // The stroke's colour after the colour jitter; draws from the generator.
    void Colour(Stroke& stroke) const;
    void Paint(const Stroke& stroke, int over);
    // The edge blend of BrushBack and DetailBlend into the work image; flat
    // pixels are held within clean of the canvas, or left when clean is null.
    void EdgeBlend(const std::uint8_t* threshold, const std::uint8_t* weight, const std::uint8_t* correction,
                   const std::uint8_t* clean);
    // One line of a footprint clipped to the canvas, and a walk along it in
    // one plane: its first pixel and the bytes from one pixel to the next.
    struct Span {
        int across = 0, low = 0, high = -1, maskIndex = 0;
    };
    struct Walk {
        std::uint8_t* first;
        std::ptrdiff_t step;
    };
    bool LineSpan(const Stroke& stroke, int line, Span& span) const;
    Walk WalkOf(const engine::ImagePlane& plane, int across, int along) const;
    // Adds the source pixels along positions low..high of line across to the
    // stroke's sums (only those of the stroke's label when labelled); false,
    // at once, for a pixel outside the focus range.
    template <bool kLabelled>
    bool SumLine(Stroke& stroke, const engine::ImagePlane& source, int across, int low, int high) const;

    bool valid_ = false;
    engine::ImagePlane canvas_, work_, focus_, labels_;
    Image* workImage_ = nullptr;
    int width_ = 0, height_ = 0;

    // The brush.
    int maskPixels_ = 0;
    std::int64_t lineSum_ = 0, alongSum_ = 0;  // of the kept samples, for the centre
    int lowX_ = 0, highX_ = 0, lowY_ = 0, highY_ = 0;
    int brushWidth_ = 0, brushHeight_ = 0;
    int lines_ = 0;
    int centreOffset_ = 0;
    bool tall_ = false;
    bool flatTexture_ = true;  // every stored texture 128: strokes lay their colour unshifted
    std::vector<int> lineStart_, lineCount_, lineMask_;  // lineMask_: first stored pixel of each line
    std::vector<std::uint8_t> mask_;                     // weight, texture per stored pixel
    std::vector<int> waveOffset_;
    std::vector<std::uint8_t> waveWeight_;
    // The labels' extents during Scatter.
    LabelExtents extents_;

    // The settings.
    bool sampleCanvas_ = true;
    std::uint32_t probability_ = 0xFFFFFFFFu;
    int stepX_ = 10, stepY_ = 10;
    int randX_ = 0, randY_ = 0;
    int minF_ = 0, maxF_ = 255;
    int minL_ = -382, maxL_ = 1148;
    int randRGB_ = 0, randH_ = 0, randC_ = 0, randLU_ = 0, randLD_ = 0;
    int addH_ = 0, addC_ = 0, addL_ = 0;
    std::array<int, 256> maxVariance_{}, minVariance_{};
    int leastMaxVariance_ = 0, mostMaxVariance_ = 0, leastMinVariance_ = 0, mostMinVariance_ = 0;
    bool antiAlias_ = false;
};

}  // namespace canvora::engine1
