/*
 * Converts a colour map between its little-endian bytes and the ColorMap record, and supplies a
 * neutral map to fall back on. Reading and writing walk the same offsets in the same order (group,
 * lightness level, chroma level), so a change to one must be made in the other. The neutral map's
 * colours are computed from the HCM model on first use and shared by later callers.
 */
#include "engine/color/color_map.h"

#include <algorithm>
#include <limits>

#include "engine/color/color_models.h"
#include "support/little_endian.h"

namespace canvora::engine {
namespace {

constexpr int kLightnessTargetAt = 10;
constexpr int kChromaTargetAt = 266;
constexpr int kGroupsAt = 522;
constexpr int kReservedAt = ColorMap::kReadBytes;
// 522 + 12 * 5 * 3 * 3 = 1062, so the colours end exactly where the reserved bytes begin; changing
// a dimension without moving the offsets stops the build.
static_assert(kGroupsAt + ColorMap::kGroups * ColorMap::kLevels * ColorMap::kChromaLevels * 3 == kReservedAt);
static_assert(kReservedAt + ColorMap::kReservedBytes == ColorMap::kBytes);

// Saturates instead of wrapping: 40000 is written as 32767, where a bare cast would turn it
// negative.
std::int16_t ToWord16(int v) {
    return static_cast<std::int16_t>(
        std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::uint8_t ToByte(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

}  // namespace

bool ReadColorMap(std::span<const std::uint8_t> bytes, ColorMap* out, int required) {
    // Keeps required at 1062 or more, so the fixed-offset reads below and the subtraction
    // bytes.size() - kReservedAt stay within the buffer whatever the caller asks for.
    required = std::clamp(required, ColorMap::kReadBytes, ColorMap::kBytes);
    if (!out || bytes.size() < static_cast<std::size_t>(required)) return false;
    const std::uint8_t* in = bytes.data();
    ColorMap map;
    int* const words[] = {&map.lightnessShift, &map.chromaShift, &map.darkLimit, &map.lightLimit,
                          &map.lowChromaLimit};
    for (int i = 0; i < 5; ++i) *words[i] = support::ReadWord16(in + 2 * i);
    std::copy_n(in + kLightnessTargetAt, 256, map.lightnessTarget.begin());
    std::copy_n(in + kChromaTargetAt, 256, map.chromaTarget.begin());
    const std::uint8_t* p = in + kGroupsAt;
    for (auto& group : map.colors)
        for (auto& level : group)
            for (MapColor& c : level) {
                c = {p[0], p[1], p[2]};
                p += 3;
            }
    // A buffer of 1100 bytes gives 1100 - 1062 = 38 reserved bytes; the rest keep the zeros map
    // was created with.
    const std::size_t reserved = std::min(bytes.size() - kReservedAt, std::size_t{ColorMap::kReservedBytes});
    std::copy_n(in + kReservedAt, reserved, map.reserved.begin());
    *out = map;
    return true;
}

std::array<std::uint8_t, ColorMap::kBytes> ColorMapBytes(const ColorMap& map) {
    std::array<std::uint8_t, ColorMap::kBytes> bytes{};
    const int words[] = {map.lightnessShift, map.chromaShift, map.darkLimit, map.lightLimit, map.lowChromaLimit};
    for (int i = 0; i < 5; ++i) support::WriteWord16(bytes.data() + 2 * i, ToWord16(words[i]));
    std::copy(map.lightnessTarget.begin(), map.lightnessTarget.end(), bytes.begin() + kLightnessTargetAt);
    std::copy(map.chromaTarget.begin(), map.chromaTarget.end(), bytes.begin() + kChromaTargetAt);
    std::uint8_t* p = bytes.data() + kGroupsAt;
    for (const auto& group : map.colors)
        for (const auto& level : group)
            for (const MapColor& c : level) {
                p[0] = c.red, p[1] = c.green, p[2] = c.blue;
                p += 3;
            }
    std::copy(map.reserved.begin(), map.reserved.end(), bytes.begin() + kReservedAt);
    return bytes;
}

// The clamp matters at lightness level 4, whose mid lightness is 255 - 64 * 4 = -1: the model then
// yields channels between -2 and 0, which must become 0.
MapColor HcmColor(int hue, int chroma, int mid) {
    ColorHcl c{0, 0, 0, hue, chroma, mid};
    HcmToRgb(&c);
    return {ToByte(c.red), ToByte(c.green), ToByte(c.blue)};
}

const ColorMap& NeutralColorMap() {
    static const ColorMap neutral = [] {
        ColorMap map;
        map.darkLimit = 0;
        map.lightLimit = 255;
        map.lowChromaLimit = 0;
        map.lightnessTarget.fill(128);
        map.chromaTarget.fill(128);
        for (int g = 0; g < ColorMap::kGroups; ++g)
            for (int l = 0; l < ColorMap::kLevels; ++l)
                for (int c = 0; c < ColorMap::kChromaLevels; ++c)
                    map.colors[g][l][c] =
                        HcmColor(ColorMap::GroupHue(g), ColorMap::LevelChroma(c), ColorMap::LevelLightness(l));
        return map;
    }();
    return neutral;
}

}  // namespace canvora::engine
