/*
 * Covers the canvas with flat, bevelled rectangles that are smaller where the picture needs
 * detail. DivideIntoTiles first splits the whole canvas level by level, asking SplitsPiece about
 * each rectangle, and only then measures and paints the tiles that remain. Splitting therefore
 * judges the unpainted picture, and since tiles do not overlap, each mean is also taken from
 * original pixels. The size helpers derive the store's capacity, a depth and a bevel width from
 * the canvas.
 */
#include "painters1/mirthe/mirthe_divide.h"

#include <algorithm>
#include <cmath>

namespace canvora::painters1 {

namespace {

constexpr int kRecordBytes = 20;  // level and four 32-bit corners

void RowsOf(const TileRect& r, std::vector<PieceRow>& rows) {
    rows.clear();
    for (int y = r.y0; y < r.y1; ++y) rows.push_back({y, r.x0, r.x1});
}

void Bytes(const imaging::ColorHcl& c, std::uint8_t (&out)[3]) {
    out[0] = static_cast<std::uint8_t>(c.blue), out[1] = static_cast<std::uint8_t>(c.green),
    out[2] = static_cast<std::uint8_t>(c.red);
}

}  // namespace

std::int64_t TileCapacity(int rowBytes, int height) {
    const std::int64_t bytes = std::int64_t{std::max(rowBytes, 0)} * std::max(height, 0);
    // A store of 3000 x 10 bytes gives 30000 / 20 - 1 = 1499 records. Below 40 bytes the result is
    // 0, and Start then refuses.
    return std::max<std::int64_t>(0, bytes / kRecordBytes - 1);
}

int TileLevels(int width, int height) {
    int k = 0;
    while (width > 2 && height > 2 && k < 16) {
        width /= 2, height /= 2;
        ++k;
    }
    // 1000 x 800 halves nine times before a side falls to 2 or less, giving 9; 16 x 16 halves
    // three times and is raised to 5.
    return std::clamp(k, 5, 15);
}

int BevelWidth(int width, int height, int dpi) {
    const double diagonal = std::hypot(double(width), double(height));
    // A 600 x 800 canvas has diagonal 1000, so at 300 dpi this is about 7.94 x 300 x 0.002 = 4.77,
    // cut to 4.
    const double w = std::pow(diagonal, 0.3) * std::clamp(dpi, 1, 400) * 0.002;
    return std::clamp(static_cast<int>(w), 1, 10);
}

bool TileSubdivision::Start(int width, int height) {
    records_.clear();
    if (capacity_ < 1) return false;
    // Levels start at 1 because 0 marks a record that has been split.
    records_.push_back({1, 0, 0, width, height});
    return true;
}

void PaintTile(const TileRect& r, const engine::ImagePlane& canvas, const engine::ImagePlane& focus, int width,
               const std::uint8_t (&main)[3], const std::uint8_t (&light)[3], const std::uint8_t (&dark)[3],
               int focusLevel, bool keep) {
    for (int y = r.y0; y < r.y1; ++y) {
        // Focus is levelled even for tiles that keep their colours.
        std::fill(focus.Row(y) + r.x0, focus.Row(y) + r.x1, static_cast<std::uint8_t>(focusLevel));
        if (keep) continue;
        std::uint8_t* p = canvas.Row(y) + 3 * std::int64_t{r.x0};
        for (int x = r.x0; x < r.x1; ++x, p += 3) {
            const bool lit = x < r.x0 + width || y >= r.y1 - width;
            const bool shaded = x >= r.x1 - width || y < r.y0 + width;
            // A pixel in both bands or in neither gets the main colour. A tile with a side no
            // longer than the bevel width lies in both bands throughout and comes out flat.
            const std::uint8_t* c = lit == shaded ? main : lit ? light : dark;
            p[0] = c[0], p[1] = c[1], p[2] = c[2];
        }
    }
}

void DivideIntoTiles(const engine::ImagePlane& canvas, const engine::ImagePlane& focus, const PieceRule& rule,
                     const BevelRule& bevel) {
    TileSubdivision tiles(TileCapacity(canvas.rowBytes, canvas.height));
    if (!tiles.Start(canvas.width, canvas.height)) return;
    std::vector<PieceRow> rows;
    const auto splits = [&](const TileRect& r) {
        RowsOf(r, rows);
        return SplitsPiece(rows, canvas, focus, rule, r.level);
    };
    // A full store ends the subdivision; what was stored is filled.
    for (int level = 1; level < rule.levels && tiles.Subdivide(level, splits); ++level) {
    }
    for (const TileRect& r : tiles.Tiles()) {
        if (r.level <= 0) continue;
        // The row buffer is shared with the split test, so it is filled again for each tile.
        RowsOf(r, rows);
        PieceMean mean;
        if (!MeanOfPiece(rows, canvas, focus, &mean)) continue;
        // The deepest tiles that still vary keep the picture's own pixels.
        const bool keep = r.level == rule.levels && SplitsPiece(rows, canvas, focus, rule, r.level);
        std::uint8_t main[3] = {}, light[3] = {}, dark[3] = {};
        if (!keep) {
            const imaging::ColorHcl varied = VaryPieceColour(mean, rule);
            // With 9 levels and strength 40, a level 1 tile gets 8 x 40 / 9 = 35, level 8 gets 4
            // and level 9 gets 0, hence no visible bevel. rule.levels must not be 0.
            const int step = (rule.levels - r.level) * bevel.strength / rule.levels;
            imaging::ColorHcl lit = varied, shaded = varied;
            lit.lightness = std::min(255, varied.lightness + step);
            shaded.lightness = std::max(0, varied.lightness - step);
            imaging::HclToRgb(&lit);
            imaging::HclToRgb(&shaded);
            Bytes(varied, main), Bytes(lit, light), Bytes(shaded, dark);
        }
        PaintTile(r, canvas, focus, bevel.width, main, light, dark, mean.focus, keep);
    }
}

}  // namespace canvora::painters1
