/*
 * Decides from name, file type and header whether a picture is worth decoding, then decodes it and
 * scales it into the thumbnail. The cheap tests come first, so an oversized header is refused
 * before memory is taken for its pixels.
 */
#include "launcher/core/open_thumbnails.h"

#include <algorithm>

#include "imaging/scale/image_scale.h"
#include "imgio/image_format.h"
#include "imgio/imgio_lib.h"
#include "launcher/core/batch_estimates.h"
#include "platform/plain_files.h"
#include "platform/program_folder.h"
#include "support/ka_failure.h"

namespace canvora::launcher {

bool WantsThumbnail(const std::string& path) {
    return imgio::FormatOfName(platform::FileNameOf(path).c_str()) != imgio::ImageFormat::Unknown;
}

PictureSize FittedThumbnailSize(int width, int height, int box) {
    if (width < 1 || height < 1 || box < 1) return {};
    if (width <= box && height <= box) return {width, height};
    // The products are taken in 64 bits, then the longer side becomes the box. In a box of 96,
    // 4000 x 3000 gives 96 x 72; 10000 x 50 would give height 0, which is raised to 1.
    const long long w = width, h = height;
    if (w >= h) return {box, static_cast<int>(std::max(1LL, h * box / w))};
    return {static_cast<int>(std::max(1LL, w * box / h)), box};
}

bool ThumbnailDecodable(int width, int height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           static_cast<long long>(width) * height <= kThumbnailMaxPixels;
}

bool ReadThumbnail(const std::string& programFolder, const std::string& path, int box, Image& thumbnail) {
    // Cleared before the first test, so the early returns leave no earlier picture behind.
    thumbnail.Clear();
    if (!WantsThumbnail(path) || !platform::IsRegularFile(path)) return false;
    int width = 0, height = 0, bits = 0;
    if (imgio::ImgioGetInfo(programFolder, path.c_str(), &width, &height, &bits) != 1 ||
        !ThumbnailDecodable(width, height))
        return false;
    try {
        Image picture;
        // The decoded size is tested again, because only the header's figures have been checked so
        // far.
        if (imgio::ImgioReadImage(programFolder, path.c_str(), &picture, nullptr, nullptr, 1) != 1 ||
            !picture.valid || picture.bitsPerPixel != 24 || !ThumbnailDecodable(picture.width, picture.height))
            return false;
        const PictureSize size = FittedThumbnailSize(picture.width, picture.height, box);
        if (thumbnail.Create(size.width, size.height, 24) != 1 ||
            IMAGE_Scale(&thumbnail, &picture, nullptr, nullptr, 0x12, BOUND_CLAMP) != 1) {
            thumbnail.Clear();
            return false;
        }
        return true;
    } catch (const support::KaFailure&) {
        thumbnail.Clear();
        return false;
    }
}

}  // namespace canvora::launcher
