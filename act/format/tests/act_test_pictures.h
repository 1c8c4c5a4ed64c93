// Small pictures for the format tests, built as values.
#pragma once

#include <cstdint>
#include <vector>

#include "act/format/act_picture.h"

namespace canvora::act::testing {

// A closed triangle with a flat paint.
ActRecord TriangleRecord();
// A picture of one record; the header is a fresh one.
ActPicture PictureOf(ActRecord record);
// Encoded bytes (header record count and body size set).
std::vector<std::uint8_t> Bytes(ActPicture picture);

// Byte offsets of the first record of a picture.
inline constexpr std::size_t kFirstRecord = 100;
inline constexpr std::size_t kShapeHeader = kFirstRecord + 2;
inline constexpr std::size_t kPointData = kShapeHeader + 44;

void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value);
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value);
std::uint16_t Get16(const std::vector<std::uint8_t>& bytes, std::size_t at);
std::uint32_t Get32(const std::vector<std::uint8_t>& bytes, std::size_t at);
float GetFloat(const std::vector<std::uint8_t>& bytes, std::size_t at);

}  // namespace canvora::act::testing
