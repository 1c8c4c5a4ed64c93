/*
 * Supplies benchmarks with a picture, converts it between QImage and Image, and saves results.
 * QImage rows run top-down and Image rows bottom-up, so both conversions flip the row index.
 */
#include "bench/bench_picture.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "bench/bench_photo.h"
#include "imaging/image.h"

namespace canvora::bench {

QImage SyntheticPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_BGR888);
    for (int y = 0; y < height; ++y) {
        uchar* row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            // Gradients broken up by XOR patterns give detail at pixel scale. The third channel
            // wraps at 256: x + y = 37 gives 259, stored as 3.
            row[3 * x + 0] = static_cast<uchar>(x * 255 / width ^ (y & 15));
            row[3 * x + 1] = static_cast<uchar>(y * 255 / height ^ (x & 7));
            row[3 * x + 2] = static_cast<uchar>((x + y) * 7);
        }
    }
    return picture;
}

void ImageFromPicture(const QImage& picture, Image* out) {
    const QImage bgr = picture.convertToFormat(QImage::Format_BGR888);
    if (!out->Create(bgr.width(), bgr.height(), 24)) throw std::runtime_error("no picture");
    // Copies width x 3 bytes per row, as QImage may pad its rows.
    for (int y = 0; y < bgr.height(); ++y)
        std::memcpy(out->GetRow(bgr.height() - 1 - y), bgr.constScanLine(y), std::size_t(bgr.width()) * 3);
    out->Release();
}

// Reads three bytes per pixel, so the image must be 24-bit; swaps blue and red for RGB888.
QImage PictureFromImage(const Image& image) {
    QImage out(image.width, image.height, QImage::Format_RGB888);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.GetRow(image.height - 1 - y);
        uchar* line = out.scanLine(y);
        for (int x = 0; x < image.width; ++x)
            line[3 * x] = row[3 * x + 2], line[3 * x + 1] = row[3 * x + 1], line[3 * x + 2] = row[3 * x];
    }
    return out;
}

// Loaded on the first call and kept until exit, so --photo has to be taken out before then. A
// photo that cannot be loaded is replaced by the synthetic picture.
const Image& BenchPhotoImage() {
    static const std::unique_ptr<Image> image = [] {
        auto out = std::make_unique<Image>(VMEM_VIRTUAL);
        QImage photo(QString::fromStdString(BenchPhotoPath()));
        if (photo.isNull()) photo = SyntheticPicture(2560, 1600);
        ImageFromPicture(photo, out.get());
        return out;
    }();
    return *image;
}

// An empty result means wrong arguments, with the usage already printed; callers should stop
// there.
std::string PicturesFolder(int* argc, char** argv) {
    TakePhotoArgument(argc, argv);
    if (*argc == 2) return argv[1];
    std::fprintf(stderr, "usage: %s [--photo=PATH] OUTPUT_FOLDER\n", argv[0]);
    return {};
}

bool SavePicture(const QImage& picture, const std::string& folder, const char* name) {
    const std::string path = folder + "/" + name;
    const bool saved = picture.save(QString::fromStdString(path));
    std::printf("%s %s\n", saved ? "wrote" : "could not write", path.c_str());
    return saved;
}

}  // namespace canvora::bench
