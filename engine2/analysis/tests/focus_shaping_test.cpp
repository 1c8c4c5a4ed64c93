// The focus map after the analysis: smoothing, the centre weighting, the
// user's focus loops and the copy into the focus plane.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/curves/byte_table.h"
#include "engine/planes/image_plane.h"
#include "engine2/analysis/tests/analysis_run.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

using engine::LogisticTable;

void Grey(int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 128; }

// Sets every value of map from value(x, stored row).
void FillMap(Image* map, const std::function<int(int, int)>& value) {
    const ImagePlane plane = PlaneOf(map);
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) plane.Row(y)[x] = static_cast<std::uint8_t>(value(x, y));
}

std::vector<std::uint8_t> Values(Image* map) {
    const ImagePlane plane = PlaneOf(map);
    std::vector<std::uint8_t> out;
    for (int y = 0; y < plane.height; ++y) out.insert(out.end(), plane.Row(y), plane.Row(y) + plane.width);
    return out;
}

int Noise(int x, int y) { return (x * 73 + y * 151 + x * y * 7) % 256; }

// A loop as base decodes it: the ends of its long axis in pixels with rows
// counted from the bottom, and the ratio of its width to its length.
FocusSpot Loop(int x1, int y1, int x2, int y2, double ratio) {
    FocusSpot s{};
    s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
    s.centreX = (x1 + x2) / 2;
    s.centreY = (y1 + y2) / 2;
    s.length = static_cast<int>(std::hypot(x2 - x1, y2 - y1));
    s.ratio = ratio;
    s.width = static_cast<int>(s.length * ratio);
    s.angle = x1 == x2 ? 1.57075 : -std::atan(static_cast<double>(y2 - y1) / (x2 - x1));
    s.cosAngle = std::cos(s.angle);
    s.sinAngle = std::sin(s.angle);
    return s;
}

TEST(FocusShaping, EllipseWeightingWithoutGainChangesNothing) {
    AnalysisRun run(64, 48, Grey);
    FillMap(run.abstract->FocusMap(), Noise);
    const auto before = Values(run.abstract->FocusMap());
    run.abstract->EllipseFilter(0, 0, 255);
    EXPECT_EQ(Values(run.abstract->FocusMap()), before);
    run.abstract->EllipseFilter(0, -40, 900);  // limits clamped to 0..255
    EXPECT_EQ(Values(run.abstract->FocusMap()), before);
    EXPECT_STREQ(run.context.tag, "EllipseFilter / Abstract");
}

TEST(FocusShaping, EllipseWeightingFallsFromTheCentreCurveToTheRimCurve) {
    const double gain = 0.05;
    const engine::ByteTable inside = LogisticTable(gain, 0, 0, 1), outside = LogisticTable(gain, 1.0, 0, 1);
    ASSERT_GT(inside[128], outside[128] + 100) << "the fixture tells the two curves apart";
    // Widths past 432, where the fourth power of the distance leaves 32 bits.
    for (int w : {64, 431, 433, 1000}) {
        AnalysisRun run(w, 40, Grey);
        Image* focus = run.abstract->FocusMap();
        focus->FillValue(128);
        run.abstract->EllipseFilter(gain, 0, 255);
        const std::uint8_t* middle = focus->GetRow(20);
        EXPECT_EQ(middle[w / 2], inside[128]) << w;
        EXPECT_EQ(middle[0], outside[128]) << w;
        EXPECT_EQ(focus->GetRow(0)[w / 2], outside[128]) << w << ": the bottom row is outside";
        for (int x = w / 2; x + 1 < w; ++x) {
            EXPECT_GE(middle[x], middle[x + 1]) << w << " at " << x;
            EXPECT_EQ(middle[x], middle[w / 2 - (x - w / 2)]) << w << " symmetric at " << x;
        }
    }
}

TEST(FocusShaping, LoopsThatCannotTakePartLeaveEveryValueOnTheLowerCurve) {
    const engine::ByteTable rim = LogisticTable(0.01, 1.0, 0, 0.9);
    const FocusSpot flat = Loop(10, 10, 60, 10, 0.0);  // ratio 0
    const FocusSpot tiny = Loop(10, 10, 11, 10, 1.0);  // semi-axis below one analysis pixel
    for (const FocusSpot& spot : {flat, tiny}) {
        AnalysisRun run(64, 48, Grey);
        FillMap(run.abstract->FocusMap(), Noise);
        EXPECT_EQ(run.abstract->User(&spot, 1), 1);
        const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) ASSERT_EQ(focus.Row(y)[x], rim[Noise(x, y)]) << x << "," << y;
    }
}

