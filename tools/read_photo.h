// What the review tools share: a photo read as a 24-bit picture.
#pragma once

#include <cstdio>
#include <string>

#include "imaging/image.h"
#include "imgio/imgio_lib.h"

namespace canvora::tools {

// Reads path through folder's Imgio.dl into photo, as 24 bits; false, after
// saying so on standard error, when it cannot.
inline bool ReadPhoto(const std::string& folder, const char* path, Image& photo) {
    if (!canvora::imgio::ImgioReadImage(folder, path, &photo, nullptr, nullptr, 1) || !photo.valid) {
        std::fprintf(stderr, "cannot read %s\n", path);
        return false;
    }
    if (photo.bitsPerPixel != 24) photo.ConvertTo24();
    return true;
}

}  // namespace canvora::tools
