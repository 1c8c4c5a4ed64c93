// The scan converter gives the same rows as the plain reference, byte for
// byte: the span, coverage and all five edge-distance sums of every pixel
// row, on strokes of varying width, curves, shapes with holes, stars that
// overlap themselves, clipped and wrapped shapes, at shifts 0 to 4 and every
// paint mode. A few named pictures are pinned by hash as well, so a change
// to the outline or the edge list shows up too.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "act/render/outline_builder.h"
#include "act/render/scan_converter.h"
#include "act/render/tests/reference_scan_converter.h"

namespace canvora::act {
namespace {

struct RowRecord {
    int left = 0, right = 0, storedRow = 0;
    std::vector<std::uint8_t> coverage;
    bool edges = false;
    std::vector<std::int64_t> count, relative, distance, offsetX, offsetY;
    bool operator==(const RowRecord&) const = default;
};

// Every row handed over, in order, with the values of its span.
class RecordingSink : public CoverageSink {
public:
    void ShadeRow(const CoverageRow& row) override {
        RowRecord r{row.left, row.right, row.storedRow, {}, row.edges != nullptr, {}, {}, {}, {}, {}};
        for (int x = row.left; x <= row.right; ++x) {
            r.coverage.push_back(row.coverage[x]);
            if (!row.edges) continue;
            r.count.push_back(row.edges->count[x]);
            r.relative.push_back(row.edges->relative[x]);
            r.distance.push_back(row.edges->distance[x]);
            r.offsetX.push_back(row.edges->offsetX[x]);
            r.offsetY.push_back(row.edges->offsetY[x]);
        }
        rows.push_back(std::move(r));
    }
    std::vector<RowRecord> rows;
};

std::uint64_t Hash(const std::vector<RowRecord>& rows) {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&](std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (const RowRecord& r : rows) {
        mix(r.left);
        mix(r.right);
        mix(r.storedRow);
        for (auto* values : {&r.count, &r.relative, &r.distance, &r.offsetX, &r.offsetY})
            for (std::int64_t v : *values) mix(v);
        for (std::uint8_t v : r.coverage) mix(v);
    }
    return h;
}

// Where two recordings first differ, for the failure message.
std::string FirstDifference(const std::vector<RowRecord>& got, const std::vector<RowRecord>& want) {
    if (got.size() != want.size())
        return "row count " + std::to_string(got.size()) + " instead of " + std::to_string(want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const RowRecord &a = got[i], &b = want[i];
        const std::string at = "row " + std::to_string(i) + " (stored " + std::to_string(b.storedRow) + ")";
        if (a.left != b.left || a.right != b.right || a.storedRow != b.storedRow)
            return at + ": span " + std::to_string(a.left) + ".." + std::to_string(a.right) + " instead of " +
                   std::to_string(b.left) + ".." + std::to_string(b.right);
        if (a.coverage != b.coverage) return at + ": coverage";
        const char* names[] = {"count", "relative", "distance", "offsetX", "offsetY"};
        const std::vector<std::int64_t>* ga[] = {&a.count, &a.relative, &a.distance, &a.offsetX, &a.offsetY};
        const std::vector<std::int64_t>* wa[] = {&b.count, &b.relative, &b.distance, &b.offsetX, &b.offsetY};
        for (int k = 0; k < 5; ++k)
            for (std::size_t x = 0; x < wa[k]->size(); ++x)
                if ((*ga[k])[x] != (*wa[k])[x])
                    return at + " column " + std::to_string(b.left + x) + ": " + names[k] + " " +
                           std::to_string((*ga[k])[x]) + " instead of " + std::to_string((*wa[k])[x]);
        if (a != b) return at + ": edge data present on one side only";
    }
    return "none";
}

struct Subpath {
    std::vector<PathPoint> points;
    bool closed = true;
};

PathPoint Corner(double x, double y, double w) { return {PathPoint::kCorner, x, y, w}; }
PathPoint Control(double x, double y, double w) { return {PathPoint::kControl, x, y, w}; }

// A ring of control points (a smooth closed curve) or of corners, every
// other one pulled to inner times the radius (a star).
Subpath Ring(double cx, double cy, double r, int n, int type, double inner, double width, bool reverse = false) {
    Subpath s;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (reverse ? n - i : i) / n;
        const double radius = i % 2 ? r * inner : r;
        s.points.push_back({type, cx + radius * std::cos(a), cy + radius * std::sin(a), width + (i % 3)});
    }
    return s;
}

// Both converters over the same edge list; the rows must agree.
std::vector<RowRecord> Compare(const std::vector<Subpath>& shape, const ScanSettings& settings,
                               const std::string& name) {
    EdgeList edges;
    OutlineBuilder builder(edges);
    for (const Subpath& s : shape) builder.AddSubpath(s.points, s.closed);
    RecordingSink fast, reference;
    ScanConverter converter;
    ReferenceScanConverter plain;
    const int drawn = converter.Fill(edges, settings, fast);
    EXPECT_EQ(drawn, plain.Fill(edges, settings, reference)) << name;
    EXPECT_TRUE(fast.rows == reference.rows) << name << ": first difference at " << FirstDifference(fast.rows,
                                                                                                     reference.rows);
    // The same converter drawing the shape again, two columns at a time
    // where it drew four, draws it the same way.
    RecordingSink again;
    converter.UseWideLanes(false);
    converter.Fill(edges, settings, again);
    EXPECT_TRUE(again.rows == reference.rows) << name << " drawn a second time, two columns at a time: first difference at "
                                              << FirstDifference(again.rows, reference.rows);
    return reference.rows;
}

struct NamedShape {
    const char* name;
    std::vector<Subpath> shape;
    int width, height;  // subsample units; the target is this >> shift (at least 1 pixel)
};

std::vector<NamedShape> Shapes() {
    std::vector<NamedShape> shapes;
    // An open stroke whose width swells and thins, with a sharp turn.
    shapes.push_back({"tapered stroke",
                      {{{Corner(20, 150, 2), Corner(90, 30, 14), Corner(120, 140, 5), Corner(230, 60, 0)}, false}},
                      256,
                      192});
    // An open curve through control points of varying width, with corner ends.
    shapes.push_back({"curved stroke",
                      {{{Corner(10, 100, 3), Control(60, 10, 9), Control(140, 180, 1), Control(200, 20, 12),
                         Corner(245, 120, 4)},
                        false}},
                      256,
                      192});
    // A smooth ring with a hole (the inner ring runs the other way round).
    shapes.push_back({"ring with hole",
                      {Ring(128, 96, 80, 12, PathPoint::kControl, 1, 4),
                       Ring(128, 96, 40, 8, PathPoint::kControl, 1, 2, true)},
                      256,
                      192});
    // A star that crosses itself, and a polygon with horizontal and vertical sides.
    shapes.push_back({"star and box",
                      {Ring(90, 90, 80, 10, PathPoint::kCorner, 0.35, 3),
                       {{Corner(150, 20, 6), Corner(240, 20, 6), Corner(240, 170, 1), Corner(150, 170, 1)}, true}},
                      256,
                      192});
    // A diamond whose top and bottom are vertical extremes, and a triangle
    // with repeated points; widths of 0 and less count as 1.
    shapes.push_back({"extremes and repeats",
                      {{{Corner(60, 10, 0), Corner(110, 90, 0), Corner(60, 170, -3), Corner(10, 90, 2)}, true},
                       {{Corner(140, 30, 5), Corner(140.4, 30.2, 5), Corner(230, 60, 5), Corner(160, 160, 8)}, true}},
                      256,
                      192});
    // Half outside: past the left and top edges and past the right and bottom ones.
    shapes.push_back({"across the edges",
                      {Ring(10, 20, 50, 9, PathPoint::kControl, 1, 7),
                       {{Corner(200, 150, 12), Corner(290, 170, 3), Corner(230, 230, 9)}, true}},
                      256,
                      192});
    // Bands wider than the whole target, and a long thin sliver.
    shapes.push_back({"wider than the target",
                      {{{Corner(-40, 50, 90), Corner(120, 60, 70)}, false},
                       {{Corner(5, 180, 1), Corner(250, 183, 1), Corner(5, 186, 1)}, true}},
                      128,
                      192});
    return shapes;
}

TEST(ScanConverterReference, NamedShapesAgreeAtEveryShiftModeAndWrap) {
    for (const NamedShape& s : Shapes())
        for (int shift = 0; shift <= 4; ++shift)
            for (int mode : {1, 2, 3, 0, 7})  // any other mode paints both ways
                for (bool wrap : {false, true})
                    for (bool edge : {false, true}) {
                        const ScanSettings settings{std::max(1, s.width >> shift), std::max(1, s.height >> shift),
                                                    shift, wrap, mode, edge};
                        Compare(s.shape, settings,
                                std::string(s.name) + " shift " + std::to_string(shift) + " mode " +
                                    std::to_string(mode) + (wrap ? " wrap" : "") + (edge ? " edge" : ""));
                    }
}

// Bands far wider than the target reach every column of every row: the
// converter then measures long parts block by block, nearest bands first,
// and passes the blocks a band cannot take; the rows stay the reference's.
TEST(ScanConverterReference, BandsWiderThanTheTargetAgree) {
    const std::vector<Subpath> ring = {Ring(250, 190, 130, 12, PathPoint::kControl, 1, 350)};
    const std::vector<Subpath> star = {Ring(210, 150, 160, 8, PathPoint::kCorner, 0.4, 190),
                                       {{Corner(450, 350, 450), Corner(480, 40, 10)}, false}};
    Compare(ring, {128, 96, 2, false, 3, true}, "wide ring");
    Compare(star, {128, 96, 2, true, 1, true}, "wide star, stroked and wrapped");
}

TEST(ScanConverterReference, RandomShapesAgree) {
    std::mt19937 random(17);
    auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * (random() / 4294967296.0); };
    int measured = 0;
    for (int i = 0; i < 300; ++i) {
        std::vector<Subpath> shape;
        const int subpaths = 1 + random() % 3;
        const double size = uniform(20, 300);
        for (int k = 0; k < subpaths; ++k) {
            Subpath s;
            s.closed = random() % 4 != 0;
            const int n = 2 + random() % 9;
            for (int j = 0; j < n; ++j)
                s.points.push_back({random() % 3 == 0 ? PathPoint::kCorner : PathPoint::kControl,
                                    uniform(-0.2, 1.2) * size, uniform(-0.2, 1.2) * size, uniform(-2, size / 8)});
            shape.push_back(std::move(s));
        }
        const int shift = random() % 5;
        const int side = std::max(1, static_cast<int>(size) >> shift);
        const ScanSettings settings{side, side + static_cast<int>(random() % 3), shift, random() % 3 == 0,
                                    1 + static_cast<int>(random() % 3), random() % 4 != 0};
        for (const RowRecord& row : Compare(shape, settings, "random shape " + std::to_string(i)))
            for (std::int64_t count : row.count) measured += count > 0;
        if (HasFailure()) break;
    }
    // The shapes are no empty fixture: many pixels carry a distance.
    EXPECT_GT(measured, 20000);
}

