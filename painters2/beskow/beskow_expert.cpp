// Beskow: a triangle mosaic. The canvas is cut into right triangles, split
// level by level where the picture is varied or in focus, so the facets are
// fine on detail and broad on calm ground; each facet takes the mean colour
// beneath it, shifted a little at random, grained by the material on the
// coarse levels and blended by edge strength at the finest; dark outlines,
// strongest around the largest facets, fade level by level.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/frame/painter_module.h"
#include "engine/planes/image_plane.h"
#include "engine/profile/profile_key.h"
#include "engine/random/random_seed.h"
#include "engine/raster/triangle_scan.h"
#include "engine2/analysis/abstract.h"
#include "engine2/canvas_copy.h"
#include "engine2/passes/tile_texture.h"
#include "engine2/passes/triangle_subdivision.h"
#include "engine2/progress_span.h"
#include "engine2/step_program.h"
#include "engine2/trace/pen_coverage.h"

namespace {

using canvora::engine::ChainWalk;
using canvora::engine::ImagePlane;
using canvora::engine::PlaneOf;
using canvora::engine2::kApply;
using canvora::engine2::kKeepTag;
using canvora::engine2::MosaicTriangle;
using canvora::engine2::ProgressSpan;

namespace beskow_rows {
using enum canvora::engine::KeyKind;
using canvora::engine::Into;

// Section "Detail". The limits keep every value an int and far beyond the
// point where it changes anything (a spread is at most 442; a shift moves
// a level of 0..255).
struct SplitKeys {
    int variance;  // Touch slider
};
struct ShiftKeys {
    int randL, randC;  // Color slider
};
struct CurveKeys {
    canvora::engine::CurveTable variance, devide, edge;
};
inline constexpr canvora::engine::ProfileKey kSplitRows[] = {
    {"Variance", Whole, 0, 1000000, 0, Into<&SplitKeys::variance>, "colour spread a facet keeps, x the curve / 255"},
};
inline constexpr canvora::engine::ProfileKey kShiftRows[] = {
    {"RandL", Whole, 0, 1000000, 0, Into<&ShiftKeys::randL>, "random lightness shift of level 1, 10 less a level"},
    {"RandC", Whole, 0, 1000000, 0, Into<&ShiftKeys::randC>, "random chroma shift of level 1, 10 less a level"},
};
inline constexpr canvora::engine::ProfileKey kCurveRows[] = {
    {"Variance", Curve, Into<&CurveKeys::variance>, "colour spread threshold by focus"},
    {"Devide", Curve, Into<&CurveKeys::devide>, "deepest level rising focus splits, x levels / 256"},
    {"Edge", Curve, Into<&CurveKeys::edge>, "finest facets' cover by edge strength"},
};

// Section "Draw" (Touch slider): the outlines.
struct DrawKeys {
    double lineWidth;  // radius, 1/8 pixel x base stroke / 10
    int lineWight;     // opacity of level 1's outlines; 0 draws none
};
inline constexpr canvora::engine::ProfileKey kDrawRows[] = {
    {"LineWidth", Real, 0, 10, 0, Into<&DrawKeys::lineWidth>, "outline radius, 1/8 pixel x base stroke x 0.1"},
    {"LineWight", Whole, 0, 255, 0, Into<&DrawKeys::lineWight>, "outline opacity of the largest facets"},
};
}  // namespace beskow_rows

constexpr canvora::engine::RecordKeys<beskow_rows::SplitKeys> kSplitKeys{"Detail", beskow_rows::kSplitRows};
constexpr canvora::engine::RecordKeys<beskow_rows::ShiftKeys> kShiftKeys{"Detail", beskow_rows::kShiftRows};
constexpr canvora::engine::RecordKeys<beskow_rows::CurveKeys> kCurveKeys{"Detail", beskow_rows::kCurveRows};
constexpr canvora::engine::RecordKeys<beskow_rows::DrawKeys> kDrawKeys{"Draw", beskow_rows::kDrawRows};

class BeskowExpert : public canvora::engine2::StepProgram<BeskowExpert> {
public:
    explicit BeskowExpert(const std::string& folder) : StepProgram(folder, "Beskow") {}

