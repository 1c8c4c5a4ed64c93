#include "engine/palette/centre_boxes.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "engine/palette/clustering.h"
#include "support/little_endian.h"

namespace canvora::engine {
namespace {

using Rgb = std::array<std::uint8_t, 3>;

// A clustering as the low palette makes it: black and white fixed, free
// centres from samples around a few photo-like colours.
void Clustered(Clustering& c, int free, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Rgb> hubs;
    for (int i = 0; i < 12; ++i)
        hubs.push_back({static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                        static_cast<std::uint8_t>(random())});
    const int samples = 3000;
    c.Init(3, 2, free, samples, 0);
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    c.SetFixed(0, black.data());
    c.SetFixed(1, white.data());
    std::normal_distribution<double> spread(0, 25);
    for (int s = 0; s < samples; ++s) {
        const Rgb& hub = hubs[random() % hubs.size()];
        Rgb v;
        for (int k = 0; k < 3; ++k) v[k] = static_cast<std::uint8_t>(std::clamp(hub[k] + spread(random), 0.0, 255.0));
        c.AddSample(v.data());
    }
    c.Exe(20, 3, 1);
}

// A clustering loaded from a record: the centres and radii given.
void Loaded(Clustering& c, const std::vector<Rgb>& centres, const std::vector<int>& radii) {
    std::vector<std::uint8_t> record(Clustering::RecordBytes(3, static_cast<int>(centres.size())));
    support::WriteWord32(record.data(), 3);
    support::WriteWord32(record.data() + 4, static_cast<int>(centres.size()));
    std::uint8_t* at = record.data() + 8;
    for (const Rgb& v : centres) at = std::copy(v.begin(), v.end(), at);
    for (int r : radii) {
        support::WriteWord32(at, r);
        at += 4;
    }
    ASSERT_EQ(c.Load(record.data(), static_cast<std::int64_t>(record.size())), 1);
}

// Every colour of a lattice through the whole cube (a step of 5 meets every
// place inside a box), and every colour of the boxes around the centres,
// with the search over all centres and over the valid shares.
int Mismatches(const Clustering& c) {
    CentreBoxes boxes(c);
    int wrong = 0;
    auto compare = [&](const Rgb& v) {
        wrong += boxes.Nearest(v.data()) != c.Nearest(v.data());
        for (int allowed : {-5, 1, 37, 200, 1000})
            wrong += boxes.NearestValid(v.data(), allowed) != c.NearestValid(v.data(), allowed);
    };
    for (int a = 1; a < 256; a += 5)
        for (int b = 2; b < 256; b += 5)
            for (int d = 0; d < 256; d += 5) compare({std::uint8_t(a), std::uint8_t(b), std::uint8_t(d)});
    for (int j = 0; j < c.CentreCount(); j += 7) {
        const std::uint8_t* centre = c.Centre(j);
        const int lo[3] = {centre[0] & ~7, centre[1] & ~7, centre[2] & ~7};
        for (int a = 0; a < 8; ++a)
            for (int b = 0; b < 8; ++b)
                for (int d = 0; d < 8; ++d)
                    compare({std::uint8_t(lo[0] + a), std::uint8_t(lo[1] + b), std::uint8_t(lo[2] + d)});
    }
    return wrong;
}

TEST(CentreBoxesTest, AnswersAsTheFullSearchOnClusteredPalettes) {
    for (std::uint32_t seed : {1u, 2u}) {
        Clustering c;
        Clustered(c, 120, seed);
        ASSERT_GT(c.CentreCount(), 20);
        EXPECT_EQ(Mismatches(c), 0) << "seed " << seed;
    }
}

TEST(CentreBoxesTest, AnswersAsTheFullSearchWhateverTheRadii) {
    // Radii that never stop the scan, that stop it at the first nearer
    // centre, and mixed; centres that tie (repeated, mirrored about a colour)
    // and centres on box corners.
    std::mt19937 random(7);
    std::vector<Rgb> centres = {{0, 0, 0}, {255, 255, 255}, {8, 8, 8}, {7, 7, 7}, {16, 0, 16}, {16, 0, 16},
                                {100, 120, 140}, {102, 120, 140}, {101, 121, 139}, {255, 0, 0}, {0, 255, 0}};
    while (centres.size() < 90)
        centres.push_back({static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                           static_cast<std::uint8_t>(random())});
    const int n = static_cast<int>(centres.size());
    for (int kind = 0; kind < 3; ++kind) {
        std::vector<int> radii(n);
        for (int j = 0; j < n; ++j)
            radii[j] = kind == 0 ? 0 : kind == 1 ? 1 << 30 : static_cast<int>(random() % 3000);
        Clustering c;
        Loaded(c, centres, radii);
        EXPECT_EQ(Mismatches(c), 0) << "radius kind " << kind;
    }
}

TEST(CentreBoxesTest, BoxesKeepFewCentres) {
    // The point of the boxes: a colour's box keeps a handful of a palette's centres.
    Clustering c;
    Clustered(c, 120, 5);
    CentreBoxes boxes(c);
    int most = 0;
    for (int j = 0; j < c.CentreCount(); ++j) most = std::max(most, boxes.Candidates(c.Centre(j)));
    EXPECT_LT(most * 4, c.CentreCount()) << most << " of " << c.CentreCount();
}

TEST(CentreBoxesTest, OtherVectorsAnswerZero) {
    Clustering c;
    c.Init(4, 0, 3, 10, 0);
    CentreBoxes boxes(c);
    const std::uint8_t colour[3] = {10, 20, 30};
    EXPECT_EQ(boxes.Nearest(colour), 0);
    EXPECT_EQ(boxes.NearestValid(colour, 255), 0);
}

}  // namespace
}  // namespace canvora::engine
