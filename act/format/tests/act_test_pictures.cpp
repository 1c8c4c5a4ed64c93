/*
 * Builds small pictures as values and encodes them, then lets tests read or overwrite single
 * fields in the encoded bytes. The byte helpers work little-endian and go through at(), so an
 * offset past the end throws instead of touching other memory.
 */
#include "act/format/tests/act_test_pictures.h"

#include <bit>

namespace canvora::act::testing {

ActRecord TriangleRecord() {
    ActRecord r;
    ActShape s;
    s.subpaths = {{ActPoint::Make(0, 0, 2, kCornerPoint), ActPoint::Make(40, 0, 2, kCornerPoint),
                   ActPoint::Make(20, 30, 2, kCornerPoint)}};
    s.FitBox();
    r.shape = s;
    r.paint = ActPaint{kStrokeAndInterior, kFlat, Encode(ActFlatPaint{200, 100, 50, 255})};
    return r;
}

ActPicture PictureOf(ActRecord record) {
    ActPicture p;
    p.header.width = 100;
    p.header.height = 100;
    p.body.records.push_back(std::move(record));
    return p;
}

std::vector<std::uint8_t> Bytes(ActPicture picture) { return EncodeActPicture(picture); }

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    Put16(bytes, at, static_cast<std::uint16_t>(value));
    // Low half first: 0x11223344 is stored as 44 33 22 11.
    Put16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t Get16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes.at(at) | (bytes.at(at + 1) << 8));
}

std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // Widened before the shift: a 16-bit value would be promoted to int, and a high half of 0x8000
    // or more would not fit there.
    return Get16(bytes, at) | (std::uint32_t{Get16(bytes, at + 2)} << 16);
}

float GetFloat(const std::vector<std::uint8_t>& bytes, std::size_t at) { return std::bit_cast<float>(Get32(bytes, at)); }

}  // namespace canvora::act::testing
