// The material's height tile laid over a canvas turned by an angle and warped
// by two noise fields: the grain the region and tile painters give their flat
// colours (Beskow's triangles, Mirthe's tiles, Wyrest's regions). Unlike the
// material pass, which lays the tile upright, each shape turns it its own
// way, so neighbouring shapes read as separate pieces.
//
// Pixel (x, y) of the canvas reads the tile at (TurnedTileIndex)
//   column = (D + (c x - s y) / 1000 + ((t x noise1(x, y)) >> shift)) mod t
//   row    = (D + (c y + s x) / 1000 + ((t x noise2(x, y)) >> shift)) mod t
// with D the canvas diagonal, t the tile size, shift the material's noise
// shift and (s, c) the turn's sine and cosine x 1000.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/color/tile_move.h"
#include "engine/raster/tile_turn.h"
#include "engine2/paint_context.h"
#include "engine2/passes/material_pass.h"

namespace canvora::engine {
class NoiseField;
}  // namespace canvora::engine

namespace canvora::engine2 {

using engine::MoveHcl;
using engine::MoveHcm;
using engine::MoveOf;
using engine::TileMove;
using engine::TileTurn;
using engine::TurnOf32;
using engine::TurnOf8;

// The grain the region and tile painters give their shapes: a little
// lighter on the ridges, darker and more saturated in the hollows.
inline constexpr MaterialShift kShapeGrain{2, 0, -4, 4};

class TileTexture {
public:
    // The tile of the context's material record (none without a record, a
    // tile size or tile pixels), two noise fields seeded seed1 and seed2 with
    // the record's falloff x 0.01 and amplitude 255, made for the canvas
    // size, and the canvas diagonal. Raises -1 when memory cannot be had.
    TileTexture(const PaintContext& context, std::uint32_t seed1, std::uint32_t seed2);
    ~TileTexture();
    TileTexture(const TileTexture&) = delete;
    TileTexture& operator=(const TileTexture&) = delete;

    bool HasTile() const { return tileSize_ > 0; }
    int TileSize() const { return tileSize_; }

    // The tile's height above its middle level under pixel (x, y) turned by
    // turn (0 without a tile).
    int Height(int x, int y, TileTurn turn) const;
    // Height at (x0, y) .. (x0 + count - 1, y) into out, sampling the noise
    // once per pixel: what a shape's row needs. Keeps the noise of the span
    // in the object: one thread at a time.
    void Heights(int y, int x0, int count, TileTurn turn, int* out) const;

private:
    const std::uint8_t* tile_ = nullptr;  // tileSize_ x tileSize_ heights, row 0 first
    int tileSize_ = 0;
    int midLevel_ = 0;
    int noiseShift_ = 0;
    int diagonal_ = 0;
    std::unique_ptr<engine::NoiseField> noise1_;
    std::unique_ptr<engine::NoiseField> noise2_;
    mutable std::vector<int> noise1Row_, noise2Row_;
};

}  // namespace canvora::engine2
