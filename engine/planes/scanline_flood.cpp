/*
 * Keeps a flood's pending seeds on a stack and its finished spans in a list, and fills equal-byte
 * regions of 8-bit planes through them. Each popped seed that still matches is widened to its
 * whole run, marked and recorded; the rows above and below are then searched for runs to seed
 * next. On little-endian machines the searches take eight bytes a step, and the byte loops finish
 * the rest with the same answers. Marking changes a byte's value, so a marked run no longer
 * matches, and that is what brings the flood to an end.
 */
#include "engine/planes/scanline_flood.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>

#include "support/ka_failure.h"

namespace canvora::engine {

FloodStore::FloodStore(int seedCapacity, int spanCapacity)
    : seedStore_(VMEM_VIRTUAL, sizeof(FloodSeed)),
      spanStore_(VMEM_VIRTUAL, sizeof(FloodSpan)),
      seedStep_(std::max(seedCapacity, 16)),
      spanStep_(std::max(spanCapacity, 16)) {
    seedStore_.Alloc(seedStep_, 0);
    spanStore_.Alloc(spanStep_, 0);
    seeds_ = seedStore_.MapAs<FloodSeed>();
    spans_ = spanStore_.MapAs<FloodSpan>();
}

// With used 1000 and step 16, room for 1500 elements is asked for. The block is mapped again after
// Alloc, so callers must store the returned pointer back in seeds_ or spans_.
template <typename T>
T* FloodStore::Grow(Vmemory& store, int used, int step) {
    // At least the fixed step, and half again what is held: a region of
    // millions of spans must not cost a copy per step.
    const std::int64_t wanted = std::int64_t{used} + std::max<std::int64_t>(step, used / 2);
    // Keeps wanted times the element size within an int, and so the narrowing cast below exact.
    if (wanted > INT_MAX / store.elementSize) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    store.Alloc(static_cast<int>(wanted), 1);
    return store.MapAs<T>();
}

void FloodStore::PushSeed(int x, int y) {
    // A dropped seed is not reported: the flood can still return true with part of its region
    // unmarked.
    if (seedLimit_ > 0 && seedTop_ >= seedLimit_) return;
    if (seedTop_ >= seedStore_.count) seeds_ = Grow<FloodSeed>(seedStore_, seedTop_, seedStep_);
    seeds_[seedTop_++] = {x, y};
}

bool FloodStore::PopSeed(FloodSeed& seed) {
    if (seedTop_ == 0) return false;
    seed = seeds_[--seedTop_];
    return true;
}

void FloodStore::AddSpan(int x0, int x1, int y) {
    if (spanCount_ >= spanStore_.count) spans_ = Grow<FloodSpan>(spanStore_, spanCount_, spanStep_);
    spans_[spanCount_++] = {x0, x1, y};
}

namespace {

// A bit count divided by 8 is a byte offset only where the lowest address loads into the lowest
// bits; other machines run the byte loops alone.
constexpr bool kWordAtATime = std::endian::native == std::endian::little;
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHigh = 0x8080808080808080ull;
constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;

std::uint64_t Load8(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// 0x80 in each byte of the eight at p that equals value (byte 0 lowest), 0 in the others.
std::uint64_t EqualBytes(const std::uint8_t* p, std::uint64_t pattern) {
    // Equal bytes become 0 here. Adding 0x7f to the low seven bits sets the top bit unless they
    // are all 0, and gives at most 0xfe, so no carry disturbs the next byte.
    const std::uint64_t v = Load8(p) ^ pattern;
    return ~(((v & kLow7) + kLow7) | v | kLow7);
}

// The first x' in x..end-1 whose byte differs from value; end when none does.
int RunEnd(const std::uint8_t* row, int x, int end, std::uint8_t value) {
    if constexpr (kWordAtATime) {
        const std::uint64_t pattern = kOnes * value;
        for (; end - x >= 8; x += 8)
            if (const std::uint64_t differ = ~EqualBytes(row + x, pattern) & kHigh)
                return x + std::countr_zero(differ) / 8;
    }
    while (x < end && row[x] == value) ++x;
    return x;
}

// The least s in 0..x whose bytes s..x-1 all equal value.
int RunStart(const std::uint8_t* row, int x, std::uint8_t value) {
    if constexpr (kWordAtATime) {
        const std::uint64_t pattern = kOnes * value;
        // The highest differing byte is the one nearest x, and the run starts just after it: with
        // x 20 and row[16] differing, the top set bit is 39, giving 12 + 39 / 8 + 1 = 17.
        for (; x >= 8; x -= 8)
            if (const std::uint64_t differ = ~EqualBytes(row + x - 8, pattern) & kHigh)
                return x - 8 + (63 - std::countl_zero(differ)) / 8 + 1;
    }
    while (x > 0 && row[x - 1] == value) --x;
    return x;
}

// A neighbour row of a span: one seed at the start of every run of value in x0..x1.
void PushRuns(FloodStore& store, const std::uint8_t* row, int x0, int x1, int y, std::uint8_t value) {
    bool inRun = false;
    int x = x0;
    if constexpr (kWordAtATime) {
        const std::uint64_t pattern = kOnes * value;
        for (; x1 + 1 - x >= 8; x += 8) {
            const std::uint64_t equal = EqualBytes(row + x, pattern);
            // A start is an equal byte whose predecessor is not equal; inRun stands in for the
            // byte before this word. With bytes 0, 1 and 3 equal, seeds go to x and x + 3, or to x
            // + 3 alone when a run was already open.
            std::uint64_t starts = equal & ~((equal << 8) | (inRun ? 0x80u : 0u));
            for (; starts; starts &= starts - 1) store.PushSeed(x + std::countr_zero(starts) / 8, y);
            inRun = (equal >> 63) != 0;
        }
    }
    for (; x <= x1; ++x) {
        const bool inside = row[x] == value;
        if (inside && !inRun) store.PushSeed(x, y);
        inRun = inside;
    }
}

}  // namespace

int NextUnmarked(const std::uint8_t* row, int x, int end, std::uint8_t mark) {
    if constexpr (kWordAtATime) {
        const std::uint64_t marks = kOnes * mark;
        for (; end - x >= 8; x += 8) {
            // 0x80 in each byte with no mark bit.
            const std::uint64_t v = Load8(row + x) & marks;
            if (const std::uint64_t unmarked = ~(((v & kLow7) + kLow7) | v | kLow7))
                return x + std::countr_zero(unmarked) / 8;
        }
    }
    while (x < end && (row[x] & mark)) ++x;
    return x;
}

void ClearMarks(std::uint8_t* row, int count, std::uint8_t mark, int keep) {
    const auto clear = static_cast<std::uint8_t>(~mark);
    const bool keeping = keep >= 0 && keep <= 255;
    const auto kept = static_cast<std::uint8_t>(keeping ? keep : 0);
    int x = 0;
    if constexpr (kWordAtATime) {
        const std::uint64_t clears = kOnes * clear, keptBytes = kOnes * kept;
        for (; count - x >= 8; x += 8) {
            const std::uint64_t v = Load8(row + x);
            std::uint64_t cleared = v & clears;
            if (keeping) {
                // 0xff in each byte equal to keep, which stays as it was.
                const std::uint64_t equal = (EqualBytes(row + x, keptBytes) >> 7) * 0xff;
                // Equality is judged on the whole byte before clearing: with mark 0x80 and keep
                // 0x85, 0x85 stays while 0x86 becomes 0x06.
                cleared = (cleared & ~equal) | (v & equal);
            }
            std::memcpy(row + x, &cleared, sizeof cleared);
        }
    }
    for (; x < count; ++x)
        if (!keeping || row[x] != kept) row[x] &= clear;
}

bool FloodEqualBytes(FloodStore& store, const ImagePlane& plane, int x, int y, std::uint8_t mark, int spanLimit) {
    store.Reset();
    if (!plane || x < 0 || y < 0 || x >= plane.width || y >= plane.height) return true;
    const std::uint8_t value = plane.Row(y)[x];
    const auto marked = static_cast<std::uint8_t>(value | mark);
    // If the mark changed nothing, filled runs would still match and be seeded again without end.
    if (marked == value) return true;
    int spans = 0;
    store.PushSeed(x, y);
    FloodSeed seed;
    while (store.PopSeed(seed)) {
        std::uint8_t* row = plane.Row(seed.y);
        // Several seeds can lie in one run, reached from different spans; the first fills it and
        // the others are skipped here.
        if (row[seed.x] != value) continue;
        const int left = RunStart(row, seed.x, value);
        const int right = RunEnd(row, seed.x + 1, plane.width, value) - 1;
        std::fill(row + left, row + right + 1, marked);
        store.AddSpan(left, right, seed.y);
        // The span that reaches the limit is already marked and stored, and false is returned even
        // if it was the region's last.
        if (spanLimit > 0 && ++spans >= spanLimit) return false;
        // The row above is pushed first, so the row below is flooded first. FloodFrom uses the
        // same order, which also decides which seeds a limit drops.
        if (seed.y > 0) PushRuns(store, plane.Row(seed.y - 1), left, right, seed.y - 1, value);
        if (seed.y + 1 < plane.height) PushRuns(store, plane.Row(seed.y + 1), left, right, seed.y + 1, value);
    }
    return true;
}

}  // namespace canvora::engine
