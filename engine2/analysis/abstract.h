// The source analysis every skill-2 painter runs first. It works on the
// context's analysis image (at most 400 pixels on its longer side) and makes,
// at that size, three 8-bit maps: the low map (index of the nearest of the
// picture's few dozen low colours), the focus map (0 background .. 255
// subject) and the edge map (0 flat .. 255 strong edge); a summary block of
// colour statistics; the standard low-colour palette in saved form; and the
// unsmoothed working copy that SampleColor reads.
//
// Because the analysis of one picture is the same for every preview, a host
// may hand a buffer in which the results are saved after the first run and
// from which later runs load them (Cache). The buffer carries no header: it
// is valid only for the same analysis image and engine that wrote it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine2/paint_context.h"
#include "imaging/image.h"
#include "imaging/vmemory.h"

namespace canvora::engine2 {

class LowPalette;
struct LowPalettePlanes;

// Word offsets into the summary block (32-bit little-endian words).
namespace summary {
inline constexpr int kWidth = 0;
inline constexpr int kHeight = 1;
inline constexpr int kMapRowBytes = 2;
inline constexpr int kImageRowBytes = 3;
inline constexpr int kDominant = 4;            // R, G, B, hue, chroma, lightness
inline constexpr int kSubjectDominant = 10;    // of pixels with focus 200 or more
inline constexpr int kBackgroundDominant = 16;  // of the others
inline constexpr int kHueHistogram = 22;        // 256 words each
inline constexpr int kChromaHistogram = 278;
inline constexpr int kLightnessHistogram = 534;
inline constexpr int kSubjectStatistics = 790;  // count, mean R G B, variance R G B, combined
inline constexpr int kBackgroundStatistics = 798;
inline constexpr int kWords = 806;
}  // namespace summary

class Abstract {
public:
    static constexpr int kSummaryBytes = summary::kWords * 4;  // 3224
    static constexpr int kPaletteStoreBytes = 1000;
    static constexpr int kMapPaletteBytes = 1024;

    // Takes the sizes, the analysis image and the colour distance from the
    // context; creates the working copy and the three maps. Raises -1.
    explicit Abstract(PaintContext* context);
    ~Abstract();
    Abstract(const Abstract&) = delete;
    Abstract& operator=(const Abstract&) = delete;

    // The whole analysis. 1 when the focus map was made, 0 when a cancel
    // stopped it earlier (the maps are then partly made).
    int Create();

    // Bytes the cache needs for this analysis size.
    std::int64_t CacheBytes() const;
    // save != 0 writes the analysis into buffer, 0 loads it. Nothing is read
    // or written past length: a buffer shorter than CacheBytes, or (loading)
    // one written for another analysis size or holding a damaged palette, is
    // refused with 0 and changes nothing. A load also rebuilds the context's
    // low colours from the palette and sharpens the analysis image, so a
    // loaded analysis equals the one Create left. A null buffer does nothing.
    int Cache(std::uint8_t* buffer, std::int64_t length, int save);

    // The steps of Create.
    void MakeEdge();
    int MakeLow();
    int MakeStandardLow();
    void AnalyzeColor();

    // Bilinear colour of the working copy at canvas (source) coordinates.
    void SampleColor(int x, int y, int* r, int* g, int* b);
    // Bilinear edge value at canvas coordinates.
    int SampleEdge(int x, int y);

