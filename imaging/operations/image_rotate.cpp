#include "imaging/operations/image_rotate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "imaging/image_access.h"
#include "imaging/operations/image_rebuild.h"
#include "imaging/operations/selection_transform.h"

namespace {

// Quarter turns gather whole columns; they are gathered this many bytes at a
// time so that a picture in a section (modes 2, 3) maps each row once per band.
constexpr std::int64_t kColumnBandBytes = std::int64_t{4} << 20;

// Runs fn with the pixel size as a compile-time constant.
template <typename Fn>
void WithPixelBytes(int bytes, Fn&& fn) {
    switch (bytes) {
        case 1: fn(std::integral_constant<int, 1>{}); break;
        case 2: fn(std::integral_constant<int, 2>{}); break;
        case 3: fn(std::integral_constant<int, 3>{}); break;
        default: fn(std::integral_constant<int, 4>{}); break;
    }
}

// Half turn and flips: every new stored row comes from one old stored row.
void MirrorRows(Image& result, const Image& picture, int type) {
    const canvora::imaging::ImageAccess from(&picture);
    const canvora::imaging::ImageAccess to(&result);
    const int width = picture.width;
    const int height = picture.height;
    const bool reverse = type != IMAGE_FLIP_VERTICAL;
    const bool upsideDown = type != IMAGE_FLIP_HORIZONTAL;
    WithPixelBytes(picture.bytesPerPixel, [&](auto pixelBytes) {
        constexpr int n = pixelBytes;
        for (int y = 0; y < height; ++y) {
            const std::uint8_t* in = from.Row(upsideDown ? height - 1 - y : y);
            std::uint8_t* out = to.Row(y);
            if (!reverse) {
                std::memcpy(out, in, static_cast<std::size_t>(width) * n);
                continue;
            }
            for (int x = 0; x < width; ++x)
                std::memcpy(out + std::size_t(x) * n, in + std::size_t(width - 1 - x) * n, n);
        }
    });
}

// Quarter turns: new stored row s is old column s (anticlockwise) or
// width-1-s (clockwise); its pixel x is old stored row height-1-x
// (anticlockwise) or x (clockwise).
void TurnQuarter(Image& result, const Image& picture, bool clockwise) {
    const canvora::imaging::ImageAccess from(&picture);
    const canvora::imaging::ImageAccess to(&result);
    const int width = picture.width;
    const int height = picture.height;
    const std::int64_t columnBytes = std::int64_t{height} * picture.bytesPerPixel;
    const int band =
        static_cast<int>(std::clamp<std::int64_t>(kColumnBandBytes / columnBytes, 1, width));
    std::vector<std::uint8_t> gathered(static_cast<std::size_t>(band * columnBytes));
    WithPixelBytes(picture.bytesPerPixel, [&](auto pixelBytes) {
        constexpr int n = pixelBytes;
        for (int first = 0; first < width; first += band) {
            const int count = std::min(band, width - first);
            const std::size_t stride = std::size_t(count) * n;
            // gathered holds, per old stored row, the pixels of columns first..first+count-1.
            for (int y = 0; y < height; ++y)
                std::memcpy(&gathered[std::size_t(y) * stride], from.Row(y, first), stride);
            for (int i = 0; i < count; ++i) {
                const int column = first + i;
                std::uint8_t* out = to.Row(clockwise ? width - 1 - column : column);
                const std::uint8_t* in = &gathered[std::size_t(i) * n];
                for (int x = 0; x < height; ++x) {
                    const int y = clockwise ? x : height - 1 - x;
                    std::memcpy(out + std::size_t(x) * n, in + std::size_t(y) * stride, n);
                }
            }
        }
    });
}

}  // namespace

int IMAGE_Rotate(Image* image, int type, ImageRect* selection) {
    if (!image || !image->valid || type < IMAGE_ROTATE_ANTICLOCKWISE ||
        type > IMAGE_FLIP_HORIZONTAL)
        return 0;
    if (image->bitsPerPixel < 8) return 0;
    const int width = image->width;
    const int height = image->height;
    const bool quarter = type == IMAGE_ROTATE_ANTICLOCKWISE || type == IMAGE_ROTATE_CLOCKWISE;
    Image result(image->storageMode);
    canvora::imaging::CreateBeside(result, *image, quarter ? height : width, quarter ? width : height,
                          quarter);
    if (quarter) {
        TurnQuarter(result, *image, type == IMAGE_ROTATE_CLOCKWISE);
    } else {
        MirrorRows(result, *image, type);
    }
    canvora::imaging::TakeResult(*image, result);
    if (selection) *selection = canvora::imaging::RotatedSelection(*selection, type, width, height);
    return 1;
}
