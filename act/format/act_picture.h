// A whole ACT picture as values: the header and the decoded body. Decoding
// checks it whole (see ActBlockParser); encoding sets the header's record
// count and body size from the body.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "act/format/act_body.h"
#include "act/format/act_header.h"

namespace canvora::act {

struct ActPicture {
    ActHeader header;
    ActBody body;
};

// The largest body a picture may have: twice what a bitmap paint of the
// largest size takes, far below what the store's int counts. A header that
// names more is refused before its body is read.
inline constexpr std::uint64_t kMaxActBodyBytes = std::uint64_t{1} << 28;

// Decodes the 100 header bytes alone (to learn how much body follows).
ActHeader DecodeActHeader(std::span<const std::uint8_t> headerBytes);
// Decodes a picture: 100 header bytes, then body-size bytes of records from
// body (bytes after them are ignored). Raises ActFormatError.
ActPicture DecodeActPicture(std::span<const std::uint8_t> headerBytes, std::span<const std::uint8_t> body);
ActPicture DecodeActPicture(std::span<const std::uint8_t> bytes);
// Header and body bytes. Raises std::length_error for a body beyond its
// fields (more than 32767 records, a shape's point data beyond 32767 bytes).
std::vector<std::uint8_t> EncodeActPicture(ActPicture& picture);

}  // namespace canvora::act
