/*
 * Joins the header and body codecs into whole-picture decoding and encoding. The header is decoded
 * first because its body size and record count steer the body decoder; encoding runs the other
 * way, building the body first and deriving both fields from it.
 */
#include "act/format/act_picture.h"

#include <stdexcept>

#include "act/format/act_block_parser.h"

namespace canvora::act {

ActHeader DecodeActHeader(std::span<const std::uint8_t> headerBytes) {
    ActBlockParser in(headerBytes, ActFault::kShortHeader);
    ActHeader header = DecodeHeader(in);
    if (header.bodySize > kMaxActBodyBytes) Refuse(ActFault::kBodyTooLarge);
    return header;
}

ActPicture DecodeActPicture(std::span<const std::uint8_t> headerBytes, std::span<const std::uint8_t> body) {
    ActPicture p{DecodeActHeader(headerBytes), {}};
    // Checked before first() below, which is undefined for a count beyond the span.
    if (body.size() < p.header.bodySize) Refuse(ActFault::kShortBody);
    p.body = DecodeBody(body.first(p.header.bodySize), p.header.recordCount);
    return p;
}

ActPicture DecodeActPicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kActHeaderBytes) Refuse(ActFault::kShortHeader);
    return DecodeActPicture(bytes.first(kActHeaderBytes), bytes.subspan(kActHeaderBytes));
}

std::vector<std::uint8_t> EncodeActPicture(ActPicture& picture) {
    // Both limits are tested before the header is touched, so a throw leaves the picture
    // unchanged. They also keep the casts below exact: 32768 records would turn into -32768.
    if (picture.body.records.size() > 32767) throw std::length_error("more than 32767 records");
    const std::vector<std::uint8_t> body = EncodeBody(picture.body);
    if (body.size() > kMaxActBodyBytes) throw std::length_error("the body is too large");
    picture.header.recordCount = static_cast<std::int16_t>(picture.body.records.size());
    picture.header.bodySize = static_cast<std::uint32_t>(body.size());
    std::vector<std::uint8_t> bytes;
    EncodeHeader(picture.header, bytes);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

}  // namespace canvora::act
