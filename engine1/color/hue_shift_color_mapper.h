// The colour mapper of the painters' own colour steps: the plain mapping
// with extras steered per pixel by an 8-bit weight plane (the focus or the
// label plane): a hue shift by weight, pale pixels posterised to black or
// white, the table colours bent through saturation and lightness curves, and
// a pull toward a ground colour. With none of them set it paints what
// ColorMapper paints. The setters copy their tables, so a step may hand
// over tables of its own stack; a null table turns its setting off.
#pragma once

#include <array>
#include <cstdint>

#include "engine1/color/color_mapper.h"

namespace canvora::engine1 {

class HueShiftColorMapper : public ColorMapper {
public:
    // ColorMapper::Init, then the weight plane: 8 bits at the source's size,
    // else 0 and not valid.
    int Init(Image* source, Image* target, Image* weights, double lightOffset, double chromaOffset);

    // Hue index moves by table[weight] - 128, round the hue circle.
    void SetHueShift(const std::uint8_t* table);
    // Pixels of chroma below chromaLimit whose weight lies in low..high
    // become white from lightness threshold on, black below it.
    void SetLimits(int chromaLimit, int threshold, int low, int high);
    // Every result moves toward the colour by (table[weight] + 1) / 256.
    void SetGround(int red, int green, int blue, const std::uint8_t* table);
    // The table colours pass through the HLS model with these curves (either may be null).
    void SetLightCroma(const std::uint8_t* saturation, const std::uint8_t* lightness);

    int Apply() override;

private:
    // Copies table into *copy; false (setting off) for a null table.
    static bool Keep(const std::uint8_t* table, Table* copy);

    Image* weights_ = nullptr;
    bool saturationOn_ = false, lightnessOn_ = false;
    Table saturation_{}, lightness_{};
    int chromaLimit_ = 0, threshold_ = 0, weightLow_ = 0, weightHigh_ = 255;
    bool groundOn_ = false;
    int ground_[3] = {0, 0, 0};  // B, G, R
    Table groundTable_{};
    bool hueShiftOn_ = false;
    Table hueShift_{};
};

}  // namespace canvora::engine1
