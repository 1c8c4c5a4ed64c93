// Scan conversion of an edge list into anti-aliased coverage, one finished
// pixel row at a time. Each pixel is a grid of 2^shift x 2^shift subsamples;
// a covered subsample adds 256 / 4^shift to the pixel (255 at shift 0), the
// pixel's coverage capped at 255, so shift 5 and more draw nothing.
//
// Paint modes: 1 the band around the outline (stroke), 2 the area the centre
// line encloses (even-odd), 3 both. Where asked, the pass also measures for
// each subsample its distance from the centre line relative to the local
// half-width, summed per pixel for the edge profiles.
//
// Coordinates are subsample units, rows top-down; pixel column = x >> shift,
// pixel row = y >> shift, handed to the sink as a stored row (bottom-up). A
// pixel row holds its own subsample rows whichever row a shape starts on, so
// shapes that share an edge cover each of its pixels once.
// Without wrap nothing outside the target is drawn; with wrap what leaves one
// side comes back on the opposite one (rows up to one target height outside).
// Buffers grow to the target once and are kept for the next shape.
//
// A subsample row's coverage is kept as the column ranges it covers, summed
// per pixel at the end of the row. The edge distance of a column is the
// nearest band's; where two bands give the same whole relative distance the
// band earlier in the list keeps it. Bands are measured two columns at a
// time, first where a column's nearest centre-line point lies inside their
// stretch, then, near their ends, only where an end can still come as near.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "act/render/edge_list.h"

namespace canvora::act {

struct RowDistances;
struct RowStretch;

// Per-pixel sums of the edge-distance measure over the pixel's subsamples
// that have a distance: their count, relative distances (ten-thousandths of
// the half-width), distances x 100, and offsets to the nearest centre-line
// point x 100.
struct EdgeDistanceSums {
    const int* count;
    const std::int64_t* relative;
    const std::int64_t* distance;
    const std::int64_t* offsetX;
    const std::int64_t* offsetY;
};

// One finished pixel row: columns left..right (inside the target) of the
// stored row; coverage[x] for each column, 0 where nothing was covered.
struct CoverageRow {
    int left, right, storedRow;
    const std::uint8_t* coverage;
    const EdgeDistanceSums* edges;  // null unless the measure was asked for
};

class CoverageSink {
public:
    virtual ~CoverageSink() = default;
    virtual void ShadeRow(const CoverageRow& row) = 0;
};

struct ScanSettings {
    int width = 0, height = 0;  // the target in pixels
    int shift = 0;
    bool wrap = false;
    int paintMode = 3;
    bool edgeDistance = false;
};

class ScanConverter {
public:
    // The widest row in subsamples a target may ask for (65535 pixels at
    // shift 4); wider targets are not drawn.
    static constexpr std::int64_t kMaxSubsampleWidth = std::int64_t{65535} << 4;
    // Crossings of the centre line kept per subsample row; further ones are
    // dropped, as the pictures were drawn with.
    static constexpr int kMaxCrossings = 255;

    // Coverage added by one subsample at this shift (0 from shift 5 on).
    static int CoverageIncrement(int shift);

    // Draws the edge list. 1 when drawn (also when nothing was covered), 0
    // when the settings cannot be drawn (an empty target, one too wide, or a
    // shift that covers nothing).
    int Fill(const EdgeList& edges, const ScanSettings& settings, CoverageSink& sink);

    // Marks columns left..right of the current subsample row with the
    // distance to the centre segment from (x0, y0) radius w0 to (x1, y1)
    // radius w1 where that is nearer than what the column holds. A radius of
    // 0 or less at the nearest point leaves the column as it was.
    void SetLineEdge(int left, int right, int y, int x0, int y0, int w0, int x1, int y1, int w1);

    // Whether the edge distance is measured four columns at a time (on
    // processors with AVX2, the default there) or two; the rows are the same.
    void UseWideLanes(bool wide) { wideLanes_ = wide; }

    // The relative distance a column of the current subsample row holds
    // (20000: none), for tests.
    int RelativeAt(int column) const {
        return column >= 0 && column < static_cast<int>(relative_.size()) ? relative_[column] : 20000;
    }

private:
    // A band's centre segment, the same on every row it reaches: worked out
    // once, when its record becomes active.
    struct Centre {
        static Centre Of(int x0, int y0, int w0, int x1, int y1, int w1);

        int startX, startY, startRadius, endX, endY, endRadius;
        double x0, y0, w0, dx, dy, length, inverse, radiusStep;
        double inverseAcross;  // 1 / |x1 - x0|, 0 when upright
        // Its box, and its widest radius: no column of a block comes nearer,
        // relative to the radius, than those allow.
        int leftmost, rightmost, topmost, bottommost;
        double widest;
    };
    // One band on the current subsample row: the columns its span reaches
    // inside the row, and its centre segment in the arithmetic the measure
    // was first written with, so every column gets the same value. Each
    // record keeps its own, placed on every row it reaches: a band's centre
    // is not copied row by row.
    struct Segment : Centre {
        void Place(int from, int to, int y, int ordinal);
        bool Empty() const { return length == 0; }

