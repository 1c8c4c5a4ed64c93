/*
 * Compares LcgRandom with the shared generator, with a twin object kept in step, and with fixed
 * seeds that texts must give. The first case overwrites the process-wide state and does not
 * restore it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>

#include "engine/random/lcg_random.h"
#include "engine/random/random_seed.h"

using namespace canvora::engine;

TEST(LcgRandom, FollowsTheSharedRecurrenceOnItsOwnSeed) {
    LcgRandom r(0);
    EXPECT_EQ(r.Next(), 1u);
    EXPECT_EQ(r.Next(), 1566083942u);

    // The same sequence as the process-wide state, whatever that state does meanwhile.
    r.SetSeed(424242);
    SetRandomSeed(424242);
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t own = r.Next();
        ASSERT_EQ(own, static_cast<std::uint32_t>(RandomNext()));
        RandomNext();  // another user of the shared state does not disturb r
        // Undoes the extra draw by putting the shared state back to r's seed, so the next round
        // compares equal again.
        SetRandomSeed(static_cast<int>(own));
    }
}

TEST(LcgRandom, DrawsDeriveFromTheNewSeed) {
    LcgRandom a(99), b(99);
    // From here to the Seed comparison, a and b must draw equally often; one draw more on either
    // side would break every later check.
    EXPECT_EQ(a.Bits(24), b.Next() >> 24);
    EXPECT_EQ(a.Bits(32), b.Next());  // shift counts wrap at 32
    EXPECT_DOUBLE_EQ(a.Unit(), b.Next() / 4294967295.0);
    const std::int64_t centred = std::int64_t(b.Next() >> 17) - 16384;
    EXPECT_EQ(a.Signed(1000), static_cast<int>(1000 * centred / 16384));
    EXPECT_EQ(a.Seed(), b.Seed());

    // The random-pick paint draws Bits(24) per pixel: 0..255, all of them.
    LcgRandom pick(7u << 16);
    bool seen[256] = {};
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t v = pick.Bits(24);
        ASSERT_LE(v, 255u);
        seen[v] = true;
    }
    for (int v = 0; v < 256; ++v) EXPECT_TRUE(seen[v]) << v;
}

TEST(LcgRandom, SeedTextReportsTheCharactersUsed) {
    LcgRandom r(5);
    EXPECT_EQ(r.SeedText(""), 0);
    EXPECT_EQ(r.Seed(), 1u);
    EXPECT_EQ(r.SeedText(nullptr), 0);
    EXPECT_EQ(r.Seed(), 1u);
    EXPECT_EQ(r.SeedText("Canvora"), 7);
    // 1 + 67 + 97*2 + 110*4 + 118*8 + 111*16 + 114*32 + 97*64 = 13278, each character shifted by
    // its index.
    EXPECT_EQ(r.Seed(), 0x33deu);
    EXPECT_EQ(r.SeedText("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"), 31);
    EXPECT_EQ(r.Seed(), 0xe7ffffa2u);
}

TEST(LcgRandom, DefaultSeedIsTheClock) {
    // The clock is read on both sides of the construction because the second may change in
    // between.
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    LcgRandom r;
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    EXPECT_GE(r.Seed(), before);
    EXPECT_LE(r.Seed(), after);
}