TEST(ScanConverterReference, PinnedPicturesKeepTheirRows) {
    // Hashes of the rows the converter gave these pictures when the edge
    // distance was first measured; any change to the rows changes them.
    struct Pin {
        int shape, shift, mode;
        bool wrap;
        std::uint64_t hash;
    };
    const Pin pins[] = {
        {0, 2, 1, false, 11174265514880864157ull},
        {1, 0, 1, false, 16708541061295216016ull},
        {1, 3, 3, false, 8865414220264208380ull},
        {2, 2, 3, false, 16363425784599941226ull},
        {2, 1, 2, false, 12255478845074310187ull},
        {3, 2, 3, false, 6252260066762104146ull},
        {4, 4, 3, false, 8195471596018422781ull},
        {5, 2, 3, true, 10453857637567486192ull},
        {6, 1, 1, true, 6381833286851057619ull},
    };
    const std::vector<NamedShape> shapes = Shapes();
    for (const Pin& pin : pins) {
        const NamedShape& s = shapes[pin.shape];
        const ScanSettings settings{std::max(1, s.width >> pin.shift), std::max(1, s.height >> pin.shift), pin.shift,
                                    pin.wrap, pin.mode, true};
        const std::vector<RowRecord> rows = Compare(s.shape, settings, s.name);
        ASSERT_FALSE(rows.empty()) << s.name;
        EXPECT_EQ(Hash(rows), pin.hash) << s.name << " shift " << pin.shift << " mode " << pin.mode;
    }
}

}  // namespace
}  // namespace canvora::act
