// The warps through the form mesh: the canvas, the analysis maps, the
// picture's orientation and cancelling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine2/form/form_deformer.h"
#include "engine/planes/image_plane.h"
#include "engine2/form/tests/form_fixture.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine2 {

using engine::ImagePlane;
using engine::PlaneOf;

namespace {

bool IsRed(const std::uint8_t* p) { return p[2] > 200 && p[0] < 60 && p[1] < 60; }
bool IsBlue(const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

template <typename Test>
int Count(Image& image, Test test) {
    const ImagePlane plane = PlaneOf(&image);
    int n = 0;
    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x) n += test(plane.Row(y) + 3 * x) ? 1 : 0;
    return n;
}

void Disc(int cx, int cy, int r, int x, int y, std::uint8_t* p, std::uint8_t b, std::uint8_t g, std::uint8_t red) {
    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) p[0] = b, p[1] = g, p[2] = red;
}

// Grey with a red and a blue disc of radius r, centres given top-down as the host counts.
void TwoDiscs(Image& image, int redX, int redY, int blueX, int blueY, int r) {
    const int h = image.height;
    imaging::testing::PaintPixels(image, [&](int x, int y, std::uint8_t* p) {
        p[0] = p[1] = p[2] = 128;
        Disc(redX, redY, r, x, h - 1 - y, p, 30, 30, 230);
        Disc(blueX, blueY, r, x, h - 1 - y, p, 230, 30, 30);
    });
}

// A user loop from (x1, y1) to (x2, y2), rows from the bottom, as the host decodes it.
FocusSpot Loop(int x1, int y1, int x2, int y2, double ratio) {
    FocusSpot spot{};
    spot.x1 = x1, spot.y1 = y1, spot.x2 = x2, spot.y2 = y2;
    spot.centreX = (x1 + x2) / 2, spot.centreY = (y1 + y2) / 2;
    spot.length = static_cast<int>(std::sqrt(double(x2 - x1) * (x2 - x1) + double(y2 - y1) * (y2 - y1)));
    spot.ratio = ratio;
    spot.width = static_cast<int>(spot.length * ratio);
    spot.angle = x1 == x2 ? 1.57075 : -std::atan(double(y2 - y1) / (x2 - x1));
    spot.cosAngle = std::cos(spot.angle), spot.sinAngle = std::sin(spot.angle);
    return spot;
}

// The canvas warp written plainly, pixel by pixel, as the rule reads: the
// fast warp must give the same bytes.
std::vector<std::uint8_t> PlainWarp(const FormDeformer& mesh, Image& source) {
    const int w = source.width, h = source.height, gx = mesh.CellsAcross(), gy = mesh.CellsDown();
    const ImagePlane from = PlaneOf(&source);
    auto node = [&](int j, int i, bool x) {
        const FormDeformer::Node n = mesh.At(j, i);
        return static_cast<std::int64_t>(x ? n.x : n.y) * 256;
    };
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::int64_t cx = std::int64_t{x} * gx * 256 / w, cy = std::int64_t{y} * gy * 256 / h;
            const int col = static_cast<int>(cx / 256), row = static_cast<int>(cy / 256);
            const std::int64_t fx = cx % 256, fy = cy % 256;
            std::int64_t pos[2];
            for (int k = 0; k < 2; ++k) {
                const std::int64_t top = node(col, row, k == 0) + (node(col + 1, row, k == 0) - node(col, row, k == 0)) * fx / 256;
                const std::int64_t bottom =
                    node(col, row + 1, k == 0) + (node(col + 1, row + 1, k == 0) - node(col, row + 1, k == 0)) * fx / 256;
                pos[k] = top + (bottom - top) * fy / 256;
            }
            std::int64_t sx = pos[0] / 256, sy = pos[1] / 256;
            const int ax = static_cast<int>(pos[0] % 256), ay = static_cast<int>(pos[1] % 256);
            sx = std::min<std::int64_t>(std::max<std::int64_t>(sx, 0), w - 2);
            sy = std::min<std::int64_t>(std::max<std::int64_t>(sy, 0), h - 2);
            for (int c = 0; c < 3; ++c) {
                int left = from.Row(static_cast<int>(sy))[3 * sx + c];
                int right = from.Row(static_cast<int>(sy))[3 * sx + 3 + c];
                if (ay > 0) {
                    left += (from.Row(static_cast<int>(sy) + 1)[3 * sx + c] - left) * ay / 256;
                    right += (from.Row(static_cast<int>(sy) + 1)[3 * sx + 3 + c] - right) * ay / 256;
                }
                out.push_back(static_cast<std::uint8_t>(left + (right - left) * ax / 256));
            }
        }
    return out;
}

