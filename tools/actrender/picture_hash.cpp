#include "tools/actrender/picture_hash.h"

#include <cstdio>

#include "imaging/image_access.h"

namespace canvora::tools {

std::vector<std::uint8_t> PixelBytes(const Image& picture) {
    std::vector<std::uint8_t> out;
    out.reserve(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    const imaging::ImageAccess access(&picture);
    for (int y = picture.height - 1; y >= 0; --y) {
        const std::uint8_t* row = access.Row(y);
        out.insert(out.end(), row, row + std::size_t(picture.width) * 3);
    }
    return out;
}

std::string PixelHash(const Image& picture) {
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a, 64 bits
    for (std::uint8_t b : PixelBytes(picture)) h = (h ^ b) * 0x100000001b3ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace canvora::tools
