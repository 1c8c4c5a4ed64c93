/*
 * Recolours the canvas in place through the module's colour map, steered by a constant recipe per
 * painter. ColourStep reads the recipe's profile rows, settles the two matching offsets, then
 * initialises and loads one mapper, switches on the extras the recipe asks for and runs it. The
 * extras must be set between Load and Run, and they are skipped together with Run when the map is
 * not usable. The border helpers supply one kind of ground colour; ApplyColorTables works apart
 * from the mapper, on a picture of three bytes per pixel.
 */
#include "painters1/common/colour_step.h"

#include <algorithm>
#include <memory>

#include "engine/color/color_models.h"
#include "engine/planes/image_plane.h"
#include "engine1/color/hue_shift_color_mapper.h"
#include "engine1/profile/interpolate_slider.h"
#include "engine1/profile/curve_records.h"
#include "painters1/common/wide_real_key.h"
#include "records/material_data.h"

namespace canvora::painters1 {

using engine::CurveTable;
using engine::KeyKind;
using engine::ProfileKey;
using engine1::ExpertBase1;
using engine1::InterpolateSlider;

namespace {

using R = ColourKeys;

constexpr ProfileKey kSimmoRows[] = {
    {"OffLight", KeyKind::Real, -kWide, kWide, 0, engine::Into<&R::offLight>, "lightness matching, added to the map's"},
    {"OffCroma", KeyKind::Real, -kWide, kWide, 0, engine::Into<&R::offCroma>, "chroma matching, added to the map's"},
    {"HueShift", KeyKind::Curve, engine::Into<&R::hueShift>, "hue moved by focus (128: none)"}};
constexpr ProfileKey kHarlixRows[] = {
    {"R", KeyKind::Whole, 0, 255, 0, engine::Into<&R::red>, "ground colour, red"},
    {"G", KeyKind::Whole, 0, 255, 0, engine::Into<&R::green>, "ground colour, green"},
    {"B", KeyKind::Whole, 0, 255, 0, engine::Into<&R::blue>, "ground colour, blue"},
    {"OffLight", KeyKind::Real, -kWide, kWide, 0, engine::Into<&R::offLight>, "lightness matching, added to the map's"},
    {"OffCroma", KeyKind::Real, -kWide, kWide, 0, engine::Into<&R::offCroma>, "chroma matching, added to the map's"},
    {"Ground", KeyKind::Curve, engine::Into<&R::ground>, "pull toward the ground colour by focus"},
    {"Blend", KeyKind::Curve, engine::Into<&R::blend>, "mix of source and mapped colour by focus (unused by the mapping)"}};
// GroundCroma and GroundLight are not a colour by themselves: BorderGround combines them with the
// hue of the picture's border. The curve that goes with them is in the next table.
constexpr ProfileKey kZolanRows[] = {
    {"OffLight", KeyKind::Real, -kWide, kWide, 0, engine::Into<&R::offLight>, "lightness matching, added to the map's"},
    {"OffCroma", KeyKind::Real, -kWide, kWide, 0, engine::Into<&R::offCroma>, "chroma matching, added to the map's"},
    {"GroundCroma", KeyKind::Whole, 0, 255, 0, engine::Into<&R::groundCroma>, "saturation of the border's ground colour"},
    {"GroundLight", KeyKind::Whole, 0, 255, 0, engine::Into<&R::groundLight>, "lightness of the border's ground colour"},
    {"HueShift", KeyKind::Curve, engine::Into<&R::hueShift>, "hue moved by focus (128: none)"}};
// Kept apart from the rows above because a table is read at one slider: these come from the same
// section "Color", but at the Touch slider instead of the Color slider.
constexpr ProfileKey kZolanGroundRows[] = {
    {"Ground Color", KeyKind::Curve, engine::Into<&R::ground>, "pull toward the border's ground colour by focus"}};

int Truncated(const std::array<double, 3>& anchors, int slider) {
    return engine1::TruncatedSlider(anchors[0], anchors[1], anchors[2], slider);
}

}  // namespace

const engine::RecordKeys<ColourKeys> kSimmoColourKeys{"Color", kSimmoRows};
const engine::RecordKeys<ColourKeys> kHarlixColourKeys{"Color", kHarlixRows};
const engine::RecordKeys<ColourKeys> kZolanColourKeys{"Color", kZolanRows};
const engine::RecordKeys<ColourKeys> kZolanGroundKeys{"Color", kZolanGroundRows};

using O = ColourRecipe::Offsets;
using G = ColourRecipe::Ground;
// Designated fields only: every other setting stays off.
const ColourRecipe kSimmoColour{.offsets = O::Profile, .keys = &kSimmoColourKeys, .hueShift = true};
// The cancel exception covers only the report after the mapping; a second half that fails or is
// cancelled still ends the step with 0.
const ColourRecipe kHarlixColour{.offsets = O::Profile, .keys = &kHarlixColourKeys, .ground = G::ProfileColour,
                                 .blend = true, .goesOnWhenCancelled = true};
const ColourRecipe kZolanColour{.offsets = O::Profile, .keys = &kZolanColourKeys, .touchKeys = &kZolanGroundKeys,
                                .hueShift = true, .ground = G::Border};
// Offsets are left at their default, so they follow the Color slider, and without keys no profile
// section is read.
const ColourRecipe kWyrestColour{.limits = true, .chromaLimit = {16, 16, 32}, .threshold = 128,
                                 .weightHigh = {100, 200, 200}};
// Threshold -1: every dull pixel within the weights turns white.
const ColourRecipe kCorvicColour{.limits = true, .chromaLimit = {32, 32, 32}, .threshold = -1,
                                 .weightHigh = {100, 200, 200}, .ground = G::Paper, .groundCurve = {0.03, 0, 1, 0}};
const ColourRecipe kKelvoColour{.ground = G::Paper, .groundCurve = {0.02, 0, 0.3, 0}};
// Fixed leaves both offsets at the -2 that ColourStep starts from, whatever the slider.
const ColourRecipe kNuvarColour{.offsets = O::Fixed, .lightCroma = true};

// The weight limit is compared with focus values, so its upper side is held to 255 should the
// interpolation go beyond the anchors.
ColourLimits LimitsAt(const ColourRecipe& r, int color) {
    return {Truncated(r.chromaLimit, color), std::min(Truncated(r.weightHigh, color), 255)};
}

// On a 100 x 80 picture the side bands give 2 x 5 x 80 = 800 samples and the top and bottom bands
// 2 x 100 x 5 = 1000, so the divisor is 1800. Each channel's quotient is truncated.
std::array<int, 3> BorderMean(const Image& picture) {
    const engine::ImagePlane p = engine::PlaneOf(&picture);
    std::int64_t sum[3] = {0, 0, 0}, n = 0;
    // Adds a half-open rectangle, cut to the picture. On a picture 3 pixels wide the right band
    // starts at -2 and becomes 0..2, so both side bands then cover the full width.
    auto add = [&](int x0, int x1, int y0, int y1) {
        for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x) {
                const std::uint8_t* px = p.Row(y) + 3 * std::int64_t{x};
                for (int k = 0; k < 3; ++k) sum[k] += px[k];
                ++n;
            }
    };
    if (p && p.bytesPerPixel == 3) {
        constexpr int kBand = 5;
        add(0, kBand, 0, p.height);
        add(p.width - kBand, p.width, 0, p.height);
        add(0, p.width, 0, kBand);
        add(0, p.width, p.height - kBand, p.height);
    }
    // An empty picture, or one not of three bytes per pixel, has added nothing; dividing by 1
    // makes its mean black instead of dividing by zero.
    if (n == 0) n = 1;
    return {static_cast<int>(sum[0] / n), static_cast<int>(sum[1] / n), static_cast<int>(sum[2] / n)};
}

