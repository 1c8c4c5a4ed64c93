// The low-colour palette: reduces the picture to a few dozen representative
// colours (the low colours, kept in the painting context) and maps every
// pixel to one of them. The index image it leaves is the base of the
// edge-aware regions the brush painters fill and stroke.
//
// The pictures it works on are handed to it (LowPalettePlanes): the analysis
// gives its own (analysis image, focus map, low map, edge map), the region
// mask the canvases' (front canvas, focus plane, region map) with the
// analysis's edge map.
//
// Index bytes hold the colour. Assimilate uses bit 7 as a mark while it runs
// and clears it before it returns (also when cancelled), so it refuses 128 or
// more colours; the other passes keep their marks apart and take any count.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/curves/byte_table.h"
#include "engine2/paint_context.h"
#include "engine/palette/clustering.h"
#include "imaging/image.h"
#include "imaging/vmemory.h"

namespace canvora::engine {
class FloodStore;
}  // namespace canvora::engine

namespace canvora::engine2 {

// The pictures of one palette; none is owned, each must outlive the palette.
struct LowPalettePlanes {
    Image* source = nullptr;  // 24-bit: sampled by Sample, indexed by IndexImage and Measure
    Image* focus = nullptr;   // 8-bit focus of the source (used where its size matches the index)
    Image* index = nullptr;   // 8-bit index image; its palette receives the low colours
    Image* edge = nullptr;    // 8-bit edge map of any size, weighing Assimilate's borders (may be null)
};

// Limits of Assimilate, each "low" at focus 0 and "high" at focus 256.
struct MergeParams {
    int loops;          // passes at most
    int leastPixels;    // a region below this always merges
    int leastSpace;     // regions this large or larger stay (focus 0); 0 or less: no limit
    int largestSpace;   // the same at focus 256
    int lengthLow, lengthHigh;          // contacts per neighbour contact, at most
    int edgeLow, edgeHigh;              // mean edge along the neighbour, below
    int differenceLow, differenceHigh;  // distance to the winner, at most
};

class LowPalette {
public:
    static constexpr int kMaxParts = 8;
    // Sampled colours at most: with black and white fixed every index fits a byte.
    static constexpr int kMaxSampledColors = engine::Clustering::kMaxCentres - 2;

    // The low colours, their count, the colour distance and the cancel word
    // come from the context; raises -2 without a context or a colour distance.
    LowPalette(PaintContext* context, const LowPalettePlanes& planes);
    ~LowPalette();
    LowPalette(const LowPalette&) = delete;
    LowPalette& operator=(const LowPalette&) = delete;

    // A new palette from a grid of samples of the source image: colours
    // (3..254) free centres beside black and white, merge radius and
    // tolerance of the clustering, grid samples along the longer side, and
    // the logistic sample curve applied to each channel before any search.
    void Sample(int colors, int mergeRadius, int tolerance, int grid, double gain, double centre, double low,
                double high);
    // Low colours and the index image's palette from the clustering.
    void MakeTable();
    // The clustering's saved record; 0 when length is too small.
    int SaveCache(std::uint8_t* buffer, std::int64_t length);
    // Loads a saved record of at most length bytes and runs MakeTable;
    // 0 (nothing changed) for a damaged or too long record, or one whose
    // vectors are not 3-byte colours.
    int LoadCache(const std::uint8_t* buffer, std::int64_t length);
    // Distances of every pair of low colours after a logistic curve
    // (0 only for equal colours). Returns the N x N table.
    const std::uint8_t* MakeDistance(double gain, double centre, double low, double high);

    // Index of the nearest low colour for every source pixel. 0 when cancelled.
    int IndexImage();
    // The same, counting each colour's pixels (total, subject, background).
    int Measure();
    // The same, where focus value f allows only the first valid[f] + 1 / 256
    // of the (count-sorted) colours.
    int MeasureValid(const std::uint8_t valid[256]);

    // Splits the colours into focus bands (limits[k] is the upper focus of
    // band k), each reduced to at most colors[k] colours that differ by at
    // least differences[k]. Returns the new colour count.
    int Parts(int parts, const int limits[], const int colors[], const int differences[]);
    // Chooses up to `wanted` representatives among the colours with pixels;
    // out[i] = the representative of colour i. Returns how many.
    int SplitPart(int wanted, int difference, std::uint8_t out[256]);

    // Cleans region borders: thin spurs and isolated pixels take the value of
    // a surrounding pair. 0 when cancelled.
    int Reduce(int passes);
    // As Reduce, only below focusLimit and toward colours within distanceLimit.
    int Merge(int passes, int distanceLimit, int focusLimit);
    // Merges small or weakly bounded regions into their nearest neighbour
    // colour. 1 when the last pass changed something.
    int Assimilate(const MergeParams& params);
    // Smooths region borders along their length; radius is the search reach.
    int TwistSmooth(int strength, int radius = 10);

    int NumberOfLow() const { return numberOfLow_; }
    const std::uint8_t* DistanceTbl() const { return distanceTable_; }
    const engine::Clustering& Clusters() const { return *clustering_; }
    const engine::ByteTable& SampleCurve() const { return sampleCurve_; }
    // Per colour made by Parts: the old colour it stands for and its band.
    std::uint8_t Origin(int i) const { return origin_[i]; }
    std::uint8_t Part(int i) const { return part_[i]; }

private:
    struct Region;
    // Indexes (and with count, counts) every pixel; false when cancelled or
    // the images do not fit.
    template <bool Valid>
    bool MapPixels(bool count, const std::uint8_t* valid);
    // Floods the unmarked region of colour b through (x, y) and repaints it
    // with its best neighbour when the limits say so. True when repainted.
    bool GrowDown(int x, int y, int b);
    int Distance(int a, int b) const {
        if (!distanceTable_ || a >= numberOfLow_ || b >= numberOfLow_) return 255;
        return distanceTable_[a * numberOfLow_ + b];
    }
    void ClearMarks();
    // passes rounds of rule over the index image; false when cancelled or
    // there is none.
    template <class Rule>
    bool RunBorderPasses(int passes, Rule rule);
    template <class Pixel, class Marked>
    bool TwistSweep(int lines, int positions, int strength, int radius, Pixel pixel, Marked marked);

    PaintContext* context_;
    LowColor* entries_;
    int numberOfLow_ = 0;
    std::uint8_t* distanceTable_ = nullptr;
    int newCount_ = 0;
    std::array<std::uint8_t, 256> origin_{};
    std::array<std::uint8_t, 256> part_{};
    engine::ColorDistance* colorDistance_;
    Image* source_;
    Image* focus_;
    Image* index_;
    Image* edge_;
    std::unique_ptr<engine::Clustering> clustering_;
    engine::ByteTable sampleCurve_;
    std::unique_ptr<Vmemory> distanceStore_;
    // Assimilate's work: contacts and edge sums per neighbour colour.
    std::array<int, 256> contacts_{};
    std::array<std::int64_t, 256> edgeSums_{};
    std::int64_t totalContacts_ = 0;
    MergeParams limits_{};
    std::unique_ptr<engine::FloodStore> floodStore_;
};

}  // namespace canvora::engine2
