/*
 * Converts the brush header between a struct and its little-endian bytes at fixed offsets. Reader
 * and writer must agree on every offset, because the decoder writes a header it has read back to
 * bytes to look up a decoded brush.
 */
#include "engine2/strokes/brush_format.h"

#include "support/little_endian.h"

namespace canvora::engine2 {

using support::ReadWord32;
using support::WriteWord32;

// Takes the words as they stand, without range checks; BrushImage::Decode refuses bad sizes.
BrushHeader ReadBrushHeader(const std::uint8_t* bytes) {
    BrushHeader header;
    header.payloadBytes = ReadWord32(bytes);
    header.width = ReadWord32(bytes + 4);
    header.height = ReadWord32(bytes + 8);
    // The three codings lie at 12, 16 and 20, so the next word starts at 24.
    for (int plane = 0; plane < kBrushPlanes; ++plane) header.coding[plane] = ReadWord32(bytes + 12 + 4 * plane);
    header.reserved = ReadWord32(bytes + 24);
    header.texturePercent = ReadWord32(bytes + 28);
    header.holePercent = ReadWord32(bytes + 32);
    return header;
}

void WriteBrushHeader(const BrushHeader& header, std::uint8_t* out) {
    WriteWord32(out, header.payloadBytes);
    WriteWord32(out + 4, header.width);
    WriteWord32(out + 8, header.height);
    for (int plane = 0; plane < kBrushPlanes; ++plane) WriteWord32(out + 12 + 4 * plane, header.coding[plane]);
    WriteWord32(out + 24, header.reserved);
    WriteWord32(out + 28, header.texturePercent);
    WriteWord32(out + 32, header.holePercent);
}

}  // namespace canvora::engine2
