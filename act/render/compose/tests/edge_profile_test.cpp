// Edge profiles: the built-in heights, the slopes and normals the light
// reads, an interior-only paint's reversed slopes, a layer's own curve, and a
// record without a profile keeping the last tables.
#include "act/render/compose/edge_profile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace canvora::act {
namespace {

ActLayer LayerWith(int profile) {
    ActLayer layer;
    layer.profile = static_cast<std::int16_t>(profile);
    return layer;
}

// Packs the points, in the order given, into the layer's data as its own curve. They must fit the
// curve's arrays and each coordinate must lie in 0..255, since the casts would wrap larger values.
ActLayer CustomLayer(std::initializer_list<std::pair<int, int>> points, int kind) {
    ActProfileCurve curve;
    curve.count = static_cast<std::int16_t>(points.size());
    curve.kind = static_cast<std::int16_t>(kind);
    int i = 0;
    for (const auto& [x, y] : points) {
        curve.x[i] = static_cast<std::uint8_t>(x);
        curve.y[i++] = static_cast<std::uint8_t>(y);
    }
    ActLayer layer = LayerWith(kProfileCustom);
    layer.data = Encode(curve);
    return layer;
}

TEST(EdgeProfile, BuiltInHeightsFallFromTheOutlineToTheBandsEdge) {
    for (int i : {0, 1, 64, 128, 200, 255}) {
        SCOPED_TRACE(i);
        // Profile 2 is a straight line, 3 a quarter circle bulging above it and 4 one hollowed
        // below it: at index 200 the heights are 55, about 158 and about 6.
        EXPECT_NEAR(BuiltInProfile(2).height[i], 255 - i, 1e-9);
        EXPECT_NEAR(BuiltInProfile(3).height[i], std::sqrt(65025.0 - i * i), 1e-9);
        EXPECT_NEAR(BuiltInProfile(4).height[i], 255 - std::sqrt(65025.0 - (255.0 - i) * (255.0 - i)), 1e-9);
    }
    // The splines pass through their points.
    const struct {
        // At 65 and 170 a straight fall would stand at 190 and 85. Profile 5 passes above and then
        // below it (226, 50), profile 6 below and then above (158, 98).
        int profile, x;
        double y;
    } points[] = {{5, 0, 255}, {5, 65, 226}, {5, 170, 50}, {5, 255, 0},
                  {6, 0, 255}, {6, 65, 158}, {6, 170, 98}, {6, 255, 0}};
    for (const auto& p : points) EXPECT_NEAR(BuiltInProfile(p.profile).height[p.x], p.y, 1e-6) << p.profile;
}

TEST(EdgeProfile, SlopeAndNormalComeFromSuccessiveHeights) {
    for (int profile = 2; profile <= 6; ++profile) {
        const ProfileTables& t = BuiltInProfile(profile);
        // Index 0 has no height before it, so its slope is 0 and its normal sqrt(0 + 1) = 1. For
        // the straight profile 2 each later slope is -1 and each normal about 1.414.
        EXPECT_EQ(t.slope[0], 0);
        EXPECT_EQ(t.normal[0], 1);
        for (int i = 1; i < 256; ++i) {
            ASSERT_DOUBLE_EQ(t.slope[i], t.height[i] - t.height[i - 1]) << profile << " at " << i;
            ASSERT_DOUBLE_EQ(t.normal[i], std::sqrt(t.slope[i] * t.slope[i] + 1));
        }
    }
}

TEST(EdgeProfile, InteriorOnlyPaintsReverseTheSlopesOfBuiltInAndOwnCurves) {
    const ActLayer layers[] = {LayerWith(3), CustomLayer({{0, 255}, {65, 226}, {170, 50}, {255, 0}}, 2)};
    for (const ActLayer& layer : layers) {
        EdgeProfile stroke, interior;
        stroke.Select(layer, kStrokeAndInterior);
        interior.Select(layer, kInteriorOnly);
        EXPECT_EQ(interior.Tables().height, stroke.Tables().height);
        // The normal holds the slope squared, so turning the sign leaves it unchanged, and exact
        // comparison is fair.
        EXPECT_EQ(interior.Tables().normal, stroke.Tables().normal);
        EXPECT_EQ(interior.Tables().slope[0], 0);
        for (int i = 1; i < 256; ++i) ASSERT_EQ(interior.Tables().slope[i], -stroke.Tables().slope[i]) << i;
    }
    // The built-in tables themselves are untouched.
    EXPECT_GT(BuiltInProfile(3).slope[200], 0 - 1e9);
    // The height falls from about 159.45 at 199 to 158.19 at 200, a slope near -1.26. Had the
    // interior-only Select above reversed the built-in table in place, this would be positive.
    EXPECT_LT(BuiltInProfile(3).slope[200], 0);
}

TEST(EdgeProfile, TheLayersOwnCurveIsEvaluatedAsItsKindSays) {
    EdgeProfile profile;
    profile.Select(CustomLayer({{0, 200}, {255, 100}}, 1), kStrokeAndInterior);
    EXPECT_NEAR(profile.Tables().height[0], 200, 1e-9);
    EXPECT_NEAR(profile.Tables().height[255], 100, 1e-9);
    // Kind 1 joins the points by a straight line: a drop of 100 spread over 255 steps is about
    // -0.392 at each index.
    EXPECT_NEAR(profile.Tables().slope[100], -100.0 / 255, 1e-9);
    // The same points as the shoulder profile give the shoulder profile.
    profile.Select(CustomLayer({{0, 255}, {65, 226}, {170, 50}, {255, 0}}, 2), kStrokeAndInterior);
    // The second Select on the same object must replace the straight curve's tables entirely, as
    // all 256 heights are compared.
    for (int i = 0; i < 256; ++i) ASSERT_NEAR(profile.Tables().height[i], BuiltInProfile(5).height[i], 1e-9);
}

TEST(EdgeProfile, ARecordWithoutProfileKeepsTheLastTablesAndResetClearsThem) {
    EdgeProfile profile;
    EXPECT_EQ(profile.Tables().height[0], 0);
    profile.Select(LayerWith(3), kStrokeAndInterior);
    // Held by value, so the comparison below still has the old tables even if the next Select
    // changes the object's own.
    const ProfileTables round = profile.Tables();
    // Interior-only on purpose: without a profile the paint mode must not reverse the kept slopes
    // either.
    profile.Select(LayerWith(kProfileFlat), kInteriorOnly);
    EXPECT_EQ(profile.Tables().height, round.height);
    EXPECT_EQ(profile.Tables().slope, round.slope);
    profile.Reset();
    EXPECT_EQ(profile.Tables().height, ProfileTables{}.height);
}

}  // namespace
}  // namespace canvora::act
