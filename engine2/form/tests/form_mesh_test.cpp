// The form mesh: its size, the deformations and the guards that keep it whole.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine2/form/form_deformer.h"
#include "engine2/form/tests/form_fixture.h"
#include "imaging/testing/test_pictures.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {
namespace {

using Node = FormDeformer::Node;

// Walks the mesh row by row, so node (j, i) lands at i * (CellsAcross() + 1) + j. The zoom tests
// below index their saved copies with that formula, so the two must change together. A mesh of n
// cells has n + 1 nodes along a side, hence the inclusive bounds.
std::vector<Node> Nodes(const FormDeformer& mesh) {
    std::vector<Node> out;
    for (int i = 0; i <= mesh.CellsDown(); ++i)
        for (int j = 0; j <= mesh.CellsAcross(); ++j) out.push_back(mesh.At(j, i));
    return out;
}

// Compares exactly, with no tolerance, because it backs claims that a mesh was not touched or came
// out the same again. A NaN differs even from itself, so a mesh holding one is never the same as
// anything.
bool Same(const std::vector<Node>& a, const std::vector<Node>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].x != b[k].x || a[k].y != b[k].y) return false;
    return true;
}

// Every node a finite place inside the canvas.
::testing::AssertionResult InsideCanvas(const FormDeformer& mesh, int w, int h) {
    for (int i = 0; i <= mesh.CellsDown(); ++i)
        for (int j = 0; j <= mesh.CellsAcross(); ++j) {
            const Node n = mesh.At(j, i);
            // The finiteness tests are needed beside the range tests: every comparison with NaN is
            // false, so a NaN node would pass the four bounds unnoticed.
            if (!std::isfinite(n.x) || !std::isfinite(n.y) || n.x < 0 || n.x > w - 1 || n.y < 0 || n.y > h - 1)
                return ::testing::AssertionFailure() << "node " << j << "," << i << " at " << n.x << "," << n.y;
        }
    return ::testing::AssertionSuccess();
}

// The longer side gets 100 cells and the other its proportional share, rounded down but never
// below 20. For 2560 x 1600 that is 1600 * 100 / 2560 = 62.5, so 62; for 1000 x 100 the share is
// 10, raised to 20.
TEST(FormMesh, SizeFollowsTheCanvasWithAtLeastTwentyCells) {
    struct Case { int w, h, across, down; };
    const Case cases[] = {
        {100, 100, 100, 100}, {1000, 100, 100, 20}, {100, 1000, 20, 100}, {640, 480, 100, 75},
        {2560, 1600, 100, 62}, {33, 32, 100, 96},
        // H x 100 overflows 32 bits here; the mesh is sized in 64.
        {2147483647, 2147483000, 100, 99},
    };
    for (const Case& c : cases) {
        int across = 0, down = 0;
        FormDeformer::MeshSize(c.w, c.h, &across, &down);
        EXPECT_EQ(across, c.across) << c.w << "x" << c.h;
        EXPECT_EQ(down, c.down) << c.w << "x" << c.h;
    }
    FormRun run(1000, 100);
    EXPECT_EQ(run.mesh->CellsAcross(), 100);
    EXPECT_EQ(run.mesh->CellsDown(), 20);
    // Nodes span pixel centres, so the last one sits on width - 1 and not on width. The middle
    // node of 1000 pixels is therefore at 50 * 999 / 100 = 499.5.
    EXPECT_EQ(run.mesh->At(0, 0).x, 0);
    EXPECT_EQ(run.mesh->At(100, 20).x, 999);
    EXPECT_EQ(run.mesh->At(100, 20).y, 99);
    EXPECT_DOUBLE_EQ(run.mesh->At(50, 10).x, 499.5);
    EXPECT_DOUBLE_EQ(run.mesh->At(50, 10).y, 49.5);
}

TEST(FormMesh, ContextsWithoutTwoEqualCanvasesAreRefused) {
    FormRun run(64, 48);
    PaintContext bad = run.context;
    // Both canvases must be distinct images: one image used twice has equal sizes and is still
    // refused.
    bad.canvasB = bad.canvasA;
    EXPECT_THROW(FormDeformer refused(&bad), canvora::support::KaFailure);
    bad.canvasB = nullptr;
    EXPECT_THROW(FormDeformer refused(&bad), canvora::support::KaFailure);
    Image other;
    // One row short is enough to be refused, with the width and the depth left matching.
    imaging::testing::CreatePicture(other, 64, 47, 24);
    bad.canvasB = &other;
    EXPECT_THROW(FormDeformer refused(&bad), canvora::support::KaFailure);
}