TEST(FocusShaping, ALoopLandsWhereTheUserPutItOnThePicture) {
    // Analysis 64 x 48 of a 128 x 96 source; the maps and the loops both
    // count rows from the bottom.
    const engine::ByteTable centre = LogisticTable(0.02, 0, 0.9, 1.0);
    const engine::ByteTable farOut = LogisticTable(0.02, 1.0, 0, 0.9);
    const engine::ByteTable level0 = LogisticTable(0, 0, 0.5, 1.0), level05 = LogisticTable(0.01, 0, 0.8, 1.0);
    const engine::ByteTable levelMinus1 = LogisticTable(0.01, 1.0, 0, 0.9);
    const int topDown = 47;  // the stored row of the top row

    {   // A circle near the bottom left: centre (16, 8) in stored rows, radius 8.
        AnalysisRun run(64, 48, Grey);
        run.abstract->FocusMap()->FillValue(128);
        const FocusSpot circle = Loop(16, 16, 48, 16, 1.0);
        run.abstract->User(&circle, 1);
        const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
        EXPECT_EQ(focus.Row(8)[16], centre[128]) << "the loop's centre";
        EXPECT_EQ(focus.Row(topDown - 8)[16], farOut[128]) << "its mirror image near the top stays background";
        EXPECT_STREQ(run.context.tag, "User / Abstract");
    }
    {   // A long thin ellipse rising to the right, centre (30, 20) in stored rows.
        AnalysisRun run(64, 48, Grey);
        run.abstract->FocusMap()->FillValue(128);
        const FocusSpot ellipse = Loop(20, 10, 100, 70, 0.25);
        run.abstract->User(&ellipse, 1);
        const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
        // 15 pixels from the centre along the axis (level 0.4) and across it.
        const int along = focus.Row(29)[42];
        const int across = focus.Row(11)[42];
        EXPECT_GT(along, level0[128]);
        EXPECT_LT(along, level05[128]);
        EXPECT_LT(across, levelMinus1[128]);
    }
}

TEST(FocusShaping, SmoothGradesTheChosenMapOnly) {
    AnalysisRun run(64, 48, Grey);
    FillMap(run.abstract->FocusMap(), Noise);
    FillMap(run.abstract->EdgeMap(), Noise);
    const auto noise = Values(run.abstract->FocusMap());
    run.abstract->Smooth(0, nullptr);
    EXPECT_EQ(Values(run.abstract->FocusMap()), noise);
    run.abstract->Smooth(4, run.abstract->EdgeMap());
    EXPECT_EQ(Values(run.abstract->FocusMap()), noise);
    EXPECT_NE(Values(run.abstract->EdgeMap()), noise);
    run.abstract->Smooth(4, nullptr);
    EXPECT_EQ(Values(run.abstract->FocusMap()), Values(run.abstract->EdgeMap()));
}

TEST(FocusShaping, TheFocusPlaneIsTheMappedMapAtCanvasSize) {
    std::uint8_t invert[256];
    for (int i = 0; i < 256; ++i) invert[i] = static_cast<std::uint8_t>(255 - i);
    AnalysisRun run(64, 48, Grey);
    FillMap(run.abstract->FocusMap(), [](int x, int y) { return 3 * x + y; });
    EXPECT_EQ(run.abstract->CopyIntoRealFocus(invert), 1);
    const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
    const ImagePlane plane = PlaneOf(&run.focusPlane);
    ASSERT_EQ(plane.width, 128);
    ASSERT_EQ(plane.height, 96);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(focus.Row(y)[x], 255 - (3 * x + y)) << "mapped in place";
            ASSERT_EQ(plane.Row(2 * y)[2 * x], focus.Row(y)[x]) << "every second pixel samples the map exactly";
        }

    run.context.focusPlane = nullptr;
    EXPECT_EQ(run.abstract->CopyIntoRealFocus(nullptr), 0) << "no plane to write";
    EXPECT_EQ(focus.Row(0)[1], 252) << "a null table maps nothing";
}

}  // namespace
}  // namespace canvora::engine2