TEST(FormWarp, TheFastWarpGivesThePlainRulesBytes) {
    FormRun run(203, 157, 40, 31, 11);
    std::uint32_t seed = 12345;
    imaging::testing::PaintPixels(run.canvasA, [&](int, int, std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    });
    std::uint8_t table[256];
    for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(255 - i / 3);
    run.AddFocusPoint(30, 10, 180);
    run.mesh->Zoom(1.7);
    run.mesh->Cardioid(0.2, 0.4, 0.9);
    run.mesh->Zigzag(1.5, 0.3, table);
    ASSERT_EQ(run.mesh->Warp(), 1);
    const std::vector<std::uint8_t> expected = PlainWarp(*run.mesh, run.canvasA);
    const ImagePlane b = PlaneOf(&run.canvasB);
    std::vector<std::uint8_t> actual;
    for (int y = 0; y < b.height; ++y) actual.insert(actual.end(), b.Row(y), b.Row(y) + 3 * b.width);
    EXPECT_TRUE(actual == expected);
}

TEST(FormWarp, TheUniformMeshKeepsAFlatPicture) {
    FormRun run(64, 40);
    imaging::testing::PaintPixels(run.canvasA, [](int, int, std::uint8_t* p) { p[0] = 10, p[1] = 120, p[2] = 230; });
    ASSERT_EQ(run.mesh->Apply(), 1);
    EXPECT_EQ(Count(run.canvasB, [](const std::uint8_t* p) { return p[0] == 10 && p[1] == 120 && p[2] == 230; }),
              64 * 40);
}

TEST(FormWarp, NodesOnTheLastColumnAndRowReadInsideTheCanvas) {
    FormRun run(36, 33);
    imaging::testing::PaintPixels(run.canvasA, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 7;
    });
    for (int i = 0; i <= run.mesh->CellsDown(); ++i)
        for (int j = 0; j <= run.mesh->CellsAcross(); ++j) run.mesh->SetNode(j, i, 35, 32);
    ASSERT_EQ(run.mesh->Warp(), 1);
    // Every pixel reads the last whole cell: column 34, row 31 with no fraction.
    EXPECT_EQ(Count(run.canvasB, [](const std::uint8_t* p) { return p[0] == 34 && p[1] == 31 && p[2] == 7; }),
              36 * 33);
}

TEST(FormWarp, ZoomingAboutTheCentreMagnifiesTheMiddle) {
    FormRun run(120, 90);
    imaging::testing::PaintPixels(run.canvasA, [](int x, int y, std::uint8_t* p) {
        p[0] = p[1] = p[2] = 128;
        Disc(60, 45, 8, x, y, p, 30, 30, 230);
    });
    const int before = Count(run.canvasA, IsRed);
    ASSERT_EQ(run.mesh->CenterZoom(2), 1);
    ASSERT_EQ(run.mesh->Apply(), 1);
    const int after = Count(run.canvasB, IsRed);
    EXPECT_GT(after, 3 * before);
    EXPECT_LT(after, 5 * before);
    EXPECT_TRUE(IsRed(PlaneOf(&run.canvasB).Row(45) + 3 * 60));
}

// Loops count rows from the bottom, as the picture stores them. A loop
// around the red disc near the top must magnify the red disc, not the blue
// one at the mirrored place near the bottom.
TEST(FormWarp, AUserLoopMagnifiesWhereTheUserPutIt) {
    FormRun run(200, 160);
    TwoDiscs(run.canvasA, 60, 40, 60, 119, 10);  // red near the top, blue at the mirror place
    const FocusSpot spot = Loop(40, 160 - 1 - 40, 80, 160 - 1 - 40, 1);
    const int red = Count(run.canvasA, IsRed), blue = Count(run.canvasA, IsBlue);
    ASSERT_EQ(run.mesh->UserZoom(&spot, 1, 1.5), 1);
    ASSERT_EQ(run.mesh->Apply(), 1);
    EXPECT_GT(Count(run.canvasB, IsRed), 2 * red);
    EXPECT_NEAR(Count(run.canvasB, IsBlue), blue, blue / 10);
}

