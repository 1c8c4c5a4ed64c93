// Curve records to tables: the shapes the skill-1 steps build, the tuning
// aids, and every built byte limited to 0..255 (power and gauss values
// beyond the byte once wrapped around).
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/curves/byte_table.h"
#include "engine/profile/profile_resource.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"

using canvora::engine::CurveTable;
using canvora::engine1::FillCurve;
using canvora::engine1::kProfileCurveTuning;

namespace {

CurveTable Built(int kind, std::array<double, 4> values) {
    CurveTable curve;
    FillCurve(&curve, "Probe", kind, values, kProfileCurveTuning);
    return curve;
}

}  // namespace

TEST(CurveRecords, KindsBuildTheirShapes) {
    const CurveTable identity = Built(2, {1, 0, 1, 0});
    for (int i = 0; i < 256; ++i) ASSERT_EQ(identity.table[i], i);
    // Gamma 2 at entry 128: (128 / 255)^2 x 255 is about 64.25, cut to 64.
    EXPECT_EQ(Built(2, {2, 0, 1, 0}).table[128], 64);
    EXPECT_EQ(Built(2, {2, 0, 1, 0}).table[255], 255);
    // A negative gamma writes nothing: the fresh table's identity.
    EXPECT_EQ(Built(2, {-1, 0, 1, 0}).table[77], 77);

    // The centre 0.5 lies at 127.5, between two entries, so 127 and 128 both stay just under the
    // peak of 255 and are cut to 254.
    const CurveTable bell = Built(7, {20, 0.5, 0, 1});
    EXPECT_EQ(bell.table[127], 254);
    EXPECT_EQ(bell.table[128], 254);
    EXPECT_EQ(bell.table[0], 0);
    EXPECT_EQ(bell.table[255], 0);

    // Kind 1 takes V1 as the byte itself, not as a fraction of 255; 99.9 is cut to 99, not rounded
    // to 100.
    EXPECT_EQ(Built(1, {99.9, 0, 0, 0}).table[3], 99);
    // V3 and V4 are the line's ends as fractions of 255: 0.2 x 255 = 51 and 0.6 x 255 = 153.
    const CurveTable line = Built(3, {0, 0, 0.2, 0.6});  // a logistic of gain 0 is the line
    EXPECT_EQ(line.table[0], 51);
    EXPECT_EQ(line.table[255], 153);
    const CurveTable flat = Built(3, {0, 0, 0, 0});
    for (int i = 0; i < 256; ++i) ASSERT_EQ(flat.table[i], 0);
}

TEST(CurveRecords, PowerAndGaussBytesAreLimitedInsteadOfWrapping) {
    struct Case {
        int kind;
        std::array<double, 4> values;
        int entry;
        int expected;
    };
    // The cases pass both ends of the byte range for power, gauss and constant curves. Entry 128
    // of the first power curve lies inside it and must come through unlimited: -127.5 + 2 x 128 =
    // 128.5, cut to 128.
    const Case cases[] = {
        {2, {1, -0.5, 1.5, 0}, 0, 0},      // -127.5 once wrapped to 129
        {2, {1, -0.5, 1.5, 0}, 255, 255},  // 382.5 once wrapped to 126
        {2, {1, -0.5, 1.5, 0}, 128, 128},
        {2, {0.5, 2, 2, 0}, 40, 255},      // a constant 510
        {7, {30, 0.5, -1, 2}, 0, 0},       // far from the centre: about -255
        {7, {30, 0.5, -1, 2}, 128, 255},   // at the centre: about 510
        {7, {30, 0.5, 0.5, -3}, 128, 0},
        {1, {300, 0, 0, 0}, 9, 255},
        {1, {-4, 0, 0, 0}, 9, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Built(c.kind, c.values).table[c.entry], c.expected)
            << "kind " << c.kind << " entry " << c.entry << " V1 " << c.values[0];
}

TEST(CurveRecords, RecordsKeepNameCountKindValuesAndTuning) {
    const CurveTable curve = Built(7, {20, 0.5, 0, 1});
    EXPECT_STREQ(curve.name, "Probe");
    EXPECT_EQ(curve.count, 4);
    EXPECT_EQ(curve.kind, 7);
    EXPECT_EQ(curve.values[0], 20);
    EXPECT_EQ(curve.values[4], 0) << "V5 and beyond untouched";
    // Entries are picked from steps, minima and maxima alike, so a swap among the three copies
    // would show.
    EXPECT_EQ(curve.steps[0], 0.01);
    EXPECT_EQ(curve.steps[3], 0.1);
    EXPECT_EQ(curve.minima[0], -1000);
    EXPECT_EQ(curve.maxima[1], 2);

    // A kind outside 1..8 changes neither the table nor builds anything.
    CurveTable odd;
    // A fresh table holds the identity, so the fill with 42 makes either a build or a reset to the
    // identity visible.
    odd.table.fill(42);
    FillCurve(&odd, "Odd", 9, {1, 0, 1, 0}, kProfileCurveTuning);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(odd.table[i], 42);
}

TEST(CurveRecords, ProfileCurvesReadTheirValuesAtTheLevel) {
    // V1 has all three anchors, V2 and V4 are plain keys that hold at every slider, and V3 has
    // only its middle anchor, so its outer two count as 0.
    const std::string text = "[Tone]\nLift V1 <-4>=0.01\nLift V1 <0>=0.03\nLift V1 <4>=0.05\nLift V2=0.4\n"
                             "Lift V3 <0>=0.1\nLift V4=0.9\n";
    const canvora::engine::ProfileResource profile(
        std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    // The sliders cover the anchors, a point between two of them and both outer stretches; V1 at 0
    // is 0.01 - 0.04 / 2 = -0.01, a negative gain.
    for (int slider : {0, 10, 30, 50, 90, 100}) {
        CurveTable curve;
        EXPECT_EQ(canvora::engine1::ReadProfileCurve(profile, &curve, "Tone", "Lift", slider, 3), 1);
        const double gain = canvora::engine1::InterpolateSlider(0.01, 0.03, 0.05, slider);
        // Slider 30 gives 0.1 x 20 x 0.025 = 0.05. The span from low to high is 0 here, so sliders
        // 0 and 100 stay at 0 too.
        const double low = canvora::engine1::InterpolateSlider(0, 0.1, 0, slider);
        EXPECT_NEAR(curve.values[0], gain, 1e-12) << slider;
        EXPECT_NEAR(curve.values[2], low, 1e-12) << slider;
        EXPECT_EQ(curve.values[3], 0.9);
        EXPECT_STREQ(curve.name, "Lift");
        EXPECT_EQ(curve.maxima[0], 1000);
        // The values may differ by 1e-12, but the finished bytes must match a logistic table built
        // directly from the same four numbers.
        EXPECT_EQ(curve.table, canvora::engine::LogisticTable(gain, 0.4, low, 0.9).Entries()) << slider;
    }
}
