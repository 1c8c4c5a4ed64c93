// Nuvar's flat regions with dark outlines, on the engine's region painter:
// every region merged, round by round, into the neighbour label it differs
// least from across their shared border; then the borders marked and
// widened into black outlines, and the picture's lightness and chroma
// mapped back into the canvas.
//
// While a sweep runs, bit 7 of a label marks a visited pixel; a border
// pixel's label is 255 once the borders are grown. Sums are 64-bit and
// coordinates 32-bit; a fill keeps at most kMaxSeeds seeds pending and stops
// after kMaxSpans spans, and a region larger than that is judged (and
// merged) on the part filled.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/curves/curve_table.h"
#include "engine1/regions/region_painter.h"

namespace canvora::painters1 {

class NuvarRegions : public engine1::RegionPainter {
public:
    // Regions of another label whose border colours vary this much or more are not merged into.
    static constexpr int kMaxBorderVariance = 200;
    // A region merges when its best cost is below this.
    static constexpr int kMergeBelow = 60;

    explicit NuvarRegions(engine1::PaintContext1& context);
    ~NuvarRegions() override;

    // One sweep: every region not yet visited is weighed against its
    // neighbour labels and merged into the cheapest (merge, dark and vivid:
    // 256-entry tables by focus, lightness and chroma). True when a region merged.
    bool MergeAll(const std::uint8_t* merge, const std::uint8_t* dark, const std::uint8_t* vivid);
    // One round of the merge: PaintRegions, then MergeAll (for labels
    // below 128, those of the rounds). The sweep's regions are the very
    // fills PaintRegions made (a merged region is marked visited, so it
    // never joins a later one), so they are weighed from the spans kept from
    // the painting instead of filled again, and nothing is left to unmark.
    bool PaintAndMerge(const std::uint8_t* merge, const std::uint8_t* dark, const std::uint8_t* vivid);
    // Marks pixels on region borders (where table[focus] x n / 255 gives at
    // least one pass), widens the marks by up to that many passes less one,
    // each neighbour taken with a percent's chance, and makes them label 255
    // and black in the work image. Nothing for n or percent at 0 or less.
    void GrowBorders(int n, int percent, const std::uint8_t* table);
    // The canvas becomes the work image with its lightness and chroma mapped.
    void RemapLightCroma(const std::uint8_t* light, const std::uint8_t* chroma);

protected:
    // The base painting, and the region's spans kept while PaintAndMerge paints.
    void PaintRegion() override;

private:
    struct Contacts;
    // Weighs one filled region (its spans, the first holding its seed) and
    // merges it, its pixels taking the winner's label or visit; cut: the
    // fill ended at its span limit, before looking past its last span's rows.
    bool MergeRegion(std::span<const engine::FloodSpan> spans, bool cut, std::uint8_t visit,
                     const std::uint8_t* merge, const std::uint8_t* dark, const std::uint8_t* vivid);
    // Clears the visit marks a sweep left.
    void ClearVisits();

    std::unique_ptr<Contacts> contacts_;
    bool keepSpans_ = false;
    std::vector<engine::FloodSpan> keptSpans_;
    std::vector<std::size_t> keptEnds_;  // one past each region's last span
};

// The tables the merge weighs a region's cost by: by focus, by the darker
// lightness and by the more vivid chroma of the two sides, at Touch.
struct MergeCurves {
    engine::CurveTable merge, dark, vivid;
};
MergeCurves NuvarMergeCurves(int touch);
// The mode filter's passes at Touch, 1 .. 4.
int NuvarFilterPasses(int touch);
// The border's width in passes by the canvas diagonal, the output's
// resolution and Touch, 1 .. 20.
int NuvarBorderPasses(int width, int height, int dpi, int touch);
// The last lightness and chroma correction at Color (both the identity at 50).
engine::CurveTable NuvarLightCurve(int color);
engine::CurveTable NuvarChromaCurve(int color);

}  // namespace canvora::painters1
