/*
 * Plans the strip height and moves pixels between the editor and the program's images one strip at
 * a time. For each strip, Load and Save set the rows with AskStrip, call advanceState, and check
 * the delivered buffers with Covers before touching them. The columns, planes and rates must
 * already be in the record, as StartFilter sets them.
 */
#include "host/filter/filter_strips.h"

#include <algorithm>
#include <climits>

#include "imaging/image.h"
#include "imaging/image_access.h"

namespace canvora::host::filter {

namespace {

std::int64_t Width(const FilterRect& r) { return std::int64_t(r.right) - r.left; }
std::int64_t Height(const FilterRect& r) { return std::int64_t(r.bottom) - r.top; }

// A side that is negative or too large for int becomes 0, which Load and Save refuse.
int SideOrZero(std::int64_t side) { return side > 0 && side <= INT_MAX ? static_cast<int>(side) : 0; }

// The next strip's rows [top, bottom) in every rectangle the editor reads.
void AskStrip(FilterRecord& record, std::int32_t top, std::int32_t bottom) {
    for (FilterRect* rect : {&record.inRect, &record.outRect, &record.maskRect}) {
        rect->top = top;
        rect->bottom = bottom;
    }
}

// The data of a strip covers rows x width pixels of the given bytes.
bool Covers(const void* data, std::int32_t rowBytes, int width, int bytesPerPixel) {
    // A row of 100 pixels at 4 bytes needs rowBytes of at least 400; a negative row step is
    // refused.
    return data && rowBytes > 0 && std::int64_t(rowBytes) >= std::int64_t(width) * bytesPerPixel;
}

}  // namespace

StripPlan PlanStrips(int storedRows, std::int64_t width, std::int64_t height, int planes, std::int32_t maxSpace) {
    // One row of input and one of output at planes bytes per pixel, plus one mask byte. At width
    // 1000 with 3 planes that is 7000 bytes. If maxSpace is 10,000,000, rows grow from 1 in tens
    // until they reach a tenth of it: 141 rows make 987,000, so 151 are taken, given enough height
    // and a limit that allows it.
    const std::int64_t stripRowBytes = width * (2 * std::int64_t(planes) + 1);
    std::int64_t rows = std::clamp(storedRows, 1, kMostRowsPerStrip);
    while (rows * stripRowBytes < maxSpace / 10 && rows < height) rows += 10;
    // Steps of ten can pass the height: from 1, a height of 100 is overshot at 101 and cut back to
    // 100. An empty height still gives one row.
    rows = std::clamp<std::int64_t>(std::min(rows, height), 1, kMostRowsPerStrip);
    const std::int64_t space = std::clamp<std::int64_t>(rows * stripRowBytes, 0, INT32_MAX);
    return {static_cast<int>(rows), static_cast<std::int32_t>(space)};
}

// The link refers to the caller's record, which must outlive it. At least one row per strip is
// enforced, or the loops in Load and Save would not advance.
FilterImageLink::FilterImageLink(FilterRecord& record, int rowsPerStrip, bool ignoreSelection)
    : record_(record), rows_(std::clamp(rowsPerStrip, 1, kMostRowsPerStrip)), ignoreSelection_(ignoreSelection) {}

// The output size is the whole picture, while the image size is only the part being filtered.
ImageLink::Sizes FilterImageLink::Measure() const {
    Sizes sizes;
    sizes.outputWidth = SideOrZero(record_.imageSize.h);
    sizes.outputHeight = SideOrZero(record_.imageSize.v);
    sizes.imageWidth = SideOrZero(Width(record_.filterRect));
    sizes.imageHeight = SideOrZero(Height(record_.filterRect));
    sizes.alpha = record_.inTransparencyMask != 0;
    return sizes;
}

int FilterImageLink::Load(Image& image, Image* alpha) {
    const Sizes sizes = Measure();
    const int width = sizes.imageWidth, height = sizes.imageHeight;
    const int inPlanes = record_.inHiPlane - record_.inLoPlane + 1;
    if (width <= 0 || height <= 0 || inPlanes < (alpha ? 4 : 3)) return 0;
    if (!image.Create(width, height, 24)) return 0;
    if (alpha && !alpha->Create(width, height, 8)) return 0;
    imaging::ImageAccess<Image> pixels(&image);
    imaging::ImageAccess<Image> alphas(alpha);
    const std::int32_t top = record_.filterRect.top;
    for (int y = 0; y < height; y += rows_) {
        const int strip = std::min(rows_, height - y);
        AskStrip(record_, top + y, top + y + strip);
        if (!record_.advanceState || record_.advanceState() != 0) return 0;
        // Checked for every strip, since each advanceState call may deliver another buffer or row
        // length.
        if (!Covers(record_.inData, record_.inRowBytes, width, inPlanes)) return 0;
        for (int r = 0; r < strip; ++r) {
            // With a height of 100, the editor's first row lands in stored row 99 and its last in
            // row 0.
            const int stored = height - 1 - (y + r);  // rows are kept bottom-up
            const auto* in = static_cast<const std::uint8_t*>(record_.inData) + std::int64_t(r) * record_.inRowBytes;
            std::uint8_t* out = pixels.Row(stored);
            for (int x = 0; x < width; ++x, in += inPlanes, out += 3) {
                // The editor delivers red, green, blue; the 24-bit image holds blue first.
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            }
            if (!alpha) continue;
            in = static_cast<const std::uint8_t*>(record_.inData) + std::int64_t(r) * record_.inRowBytes;
            std::uint8_t* a = alphas.Row(stored);
            for (int x = 0; x < width; ++x, in += inPlanes) a[x] = in[3];
        }
    }
    return 1;
}

int FilterImageLink::Save(const Image& image, const Image* alpha) {
    const Sizes sizes = Measure();
    const int width = sizes.imageWidth, height = sizes.imageHeight;
    const int planes = record_.planes;
    // The painting must have exactly the size of the filter rectangle, since nothing is scaled
    // here.
    if (width <= 0 || height <= 0 || image.width != width || image.height != height || planes < (alpha ? 4 : 3))
        return 0;
    const bool masked = record_.haveMask && record_.maskData && !ignoreSelection_;
    imaging::ImageAccess<const Image> pixels(&image);
    imaging::ImageAccess<const Image> alphas(alpha);
    const std::int32_t top = record_.filterRect.top;
    for (int y = 0; y < height; y += rows_) {
        const int strip = std::min(rows_, height - y);
        AskStrip(record_, top + y, top + y + strip);
        if (!record_.advanceState || record_.advanceState() != 0) return 0;
        if (!Covers(record_.outData, record_.outRowBytes, width, planes)) return 0;
        // Input pixels are needed only where some may be kept, so a plain save does not require
        // the input buffer.
        const bool keepsInput = masked || alpha;
        if (keepsInput && !Covers(record_.inData, record_.inRowBytes, width, planes)) return 0;
        if (masked && !Covers(record_.maskData, record_.maskRowBytes, width, 1)) return 0;
        for (int r = 0; r < strip; ++r) {
            const int stored = height - 1 - (y + r);
            const std::uint8_t* painted = pixels.Row(stored);
            const std::uint8_t* a = alpha ? alphas.Row(stored) : nullptr;
            const auto* in = keepsInput ? static_cast<const std::uint8_t*>(record_.inData) +
                                              std::int64_t(r) * record_.inRowBytes
                                        : nullptr;
            const auto* mask =
                masked ? static_cast<const std::uint8_t*>(record_.maskData) + std::int64_t(r) * record_.maskRowBytes
                       : nullptr;
            auto* out = static_cast<std::uint8_t*>(record_.outData) + std::int64_t(r) * record_.outRowBytes;
            for (int x = 0; x < width; ++x, out += planes, painted += 3) {
                // Any mask value other than 0 takes the painted pixel in full, so 1 and 255 act
                // alike. Pixels outside the selection, or with painted alpha 0, get all their
                // input planes back.
                const bool keep = (mask && mask[x] == 0) || (a && a[x] == 0);
                if (keep) {
                    std::copy_n(in + std::int64_t(x) * planes, planes, out);
                    continue;
                }
                out[0] = painted[2];
                out[1] = painted[1];
                out[2] = painted[0];
                // Planes past blue take the painted alpha, or 255 when there is none.
                for (int p = 3; p < planes; ++p) out[p] = a ? a[x] : 255;
            }
        }
    }
    return 1;
}

}  // namespace canvora::host::filter
