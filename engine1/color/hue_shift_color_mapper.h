// The colour mapper of the painters' own colour steps: the plain mapping
// with extras steered per pixel by an 8-bit weight plane (the focus or the
// label plane): a hue shift by weight, pale pixels posterised to black or
// white, the table colours bent through saturation and lightness curves, and
// a pull toward a ground colour. With none of them set it paints what
// ColorMapper paints. Tables are kept by pointer and must outlive Run.
#pragma once

#include <cstdint>

#include "engine1/color/color_mapper.h"

namespace canvora::engine1 {

class HueShiftColorMapper : public ColorMapper {
public:
    // ColorMapper::Init, then the weight plane: 8 bits at the source's size,
    // else 0 and not valid.
    int Init(Image* source, Image* target, Image* weights, double lightOffset, double chromaOffset);

    // Hue index moves by table[weight] - 128, round the hue circle.
    void SetHueShift(const std::uint8_t* table) { hueShift_ = table; }
    // Pixels of chroma below chromaLimit whose weight lies in low..high
    // become white from lightness threshold on, black below it.
    void SetLimits(int chromaLimit, int threshold, int low, int high);
    // Every result moves toward the colour by (table[weight] + 1) / 256.
    void SetGround(int red, int green, int blue, const std::uint8_t* table);
    // The table colours pass through the HLS model with these curves (either may be null).
    void SetLightCroma(const std::uint8_t* saturation, const std::uint8_t* lightness);

    int Apply() override;

private:
    Image* weights_ = nullptr;
    const std::uint8_t* saturation_ = nullptr;
    const std::uint8_t* lightness_ = nullptr;
    int chromaLimit_ = 0, threshold_ = 0, weightLow_ = 0, weightHigh_ = 255;
    bool groundOn_ = false;
    int ground_[3] = {0, 0, 0};  // B, G, R
    const std::uint8_t* groundTable_ = nullptr;
    const std::uint8_t* hueShift_ = nullptr;
};

}  // namespace canvora::engine1
