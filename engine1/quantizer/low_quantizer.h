// The skill-1 engine's low-colour analysis: reduces a 24-bit picture to a
// small palette (64 colours in every use) and writes an 8-bit label plane of
// palette indices.
//
// A median-cut relative on a 16 x 16 x 16 grid of colour cells: a histogram
// of the picture's flat (non-edge) colours, weighted toward the middle of the
// picture and taken after a chroma curve, is cut recursively into octants;
// colours are allotted to the octants by weight, and every single cell that
// ends with a colour becomes a palette entry. A 4096-entry table then maps
// every cell to its nearest entry, so mapping a pixel is three lookups.
//
// Order of use: construct, SetCurve (optional), Quantize, MapPixels, then
// MergeColors and the mode filters. Constructed with a given palette, the
// object serves MergeColors and the mode filters only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/curves/byte_table.h"
#include "engine1/quantizer/low_color.h"

class Image;

namespace canvora::engine1 {

class LowQuantizer {
public:
    // Valid when source is a valid 24-bit image and plane a valid 8-bit image
    // of its size. With a palette, its first count entries (at most 256) are
    // copied. The chroma curve starts as the identity.
    LowQuantizer(Image* source, Image* plane, const LowColor* palette = nullptr, int count = 0);

    bool Valid() const { return valid_; }
    // The chroma curve: ByteTable::Logistic with these values.
    void SetCurve(double gain, double centre, double low, double high);
    // Builds the palette of at most colors entries (2..256), the cell table
    // and the plane's colour table (entries beyond the palette black). shift
    // uses every 2^shift-th cell per channel only (0..4). 1, or 0 when not
    // valid or colors is out of range (the palette is then empty).
    int Quantize(int colors, int shift);
    // Writes the label plane and every entry's counts (total, inside and
    // outside the central area). 1, or 0 when not valid.
    int MapPixels();
    // Chooses up to n (at least 2, at most the palette's count) entries that
    // lie at least minDistance apart, the most frequent first, then the one
    // farthest from those chosen, and maps every entry to the nearest chosen
    // one (MergeMap). channels, when given, maps each channel before the
    // distances are measured. Returns the number chosen.
    int MergeColors(int n, int minDistance, const std::uint8_t* channels);
    // passes of the label mode filter over the plane. 1, or 0 when not valid.
    int ModeFilter(int passes);
    // The same where the 8-bit mask (the plane's size) is below threshold;
    // 0 when not valid or the mask does not fit.
    int ModeFilterBelow(int passes, Image* mask, int threshold);

    int Count() const { return count_; }
    const LowColor* Palette() const { return palette_.data(); }
    int MergedCount() const { return mergedCount_; }
    const std::uint8_t* MergeMap() const { return mergeMap_.data(); }
    // The palette index of a colour cell (r * 256 + g * 16 + b) after Quantize.
    int CellIndex(int cell) const { return cellTable_[static_cast<std::size_t>(cell)]; }

private:
    struct Box {
        std::uint64_t weight;
        int colors;
        int r0, g0, b0;
    };
    // The cell of a colour after the chroma curve.
    int CurvedCell(int red, int green, int blue) const;
    std::uint64_t Histogram();
    void SplitBox(const Box& box, int size);
    void BuildTable();

    bool valid_ = false;
    int count_ = 0;
    std::array<LowColor, kMaxLowColors> palette_{};
    int mergedCount_ = 0;
    std::array<std::uint8_t, kMaxLowColors> mergeMap_{};
    Image* source_;
    Image* plane_;
    std::array<std::uint8_t, 4096> histogram_{};
    std::array<std::uint8_t, 4096> cellTable_{};
    std::array<int, 256> redCell_{}, greenCell_{}, blueCell_{};
    int width_ = 0;
    int height_ = 0;
    engine::ByteTable curve_;
};

}  // namespace canvora::engine1
