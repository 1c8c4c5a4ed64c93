#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/curves/byte_table.h"

using canvora::engine::ByteTable;
using canvora::engine::CurveTable;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct Probe {
    int index;
    int value;
};

void ExpectEntries(const ByteTable& t, std::initializer_list<Probe> probes, const char* what) {
    for (const Probe& p : probes) EXPECT_EQ(t[p.index], p.value) << what << " at " << p.index;
}

bool IsIdentity(const ByteTable& t) {
    for (int i = 0; i < 256; ++i)
        if (t[i] != i) return false;
    return true;
}

bool NonDecreasing(const ByteTable& t) {
    for (int i = 1; i < 256; ++i)
        if (t[i] < t[i - 1]) return false;
    return true;
}

// A table whose previous contents are recognisable.
ByteTable Marked() {
    ByteTable t;
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(255 - i);
    return t;
}

}  // namespace

TEST(ByteTable, StartsAsIdentity) { EXPECT_TRUE(IsIdentity(ByteTable())); }

TEST(ByteTable, LogisticValues) {
    struct Case {
        double gain, centre, low, high;
        int at0, at64, at127, at128, at192, at255;
    };
    const Case cases[] = {
        {0.05, 0.5, 0, 1, 0, 10, 126, 129, 246, 255},
        {-0.05, 0.5, 0, 1, 0, 106, 127, 128, 150, 255},  // the inverse curve
        {0.05, 0.5, 0.2, 0.8, 51, 57, 127, 128, 198, 204},
        {0.05, 0.5, 1, 0, 255, 245, 129, 126, 9, 0},     // decreasing when low > high
        {0.02, 0.3, 0, 1, 0, 83, 178, 179, 235, 255},
        {-0.02, 0.3, 0, 1, 0, 51, 91, 92, 139, 255},
        {0.0005, 0.5, 0, 1, 0, 64, 127, 128, 192, 255},  // too flat: the straight line
        {0.0005, 0.5, 0.2, 0.8, 51, 89, 127, 127, 166, 204},  // 51 + 153 i / 255, truncated
        {0.3, 0.5, 0.4, 0.4, 102, 102, 102, 102, 102, 102},  // low = high: constant
    };
    for (const Case& c : cases) {
        ByteTable t;
        t.Logistic(c.gain, c.centre, c.low, c.high);
        ExpectEntries(t, {{0, c.at0}, {64, c.at64}, {127, c.at127}, {128, c.at128}, {192, c.at192}, {255, c.at255}},
                      "logistic");
    }
    ByteTable line;
    line.Logistic(0.0005, 0.5, 0, 1);
    EXPECT_TRUE(IsIdentity(line));
}

TEST(ByteTable, LogisticClampsWhereTheInverseReachesInfinity) {
    struct Case {
        double gain, centre, low, high;
    };
    // exp overflows, f(0) underflows to 0, levels below `low` have no inverse.
    const Case cases[] = {{-5, 1, 0, 1},      {-5, 0, 0, 1},     {-0.05, 0.5, 0.2, 0.8},
                          {-1e300, 0.5, 0, 1}, {1e300, 0.5, 0, 1}, {-0.05, 0.5, -3, 4},
                          {0.05, 0.5, -1e300, 1e300}};
    for (const Case& c : cases) {
        ByteTable t;
        t.Logistic(c.gain, c.centre, c.low, c.high);
        EXPECT_TRUE(NonDecreasing(t)) << c.gain << " " << c.centre;
    }
    ByteTable t;
    t.Logistic(-5, 1, 0, 1);  // the inverse of a step at the top: 0 up to the last level
    ExpectEntries(t, {{0, 0}, {128, 255}, {255, 255}}, "steep inverse");
    t.Logistic(-0.05, 0.5, 0.2, 0.8);
    ExpectEntries(t, {{0, 0}, {50, 0}, {255, 255}}, "inverse with a raised low");
    t.Logistic(0.05, 0.5, -1e300, 1e300);  // enormous range: clamped ends
    ExpectEntries(t, {{0, 0}, {255, 255}}, "huge range");
    t.Logistic(kNaN, 0.5, 0, 1);  // no gain to speak of: the line
    EXPECT_TRUE(IsIdentity(t));
}

