// What Wyrest's and Corvic's Lines steps tell the tracer: the three numbers
// that follow Touch, Corvic's floors under them, and the curves' tables.
#include "painters1/common/line_steps.h"

#include <gtest/gtest.h>

namespace canvora::painters1 {
namespace {

TEST(LineSteps, TouchMovesRadiusDivisorAndToleranceWithinThePaintersFloors) {
    struct Case {
        const char* painter;
        const LineTracingValues* values;
        int touch, maxRadius, divisor, deviation;
    };
    const Case cases[] = {
        {"Wyrest", &kWyrestLines, 50, 90, 150, 150},
        {"Wyrest", &kWyrestLines, 10, 80, 200, 100},
        {"Corvic", &kCorvicLines, 50, 80, 50, 50},
        {"Corvic", &kCorvicLines, 90, 100, 30, 200},
        {"Corvic", &kCorvicLines, 100, 130, 10, 285},  // the divisor would fall to -5
        {"Corvic", &kCorvicLines, 0, 10, 135, 10},     // the tolerance would fall to -55
    };
    for (const Case& c : cases) {
        const LineTracingCurves curves = LineCurvesOf(*c.values);
        const engine1::TraceParams1 p = LineTracingParams(*c.values, c.touch, curves);
        EXPECT_EQ(p.mode, engine1::TraceParams1::kEdges);
        EXPECT_EQ(p.maxRadius, c.maxRadius) << c.painter << " " << c.touch;
        EXPECT_EQ(p.strengthDivisor, c.divisor) << c.painter << " " << c.touch;
        EXPECT_EQ(p.deviation, c.deviation) << c.painter << " " << c.touch;
        EXPECT_EQ(p.spotSize, curves.spotSize.table.data());
        EXPECT_EQ(p.wightTable, curves.wight.table.data());
    }
}

TEST(LineSteps, WyrestDrawsEveryLineAtFullStrengthAndCorvicByFocus) {
    const LineTracingCurves wyrest = LineCurvesOf(kWyrestLines), corvic = LineCurvesOf(kCorvicLines);
    for (int f : {0, 128, 255}) EXPECT_EQ(wyrest.wight.table[f], 255) << f;
    EXPECT_LE(corvic.wight.table[0], 3) << "unfocused edges give no line";
    EXPECT_EQ(corvic.wight.table[255], 255);
}

}  // namespace
}  // namespace canvora::painters1
