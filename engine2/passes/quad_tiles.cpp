/*
 * Builds a quadtree over the canvas and paints its leaves as bevelled tiles. Start lays four
 * quadrants, then Subdivide is called with rising levels and appends children behind their
 * parents, which keeps the unsplit records in level order. TestSplit decides from focus and colour
 * spread, and TestNeighbour can hold back a split made for colour alone. PaintDabs belongs after
 * the last subdivision, because it overwrites canvas A and the focus plane, both of which
 * TestSplit may read.
 */
#include "engine2/passes/quad_tiles.h"

#include <algorithm>
#include <array>

#include "engine/color/color_distance.h"
#include "engine/color/color_models.h"
#include "engine/random/random_seed.h"
#include "engine2/passes/tile_texture.h"

namespace canvora::engine2 {
namespace {

// Above this level a tile on the canvas border no longer splits.
constexpr int kBorderLevelFloor = 4;
// From this level a rectangle splits whatever its neighbours are.
constexpr int kFreeLevel = 9;
// Matches the five 4-byte numbers of a QuadRecord. Changing it moves the point where the store
// fills, and with it the picture.
constexpr int kRecordBytes = 20;

int Level(int v) { return std::clamp(v, 0, 255); }

// A rectangle of one image, cut to it.
struct Window {
    const Image* image;
    int x0, y0, x1, y1;
};

}  // namespace

// The shorter side decides: 800 x 600 gives 8, as 600 falls to 2 after eight halvings. A 40 x 40
// canvas manages 4 and is raised to 5.
int QuadDepth(int width, int height) {
    int halvings = 0;
    while (width > 3 && height > 3 && halvings < 16) {
        width /= 2;
        height /= 2;
        ++halvings;
    }
    return std::clamp(halvings, 5, 15);
}

std::size_t QuadCapacity(const Image& canvasB) {
    const std::int64_t bytes = std::int64_t{std::max(canvasB.rowBytes, 0)} * std::max(canvasB.height, 0);
    // A row of 2400 bytes and 600 rows give 72000 - 1 = 71999 records. The floor at 0 comes before
    // the cast, since an empty canvas yields -1, which would turn into a huge unsigned capacity.
    return static_cast<std::size_t>(std::max<std::int64_t>(bytes / kRecordBytes - 1, 0));
}

QuadTiles::QuadTiles(PaintContext* context, const Image* analysis, const Image* focusMap,
                     engine::ColorDistance* distance, const QuadTileParams& params, std::size_t capacity)
    : context_(context),
      analysis_(analysis),
      focusMap_(focusMap),
      distance_(distance),
      params_(params),
      capacity_(capacity),
      width_(context->canvasWidth),
      height_(context->canvasHeight),
      depth_(QuadDepth(width_, height_)),
      minBorderLevel_(std::max(kBorderLevelFloor, depth_ / 3)),
      square_(256) {
    // Squares are kept in hundredths and rounded down, so distances below 10 count as 0, 10 counts
    // as 1 and 255 as 650. The index must lie in 0..255.
    for (int i = 0; i < 256; ++i) square_[i] = i * i / 100;
}

// The two vectors grow together, so one index serves both. A full store is left unchanged.
bool QuadTiles::Append(int level, int x0, int y0, int x1, int y1) {
    if (records_.size() >= capacity_) return false;
    records_.push_back({level, x0, y0, x1, y1});
    firstChild_.push_back(-1);
    return true;
}

void QuadTiles::Start() {
    records_.clear();
    firstChild_.clear();
    const int w = width_, h = height_;
    Append(1, 0, 0, w / 2, h / 2) && Append(1, w / 2, 0, w, h / 2) && Append(1, 0, h / 2, w / 2, h) &&
        Append(1, w / 2, h / 2, w, h);
}

int QuadTiles::Subdivide(int a) {
    if (CancelRequested(context_->cancel)) return 0;
    int split = 0;
    // The size is read anew on each turn because the loop appends. The first child made here has
    // level a + 1 and ends the loop at the break, so children wait for the next call.
    for (std::size_t i = 0; i < records_.size(); ++i) {
        // A copy, not a reference: Append may reallocate the vector while the corners are still
        // needed.
        const QuadRecord r = records_[i];
        if (r.level > a) break;
        if (r.level != a || r.x1 - r.x0 < 4 || r.y1 - r.y0 < 4) continue;
        const QuadSplit test = TestSplit(r, true);
        // A split asked for by focus skips the neighbour test; one asked for by colour must pass
        // it.
        if (test == QuadSplit::Keep || (test == QuadSplit::Varies && !TestNeighbour(a, r))) continue;
        records_[i].level = 0;
        // The children go to consecutive places from here on, which lets LeafAt find all four from
        // this one index.
        firstChild_[i] = static_cast<int>(records_.size());
        const int xm = (r.x0 + r.x1) / 2, ym = (r.y0 + r.y1) / 2;
        // A full store ends the whole subdivision; the missing children's area keeps the picture.
        if (!Append(a + 1, r.x0, r.y0, xm, ym) || !Append(a + 1, xm, r.y0, r.x1, ym) ||
            !Append(a + 1, r.x0, ym, xm, r.y1) || !Append(a + 1, xm, ym, r.x1, r.y1))
            return 0;
        split = 1;
    }
    return split;
}

// Walks down from the quadrants, testing at most four records per level. A point off the canvas
// lies in no quadrant and gives null. The pointer holds only until the next Append.
const QuadRecord* QuadTiles::LeafAt(int x, int y) const {
    auto holds = [&](const QuadRecord& r) { return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1; };
    std::size_t first = 0;
    for (;;) {
        // The last group may have fewer than four records, or none, when the store filled during a
        // split.
        const std::size_t last = std::min(first + 4, records_.size());
        std::size_t i = first;
        while (i < last && !holds(records_[i])) ++i;
        if (i == last) return nullptr;
        if (firstChild_[i] < 0) return &records_[i];
        first = static_cast<std::size_t>(firstChild_[i]);
    }
}

int QuadTiles::TestNeighbour(int a, const QuadRecord& r) const {
    if (a >= kFreeLevel) return 1;
    // Leaves do not overlap, so a coarser tile along a whole side is the leaf
    // just beyond that side's first pixel.
    auto coarser = [&](const QuadRecord* n) { return n && n->level > 0 && n->level < a; };
    const QuadRecord* left = LeafAt(r.x0 - 1, r.y0);
    const QuadRecord* right = LeafAt(r.x1, r.y0);
    const QuadRecord* below = LeafAt(r.x0, r.y0 - 1);
    const QuadRecord* above = LeafAt(r.x0, r.y1);
    for (const QuadRecord* n : {left, right}) {
        // With r at level 2 covering x 200..300, y 0..100, an unsplit level 1 tile at 0..200 in
        // both directions spans the whole left side. Splitting r would put level 3 beside level 1,
        // so the answer is 0.
        if (coarser(n) && (n->x1 == r.x0 || n->x0 == r.x1) && n->y0 <= r.y0 && n->y1 >= r.y1) return 0;
    }
    for (const QuadRecord* n : {below, above}) {
        if (coarser(n) && (n->y1 == r.y0 || n->y0 == r.y1) && n->x0 <= r.x0 && n->x1 >= r.x1) return 0;
    }
    return 1;
}

QuadSplit QuadTiles::TestSplit(const QuadRecord& r, bool focusTest) const {
    if (r.level > minBorderLevel_ && (r.x0 == 0 || r.y0 == 0 || r.x1 == width_ || r.y1 == height_))
        return QuadSplit::Keep;
    const int aw = analysis_->width, ah = analysis_->height;
    // Both edges round down by the same rule, so rectangles that touch on the canvas also touch in
    // the analysis image: at quarter scale 300..400 becomes 75..100.
    auto map = [](int v, int to, int from) {
        return static_cast<int>(std::min<std::int64_t>(std::int64_t{to} * v / std::max(from, 1), to));
    };
    Window picture{analysis_, map(r.x0, aw, width_), map(r.y0, ah, height_), map(r.x1, aw, width_),
                   map(r.y1, ah, height_)};
    // The focus map is read through the analysis window, so the two images must have the same
    // size.
    Window focus{focusMap_, picture.x0, picture.y0, picture.x1, picture.y1};
    // A 4-pixel rectangle at quarter scale maps to a single pixel, which has no spread to measure,
    // so the test moves to the full-size canvas and focus plane.
    if ((picture.x1 - picture.x0 < 2 || picture.y1 - picture.y0 < 2) && (aw < width_ || ah < height_)) {
        picture = {context_->canvasA, std::clamp(r.x0, 0, width_), std::clamp(r.y0, 0, height_),
                   std::clamp(r.x1, 0, width_), std::clamp(r.y1, 0, height_)};
        focus = {context_->focusPlane, picture.x0, picture.y0, picture.x1, picture.y1};
    }
    std::int64_t red = 0, green = 0, blue = 0, count = 0;
    int maxFocus = 0;
    for (int y = picture.y0; y < picture.y1; ++y) {
        const std::uint8_t* p = picture.image->GetRow(y, picture.x0);
        const std::uint8_t* f = focus.image->GetRow(y, focus.x0);
        for (int x = picture.x0; x < picture.x1; ++x, p += 3, ++f) {
            blue += p[0], green += p[1], red += p[2];
            ++count;
            if (*f > maxFocus) {
                maxFocus = *f;
                // Curve value 255 gives the full depth; 127 at depth 8 gives 128 * 8 / 256 = 4,
                // which splits levels 1 to 4. The curve is consulted only when the maximum rises
                // above 0, so a rectangle with zero focus throughout cannot return Focus.
                if (focusTest && (params_.divideCurve[*f] + 1) * depth_ / 256 >= r.level) return QuadSplit::Focus;
            }
        }
    }
    if (count == 0) return QuadSplit::Keep;
    const engine::PreparedColor mean = distance_->Prepare(static_cast<int>(red / count),
                                                          static_cast<int>(green / count),
                                                          static_cast<int>(blue / count));
    // In 64 bits: allowance x Variance x pixels passes 32 bits on a large tile.
    const std::int64_t limit = std::int64_t{params_.varianceCurve[maxFocus]} * params_.variance * count / 100;
    // The limit is already multiplied by the pixel count, so the sum needs no division: curve 200,
    // variance 10 and 1000 pixels allow 20000, or 20 per pixel, a distance of about 45. The sum
    // cannot fall, so passing the limit settles the answer early.
    std::int64_t sum = 0;
    for (int y = picture.y0; y < picture.y1; ++y) {
        const std::uint8_t* p = picture.image->GetRow(y, picture.x0);
        for (int x = picture.x0; x < picture.x1; ++x, p += 3) {
            sum += square_[engine::ColorDistance::Between(distance_->Prepare(p[2], p[1], p[0]), mean)];
            if (sum > limit) return QuadSplit::Varies;
        }
    }
    return QuadSplit::Keep;
}

// Record i must be an unsplit one; level 0 is not tested for here.
void QuadTiles::PaintDabs(std::size_t i, int levelsReached, const TileTexture& texture) {
    const QuadRecord r = records_[i];
    const int level = r.level, n = std::max(levelsReached, 1);
    // A bevel width of 8 stays 8 through level 3, then becomes 4, 2 and 1.
    const int band = std::max(1, params_.bevelWidth >> std::max(0, level - 3));
    int contrast = (n - level) * params_.edge / n;
    if (texture.HasTile()) contrast *= 2;
    int strength = params_.strength;
    // With n = 6 and strength 256 the levels 1 to 4 get 256, 171, 86 and 0; deeper ones fall below
    // 0 and are clamped.
    strength -= strength * (level - 1) / (n >= 4 ? n - 3 : 1);
    strength = std::clamp(strength, 0, 256);
    const TileTurn turn = TurnOf8(level - 1);

    const int x0 = std::clamp(r.x0, 0, width_), x1 = std::clamp(r.x1, 0, width_);
    const int y0 = std::clamp(r.y0, 0, height_), y1 = std::clamp(r.y1, 0, height_);
    Image* canvas = context_->canvasA;
    Image* focusPlane = context_->focusPlane;
    std::int64_t red = 0, green = 0, blue = 0, focus = 0, count = 0;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* p = canvas->GetRow(y, x0);
        const std::uint8_t* f = focusPlane->GetRow(y, x0);
        for (int x = x0; x < x1; ++x, p += 3, ++f) blue += p[0], green += p[1], red += p[2], focus += *f, ++count;
    }
    if (count == 0) return;
    const int meanFocus = static_cast<int>(focus / count);
    // Must be settled before the loop below overwrites the pixels that TestSplit may read. Without
    // the focus test, anything but Keep means that the colours vary.
    const bool keep = level == n && TestSplit(r, false) != QuadSplit::Keep;

