// ActHeader: the 100-byte header at the start of every ACT picture, field by
// field. Decode and Encode are exact inverses for any 100 bytes a decode
// accepts: reserved bytes and the bytes after the name's terminator are kept.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "act/format/act_block_parser.h"

namespace canvora::act {

inline constexpr int kActHeaderBytes = 100;
inline constexpr int kActNameBytes = 40;

struct ActHeader {
    std::array<std::uint8_t, 4> magic{'A', 'C', 'T', 0};
    std::uint16_t headerSize = kActHeaderBytes;
    std::array<char, kActNameBytes> name{};
    std::array<std::uint8_t, 2> reserved2E{};
    float originX = 0;  // not used by rendering
    float originY = 0;
    float width = 0;    // document extent, document units
    float height = 0;
    std::int16_t recordCount = 0;
    std::array<std::uint8_t, 2> reserved42{};
    std::uint32_t bodySize = 0;
    std::uint8_t red = 255;  // background
    std::uint8_t green = 255;
    std::uint8_t blue = 255;
    std::uint8_t reserved4B = 0;
    std::int16_t wrap = 0;
    std::int16_t scale = 1000;  // units of 0.0001
    std::int16_t shift = 1;     // 2^shift by 2^shift subsamples per pixel
    std::int16_t azimuth = 32;  // units of 0.02454296875 radian
    std::int16_t tilt = 32;
    std::int16_t intensity = 128;  // 128 = 1.0
    std::int16_t bevel = 0;
    std::int16_t layerCount = 0;
    std::array<std::int16_t, 3> layerHeights{};
    std::array<std::uint8_t, 2> reserved62{};

    // The name up to its terminator (all 40 bytes when there is none).
    std::string Name() const;
    // Stores at most 39 characters and a terminator; the bytes after it are kept.
    void SetName(const std::string& text);
};

// Reads 100 bytes; refuses a shift outside 0..31, a negative record count,
// NaN or infinite floats and an extent that does not truncate to an int.
ActHeader DecodeHeader(ActBlockParser& in);
void EncodeHeader(const ActHeader& header, std::vector<std::uint8_t>& out);
std::array<std::uint8_t, kActHeaderBytes> HeaderBytes(const ActHeader& header);

}  // namespace canvora::act