    static std::span<const Row> Program() {
        static constexpr Row steps[] = {
            {"Abstract", 20, &BeskowExpert::Abstract},
            {kKeepTag, 30, &BeskowExpert::Form},
            {"Filter", 40, &BeskowExpert::Filter},
            {"Color", 50, &BeskowExpert::Color, kApply},
            {kKeepTag, 80, &BeskowExpert::Detail},
            {kKeepTag, 100, &BeskowExpert::Draw},
        };
        return steps;
    }
    static std::span<const PhaseReads> OwnReads() {
        static constexpr PhaseReads reads[] = {
            {&BeskowExpert::Detail, {&kSplitKeys, &kShiftKeys, &kCurveKeys}},
            {&BeskowExpert::Draw, {&kDrawKeys}},
        };
        return reads;
    }

    // The facets (section "Detail"), on canvas A, which becomes the front:
    // the subdivision over the analysis, then every facet painted. 0 when
    // cancelled or when the first triangles do not fit the store.
    int Detail(int target) {
        using namespace canvora::engine2;
        ProgressSpan progress(*this, target, 1);
        FrontIntoCanvasA(context);
        const int width = context.canvasWidth, height = context.canvasHeight;
        const auto split = Read(kSplitKeys, context.Touch);
        const auto shift = Read(kShiftKeys, context.Color);
        const auto curves = Read(kCurveKeys, context.Touch);
        const SplitRule rule{&curves.variance.table, &curves.devide.table, split.variance, MosaicLevels(width, height)};

        if (!abstract) return 0;
        mosaic_ = TriangleSubdivision(MosaicCapacity(context.canvasB->rowBytes, height));
        if (!canvora::engine2::LayMosaic(mosaic_, width, height)) return 0;
        const ImagePlane analysis = PlaneOf(abstract->AnalysisImage());
        const ImagePlane focus = PlaneOf(abstract->FocusMap());
        const auto test = [&](const MosaicTriangle& t) {
            return SplitsTriangle(t, width, height, analysis, focus, rule);
        };
        int level = 1;
        while (level < rule.levels && mosaic_.Subdivide(level, test)) ++level;
        lastLevel_ = std::max(level, 2);

        const TileTexture texture(context, std::uint32_t(context.ImageID), std::uint32_t(context.ImageID) + 1);
        const int walked = PaintFacets(texture, shift.randL, shift.randC, curves.edge.table);
        if (!progress.Advance()) return 0;
        progress.Finish();
        return walked;
    }