    imaging::ColorHcl face{static_cast<int>(red / count), static_cast<int>(green / count),
                           static_cast<int>(blue / count), 0, 0, 0};
    engine::RgbToHcm(&face);
    // Focus damps the range: mean focus 0 allows all of randC, 128 half of it, and 255 rounds it
    // down to 0.
    face.chroma = Level(face.chroma + engine::RandomSigned(params_.randC * (256 - meanFocus) / 256));
    face.lightness = Level(face.lightness + engine::RandomSigned(params_.randL * (256 - meanFocus) / 256));
    imaging::ColorHcl light = face, dark = face;
    light.lightness = std::min(face.lightness + contrast, 255);
    dark.lightness = std::max(face.lightness - contrast, 0);
    // The three colours in RGB (the tile's grain moves them per pixel from their HCM).
    std::array<imaging::ColorHcl, 3> colors{face, dark, light};
    std::array<imaging::ColorHcl, 3> hcm{};
    for (int c = 0; c < 3; ++c) {
        engine::HcmToRgb(&colors[c]);
        // HCM is taken again from the converted RGB, so the grain starts from the very colour that
        // is painted where there is no grain.
        hcm[c] = {colors[c].red, colors[c].green, colors[c].blue, 0, 0, 0};
        engine::RgbToHcm(&hcm[c]);
    }

