// Bevelled stone tiles from a quadtree (Mirthe's Detail). The canvas starts
// as four quadrants; a rectangle splits into four while the focus asks for a
// deeper level there or its colours vary too much, and each rectangle left
// is painted as a flat tile, light on its left and top edges, dark on its
// right and bottom ones, carrying the material's grain turned by its level.
// Deep rectangles that still vary keep the picture's own pixels.
//
// The records live in a typed store whose capacity is that of canvas B's
// pixel memory in 20-byte records (row bytes x height / 20 - 1): the
// subdivision stops where that store fills, and the picture depends on it.
// Rows count stored rows, row 0 at the bottom of the picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine2/paint_context.h"
#include "engine2/passes/pass_support.h"

namespace canvora::engine {
class ColorDistance;
}  // namespace canvora::engine

namespace canvora::engine2 {

class TileTexture;

// One rectangle: level 0 once split (not painted); x0, y0 inclusive, x1, y1 exclusive.
struct QuadRecord {
    int level;
    int x0, y0, x1, y1;
};

struct QuadTileParams {
    int variance = 0;    // colour allowance, scaled by the variance curve
    int bevelWidth = 0;  // pixels at levels 1..3, halved per level below
    int edge = 0;        // bevel contrast
    int randL = 0;       // random lightness of a tile, out of focus
    int randC = 0;       // random chroma of a tile, out of focus
    int strength = 0;    // material strength at level 1, 0..256
    LevelTable varianceCurve{};  // allowance by focus
    LevelTable divideCurve{};    // target depth by focus
};

// Halvings of the canvas while both sides are above 3 (at most 16), held to 5..15.
int QuadDepth(int width, int height);
// The records canvas B's pixel memory holds: row bytes x height / 20 - 1, at least 0.
std::size_t QuadCapacity(const Image& canvasB);

// What TestSplit says of a rectangle.
enum class QuadSplit { Keep = 0, Varies = 1, Focus = 2 };

class QuadTiles {
public:
    // Paints canvas A and the focus plane of context (canvas size); reads
    // the analysis image and focus map at their own size (the canvas and
    // the focus plane where a rectangle maps to less than 2 analysis pixels).
    QuadTiles(PaintContext* context, const Image* analysis, const Image* focusMap, engine::ColorDistance* distance,
              const QuadTileParams& params, std::size_t capacity);

    int Depth() const { return depth_; }
    int MinBorderLevel() const { return minBorderLevel_; }
    const std::vector<QuadRecord>& Records() const { return records_; }

    // Empties the store and appends the four quadrants at level 1.
    void Start();
    // Splits the rectangles of level a that ask for it; 1 when one split,
    // 0 when none did, the store filled or the cancel word is set.
    int Subdivide(int a);
    // Whether a rectangle should split (focus test: also by the Divide curve).
    QuadSplit TestSplit(const QuadRecord& r, bool focusTest) const;
    // 1 when no unsplit coarser tile covers a whole side of the rectangle
    // (always from level 9 on).
    int TestNeighbour(int a, const QuadRecord& r) const;
    // Paints record i as a tile; levelsReached is the deepest level made.
    void PaintDabs(std::size_t i, int levelsReached, const TileTexture& texture);

private:
    bool Append(int level, int x0, int y0, int x1, int y1);
    // The unsplit record whose rectangle holds pixel (x, y), or null.
    const QuadRecord* LeafAt(int x, int y) const;

    PaintContext* context_;
    const Image* analysis_;
    const Image* focusMap_;
    engine::ColorDistance* distance_;
    QuadTileParams params_;
    std::size_t capacity_;
    int width_, height_;
    int depth_, minBorderLevel_;
    std::vector<QuadRecord> records_;
    std::vector<int> firstChild_;  // per record: index of its first child, -1 while unsplit
    std::vector<int> square_;      // d x d / 100
};

}  // namespace canvora::engine2
