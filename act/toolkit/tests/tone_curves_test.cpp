#include <gtest/gtest.h>

#include "act/toolkit/tone_curves.h"

using namespace canvora::act;

TEST(ToneCurves, UnknownKindsChangeNothingAndValuesStayInBytes) {
    CurveTable curve;
    curve.table.fill(9);
    curve.kind = 9;
    ByteTable t;
    t.FromCurve(&curve);
    for (unsigned char v : curve.table) EXPECT_EQ(v, 9);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(t[i], i);

    // A constant of 300.7 once wrapped to 44; it is limited to 255.
    curve.kind = 1;
    curve.values[0] = 300.7;
    t.FromCurve(&curve);
    for (unsigned char v : curve.table) EXPECT_EQ(v, 255);

    // A power curve running past 255 and a bell dipping below 0 are limited too.
    t.Power(1.0, 0.0, 2.0);
    EXPECT_EQ(t[127], 254);
    EXPECT_EQ(t[200], 255);
    t.Gaussian(10.0, 0.5, 0.5, -1.0);
    EXPECT_EQ(t[128], 0);
    EXPECT_EQ(t[0], 127);
}
