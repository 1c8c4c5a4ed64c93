/*
 * Each read goes through Take, the one place that checks a length and moves the offset. The typed
 * reads build their value from the bytes it returns, and Block cuts its nested parser out of the
 * same cursor.
 */
#include "act/format/act_block_parser.h"

#include <bit>
#include <cmath>

namespace canvora::act {

// Compares n with what is left instead of adding it to the offset, so no sum can overflow. With 3
// bytes left, Take(4) refuses before the offset moves.
const std::uint8_t* ActBlockParser::Take(std::uint64_t n) {
    if (n > Remaining()) Refuse(overrun_);
    const std::uint8_t* at = bytes_.data() + offset_;
    offset_ += static_cast<std::size_t>(n);
    return at;
}

std::uint8_t ActBlockParser::U8() { return *Take(1); }

std::uint16_t ActBlockParser::U16() {
    const std::uint8_t* p = Take(2);
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int16_t ActBlockParser::S16() { return static_cast<std::int16_t>(U16()); }

std::uint32_t ActBlockParser::U32() {
    const std::uint8_t* p = Take(4);
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}

std::int32_t ActBlockParser::S32() { return static_cast<std::int32_t>(U32()); }

float ActBlockParser::Float() {
    const float value = std::bit_cast<float>(U32());
    if (!std::isfinite(value)) Refuse(ActFault::kNonFiniteFloat);
    return value;
}

std::span<const std::uint8_t> ActBlockParser::Bytes(std::uint64_t n) {
    const std::uint8_t* at = Take(n);
    return {at, static_cast<std::size_t>(n)};
}

std::span<const std::uint8_t> ActBlockParser::Rest() { return Bytes(Remaining()); }

ActBlockParser ActBlockParser::Block(std::uint64_t n, ActFault overrun) { return ActBlockParser(Bytes(n), overrun); }

}  // namespace canvora::act
