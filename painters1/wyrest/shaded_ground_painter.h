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

#include <cstdint>
#include <vector>

#include "engine/color/tile_move.h"
#include "engine1/regions/ground_painter.h"

namespace canvora::painters1 {

// The grain direction (0..31, a turn of TurnOf32) of a region of mean
// colour red, green, blue.
int GrainDirection(int red, int green, int blue);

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
