// Pictures the benchmarks share: the bench photo as an Image at its own size
// (or a synthetic picture when no photo is given), and the conversion of a
// QImage into our layout, and the writing of the pictures programs' files.
#pragma once

#include <QImage>
#include <string>

class Image;

namespace canvora::bench {

// A deterministic picture of gradients with fine texture (BGR888), for runs
// without a photo.
QImage SyntheticPicture(int width, int height);
// The picture as a 24-bit Image: rows bottom-up, bytes B, G, R (mode 1).
void ImageFromPicture(const QImage& picture, Image* out);
// The 24-bit Image (rows bottom-up, B, G, R) as an RGB888 picture, top row first.
QImage PictureFromImage(const Image& image);
// The bench photo at its own size, loaded once; a deterministic 2560 x 1600
// picture of gradients with fine texture when the photo is missing.
const Image& BenchPhotoImage();
// Writes picture as folder/name (the format from the name's ending) and says
// so on the standard output; false when it could not be written.
bool SavePicture(const QImage& picture, const std::string& folder, const char* name);
// The output folder of a pictures program called as
//   program [--photo=PATH] OUTPUT_FOLDER
// (takes --photo=PATH); empty, with the usage on the standard error, otherwise.
std::string PicturesFolder(int* argc, char** argv);

}  // namespace canvora::bench