    // The outlines (section "Draw", Touch slider): every facet's three
    // edges gathered as coverage in 8-bit image 2, opacity falling with the
    // level; the front canvas darkened under them once the report goes through.
    int Draw(int target) {
        ProgressSpan progress(*this, target, 1);
        const auto keys = Read(kDrawKeys, context.Touch);
        if (keys.lineWight == 0) {
            if (!progress.Advance()) return 0;
            progress.Finish();
            return 1;
        }
        const ImagePlane lines = PlaneOf(context.regionMap);
        for (int y = 0; y < lines.height; ++y) std::memset(lines.Row(y), 0, std::size_t(lines.width));
        // Held to 32 pixels: a larger pen only darkens the whole picture, slowly.
        const int radius = std::clamp(int(context.baseStrokeSize * keys.lineWidth * 0.1), 1, 256);
        canvora::engine2::PenCoverage pen(context.canvasWidth, context.canvasHeight);
        int opacity = 0;
        const auto gather = [&](int row, int first, int last, const std::uint8_t* coverage) {
            const canvora::engine2::CoverageScale scale(opacity);
            std::uint8_t* out = lines.Row(row);
            for (int x = first; x <= last; ++x)
                out[x] = std::max<std::uint8_t>(out[x], std::uint8_t(std::min(255, scale(255, coverage[x]))));
        };
        const auto facets = mosaic_.Triangles();
        for (std::size_t i = 0; i < facets.size(); ++i) {
            if ((i & 255) == 0 && context.Cancelled()) break;
            const MosaicTriangle& t = facets[i];
            if (t.level == 0) continue;
            opacity = (lastLevel_ - t.level + 1) * keys.lineWight / lastLevel_;
            if (opacity <= 0) continue;
            for (int e = 0; e < 3; ++e) {
                const auto& a = t.p[e];
                const auto& b = t.p[(e + 1) % 3];
                const canvora::engine2::PenDisc ends[2] = {{int(a.x * 8), int(a.y * 8), radius},
                                                           {int(b.x * 8), int(b.y * 8), radius}};
                pen.Rasterise(ends, gather);
            }
        }
        if (!progress.Advance()) return 0;
        const ImagePlane canvas = PlaneOf(context.Front());
        for (int y = 0; y < canvas.height; ++y) {
            const std::uint8_t* v = lines.Row(y);
            std::uint8_t* p = canvas.Row(y);
            for (int x = 0; x < canvas.width; ++x, p += 3)
                if (const int c = v[x]) {
                    for (int k = 0; k < 3; ++k) p[k] = std::uint8_t(p[k] - ((p[k] * (c + 1)) >> 8));
                }
        }
        progress.Finish();
        return 1;
    }

    // The facets go with the run's other pictures.
    void Clear() override {
        StepProgram::Clear();
        mosaic_ = canvora::engine2::TriangleSubdivision(0);
    }

private:
    // Paints every facet (level above 0) onto canvas A. 0 when a cancel
    // stopped the walk.
    int PaintFacets(const canvora::engine2::TileTexture& texture, int randL, int randC,
                    const canvora::engine2::LevelTable& edge) {
        const ImagePlane canvas = PlaneOf(context.canvasA);
        const int base = std::clamp(context.Base, 0, 100) * 256 / 100;
        const auto facets = mosaic_.Triangles();
        for (std::size_t i = 0; i < facets.size(); ++i) {
            if ((i & 255) == 0 && context.Cancelled()) return 0;
            if (facets[i].level > 0) FillFacet(facets[i], canvas, texture, base, randL, randC, edge);
        }
        return 1;
    }

    void FillFacet(const MosaicTriangle& t, const ImagePlane& canvas, const canvora::engine2::TileTexture& texture,
                   int base, int randL, int randC, const canvora::engine2::LevelTable& edge);

