// The form mesh's grid, its cardioid fit and its pull toward focus points.
#include "engine1/form/form_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine1/form/tests/form_mesh_fixture.h"

namespace canvora::engine1 {
namespace {

PaintContext1 Canvas(int width, int height) {
    PaintContext1 context;
    context.canvasWidth = width;
    context.canvasHeight = height;
    return context;
}

// Cells across and down for the canvas size and resolution: the square root
// of the side, limited while still a number (a huge or infinite resolution
// must not overflow the truncation), and never more cells than pixels.
TEST(FormMesh, GridFollowsTheCanvasAndNeverHasMoreCellsThanPixels) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int width, height;
        double resolution;
        int nx, ny;
    } cases[] = {
        {100, 100, 1, 10, 10}, {4000, 3000, 1, 58, 43}, {3000, 4000, 1, 43, 58}, {100, 100, 0.1, 10, 10},
        {400, 300, 1e300, 100, 75}, {400, 300, inf, 100, 75}, {400, 300, std::nan(""), 10, 10},
        {400, 300, -3, 10, 10},
        // A dense mesh on a small canvas: at most one cell per pixel.
        {50, 40, 100, 50, 40}, {32, 32, 1e9, 32, 32}, {5, 200, 4, 5, 22},
    };
    for (const Case& c : cases) {
        PaintContext1 context = Canvas(c.width, c.height);
        const FormMesh mesh(&context, c.resolution);
        ASSERT_TRUE(mesh.Valid());
        EXPECT_EQ(mesh.CellsX(), c.nx) << c.width << "x" << c.height << " r " << c.resolution;
        EXPECT_EQ(mesh.CellsY(), c.ny) << c.width << "x" << c.height << " r " << c.resolution;
    }
    PaintContext1 tiny = Canvas(1, 40);
    EXPECT_FALSE(FormMesh(&tiny, 1).Valid());
    EXPECT_FALSE(FormMesh(nullptr, 1).Valid());
}

TEST(FormMesh, AFreshMeshIsTheRegularGrid) {
    PaintContext1 context = Canvas(4000, 3000);
    const FormMesh mesh(&context, 1);
    const int nx = mesh.CellsX(), ny = mesh.CellsY();
    for (int i : {0, 1, ny / 2, ny})
        for (int j : {0, 7, nx}) {
            const int k = i * (nx + 1) + j;
            EXPECT_DOUBLE_EQ(mesh.NodeX()[k], 3999.0 * j / nx);
            EXPECT_DOUBLE_EQ(mesh.NodeY()[k], i * 2999.0 / ny);
        }
}

TEST(FormMesh, CardioidAtAmplitudeZeroKeepsEveryNode) {
    PaintContext1 context = Canvas(300, 200);
    FormMesh mesh(&context, 1);
    const FormMesh regular(&context, 1);
    ASSERT_EQ(mesh.Cardioid(0, 0, 0.5), 1);
    for (int k = 0; k < (mesh.CellsX() + 1) * (mesh.CellsY() + 1); ++k) {
        EXPECT_NEAR(mesh.NodeX()[k], regular.NodeX()[k], 1e-9);
        EXPECT_NEAR(mesh.NodeY()[k], regular.NodeY()[k], 1e-9);
    }
}

// The fit keeps the top middle in place and spans the canvas; rows past the
// centre are pulled toward it, every node stays on the canvas.
TEST(FormMesh, CardioidPullsTheFarSideInAndStaysOnTheCanvas) {
    PaintContext1 context = Canvas(301, 201);
    FormMesh mesh(&context, 1);
    ASSERT_EQ(mesh.Cardioid(0.09, 0, 0.5), 1);
    double x = 150, y = 0;
    mesh.CardioidPoint(&x, &y);
    EXPECT_NEAR(x, 150, 1e-9);
    EXPECT_NEAR(y, 0, 1e-9);
    for (int k = 0; k < (mesh.CellsX() + 1) * (mesh.CellsY() + 1); ++k) {
        EXPECT_GE(mesh.NodeX()[k], 0);
        EXPECT_LE(mesh.NodeX()[k], 300);
        EXPECT_GE(mesh.NodeY()[k], 0);
        EXPECT_LE(mesh.NodeY()[k], 200);
    }
    // Straight above the centre (growing y) the factor is 1 - a, below 1 + a.
    double ax = 150, ay = 200, bx = 150, by = 1;
    mesh.CardioidPoint(&ax, &ay);
    mesh.CardioidPoint(&bx, &by);
    double cx = 150, cy = 100;
    mesh.CardioidPoint(&cx, &cy);
    EXPECT_NEAR((ay - cy) / (cy - by), (1 - 0.09) * 100 / ((1 + 0.09) * 99), 1e-9);
    EXPECT_EQ(mesh.Cardioid(std::nan(""), 0, 0.5), 0);
}

