// The thumbnails of the open dialog's file list: which files get one, the
// size a picture is fitted to, and the reading itself, which refuses a file
// whose header promises a picture too large to decode for a glance.
#pragma once

#include <string>

#include "imaging/image.h"
#include "launcher/core/image_limits.h"

namespace canvora::launcher {

// The side of the square a thumbnail is fitted into.
inline constexpr int kThumbnailBox = 96;
// Pixels a file may hold and still be decoded for a thumbnail (a 26000 x
// 26000 picture would take 2 GB for a picture 96 pixels wide).
inline constexpr long long kThumbnailMaxPixels = 40'000'000;

// Whether the file's name is of a format the image library reads.
bool WantsThumbnail(const std::string& path);

// width x height fitted into box x box keeping the aspect, each side at
// least 1; a picture already inside the box keeps its size. Empty sizes
// give {0, 0}.
PictureSize FittedThumbnailSize(int width, int height, int box);

// Whether a header of width x height may be decoded for a thumbnail.
bool ThumbnailDecodable(int width, int height);

// thumbnail becomes the file's picture fitted into box x box (24 bits),
// read through the image library of programFolder. False, thumbnail
// cleared, for a file without a thumbnail: another format, a header too
// large or unreadable, a picture that does not decode, memory running out.
// Safe on a worker thread: it touches only its own pictures.
bool ReadThumbnail(const std::string& programFolder, const std::string& path, int box, Image& thumbnail);

}  // namespace canvora::launcher
