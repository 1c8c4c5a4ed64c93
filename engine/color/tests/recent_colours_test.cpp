#include "engine/color/recent_colours.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace canvora::engine {
namespace {

TEST(RecentColours, EveryKeyGetsItsOwnValueThroughCollisionsAndRepeats) {
    // Two slots for 300 keys: most finds collide; each answer must still be
    // the rule's for that key, and a repeat must not run the rule again.
    RecentColours<std::uint32_t> recent(1);
    int made = 0;
    auto rule = [&made](std::uint64_t key) {
        ++made;
        return static_cast<std::uint32_t>(key * 7 + 3);
    };
    for (std::uint64_t key = 0; key < 300; ++key) {
        const std::uint64_t k = key % 3 == 0 ? ColourKey(255, 255, 255) | key << 24 : ColourKey(0, 0, 0) + key;
        EXPECT_EQ(recent.Find(k, [&] { return rule(k); }), static_cast<std::uint32_t>(k * 7 + 3));
        const int before = made;
        EXPECT_EQ(recent.Find(k, [&] { return rule(k); }), static_cast<std::uint32_t>(k * 7 + 3));
        EXPECT_EQ(made, before) << "a repeat is remembered";
    }
    // Key 0 (black) is a key like any other, not an empty slot.
    RecentColours<int> fresh(4);
    EXPECT_EQ(fresh.Find(ColourKey(0, 0, 0), [] { return 42; }), 42);
    EXPECT_EQ(fresh.Find(ColourKey(0, 0, 0), [] { return 7; }), 42);
}

}  // namespace
}  // namespace canvora::engine
