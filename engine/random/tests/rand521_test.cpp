#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/random/rand521.h"
#include "engine/random/random_word.h"

using namespace canvora::engine;

namespace {

std::vector<std::uint32_t> Draws(Rand521& r, int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(r.Next());
    return out;
}

}  // namespace

// First words for fixed seeds, computed independently from the seeding and
// refresh rules (a separate script, not this code).
TEST(Rand521, FirstWordsOfFixedSeeds) {
    struct Case {
        std::uint32_t seed;
        std::uint32_t words[4];
    };
    const Case cases[] = {
        {0, {0x273a199bu, 0x475e3d06u, 0x72090046u, 0x3f091d65u}},
        {1, {0x42160bceu, 0xb2a59cd2u, 0x091f0d24u, 0x2d8fc213u}},
        {777, {0x82fbde0cu, 0xbf787700u, 0xa356374eu, 0x4fdfa85eu}},
        {12345, {0x31216073u, 0xda0432d7u, 0xa4c4fef3u, 0xb3dafb61u}},
    };
    for (const Case& c : cases) {
        Rand521 r(c.seed);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(r.Next(), c.words[i]) << "seed " << c.seed << " word " << i;
    }
}

TEST(Rand521, RefreshEvery521Draws) {
    Rand521 r(1);
    auto d = Draws(r, 1043);
    EXPECT_EQ(d[521], 0x46a6c97bu);
    EXPECT_EQ(d[522], 0xb23276aau);
    EXPECT_EQ(d[1042], 0xa3f62fc9u);
}

TEST(Rand521, SameSeedSameSequenceNextSeedDifferent) {
    Rand521 a(4242), b(4242), c(4243);
    auto da = Draws(a, 2000), db = Draws(b, 2000), dc = Draws(c, 2000);
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
    // Reseeding restarts the sequence.
    a.Seed(4242);
    EXPECT_EQ(Draws(a, 10), std::vector<std::uint32_t>(db.begin(), db.begin() + 10));
}

TEST(Rand521, BitsIsALogicalShiftOfTheNextWord) {
    Rand521 a(9), b(9);
    for (int n : {0, 1, 8, 24, 31}) EXPECT_EQ(a.Bits(n), b.Next() >> n);
    EXPECT_EQ(a.Bits(32), b.Next());  // shift counts wrap at 32
}

TEST(Rand521, SignedStaysWithinMinusAToAMinusOne) {
    Rand521 r(5);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(r.Signed(0), 0);
    int lowest = 0, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Signed(100);
        ASSERT_GE(v, -100);
        ASSERT_LE(v, 99);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const int unit = r.Signed(1);  // -1 only for the lowest draw, never 1
        ASSERT_TRUE(unit == -1 || unit == 0) << unit;
    }
    EXPECT_LE(lowest, -99);  // the whole range is reached
    EXPECT_EQ(highest, 99);
}

TEST(RandomWord, SignedFromWordEnds) {
    struct Case {
        std::uint32_t word;
        int amplitude;
        int expected;
    };
    const Case cases[] = {
        {0u, 100, -100},                   // lowest draw
        {0xffffffffu, 100, 99},            // highest draw: 100 * 16383 / 16384
        {0x80000000u, 100, 0},             // centre
        {0x7fffffffu, 100, 0},             // -1/16384 truncates toward zero
        {0u, 2147483647, -2147483647},     // no overflow for the largest amplitude
        {0xffffffffu, -100, -99},
    };
    for (const Case& c : cases) EXPECT_EQ(SignedFromWord(c.word, c.amplitude), c.expected) << c.word;
    EXPECT_EQ(NextLcgWord(0), 1u);
    EXPECT_EQ(NextLcgWord(1), 1566083942u);
}

TEST(Rand521, SeedTextSeedsWithTheTextsSum) {
    Rand521 a(1), b(1 + 97 + (98 << 1) + (99 << 2)), empty(5), one(1);
    a.SeedText("abc");
    EXPECT_EQ(Draws(a, 600), Draws(b, 600));
    empty.SeedText("");
    EXPECT_EQ(Draws(empty, 5), Draws(one, 5));
}

TEST(Rand521, UnitIsTheTopHalfOfTheNextWord) {
    Rand521 r(1);  // first word 0x42160bce (above)
    EXPECT_DOUBLE_EQ(r.Unit(), 0x4216 / 65535.0);
    Rand521 a(77), b(77);
    for (int i = 0; i < 2000; ++i) {
        const double u = a.Unit();
        ASSERT_EQ(u, (b.Next() >> 16) * (1.0 / 65535.0));
        ASSERT_GE(u, 0.0);
        ASSERT_LE(u, 1.0);
    }
}

TEST(Rand521, RefreshIsTheStepTakenEvery521Draws) {
    // Refreshing by hand after 521 draws and then drawing from a fresh index
    // gives what the generator gives on its own: the words after the refresh.
    struct Exposed : Rand521 {
        using Rand521::Rand521;
        std::uint32_t Word(int i) const { return words[i]; }
    };
    Exposed r(1), fresh(1);
    Draws(r, 521);
    Exposed copy = r;
    copy.Refresh();
    const auto next = Draws(r, 521);
    for (int i = 0; i < 521; ++i) ASSERT_EQ(copy.Word(i), next[i]) << i;
    // The two lags: word 0 takes word 489, word 32 the refreshed word 0.
    Draws(fresh, 521);
    const std::uint32_t w0 = fresh.Word(0) ^ fresh.Word(489);
    EXPECT_EQ(copy.Word(0), w0);
    EXPECT_EQ(copy.Word(32), fresh.Word(32) ^ w0);
}