    // Focus map from the low-colour regions (values 0..245 afterwards). 1.
    int MakeFocus();
    // Lifts skin tones in the focus map.
    void CorrectByColor();
    // n passes of a plus/diagonal minimum or maximum filter; which: 0 focus
    // map, 1 edge map.
    void MinFilter(int n, int which);
    void MaxFilter(int n, int which);
    // n rounds of IMAGE_Gradate on image (null: the focus map); n < 1 does nothing.
    void Smooth(int n, Image* image);
    // Weights the focus map toward the picture's centre: values inside the
    // superellipse |dx/(w/2)|^4 + |dy/(h/2)|^4 = 0.9 lean toward the logistic
    // curve (gain, centre 0), values outside toward (gain, centre 1), both
    // from low to high (0..255). Gain 0 with 0, 255 changes nothing.
    void EllipseFilter(double gain, int low, int high);
    // Raises the focus inside the user's focus loops and lowers it outside.
    // The spots are in source pixels with rows counted from the bottom, as
    // the host's editor measures them; at most kMaxFocusSpots are used.
    // Returns 1.
    int User(const FocusSpot* spots, int count);
    // Places up to count automatic focus points (at most kMaxFocusPoints) in
    // the context: peaks of the focus map on a grid x grid raster whose cell
    // maximum reaches minFocus, strengths from minStrength up, weakened toward
    // the bottom by bottom percent. A grid finer than the map is cut to the
    // map's longer side; cells without pixels never hold a point. Without a
    // qualifying peak one point goes to the strongest cell. 0 when count or
    // grid is below 1, else 1.
    int SearchFocusPoint(int count, int grid, int minFocus, int minStrength, int bottom);
    // Maps the focus map through table in place (null: unchanged) and enlarges
    // it into the context's focus plane; the result of the scaling (0 without
    // a focus plane).
    int CopyIntoRealFocus(const std::uint8_t* table);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Image* AnalysisImage() const { return analysisImage_; }
    Image* WorkingCopy() const { return workingCopy_.get(); }
    Image* LowMap() const { return lowMap_.get(); }
    Image* FocusMap() const { return focusMap_.get(); }
    Image* EdgeMap() const { return edgeMap_.get(); }
    const std::array<std::int32_t, summary::kWords>& Summary() const { return summary_; }
    // The saved standard palette (clustering record) and its bytes.
    const std::uint8_t* PaletteStore() const { return paletteBytes_; }
    int ColorCount() const { return colorCount_; }
    const LowColor* LowColors() const { return lowColors_.data(); }
    // Weight of a region of low colour c touching border b (0 column 0,
    // 1 stored row 0, 2 column w-1, 3 stored row h-1).
    int BorderWeight(int border, int c) const { return borderWeights_[border][c]; }
    const std::array<int, 256>& ValueHistogram() const { return valueHistogram_; }

private:
    static std::unique_ptr<Image> NewImage(int w, int h, int bits);
    // Copies the context's low colours into this object's copy and into the
    // palette of the context's region map.
    void TakeLowColors();
    void MakeBorderWeights();
    // Counts the low colours in total, subject and background over the maps.
    void CountLowColors();
    // Where the low-colour counts sit in the palette store (-1: no room).
    std::int64_t ColorCountsOffset() const;
    void SaveColorCounts();
    void RestoreColorCounts();
    // The analysis's own pictures, which its low palettes work on.
    LowPalettePlanes PalettePlanes() const;
    void MinMaxFilter(int n, int which, bool maximum);
    void EdgeStageOne();
    void EdgeStageTwo();
    Image* MapByWhich(int which) const;

    PaintContext* context_;
    int width_;
    int height_;
    int mapRowBytes_ = 0;
    int imageRowBytes_ = 0;
    Image* analysisImage_;
    std::unique_ptr<Image> workingCopy_;
    std::unique_ptr<Image> lowMap_;
    std::unique_ptr<Image> focusMap_;
    std::unique_ptr<Image> edgeMap_;
    std::unique_ptr<Vmemory> paletteStore_;
    std::uint8_t* paletteBytes_ = nullptr;
    std::array<std::int32_t, summary::kWords> summary_{};
    int canvasWidth_;
    int canvasHeight_;
    engine::ColorDistance* colorDistance_;
    std::unique_ptr<LowPalette> lowPalette_;
    int colorCount_ = 0;
    std::array<LowColor, kMaxLowColors> lowColors_{};
    const std::uint8_t* distanceTable_ = nullptr;  // distanceCount_ x distanceCount_
    int distanceCount_ = 0;
    // Focus state.
    std::array<int, 256> valueHistogram_{};
    std::array<std::array<int, 256>, 4> borderWeights_{};
};

}  // namespace canvora::engine2