TEST(FormMesh, CenterZoomOfOneOrZeroChangesNothing) {
    FormRun run(120, 80);
    const std::vector<Node> before = Nodes(*run.mesh);
    // A return of 0 means nothing was done. A factor of 0 has no usable inverse and is treated
    // like 1, as a request for no change.
    EXPECT_EQ(run.mesh->CenterZoom(1), 0);
    EXPECT_EQ(run.mesh->CenterZoom(0), 0);
    EXPECT_TRUE(Same(Nodes(*run.mesh), before));
    EXPECT_EQ(run.mesh->CenterZoom(2), 1);
    // Every node halfway toward the centre (60, 40).
    for (int i = 0; i <= run.mesh->CellsDown(); ++i)
        for (int j = 0; j <= run.mesh->CellsAcross(); ++j) {
            const Node was = before[std::size_t(i) * (run.mesh->CellsAcross() + 1) + j];
            // The centre is width / 2 = 60, not the middle node's 59.5. Unlike Zoom, this moves
            // the border too: the right edge goes from 119 to 59 / 2 + 60 = 89.5.
            EXPECT_DOUBLE_EQ(run.mesh->At(j, i).x, (was.x - 60) / 2 + 60);
            EXPECT_DOUBLE_EQ(run.mesh->At(j, i).y, (was.y - 40) / 2 + 40);
        }
}

TEST(FormMesh, ZoomPullsNodesHalfwayTowardAStrongFocusPoint) {
    FormRun run(200, 100, 40, 20);
    // Focus points are given in pixels of the 40 x 20 analysis picture, a fifth of the canvas on
    // each side, so (10, 5) becomes (50, 25).
    run.AddFocusPoint(10, 5, 255);  // canvas (50, 25)
    const std::vector<Node> before = Nodes(*run.mesh);
    ASSERT_EQ(run.mesh->Zoom(2), 1);
    const int gx = run.mesh->CellsAcross(), gy = run.mesh->CellsDown();
    for (int i = 0; i <= gy; ++i)
        for (int j = 0; j <= gx; ++j) {
            const Node was = before[std::size_t(i) * (gx + 1) + j];
            const Node now = run.mesh->At(j, i);
            // The border stays pinned in its own direction.
            EXPECT_DOUBLE_EQ(now.x, j == 0 ? 0 : j == gx ? 199 : (was.x + 50) / 2) << j << "," << i;
            // Only the direction across the border is pinned; a node may still slide along it. On
            // the left edge at row 10, y goes from 19.8 to (19.8 + 25) / 2 = 22.4 while x stays 0.
            EXPECT_DOUBLE_EQ(now.y, i == 0 ? 0 : i == gy ? 99 : (was.y + 25) / 2) << j << "," << i;
        }
    FormRun none(200, 100);
    EXPECT_EQ(none.mesh->Zoom(2), 0) << "no focus points, nothing to do";
}

TEST(FormMesh, MaxErrKeepsTheFocusNodeAndEvensTheRest) {
    FormRun run(200, 200, 50, 50);
    run.AddFocusPoint(25, 25, 255);  // the node at column 50, row 50
    // An even mesh is left as it is after one sweep.
    const std::vector<Node> even = Nodes(*run.mesh);
    // The result is 1 although no node moves, so it reports a completed run and not a change.
    EXPECT_EQ(run.mesh->MaxErr(0.1), 1);
    EXPECT_TRUE(Same(Nodes(*run.mesh), even));

    // Crumple the middle: the nodes around column and row 50 jump about.
    for (int i = 40; i <= 60; ++i)
        for (int j = 40; j <= 60; ++j) {
            const Node n = run.mesh->At(j, i);
            // The shifts exceed the node spacing of 1.99 pixels, and horizontal neighbours jump in
            // opposite directions, so the mesh folds over itself here.
            run.mesh->SetNode(j, i, n.x + ((i + j) % 2 ? 3.5 : -3.5), n.y + ((i * j) % 3 - 1) * 3.0);
        }
    // Taken after the crumpling, which has already moved this node 3.5 pixels left. MaxErr has to
    // hold it where it finds it, not bring it back to its even place.
    const Node fixedBefore = run.mesh->At(50, 50);
    const Node movedBefore = run.mesh->At(45, 45);
    ASSERT_EQ(run.mesh->MaxErr(0.1), 1);
    EXPECT_EQ(run.mesh->At(50, 50).x, fixedBefore.x);
    EXPECT_EQ(run.mesh->At(50, 50).y, fixedBefore.y);
    const Node moved = run.mesh->At(45, 45);
    EXPECT_TRUE(moved.x != movedBefore.x || moved.y != movedBefore.y);
    EXPECT_TRUE(InsideCanvas(*run.mesh, 200, 200));
}