// Only the hue of the border's mean survives, since saturation and lightness are both overwritten
// before converting back. The mean arrives blue first while the colour record starts with red,
// hence the reversed indices.
std::array<int, 3> BorderGround(const Image& picture, int saturation, int lightness) {
    const std::array<int, 3> mean = BorderMean(picture);
    engine::ColorHcl c{mean[2], mean[1], mean[0], 0, 0, 0};
    engine::RgbToHls(&c);
    c.chroma = saturation;
    c.lightness = lightness;
    engine::HlsToRgb(&c);
    return {std::clamp(c.blue, 0, 255), std::clamp(c.green, 0, 255), std::clamp(c.red, 0, 255)};
}

// Each table is indexed by its own component as converted from the pixel, so the order of the
// three lookups does not matter. A null table leaves its component as it is.
void ApplyColorTables(Image* picture, const std::uint8_t* light, const std::uint8_t* chroma, const std::uint8_t* hue) {
    const engine::ImagePlane p = engine::PlaneOf(picture);
    if (!p || p.bytesPerPixel != 3) return;
    for (int y = 0; y < p.height; ++y) {
        std::uint8_t* px = p.Row(y);
        for (int x = 0; x < p.width; ++x, px += 3) {
            engine::ColorHcl c{px[2], px[1], px[0], 0, 0, 0};
            engine::RgbToHcm(&c);
            // A table byte can reach 255 while hues end at 251, so the result wraps round the
            // circle: 253 becomes 1.
            if (hue) c.hue = hue[c.hue] % 252;
            if (chroma) c.chroma = chroma[c.chroma];
            if (light) c.lightness = light[c.lightness];
            engine::HcmToRgb(&c);
            // Held to the byte range before narrowing; a channel of 260 would otherwise wrap to 4.
            px[0] = static_cast<std::uint8_t>(std::clamp(c.blue, 0, 255));
            px[1] = static_cast<std::uint8_t>(std::clamp(c.green, 0, 255));
            px[2] = static_cast<std::uint8_t>(std::clamp(c.red, 0, 255));
        }
    }
}

