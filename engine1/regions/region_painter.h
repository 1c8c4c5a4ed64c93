// The flat-colour ground of the brush painters: the canvas cut into colour
// regions whose number follows the focus (few large patches in the
// background, more and smaller ones in the subject), each region painted with
// its mean colour into the work image.
//
// Order of use: construct, Layers, LabelStats, PaintRegions. A subclass
// changes how one region is painted through PaintRegion.
//
// Labels use 7 bits: the fill marks visited pixels in bit 7 of the label
// plane itself, and 255 is a label no region is made of. A fill stops after
// kMaxSpans spans and keeps at most kMaxSeeds seeds pending; what it leaves
// is filled again later, so a very large region is painted in several parts,
// each with its own mean colour. Coordinates are 32-bit and sums 64-bit, so
// no region size wraps them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/planes/image_plane.h"
#include "engine/planes/scanline_flood.h"
#include "engine1/paint_context1.h"

namespace canvora::engine1 {

class RegionPainter {
public:
    static constexpr int kMaxLevels = 8;
    static constexpr int kMaxSeeds = 2000;
    static constexpr int kMaxSpans = 5000;
    // The label of no region, and the background label before LabelStats.
    static constexpr int kNoLabel = 255;

    struct MeanColor {
        int red = 0, green = 0, blue = 0;
    };

    // Takes the working images, palette and sizes of context, which must
    // outlive the painter. Valid when canvas and work are 24-bit and both
    // planes 8-bit, all of the canvas size.
    explicit RegionPainter(PaintContext1& context);
    virtual ~RegionPainter();
    RegionPainter(const RegionPainter&) = delete;
    RegionPainter& operator=(const RegionPainter&) = delete;

    bool Valid() const { return valid_; }

    // Labels by focus level and merged colour (count levels, at most 8):
    // with quantize the canvas is reduced to 64 fresh low colours (palette
    // and count into the context), otherwise the context's palette is used.
    // Level k holds the focus values below fmax[k] (ascending; a value below
    // none takes the last level) and merges the palette to colors[k]; the
    // label plane is rewritten to the labels, and where merge[k] > 0 (merge
    // may be null) the labels below fmax[k] get that many mode-filter
    // passes. 1 done (the context's palette count becomes the label count);
    // 0 for a count outside 1..8, for images that do not fit, or when more
    // than 126 labels would be needed (with a debug box, the plane as it
    // was). Raises -1 when the quantizer cannot be made.
    int Layers(int count, const int fmax[], const int colors[], const int merge[], bool quantize);
    // The mean focus of every label and the background label: the lowest
    // mean among the labels holding at least an average share of the pixels.
    void LabelStats();
    // Fills every region and paints it (PaintRegion); afterwards the labels
    // hold their mean colours. 1, or 0 when not valid.
    int PaintRegions();

    int BackgroundLabel() const { return background_; }
    int LabelCount() const { return context_.paletteCount; }
    int MeanFocus(int label) const { return meanFocus_[Index(label)]; }
    const MeanColor& LabelColor(int label) const { return labelColor_[Index(label)]; }
    std::int64_t LabelPixels(int label) const { return labelPixels_[Index(label)]; }
    int LevelOfLabel(int label) const { return levelOfLabel_[Index(label)]; }

protected:
    struct RegionSums {
        std::int64_t red = 0, green = 0, blue = 0, pixels = 0;
    };

    // Paints the region just filled: its mean colour (integer division) into
    // every span of it in the work image.
    virtual void PaintRegion();

    const RegionSums& Region() const { return region_; }
    std::span<const engine::FloodSpan> RegionSpans() const { return flood_->Spans(); }
    // The fill's store (its seed and span limits set) for a subclass's own floods.
    engine::FloodStore& Flood() { return *flood_; }
    static std::size_t Index(int label) { return static_cast<std::size_t>(label & 255); }

    PaintContext1& context_;
    engine::ImagePlane canvas_, work_, focus_, labels_;
    int width_ = 0;
    int height_ = 0;

private:
    void FillRegion(int x, int y);

    bool valid_ = false;
    int background_ = kNoLabel;
    std::array<std::int64_t, 256> redSums_{}, greenSums_{}, blueSums_{}, labelPixels_{};
    std::array<MeanColor, 256> labelColor_{};
    std::array<int, 256> meanFocus_{};
    std::array<std::uint8_t, 256> levelOfLabel_{};
    RegionSums region_;
    std::unique_ptr<engine::FloodStore> flood_;
};

}  // namespace canvora::engine1