    // The run's facets, from the Detail phase to the outlines.
    canvora::engine2::TriangleSubdivision mosaic_{0};
    int lastLevel_ = 2;
    std::vector<int> heights_;
};

void BeskowExpert::FillFacet(const MosaicTriangle& t, const ImagePlane& canvas,
                             const canvora::engine2::TileTexture& texture, int base, int randL, int randC,
                             const canvora::engine2::LevelTable& edge) {
    using namespace canvora::engine2;
    const canvora::engine::TriangleScan scan = canvora::engine::SortTriangle(t.p);
    if (scan.endRow <= scan.firstRow) return;
    const int width = canvas.width, height = canvas.height;
    // The material grain fades from the first level to three before the last.
    int grain = base - (t.level - 1) * base / std::max(1, lastLevel_ - 3);
    grain = std::clamp(grain, 0, 256);
    // The grain turns with the facet: toward P1 from the centre.
    const float cx = (t.p[0].x + t.p[1].x + t.p[2].x) / 3, cy = (t.p[0].y + t.p[1].y + t.p[2].y) / 3;
    const double angle = std::atan2(double(t.p[1].y - cy), double(t.p[1].x - cx));
    const TileTurn turn{int(1000 * std::sin(angle)), int(1000 * std::cos(angle))};

    // The mean colour of the facet's own pixels.
    std::int64_t sum[3] = {0, 0, 0}, count = 0;
    {
        ChainWalk left(scan.left), right(scan.right);
        for (int y = scan.firstRow; y < scan.endRow; ++y, left.NextRow(), right.NextRow()) {
            if (y < 0 || y >= height) continue;
            const int from = std::max(left.X(), 0), to = std::min(right.X(), width);
            const std::uint8_t* p = canvas.Row(y) + 3 * std::int64_t{from};
            for (int x = from; x < to; ++x, p += 3, ++count)
                for (int k = 0; k < 3; ++k) sum[k] += p[k];
        }
    }
    if (count == 0) return;
    int blue = int(sum[0] / count), green = int(sum[1] / count), red = int(sum[2] / count);
    const bool finest = t.level >= lastLevel_;
    if (!finest) {
        const int dC = randC - 10 * t.level + 10, dL = randL - 10 * t.level + 10;
        if (dC > 0 || dL > 0) {
            TileMove move;
            if (dC > 0) move.chroma = canvora::engine::RandomSigned(dC);
            if (dL > 0) move.light = canvora::engine::RandomSigned(dL);
            MoveHcm(red, green, blue, move);
        }
    }
    const bool grained = texture.HasTile() && grain > 0;
    // The facet's colour moved by each tile height, made once per height
    // (cleared only for grained facets: the finest, most numerous, have none).
    int grainedColour[511];
    if (grained) std::fill(std::begin(grainedColour), std::end(grainedColour), -1);
    auto colourAt = [&](int h) {
        int& c = grainedColour[std::clamp(h, -255, 255) + 255];
        if (c < 0) {
            int r = red, g = green, b = blue;
            MoveHcm(r, g, b, MoveOf(h, grain, canvora::engine2::kShapeGrain));
            c = r << 16 | g << 8 | b;
        }
        return c;
    };

    ChainWalk left(scan.left), right(scan.right);
    const int lastRow = std::min(scan.endRow, height - 1);
    for (int y = scan.firstRow; y <= lastRow; ++y, left.NextRow(), right.NextRow()) {
        if (y < 0) continue;
        // One column further on a slanted right edge: neighbours overlap by the blended pixel.
        const int first = left.X(), end = right.X() + (right.Slanted() ? 1 : 0);
        const int from = std::max(first, 0), to = std::min(end, width);
        if (from >= to) continue;
        if (grained) {
            heights_.resize(std::size_t(to - from));
            texture.Heights(y, from, to - from, turn, heights_.data());
        }
        std::uint8_t* p = canvas.Row(y) + 3 * std::int64_t{from};
        for (int x = from; x < to; ++x, p += 3) {
            int alpha = finest ? edge[std::clamp(abstract->SampleEdge(x, y), 0, 255)] * 256 / 255 : 256;
            if (x == first && left.Slanted() && left.Dy() > 0) {
                const int part = alpha * left.Error() / left.Dy();
                alpha = left.Step() < 0 ? alpha - part : part;
            } else if (x == end - 1 && right.Slanted() && right.Dy() > 0) {
                const int part = alpha * right.Error() / right.Dy();
                alpha = right.Step() < 0 ? part : alpha - part;
            }
            int r = red, g = green, b = blue;
            if (grained) {
                const int c = colourAt(heights_[std::size_t(x - from)]);
                r = c >> 16, g = (c >> 8) & 255, b = c & 255;
            }
            if (alpha >= 256) {
                p[0] = std::uint8_t(b), p[1] = std::uint8_t(g), p[2] = std::uint8_t(r);
            } else {
                p[0] = std::uint8_t(p[0] + (b - p[0]) * alpha / 256);
                p[1] = std::uint8_t(p[1] + (g - p[1]) * alpha / 256);
                p[2] = std::uint8_t(p[2] + (r - p[2]) * alpha / 256);
            }
        }
    }
}

}  // namespace

CANVORA_PAINTER_MODULE(BeskowExpert)
