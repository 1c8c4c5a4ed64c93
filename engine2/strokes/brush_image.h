// BrushImage: one brush of a stroke painter, decoded from its "BRS" resource
// (engine2/strokes/brush_format.h) and scaled so that its diagonal matches
// the wanted stroke size.
//
// The result is a 24-bit image: byte 0 of each pixel is 0, byte 1 the
// texture (128 when the brush has none), byte 2 the shape minus the hole,
// at least 0 (the shape alone without a hole plane).
//
// The resource is not trusted: every read is bounded by the resource and by
// its payload size, the sides are checked before the planes are allocated,
// and a malformed brush is refused (0) without touching the result image.
// The caller reports the refusal ("Brush Load Error"). Memory exhaustion in
// the image library raises the engine's out-of-memory failure.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "engine2/strokes/brush_format.h"
#include "engine2/strokes/decoded_brushes.h"
#include "imaging/image.h"
#include "platform/resource_table.h"

namespace canvora::engine2 {

class BrushImage {
public:
    BrushImage();
    ~BrushImage();
    BrushImage(const BrushImage&) = delete;
    BrushImage& operator=(const BrushImage&) = delete;

    // Finds the "BRS" resource name through lookup, decodes it and scales it
    // into result for the target diagonal. 1 on success; 0 when the resource
    // is missing, empty or malformed.
    int Load(platform::ResourceLookup lookup, const char* name, Image* result, int diagonal);
    // The same from the resource bytes (header and planes); the bytes are
    // used only during the call.
    int Load(std::span<const std::uint8_t> resource, Image* result, int diagonal);

    // Decodes the planes of the loaded resource and scales them into result:
    // 1, or 0 without data, without result image, or for a malformed brush.
    int Decode(Image* result, int diagonal);
    // Scales the decoded planes into result (re-created at the target size):
    // the diagonal of the result is about diagonal, each side at least 2.
    // Texture and hole keep part of their own resolution by their percents
    // and are cropped to their centre. 1, or 0 (result untouched) before a
    // successful decode.
    int Scale(Image* result, int diagonal);

    const BrushHeader& Header() const { return header_; }
    // A decoded plane at the brush's own size (8 bits, rows bottom-up); all
    // zero when the plane is absent.
    // Before a successful decode: an invalid image. The planes may be shared
    // with paintings on other threads: read them only where none runs.
    const Image& Plane(BrushPlane plane) const;
    bool HasPlane(BrushPlane plane) const { return header_.coding[plane] != kPlaneAbsent; }
    // Largest and smallest value the runs of a plane wrote (0 and 255 when
    // none; 0 before a successful decode).
    int LargestValue(BrushPlane plane) const { return decoded_ ? decoded_->largest[plane] : 0; }
    int SmallestValue(BrushPlane plane) const { return decoded_ ? decoded_->smallest[plane] : 0; }

private:
    class RunReader;
    bool DecodePlane(RunReader& reader, BrushPlane plane, DecodedBrush& into);
    // Scales plane to the target size enlarged by its percent; the offsets
    // are those of the target inside the scaled plane. False when refused.
    bool ScalePlane(BrushPlane plane, int percent, int targetWidth, int targetHeight, Image& scaled,
                    int& offsetX, int& offsetY);

    BrushHeader header_{};
    std::span<const std::uint8_t> data_;        // the planes inside the resource, during a load
    std::shared_ptr<const DecodedBrush> decoded_;  // shared with the store of decoded brushes
};

}  // namespace canvora::engine2