TEST(FormMesh, SmoothPOfFullStrengthFlattensOntoTheMiddleLines) {
    FormRun run(160, 120);
    std::uint8_t table[256];
    std::fill(std::begin(table), std::end(table), 255);
    ASSERT_EQ(run.mesh->Zigzag(2, 0.5, table), 1);  // something uneven to flatten
    const int gx = run.mesh->CellsAcross(), gy = run.mesh->CellsDown(), b = gx / 2, c = gy / 2;
    std::vector<double> middleColumnY, middleRowX;
    // The middle column is read before smoothing, so the check below also proves that this column
    // keeps its heights. The middle row's x is read afterwards, so there the check only proves
    // that each column has become straight.
    for (int i = 0; i <= gy; ++i) middleColumnY.push_back(run.mesh->At(b, i).y);
    ASSERT_EQ(run.mesh->SmoothP(table), 1);
    for (int j = 0; j <= gx; ++j) middleRowX.push_back(run.mesh->At(j, c).x);
    for (int i = 0; i <= gy; ++i)
        for (int j = 0; j <= gx; ++j) {
            // Each pull lands on its neighbour up to rounding, which adds up along a line.
            EXPECT_NEAR(run.mesh->At(j, i).y, middleColumnY[i], 1e-9) << j << "," << i;
            EXPECT_NEAR(run.mesh->At(j, i).x, middleRowX[j], 1e-9) << j << "," << i;
        }
}

TEST(FormMesh, TheSameImageIdGivesTheSameMesh) {
    std::uint8_t table[256];
    std::fill(std::begin(table), std::end(table), 200);
    // Each call builds a fresh run and returns copied nodes, so two results can differ only
    // through the image id.
    auto deform = [&](int imageId) {
        FormRun run(300, 200, 60, 40, imageId);
        run.mesh->Cardioid(0.1, 0.5, 0.9);
        run.mesh->Zigzag(0.8, 0.6, table);
        return Nodes(*run.mesh);
    };
    EXPECT_TRUE(Same(deform(7), deform(7)));
    EXPECT_FALSE(Same(deform(7), deform(8)));
    // The largest ImageID: its noise seeds wrap instead of overflowing.
    EXPECT_TRUE(Same(deform(2147483647), deform(2147483647)));
}

