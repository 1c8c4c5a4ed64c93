// The warps through the form mesh: identity at amplitude 0, nodes a mover
// left outside the canvas, labels kept, cancel after a row of cells.
#include "engine1/form/form_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine1/form/tests/form_mesh_fixture.h"
#include "imaging/testing/test_pictures.h"

namespace canvora::engine1 {
namespace {

using imaging::testing::ByteAt;
using imaging::testing::PixelBytes;
using testing::MeshCanvas;

// Amplitude 0 keeps the mesh: a flat picture stays exactly flat, a ramp
// moves by at most one level, and the planes keep their values nearly in
// place (nearest pixel).
TEST(FormMeshWarp, AmplitudeZeroKeepsTheCanvas) {
    MeshCanvas flat(120, 90, [](int, int, int k) { return 40 + 70 * k; });
    const auto flatBefore = PixelBytes(*flat.canvas);
    FormMesh mesh(&flat.context, 1);
    ASSERT_EQ(mesh.Cardioid(0, 0, 0.5), 1);
    ASSERT_EQ(mesh.WarpCanvas(flat.canvas.get(), flat.work.get()), 1);
    EXPECT_EQ(PixelBytes(*flat.canvas), flatBefore);

    MeshCanvas ramp(120, 90, [](int x, int y, int k) { return k == 0 ? 2 * x : k == 1 ? 2 * y : 100; });
    const auto rampBefore = PixelBytes(*ramp.canvas);
    FormMesh same(&ramp.context, 1);
    ASSERT_EQ(same.Cardioid(0, 0, 0.5), 1);
    ASSERT_EQ(same.WarpCanvas(ramp.canvas.get(), ramp.work.get()), 1);
    const auto rampAfter = PixelBytes(*ramp.canvas);
    ASSERT_EQ(rampAfter.size(), rampBefore.size());
    for (std::size_t i = 0; i < rampAfter.size(); ++i)
        ASSERT_LE(std::abs(int(rampAfter[i]) - int(rampBefore[i])), 2) << i;  // 2 = one level of the ramp

    ASSERT_EQ(same.WarpPlanes(ramp.planeA.get(), ramp.planeB.get(), ramp.work.get()), 1);
    // Whole-pixel corners and truncating steps: a source at most 2 pixels short.
    for (auto [x, y] : {std::pair{0, 0}, {119, 0}, {60, 45}, {0, 45}, {119, 40}}) {
        EXPECT_LE(std::abs(ByteAt(*ramp.planeB, x, y) - (255 - x)), 2) << x << "," << y;
        EXPECT_LE(std::abs(ByteAt(*ramp.planeA, x, y) - (x + 3 * y)), 8) << x << "," << y;
    }
}

// A painter's mover may leave a node below 0 (or not a number): the warps
// read the nearest canvas position, pixel (0, 0), never before the image.
TEST(FormMeshWarp, ANodeOutsideTheCanvasReadsItsNearestPixel) {
    for (double outside : {-5.0, -1e9, std::nan("")}) {
        MeshCanvas c(100, 100, [](int x, int y, int k) { return (x * 7 + y * 13 + k * 50) % 256; });
        FormMesh mesh(&c.context, 1);
        const int k = 1 * (mesh.CellsX() + 1) + 1;  // node (1, 1): corner of cell (1, 1) at (10, 10)
        mesh.NodeX()[k] = outside;
        mesh.NodeY()[k] = outside;
        const std::vector<std::uint8_t> corner = {ByteAt(*c.canvas, 0, 0, 0), ByteAt(*c.canvas, 0, 0, 1),
                                                  ByteAt(*c.canvas, 0, 0, 2)};
        ASSERT_EQ(mesh.WarpCanvas(c.canvas.get(), c.work.get()), 1);
        EXPECT_EQ((std::vector<std::uint8_t>{ByteAt(*c.canvas, 10, 10, 0), ByteAt(*c.canvas, 10, 10, 1),
                                             ByteAt(*c.canvas, 10, 10, 2)}),
                  corner)
            << outside;
        ASSERT_EQ(mesh.WarpPlanes(c.planeA.get(), c.planeB.get(), c.work.get()), 1);
        EXPECT_EQ(ByteAt(*c.planeA, 10, 10), 0) << outside;
        EXPECT_EQ(ByteAt(*c.planeB, 10, 10), 255) << outside;
    }
}

// Nearest pixel: after any warp every plane value is one the plane held.
TEST(FormMeshWarp, PlanesKeepTheirLabels) {
    MeshCanvas c(160, 120, [](int x, int, int) { return x; });
    imaging::testing::PaintPixels(*c.planeA, [](int x, int y, std::uint8_t* p) { *p = (x / 20 + y / 30) % 2 ? 7 : 201; });
    FormMesh mesh(&c.context, 1);
    ASSERT_EQ(mesh.Cardioid(0.09, 0, 0.5), 1);
    ASSERT_EQ(mesh.WarpPlanes(c.planeA.get(), c.planeB.get(), c.work.get()), 1);
    for (std::uint8_t v : PixelBytes(*c.planeA)) ASSERT_TRUE(v == 7 || v == 201) << int(v);
}

// Cancel is seen after the first row of cells: 0, and the rows above it are
// untouched.
TEST(FormMeshWarp, CancelStopsAfterTheCurrentRowOfCells) {
    MeshCanvas c(100, 100, [](int x, int y, int k) { return (x * 5 + y * 3 + k * 40) % 256; });
    const auto before = PixelBytes(*c.canvas);
    FormMesh mesh(&c.context, 1);
    ASSERT_EQ(mesh.Cardioid(0.09, 0, 0.5), 1);
    c.cancel = 1;
    EXPECT_EQ(mesh.WarpCanvas(c.canvas.get(), c.work.get()), 0);
    const auto after = PixelBytes(*c.canvas);
    const std::size_t rowBytes = after.size() / 100;
    EXPECT_NE(std::vector<std::uint8_t>(after.begin(), after.begin() + 10 * rowBytes),
              std::vector<std::uint8_t>(before.begin(), before.begin() + 10 * rowBytes));
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 10 * rowBytes, after.end()),
              std::vector<std::uint8_t>(before.begin() + 10 * rowBytes, before.end()));
    EXPECT_EQ(mesh.WarpPlanes(c.planeA.get(), c.planeB.get(), c.work.get()), 0);
}

TEST(FormMeshWarp, RefusesImagesOfAnotherSizeOrDepth) {
    MeshCanvas c(100, 80, [](int, int, int) { return 9; });
    MeshCanvas other(80, 100, [](int, int, int) { return 9; });
    FormMesh mesh(&c.context, 1);
    EXPECT_EQ(mesh.WarpCanvas(c.canvas.get(), other.work.get()), 0);
    EXPECT_EQ(mesh.WarpCanvas(c.canvas.get(), nullptr), 0);
    EXPECT_EQ(mesh.WarpCanvas(c.canvas.get(), c.canvas.get()), 0);
    EXPECT_EQ(mesh.WarpCanvas(c.planeA.get(), c.work.get()), 0);
    EXPECT_EQ(mesh.WarpPlanes(c.planeA.get(), c.canvas.get(), c.work.get()), 0);
    EXPECT_EQ(mesh.WarpPlanes(c.planeA.get(), c.planeB.get(), other.work.get()), 0);
}

}  // namespace
}  // namespace canvora::engine1
