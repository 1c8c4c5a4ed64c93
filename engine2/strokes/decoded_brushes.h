// Brushes decoded before, so that a painting after the first (each live
// preview repaints with the same brushes) decodes none. A brush is found by
// its resource's bytes, never by where they lie: a module loaded in place of
// another finds only brushes equal to its own. Runs on several threads share
// the store and a kept brush's planes, which are never changed; reading a
// picture still maps its bits (a write to the picture object), so whoever
// reads the planes holds the brush's reading lock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>

#include "engine2/strokes/brush_format.h"
#include "imaging/image.h"

namespace canvora::engine2 {

// The planes of a brush at its own size (8 bits, rows bottom-up; all zero
// when absent) and the largest and smallest value the runs of each wrote.
struct DecodedBrush {
    std::array<Image, kBrushPlanes> planes;  // hole, texture, shape
    std::array<int, kBrushPlanes> largest{};
    std::array<int, kBrushPlanes> smallest{};
    mutable std::mutex reading;
};

// The brush decoded from exactly this header and payload, or null.
std::shared_ptr<const DecodedBrush> FindDecodedBrush(std::span<const std::uint8_t> header,
                                                     std::span<const std::uint8_t> payload);
// Keeps brush for this header and payload while the store has room.
void KeepDecodedBrush(std::span<const std::uint8_t> header, std::span<const std::uint8_t> payload,
                      std::shared_ptr<const DecodedBrush> brush);

}  // namespace canvora::engine2
