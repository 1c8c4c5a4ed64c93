// Pictures the main dialog renders once per window size and keeps between
// openings as bitmap files in the per-user data folder ("easel" the scene,
// "qomb" the panel under the controls). The file is only a cache: one that
// is missing, unreadable, short or of another size or depth is made again
// and rewritten, and a failure to write it changes nothing.
#pragma once

#include <functional>
#include <string>

class Image;

namespace canvora::host::ui {

// The cache file of picture name ("easel", "qomb") in folder; empty without one.
std::string CachedPicturePath(const std::string& folder, const char* name);

// picture := the 24-bit width x height picture kept at path (read through
// the Imgio.dl of imgioFolder), else a white picture of that size that make
// draws on, then written to path. False when neither gave a picture (make
// failing writes nothing, so the next opening tries again).
bool CachedPicture(const std::string& imgioFolder, const std::string& path, int width, int height, Image& picture,
                   const std::function<bool(Image&)>& make);

}  // namespace canvora::host::ui