    std::vector<int> heights(texture.HasTile() && !keep ? static_cast<std::size_t>(x1 - x0) : 0);
    const std::uint8_t meanFocusByte = static_cast<std::uint8_t>(meanFocus);
    for (int y = y0; y < y1; ++y) {
        // The focus plane is levelled to the mean even for a tile that keeps its pixels, hence its
        // place before the continue.
        std::fill_n(focusPlane->GetRow(y, x0), x1 - x0, meanFocusByte);
        if (keep) continue;
        if (!heights.empty()) texture.Heights(y, x0, x1 - x0, turn, heights.data());
        std::uint8_t* p = canvas->GetRow(y, x0);
        const int k = y - r.y0;
        for (int x = x0; x < x1; ++x, p += 3) {
            int which = 0, s = strength;
            if (x >= r.x1 - band || y < r.y0 + band) which = 1, s = strength / 4;
            // The light band is tested last and wins over the dark one. Its limits cut the two
            // shared corners diagonally: with band 3 the left edge is 1, 2, then 3 pixels wide
            // from row y0 up, and the top edge thins to 2, 1 and 0 rows over the last three
            // columns.
            const bool lightBand = x < r.x0 + std::min(band, k + 1) ||
                                   (x <= r.x1 - 1 - band ? y >= r.y1 - band : y >= r.y1 + x - r.x1 + 1);
            if (lightBand) which = 2, s = strength / 4;
            int cr = colors[which].red, cg = colors[which].green, cb = colors[which].blue;
            if (!heights.empty()) MoveHcm(hcm[which], MoveOf(heights[x - x0], s, kShapeGrain), cr, cg, cb);
            p[0] = static_cast<std::uint8_t>(Level(cb));
            p[1] = static_cast<std::uint8_t>(Level(cg));
            p[2] = static_cast<std::uint8_t>(Level(cr));
        }
    }
}

}  // namespace canvora::engine2
