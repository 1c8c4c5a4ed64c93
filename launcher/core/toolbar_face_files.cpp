/*
 * Builds a picture's four face file names by appending fixed suffixes, in the order returned.
 */
#include "launcher/core/toolbar_face_files.h"

namespace canvora::launcher {

std::array<std::string, 4> ToolbarFaceFileNames(std::string_view picture) {
    const std::string stem(picture);
    return {stem + "_d.bmp", stem + "_f.bmp", stem + "_i.bmp", stem + "_u.bmp"};
}

}  // namespace canvora::launcher
