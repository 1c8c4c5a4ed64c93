// The one 4-connected scanline flood of both engines (analysis regions,
// palette assimilation, region masks, the skill-1 focus regions). No
// recursion: pending seeds and the spans of the region live in growable
// stores, so a region's size is limited only by memory, and a failure to grow
// raises -1 like every other store.
//
// A flood from (x, y) calls its region object:
//   bool Inside(x, y)      - the pixel belongs to the region and is not yet marked
//   void Mark(x, y)        - marks it (Inside must then be false for it)
//   void Meet(x, y)        - a pixel met at the region's edge that is not Inside:
//                            where a walk stopped, or on a neighbour row of a span
//   bool Span(x0, x1, y)   - a finished span (x0..x1 inclusive); false ends the flood
// A region that weighs its border against its own pixels declares
// Meet(x, y, insideX, insideY) instead: the region's pixel beside the one met.
// Every pixel passed to the region lies inside width x height. The spans found
// stay in the store until the next flood; each one is a maximal run of the
// region, so the spans (and the Meet calls) do not depend on the seed order.
#pragma once

#include <cstdint>
#include <span>

#include "engine/planes/image_plane.h"
#include "imaging/vmemory.h"

namespace canvora::engine {

struct FloodSeed {
    int x, y;
};

struct FloodSpan {
    int x0, x1, y;
};

class FloodStore {
public:
    // First capacities and the smallest steps by which the stores grow.
    FloodStore(int seedCapacity, int spanCapacity);
    FloodStore(const FloodStore&) = delete;
    FloodStore& operator=(const FloodStore&) = delete;

    // Forgets the seeds and spans of the last flood (keeps the memory).
    void Reset() { seedTop_ = spanCount_ = 0; }
    // At most limit seeds pending (0: no limit): a seed pushed beyond it is
    // dropped, and what it would have reached is left for a later flood.
    void LimitSeeds(int limit) { seedLimit_ = limit; }
    void PushSeed(int x, int y);
    bool PopSeed(FloodSeed& seed);
    void AddSpan(int x0, int x1, int y);
    std::span<const FloodSpan> Spans() const { return {spans_, static_cast<std::size_t>(spanCount_)}; }

private:
    // Grows a store to hold at least one more element; raises -1.
    template <typename T>
    T* Grow(Vmemory& store, int used, int step);

    Vmemory seedStore_;
    Vmemory spanStore_;
    int seedStep_;
    int spanStep_;
    FloodSeed* seeds_ = nullptr;
    FloodSpan* spans_ = nullptr;
    int seedTop_ = 0;
    int spanCount_ = 0;
    int seedLimit_ = 0;
};

template <class Region>
void MeetBeside(Region& region, int x, int y, int insideX, int insideY) {
    if constexpr (requires { region.Meet(x, y, insideX, insideY); })
        region.Meet(x, y, insideX, insideY);
    else
        region.Meet(x, y);
}

// Floods the region through (x, y). Returns false when Span ended it early.
template <class Region>
bool FloodFrom(FloodStore& store, int width, int height, int x, int y, Region& region) {
    store.Reset();
    if (x < 0 || y < 0 || x >= width || y >= height) return true;
    store.PushSeed(x, y);
    // A neighbour row: one seed per run of Inside pixels, Meet for the others.
    auto scanRow = [&](int x0, int x1, int row, int spanRow) {
        if (row < 0 || row >= height) return;
        bool inRun = false;
        for (int i = x0; i <= x1; ++i) {
            if (region.Inside(i, row)) {
                if (!inRun) store.PushSeed(i, row);
                inRun = true;
            } else {
                inRun = false;
                MeetBeside(region, i, row, i, spanRow);
            }
        }
    };
    FloodSeed seed;
    while (store.PopSeed(seed)) {
        if (!region.Inside(seed.x, seed.y)) continue;
        const int row = seed.y;
        region.Mark(seed.x, row);
        int left = seed.x;
        while (left > 0 && region.Inside(left - 1, row)) region.Mark(--left, row);
        if (left > 0) MeetBeside(region, left - 1, row, left, row);
        int right = seed.x;
        while (right + 1 < width && region.Inside(right + 1, row)) region.Mark(++right, row);
        if (right + 1 < width) MeetBeside(region, right + 1, row, right, row);
        store.AddSpan(left, right, row);
        if (!region.Span(left, right, row)) return false;
        scanRow(left, right, row - 1, row);
        scanRow(left, right, row + 1, row);
    }
    return true;
}

// FloodFrom for the commonest region, the bytes of an 8-bit plane equal to
// the seed's, each marked by or-ing mark into it, the flood ending after
// spanLimit spans (0: no limit): the same spans in the same order, with no
// Meet, compared and marked eight bytes at a time. Nothing for a seed
// outside the plane or one that already carries mark. Returns false when the
// span limit ended it.
bool FloodEqualBytes(FloodStore& store, const ImagePlane& plane, int x, int y, std::uint8_t mark, int spanLimit);
// The first x' in x..end-1 whose byte in row has none of mark's bits
// (where the next flood starts); end when there is none.
int NextUnmarked(const std::uint8_t* row, int x, int end, std::uint8_t mark);
// Clears mark's bits in the count bytes of row, except in bytes equal to
// keep (-1: none is kept): the marks a sweep of floods left.
void ClearMarks(std::uint8_t* row, int count, std::uint8_t mark, int keep = -1);

}  // namespace canvora::engine
