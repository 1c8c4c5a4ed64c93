// The one reader of ACT bytes: a little-endian cursor over a span that never
// reads outside it. A read past the end raises the parser's overrun fault;
// a float that is NaN or infinite raises kNonFiniteFloat. Nested blocks get a
// parser of their own over exactly their bytes, so a block cannot read into
// its neighbour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "act/format/act_fault.h"

namespace canvora::act {

class ActBlockParser {
public:
    ActBlockParser(std::span<const std::uint8_t> bytes, ActFault overrun) : bytes_(bytes), overrun_(overrun) {}

    std::size_t Offset() const { return offset_; }
    std::size_t Remaining() const { return bytes_.size() - offset_; }

    std::uint8_t U8();
    std::uint16_t U16();
    std::int16_t S16();
    std::uint32_t U32();
    std::int32_t S32();
    float Float();
    // The next n bytes (n counted in 64 bits, so a huge length cannot wrap).
    std::span<const std::uint8_t> Bytes(std::uint64_t n);
    // Everything not yet read.
    std::span<const std::uint8_t> Rest();
    // The next n bytes as a parser of their own, with its own overrun fault.
    ActBlockParser Block(std::uint64_t n, ActFault overrun);

private:
    const std::uint8_t* Take(std::uint64_t n);

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
    ActFault overrun_;
};

}  // namespace canvora::act
