// Appends little-endian ACT fields to a byte vector: the writing side of
// ActBlockParser, used to encode headers and records.
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace canvora::act {

class ActBlockWriter {
public:
    explicit ActBlockWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t v) { out_.push_back(v); }
    void U16(std::uint16_t v) {
        out_.push_back(static_cast<std::uint8_t>(v));
        out_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void S16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void S32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Float(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace canvora::act
