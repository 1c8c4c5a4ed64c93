/*
 * Checks the clustering on inputs small enough to work out by hand: seeding, merging, sorting,
 * radii, lookups, the saved record and refused calls. Most tests go through Build, which fixes
 * black and white as centres 0 and 1, so free centres start at index 2. Lookup and load tests use
 * Record instead, which writes the bytes directly and so can set radii or headers that Exe and
 * Save would not produce. Debug messages are captured by a recorder that must exist before the
 * refused call.
 */
#include "engine/palette/clustering.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

#include "platform/message_recorder.h"

namespace canvora::engine {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Black and white fixed, `free` free centres, the samples in order.
void Build(Clustering& c, int free, const std::vector<Rgb>& samples) {
    c.Init(3, 2, free, static_cast<int>(samples.size()), 0);
    c.SetFixed(0, kBlack.data());
    c.SetFixed(1, kWhite.data());
    // ASSERT_EQ needs a void function, and a failure here leaves only Build, not the test that
    // called it.
    for (const auto& s : samples) ASSERT_EQ(c.AddSample(s.data()), 1);
}

// The order of the runs matters, since the first distinct samples become the seeds.
std::vector<Rgb> Repeat(const std::vector<std::pair<Rgb, int>>& runs) {
    std::vector<Rgb> out;
    for (const auto& [colour, n] : runs) out.insert(out.end(), n, colour);
    return out;
}

Rgb CentreOf(const Clustering& c, int i) { return {c.Centre(i)[0], c.Centre(i)[1], c.Centre(i)[2]}; }

// Two colours seed five free centres, so three places are filled with repeats. Each sample ties
// between identical centres and goes to the lowest index; the means equal the seeds, nothing
// moves, and Exe returns 0.
TEST(ClusteringTest, MissingSeedsRepeatAndTheMergeRemovesTheDuplicates) {
    const Rgb a{100, 50, 20}, b{30, 200, 90};
    const auto samples = Repeat({{a, 20}, {b, 20}});

    Clustering unmerged;
    Build(unmerged, 5, samples);
    EXPECT_EQ(unmerged.Exe(20, 0, 2), 0) << "settles in the first round";
    ASSERT_EQ(unmerged.CentreCount(), 7);
    EXPECT_EQ(CentreOf(unmerged, 2), a);
    EXPECT_EQ(CentreOf(unmerged, 3), b);
    EXPECT_EQ(CentreOf(unmerged, 4), a) << "seeds repeat cyclically";
    EXPECT_EQ(CentreOf(unmerged, 5), b);
    EXPECT_EQ(CentreOf(unmerged, 6), a);

    Clustering merged;
    Build(merged, 5, samples);
    // Radius 1 over 3 bytes gives a limit of 3, so only the duplicates merge, at distance 0. Three
    // merges take the free centres from 5 to 2 and the total from 7 to 4.
    EXPECT_EQ(merged.Exe(20, 1, 2), 0);
    ASSERT_EQ(merged.CentreCount(), 4);
    EXPECT_EQ(merged.FreeCount(), 2);
    EXPECT_EQ(CentreOf(merged, 0), kBlack);
    EXPECT_EQ(CentreOf(merged, 1), kWhite);
    // The sum shows that no sample was lost while assignments were renumbered.
    EXPECT_EQ(merged.Count(2) + merged.Count(3), 40);
}

// One colour gives four identical free centres. Two merges bring them down to 2, where merging
// stops although the remaining pair is still identical.
TEST(ClusteringTest, MergingStopsAtTwoFreeCentres) {
    Clustering c;
    Build(c, 4, Repeat({{Rgb{100, 100, 100}, 10}}));
    c.Exe(20, 5, 2);
    EXPECT_EQ(c.FreeCount(), 2);
    EXPECT_EQ(c.CentreCount(), 4);
}

// The centres are read before Exe, so this sees the seeds themselves. Black is already fixed
// centre 0, yet it also takes the first free place.
TEST(ClusteringTest, ASampleEqualToAFixedCentreIsStillASeed) {
    Clustering c;
    Build(c, 2, Repeat({{kBlack, 3}, {Rgb{90, 90, 90}, 3}}));
    EXPECT_EQ(CentreOf(c, 2), kBlack);
    EXPECT_EQ(CentreOf(c, 3), (Rgb{90, 90, 90}));
}

TEST(ClusteringTest, ExeReturnsTheLimitWhenItNeverSettles) {
    Clustering c;
    Build(c, 3, Repeat({{Rgb{10, 20, 30}, 5}, {Rgb{200, 20, 30}, 5}, {Rgb{10, 220, 30}, 5}}));
    // A tolerance below 0 counts every centre with samples as moved.
    EXPECT_EQ(c.Exe(7, 0, -1), 7);
}

// One-byte vectors keep the arithmetic visible. The seeds arrive as 10, 100, 120 with 5, 20 and 10
// samples, and sorting by count turns them into 100, 120, 10.
TEST(ClusteringTest, FreeCentresAreSortedByCountAndGetTheirRadii) {
    Clustering c;
    c.Init(1, 2, 3, 40, 0);
    const std::uint8_t black = 0, white = 255, a = 10, b = 100, cc = 120;
    c.SetFixed(0, &black);
    c.SetFixed(1, &white);
    for (int i = 0; i < 5; ++i) c.AddSample(&a);
    for (int i = 0; i < 20; ++i) c.AddSample(&b);
    for (int i = 0; i < 10; ++i) c.AddSample(&cc);
    c.Exe(20, 0, 0);
    ASSERT_EQ(c.CentreCount(), 5);
    const int expectedCentre[] = {0, 255, 100, 120, 10};
    const int expectedCount[] = {0, 0, 20, 10, 5};
    // Fixed: nearest distance / 10. Free with a fixed nearest: x 9 / 10. Else / 2.
    const int expectedRadius[] = {100 / 10, 135 * 135 / 10, 400 / 2, 400 / 2, 100 * 9 / 10};
    // White's nearest centre is 120, so its radius is 135 x 135 / 10 = 1822, rounded down. Centre
    // 10 lies nearest to black at distance 100 and gets 90.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.Centre(i)[0], expectedCentre[i]) << i;
        EXPECT_EQ(c.Count(i), expectedCount[i]) << i;
        EXPECT_EQ(c.Radius(i), expectedRadius[i]) << i;
    }
}

