// The colour correction of a run: the painter's colour map (engine/color/color_map.h) and
// the Color phase's settings made into lookup tables and applied to every
// pixel of the front canvas. It equalises lightness and chroma toward the
// map's target histograms, replaces each colour by the map's colour for its
// hue, lightness and chroma (interpolated), gives greyish pixels a hue from
// the picture's dominant colours, and optionally adjusts by focus, shifts
// hues, forces black and white and tints toward a ground colour. The region
// mask recolours its region means through the same tables (Recolor).
//
// Order of use: LoadMap, the setters, Build, then Apply or Recolor.
// Colours are in the HCM model (hue 0..251, chroma max - min, mid lightness
// (max + min + 1) >> 1); focus values f are those of the context's focus
// plane (0 background .. 255 subject). Arithmetic is integer, divisions
// truncating toward zero unless a shift is named.
//
// The corrector owns copies of every curve table it is given, so the tables
// may live on the caller's stack. It always holds a defined map: the neutral
// one until a map is loaded, and again after a load that fails.
#pragma once

#include <array>
#include <cstdint>

#include "engine/color/color_map.h"
#include "engine/color/map_color_table.h"
#include "platform/resource_table.h"

namespace canvora::engine2 {

class Abstract;
struct PaintContext;
using engine::ColorMap;
using engine::MapColor;

class ColorCorrector {
public:
    using Curve = std::array<std::uint8_t, 256>;

    // Works on the context's front canvas and focus plane and reads the
    // context's Abstract (dominant hues, histograms) when Build and Apply run.
    explicit ColorCorrector(PaintContext* context);

    // Copies the resource ("CMP", name) found through lookup. A missing
    // resource, or one shorter than a map, puts the neutral map in use, says
    // so in the "Debug" box and returns 0; 1 when loaded.
    int LoadMap(platform::ResourceLookup lookup, const char* name);
    // The map itself (a test's or a tool's own).
    void SetMap(const ColorMap& map) { map_ = map; }
    const ColorMap& Map() const { return map_; }

    // Greyish pixels: how they take a hue (1 dominant, 2 background's
    // dominant, 3 subject's dominant, 4 subject's where f >= 200 else
    // background's, 5 from the lightness; any other keeps the pixel's own)
    // and the range of the channel mean within which they count as greyish.
    void SetLowColorMode(int mode, int meanLow, int meanHigh);
    // After building the colour table, its HLS saturation goes through croma
    // and its lightness through light.
    void SetLightCroma(const Curve& croma, const Curve& light);
    // Pixels whose corrected chroma is below chroma, with f in
    // focusLow..focusHigh, become white (lightness >= threshold) or black.
    void SetBlackWhite(int chroma, int threshold, int focusLow, int focusHigh);
    // Tint toward a ground colour by GroundF[f] + 1 - GroundD[edge distance].
    void SetGround(int red, int green, int blue, const Curve& groundF, const Curve& groundD);
    // The same with the background's dominant colour at HLS saturation
    // chroma and lightness lightness as the ground colour.
    void SetGroundFromHue(int chroma, int lightness, const Curve& groundF, const Curve& groundD);
    // Hue moved by ShiftHue[f] - 128.
    void SetShiftHue(const Curve& shiftHue);
    // Mid lightness and chroma between the L (low) and H (high) curves by HiLow[f].
    void SetFocusTables(const Curve& lightH, const Curve& cromaH, const Curve& lightL, const Curve& cromaL,
                        const Curve& hiLow);

    // Builds the lightness, chroma and colour tables; histLight and histCroma
    // are added to the map's shifts (the sum kept in 0..8).
    void Build(double histLight, double histCroma);
    // Corrects the front canvas in place; 1 when done, 0 when cancelled (the
    // rows done so far stay corrected). Reads the cancel word after each row.
    // Without a context or a valid 24-bit front canvas nothing is corrected
    // and it returns -2 (bad parameters), a failure the caller raises.
    int Apply();
    // One colour through the tables, without focus, hue shift, black-white
    // or ground (low-colour mode 4 keeps the colour's own hue).
    void Recolor(int* red, int* green, int* blue) const;

    const Curve& LightnessTable() const { return lightnessTable_; }
    const Curve& ChromaTable() const { return chromaTable_; }
    // Colour of the built colour table at hue 0..251, lightness level 0..4, chroma level 0..2.
    MapColor TableColor(int hue, int level, int chroma) const { return colorTable_.At(hue, level, chroma); }

private:
    struct Hcm {
        int hue, chroma, mid;
    };
    // What the greyish and dark/light hue rules read, fixed for a pass over
    // the canvas: the map's limits, the low-colour mode and the summary's hues.
    struct HueRules {
        int lowChroma, meanLow, meanHigh, mode, darkLimit, lightLimit;
        int dominant, background, subject;
    };
    HueRules CurrentHueRules() const;
    // Steps 1 and 2 of a pixel: its HCM colour with the greyish and
    // dark/light hue rules; focus is used by mode 4 only (-1: none).
    static Hcm ChooseHue(const HueRules& rules, int red, int green, int blue, int focus);
    void BuildShiftTable(Curve* table, int shiftWord, double shift, const std::int32_t* histogram,
                         const std::array<std::uint8_t, 256>& target) const;
    void BuildColorTable();
    int SummaryHue(int word) const;

    PaintContext* context_;
    ColorMap map_;
    Curve lightnessTable_{};
    Curve chromaTable_{};
    engine::MapColorTable colorTable_;

    int lowColorMode_ = 1;
    int meanLow_ = 50;
    int meanHigh_ = 256;
    bool afterCorrect_ = false;
    Curve croma_{}, light_{};
    int blackWhiteChroma_ = 0;
    int blackWhiteThreshold_ = 0;
    int focusLow_ = 0;
    int focusHigh_ = 255;
    bool ground_ = false;
    int groundRed_ = 0, groundGreen_ = 0, groundBlue_ = 0;
    Curve groundF_{}, groundD_{};
    bool shiftHue_ = false;
    Curve shiftHueTable_{};
    bool focusTables_ = false;
    Curve lightH_{}, cromaH_{}, lightL_{}, cromaL_{}, hiLow_{};
};

}  // namespace canvora::engine2
