/*
 * Fills a button's set of faces for one size, taking each from its cached bitmap where that fits
 * and rendering the others. Faces rendered in one Make share a maker, and the returned bits tell
 * which they were. Make keeps the faces until the size changes or Clear is called.
 */
#include "launcher/core/act_face_set.h"

#include <optional>

#include "imgio/imgio_lib.h"
#include "platform/program_folder.h"

namespace canvora::launcher {
namespace {

// The cached face when the file holds one of exactly width x height.
bool ReadCachedFace(const ActFaceCache& cache, const std::string& path, int width, int height, Image& face) {
    if (path.empty()) return false;
    if (imgio::ImgioReadImage(cache.imgioFolder, path.c_str(), &face, nullptr, nullptr, 1) != 1) return false;
    // The file name carries no size, so a bitmap left from another button size is turned down here
    // and the face rendered anew.
    return face.valid && face.width == width && face.height == height && face.bitsPerPixel == 24;
}

}  // namespace

ActFace ChooseActFace(bool enabled, bool down, bool hovered) {
    if (!enabled) return ActFace::Inactive;
    if (down) return ActFace::Down;
    return hovered ? ActFace::Focus : ActFace::Up;
}

std::string ActFaceCachePath(const ActFaceCache& cache, const std::string& picture, ActFace which) {
    if (cache.folder.empty()) return {};
    return platform::JoinPath(cache.folder, picture + kActFaceSuffixes[static_cast<int>(which)] + ".bmp");
}

void ActFaceSet::Clear() {
    for (Image& face : faces_) face.Clear();
    width_ = height_ = 0;
}

int ActFaceSet::Make(const act::ActLib& library, const ActPictureSource& source, const ActButtonLook& look,
                     const ActFaceCache& cache, int width, int height) {
    if (width < 1 || height < 1) {
        Clear();
        return 0;
    }
    // Only the size is compared: after a change of look or source at the same size, Clear has to
    // come first.
    if (Ready() && width == width_ && height == height_) return 0;
    Clear();
    // The renderer and its canvas are made only for the first face the cache lacks.
    std::optional<ActFaceMaker> maker;
    int rendered = 0;
    for (const ActFace which : {ActFace::Focus, ActFace::Up, ActFace::Down, ActFace::Inactive}) {
        Image& face = Face(which);
        const std::string path = ActFaceCachePath(cache, look.picture, which);
        if (ReadCachedFace(cache, path, width, height, face)) continue;
        if (!maker) maker.emplace(library, source, look, width, height);
        const bool drawn = maker->Make(which, face);
        rendered |= Bit(which);
        // A face that failed to draw may hold just the background; once cached, it would be
        // accepted on later runs and never rendered again.
        if (drawn && !path.empty()) imgio::ImgioWriteImage(cache.imgioFolder, path.c_str(), &face, nullptr, nullptr, 0, 70);
    }
    // Set last, so that if memory fails in the loop the size stays 0 and the next call starts
    // over.
    width_ = width;
    height_ = height;
    return rendered;
}

}  // namespace canvora::launcher