// A handmade record: D = 1, three centres with their radii.
std::vector<std::uint8_t> Record(int dimension, int count, const std::vector<std::uint8_t>& centres,
                                 const std::vector<int>& radii) {
    // The header values are written as given and not checked against the vectors, so a record can
    // claim more centres than it holds.
    std::vector<std::uint8_t> out;
    out.reserve(8 + centres.size() + 4 * radii.size());
    out.resize(8);
    // Lowest byte first, as Load reads it: 300 becomes 44, 1, 0, 0. The cast to unsigned lets
    // negative values be split the same way.
    auto word = [&](std::size_t at, int v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(unsigned(v) >> (8 * i));
    };
    word(0, dimension);
    word(4, count);
    out.insert(out.end(), centres.begin(), centres.end());
    for (int r : radii) {
        out.resize(out.size() + 4);
        word(out.size() - 4, r);
    }
    return out;
}

TEST(ClusteringTest, NearestStopsAtTheFirstBestCentreWithinItsRadius) {
    Clustering c;
    // Centre 0 has radius 400 and the others 0, so only centre 0 can stop a scan before an exact
    // match.
    const auto record = Record(1, 3, {100, 110, 50}, {400, 0, 0});
    ASSERT_EQ(c.Load(record.data(), static_cast<std::int64_t>(record.size())), 1);
    const std::uint8_t query = 108;
    unsigned distance = 0;
    EXPECT_EQ(c.Nearest(&query, &distance), 0) << "64 is within radius 400, though centre 1 is closer";
    EXPECT_EQ(distance, 64u);
    // 60 is 1600 away from centre 0, beyond its radius, so the scan goes on; centre 1 is farther
    // at 2500 and centre 2 wins with 100.
    const std::uint8_t far = 60;
    EXPECT_EQ(c.Nearest(&far), 2);
    // NearestValid keeps to the first allowed x K / 256 centres, at least one.
    EXPECT_EQ(c.NearestValid(&far, 1), 0);
    EXPECT_EQ(c.NearestValid(&far, 171), 0) << "171 x 3 / 256 = 2 centres: 0 and 1";
    // 256 x 3 / 256 = 3 admits all centres, so the answer agrees with Nearest.
    EXPECT_EQ(c.NearestValid(&far, 256), 2);
}

