// The twenty built-in materials: names, descriptions and the parameter row
// each selection turns into a MaterialData record.
#pragma once

namespace canvora::base {

struct MaterialRow {
    const char* name;
    const char* description;
    int midLevel;
    int red;
    int green;
    int granularity;   // tile edges are multiples of this many pixels
    int blue;
    int scalePercent;  // tile edge relative to the output; below 1 = no texture
    int lengthPercent;
    const char* bitmap;  // height-map resource ("BITMAP"); "Non" has none
    int noiseFalloff;  // hundredths
    int highLevel;
    int noiseShift;    // bits
    int lowLevel;
    int bevelPercent;
};

inline constexpr int kMaterialCount = 20;

const MaterialRow& MaterialAt(int index);  // index clamped to the table

}  // namespace canvora::base
