#include "engine2/profile_keys.h"

#include <cctype>

namespace canvora::engine2 {
namespace {

using K = KeyKind;
using N = KeyNeed;

constexpr ProfileKey kAbstract[] = {
    {"FpNum", K::Whole, 0, 256, N::Always, nullptr, "automatic focus points searched (0: none)"},
    {"FpScale", K::Whole, 1, 64, N::WhenSet, "FpNum", "cells per side of the focus-point search"},
    {"FpMinF", K::Whole, 180, 240, N::WhenSet, "FpNum", "least focus of a focus point's cell"},
    {"FpMinV", K::Whole, 12, 255, N::WhenSet, "FpNum", "least strength of a focus point"},
    {"FpBtm", K::Whole, 10, 1000, N::WhenSet, "FpNum", "percent by which points low in the picture weaken"},
    {"Ellipse", K::Real, 0, 1, N::Always, nullptr, "pull of the focus toward the picture's middle"},
};

constexpr ProfileKey kForm[] = {
    {"CenterZoom", K::Real, 0, 4, N::Always, nullptr, "zoom about the canvas centre (0 and 1: none)"},
    {"Cardioid", K::Real, -1, 1, N::Always, nullptr, "cardioid bulge amplitude (0: none)"},
    {"Center", K::Real, 0, 1, N::Always, nullptr, "height of the bulge's centre, a fraction of the height"},
    {"Scale", K::Real, 0, 4, N::Always, nullptr, "bulge scale (0 counts as 1)"},
    {"Zigzag", K::Real, -4, 4, N::Always, nullptr, "noise zigzag amplitude in mesh cells (0: none)"},
    {"Zigzag", K::Curve, 0, 0, N::WhenSet, "Zigzag", "zigzag strength by focus"},
    {"Frac", K::Real, 0, 1, N::WhenSet, "Zigzag", "falloff of the zigzag noise"},
    {"Zoom", K::Real, 0, 8, N::Always, nullptr, "zoom about the focus points (0: none)"},
    {"ShearPow", K::Real, 0, 4, N::Always, nullptr, "shear exponent (0: none)"},
    {"ShearLen", K::Real, -1, 1, N::WhenSet, "ShearPow", "shear length, a fraction of the diagonal"},
    {"UserZoom", K::Real, 0, 8, N::Always, nullptr, "zoom inside the user's focus loops (0: none)"},
    {"MaxErr", K::Real, 0, 10, N::Always, nullptr, "mesh relaxation limit (0: none)"},
    {"SmoothP", K::Curve, 0, 0, N::Optional, nullptr, "damping of the mesh toward the frame (none)"},
};

constexpr ProfileKey kFilter[] = {
    {"Focus", K::Curve, 0, 0, N::Always, nullptr, "focus plane from the focus map (Focus slider)"},
    {"FilterMode", K::Whole, 0, 4, N::Always, nullptr, "0 none, 1 RGB, 2 HSV, 3 RGB with hue step, 4 HSV"},
    {"Spot", K::Whole, 0, 100, N::WhenSet, "FilterMode", "blur rounds of the reference picture"},
    {"Smooth", K::Curve, 0, 0, N::WhenSet, "FilterMode", "pull toward the reference, by focus"},
    {"Sharp", K::Curve, 0, 0, N::WhenSet, "FilterMode", "push away from the reference, by focus"},
    {"EdgeDetect", K::Curve, 0, 0, N::WhenSet, "FilterMode", "share of the push, by edge value"},
    {"EdgeCurve", K::Curve, 0, 0, N::WhenSet, "FilterMode", "the push, by difference from the reference"},
    {"EmsLength", K::Real, 0, 1, N::WhenSet, "FilterMode", "least-variance walk length x base stroke (0: none)"},
    {"EmsMinFocus", K::Whole, 0, 256, N::WhenSet, "EmsLength", "the walk runs above this focus"},
    {"EmsMinDiff", K::Whole, 0, 765, N::WhenSet, "EmsLength", "... and this difference from the reference"},
    {"EmsProtect", K::Whole, 0, 255, N::WhenSet, "EmsLength", "difference that ends a walk past its middle"},
    {"EmsNumVec", K::Whole, 0, 8, N::WhenSet, "EmsLength", "directions walked (0: all 8)"},
    {"EmsContrast", K::Curve, 0, 0, N::Optional, nullptr, "push from the walks' mean (none)"},
};

constexpr ProfileKey kColor[] = {
    {"HistLight", K::Real, -8, 8, N::Always, nullptr, "added to the map's lightness shift"},
    {"HistCroma", K::Real, -8, 8, N::Always, nullptr, "added to the map's chroma shift"},
    {"LowColMode", K::Whole, 0, 5, N::Always, nullptr, "hue of greyish pixels (0: the map's default)"},
    {"FocusCorrect", K::Whole, 0, 1, N::Always, nullptr, "1: lightness and chroma by focus"},
    {"AfterCorrect", K::Whole, 0, 1, N::Always, nullptr, "1: the map's colours through Light and Croma"},
    {"ShiftHue", K::Whole, 0, 1, N::Always, nullptr, "1: hue shifted by focus"},
    {"GroundMode", K::Whole, 0, 3, N::Always, nullptr, "0 none, 1 fixed ground, 2 the material's, 3 from the hue"},
    {"GroundControl", K::Whole, 0, 1, N::WhenSet, "GroundMode", "1: ground curves on the Touch slider"},
    {"GroundR", K::Whole, 0, 255, N::WhenSet, "GroundMode", "fixed ground colour"},
    {"GroundG", K::Whole, 0, 255, N::WhenSet, "GroundMode", ""},
    {"GroundB", K::Whole, 0, 255, N::WhenSet, "GroundMode", ""},
    {"GroundC", K::Whole, 0, 255, N::WhenThree, "GroundMode", "chroma of a ground from the hue"},
    {"GroundL", K::Whole, 0, 255, N::WhenThree, "GroundMode", "lightness of a ground from the hue"},
    {"GroundF", K::Curve, 0, 0, N::WhenSet, "GroundMode", "pull toward the ground, by focus"},
    {"GroundD", K::Curve, 0, 0, N::WhenSet, "GroundMode", "less pull, by distance from the middle"},
    {"BlackWhiteCmin", K::Whole, 0, 255, N::Always, nullptr, "chroma below which colours turn black or white"},
    {"BlackWhiteThL", K::Whole, 0, 255, N::WhenSet, "BlackWhiteCmin", "lightness from which they turn white"},
    {"BlackWhiteFmin", K::Whole, 0, 255, N::WhenSet, "BlackWhiteCmin", "focus window of the black and white"},
    {"BlackWhiteFmax", K::Whole, 0, 255, N::WhenSet, "BlackWhiteCmin", ""},
    {"Light", K::Curve, 0, 0, N::WhenSet, "AfterCorrect", "lightness of the map's colours"},
    {"Croma", K::Curve, 0, 0, N::WhenSet, "AfterCorrect", "saturation of the map's colours"},
    {"LightH", K::Curve, 0, 0, N::WhenSet, "FocusCorrect", "lightness in focus"},
    {"CromaH", K::Curve, 0, 0, N::WhenSet, "FocusCorrect", "chroma in focus"},
    {"LightL", K::Curve, 0, 0, N::WhenSet, "FocusCorrect", "lightness out of focus"},
    {"CromaL", K::Curve, 0, 0, N::WhenSet, "FocusCorrect", "chroma out of focus"},
    {"HiLow", K::Curve, 0, 0, N::WhenSet, "FocusCorrect", "share of in focus, by focus"},
    {"ShiftHue", K::Curve, 0, 0, N::WhenSet, "ShiftHue", "hue shift by focus, 128 none"},
    {"GradateHue", K::Whole, 0, 64, N::Always, nullptr, "hue gradation rounds (Touch slider; 0: none)"},
};

constexpr ProfileKey kDetail[] = {
    {"Wight", K::Curve, 0, 0, N::Always, nullptr, "weight of the edges brought back, by focus"},
    {"Edge", K::Curve, 0, 0, N::Always, nullptr, "how far back, by colour edge strength"},
    {"Diff", K::Curve, 0, 0, N::Optional, nullptr, "limit of the difference from the picture, by focus (none)"},
    {"R", K::Curve, 0, 0, N::Optional, nullptr, "tone of the red brought back (none: as it was)"},
    {"G", K::Curve, 0, 0, N::Optional, nullptr, "tone of the green"},
    {"B", K::Curve, 0, 0, N::Optional, nullptr, "tone of the blue"},
};

constexpr ProfileKey kMaterial[] = {
    {"LightUp", K::Whole, -255, 255, N::Always, nullptr, "lightness moved where the tile is high"},
    {"LightDown", K::Whole, -255, 255, N::Always, nullptr, "lightness moved where it is low (negative darkens)"},
    {"CromaUp", K::Whole, -255, 255, N::Always, nullptr, "saturation moved where the tile is high"},
    {"CromaDown", K::Whole, -255, 255, N::Always, nullptr, "saturation moved where it is low"},
    {"Wight", K::Curve, 0, 0, N::Always, nullptr, "texture weight, by focus"},
};

constexpr ProfileKey kBrisaStroke[] = {
    {"PeripheralProb", K::Curve, 0, 0, N::Always, nullptr, "chance of a stroke by distance from the middle"},
};

constexpr ProfileKey kMask[] = {
    {"Partition", K::Whole, 1, 8, N::Always, nullptr, "focus bands, each with its own colours"},
    {"Fmax", K::Whole, 0, 256, N::PerPart, "Partition", "upper focus of the band"},
    {"Colors", K::Whole, 2, 32, N::PerPart, "Partition", "colours of the band"},
    {"MinDiff", K::Whole, 0, 441, N::PerPart, "Partition", "least RGB distance between its colours"},
    {"Merge", K::Whole, 0, 16, N::PerPart, "Partition", "border merging passes (0: none)"},
    {"Protect", K::Whole, 0, 255, N::PerPart, "Partition", "colour distance the merging may bridge"},
    {"TwistSmooth", K::Whole, 0, 256, N::Always, nullptr, "smoothing of the region borders (0: none)"},
    {"ValidColors", K::Curve, 0, 0, N::Optional, nullptr, "colours a pixel may take, by focus (all)"},
};

constexpr ProfileKey kBrush[] = {
    {"AntiAlias", K::Whole, 0, 1, N::Always, nullptr, "1: sub-pixel placement of the lines"},
    {"Direction", K::Whole, 0, 3, N::Always, nullptr, "scan order of the grid"},
    {"Scale", K::Real, 0.005, 2, N::Always, nullptr, "brush diagonal x base stroke size"},
    {"Wight", K::Real, 0, 1, N::Always, nullptr, "stamp weight"},
    {"Prob", K::Real, 0, 1, N::Always, nullptr, "chance that a grid position gets a stroke"},
    {"StepX", K::Real, 0, 4, N::Always, nullptr, "grid spacing x brush width"},
    {"StepY", K::Real, 0, 4, N::Always, nullptr, "grid spacing x brush height"},
    {"RandX", K::Real, 0, 4, N::Always, nullptr, "jitter x grid spacing"},
    {"RandY", K::Real, 0, 4, N::Always, nullptr, ""},
    {"TexPow", K::Real, 0, 10, N::Always, nullptr, "contrast of the brush texture"},
    {"WaveAmp", K::Real, 0, 2, N::Always, nullptr, "bend of the stroke x brush width (0: straight)"},
    {"WaveFrq", K::Real, -8, 8, N::WhenSet, "WaveAmp", "waves along the stroke"},
    {"MaskMode", K::Whole, 0, 2, N::Always, nullptr, "0 ignore regions, 1 paint inside, 2 colour from the region"},
    {"TwistMode", K::Whole, 0, 3, N::Always, nullptr, "0 grid strokes, 1..3 strokes along region borders"},
    {"Max Variance", K::Curve, 0, 0, N::WhenClear, "TwistMode", "most colour variance under a stroke, by focus"},
    {"Min Variance", K::Curve, 0, 0, N::Optional, nullptr, "least variance (none)"},
    {"MinF", K::Whole, 0, 255, N::Optional, nullptr, "focus window of the strokes (0..255)"},
    {"MaxF", K::Whole, 0, 255, N::Optional, nullptr, ""},
    {"MinL", K::Whole, 0, 255, N::Optional, nullptr, "lightness window (0..255)"},
    {"MaxL", K::Whole, 0, 255, N::Optional, nullptr, ""},
    {"MinSkip", K::Real, 0, 1, N::Optional, nullptr, "chance of dropping a brush line (0)"},
    {"MaxSkip", K::Real, 0, 1, N::Optional, nullptr, ""},
    {"SkipProb", K::Curve, 0, 0, N::Optional, nullptr, "where between MinSkip and MaxSkip, by focus"},
    {"SkipVec", K::Whole, -64, 64, N::Optional, nullptr, "sideways shift per dropped line"},
    {"NoiseF", K::Whole, 0, 256, N::Optional, nullptr, "a draw per stroke whose value is not used"},
    {"EscWight", K::Whole, 0, 256, N::Optional, nullptr, "texture on the background region, 1/256 (256)"},
    {"ContrastMode", K::Whole, 0, 2, N::Optional, nullptr, "1 Contrast on R, G, B; 2 on lightness (0)"},
    {"Contrast", K::Curve, 0, 0, N::WhenSet, "ContrastMode", "tone of the stroke colour"},
    {"Texture", K::Curve, 0, 0, N::Optional, nullptr, "texture strength by focus (as the brush)"},
    {"PeripheralProb", K::Curve, 0, 0, N::Optional, nullptr, "chance by distance from the middle (all)"},
    {"RandRGB", K::Whole, 0, 255, N::Optional, nullptr, "colour jitter per channel"},
    {"RandH", K::Whole, 0, 126, N::Optional, nullptr, "hue jitter"},
    {"RandC", K::Whole, 0, 255, N::Optional, nullptr, "chroma jitter"},
    {"RandLU", K::Whole, 0, 255, N::Optional, nullptr, "lightness jitter up"},
    {"RandLD", K::Whole, 0, 255, N::Optional, nullptr, "lightness jitter down"},
    {"AddH", K::Whole, -252, 252, N::Optional, nullptr, "hue shift"},
    {"AddC", K::Whole, -255, 255, N::Optional, nullptr, "chroma shift"},
    {"AddL", K::Whole, -255, 255, N::Optional, nullptr, "lightness shift"},
    {"DitherDiv", K::Whole, 1, 255, N::Optional, nullptr, "divides the lightness dither (1)"},
    {"TwistStep", K::Whole, 0, 256, N::WhenSet, "TwistMode", "border path a stroke uses, 1/256 of its length"},
    {"TwistSmooth", K::Whole, 0, 64, N::WhenSet, "TwistMode", "smoothing passes of a border path"},
    {"TwistDiff", K::Whole, 0, 255, N::WhenSet, "TwistMode", "colour distance that makes a border"},
    {"TwistStep", K::Curve, 0, 0, N::Optional, nullptr, "weight along a border stroke"},
    {"TwistLength", K::Curve, 0, 0, N::Optional, nullptr, "weight by border length"},
    {"TwistEdge", K::Curve, 0, 0, N::Optional, nullptr, "weight by edge along the border"},
};

constexpr ProfileKey kShading[] = {
    {"Length", K::Real, 0, 10, N::Always, nullptr, "reach of the relief, tenths of the base stroke"},
    {"Height", K::Real, 0, 4, N::Always, nullptr, "relief height x base stroke"},
    {"Smooth", K::Real, 0, 10, N::Always, nullptr, "smoothing of the slopes, tenths of the base stroke"},
    {"AngleH", K::Whole, -360, 360, N::Always, nullptr, "light direction, degrees"},
    {"AngleV", K::Whole, 0, 90, N::Always, nullptr, "light elevation from the normal, degrees"},
    {"Diffusive", K::Whole, 0, 256, N::Always, nullptr, "share of diffuse light, 1/256"},
    {"LightBase", K::Whole, 1, 512, N::Always, nullptr, "diffuse level that keeps a colour, 1/256"},
    {"Specular", K::Whole, 0, 255, N::Always, nullptr, "highlight strength"},
    {"SpecularPow", K::Whole, 1, 64, N::Always, nullptr, "highlight sharpness"},
    {"Wight", K::Curve, 0, 0, N::Always, nullptr, "relief weight, by focus"},
    {"Bevel", K::Arc, 0, 0, N::Always, nullptr, "relief across the distance from a border"},
};

constexpr ProfileKey kContrastOnly[] = {
    {"Contrast", K::Curve, 0, 0, N::Always, nullptr, "push from the neighbours, by difference"},
};

constexpr PhaseKeys kPhases[] = {
    {"Abstract", "Abstract", false, kAbstract},
    {"Form", "Form", false, kForm},
    {"Filter", "Low", false, kFilter},
    {"Color", "Color", false, kColor},
    {"Detail", "Detail", false, kDetail},
    {"Material", "Material", false, kMaterial},
    {"MaterialMasked", "Material", false, kMaterial},
    {"Mask", "Mask", false, kMask},
    {"Brush", "Brush", true, kBrush},
    {"Shading", "Shading", false, kShading},
    // Painters' own phases.
    {"BrisaCanvas", "Material", false, kMaterial},
    {"BrisaStroke", "Material", false, kBrisaStroke},
    {"KelvoDryBrush", "DryBrush", false, kContrastOnly},
    {"OrnalyEmboss", "Emboss", false, kContrastOnly},
};

bool IsDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

bool Declares(const ProfileKey& k, std::string_view key, bool curve) {
    const std::string_view name = k.name;
    const bool isCurve = k.kind == KeyKind::Curve || k.kind == KeyKind::Arc;
    if (curve) return isCurve && key == name;
    if (!isCurve) {
        // A band's key is always read with its number: "Colors2".
        if (k.need == KeyNeed::PerPart) return key.starts_with(name) && IsDigits(key.substr(name.size()));
        return key == name;
    }
    // One value of a curve: "Name V1".."Name V4".
    return key.size() == name.size() + 3 && key.starts_with(name) && key.substr(name.size(), 2) == " V" &&
           key.back() >= '1' && key.back() <= '4';
}

}  // namespace

std::span<const PhaseKeys> AllPhaseKeys() { return kPhases; }

const PhaseKeys* FindPhaseKeys(std::string_view phase) {
    for (const PhaseKeys& p : kPhases)
        if (phase == p.phase) return &p;
    return nullptr;
}

std::string_view SectionFamily(std::string_view section) {
    std::size_t end = section.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(section[end - 1]))) --end;
    return end < section.size() && end > 0 ? section.substr(0, end) : section;
}

bool IsDeclaredKey(std::string_view section, std::string_view key, bool curve) {
    const std::string_view family = SectionFamily(section);
    bool sectionDeclared = false;
    for (const PhaseKeys& p : kPhases) {
        const bool match = p.numbered ? family != section && family == p.section : section == p.section;
        if (!match) continue;
        sectionDeclared = true;
        for (const ProfileKey& k : p.keys)
            if (Declares(k, key, curve)) return true;
    }
    return !sectionDeclared;
}

}  // namespace canvora::engine2
