// Little-endian words in the engine's saved records (the palette record, the
// analysis cache, the colour map), whatever the host's byte order.
#pragma once

#include <cstdint>

namespace canvora::support {

inline void WriteWord32(std::uint8_t* out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

inline std::int32_t ReadWord32(const std::uint8_t* in) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t{in[i]} << (8 * i);
    return static_cast<std::int32_t>(u);
}

inline void WriteWord16(std::uint8_t* out, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out[0] = static_cast<std::uint8_t>(u);
    out[1] = static_cast<std::uint8_t>(u >> 8);
}

inline std::int16_t ReadWord16(const std::uint8_t* in) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | (in[1] << 8)));
}

}  // namespace canvora::support