TEST(ByteTable, KneeAnchors) {
    struct Case {
        double curvature, knee;
        int at32, at63, at64, at127, at128, at192;
    };
    // Between 0 and 255 the curve passes (K, knee) with K = trunc(knee * 255).
    const Case cases[] = {
        {3, 0.5, 71, 104, 105, 128, 128, 151},
        {3, 0.0, 6, 15, 15, 46, 47, 115},
        {3, 1.0, 84, 140, 142, 208, 209, 240},
        {3, 0.25, 52, 64, 64, 81, 81, 129},
        {-3, 0.5, 12, 27, 28, 128, 133, 228},
        {-3, 0.0, 104, 148, 149, 200, 201, 232},
        {-3, 1.0, 11, 23, 23, 54, 55, 107},
        {-3, 0.25, 14, 64, 70, 191, 192, 231},
    };
    for (const Case& c : cases) {
        ByteTable t;
        t.Knee(c.curvature, c.knee, 0, 1);
        ExpectEntries(t, {{0, 0}, {32, c.at32}, {63, c.at63}, {64, c.at64}, {127, c.at127}, {128, c.at128},
                          {192, c.at192}, {255, 255}},
                      "knee");
        EXPECT_TRUE(NonDecreasing(t));
    }
    ByteTable line;
    line.Knee(0, 0.5, 0.2, 0.8);  // no curvature: the straight line from 51 to 204
    ExpectEntries(line, {{0, 51}, {64, 89}, {128, 127}, {135, 132}, {255, 204}}, "line");

    // Extreme curvatures neither overflow nor lose the ends.
    for (double curvature : {1e6, -1e6, 1e-300, -1e-300, kInf}) {
        ByteTable t;
        t.Knee(curvature, 0.5, 0.2, 0.8);
        ExpectEntries(t, {{0, 51}, {127, 128}, {255, 204}}, "extreme curvature");
        EXPECT_TRUE(NonDecreasing(t)) << curvature;
    }
}

TEST(ByteTable, BandIsLowOutsideAndHighAtItsDeepest) {
    ByteTable t;
    t.Band(0.1, 0.3, 0.1, 0.7, 0.1, 0.9);
    ExpectEntries(t, {{0, 25}, {50, 39}, {128, 229}, {200, 47}, {255, 25}}, "band");
    for (int i = 0; i < 256; ++i) EXPECT_LE(t[i], t[128]);

    // Centre1 >= centre2 with positive gains never dips below 0: nothing written.
    ByteTable unchanged = Marked();
    unchanged.Band(0.1, 0.7, 0.1, 0.3, 0.1, 0.9);
    EXPECT_EQ(unchanged.Entries(), Marked().Entries());
}

TEST(ByteTable, HueSectorShapes) {
    ByteTable flat;
    flat.HueSectors(0, 0, 0, 0, 0, 0);
    for (int i = 0; i < 252; ++i) EXPECT_EQ(flat[i], 128) << i;
    for (int i = 252; i < 256; ++i) EXPECT_EQ(flat[i], i) << "untouched";

    ByteTable t;
    t.HueSectors(1, -1, 0, 0.5, -0.5, 1);
    // Sector starts hold the control points; the last sector returns to the first.
    ExpectEntries(t, {{0, 255}, {21, 128}, {42, 1}, {84, 128}, {126, 191}, {168, 65}, {210, 255}, {251, 255}},
                  "sectors");
    // Values outside -1..1 are held at the ends instead of wrapping the byte.
    ByteTable wide;
    wide.HueSectors(3, -3, kNaN, 0, 0, 0);
    ExpectEntries(wide, {{0, 255}, {42, 1}, {84, 128}}, "clamped");
}

TEST(ByteTable, ArcAnchors) {
    ByteTable t;
    t.Arc(0.5, 0.2, 0.8);  // flat at 51 up to x = start, through (knee, knee), flat at 204 from x = end
    ExpectEntries(t, {{0, 51}, {25, 51}, {51, 51}, {100, 68}, {126, 112}, {127, 127}, {128, 136},
                      {180, 200}, {204, 204}, {255, 204}},
                  "arc");
    EXPECT_TRUE(NonDecreasing(t));

    ByteTable flat;
    flat.Arc(0.5, 0.5, 0.5);  // knee not above start nor below end: flat at the levels
    for (int i = 0; i < 256; ++i) EXPECT_EQ(flat[i], 127) << i;
    for (double knee : {kNaN, 1e300, -1e300, kInf}) {
        ByteTable odd;
        odd.Arc(knee, 0.2, 0.8);
        EXPECT_TRUE(NonDecreasing(odd)) << knee;
    }
}

TEST(ByteTable, ConstantPowerAndGaussian) {
    struct Case {
        double value;
        int expected;
    };
    // Truncated and clamped: out-of-range values no longer wrap around the byte.
    for (const Case& c : {Case{200.7, 200}, Case{0.9, 0}, Case{300, 255}, Case{-5, 0}, Case{kNaN, 0}, Case{kInf, 255}}) {
        ByteTable t;
        t.Constant(c.value);
        EXPECT_EQ(t[0], c.expected) << c.value;
        EXPECT_EQ(t[255], c.expected) << c.value;
    }

    ByteTable power;
    power.Power(1, 0, 1);
    EXPECT_TRUE(IsIdentity(power));
    power.Power(2, 0, 1);
    ExpectEntries(power, {{0, 0}, {16, 1}, {128, 64}, {255, 255}}, "square");
    power.Power(2000, 0, 1);  // 255^gamma overflows: still reaches the top
    ExpectEntries(power, {{0, 0}, {254, 0}, {255, 255}}, "steep power");
    ByteTable marked = Marked();
    marked.Power(-1, 0, 1);
    EXPECT_EQ(marked.Entries(), Marked().Entries());

    ByteTable bell;
    bell.Gaussian(20, 0.5, 0.1, 0.9);
    ExpectEntries(bell, {{0, 25}, {127, 229}, {128, 229}, {255, 25}}, "gaussian");
    ByteTable untouched = Marked();
    untouched.Gaussian(0, 0.5, 0, 1);
    untouched.Gaussian(kNaN, 0.5, 0, 1);
    EXPECT_EQ(untouched.Entries(), Marked().Entries());
}

