/*
 * Recognises a picture format from a path's extension or from the first bytes of its contents. The
 * two answers are independent: neither function opens a file, and what matches nothing gives
 * Unknown.
 */
#include "imgio/image_format.h"

#include <strings.h>

#include <cstring>

namespace canvora::imgio {

namespace {
struct Extension {
    const char* name;
    ImageFormat format;
};
constexpr Extension kExtensions[] = {
    {"bmp", ImageFormat::Bmp},  {"dib", ImageFormat::Bmp},  {"jpg", ImageFormat::Jpeg},
    {"jpeg", ImageFormat::Jpeg}, {"jpe", ImageFormat::Jpeg}, {"png", ImageFormat::Png},
    {"tif", ImageFormat::Tiff}, {"tiff", ImageFormat::Tiff},
};

bool StartsWith(std::span<const std::uint8_t> bytes, const unsigned char* prefix, std::size_t n) {
    // The length is compared first, so memcmp never reads past a file shorter than the prefix.
    return bytes.size() >= n && std::memcmp(bytes.data(), prefix, n) == 0;
}
}  // namespace

ImageFormat FormatOfName(const char* path) {
    if (!path) return ImageFormat::Unknown;
    // The dot is searched only after the last slash. In "scans.png/page" the folder's dot is
    // ignored and the result is Unknown, while "a.b.TIF" is taken by its last dot as Tiff.
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    if (!dot) return ImageFormat::Unknown;
    for (const Extension& e : kExtensions)
        if (strcasecmp(dot + 1, e.name) == 0) return e.format;
    return ImageFormat::Unknown;
}

ImageFormat FormatOfBytes(std::span<const std::uint8_t> bytes) {
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
    static constexpr unsigned char kTiffLittle[] = {'I', 'I', 42, 0};
    static constexpr unsigned char kTiffBig[] = {'M', 'M', 0, 42};
    static constexpr unsigned char kBmp[] = {'B', 'M'};
    // The signatures differ within their first two bytes, so at most one can match.
    if (StartsWith(bytes, kPng, sizeof kPng)) return ImageFormat::Png;
    if (StartsWith(bytes, kJpeg, sizeof kJpeg)) return ImageFormat::Jpeg;
    if (StartsWith(bytes, kTiffLittle, sizeof kTiffLittle) ||
        StartsWith(bytes, kTiffBig, sizeof kTiffBig))
        return ImageFormat::Tiff;
    if (StartsWith(bytes, kBmp, sizeof kBmp)) return ImageFormat::Bmp;
    return ImageFormat::Unknown;
}

}  // namespace canvora::imgio
