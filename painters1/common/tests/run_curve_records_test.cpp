// A run's curve records: filled on first use from that run's values, kept for
// the run's later uses, empty again in the next run, known by index.
#include "painters1/common/run_curve_records.h"

#include <gtest/gtest.h>

#include "engine1/profile/curve_records.h"
#include "support/ka_failure.h"

namespace canvora::painters1 {
namespace {

// A built-in record whose centre follows a slider, as the built-in steps fill theirs.
auto FillAt(int slider, int* fills) {
    return [=](engine::CurveTable* out) {
        ++*fills;
        engine1::FillCurve(out, "Wight", 3, {0.05, slider / 100.0, 0, 1}, {{}, {}, {}});
    };
}

TEST(RunCurveRecords, ARecordHoldsItsFirstUseOfTheRunAndTheNextRunFillsItAgain) {
    RunCurveRecords records;
    int fills = 0;
    records.Create(3);
    const double first = records.Use(1, FillAt(20, &fills)).values[1];
    const double again = records.Use(1, FillAt(80, &fills)).values[1];  // another pass of the same step
    EXPECT_EQ(fills, 1);
    EXPECT_DOUBLE_EQ(first, 0.2);
    EXPECT_DOUBLE_EQ(again, 0.2);
    EXPECT_EQ(records.At(0)->count, 0) << "records are known by index: record 0 is untouched";

    records.Free();  // the run's Clear
    records.Create(3);  // the next run's Setup, at another slider
    EXPECT_EQ(records.At(1)->count, 0);
    EXPECT_DOUBLE_EQ(records.Use(1, FillAt(80, &fills)).values[1], 0.8);
    EXPECT_EQ(fills, 2);
}

TEST(RunCurveRecords, TwoRecordsOfOneNameStayApartAndAWrongIndexFails) {
    RunCurveRecords records;
    records.Create(2);
    int fills = 0;
    const auto& a = records.Use(0, FillAt(10, &fills));
    const auto& b = records.Use(1, FillAt(90, &fills));
    EXPECT_STREQ(a.name, b.name);
    EXPECT_NE(a.table, b.table);
    EXPECT_THROW(records.Use(2, FillAt(50, &fills)), support::KaFailure);
    EXPECT_THROW(records.Use(-1, FillAt(50, &fills)), support::KaFailure);
    EXPECT_EQ(records.At(2), nullptr);
    records.Create(1);
    EXPECT_THROW(records.Use(0, [](engine::CurveTable*) {}), support::KaFailure) << "a fill that fills nothing";
}

}  // namespace
}  // namespace canvora::painters1
