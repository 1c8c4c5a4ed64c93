// act's colour quantiser: the shared palette quantiser of imaging/quantize
// with the members only act's build carries: filters that clean the index
// picture (mode filter, cross-window majority, speck removal, small-region
// merging), two filters of the 24-bit source (diagonal-pair smoothing, flat
// colour regions), a sharpening of the quantiser's histogram, and a region
// map that turns each region of one index into a distance field or a
// one-pixel skeleton.
//
// Rules of every member:
// - They work on the pictures of the last successful Attach; without one
//   they do nothing (and return 0 or null).
// - Rows are stored rows; "row before" and "row after" are the neighbouring
//   stored rows. Divisions truncate toward zero.
// - FlattenRegions and MergeSmallRegions use the lowest bit of each blue byte
//   of the source as their taken mark; after FlattenRegions every blue byte
//   is odd.
// - The fills are the engines' scanline flood (engine/planes/scanline_flood.h),
//   whose seed and span stores grow: a region of any size is processed whole.
// - Failing memory raises -1 (as std::bad_alloc or the image library's code).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/planes/scanline_flood.h"
#include "imaging/image.h"
#include "imaging/quantize/color_quantizer.h"

namespace canvora::act {

using imaging::ColorQuantizerRequest;

class ColorQuantizer : public imaging::ColorQuantizer {
public:
    // Squared RGB distance to the seed within which FlattenRegions joins a pixel.
    static constexpr int kColorThreshold = 192;

    // Work values of the region map: labels below 252 are regions.
    static constexpr std::uint8_t kProcessed = 252;
    static constexpr std::uint8_t kCurrent = 253;
    static constexpr std::uint8_t kRemoved = 254;
    static constexpr std::uint8_t kSkeleton = 255;

    ColorQuantizer();
    ~ColorQuantizer();

    // As the shared quantiser's, and keeps the pictures for act's members.
    int Attach(ColorQuantizerRequest* request);

    // Sharpens the 32 x 32 x 32 histogram twice: every cell with a positive
    // count b becomes max(0, b + (b - c) / 2), c the integer mean of its
    // existing neighbours in the 3 x 3 x 3 block. Returns the new sum.
    std::int64_t SharpenHistogram();

    // Pair-rule mode filter of the index picture (engine/palette/pair_rules.h);
    // edge rows and columns stand in for their missing neighbours.
    void ModeFilter(int passes);
    // Twice: each index pixel takes the label that leads the count over
    // itself and the pixels up to radius away in its column (before, then
    // after, nearest first) and its row (left, then right); a label takes the
    // lead only by passing the best count so far.
    void MajorityFilter(int radius);
    // Up to `passes` sweeps over the inside pixels, in place, ending at a
    // sweep without change: a pixel whose label occurs at most 4 times in its
    // 3 x 3 block takes the block's other label nearest in palette colour.
    void RemoveSpecks(int passes);

    // Twice: every source pixel becomes the mean with the diagonal neighbour
    // that loses least energy (|P|^2 + |N|^2 - 2|M|^2), first of equal ones.
    // Pictures under 2 x 2 stay as they are.
    void SmoothDiagonal();
    // Paints each region of the source whose colours lie within
    // kColorThreshold of its seed with the region's mean colour.
    void FlattenRegions();
    // One colour region from (x, y) with the seed colour; then PaintRegionMean.
    void FillColorRegion(int x, int y, int red, int green, int blue);
    // Paints the recorded spans with the region's mean (blue made odd).
    void PaintRegionMean();

    // Merges each index region into a neighbour of near palette colour, more
    // readily the smaller it is (MergeRegion).
    void MergeSmallRegions();
    // One index region from (x, y) with its neighbour labels; then MergeRegion.
    void FillLabelRegion(int x, int y, int label);
    // a = min(255, trunc(1020 / region pixels)); the region takes the
    // neighbour label of nearest palette colour when that squared distance
    // is at most 3a^2. 1 when it was relabelled.
    int MergeRegion(int label);

    // Mode 0 clears the work picture and returns null. Mode 1 gives each
    // region a distance field (255 at its deepest point, 254 / D + 1 on its
    // rim), mode 2 its one-pixel skeleton (255, everything else 0). Returns
    // the work picture, owned by the quantiser until the next call; null for
    // mode 0, an unknown mode or nothing attached.
    Image* RegionMap(int mode);

    // Pixels and spans of the last fill (for tests).
    std::int64_t RegionPixels() const { return regionTotal_; }
    int RegionContacts() const { return contacts_; }
    int NeighbourCount(int label) const { return label >= 0 && label < 256 ? neighbours_[label] : 0; }

private:
    struct Box {
        int left, top, right, bottom;
    };

    // The passes map each picture once and hand its bits to these.
    // Clears the lowest bit of every blue byte of the source.
    void ClearTakenMarks(std::uint8_t* sourceBits);
    void FloodColorRegion(std::uint8_t* sourceBits, int x, int y, int red, int green, int blue);
    void PaintRegionMean(std::uint8_t* sourceBits);
    void FloodLabelRegion(std::uint8_t* sourceBits, const std::uint8_t* indexBits, int x, int y, int label);
    int MergeRegion(std::uint8_t* indexBits, int label);
    void MarkRegion(int x, int y, std::uint8_t* work);
    void ThinRegion(const Box& box, std::uint8_t* work);
    void RegionDistance(const Box& box, std::uint8_t* work);
    int PaletteDistance(int a, int b) const;
    int PaletteCount() const;

    ColorQuantizerRequest* request_ = nullptr;
    Image* source_ = nullptr;
    Image* index_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int sourceRowBytes_ = 0;
    int indexRowBytes_ = 0;

    Image work_;
    int mapMode_ = 0;
    // The distance mode's planes: distance per pixel and the result bytes.
    std::vector<std::int32_t> distance_;
    std::vector<std::uint8_t> depth_;

    // Seeds and spans of the last fill.
    engine::FloodStore flood_;
    std::int64_t sums_[3] = {};  // red, green, blue
    std::int64_t regionTotal_ = 0;
    int neighbours_[256] = {};
    int contacts_ = 0;
};

}  // namespace canvora::act
