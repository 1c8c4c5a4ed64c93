// Mirthe's Divide: the canvas split into quadrants level by level wherever
// a rectangle is in focus or of too varied colour; each rectangle left is a
// flat tile of its varied mean colour, bevelled light on its left and top
// edges and dark on its right and bottom ones, the bevel fainter the deeper
// the tile.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/planes/image_plane.h"
#include "painters1/common/piece_mosaic.h"

namespace canvora::painters1 {

// One rectangle: level 0 once split; x0, y0 inclusive, x1, y1 exclusive
// (rows count stored rows, row 0 at the bottom).
struct TileRect {
    int level = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Records a store of rowBytes x height bytes holds in 20-byte records, less one.
std::int64_t TileCapacity(int rowBytes, int height);

// How often both sides halve while both are above 2 (at most 16), held to 5 .. 15.
int TileLevels(int width, int height);

// The bevel's width in pixels by the canvas diagonal and the output's
// resolution, 1 .. 10.
int BevelWidth(int width, int height, int dpi);

// The tiles of a subdivision, split level by level in store order; a split
// needs room for all four quadrants, else the subdivision ends there (no
// part of the canvas is left without a tile).
class TileSubdivision {
public:
    explicit TileSubdivision(std::int64_t capacity) : capacity_(capacity) {}

    // One tile of the whole canvas at level 1. False when the store holds none.
    bool Start(int width, int height);
    // Splits every tile of level with both sides above 1 that split says
    // so, into the quadrants bottom left, bottom right, top left, top right.
    // False when the store ran full.
    template <typename Split>
    bool Subdivide(int level, Split split) {
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const TileRect r = records_[i];
            if (r.level > level) return true;
            if (r.level != level || r.x1 - r.x0 <= 1 || r.y1 - r.y0 <= 1 || !split(r)) continue;
            if (std::int64_t(records_.size()) + 4 > capacity_) return false;
            const int mx = (r.x0 + r.x1) / 2, my = (r.y0 + r.y1) / 2;
            records_[i].level = 0;
            records_.push_back({level + 1, r.x0, r.y0, mx, my});
            records_.push_back({level + 1, mx, r.y0, r.x1, my});
            records_.push_back({level + 1, r.x0, my, mx, r.y1});
            records_.push_back({level + 1, mx, my, r.x1, r.y1});
        }
        return true;
    }

    std::span<const TileRect> Tiles() const { return records_; }

private:
    std::vector<TileRect> records_;
    std::int64_t capacity_;
};

struct BevelRule {
    int width = 1;     // W, pixels
    int strength = 0;  // S: the lightness step of a level-1 bevel
};

// Paints r: the light colour on the band x < x0 + W or y >= y1 - W, the
// dark one on the band x >= x1 - W or y < y0 + W, the main colour elsewhere
// and where both bands meet; every pixel's focus becomes focusLevel. keep
// leaves the colours as they are.
void PaintTile(const TileRect& r, const engine::ImagePlane& canvas, const engine::ImagePlane& focus, int width,
               const std::uint8_t (&main)[3], const std::uint8_t (&light)[3], const std::uint8_t (&dark)[3],
               int focusLevel, bool keep);

// Subdivides and fills canvas and focus (the canvas size).
void DivideIntoTiles(const engine::ImagePlane& canvas, const engine::ImagePlane& focus, const PieceRule& rule,
                     const BevelRule& bevel);

}  // namespace canvora::painters1
