// The region painter of the painters' ground steps: it keeps the material's
// texture values and the noise field of textured grounds, and adds the
// relief pass that lights and shades the borders between regions of
// different focus.
#pragma once

#include <cstdint>

#include "engine/random/noise_field.h"
#include "engine1/regions/region_painter.h"

namespace canvora::engine1 {

class GroundPainter : public RegionPainter {
public:
    // The material's values are copied from the context's record: without a
    // record, or with a tile size but no pixels, the tile size is 0 (no
    // texture). The noise shift is a shift count, held to 0..31; the levels
    // to 0..255, and the two level spans are at least 1 (painters divide by
    // them). Both noise fields come from the run's ImageID and are equal,
    // so one field is made and serves as both.
    explicit GroundPainter(PaintContext1& context);
    ~GroundPainter() override;

    // The relief pass on the canvas (after PaintRegions): every pixel of a
    // label other than 255 and the background looks up to
    // length x lengthByFocus[f] / 256 + 1 steps along each diagonal for
    // another label of lower mean focus; towards (-1, +1) it is lightened,
    // towards (+1, -1) darkened, by wightByFocus[f] x power[i] / 256 x
    // wightByColor[d] / 256 (i the step position scaled to 0..255, d the mean
    // colour difference of the two labels). All four tables hold 256 bytes.
    // 1, or 0 when not valid or a table is missing.
    int Emboss(int length, const std::uint8_t* powerByLength, const std::uint8_t* lengthByFocus,
               const std::uint8_t* wightByColor, const std::uint8_t* wightByFocus);

    const std::uint8_t* TilePixels() const { return tilePixels_; }
    int TileSize() const { return tileSize_; }
    int LowLevel() const { return lowLevel_; }
    int MidLevel() const { return midLevel_; }
    int HighLevel() const { return highLevel_; }
    int HighSpan() const { return highSpan_; }
    int LowSpan() const { return lowSpan_; }
    int PaperRed() const { return paperRed_; }
    int PaperGreen() const { return paperGreen_; }
    int PaperBlue() const { return paperBlue_; }
    int NoiseFalloff() const { return noiseFalloff_; }
    int NoiseShift() const { return noiseShift_; }
    const engine::NoiseField& Noise1() const { return noise_; }
    const engine::NoiseField& Noise2() const { return noise_; }

protected:
    // A label run this long or longer is walked rather than counted.
    static constexpr int kLongRun = 255;
    // Steps towards (dx, dy) until another label; the step count when that
    // label is less in focus than label (with its colour difference), else 0.
    // Steps leaving the canvas end the search.
    int LessFocusedStep(int x, int y, int dx, int dy, int reach, int label, int& difference) const;
    // The same for a step t that leaves label's run: t when the pixel there
    // (inside the canvas) holds a less focused label, else 0.
    int LessFocusedAt(int x, int y, int dx, int dy, int t, int label, int& difference) const;
    // How many steps each pixel of row y runs on in its own label towards
    // (+1, -1), held at kLongRun, from the runs of row y - 1 (before;
    // not read for row 0), into runs (width_ each).
    void RunsTowardsBefore(int y, const std::uint8_t* before, std::uint8_t* runs) const;
    // The step out of a run of `run` pixels (held at kLongRun: walked).
    int StepOutOfRun(int x, int y, int dx, int dy, int run, int reach, int label, int& difference) const;

private:
    const MaterialData* material_ = nullptr;
    const std::uint8_t* tilePixels_ = nullptr;
    int tileSize_ = 0;
    int lowLevel_ = 0, midLevel_ = 0, highLevel_ = 0;
    int highSpan_ = 1;  // high - mid + 1
    int lowSpan_ = 1;   // mid - low + 1
    int paperRed_ = 0, paperGreen_ = 0, paperBlue_ = 0;
    int noiseFalloff_ = 0;  // hundredths
    int noiseShift_ = 0;
    engine::NoiseField noise_;
};

}  // namespace canvora::engine1
