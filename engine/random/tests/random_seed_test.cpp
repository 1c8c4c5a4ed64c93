/*
 * Checks a 32-bit generator whose state is one word shared by the whole process, so a test that
 * expects particular values seeds it first and its draws must keep their order. The usual pattern
 * is to seed, record plain draws, seed again and compare what another function makes of the same
 * words. Seeds come from a number, a text or the clock, and the starting state before any seeding
 * is checked in a process of its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/random/random_seed.h"

using namespace canvora::engine;

namespace {
// Advances the shared state by n steps, so the result depends on the seeding before it.
std::vector<int> Draws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(RandomNext());
    return out;
}
}  // namespace

// Each draw is the state times 1566083941 plus 1, modulo 2^32, and becomes the next state: 0 gives
// 1, and 1 gives 1566083942.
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
    // These three words are the reference: after the reseed, each of the three calls below must
    // use up exactly one of them, in this order.
    const auto words = Draws(3);
    SetRandomSeed(12);
    // The argument is a right shift, not a number of bits to keep: 24 leaves the top 8 bits.
    EXPECT_EQ(RandomBits(24), static_cast<std::uint32_t>(words[0]) >> 24);
    EXPECT_EQ(RandomBits(32), static_cast<std::uint32_t>(words[1]));  // shift counts wrap at 32
    // The top 15 bits, 0..32767, are centred to -16384..16383. Widening before the subtraction
    // keeps low words negative instead of wrapping.
    const std::int64_t centred = std::int64_t(static_cast<std::uint32_t>(words[2]) >> 17) - 16384;
    EXPECT_EQ(RandomSigned(1000), static_cast<int>(1000 * centred / 16384));

    // The highest draw gives 50 * 16383 / 16384, which truncates to 49, so 50 itself is out of
    // reach.
    for (int i = 0; i < 20000; ++i) {
        const int v = RandomSigned(50);
        ASSERT_GE(v, -50);
        ASSERT_LE(v, 49);
    }
    EXPECT_EQ(RandomSigned(0), 0);
}

TEST(RandomSeed, ARowOfBitsIsTheSameNumbersAsCallsOneByOne) {
    // The shifts include 32 and 40, past a word's width, where the row must agree with the single
    // call.
    for (const auto& [n, count] : {std::pair{0, 37}, {16, 1}, {16, 2}, {16, 64}, {24, 37}, {32, 3}, {40, 10}}) {
        SetRandomSeed(99);
        std::vector<std::uint32_t> single(static_cast<std::size_t>(count));
        for (auto& v : single) v = RandomBits(n);
        const int next = RandomNext();
        SetRandomSeed(99);
        // The filler makes an element the row leaves unwritten show up as a mismatch.
        std::vector<std::uint32_t> row(static_cast<std::size_t>(count), 0xdeadbeefu);
        RandomBitsRow(n, row);
        EXPECT_EQ(row, single) << "shift " << n << ", " << count << " draws";
        EXPECT_EQ(RandomNext(), next) << "the state moves on by the whole row";
        SetRandomSeed(99);
        const int first = RandomNext();
        SetRandomSeed(99);
        RandomBitsRow(n, std::span<std::uint32_t>());  // an empty row draws nothing
        EXPECT_EQ(RandomNext(), first);
    }
}

// A fresh process (the threadsafe death-test style re-runs this test alone):
// the state starts at 7 before anything seeds it.
TEST(RandomSeedDeathTest, UnseededStateStartsAtSeven) {
    // The child process reports through its exit code, 0 only when the first draw matches.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(static_cast<std::uint32_t>(RandomNext()) == 7u * 1566083941u + 1u ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}

TEST(RandomSeed, TextSeedsUseTheFirst31Characters) {
    // Sums computed by hand / a separate script: 1 + sum(signed char << index).
    EXPECT_EQ(SetRandomSeedText(""), 1u);
    EXPECT_EQ(SetRandomSeedText(nullptr), 1u);
    EXPECT_EQ(SetRandomSeedText("abc"), 1u + 97u + (98u << 1) + (99u << 2));
    EXPECT_EQ(SetRandomSeedText("\xe9t\xe9"), 118u);  // 1 - 23 + 232 - 92: characters are signed
    // 40 characters: the last 9 change nothing, and the shifts wrap without overflow.
    EXPECT_EQ(SetRandomSeedText("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN"), 0xe7ffffa2u);
    // The 26 small letters and ABCDE make up the 31 characters that count, so the differing tails
    // leave the sum equal.
    EXPECT_EQ(SetRandomSeedText("abcdefghijklmnopqrstuvwxyzABCDEXXXXXXXXX"), 0xe7ffffa2u);
    EXPECT_EQ(SetRandomSeedText("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                                "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"),
              1u - 0x7fffffffu);  // -1 x (2^31 - 1) modulo 2^32

    // The state is the seed: the next draws follow from it.
    EXPECT_EQ(SetRandomSeedText("Canvora"), 0x33deu);
    EXPECT_EQ(static_cast<std::uint32_t>(RandomNext()), 0x968e0097u);
    EXPECT_EQ(RandomBits(0), 0x8f403894u);
}

TEST(RandomSeed, UnitSpansZeroToOneInclusive) {
    SetRandomSeedText("Canvora");
    EXPECT_DOUBLE_EQ(RandomUnit(), 0x968e0097u / 4294967295.0);
    // The divisor is 2^32 - 1, not 2^32, so the highest word gives exactly 1.0.
    SetRandomSeed(0x2b12a326);  // steps to 0xffffffff
    EXPECT_EQ(RandomUnit(), 1.0);
    SetRandomSeed(static_cast<int>(0x95895193u));  // steps to 0
    EXPECT_EQ(RandomUnit(), 0.0);
}

TEST(RandomSeed, TimeSeedIsTheClockScrambled) {
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    const std::uint32_t seed = SetRandomSeedTime();
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    bool matched = false;
    // The clock may tick between the calls, so every second from before to after is tried.
    for (std::uint32_t t = before; t <= after; ++t) matched |= seed == t * 1324822941u - 525377217u;
    EXPECT_TRUE(matched);
    EXPECT_EQ(static_cast<std::uint32_t>(RandomNext()), seed * 1566083941u + 1u);
}
