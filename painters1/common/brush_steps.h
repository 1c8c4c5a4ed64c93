// The stroke passes of the knife and string painters on the brush engine:
// the profile painters' passes "Brush<k>" and their closing "Brush Back"
// (Simmo and Harlix six knives, Brisa four threads), and Ornaly's built-in
// knife passes, the seventh its closing pass. Each pass scatters its brush
// bitmap (a resource of the module) once per palette colour of the labels
// the Ground step left; the closing pass blends the work image back toward
// the canvas near edges and writes it there.
//
// A profile pass whose bitmap cannot be loaded ends the run (with a debug
// line naming it); an Ornaly pass then only paints nothing.
#pragma once

#include <array>
#include <span>

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"
#include "engine1/expert_base1.h"

namespace canvora::painters1 {

// Section "Brush<k>" at the Touch slider.
struct BrushPassKeys {
    double scale = 0, wight = 0, prob = 0, stepX = 0, stepY = 0, randX = 0, randY = 0, texPow = 0, waveAmp = 0,
           waveFrq = 0;
    int enableOver = 0, noiseF = 0, minF = 0, maxF = 0;
    engine::CurveTable minVariance, maxVariance;
};
// Section "Brush<k>" at the Color slider: the colour jitter.
struct BrushColourKeys {
    int randRGB = 0, randH = 0, randC = 0, randLU = 0, randLD = 0;
};
// Section "Brush Back" at the Touch slider; correction is "Rgb" for Harlix.
struct BrushBackKeys {
    engine::CurveTable power, edge, correction, clean;
};

extern const engine::RecordKeys<BrushPassKeys> kBrushPassKeys;
extern const engine::RecordKeys<BrushColourKeys> kBrushColourKeys;
extern const engine::RecordKeys<BrushBackKeys> kBrushBackKeys;
extern const engine::RecordKeys<BrushBackKeys> kHarlixBrushBackKeys;

struct BrushRecipe {
    std::span<const char* const> bitmaps;  // pass 1 first; a pass beyond takes the last
    bool baseFactor;                       // Brisa: the Base slider scales texture and first steps
    bool cancelBeforeStrokes;              // Simmo, Harlix: the cancel word read before painting
    const engine::RecordKeys<BrushBackKeys>* back;
};
extern const BrushRecipe kSimmoBrushes, kHarlixBrushes, kBrisaBrushes;
// The knives of Ornaly's passes 0..5, largest first (also Simmo's and Harlix's).
extern const std::array<const char*, 6> kKnives;
// Brisa's threads, pass 1 first.
extern const std::array<const char*, 4> kStrings;

// The bitmap a profile pass k loads.
const char* PassBitmap(const BrushRecipe& r, int k);
// The brush scale of a profile pass on a width x height canvas: 0.2..4.
double ProfileBrushScale(int width, int height, int dpi, double scale);
// Ornaly's knife scale on a canvas of that diagonal at Touch factor k.
double OrnalyKnifeScale(int diagonal, int dpi, double k);
// Ornaly's texture power of pass p at Touch factor k, at most 1.
double OrnalyTexturePower(int pass, double k);

// Pass k of a profile painter: 1 done, 0 cancelled or brush not loaded.
int ProfileBrush(engine1::ExpertBase1& painter, int k, int target, const BrushRecipe& r);
// The closing pass of a profile painter: 1 done, 0 cancelled.
int ProfileBrushBack(engine1::ExpertBase1& painter, int target, const BrushRecipe& r);
// Ornaly's pass 0..5 (knives) or 6 and beyond (the closing pass): 1 done, 0 cancelled.
int OrnalyBrush(engine1::ExpertBase1& painter, int pass, int target);

}  // namespace canvora::painters1
