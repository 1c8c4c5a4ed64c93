// Pictures the benchmarks share: the bench photo as an Image at its own size
// (or a synthetic picture when no photo is given), and the conversion of a
// QImage into our layout.
#pragma once

#include <QImage>

class Image;

namespace canvora::bench {

// A deterministic picture of gradients with fine texture (BGR888), for runs
// without a photo.
QImage SyntheticPicture(int width, int height);
// The picture as a 24-bit Image: rows bottom-up, bytes B, G, R (mode 1).
void ImageFromPicture(const QImage& picture, Image* out);
// The bench photo at its own size, loaded once; a deterministic 2560 x 1600
// picture of gradients with fine texture when the photo is missing.
const Image& BenchPhotoImage();

}  // namespace canvora::bench
