// Wyrest's ground: flat colour regions whose surface carries the material's
// grain, turned to one of 32 directions chosen by the region's mean colour,
// so that neighbouring regions show the paper at different angles; the
// borders towards regions less in focus are darkened along one diagonal,
// like a shadow.
//
// Order of use: construct, SetShading, Layers, LabelStats, PaintRegions
// (every region through PaintRegion into the work image), DarkenEdges,
// CopyWork. The material's values, the noise field and their limits are
// GroundPainter's: without a material record, or with a tile size of 0, the
// regions are painted flat.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/color/tile_move.h"
#include "engine1/regions/ground_painter.h"

namespace canvora::painters1 {

// The grain's directions, k x 11.25 degrees: sine and cosine times 1000 as
// the painter has always rounded them.
inline constexpr std::array<int, 32> kGrainSine = {
    0,   194,  382,  555,  706,  831,  923,  980,  999,  980,  924,  832,  707,  556,  383,  196,
    1,   -193, -381, -553, -705, -830, -923, -980, -999, -981, -924, -832, -709, -557, -385, -198};
inline constexpr std::array<int, 32> kGrainCosine = {
    1000, 980,  923,  831,  707,  555,  383,  195,  0,   -194, -381, -554, -706, -830, -923, -980,
    -999, -981, -924, -832, -708, -557, -384, -197, -2,  192,  380,  553,  705,  829,  922,  980};

// The grain direction (0..31) of a region of mean colour red, green, blue.
int GrainDirection(int red, int green, int blue);

// The tile column (or row) of a pixel: (diagonal + rotated / 1000 +
// displacement) mod tile, rotated being the pixel's rotated coordinate in
// thousandths (the division truncating), the result in 0..tile-1. In 64
// bits: a rotated coordinate passes an int on canvases over two million
// pixels wide.
int GrainTileIndex(int diagonal, std::int64_t rotated, std::int64_t displacement, int tile);

class ShadedGroundPainter : public engine1::GroundPainter {
public:
    // The ground of context's canvas (GroundPainter's part first, its
    // material and noise field); the diagonal is the context's.
    explicit ShadedGroundPainter(engine1::PaintContext1& context);
    ~ShadedGroundPainter() override;

    // How a texel moves lightness and chroma: m = (texel - middle level) x
    // weight; above 0 by the bright gains x m / 256, otherwise by the dark
    // gains x m / -256. Defaults 256, 2, 0, -4, 4.
    void SetShading(int weight, int brightLightness, int brightChroma, int darkLightness, int darkChroma);

    // Every pixel that finds, within length steps towards (+1, -1) (storage
    // rows), a pixel of another label of lower mean focus (LabelStats) gets
    // lightness and chroma added in the work image, each held to 0..255. No
    // change (both 0) leaves the pixels as they are.
    void DarkenEdges(int length, int lightness, int chroma);

    // The work image's pixels onto the canvas.
    void CopyWork();

protected:
    // The region just filled, into the work image: its mean colour moved by
    // the texel under each pixel of the turned, noise-displaced tile.
    void PaintRegion() override;

private:
    int diagonal_ = 0;
    int weight_ = 256;
    engine::MaterialShift shading_{2, 0, -4, 4};
    std::vector<int> noiseSpan_;
};

}  // namespace canvora::painters1
