// The four faces a button shows, made once per size and kept: each is read
// from its cache file when that holds a face of exactly the size, else
// rendered (act_button_faces.h) and written back, but only when the
// rendering drew completely, so a start without Act.dl leaves no plain face
// behind for later starts to read.
#pragma once

#include <array>
#include <string>

#include "act/client/act_lib.h"
#include "imaging/image.h"
#include "launcher/core/act_button_faces.h"

namespace canvora::launcher {

// Where faces are cached: <folder>/<picture>_u.bmp and so on (the suffixes
// of kActFaceSuffixes), read and written through the Imgio.dl of
// imgioFolder. An empty folder caches nothing.
struct ActFaceCache {
    std::string folder;
    std::string imgioFolder;
};

// The face a button shows: inactive while disabled, down while pressed (or
// latched), focus while hovered or focused, up otherwise.
ActFace ChooseActFace(bool enabled, bool down, bool hovered);

// The cache file of one face; empty without a cache folder.
std::string ActFaceCachePath(const ActFaceCache& cache, const std::string& picture, ActFace which);

class ActFaceSet {
public:
    // Bit (1 << face) of Make's result for each face rendered.
    static constexpr int Bit(ActFace which) { return 1 << static_cast<int>(which); }

    // Makes the faces at width x height unless they have that size already
    // (then 0). Returns the faces it rendered; the others came from the
    // cache. A side below 1 empties the set. Raises -1 when memory fails.
    int Make(const act::ActLib& library, const ActPictureSource& source, const ActButtonLook& look,
             const ActFaceCache& cache, int width, int height);

    bool Ready() const { return width_ > 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Image& Face(ActFace which) { return faces_[static_cast<int>(which)]; }
    // Forgets the faces: the next Make makes them again.
    void Clear();

private:
    std::array<Image, kActFaceCount> faces_;
    int width_ = 0, height_ = 0;
};

}  // namespace canvora::launcher