TEST(ClusteringTest, SaveNeedsRoomForTheWholeRecord) {
    Clustering c;
    Build(c, 4, Repeat({{Rgb{10, 20, 30}, 5}, {Rgb{200, 20, 30}, 5}, {Rgb{10, 220, 30}, 5}}));
    c.Exe(20, 0, 2);
    // Merging is off, so 2 fixed and 4 free centres remain and the record takes 8 + 6 x 7 = 50
    // bytes.
    const std::int64_t needed = 8 + std::int64_t{c.CentreCount()} * (3 + 4);
    ASSERT_EQ(c.SavedBytes(), needed);
    // The filler makes even a partial write show up in the comparison after the refused Save.
    std::vector<std::uint8_t> buffer(needed, 0xEE);
    canvora::platform::MessageRecorder recorder;
    EXPECT_EQ(c.Save(buffer.data(), needed - 1), 0);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0].text, "out of buffer / save Clustering");
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(needed, 0xEE)) << "nothing written";
    EXPECT_EQ(c.Save(buffer.data(), needed), 1);
}

// The loader has no samples and no fixed count, so equal answers show that centres and radii are
// all a lookup needs.
TEST(ClusteringTest, ALoadedRecordAnswersLikeTheObjectThatSavedIt) {
    std::mt19937 random(7);
    std::vector<Rgb> samples;
    for (int i = 0; i < 400; ++i)
        samples.push_back({std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())});
    Clustering saver;
    Build(saver, 12, samples);
    saver.Exe(20, 2, 2);
    // Larger than needed: at most 14 centres take 8 + 14 x 7 = 106 bytes. Load accepts the surplus
    // length.
    std::vector<std::uint8_t> buffer(1000);
    ASSERT_EQ(saver.Save(buffer.data(), 1000), 1);

    Clustering loader;
    ASSERT_EQ(loader.Load(buffer.data(), 1000), 1);
    ASSERT_EQ(loader.CentreCount(), saver.CentreCount());
    for (int i = 0; i < 2000; ++i) {
        const Rgb q{std::uint8_t(random()), std::uint8_t(random()), std::uint8_t(random())};
        unsigned d1 = 0, d2 = 0;
        ASSERT_EQ(loader.Nearest(q.data(), &d1), saver.Nearest(q.data(), &d2));
        ASSERT_EQ(d1, d2);
        ASSERT_EQ(loader.NearestValid(q.data(), 100), saver.NearestValid(q.data(), 100));
    }
}