// A loop's axis turns with the picture: a long thin loop along the
// diagonal from the top left (20, 20 from the top) to the bottom right
// (100, 100 from the top) magnifies that diagonal.
TEST(FormWarp, AUserLoopFollowsItsAxis) {
    FormRun run(120, 120);
    TwoDiscs(run.canvasA, 30, 30, 90, 30, 4);  // red on the loop's axis, blue across it
    const FocusSpot spot = Loop(20, 120 - 1 - 20, 100, 120 - 1 - 100, 0.25);
    const int red = Count(run.canvasA, IsRed), blue = Count(run.canvasA, IsBlue);
    ASSERT_EQ(run.mesh->UserZoom(&spot, 1, 1.5), 1);
    ASSERT_EQ(run.mesh->Apply(), 1);
    EXPECT_GT(Count(run.canvasB, IsRed), red + red / 2);
    EXPECT_LE(Count(run.canvasB, IsBlue), blue + blue / 10);
}

TEST(FormWarp, TheAnalysisMapsBendWithThePicture) {
    FormRun run(160, 160, 40, 40);
    const ImagePlane focus = PlaneOf(run.abstract->FocusMap());
    const ImagePlane edge = PlaneOf(run.abstract->EdgeMap());
    for (int y = 18; y < 22; ++y)
        for (int x = 18; x < 22; ++x) focus.Row(y)[x] = 250, edge.Row(y)[x] = 99;
    imaging::testing::PaintPixels(run.analysis, [](int x, int y, std::uint8_t* p) {
        p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = 1;
    });
    std::vector<std::uint8_t> unwarped(PlaneOf(&run.analysis).Row(0),
                                       PlaneOf(&run.analysis).Row(0) + std::size_t(run.analysis.rowBytes) * 40);
    ASSERT_EQ(run.mesh->CenterZoom(2), 1);
    ASSERT_EQ(run.mesh->WarpAnalysis(), 1);
    int marked = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inFocus = focus.Row(y)[x] == 250;
            marked += inFocus;
            EXPECT_EQ(edge.Row(y)[x] == 99, inFocus) << "the edge map bends alike at " << x << "," << y;
            // Every analysis pixel comes from where its focus value came from.
            const std::uint8_t* p = PlaneOf(&run.analysis).Row(y) + 3 * x;
            EXPECT_EQ(inFocus, p[0] >= 18 && p[0] < 22 && p[1] >= 18 && p[1] < 22) << x << "," << y;
        }
    EXPECT_GT(marked, 2 * 16) << "the 4 x 4 mark grows about fourfold";
    EXPECT_LT(marked, 6 * 16);
    // The working copy keeps the picture as it was before the warp.
    EXPECT_EQ(std::memcmp(PlaneOf(run.abstract->WorkingCopy()).Row(0), unwarped.data(), unwarped.size()), 0);
}

TEST(FormWarp, ACancelStopsAfterARowAndSkipsTheCanvas) {
    FormRun run(64, 48, 32, 24);
    imaging::testing::PaintPixels(run.canvasA, [](int, int, std::uint8_t* p) { p[0] = p[1] = p[2] = 200; });
    run.cancel = 1;
    EXPECT_EQ(run.mesh->Apply(), 0);
    EXPECT_EQ(Count(run.canvasB, [](const std::uint8_t* p) { return p[0] == 0; }), 64 * 48)
        << "a cancelled analysis warp leaves the canvas alone";
    EXPECT_EQ(run.mesh->Warp(), 0);
    const ImagePlane b = PlaneOf(&run.canvasB);
    EXPECT_EQ(b.Row(0)[0], 200);
    EXPECT_EQ(b.Row(1)[0], 0) << "only the first row was written";
}

}  // namespace
}  // namespace canvora::engine2
