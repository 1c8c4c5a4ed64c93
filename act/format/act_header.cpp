/*
 * Converts the fixed 100-byte picture header between its stored bytes and an ActHeader. Decoding
 * and encoding walk the same fields in the same order, and that order alone defines the layout, so
 * a change to one must be mirrored in the other. Decoding reads the fields first and then refuses
 * values that later code could not work with.
 */
#include "act/format/act_header.h"

#include <algorithm>
#include <cstring>

#include "act/format/act_block_writer.h"

namespace canvora::act {
namespace {

// N comes from the destination array, so the bytes taken from the parser always match the field's
// size.
template <std::size_t N>
void ReadArray(ActBlockParser& in, std::array<std::uint8_t, N>& to) {
    const auto bytes = in.Bytes(N);
    std::copy(bytes.begin(), bytes.end(), to.begin());
}

// The renderer truncates the extent to ints; beyond their range that is undefined.
void CheckExtent(float value) {
    // The test is negated so that NaN, which fails both comparisons, is refused too. The upper
    // bound is 2^31 itself, because 2147483647 has no exact float; the next float below is
    // 2147483520, which fits an int.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) Refuse(ActFault::kExtentOutOfRange);
}

}  // namespace

std::string ActHeader::Name() const {
    const auto end = std::find(name.begin(), name.end(), '\0');
    return std::string(name.begin(), end);
}

void ActHeader::SetName(const std::string& text) {
    // The cap leaves room for the terminator: a text of 50 characters gives n = 39 and the zero
    // lands in the last byte, an empty text puts it at index 0.
    const std::size_t n = std::min<std::size_t>(text.size(), kActNameBytes - 1);
    std::memcpy(name.data(), text.data(), n);
    name[n] = '\0';
}

ActHeader DecodeHeader(ActBlockParser& in) {
    ActHeader h;
    ReadArray(in, h.magic);
    h.headerSize = in.U16();
    const auto name = in.Bytes(kActNameBytes);
    std::copy(name.begin(), name.end(), h.name.begin());
    ReadArray(in, h.reserved2E);
    h.originX = in.Float();
    h.originY = in.Float();
    h.width = in.Float();
    h.height = in.Float();
    h.recordCount = in.S16();
    ReadArray(in, h.reserved42);
    h.bodySize = in.U32();
    h.red = in.U8();
    h.green = in.U8();
    h.blue = in.U8();
    h.reserved4B = in.U8();
    h.wrap = in.S16();
    h.scale = in.S16();
    h.shift = in.S16();
    h.azimuth = in.S16();
    h.tilt = in.S16();
    h.intensity = in.S16();
    h.bevel = in.S16();
    h.layerCount = in.S16();
    for (auto& height : h.layerHeights) height = in.S16();
    ReadArray(in, h.reserved62);

    // 31 passes and 32 is refused, since shifting a 32-bit int by 32 or more is undefined.
    if (h.shift < 0 || h.shift >= 32) Refuse(ActFault::kBadShift);
    if (h.recordCount < 0) Refuse(ActFault::kNegativeRecordCount);
    CheckExtent(h.width);
    CheckExtent(h.height);
    return h;
}

void EncodeHeader(const ActHeader& h, std::vector<std::uint8_t>& out) {
    ActBlockWriter w(out);
    w.Bytes(h.magic);
    w.U16(h.headerSize);
    w.Bytes({reinterpret_cast<const std::uint8_t*>(h.name.data()), h.name.size()});
    w.Bytes(h.reserved2E);
    w.Float(h.originX);
    w.Float(h.originY);
    w.Float(h.width);
    w.Float(h.height);
    w.S16(h.recordCount);
    w.Bytes(h.reserved42);
    w.U32(h.bodySize);
    w.U8(h.red);
    w.U8(h.green);
    w.U8(h.blue);
    w.U8(h.reserved4B);
    w.S16(h.wrap);
    w.S16(h.scale);
    w.S16(h.shift);
    w.S16(h.azimuth);
    w.S16(h.tilt);
    w.S16(h.intensity);
    w.S16(h.bevel);
    w.S16(h.layerCount);
    for (const auto height : h.layerHeights) w.S16(height);
    w.Bytes(h.reserved62);
}

// The copy into the array has no bounds check of its own: it relies on EncodeHeader giving exactly
// kActHeaderBytes. A field added there without raising that constant would write past the end.
std::array<std::uint8_t, kActHeaderBytes> HeaderBytes(const ActHeader& header) {
    std::vector<std::uint8_t> bytes;
    EncodeHeader(header, bytes);
    std::array<std::uint8_t, kActHeaderBytes> out{};
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

}  // namespace canvora::act
