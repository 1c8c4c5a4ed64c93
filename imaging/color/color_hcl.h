// Integer hue-chroma-lightness colours: the model in which painters shift and
// gradate colours.
//
// Hue runs 0..251 in six sectors of 42 steps (0 red, 42 yellow, 84 green,
// 126 cyan, 168 blue, 210 magenta); chroma is max - min of R, G, B; lightness
// is (77R + 151G + 28B) >> 8. Every division truncates toward zero.
#pragma once

namespace canvora::imaging {

// The record shared by every colour model of the engine (same hue scale).
struct ColorHcl {
    int red;
    int green;
    int blue;
    int hue;
    int chroma;
    int lightness;
};

// The hue RgbToHcl gives red, green, blue (0..255); inline for the passes
// that weigh every pixel of a canvas by its hue.
inline int HclHue(int r, int g, int b) {
    const int high = r > g ? (r > b ? r : b) : (g > b ? g : b);
    const int low = r < g ? (r < b ? r : b) : (g < b ? g : b);
    const int chroma = high - low;
    int hue;
    if (chroma == 0) {
        hue = (((77 * r + 151 * g + 28 * b) >> 9) + 168) % 252;
    } else if (r == high) {
        hue = (g - b) * 42 / chroma;
    } else if (g == high) {
        hue = (b - r) * 42 / chroma + 84;
    } else {
        hue = (r - g) * 42 / chroma + 168;
    }
    return hue < 0 ? hue + 252 : hue;
}

// Reads red, green, blue (0..255) and writes hue, chroma and lightness.
// A grey (chroma 0) gets hue (lightness / 2 + 168) mod 252; on a tie for the
// largest channel red wins, then green. A null record is ignored.
void RgbToHcl(ColorHcl* c);

// Reads hue, chroma and lightness and writes red, green, blue so that the
// lightness is kept. Returns 1 when no channel had to be clamped to 0..255,
// 0 when one was (or for a null record). A hue outside 0..251 gives black
// and 1. Not an exact inverse of RgbToHcl: over all 24-bit colours the
// truncations move a channel by up to 7 steps and lower the lightness by up
// to 1 (2 when a channel is clamped), never raise it.
int HclToRgb(ColorHcl* c);

}  // namespace canvora::imaging