// A shape folded onto itself, or a lift beyond it, gives no positive span to
// fit: the bulge keeps scale 1 and offsets 0 instead of a mirrored or
// infinite fit. The centre then stays where it is.
TEST(FormMesh, CardioidWithoutAPositiveSpanKeepsScaleOneAndNoOffset) {
    struct Case {
        double amplitude, lift;
    } cases[] = {{-5, 0}, {0, -400}, {0, -200}};
    for (const Case& c : cases) {
        PaintContext1 context = Canvas(301, 201);
        FormMesh mesh(&context, 1);
        ASSERT_EQ(mesh.Cardioid(c.amplitude, c.lift, 0.5), 1);
        double x = 150, y = 100;
        mesh.CardioidPoint(&x, &y);
        EXPECT_DOUBLE_EQ(x, 150) << c.amplitude << " lift " << c.lift;
        EXPECT_DOUBLE_EQ(y, 100) << c.amplitude << " lift " << c.lift;
        for (int k = 0; k < (mesh.CellsX() + 1) * (mesh.CellsY() + 1); ++k) {
            ASSERT_TRUE(mesh.NodeX()[k] >= 0 && mesh.NodeX()[k] <= 300);
            ASSERT_TRUE(mesh.NodeY()[k] >= 0 && mesh.NodeY()[k] <= 200);
        }
    }
}

FocusPoints OnePoint(int x, int y, int level) {
    FocusPoints points;
    points.count = 1;
    points.x[0] = x;
    points.y[0] = y;
    points.level[0] = static_cast<std::uint8_t>(level);
    return points;
}

// Level 0 or zoom 1 gives L = 1: every inner node goes to its cell centre,
// the outer ring stays. A level below 255 pulls its share (in integers it
// would act as level 0); maximum error 0 leaves the pull unrelaxed.
TEST(FormMesh, FocusZoomPullsInnerNodesByTheLevelsShare) {
    PaintContext1 context = Canvas(100, 100);
    const FormMesh regular(&context, 1);
    struct Case {
        double zoom;
        int level;
    } cases[] = {{1, 200}, {3, 0}, {2, 128}, {2, 255}};
    for (const Case& c : cases) {
        FormMesh mesh(&context, 1);
        FocusPoints points = OnePoint(50, 60, c.level);
        ASSERT_EQ(mesh.FocusZoom(c.zoom, 0, &points), 1);
        const double l = 1 + c.level / 255.0 * (1 / c.zoom - 1);
        for (int i = 0; i <= 10; ++i)
            for (int j = 0; j <= 10; ++j) {
                const int k = i * 11 + j;
                if (i >= 1 && i <= 8 && j >= 1 && j <= 8) {
                    EXPECT_NEAR(mesh.NodeX()[k], 50 - l * (50 - (10 * j + 5)), 1e-9) << c.zoom << "/" << c.level;
                    EXPECT_NEAR(mesh.NodeY()[k], 60 - l * (60 - (10 * i + 5)), 1e-9) << c.zoom << "/" << c.level;
                } else {
                    EXPECT_EQ(mesh.NodeX()[k], regular.NodeX()[k]);
                    EXPECT_EQ(mesh.NodeY()[k], regular.NodeY()[k]);
                }
            }
    }
}

TEST(FormMesh, FocusZoomRefusesZoomZeroAndAnEmptyRecord) {
    PaintContext1 context = Canvas(100, 100);
    FormMesh mesh(&context, 1);
    FocusPoints points = OnePoint(50, 50, 255);
    EXPECT_EQ(mesh.FocusZoom(0, 0.1, &points), 0);
    EXPECT_EQ(mesh.FocusZoom(std::nan(""), 0.1, &points), 0);
    EXPECT_EQ(mesh.FocusZoom(2, 0.1, nullptr), 0);
    FocusPoints none;
    EXPECT_EQ(mesh.FocusZoom(2, 0.1, &none), 0);
    EXPECT_EQ(points.x[0], 50) << "a refused zoom leaves the record";
}

// Relaxing unfolds the pulled mesh, and each point moves to the regular
// place of the node whose source is nearest to it (first on ties).
TEST(FormMesh, FocusZoomRelaxesAndReplacesThePoints) {
    PaintContext1 context = Canvas(100, 100);
    FormMesh mesh(&context, 1);
    FocusPoints points = OnePoint(50, 50, 0);
    ASSERT_EQ(mesh.FocusZoom(1, 0, &points), 1);
    // Sources of nodes (4, 4), (5, 4), (4, 5), (5, 5) lie at equal distance: (4, 4) wins.
    EXPECT_EQ(points.x[0], 4 * 99 / 10 + 5);
    EXPECT_EQ(points.y[0], 4 * 99 / 10 + 5);

    FormMesh pulled(&context, 1);
    FocusPoints strong = OnePoint(30, 70, 255);
    ASSERT_EQ(pulled.FocusZoom(8, 0.05, &strong), 1);
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 8; ++j) {
            const int k = i * 11 + j;
            EXPECT_LT(pulled.NodeX()[k], pulled.NodeX()[k + 1]) << j << "," << i;
            EXPECT_LT(pulled.NodeY()[k], pulled.NodeY()[k + 11]) << j << "," << i;
        }
}

}  // namespace
}  // namespace canvora::engine1
