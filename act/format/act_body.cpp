/*
 * Turns a picture's body bytes into records and back. DecodeBody moves one parser through the
 * records; the flag bits of each record say which blocks follow, in the fixed order shape, paint,
 * layer, texture. Each block decoder copies its data and refuses values outside the limits checked
 * here, so a decoded record has passed them. EncodeBody writes the same fields in the same order,
 * so a layout change has to be made on both sides.
 */
#include "act/format/act_body.h"

#include <algorithm>
#include <stdexcept>

#include "act/format/act_block_parser.h"
#include "act/format/act_block_writer.h"

namespace canvora::act {
namespace {

// Reads 44 fixed bytes, then the point data. dataLength counts only the point data, and both it
// and the subpath count are signed on disk, so negatives are refused before they are cast to
// unsigned sizes.
ActShape DecodeShape(ActBlockParser& in) {
    ActShape s;
    const std::int16_t dataLength = in.S16();
    if (dataLength < 0) Refuse(ActFault::kNegativeDataLength);
    s.reserved = in.U16();
    s.flags = in.U16();
    const std::int16_t subpathCount = in.S16();
    if (subpathCount < 0) Refuse(ActFault::kNegativeSubpathCount);
    s.boxLeft = in.S16();
    s.boxTop = in.S16();
    s.boxRight = in.S16();
    s.boxBottom = in.S16();
    s.angle = in.Float();
    s.shear = in.Float();
    s.widthScale = in.Float();
    s.scaleX = in.Float();
    s.scaleY = in.Float();
    s.translateX = in.Float();
    s.translateY = in.Float();

    // Cutting the block moves the outer parser past all dataLength bytes at once, so the next
    // block starts at the right place however much of the data the subpaths use.
    ActBlockParser points = in.Block(static_cast<std::uint64_t>(dataLength), ActFault::kRecordPastEnd);
    // Inside the point data an overrun is a point count larger than its data.
    ActBlockParser data(points.Rest(), ActFault::kPointsPastData);
    // Every subpath takes at least its count and one point: refuse before making room.
    if (std::uint64_t(subpathCount) * 8 > data.Remaining()) Refuse(ActFault::kPointsPastData);
    // The 8 bytes tested above are a 2-byte count and one 6-byte point, so 100 bytes of data allow
    // at most 12 subpaths and this resize stays in proportion to the input.
    s.subpaths.resize(static_cast<std::size_t>(subpathCount));
    for (auto& subpath : s.subpaths) {
        const std::uint16_t n = data.U16();
        if (n == 0) Refuse(ActFault::kEmptySubpath);  // the outline walk wraps modulo n
        if (std::uint64_t{n} * 6 > data.Remaining()) Refuse(ActFault::kPointsPastData);
        subpath.resize(n);
        for (ActPoint& p : subpath) {
            p.x = data.U16();
            p.y = data.U16();
            p.w = data.U16();
        }
    }
    // Whatever follows the last subpath is kept, so that EncodeShape can write it back.
    const auto tail = data.Rest();
    s.tail.assign(tail.begin(), tail.end());
    return s;
}

// The sizes are minimums: longer data is accepted and kept whole. In each case the size is tested
// before the data is decoded, and the counts are tested after, since they lie inside that data.
void CheckPaintData(const ActPaint& paint) {
    const std::size_t size = paint.data.size();
    switch (paint.kind) {
    case kFlat:
        if (size < kFlatBytes) Refuse(ActFault::kPaintDataTooShort);
        break;
    case kLinearGradient:
    case kRadialGradient:
    case kEdgeRamp: {
        if (size < kGradientBytes) Refuse(ActFault::kPaintDataTooShort);
        const ActGradient g = DecodeGradient(paint.data);
        if (g.stopCount < 2 || g.stopCount > kMaxStops) Refuse(ActFault::kBadStopCount);
        break;
    }
    case kRandomPick: {
        if (size < kRandomPickBytes) Refuse(ActFault::kPaintDataTooShort);
        const ActRandomPickPaint p = DecodeRandomPick(paint.data);
        if (p.count < 1 || p.count > kMaxStops) Refuse(ActFault::kBadPickCount);
        break;
    }
    case kBitmap: {
        if (size < kBitmapHeadBytes) Refuse(ActFault::kPaintDataTooShort);
        // Refuses a negative size and pixels beyond the data (64-bit product).
        ActBlockParser in(paint.data, ActFault::kBitmapPastData);
        // Skips to the two dimensions, which lie at bytes 4 to 11 of the data.
        in.Bytes(4);
        const std::int32_t width = in.S32();
        const std::int32_t height = in.S32();
        if (width < 0 || height < 0) Refuse(ActFault::kBitmapPastData);
        in.Bytes(16);
        // Reading the pixels is the check itself; the bytes are not used here. A 100 by 50 bitmap
        // needs 20000 bytes after its head. Two non-negative 32-bit sizes times 4 still fit in 64
        // bits, so the product cannot wrap to a small number.
        in.Bytes(std::uint64_t(width) * std::uint64_t(height) * 4);
        break;
    }
    default:
        break;  // pass-through reads nothing; other kinds draw nothing
    }
}

// The length comes before mode and kind but counts neither, only the data after them.
ActPaint DecodePaint(ActBlockParser& in) {
    ActPaint p;
    const std::uint32_t length = in.U32();
    p.mode = in.S16();
    p.kind = in.S16();
    const auto data = in.Bytes(length);
    p.data.assign(data.begin(), data.end());
    CheckPaintData(p);
    return p;
}

// As with a paint, the length counts only the data after the fixed fields. The data is taken
// before the checks, so a layer that is both too long and out of range reports the overrun.
ActLayer DecodeLayer(ActBlockParser& in) {
    ActLayer l;
    const std::uint32_t length = in.U32();
    l.layer = in.S16();
    l.reserved = in.U16();
    l.profile = in.S16();
    l.gloss = in.S16();
    const auto data = in.Bytes(length);
    l.data.assign(data.begin(), data.end());
    if (l.layer < 0) Refuse(ActFault::kNegativeLayer);
    // The renderer indexes its built-in profiles 2..6 by number.
    if (l.profile < kProfileFlat || l.profile > kLastProfile) Refuse(ActFault::kBadProfile);
    // Only a custom profile has its curve read from the data; for the built-in ones the data is
    // kept unchecked.
    if (l.profile == kProfileCustom) {
        if (l.data.size() < kProfileCurveBytes) Refuse(ActFault::kProfileDataTooShort);
        const ActProfileCurve curve = DecodeProfileCurve(l.data);
        if (curve.count < 2 || curve.count > kMaxStops) Refuse(ActFault::kBadProfileCount);
    }
    return l;
}

ActTexture DecodeTexture(ActBlockParser& in) {
    ActTexture t;
    const std::uint32_t length = in.U32();
    t.version = in.U32();
    const auto data = in.Bytes(length);
    t.data.assign(data.begin(), data.end());
    // Only version 1 has its setup checked. Data of another version is kept as it is, whatever its
    // length.
    if (t.version == 1) {
        if (t.data.size() < kTextureSetupBytes) Refuse(ActFault::kTextureDataTooShort);
        const ActTextureSetup setup = DecodeTextureSetup(t.data);
        for (int i = 0; i < kTextureGenerators; ++i) {
            if (setup.amount[i] > kMaxTextureAmount || setup.smoothing[i] > kMaxSmoothingPasses)
                Refuse(ActFault::kTextureOutOfRange);
        }
    }
    return t;
}

// Mirrors DecodeShape field by field. Both limits are tested before the first write, because a
// larger size cast to 16 bits would be stored as a negative number, which DecodeShape refuses.
void EncodeShape(const ActShape& s, ActBlockWriter& out) {
    const std::size_t dataLength = s.PointDataBytes();
    if (dataLength > 32767) throw std::length_error("a shape's point data exceeds 32767 bytes");
    if (s.subpaths.size() > 32767) throw std::length_error("a shape has more than 32767 subpaths");
    out.S16(static_cast<std::int16_t>(dataLength));
    out.U16(s.reserved);
    out.U16(s.flags);
    out.S16(static_cast<std::int16_t>(s.subpaths.size()));
    for (const auto v : {s.boxLeft, s.boxTop, s.boxRight, s.boxBottom}) out.S16(v);
    for (const float v : {s.angle, s.shear, s.widthScale, s.scaleX, s.scaleY, s.translateX, s.translateY}) out.Float(v);
    for (const auto& subpath : s.subpaths) {
        out.U16(static_cast<std::uint16_t>(subpath.size()));
        for (const ActPoint& p : subpath) {
            out.U16(p.x);
            out.U16(p.y);
            out.U16(p.w);
        }
    }
    out.Bytes(s.tail);
}

}  // namespace

ActBody DecodeBody(std::span<const std::uint8_t> body, int recordCount) {
    ActBlockParser in(body, ActFault::kRecordPastEnd);
    ActBody result;
    // A record takes at least its 2 flag bytes, so the body size caps the reservation: a count of
    // 30000 over a 10-byte body reserves room for 5. A negative count reserves nothing and skips
    // the loop.
    result.records.reserve(static_cast<std::size_t>(std::max(0, std::min<int>(recordCount, int(body.size() / 2)))));
    for (int i = 0; i < recordCount; ++i) {
        ActRecord r;
        r.flags = in.U16();
        if (r.flags & kHasShape) r.shape = DecodeShape(in);
        if (r.flags & kHasPaint) r.paint = DecodePaint(in);
        if (r.flags & kHasLayer) r.layer = DecodeLayer(in);
        if (r.flags & kHasTexture) r.texture = DecodeTexture(in);
        result.records.push_back(std::move(r));
    }
    const auto trailing = in.Rest();
    result.trailing.assign(trailing.begin(), trailing.end());
    return result;
}

void EncodeRecord(const ActRecord& r, std::vector<std::uint8_t>& bytes) {
    ActBlockWriter out(bytes);
    // The block bits are rebuilt from the blocks present, so adding or dropping a block needs no
    // change to r.flags. The other bits pass through unchanged.
    std::uint16_t flags = r.flags & ~kBlockFlags;
    if (r.shape) flags |= kHasShape;
    if (r.paint) flags |= kHasPaint;
    if (r.layer) flags |= kHasLayer;
    if (r.texture) flags |= kHasTexture;
    out.U16(flags);
    if (r.shape) EncodeShape(*r.shape, out);
    if (r.paint) {
        out.U32(static_cast<std::uint32_t>(r.paint->data.size()));
        out.S16(r.paint->mode);
        out.S16(r.paint->kind);
        out.Bytes(r.paint->data);
    }
    if (r.layer) {
        out.U32(static_cast<std::uint32_t>(r.layer->data.size()));
        out.S16(r.layer->layer);
        out.U16(r.layer->reserved);
        out.S16(r.layer->profile);
        out.S16(r.layer->gloss);
        out.Bytes(r.layer->data);
    }
    if (r.texture) {
        out.U32(static_cast<std::uint32_t>(r.texture->data.size()));
        out.U32(r.texture->version);
        out.Bytes(r.texture->data);
    }
}

std::vector<std::uint8_t> EncodeBody(const ActBody& body) {
    std::vector<std::uint8_t> bytes;
    for (const ActRecord& r : body.records) EncodeRecord(r, bytes);
    bytes.insert(bytes.end(), body.trailing.begin(), body.trailing.end());
    return bytes;
}

}  // namespace canvora::act