// Parameters that cannot be used must be refused with the mesh untouched. Extreme but usable ones
// may deform it, as long as each node stays finite and inside the canvas.
TEST(FormMesh, BadParametersLeaveAFiniteMesh) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // A subnormal number: it is above zero and so passes a plain sign test, yet its inverse
    // overflows.
    const double tiny = 1e-320;  // 1 / tiny is infinite
    std::uint8_t table[256];
    std::fill(std::begin(table), std::end(table), 255);
    struct Case {
        std::string name;
        std::function<int(FormDeformer&)> op;
        bool refused;  // returns 0 and leaves the mesh as it was
    };
    const Case cases[] = {
        {"negative ShearPow", [](FormDeformer& m) { return m.Shear(-1, 0.1); }, true},
        {"negative ShearPow, no length", [](FormDeformer& m) { return m.Shear(-2, 0); }, true},
        {"ShearPow 0", [](FormDeformer& m) { return m.Shear(0, 0.1); }, true},
        {"NaN ShearLen", [&](FormDeformer& m) { return m.Shear(2, nan); }, true},
        {"huge ShearPow", [](FormDeformer& m) { return m.Shear(400, 0.1); }, false},
        {"infinite Zoom", [&](FormDeformer& m) { return m.Zoom(inf); }, true},
        {"tiny Zoom", [&](FormDeformer& m) { return m.Zoom(tiny); }, false},
        {"tiny CenterZoom", [&](FormDeformer& m) { return m.CenterZoom(tiny); }, false},
        {"NaN CenterZoom", [&](FormDeformer& m) { return m.CenterZoom(nan); }, true},
        {"NaN Cardioid centre", [&](FormDeformer& m) { return m.Cardioid(0.1, nan, 1); }, true},
        {"tiny Cardioid scale", [&](FormDeformer& m) { return m.Cardioid(0.1, 0.5, tiny); }, false},
        {"huge Cardioid", [](FormDeformer& m) { return m.Cardioid(1e200, 0.5, 1); }, false},
        {"NaN Zigzag falloff", [&](FormDeformer& m) { return m.Zigzag(1, nan, table); }, true},
        {"huge Zigzag", [&](FormDeformer& m) { return m.Zigzag(1e308, 0.5, table); }, false},
        {"NaN MaxErr", [&](FormDeformer& m) { return m.MaxErr(nan); }, true},
    };
    for (const Case& c : cases) {
        // A new run for each case keeps one case's deformation out of the next one's starting
        // mesh.
        FormRun run(64, 48, 32, 24);
        // Zoom returns 0 when there are no focus points, so without this one the infinite Zoom
        // case would pass without reaching its guard.
        run.AddFocusPoint(16, 12, 255);
        const std::vector<Node> before = Nodes(*run.mesh);
        const int result = c.op(*run.mesh);
        EXPECT_TRUE(InsideCanvas(*run.mesh, 64, 48)) << c.name;
        if (c.refused) {
            EXPECT_EQ(result, 0) << c.name;
            EXPECT_TRUE(Same(Nodes(*run.mesh), before)) << c.name;
        }
        run.mesh->Apply();  // the warps take any mesh the operations leave
    }
}

// The context holds 256 automatic focus points and 8 user loops; larger
// counts read no further.
TEST(FormMesh, CountsBeyondTheContextsRoomAreCut) {
    FormRun run(64, 48, 32, 24);
    // Fills the whole array with points inside the 32 x 24 analysis picture. The pairs repeat
    // after 96 steps, so duplicate points are covered as well.
    for (int k = 0; k < kMaxFocusPoints; ++k) run.AddFocusPoint(k % 32, k % 24, 255);
    // Set by hand after the filling, so the count claims far more entries than the array holds.
    run.context.focusCount = 1 << 30;
    EXPECT_EQ(run.mesh->Zoom(1.5), 1);
    EXPECT_EQ(run.mesh->MaxErr(0.1), 1);
    // Zeroed loops have no length and no width, so this also checks that such loops leave the
    // nodes finite.
    FocusSpot spots[kMaxFocusSpots] = {};
    EXPECT_EQ(run.mesh->UserZoom(spots, 1 << 30, 1.5), 1);
    EXPECT_TRUE(InsideCanvas(*run.mesh, 64, 48));
}

TEST(FormMesh, ShearSlidesTheHalvesApartByTheDiagonalShare) {
    FormRun run(101, 101);
    // Fixes the diagonal so that the expected shift is a plain number: 0.1 * 142 = 14.2 pixels.
    // With 101 pixels and 100 cells the nodes lie exactly one pixel apart, which puts the middle
    // column at 50.
    run.context.diagonal = 142;
    ASSERT_EQ(run.mesh->Shear(1, 0.1), 1);
    const int gx = run.mesh->CellsAcross(), gy = run.mesh->CellsDown();
    // The top row slides left by 14.2 pixels, the bottom row right, the middle row stays.
    EXPECT_DOUBLE_EQ(run.mesh->At(gx / 2, gy).x, 50 - 14.2);
    EXPECT_DOUBLE_EQ(run.mesh->At(gx / 2, 0).x, 50 + 14.2);
    EXPECT_DOUBLE_EQ(run.mesh->At(gx / 2, gy / 2).x, 50);
    // Row 75 lies halfway from the middle row to the top, and with a power of 1 the shift grows
    // linearly, so it gets half of 14.2.
    EXPECT_DOUBLE_EQ(run.mesh->At(gx / 2, 3 * gy / 4).x, 50 - 7.1);
}

}  // namespace
}  // namespace canvora::engine2
