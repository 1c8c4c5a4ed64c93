/*
 * Recolours pixels in two stages: the setters store curves and limits, Build turns the map and the
 * picture's histograms into lookup tables, and Apply or Recolor sends colours through them. A
 * pixel first gets its hue from ChooseHue, then its lightness and chroma are equalised, and the
 * three together index the colour table. The light and croma curves take effect only when that
 * table is rebuilt, whereas the hue rules, focus, black-white and ground settings are read
 * directly during a pass.
 */
#include "engine2/color/color_corrector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "engine/color/color_models.h"
#include "engine2/analysis/abstract.h"
#include "engine2/paint_context.h"
#include "imaging/image.h"
#include "imaging/image_access.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

namespace canvora::engine2 {
namespace {

constexpr int kHues = 252;

// Places the lightness on the hue circle from 168 upward and wraps by 252: mid 0 gives 168, mid
// 166 gives 251, mid 168 gives 0 and mid 255 gives 43.
int HueFromLightness(int mid) {
    const int half = mid / 2;
    return half + 168 <= 251 ? half + 168 : half - 84;
}

int ClampByte(int v) { return std::clamp(v, 0, 255); }

// How far a column (row) lies from the centre toward the edge, as
// (|x - w/2| / (w/2))^4 in doubles: the fourth powers overflow 32 bits from
// a width of 432 when taken in integers.
std::vector<double> EdgeWeights(int n) {
    // The integer division matches the centre used in the loop, so index 0 weighs exactly 1 from n
    // = 2 on. For n = 4 the weights are 1, 1/16, 0 and 1/16. The floor of 1.0 below avoids
    // dividing by zero when n is 0 or 1.
    const double half = n / 2;
    const double scale = std::max(1.0, half * half * half * half);
    std::vector<double> weights(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const double d = std::abs(i - n / 2);
        weights[static_cast<std::size_t>(i)] = d * d * d * d / scale;
    }
    return weights;
}

}  // namespace

// Identity tables and a colour table of the neutral map make Recolor and Apply usable even before
// Build.
ColorCorrector::ColorCorrector(PaintContext* context) : context_(context), map_(engine::NeutralColorMap()) {
    std::iota(lightnessTable_.begin(), lightnessTable_.end(), 0);
    std::iota(chromaTable_.begin(), chromaTable_.end(), 0);
    BuildColorTable();
}

// Replaces only the map; the three tables keep their old contents until Build runs.
int ColorCorrector::LoadMap(platform::ResourceLookup lookup, const char* name) {
    const std::span<const unsigned char> bytes = platform::FindResourceWith(lookup, "CMP", name);
    if (engine::ReadColorMap(bytes, &map_)) return 1;
    // A map short of its hues would leave the corrector reading undefined
    // colours: paint with the neutral map instead, and say why.
    map_ = engine::NeutralColorMap();
    if (!bytes.data())
        support::DebugMessage("ColorMap %s missing: the neutral colour map is used", name ? name : "(null)");
    else
        support::DebugMessage("ColorMap %s holds %zu bytes of %d: the neutral colour map is used", name,
                              bytes.size(), ColorMap::kBytes);
    return 0;
}

void ColorCorrector::SetLowColorMode(int mode, int meanLow, int meanHigh) {
    lowColorMode_ = mode;
    meanLow_ = meanLow;
    meanHigh_ = meanHigh;
}

// The curves are only stored here; BuildColorTable works them into the colour table, so a call
// after Build has no effect until the next Build.
void ColorCorrector::SetLightCroma(const Curve& croma, const Curve& light) {
    croma_ = croma;
    light_ = light;
    afterCorrect_ = true;
}

// Until this is called the chroma limit is 0, which no table value is below, so the black-white
// step stays off.
void ColorCorrector::SetBlackWhite(int chroma, int threshold, int focusLow, int focusHigh) {
    blackWhiteChroma_ = chroma;
    blackWhiteThreshold_ = threshold;
    focusLow_ = focusLow;
    focusHigh_ = focusHigh;
}

// Clamping the ground colour to bytes lets Apply blend toward it without leaving the byte range.
void ColorCorrector::SetGround(int red, int green, int blue, const Curve& groundF, const Curve& groundD) {
    groundRed_ = ClampByte(red);
    groundGreen_ = ClampByte(green);
    groundBlue_ = ClampByte(blue);
    groundF_ = groundF;
    groundD_ = groundD;
    ground_ = true;
}

// Unlike the other setters this reads the analysis summary at once, so the summary must be filled
// before the call. Without an Abstract it starts from black.
void ColorCorrector::SetGroundFromHue(int chroma, int lightness, const Curve& groundF, const Curve& groundD) {
    engine::ColorHcl c{0, 0, 0, 0, 0, 0};
    if (const Abstract* a = context_ ? context_->abstract : nullptr) {
        // The summary may come from the host's cache: keep its words to bytes.
        const auto& s = a->Summary();
        c.red = ClampByte(s[summary::kBackgroundDominant]);
        c.green = ClampByte(s[summary::kBackgroundDominant + 1]);
        c.blue = ClampByte(s[summary::kBackgroundDominant + 2]);
    }
    engine::RgbToHls(&c);
    c.chroma = ClampByte(chroma);
    c.lightness = ClampByte(lightness);
    engine::HlsToRgb(&c);
    SetGround(c.red, c.green, c.blue, groundF, groundD);
}

void ColorCorrector::SetShiftHue(const Curve& shiftHue) {
    shiftHueTable_ = shiftHue;
    shiftHue_ = true;
}

void ColorCorrector::SetFocusTables(const Curve& lightH, const Curve& cromaH, const Curve& lightL,
                                    const Curve& cromaL, const Curve& hiLow) {
    lightH_ = lightH;
    cromaH_ = cromaH;
    lightL_ = lightL;
    cromaL_ = cromaL;
    hiLow_ = hiLow;
    focusTables_ = true;
}

// The last argument shrinks as the shift grows: a shift of 0 gives 256, 3 gives 32 and 8 gives 1.
// A map shift of 3 with an added -0.5 makes s = 2.5 and the argument 45.
void ColorCorrector::BuildShiftTable(Curve* table, int shiftWord, double shift, const std::int32_t* histogram,
                                     const std::array<std::uint8_t, 256>& target) const {
    double s = shiftWord + shift;
    s = s >= 0 ? std::min(s, 8.0) : 0.0;  // also a NaN
    *table = engine::HistogramShiftTable(histogram, target.data(), s, static_cast<int>(256.0 / std::pow(2.0, s)));
}

void ColorCorrector::BuildColorTable() {
    colorTable_.Build(map_, afterCorrect_ ? croma_.data() : nullptr, afterCorrect_ ? light_.data() : nullptr);
}

// Without an Abstract the histograms are passed as null. The colour table is rebuilt last, picking
// up the current map and curves.
void ColorCorrector::Build(double histLight, double histCroma) {
    const Abstract* a = context_ ? context_->abstract : nullptr;
    const std::int32_t* words = a ? a->Summary().data() : nullptr;
    BuildShiftTable(&lightnessTable_, map_.lightnessShift, histLight,
                    words ? words + summary::kLightnessHistogram : nullptr, map_.lightnessTarget);
    BuildShiftTable(&chromaTable_, map_.chromaShift, histCroma, words ? words + summary::kChromaHistogram : nullptr,
                    map_.chromaTarget);
    BuildColorTable();
}

// Brings any word onto the circle: 260 becomes 8, and -5, whose remainder stays negative in C++,
// becomes 247.
int ColorCorrector::SummaryHue(int word) const {
    const Abstract* a = context_ ? context_->abstract : nullptr;
    if (!a) return 0;
    // A hue from the host's cache is not trusted to lie on the circle.
    const int h = a->Summary()[static_cast<std::size_t>(word)] % kHues;
    return h < 0 ? h + kHues : h;
}

ColorCorrector::HueRules ColorCorrector::CurrentHueRules() const {
    HueRules r;
    // Clamped because ChooseHue may make it a pixel's chroma, which then indexes 256-entry tables.
    r.lowChroma = ClampByte(map_.lowChromaLimit);
    r.meanLow = meanLow_;
    r.meanHigh = meanHigh_;
    r.mode = lowColorMode_;
    r.darkLimit = map_.darkLimit;
    r.lightLimit = map_.lightLimit;
    r.dominant = SummaryHue(summary::kDominant + 3);
    r.background = SummaryHue(summary::kBackgroundDominant + 3);
    r.subject = SummaryHue(summary::kSubjectDominant + 3);
    return r;
}

// Inlined into the loop over the canvas; the HCM conversion is the model's own.
[[gnu::always_inline]] inline ColorCorrector::Hcm ColorCorrector::ChooseHue(const HueRules& rules, int red,
                                                                             int green, int blue, int focus) {
    engine::ColorHcl c{red, green, blue, 0, 0, 0};
    engine::RgbToHcm(&c);
    Hcm p{c.hue, c.chroma, c.lightness};
    const int mean = (red + green + blue) / 3;
    // The greyish test comes first, so a pixel that passes it skips the dark and light rule, even
    // in a mode that keeps its hue. Its chroma is raised to the limit whatever the mode. The range
    // applies to the channel mean, not to mid: 40, 40, 90 has mean 56 but mid 65.
    if (p.chroma < rules.lowChroma && mean >= rules.meanLow && mean <= rules.meanHigh) {
        p.chroma = rules.lowChroma;
        switch (rules.mode) {
            case 1: p.hue = rules.dominant; break;
            case 2: p.hue = rules.background; break;
            case 3: p.hue = rules.subject; break;
            case 4:
                // Recolor passes -1 here, so the colour keeps its own hue, while Apply without a
                // usable focus plane passes 0 and gets the background's.
                if (focus >= 0) p.hue = focus >= kSubjectFocus ? rules.subject : rules.background;
                break;
            case 5: p.hue = HueFromLightness(p.mid); break;
            default: break;
        }
    } else if (p.mid < rules.darkLimit || p.mid > rules.lightLimit) {
        p.hue = HueFromLightness(p.mid);
    }
    return p;
}

void ColorCorrector::Recolor(int* red, int* green, int* blue) const {
    if (!red || !green || !blue) return;
    const Hcm p = ChooseHue(CurrentHueRules(), ClampByte(*red), ClampByte(*green), ClampByte(*blue), -1);
    const MapColor c = colorTable_.Lookup(p.hue, lightnessTable_[p.mid], chromaTable_[p.chroma]);
    *red = c.red;
    *green = c.green;
    *blue = c.blue;
}

int ColorCorrector::Apply() {
    if (!context_) return support::kBadParameters;
    Image* canvas = context_->Front();
    if (!canvas || !canvas->valid || canvas->bitsPerPixel != 24) return support::kBadParameters;
    const int w = canvas->width, h = canvas->height;
    // The focus plane is read only where it matches the canvas; elsewhere f is 0.
    Image* plane = context_->focusPlane;
    const bool withFocus = plane && plane->valid && plane->bitsPerPixel == 8 && plane->width == w &&
                           plane->height == h;
    // A row of zeros stands in for the missing plane, so the pixel loop needs no test of its own.
    const std::vector<std::uint8_t> noFocus(static_cast<std::size_t>(w), 0);
    std::vector<double> columnWeight, rowWeight;
    if (ground_) {
        // The edge distance is a sum of a column part and a row part, so two short tables replace
        // a fourth power per pixel.
        columnWeight = EdgeWeights(w);
        rowWeight = EdgeWeights(h);
    }
    const imaging::ImageAccess canvasRows(canvas);
    const imaging::ImageAccess focusRows(withFocus ? plane : nullptr);
    const HueRules rules = CurrentHueRules();
    for (int y = 0; y < h; ++y) {
        std::uint8_t* p = canvasRows.Row(y);
        const std::uint8_t* focus = withFocus ? focusRows.Row(y) : noFocus.data();
        for (int x = 0; x < w; ++x, p += 3) {
            const int f = focus[x];
            // Pixels are stored blue, green, red.
            Hcm c = ChooseHue(rules, p[2], p[1], p[0], f);
            if (focusTables_) {
                // The weight runs from 1 to 256, so hiLow 255 reaches the H curve exactly. With L
                // = 100, H = 200 and hiLow 127 the result is 150. It stays between the two curves
                // and so remains a valid table index.
                const int weight = hiLow_[f] + 1;
                c.mid = lightL_[c.mid] + (lightH_[c.mid] - lightL_[c.mid]) * weight / 256;
                c.chroma = cromaL_[c.chroma] + (cromaH_[c.chroma] - cromaL_[c.chroma]) * weight / 256;
            }
            if (shiftHue_) {
                // The shift lies in -128..127, less than a full circle, so one wrap is enough: hue
                // 240 with table value 160 becomes 272, then 20.
                c.hue += shiftHueTable_[f] - 128;
                if (c.hue < 0) c.hue += kHues;
                else if (c.hue >= kHues) c.hue -= kHues;
            }
            int lightness = lightnessTable_[c.mid];
            int chroma = chromaTable_[c.chroma];
            // Tests the equalised chroma and lightness, not the pixel's own. The result still goes
            // through the colour table, so the map decides what the two extremes look like.
            if (chroma < blackWhiteChroma_ && f >= focusLow_ && f <= focusHigh_) {
                chroma = 0;
                lightness = lightness >= blackWhiteThreshold_ ? 255 : 0;
            }
            MapColor out = colorTable_.Lookup(c.hue, lightness, chroma);
            if (ground_) {
                // The middle of the left edge has weight 1 and gives 170; the top left corner has
                // weight 2, about 341, and is capped at 255 to index groundD_.
                const double edge = (columnWeight[static_cast<std::size_t>(x)] + rowWeight[static_cast<std::size_t>(y)]) *
                                    (2.0 / 3.0) * 256.0;
                const int e = edge >= 255.0 ? 255 : static_cast<int>(edge);
                // The strength s runs from 0 to 256, where 256 replaces the colour by the ground.
                // With groundF 100 and groundD 60 it is 41, so red 200 moves toward ground red 100
                // by 16, to 184.
                const int s = std::max(0, groundF_[f] + 1 - groundD_[e]);
                out.red = static_cast<std::uint8_t>(out.red + (groundRed_ - out.red) * s / 256);
                out.green = static_cast<std::uint8_t>(out.green + (groundGreen_ - out.green) * s / 256);
                out.blue = static_cast<std::uint8_t>(out.blue + (groundBlue_ - out.blue) * s / 256);
            }
            p[0] = out.blue;
            p[1] = out.green;
            p[2] = out.red;
        }
        // Asked after the last row too, so a fully corrected canvas can still return 0.
        if (context_->Cancelled()) return 0;
    }
    return 1;
}

}  // namespace canvora::engine2
