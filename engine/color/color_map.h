// A painter's colour map: its palette, carried as the module resource of type
// "CMP" named "COLORMAP" (exactly 1438 bytes, little-endian):
//
//   offset  size        content
//   0       int16       lightness shift (0..8 once the profile's HistLight is added)
//   2       int16       chroma shift (likewise with HistCroma)
//   4       int16       dark limit: a mid lightness below it takes a hue from its lightness
//   6       int16       light limit: a mid lightness above it likewise
//   8       int16       low-chroma limit: a chroma below it counts as greyish
//   10      256 bytes   target lightness histogram (counts)
//   266     256 bytes   target chroma histogram (counts)
//   522     12 x 45     hue groups; group g stands for hue 21 g, and holds R, G, B
//                       for lightness level l (0..4) and chroma level c (0..2) at
//                       9 l + 3 c; level l stands for mid lightness 255 - 64 l
//                       (0 the white end, 4 just below black), c for chroma 128 c
//   1062    376 bytes   read by neither engine (kept as read)
//
// Both engines read it: skill 2 through its colour corrector, skill 1
// through its colour mapper, which needs only the first 1062 bytes. The maps
// are made from text by tools/colormaps/compile_colormap.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace canvora::engine {

struct MapColor {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const MapColor&) const = default;
};

struct ColorMap {
    static constexpr int kBytes = 1438;
    static constexpr int kReadBytes = 1062;  // what the engines read: all but the reserved bytes
    static constexpr int kGroups = 12;
    static constexpr int kLevels = 5;
    static constexpr int kChromaLevels = 3;
    static constexpr int kReservedBytes = 376;

    // One hue group: colours by lightness level, then by chroma level.
    using HueGroup = std::array<std::array<MapColor, kChromaLevels>, kLevels>;

    static constexpr int GroupHue(int group) { return 21 * group; }
    static constexpr int LevelLightness(int level) { return 255 - 64 * level; }
    static constexpr int LevelChroma(int level) { return 128 * level; }

    // The five words are int16 in the resource; wider values are clamped when written.
    int lightnessShift = 0;
    int chromaShift = 0;
    int darkLimit = 0;
    int lightLimit = 255;
    int lowChromaLimit = 0;
    std::array<std::uint8_t, 256> lightnessTarget{};
    std::array<std::uint8_t, 256> chromaTarget{};
    std::array<HueGroup, kGroups> colors{};
    std::array<std::uint8_t, kReservedBytes> reserved{};

    bool operator==(const ColorMap&) const = default;
};

// Decodes the first kBytes of bytes into out. A buffer shorter than
// required (at least kReadBytes, at most kBytes) is refused with false and
// out left as it was; reserved bytes it lacks read 0; bytes past kBytes are
// ignored.
bool ReadColorMap(std::span<const std::uint8_t> bytes, ColorMap* out, int required = ColorMap::kBytes);

// The resource bytes of a map.
std::array<std::uint8_t, ColorMap::kBytes> ColorMapBytes(const ColorMap& map);

// The colour at (hue, chroma, mid lightness) of the HCM model, channels
// clamped to 0..255 (the chroma is cut to what the mid lightness allows).
MapColor HcmColor(int hue, int chroma, int mid);

// The map that changes nothing: every colour is HcmColor of its own group's
// hue, level's lightness and chroma; shifts and limits that never act; flat
// target histograms. A painter without a usable map falls back to it. It
// gives back within 4 levels every colour its grid holds whole (mid lightness
// 63..191, chroma up to 128); toward white and black and above chroma 128 the
// grid's cells reach out of the gamut, so strong colours come back up to 20
// levels greyer.
const ColorMap& NeutralColorMap();

}  // namespace canvora::engine