TEST(ByteTable, FromCurveDispatchesAndFillsTheRecord) {
    CurveTable curve;
    curve.kind = 3;
    curve.values = {0.05, 0.5, 0, 1};
    ByteTable t;
    t.FromCurve(&curve);
    EXPECT_EQ(curve.table[64], 10);
    EXPECT_EQ(curve.table, t.Entries());

    curve.kind = 1;
    curve.values = {200.7};
    ByteTable().FromCurve(&curve);
    EXPECT_EQ(curve.table[17], 200);

    // A kind that writes nothing still hands the (identity) table to the record.
    curve.kind = 7;
    curve.values = {0, 0.5, 0, 1};
    ByteTable().FromCurve(&curve);
    EXPECT_EQ(curve.table[17], 17);

    // An unknown kind writes nothing at all.
    for (int kind : {0, 9, -1}) {
        curve.kind = kind;
        curve.table.fill(42);
        ByteTable marked = Marked();
        marked.FromCurve(&curve);
        EXPECT_EQ(curve.table[0], 42);
        EXPECT_EQ(marked.Entries(), Marked().Entries());
    }
    ByteTable().FromCurve(nullptr);
}

TEST(ByteTable, SmoothKeepsEndsAndFlattensSteps) {
    ByteTable step;
    for (int i = 0; i < 256; ++i) step[i] = i < 128 ? 0 : 255;
    ByteTable copy = step;
    copy.Smooth(0);
    EXPECT_EQ(copy.Entries(), step.Entries());
    copy.Smooth(1);  // two rounds of (a + b + c) / 3 around the step
    ExpectEntries(copy, {{0, 0}, {125, 0}, {126, 28}, {127, 85}, {128, 170}, {129, 226}, {130, 255}, {255, 255}},
                  "smooth");
    ByteTable ends;
    ends[0] = 200;
    ends[255] = 3;
    ends.Smooth(50);
    EXPECT_EQ(ends[0], 200);
    EXPECT_EQ(ends[255], 3);
    ByteTable line;
    line.Smooth(10);  // a straight line is its own mean, up to truncation of inexact thirds
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(line[i], i, 1) << i;
}

TEST(ByteTable, InvertTables) {
    ByteTable identity;
    identity.Invert();
    EXPECT_TRUE(IsIdentity(identity));

    ByteTable step;
    for (int i = 0; i < 256; ++i) step[i] = i < 128 ? 0 : 255;
    step.Invert();
    ExpectEntries(step, {{0, 127}, {1, 127}, {127, 127}, {128, 128}, {254, 128}, {255, 255}}, "step");

    ByteTable narrow;  // hits only 100..150: nothing below, the top repeats above
    for (int i = 0; i < 256; ++i) narrow[i] = static_cast<unsigned char>(100 + i * 50 / 255);
    narrow.Invert();
    EXPECT_EQ(narrow[0], 0);
    EXPECT_EQ(narrow[99], 0);
    EXPECT_EQ(narrow[150], 255);
    EXPECT_EQ(narrow[200], 255);
    EXPECT_TRUE(NonDecreasing(narrow));

    ByteTable wild = Marked();  // not non-decreasing: still a table of bytes
    wild.Invert();
}

TEST(ByteTable, MatchHistogram) {
    int empty[256] = {};
    unsigned char flatTarget[256];
    std::fill(std::begin(flatTarget), std::end(flatTarget), 1);
    ByteTable t = Marked();
    t.MatchHistogram(empty, flatTarget);
    EXPECT_TRUE(IsIdentity(t));

    int flat[256];
    std::fill(std::begin(flat), std::end(flat), 100);
    ByteTable even;
    even.MatchHistogram(flat, flatTarget);  // flat onto flat: close to the identity
    for (int i = 0; i < 256; ++i) EXPECT_NEAR(even[i], i, 1) << i;

    unsigned char noTarget[256] = {};
    ByteTable kept = Marked();
    kept.MatchHistogram(flat, noTarget);
    EXPECT_EQ(kept.Entries(), Marked().Entries());

    // A dark target pulls every level down.
    unsigned char darkTarget[256] = {};
    for (int i = 0; i < 64; ++i) darkTarget[i] = 10;
    ByteTable dark;
    dark.MatchHistogram(flat, darkTarget);
    EXPECT_TRUE(NonDecreasing(dark));
    for (int i = 0; i < 255; ++i) EXPECT_LE(dark[i], 64) << i;
    EXPECT_EQ(dark[255], 255);  // the top level always maps onto the target's last level

    // Hostile counts neither overflow nor index outside the table.
    int hostile[256];
    for (int i = 0; i < 256; ++i) hostile[i] = (i % 2) ? std::numeric_limits<int>::max() : -std::numeric_limits<int>::max();
    hostile[255] = std::numeric_limits<int>::max();
    ByteTable h;
    h.MatchHistogram(hostile, flatTarget);
}
