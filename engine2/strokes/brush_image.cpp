/*
 * Turns a "BRS" resource into a 24-bit brush picture of a requested diagonal. Load splits off the
 * header, Decode checks it against the payload and either finds the brush already decoded or
 * unpacks its planes, and Scale resizes the planes and merges them into the result. Decoded planes
 * are kept for later loads under their header and payload, so one decoded brush can serve several
 * calls. A refusal at any stage returns 0 and leaves the result picture as it was.
 */
#include "engine2/strokes/brush_image.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine2/strokes/decoded_brushes.h"
#include "imaging/block/block_border.h"
#include "imaging/image_access.h"
#include "imaging/scale/image_scale.h"

namespace canvora::engine2 {

namespace {

using imaging::ImageAccess;

constexpr int kScaleFlags = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;
constexpr int kSmallestSide = 2;

// floor(sqrt(v)) exactly, for the brush's diagonal.
std::int64_t IntegerSqrt(std::int64_t v) {
    // The root taken in double can be off by rounding, so the two loops step it down or up to the
    // exact floor.
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
    while (root > 0 && root * root > v) --root;
    while ((root + 1) * (root + 1) <= v) ++root;
    return root;
}

}  // namespace

// Reads the planes; every read stays inside the payload.
class BrushImage::RunReader {
public:
    explicit RunReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Byte(int& value) {
        if (position_ >= bytes_.size()) return false;
        value = bytes_[position_++];
        return true;
    }
    bool Word16(int& value) {
        // The position never passes the end, so this unsigned subtraction cannot wrap.
        if (bytes_.size() - position_ < 2) return false;
        // Low byte first: the bytes 44 and 1 give 44 + 256 = 300.
        value = bytes_[position_] | (bytes_[position_ + 1] << 8);
        position_ += 2;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The planes are images in committed memory (the default mode).
BrushImage::BrushImage() = default;

BrushImage::~BrushImage() = default;

// Without a decoded brush this returns a shared empty image, so the reference is valid either way.
// A reference to a real plane should not be kept across another Load, which lets go of the decoded
// brush.
const Image& BrushImage::Plane(BrushPlane plane) const {
    static const Image kNone;
    return decoded_ ? decoded_->planes[plane] : kNone;
}

int BrushImage::Load(platform::ResourceLookup lookup, const char* name, Image* result, int diagonal) {
    return Load(platform::FindResourceWith(lookup, "BRS", name), result, diagonal);
}

int BrushImage::Load(std::span<const std::uint8_t> resource, Image* result, int diagonal) {
    // The old brush is dropped first, so a failed load does not leave its planes behind.
    header_ = BrushHeader{};
    decoded_.reset();
    if (resource.size() < kBrushHeaderBytes) return 0;
    header_ = ReadBrushHeader(resource.data());
    data_ = resource.subspan(kBrushHeaderBytes);
    const int done = Decode(result, diagonal);
    // The view into the caller's bytes is needed only while decoding and is not kept.
    data_ = {};
    return done;
}

int BrushImage::Decode(Image* result, int diagonal) {
    decoded_.reset();
    if (data_.empty() || !result) return 0;
    const BrushHeader& h = header_;
    if (h.payloadBytes <= 0 || h.width <= 0 || h.height <= 0) return 0;
    // The payload lies inside the resource, and the sides are those of a brush.
    if (static_cast<std::uint64_t>(h.payloadBytes) > data_.size()) return 0;
    if (h.width > kMaxBrushSide || h.height > kMaxBrushSide) return 0;
    // Every line costs at least its 2-byte run count: a payload too short
    // for its lines is refused before the planes are allocated.
    std::int64_t leastBytes = 0;
    for (int plane = 0; plane < kBrushPlanes; ++plane) {
        if (h.coding[plane] == kPlaneAbsent) continue;
        // Three row-coded planes of a brush 20 rows high need at least 3 x 2 x 20 = 120 bytes.
        leastBytes += 2 * std::int64_t{h.coding[plane] == kRowRuns ? h.height : h.width};
    }
    if (leastBytes > h.payloadBytes) return 0;

    const auto payload = data_.first(static_cast<std::size_t>(h.payloadBytes));
    // Header bytes and payload together form the lookup key; bytes after the payload are left out
    // of it.
    std::array<std::uint8_t, kBrushHeaderBytes> header{};
    WriteBrushHeader(h, header.data());
    decoded_ = FindDecodedBrush(header, payload);
    if (!decoded_) {
        auto made = std::make_shared<DecodedBrush>();
        for (Image& plane : made->planes) {
            if (!plane.Create(h.width, h.height, 8)) return 0;
        }
        // Opposite extremes, so the first run written sets both; an absent plane keeps 0 and 255.
        made->largest.fill(0);
        made->smallest.fill(255);
        RunReader reader(payload);
        // One reader serves all planes, so they must be decoded in stored order: each starts where
        // the one before it ended.
        for (BrushPlane plane : {kHolePlane, kTexturePlane, kShapePlane}) {
            if (!DecodePlane(reader, plane, *made)) return 0;
        }
        // Must come before the move below, which empties made. Only a fully decoded brush gets
        // this far, so a broken one is never kept.
        decoded_ = made;
        KeepDecodedBrush(header, payload, std::move(made));
    }
    return Scale(result, diagonal);
}

bool BrushImage::DecodePlane(RunReader& reader, BrushPlane plane, DecodedBrush& into) {
    const int coding = header_.coding[plane];
    if (coding == kPlaneAbsent) return true;
    const int width = header_.width;
    const int height = header_.height;
    // The planes are in committed memory: every row pointer stays valid.
    ImageAccess image(&into.planes[plane]);
    // Column runs touch a different row at each pixel, so the row pointers are collected once up
    // front.
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) rows[y] = image.Row(y);

    const bool rowRuns = coding == kRowRuns;
    const int lines = rowRuns ? height : width;
    const int lineLength = rowRuns ? width : height;
    for (int line = 0; line < lines; ++line) {
        int runs = 0;
        if (!reader.Word16(runs)) return false;
        int filled = 0;
        for (int run = 0; run < runs; ++run) {
            int coded = 0;
            int length = 1;
            if (!reader.Byte(coded)) return false;
            if (BrushRunHasLength(coded) && !reader.Byte(length)) return false;
            // Runs past the end of the line are read but not written.
            const int count = std::min(length, lineLength - filled);
            // With a line of 10 and 8 pixels filled, a run of 5 writes 2 and later runs write
            // none. Runs that write nothing, zero lengths included, do not count in the plane's
            // extremes.
            if (count <= 0) continue;
            const auto value = static_cast<std::uint8_t>(BrushRunValue(coded));
            into.largest[plane] = std::max<int>(into.largest[plane], value);
            into.smallest[plane] = std::min<int>(into.smallest[plane], value);
            if (rowRuns) {
                std::fill_n(rows[line] + filled, count, value);
            } else {
                for (int k = filled; k < filled + count; ++k) rows[k][line] = value;
            }
            filled += count;
        }
    }
    return true;
}

bool BrushImage::ScalePlane(BrushPlane plane, int percent, int targetWidth, int targetHeight, Image& scaled,
                            int& offsetX, int& offsetY) {
    // Percents outside 0..100 would grow the plane without bound.
    const std::int64_t p = std::clamp(percent, 0, 100);
    const std::int64_t width = header_.width;
    const std::int64_t height = header_.height;
    // The percent moves the side from its stored size toward the target: 100 toward 40 at 50
    // percent gives 70. The target is the lower bound, since Scale reads a full target-sized
    // window: 20 toward 40 at 50 percent gives 30 and is raised to 40.
    const auto scaledWidth = static_cast<int>(std::max<std::int64_t>(width + (targetWidth - width) * p / 100, targetWidth));
    const auto scaledHeight =
        static_cast<int>(std::max<std::int64_t>(height + (targetHeight - height) * p / 100, targetHeight));
    // Centres that window: a side of 70 for a target of 40 starts at 15.
    offsetX = (scaledWidth - targetWidth) / 2;
    offsetY = (scaledHeight - targetHeight) / 2;
    return scaled.Create(scaledWidth, scaledHeight, 8) &&
           IMAGE_Scale(&scaled, &decoded_->planes[plane], nullptr, nullptr, kScaleFlags, BOUND_CLAMP);
}

int BrushImage::Scale(Image* result, int diagonal) {
    if (!decoded_ || !result) return 0;
    // The decoded brush may be shared with other BrushImages, so its lock is held for as long as
    // its planes are read.
    const std::lock_guard reading(decoded_->reading);
    const std::int64_t width = header_.width;
    const std::int64_t height = header_.height;
    const std::int64_t d = std::max<std::int64_t>(1, IntegerSqrt(width * width + height * height));
    // width <= d, so the target sides never exceed the diagonal asked for.
    const auto targetWidth = static_cast<int>(std::max<std::int64_t>(kSmallestSide, diagonal * width / d));
    const auto targetHeight = static_cast<int>(std::max<std::int64_t>(kSmallestSide, diagonal * height / d));

    // Built beside the result and taken at the end, so a refusal leaves it whole.
    Image built(result->storageMode);
    Image shape;
    Image texture;
    Image hole;
    int textureX = 0, textureY = 0, holeX = 0, holeY = 0;
    const bool hasTexture = HasPlane(kTexturePlane);
    const bool hasHole = HasPlane(kHolePlane);
    if (!built.Create(targetWidth, targetHeight, 24) || !shape.Create(targetWidth, targetHeight, 8) ||
        !IMAGE_Scale(&shape, &decoded_->planes[kShapePlane], nullptr, nullptr, kScaleFlags, BOUND_CLAMP) ||
        (hasTexture && !ScalePlane(kTexturePlane, header_.texturePercent, targetWidth, targetHeight, texture,
                                   textureX, textureY)) ||
        (hasHole && !ScalePlane(kHolePlane, header_.holePercent, targetWidth, targetHeight, hole, holeX, holeY)))
        return 0;

    {
        // The inner block ends row access to the built picture before its contents are swapped
        // away.
        ImageAccess out(&built);
        ImageAccess<const Image> shapeRows(&shape), textureRows(&texture), holeRows(&hole);
        for (int y = 0; y < targetHeight; ++y) {
            std::uint8_t* pixel = out.Row(y);
            const std::uint8_t* shapeRow = shapeRows.Row(y);
            const std::uint8_t* textureRow = hasTexture ? textureRows.Row(y + textureY, textureX) : nullptr;
            const std::uint8_t* holeRow = hasHole ? holeRows.Row(y + holeY, holeX) : nullptr;
            for (int x = 0; x < targetWidth; ++x, pixel += 3) {
                // Byte 0 stays 0, byte 1 carries the texture and byte 2 the shape less the hole,
                // held at 0: shape 200 with hole 60 gives 140, with hole 255 it gives 0.
                pixel[0] = 0;
                pixel[1] = textureRow ? textureRow[x] : kBrushNeutralTexture;
                pixel[2] = static_cast<std::uint8_t>(holeRow ? std::max(0, shapeRow[x] - holeRow[x]) : shapeRow[x]);
            }
        }
    }
    result->SwapContents(built);
    return 1;
}

}  // namespace canvora::engine2
