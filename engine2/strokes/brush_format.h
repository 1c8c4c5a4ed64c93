// The "BRS" brush resource, shared by the decoder and the tools that write it.
//
// Layout, little-endian: a 36-byte header (payload bytes, width, height, the
// coding of the hole, texture and shape planes, a reserved word, the texture
// and hole scale percents), then each present plane back to back, in the
// order hole, texture, shape. A plane is a sequence of lines: with row runs
// one line per stored row (row 0 at the bottom), with column runs one line
// per column, filled from stored row 0 upward. A line is a 16-bit run count
// and the runs; a run is a coded byte, followed by a length byte (0..255)
// when the coded byte is odd, else it covers one pixel.
#pragma once

#include <cstddef>
#include <cstdint>

namespace canvora::engine2 {

enum BrushPlane { kHolePlane = 0, kTexturePlane = 1, kShapePlane = 2 };
inline constexpr int kBrushPlanes = 3;

// Coding word of a plane: 0 absent, 1 row runs, any other value column runs.
inline constexpr int kPlaneAbsent = 0;
inline constexpr int kRowRuns = 1;
inline constexpr int kColumnRuns = 2;

inline constexpr std::size_t kBrushHeaderBytes = 36;

// Brushes are small pictures; a side beyond this is a malformed resource,
// refused before anything is allocated.
inline constexpr int kMaxBrushSide = 4096;

struct BrushHeader {
    std::int32_t payloadBytes = 0;  // bytes after the header
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t coding[kBrushPlanes] = {kPlaneAbsent, kPlaneAbsent, kPlaneAbsent};
    std::int32_t reserved = 0;
    std::int32_t texturePercent = 100;  // how far the texture follows the brush's scaling
    std::int32_t holePercent = 100;     // the same for the hole plane
};

// bytes holds at least kBrushHeaderBytes.
BrushHeader ReadBrushHeader(const std::uint8_t* bytes);
// Writes kBrushHeaderBytes bytes.
void WriteBrushHeader(const BrushHeader& header, std::uint8_t* out);

// The value a coded byte writes: 7 bits of value with the low bit set, and
// 0 for the coded bytes 0 and 1. The low bit of the coded byte only says
// that a length byte follows.
constexpr int BrushRunValue(int coded) { return coded > 1 ? (coded | 1) : 0; }
constexpr bool BrushRunHasLength(int coded) { return (coded & 1) != 0; }

// The stroke renderer stamps only from the first to the last shape value
// above this along each brush line.
inline constexpr int kBrushPaintThreshold = 32;

// Neutral texture: the result's texture byte of a brush without texture plane.
inline constexpr int kBrushNeutralTexture = 128;

}  // namespace canvora::engine2
