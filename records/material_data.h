// The material record base returns for a selection. base owns it; every
// loader in the process sees the same record, overwritten by the next selection.
#pragma once

#include <cstdint>

struct MaterialData {
    int tileSize;        // edge of the square tile in pixels; 0 = no texture
    int red;             // ground colour (also PaintMaterial's multipliers)
    int green;
    int blue;
    int lowLevel;        // height level of the deepest parts of the surface
    int midLevel;        // height level of the middle of the surface
    int highLevel;       // height level of the highest parts
    int lengthPercent;   // stroke length scale of the blot painters
    int noiseFalloff;    // octave falloff of the displacement noise, hundredths
    int noiseShift;      // right shift applied to the displacement
    int bevelPercent;    // bevel band width, percent of the longer image side
    const std::uint8_t* tilePixels;  // tileSize x tileSize heights, row 0 first
    int reserved;
};
