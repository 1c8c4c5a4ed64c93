/*
 * Packs and unpacks the points of a shape, and converts paint, profile and texture data between
 * stored bytes and typed structs. Each Decode function reads the fields in the order its Encode
 * partner writes them, so the pairs must change together. Counts and kinds are taken as stored and
 * not judged here; the decoders refuse only data that is too short and negative bitmap sizes.
 */
#include "act/format/act_records.h"

#include <algorithm>
#include <climits>

#include "act/format/act_block_parser.h"
#include "act/format/act_block_writer.h"

namespace canvora::act {
namespace {

template <typename T, std::size_t N>
void ReadBytes(ActBlockParser& in, std::array<T, N>& to) {
    for (auto& v : to) v = in.U8();
}

template <std::size_t N>
void WriteBytes(ActBlockWriter& out, const std::array<std::uint8_t, N>& from) {
    out.Bytes(from);
}

void ReadSlots(ActBlockParser& in, ActColourSlots& slots) {
    // The channels are stored as four whole arrays, 16 reds first and alphas last, not as one
    // colour after another.
    for (auto* channel : {&slots.red, &slots.green, &slots.blue, &slots.alpha}) ReadBytes(in, *channel);
}

void WriteSlots(ActBlockWriter& out, const ActColourSlots& slots) {
    for (const auto* channel : {&slots.red, &slots.green, &slots.blue, &slots.alpha}) WriteBytes(out, *channel);
}

// The decoders run on data the body reader has sized; an overrun here is a
// caller's mistake and refused like a short paint.
ActBlockParser DataParser(std::span<const std::uint8_t> data) {
    return ActBlockParser(data, ActFault::kPaintDataTooShort);
}

}  // namespace

// The index is not checked and must be in 0..15.
void ActColourSlots::CopySlot(const ActColourSlots& other, int i) {
    const auto at = static_cast<std::size_t>(i);
    red[at] = other.red[at];
    green[at] = other.green[at];
    blue[at] = other.blue[at];
    alpha[at] = other.alpha[at];
}

ActPoint ActPoint::Make(int x, int y, int w, int type) {
    ActPoint p;
    // The mask keeps an out-of-range coordinate from spilling into the type bits, but the value
    // wraps: x = 8192 becomes 16384, is masked to 0 and reads back as -8192. For type 3 at (0, 0),
    // x is stored as 8192 and y as 8192 + 49152 = 57344, and Type() gives 0 * 4 + 3.
    p.x = static_cast<std::uint16_t>(((x + 8192) & 0x3FFF) | (((type >> 2) & 3) << 14));
    p.y = static_cast<std::uint16_t>(((y + 8192) & 0x3FFF) | ((type & 3) << 14));
    p.w = static_cast<std::uint16_t>(w);
    return p;
}

std::size_t ActShape::PointDataBytes() const {
    std::size_t bytes = tail.size();
    // Each subpath costs 2 bytes plus 6 per point (three 16-bit words), so a triangle takes 20.
    for (const auto& subpath : subpaths) bytes += 2 + 6 * subpath.size();
    return bytes;
}

// A bad subpath number throws std::out_of_range through at(). The subpath must hold at least one
// point, because n = 0 would divide by zero below or give clamp an upper bound under its lower
// one.
ActPathPoint ActShape::PointAt(int subpath, int index) const {
    const auto& points = subpaths.at(static_cast<std::size_t>(subpath));
    const int n = static_cast<int>(points.size());
    // -1 means "use the stored type"; it cannot clash with a real type, which is 0..15.
    int type = -1;
    if (IsOpen()) {
        // Must come before the clamp, which hides that the index was outside.
        if (index < 0 || index >= n) type = 0;
        index = std::clamp(index, 0, n - 1);
    } else {
        // C++ remainders keep the sign of the dividend, hence the added n: with n = 5, index -1
        // gives -1, then 4, and index 5 gives 0.
        index = ((index % n) + n) % n;
    }
    const ActPoint& p = points[static_cast<std::size_t>(index)];
    return {type < 0 ? p.Type() : type, p.X(), p.Y(), p.w};
}

// Works on the stored coordinates with their 8192 offset, so a point at X() = 0 counts as 8192.
// The masked values end at 16383 and fit the 16-bit box fields.
void ActShape::FitBox() {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const auto& subpath : subpaths) {
        for (const ActPoint& p : subpath) {
            left = std::min(left, p.x & 0x3FFF);
            right = std::max(right, p.x & 0x3FFF);
            top = std::min(top, p.y & 0x3FFF);
            bottom = std::max(bottom, p.y & 0x3FFF);
        }
    }
    // With no points the extremes keep their starting values, left above right, and the box
    // becomes all zeros.
    if (left > right) left = top = right = bottom = 0;
    boxLeft = static_cast<std::int16_t>(left);
    boxTop = static_cast<std::int16_t>(top);
    boxRight = static_cast<std::int16_t>(right);
    boxBottom = static_cast<std::int16_t>(bottom);
}

