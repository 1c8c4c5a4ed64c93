#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/random/random_seed.h"

using namespace canvora::engine;

namespace {
std::vector<int> Draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(RandomNext());
    return out;
}
}  // namespace

TEST(RandomSeed, LcgSteps) {
    SetRandomSeed(0);
    EXPECT_EQ(RandomNext(), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(RandomNext()), 1566083942u);
    SetRandomSeed(-1);  // the seed is a 32-bit word: 0xffffffff * 1566083941 + 1
    EXPECT_EQ(static_cast<std::uint32_t>(RandomNext()), 0xffffffffu * 1566083941u + 1u);
}

TEST(RandomSeed, SameSeedRepeatsNextSeedDiffers) {
    SetRandomSeed(777);
    auto a = Draws(100);
    SetRandomSeed(777);
    EXPECT_EQ(Draws(100), a);
    SetRandomSeed(778);
    EXPECT_NE(Draws(100), a);
}

TEST(RandomSeed, BitsAndSignedFollowTheSameState) {
    SetRandomSeed(12);
    const auto words = Draws(3);
    SetRandomSeed(12);
    EXPECT_EQ(RandomBits(24), static_cast<std::uint32_t>(words[0]) >> 24);
    EXPECT_EQ(RandomBits(32), static_cast<std::uint32_t>(words[1]));  // shift counts wrap at 32
    const std::int64_t centred = std::int64_t(static_cast<std::uint32_t>(words[2]) >> 17) - 16384;
    EXPECT_EQ(RandomSigned(1000), static_cast<int>(1000 * centred / 16384));

    for (int i = 0; i < 20000; ++i) {
        const int v = RandomSigned(50);
        ASSERT_GE(v, -50);
        ASSERT_LE(v, 49);
    }
    EXPECT_EQ(RandomSigned(0), 0);
}
