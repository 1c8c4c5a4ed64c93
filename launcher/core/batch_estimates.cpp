/*
 * Predicts the size of a batch's pictures and the names and formats of its outputs by arithmetic
 * on sizes and names, without opening a file. EstimateInputBytes gives the pixel bytes that
 * EstimateOutputBytes scales by format, and EffectiveFormat turns the choice to keep the format
 * into a concrete one for that scaling.
 */
#include "launcher/core/batch_estimates.h"

#include <algorithm>

#include "imgio/image_format.h"

namespace canvora::launcher {

std::int64_t EstimateInputBytes(int width, int height, int maxSide) {
    if (width <= 0 || height <= 0) return 0;
    const std::int64_t m = std::clamp(maxSide, 1, kMaxPictureSide);
    std::int64_t w = width, h = height;
    if (w > m || h > m) {
        const std::int64_t longer = std::max<std::int64_t>(std::max(w, h), 1);
        // The product is formed in 64 bits before dividing. A 4000 x 3000 picture with maxSide
        // 1000 gets 3000 * 1000 / 4000 = 750, so 1000 x 750 x 3 = 2250000 bytes.
        const std::int64_t shorter = std::min(w, h) * m / longer;
        if (w >= h) {
            w = m;
            h = shorter;
        } else {
            h = m;
            w = shorter;
        }
    }
    return w * h * 3;
}

namespace {
// Index of the dot that starts the file name's extension, or npos.
std::size_t ExtensionDot(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // In "/a.b/pic" the last dot is at 2 but the name starts at 5, so the name has no extension.
    if (dot == std::string::npos || dot < nameStart) return std::string::npos;
    return dot;
}
}  // namespace

std::string ReplaceExtension(const std::string& path, const std::string& extension) {
    const std::size_t dot = ExtensionDot(path);
    return (dot == std::string::npos ? path : path.substr(0, dot)) + "." + extension;
}

int EffectiveFormat(int outputFormat, const std::string& inputPath) {
    if (outputFormat >= kFormatBmp && outputFormat <= kFormatPng) return outputFormat;
    // The format Imgio writes a file of that name in, as format 0 keeps the name.
    switch (imgio::FormatOfName(inputPath.c_str())) {
        case imgio::ImageFormat::Jpeg: return kFormatJpeg;
        case imgio::ImageFormat::Tiff: return kFormatTiff;
        case imgio::ImageFormat::Png: return kFormatPng;
        default: return kFormatBmp;
    }
}

namespace {
// JPEG bytes per 400 bytes of picture (a third of its pixel bytes) by quality.
int JpegFactor(int quality) {
    switch (quality) {
        case 10: return 20;
        case 20: return 22;
        case 30: return 29;
        case 40: return 35;
        case 50: return 41;
        case 60: return 47;
        case 70: return 57;
        case 80: return 72;
        case 90: return 110;
        case 100: return 333;
        // A quality between the steps falls here and counts like 80: 75 gives 72.
        default: return 72;
    }
}
}  // namespace

std::int64_t EstimateOutputBytes(int format, std::int64_t inputBytes, int jpegQuality) {
    switch (format) {
        // At quality 70 a picture of 3000000 bytes gives 1000000 * 57 / 400 = 142500. Multiplying
        // before the division by 400 keeps the precision.
        case kFormatJpeg: return std::max<std::int64_t>(inputBytes / 3 * JpegFactor(jpegQuality) / 400, 2000);
        case kFormatTiff: return inputBytes + 2000;
        case kFormatPng: return inputBytes * 7 / 10;
        default: return inputBytes;
    }
}

}  // namespace canvora::launcher