int ColourStep(ExpertBase1& painter, int target, const ColourRecipe& r, const std::function<int()>& secondHalf) {
    engine1::PaintContext1& context = painter.Context();
    auto mapper = std::make_unique<engine1::HueShiftColorMapper>();
    // With a second half the target is shared by two parts, and each part makes its own Advance
    // below.
    engine1::ProgressSpan progress(painter, target, secondHalf ? 2 : 1);
    const ColourKeys keys = r.keys ? painter.Read(*r.keys, context.Color) : ColourKeys{};
    const ColourKeys touch = r.touchKeys ? painter.Read(*r.touchKeys, context.Touch) : ColourKeys{};
    double offLight = -2, offCroma = -2;
    if (r.offsets == O::Profile) {
        offLight = keys.offLight;
        offCroma = keys.offCroma;
    } else if (r.offsets == O::BySlider) {
        offLight = offCroma = InterpolateSlider(-2, 0, 2, context.Color);
    }
    // The canvas is both source and destination, so the mapping replaces the colours it reads.
    mapper->Init(context.canvas, context.canvas, context.focusPlane, offLight, offCroma);
    const bool mapped = mapper->Load(painter.Resources(), "ColorMap") && mapper->Valid();
    if (mapped) {
        if (r.hueShift) mapper->SetHueShift(keys.hueShift.table.data());
        if (r.limits) {
            const ColourLimits limits = LimitsAt(r, context.Color);
            mapper->SetLimits(limits.chromaLimit, r.threshold, 0, limits.weightHigh);
        }
        switch (r.ground) {
            case G::None: break;
            case G::ProfileColour: mapper->SetGround(keys.red, keys.green, keys.blue, keys.ground.table.data()); break;
            case G::Border: {
                // The border is measured before Run recolours the canvas, so the ground takes its
                // hue from the colours the step was given. The result is blue first and SetGround
                // takes red first.
                const std::array<int, 3> bgr = BorderGround(*context.canvas, keys.groundCroma, keys.groundLight);
                mapper->SetGround(bgr[2], bgr[1], bgr[0], touch.ground.table.data());
                break;
            }
            case G::Paper: {
                const MaterialData* m = context.materialData;
                const CurveTable ground = engine1::BuiltInLogistic("Ground Color", r.groundCurve);
                if (m) mapper->SetGround(m->red, m->green, m->blue, ground.table.data());
                else mapper->SetGround(255, 255, 255, ground.table.data());
                break;
            }
        }
        if (r.lightCroma) {
            const CurveTable croma = engine1::BuiltInLogistic("Croma correction", {0.01, 1, 0, 0.9});
            const CurveTable light = engine1::BuiltInLogistic("Light correction", {0.02, 0.5, 0, 1});
            mapper->SetLightCroma(croma.table.data(), light.table.data());
        }
        if (r.blend) mapper->SetBlend(context.focusPlane, keys.blend.table.data());
        mapper->Run();
    }
    // With no map and no second half there is nothing to report in parts: the step finishes at
    // once and succeeds, without asking Advance about cancelling.
    if (!secondHalf && !mapped) {
        progress.Finish();
        return 1;
    }
    // Advance stands first in the condition so that the report is made for every recipe; the flag
    // only decides whether a cancel ends the step here. With a second half this line is also
    // reached when the map is missing, which keeps the count at two parts.
    if (!progress.Advance() && !r.goesOnWhenCancelled) return 0;
    if (secondHalf) {
        // A second half that returns 0 ends the step before its part is advanced or the span
        // finished.
        if (!secondHalf()) return 0;
        if (!progress.Advance()) return 0;
    }
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
