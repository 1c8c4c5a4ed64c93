#include "engine/planes/scanline_flood.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace canvora::engine {
namespace {

// A byte grid whose region is the 4-connected area of one value; bit 7 marks.
struct Grid {
    int width, height;
    std::vector<std::uint8_t> bytes;
    Grid(int w, int h, std::uint8_t v = 0) : width(w), height(h), bytes(std::size_t(w) * h, v) {}
    std::uint8_t& At(int x, int y) { return bytes[std::size_t(y) * width + x]; }
};

struct ValueRegion {
    Grid& grid;
    std::uint8_t value;
    int met = 0;
    long long marked = 0;
    int spanLimit = -1;  // end the flood after this many spans (-1: never)
    int spans = 0;
    bool Inside(int x, int y) { return grid.At(x, y) == value; }
    void Mark(int x, int y) {
        grid.At(x, y) |= 0x80;
        ++marked;
    }
    void Meet(int x, int y) {
        if ((grid.At(x, y) & 0x7F) != value) ++met;
    }
    bool Span(int, int, int) { return ++spans != spanLimit; }
};

// Rows given top to bottom as text; '#' is value 1, '.' value 0.
Grid FromText(const std::vector<std::string>& rows) {
    Grid g(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) g.At(x, y) = rows[y][x] == '#' ? 1 : 0;
    return g;
}

TEST(ScanlineFloodTest, FillsExactlyTheFourConnectedRegionAndMeetsItsEdge) {
    Grid g = FromText({
        "##..#",
        "#.#.#",
        "###.#",
        "..#..",
    });
    FloodStore store(4, 4);
    ValueRegion region{g, 1};
    ASSERT_TRUE(FloodFrom(store, g.width, g.height, 0, 0, region));
    EXPECT_EQ(region.marked, 8) << "the right column is not 4-connected to the blob";
    EXPECT_EQ(g.At(4, 0), 1);
    EXPECT_EQ(g.At(1, 1), 0) << "the hole stays";
    long long covered = 0;
    for (const auto& s : store.Spans()) covered += s.x1 - s.x0 + 1;
    EXPECT_EQ(covered, 8);
    // Edge pixels of value 0 met: walk ends and neighbour rows, with repeats.
    EXPECT_GT(region.met, 0);
}

TEST(ScanlineFloodTest, TheSameRegionFromAnySeedGivesTheSameSpansAndContacts) {
    const std::vector<std::string> text = {
        "#.#.#.#",
        "#######",
        "#.#.#.#",
        "##...##",
    };
    std::vector<std::vector<int>> results;
    for (auto [sx, sy] : {std::pair{0, 0}, std::pair{6, 3}, std::pair{3, 1}}) {
        Grid g = FromText(text);
        FloodStore store(2, 2);
        ValueRegion region{g, 1};
        FloodFrom(store, g.width, g.height, sx, sy, region);
        std::vector<int> summary{region.met, static_cast<int>(region.marked)};
        std::vector<FloodSpan> spans(store.Spans().begin(), store.Spans().end());
        std::sort(spans.begin(), spans.end(),
                  [](auto& a, auto& b) { return std::tie(a.y, a.x0) < std::tie(b.y, b.x0); });
        for (auto& s : spans) summary.insert(summary.end(), {s.x0, s.x1, s.y});
        results.push_back(summary);
    }
    EXPECT_EQ(results[0], results[1]);
    EXPECT_EQ(results[0], results[2]);
}

TEST(ScanlineFloodTest, ASpanCallbackCanEndTheFlood) {
    Grid g(10, 10, 1);
    FloodStore store(4, 4);
    ValueRegion region{g, 1};
    region.spanLimit = 3;
    EXPECT_FALSE(FloodFrom(store, g.width, g.height, 5, 5, region));
    EXPECT_EQ(store.Spans().size(), 3u);
}

TEST(ScanlineFloodTest, SeedsBeyondTheLimitAreDroppedAndTheirPixelsLeftForLaterFloods) {
    // A bar with ten teeth under it: the bar's span pushes one seed a tooth.
    const std::vector<std::string> comb = {"####################", "#.#.#.#.#.#.#.#.#.#."};
    for (int limit : {0, 3}) {
        Grid g = FromText(comb);
        FloodStore store(4, 4);
        store.LimitSeeds(limit);
        ValueRegion region{g, 1};
        ASSERT_TRUE(FloodFrom(store, g.width, g.height, 0, 0, region));
        EXPECT_EQ(region.marked, limit ? 20 + 3 : 20 + 10) << limit;
    }
}

TEST(ScanlineFloodTest, ASeedOutsideThePictureFloodsNothing) {
    Grid g(4, 4, 1);
    FloodStore store(4, 4);
    ValueRegion region{g, 1};
    EXPECT_TRUE(FloodFrom(store, g.width, g.height, 4, 0, region));
    EXPECT_TRUE(FloodFrom(store, g.width, g.height, 0, -1, region));
    EXPECT_EQ(region.marked, 0);
}

// A photo-sized single region: an explicit stack from small first stores.
TEST(ScanlineFloodTest, APhotoSizedRegionFloodsWholeFromSmallStores) {
    Grid g(4000, 3000, 1);
    FloodStore store(16, 16);
    ValueRegion region{g, 1};
    ASSERT_TRUE(FloodFrom(store, g.width, g.height, 1234, 2345, region));
    EXPECT_EQ(region.marked, 4000LL * 3000);
    EXPECT_EQ(store.Spans().size(), 3000u);
}

// A one-pixel serpentine path: a recursive flood would nest once per pixel.
TEST(ScanlineFloodTest, ALongSerpentineFloodsWithoutDeepNesting) {
    const int w = 999, h = 999;
    Grid g(w, h, 0);
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; ++x) g.At(x, y) = 1;
        if (y + 1 < h) g.At((y / 2) % 2 ? 0 : w - 1, y + 1) = 1;
    }
    // Vertical one-pixel steps alternate ends; make each step a run of its own.
    FloodStore store(2, 2);
    ValueRegion region{g, 1};
    FloodFrom(store, w, h, 0, 0, region);
    long long expected = 0;
    for (auto b : g.bytes) expected += (b & 0x80) ? 1 : 0;
    EXPECT_EQ(region.marked, expected);
    EXPECT_EQ(region.marked, 500LL * w + 499);
}