ActFlatPaint DecodeFlat(std::span<const std::uint8_t> data) {
    ActBlockParser in = DataParser(data);
    ActFlatPaint p;
    p.red = in.U8();
    p.green = in.U8();
    p.blue = in.U8();
    p.alpha = in.U8();
    return p;
}

// Reads 2 + 10 + 16 + 64 = 92 bytes. All 16 slots are read whatever stopCount says, so unused
// slots survive a decode and encode.
ActGradient DecodeGradient(std::span<const std::uint8_t> data) {
    ActBlockParser in = DataParser(data);
    ActGradient g;
    g.stopCount = in.S16();
    for (auto& p : g.params) p = in.S16();
    ReadBytes(in, g.position);
    ReadSlots(in, g.colours);
    return g;
}

ActRandomPickPaint DecodeRandomPick(std::span<const std::uint8_t> data) {
    ActBlockParser in = DataParser(data);
    ActRandomPickPaint p;
    p.count = in.S16();
    p.seed = in.S16();
    ReadBytes(in, p.reserved);
    ReadSlots(in, p.colours);
    return p;
}

ActBitmapPaint DecodeBitmap(std::span<const std::uint8_t> data) {
    ActBlockParser in = DataParser(data);
    ActBitmapPaint b;
    b.unread = in.S32();
    b.width = in.S32();
    b.height = in.S32();
    b.left = in.S32();
    b.top = in.S32();
    b.right = in.S32();
    b.bottom = in.S32();
    // Must precede the casts below, which would turn a negative size into a huge unsigned one.
    if (b.width < 0 || b.height < 0) Refuse(ActFault::kBitmapPastData);
    // The product is formed in 64 bits, where even two sizes of 2147483647 times 4 still fit; a 2
    // by 3 bitmap asks for 24 bytes.
    const auto pixels = in.Bytes(std::uint64_t(b.width) * std::uint64_t(b.height) * 4);
    b.pixels.assign(pixels.begin(), pixels.end());
    return b;
}

// Takes 2 + 2 + 16 + 16 = 36 bytes and has its own fault, so a short curve is not reported as a
// short paint.
ActProfileCurve DecodeProfileCurve(std::span<const std::uint8_t> data) {
    ActBlockParser in(data, ActFault::kProfileDataTooShort);
    ActProfileCurve c;
    c.count = in.S16();
    c.kind = in.S16();
    ReadBytes(in, c.x);
    ReadBytes(in, c.y);
    return c;
}

ActTextureSetup DecodeTextureSetup(std::span<const std::uint8_t> data) {
    ActBlockParser in(data, ActFault::kTextureDataTooShort);
    ActTextureSetup t;
    // All eight generators' values of one setting come before the next setting: 5 settings * 8
    // values * 4 bytes = 160.
    for (auto* values : {&t.amount, &t.seed, &t.falloff, &t.smoothing, &t.tile})
        for (auto& v : *values) v = in.S32();
    return t;
}

std::vector<std::uint8_t> Encode(const ActFlatPaint& p) { return {p.red, p.green, p.blue, p.alpha}; }

std::vector<std::uint8_t> Encode(const ActGradient& g) {
    std::vector<std::uint8_t> bytes;
    ActBlockWriter out(bytes);
    out.S16(g.stopCount);
    for (const auto p : g.params) out.S16(p);
    WriteBytes(out, g.position);
    WriteSlots(out, g.colours);
    return bytes;
}

std::vector<std::uint8_t> Encode(const ActRandomPickPaint& p) {
    std::vector<std::uint8_t> bytes;
    ActBlockWriter out(bytes);
    out.S16(p.count);
    out.S16(p.seed);
    WriteBytes(out, p.reserved);
    WriteSlots(out, p.colours);
    return bytes;
}

// Writes the 28-byte head and then the pixels as held. Their number is not compared with width and
// height, so a caller that changes the size must resize pixels to width * height * 4 bytes, or a
// later decode refuses the data or drops the excess.
std::vector<std::uint8_t> Encode(const ActBitmapPaint& b) {
    std::vector<std::uint8_t> bytes;
    ActBlockWriter out(bytes);
    for (const auto v : {b.unread, b.width, b.height, b.left, b.top, b.right, b.bottom}) out.S32(v);
    out.Bytes(b.pixels);
    return bytes;
}

std::vector<std::uint8_t> Encode(const ActProfileCurve& c) {
    std::vector<std::uint8_t> bytes;
    ActBlockWriter out(bytes);
    out.S16(c.count);
    out.S16(c.kind);
    WriteBytes(out, c.x);
    WriteBytes(out, c.y);
    return bytes;
}

std::vector<std::uint8_t> Encode(const ActTextureSetup& t) {
    std::vector<std::uint8_t> bytes;
    ActBlockWriter out(bytes);
    // The list order is the stored order and must match the one in DecodeTextureSetup.
    for (const auto* values : {&t.amount, &t.seed, &t.falloff, &t.smoothing, &t.tile})
        for (const auto v : *values) out.S32(v);
    return bytes;
}

}  // namespace canvora::act