        int from, to;
        int ordinal;  // its place in the row's list of bands
        // The columns whose nearest centre-line point lies inside the
        // stretch; those left of them are nearest to the start when
        // startLeft, else to the end.
        int insideFrom = 0, insideTo = -1;
        bool startLeft = true;
        double rowPart, y;
        // The row's gap down to the segment's box.
        double rowGapSquared = 0;
    };

    void Prepare(const ScanSettings& settings);
    // The records that draw a band, by their top, and the subsample rows they
    // reach (clipped, or within one target height either side with wrap);
    // false when no record draws.
    bool OrderRecords(std::int64_t& top, std::int64_t& bottom);
    // Records whose top row y reaches join the active ones; those past their
    // bottom leave.
    void ActivateRecords(std::int64_t y);
    // Subsample row y from the active records: their bands, the interior
    // between their crossings, the edge distance, and the row's coverage
    // added to its pixel row.
    void ConvertRow(std::int64_t y);
    // The half-chord of record at's circle on row y (-1: the circle misses it).
    std::int64_t ChordAt(int at, std::int64_t y);
    // The span record index's band covers on row y, filled and measured.
    void AddBand(int index, std::int64_t y);
    // Where record index's centre line crosses row y, for the interior.
    void AddCrossing(int index, std::int64_t y);
    // The row's crossings in pairs, the interior between each.
    void FillInterior();
    void FillSpan(std::int64_t left, std::int64_t right);
    void AddCovered(int left, int right);
    // The edge distance of the current subsample row from all its bands.
    void MeasureRow();
    static void SplitAtEnds(Segment& segment);
    void MeasureInside(const Segment& segment, int from, int to);
    void MeasureEnd(const Segment& segment, int from, int to, int x, int y, int w);
    // measure(left, right) over from..to of a long part block by block,
    // passing the blocks the segment cannot take a column of.
    template <class Measure>
    void MeasureUnsettled(const Segment& segment, int from, int to, const Measure& measure);
    // The ends' columns of part left..right of a band: those left of its
    // stretch from its left end, those right of it from its right end.
    void MeasureEndsOfPart(const Segment& segment, int left, int right, bool leftEnd, bool rightEnd);
    bool CannotTakeAny(const Segment& segment, int block, int left, int right) const;
    void SettleBlock(int block);
    double BoundAt(int column, int ordinal) const;
    void MeasureColumn(const Segment& segment, int column);
    RowDistances Row();
    static RowStretch StretchOf(const Segment& segment);
    void MeasureInOrder(const Segment& segment, int column);
    void Store(int column, double relative, double dist, double ox, double oy);
    void SumDistances(int left, int right);
    void AccumulateRow();
    void FlushRow(int pixelRow, CoverageSink& sink);

    ScanSettings settings_;
    bool wideLanes_ = true;
    bool lanes_ = false;  // four at a time on this shape
    int subsampleWidth_ = 0;
    int increment_ = 0;
    // The column ranges the current subsample row covers, and their hull.
    std::vector<std::pair<int, int>> covered_;
    int touchedLeft_ = 0, touchedRight_ = -1;
    // The pixel row being completed and its columns.
    std::vector<std::uint8_t> coverage_;
    int rowLeft_ = 0, rowRight_ = -1;
    // Edge-distance measure: per subsample of the current row, then per pixel.
    // owner_: which band holds a column's distance (its place in the row's list).
    std::vector<int> relative_, distance_, offsetX_, offsetY_, owner_;
    std::vector<Segment*> segments_;  // the row's bands, in the order they were added
    std::vector<Segment> bands_;      // per record: its centre, once it is active, placed on the row
    // The columns the bands reach and the interior's crossing pairs.
    std::vector<std::pair<int, int>> measured_, interior_;
    std::vector<int> doubtful_;
    // Per block of kBlockColumns columns of the row: at least the largest
    // relative distance a column of it holds (values only fall while a row
    // is measured, so a stale one still bounds them).
    std::vector<int> blockHeld_;
    // The row's bands, nearest to the row first (relative to their width),
    // and those with an end farther than a few rows: which ends.
    std::vector<int> nearestFirst_;
    struct FarEnds {
        int band;
        bool left, right;
    };
    std::vector<FarEnds> farEnds_;
    std::vector<int> pixelCount_;
    std::vector<std::int64_t> pixelRelative_, pixelDistance_, pixelOffsetX_, pixelOffsetY_;
    // The shape being drawn: its records, those that draw a band by their
    // top, the next of them to become active, and the active ones.
    std::span<const EdgeRecord> records_;
    std::vector<int> order_;
    std::size_t nextRecord_ = 0;
    std::vector<int> active_;
    // Per record: the row its circle's half-chord was last worked out for, and
    // the half-chord (-1: the circle misses that row).
    std::vector<std::int64_t> chordRow_, chord_;
    std::vector<int> crossings_;
};

}  // namespace canvora::act