// A plane over a grid's bytes.
ImagePlane PlaneOver(Grid& g) { return {g.bytes.data(), g.width, g.height, g.width, 1}; }

// FloodEqualBytes against FloodFrom on random runs of few values, every
// flood of a sweep in turn: widths around the eight-byte steps and width 1,
// with and without seed and span limits. Values 0x7e and 0x7f sit beside the
// mark bit; 0xff is a value the sweep never floods (already marked).
TEST(ScanlineFloodTest, TheEqualByteFloodMatchesTheGeneralOneSpanForSpan) {
    std::mt19937 random(29);
    const std::uint8_t values[] = {1, 2, 0x7e, 0x7f, 0xff};
    for (int width : {1, 7, 8, 9, 16, 17, 40, 64}) {
        for (int limits = 0; limits < 3; ++limits) {
            Grid plain(width, 23), fast(width, 23);
            // Runs of 1 to 24 bytes, so spans and neighbour runs cross the eight-byte steps.
            for (std::size_t i = 0; i < plain.bytes.size();) {
                const std::uint8_t v = values[random() % (limits == 0 ? 5 : 2)];
                for (std::size_t n = 1 + random() % 24; n > 0 && i < plain.bytes.size(); --n) plain.bytes[i++] = v;
            }
            fast.bytes = plain.bytes;
            FloodStore plainStore(2, 2), fastStore(2, 2);
            const int seedLimit = limits == 1 ? 2 : 0, spanLimit = limits == 2 ? 4 : 0;
            plainStore.LimitSeeds(seedLimit);
            fastStore.LimitSeeds(seedLimit);
            for (int y = 0; y < plain.height; ++y)
                for (int x = 0; x < width; ++x) {
                    if (plain.At(x, y) & 0x80) continue;
                    ValueRegion region{plain, plain.At(x, y)};
                    region.spanLimit = spanLimit > 0 ? spanLimit : -1;
                    const bool plainWhole = FloodFrom(plainStore, width, plain.height, x, y, region);
                    const bool fastWhole = FloodEqualBytes(fastStore, PlaneOver(fast), x, y, 0x80, spanLimit);
                    ASSERT_EQ(plainWhole, fastWhole) << width << " " << x << "," << y;
                    ASSERT_EQ(plainStore.Spans().size(), fastStore.Spans().size()) << width << " " << x << "," << y;
                    for (std::size_t i = 0; i < plainStore.Spans().size(); ++i) {
                        const FloodSpan a = plainStore.Spans()[i], b = fastStore.Spans()[i];
                        ASSERT_EQ(std::tie(a.x0, a.x1, a.y), std::tie(b.x0, b.x1, b.y)) << "span " << i;
                    }
                    ASSERT_EQ(plain.bytes, fast.bytes) << width << " " << x << "," << y;
                }
        }
    }
}

TEST(ScanlineFloodTest, TheEqualByteFloodLeavesAMarkedSeedAndOneOutsideAlone) {
    Grid g(4, 4, 0x81);
    FloodStore store(4, 4);
    EXPECT_TRUE(FloodEqualBytes(store, PlaneOver(g), 1, 1, 0x80, 0));
    EXPECT_TRUE(FloodEqualBytes(store, PlaneOver(g), 4, 0, 0x80, 0));
    EXPECT_TRUE(store.Spans().empty());
    EXPECT_EQ(g.bytes, Grid(4, 4, 0x81).bytes);
}

// The row helpers against byte-by-byte answers at every start and length
// around the eight-byte steps.
TEST(ScanlineFloodTest, RowMarksAreFoundAndClearedAsByteByByte) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        const int count = static_cast<int>(random() % 27);
        std::vector<std::uint8_t> row(static_cast<std::size_t>(count));
        // Mostly marked bytes, so the first unmarked one lies anywhere.
        for (auto& b : row) b = static_cast<std::uint8_t>(random() % 8 ? 0x80 | (random() % 128) : random() % 128);
        if (trial % 5 == 0)
            for (auto& b : row) b = 0xff;
        for (int x = 0; x <= count; ++x) {
            int expected = x;
            while (expected < count && (row[std::size_t(expected)] & 0x80)) ++expected;
            ASSERT_EQ(NextUnmarked(row.data(), x, count, 0x80), expected) << count << " from " << x;
        }
        for (int keep : {-1, 255, 0x85}) {
            std::vector<std::uint8_t> fast = row, plain = row;
            for (auto& b : plain)
                if (keep < 0 || b != keep) b &= 0x7f;
            ClearMarks(fast.data(), count, 0x80, keep);
            ASSERT_EQ(fast, plain) << count << " keeping " << keep;
        }
    }
}

}  // namespace
}  // namespace canvora::engine
