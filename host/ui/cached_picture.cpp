/*
 * Returns a picture from its bitmap file if that holds exactly the wanted size and depth, and
 * otherwise has the caller draw it and stores the result for the next time.
 */
#include "host/ui/cached_picture.h"

#include <cstdint>
#include <filesystem>

#include "imaging/image.h"
#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"

namespace canvora::host::ui {

std::string CachedPicturePath(const std::string& folder, const char* name) {
    if (folder.empty()) return {};
    return platform::JoinPath(folder, std::string(name) + ".bmp");
}

namespace {

// A file much larger than a bitmap of the size holds another picture: it is
// not decoded at all.
bool SmallEnough(const std::string& path, int width, int height) {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored as 16. The
    // 4096 added below leaves room for headers.
    const std::uintmax_t rowBytes = (static_cast<std::uintmax_t>(width) * 3 + 3) / 4 * 4;
    return !error && bytes <= rowBytes * static_cast<std::uintmax_t>(height) + 4096;
}

}  // namespace

bool CachedPicture(const std::string& imgioFolder, const std::string& path, int width, int height, Image& picture,
                   const std::function<bool(Image&)>& make) {
    if (width < 1 || height < 1) return false;
    // The tests run from cheap to costly, and the decoded picture's own fields are checked last.
    if (!path.empty() && SmallEnough(path, width, height) &&
        imgio::ImgioReadImage(imgioFolder, path.c_str(), &picture, nullptr, nullptr, 1) == 1 &&
        picture.valid && picture.width == width && picture.height == height && picture.bitsPerPixel == 24)
        return true;
    // Starts afresh, whatever a rejected read left in picture.
    if (!picture.Create(width, height, 24)) return false;
    picture.Fill(255, 255, 255);
    if (!make(picture)) return false;
    if (!path.empty()) (void)imgio::ImgioWriteImage(imgioFolder, path.c_str(), &picture, nullptr, nullptr, 0, 70);
    return true;
}

}  // namespace canvora::host::ui
