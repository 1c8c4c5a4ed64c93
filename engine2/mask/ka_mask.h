// The region mask: the picture as flat colour regions. Reform builds a
// low-colour index map of the canvas (the context's region map) from the
// standard palette the analysis stored; Measure finds each index's mean focus
// and border weight and the background index; FillRegions floods every
// 4-connected region of one index and paints it (PaintRegion) with the
// region's mean colour, optionally recoloured, re-toned and weighted by focus.
// The brush painters use it as the underlay and the mask of their strokes,
// shading and masked material; the region painters paint with it directly.
//
// Rules:
// - Indices are whole bytes: the flood keeps its marks in a plane of its own
//   and never writes the index map, so any colour count (up to 256) is safe.
// - Until Measure finds one, the background index is kNoRegion, an index no
//   pixel carries, so a pass restricted to the background touches nothing.
// - Every loop stops after a row (the flood after a span) when the context's
//   cancel word is set; the operation then returns 0.
// - Growing the flood's stores raises -1; images that do not fit the context
//   raise -2.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/planes/scanline_flood.h"
#include "engine2/paint_context.h"
#include "imaging/image.h"

namespace canvora::engine2 {

class LowPalette;
struct MergeParams;

// The focus bands of a mask, each with its own colour budget and clean-up.
struct RegionParts {
    static constexpr int kMaxParts = 8;

    int parts = 1;                           // 1..8 bands
    std::array<int, kMaxParts> fmax{};       // upper focus of band i (256: every focus)
    std::array<int, kMaxParts> colors{};     // colours band i may keep
    std::array<int, kMaxParts> minDiff{};    // least RGB distance between its colours
    std::array<int, kMaxParts> merge{};      // passes of border merging (0: none)
    std::array<int, kMaxParts> protect{};    // merge only toward colours this close
};

// A colour as three channel values.
struct MaskColor {
    int red = 0, green = 0, blue = 0;
};

class KaMask {
public:
    // An index that no pixel of an 8-bit index map can carry.
    static constexpr int kNoRegion = 256;

    // Takes the canvases, the focus plane and the region map of the context
    // (which must all have the canvas size). Raises -2 when they do not.
    explicit KaMask(PaintContext* context);
    virtual ~KaMask();
    KaMask(const KaMask&) = delete;
    KaMask& operator=(const KaMask&) = delete;

    // Builds the index map: the analysis's standard palette measured over the
    // front canvas (with validColors: the focus value f allows only the first
    // validColors[f] + 1 of the count-sorted colours), optionally assimilated
    // by mergeRecord, split into the focus bands of parts, merged along
    // borders per band and smoothed along borders by twistSmooth.
    // destination and source are the canvases FillRegions writes and reads.
    // 1 when built; 0 when cancelled, when parts is outside 1..8, or when the
    // analysis holds no palette (each of the last two with a debug box).
    int Reform(Image* destination, Image* source, const RegionParts& parts, int twistSmooth,
               const MergeParams* mergeRecord, const std::uint8_t* validColors);

    // Mean focus and border weight per index, and the background index: the
    // index with the largest border weight (the lower index on a tie). 1 when
    // done; 0 when cancelled (the background index is then left as it was).
    int Measure();

    // Paints every region (see PaintRegion) and leaves each index's mean
    // colour over all its regions. mode 0 writes the destination canvas,
    // any other mode the source canvas in place. weight (indexed by focus)
    // moves a pixel by (w + 1) / 256 toward the region's colour, where mode 0
    // moves even w = 0 and in place leaves w = 0 alone; without weight every
    // pixel takes the colour. lightness and saturation map the region's mean
    // through HLS. Tables may be null. 1 when done, 0 when cancelled or when
    // Reform gave no canvases.
    int FillRegions(int mode, const std::uint8_t* weight, const std::uint8_t* lightness,
                    const std::uint8_t* saturation);

    // Each region's mean colour passes through the run's colour corrector
    // (configured by the Color phase) when on and the run has one.
    void SetRecolor(bool on) { recolor_ = on; }

    int BackgroundIndex() const { return background_; }
    int MeanFocus(int index) const { return ValidIndex(index) ? meanFocus_[index] : 0; }
    std::int64_t BorderWeight(int index) const { return ValidIndex(index) ? borderWeight_[index] : 0; }
    // Mean colour and pixel count of every region of an index, after FillRegions.
    MaskColor IndexColor(int index) const { return ValidIndex(index) ? indexColor_[index] : MaskColor{}; }
    std::int64_t IndexPixels(int index) const { return ValidIndex(index) ? indexPixels_[index] : 0; }
    LowPalette* Palette() const { return palette_.get(); }

protected:
    // Paints the region just flooded (RegionSpans, RegionSums) by the fill
    // settings of FillRegions. Masks with a fill of their own replace it.
    virtual void PaintRegion();

    // The region being filled: its spans (x0..x1 inclusive on row y), the
    // sums of its source pixels and their count.
    struct RegionSums {
        std::int64_t red = 0, green = 0, blue = 0, pixels = 0;
    };
    std::span<const engine::FloodSpan> RegionSpans() const;
    const RegionSums& Region() const { return region_; }
    // The region's mean colour, recoloured when the flag is set.
    MaskColor RegionMean() const;

    PaintContext* context_;
    Image* focusPlane_;
    Image* regionMap_;
    int width_;
    int height_;
    Image* destination_ = nullptr;  // given to Reform
    Image* source_ = nullptr;
    bool recolor_ = false;
    int fillMode_ = 0;
    const std::uint8_t* weight_ = nullptr;
    const std::uint8_t* lightness_ = nullptr;
    const std::uint8_t* saturation_ = nullptr;

private:
    struct Flood;
    static bool ValidIndex(int index) { return index >= 0 && index < kMaxLowColors; }
    // Floods the unmarked region through (x, y), paints it and adds it to its
    // index. false when a cancel stopped it.
    bool FloodRegion(int x, int y);
    void RequireCanvas(const Image* image) const;

    std::unique_ptr<LowPalette> palette_;
    int background_ = kNoRegion;
    std::unique_ptr<engine::FloodStore> floodStore_;  // during FillRegions
    std::vector<std::uint8_t> marks_;         // 1 per pixel already flooded
    RegionSums region_;
    std::array<int, kMaxLowColors> meanFocus_{};
    std::array<std::int64_t, kMaxLowColors> borderWeight_{};
    std::array<RegionSums, kMaxLowColors> indexSums_{};
    std::array<MaskColor, kMaxLowColors> indexColor_{};
    std::array<std::int64_t, kMaxLowColors> indexPixels_{};
};

}  // namespace canvora::engine2