// A good two-centre record of 18 bytes is loaded first, so that each refusal can be checked
// against an object with something to lose.
TEST(ClusteringTest, LoadRefusesARecordThatDoesNotFitOrIsOutOfRange) {
    Clustering c;
    const auto good = Record(1, 2, {10, 200}, {5, 5});
    ASSERT_EQ(c.Load(good.data(), static_cast<std::int64_t>(good.size())), 1);
    struct Bad {
        const char* name;
        std::vector<std::uint8_t> record;
        std::int64_t length;
    };
    // The records for dimension 0 and for one centre have exactly the length their headers imply,
    // 16 and 13 bytes, so it is the range check that refuses them.
    const std::vector<Bad> bad = {
        {"one byte short", good, static_cast<std::int64_t>(good.size()) - 1},
        {"no header", good, 7},
        {"dimension 0", Record(0, 2, {}, {1, 1}), 16},
        {"dimension 257", Record(257, 2, {}, {}), 8},
        {"one centre", Record(1, 1, {1}, {1}), 13},
        {"count beyond a byte", Record(1, 300, {}, {}), 1 << 20},
        {"negative count", Record(1, -5, {}, {}), 1 << 20},
        {"count past the buffer", Record(3, 200, {}, {}), 1000},
    };
    canvora::platform::MessageRecorder recorder;
    for (const auto& b : bad) {
        std::vector<std::uint8_t> bytes = b.record;
        bytes.resize(std::max<std::size_t>(bytes.size(), 8));
        // The length is cut to the bytes that exist, so Load is not told of more than the vector
        // holds.
        EXPECT_EQ(c.Load(bytes.data(), std::min<std::int64_t>(b.length, bytes.size())), 0) << b.name;
        ASSERT_EQ(c.CentreCount(), 2) << b.name << ": the object keeps its record";
        const std::uint8_t q = 190;
        // 190 is 100 away from centre 200 and far outside the radius of centre 10, so the answer 1
        // shows that the old centres and radii are still in place.
        EXPECT_EQ(c.Nearest(&q), 1) << b.name;
    }
    EXPECT_EQ(recorder.Messages().size(), bad.size());
    EXPECT_EQ(c.Load(nullptr, 100), 0);
}

// The low case raises the dimension to 1 and the centres to 2; the high case cuts them to 256
// each, and the 2 fixed centres leave 254 free.
TEST(ClusteringTest, InitKeepsTheCountsInRange) {
    Clustering c;
    c.Init(0, 0, 0, 1, 0);
    EXPECT_EQ(c.Dimension(), 1);
    EXPECT_EQ(c.CentreCount(), 2);
    c.Init(400, 2, 1000, 20, 0);
    EXPECT_EQ(c.Dimension(), 256);
    EXPECT_EQ(c.CentreCount(), 256) << "an index must fit a byte";
    EXPECT_EQ(c.FreeCount(), 254);
}

// Index 2 is the first free centre, so SetFixed refuses it. The eleventh sample exceeds the
// capacity of 10.
TEST(ClusteringTest, RefusedCallsSayWhyAndChangeNothing) {
    canvora::platform::MessageRecorder recorder;
    Clustering c;
    c.Init(3, 2, 3, 10, 0);
    EXPECT_EQ(c.SetFixed(2, kBlack.data()), 0);
    EXPECT_EQ(c.SetFixed(0, nullptr), 0);
    for (int i = 0; i < 10; ++i) c.AddSample(kWhite.data());
    EXPECT_EQ(c.AddSample(kWhite.data()), 0);
    EXPECT_EQ(c.SampleCount(), 10);
    EXPECT_EQ(c.AddSample(nullptr), 1);
    EXPECT_EQ(c.SampleCount(), 0) << "a null sample discards the samples so far";
    Clustering empty;
    EXPECT_EQ(empty.Exe(5, 0, 0), 0);
    const auto messages = recorder.Messages();
    // Five messages for five calls: the null sample reports one although it returns 1, and the
    // accepted calls report none.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].text, "SetFixed / index:2");
    EXPECT_EQ(messages[1].text, "SetFixed / data == NULL");
    EXPECT_EQ(messages[2].text, "AddSample err / NumberOfSample:10");
    EXPECT_EQ(messages[3].text, "AddSample err / data == NULL");
    EXPECT_EQ(messages[4].text, "Commit Error / Clustering::Exe");
}

}  // namespace
}  // namespace canvora::engine
