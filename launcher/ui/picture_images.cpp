/*
 * Converts between the image library's bottom-up pictures and top-down Qt images by copying the
 * pixels, so neither side refers to the other's memory afterwards. ToQImage draws the picture
 * through a QPainter, and its whole-picture form passes the full rectangle to the partial one.
 * FromQImage flattens the image over white and then copies it row by row.
 */
#include "launcher/ui/picture_images.h"

#include <QPainter>

#include "imaging/image_access.h"
#include "imaging/qt/image_draw.h"
#include "launcher/core/paste_placement.h"
#include "support/ka_failure.h"

namespace canvora::launcher::ui {

QImage ToQImage(Image& picture) {
    if (!picture.valid) return {};
    return ToQImage(picture, {0, 0, picture.width, picture.height});
}

QImage ToQImage(Image& picture, const ImageRect& part) {
    if (!picture.valid || picture.width < 1 || picture.height < 1 || part.IsEmpty() || part.left < 0 ||
        part.top < 0 || part.right > picture.width || part.bottom > picture.height)
        return {};
    QImage out(part.Width(), part.Height(), QImage::Format_RGB32);
    if (out.isNull()) return {};
    out.fill(Qt::black);
    QPainter painter(&out);
    // With a height of 100, display rows 10 to 30 are stored rows 70 to 90: 100 - 30 and 100 - 10.
    ImageRect target{0, 0, part.Width(), part.Height()};
    // The drawing reads stored rows, bottom-up.
    ImageRect source{part.left, picture.height - part.bottom, part.right, picture.height - part.top};
    if (!DrawImageRect(&painter, &picture, &target, &source)) return {};
    return out;
}

bool FromQImage(const QImage& image, Image& picture) {
    const int w = image.width(), h = image.height();
    if (image.isNull() || !ClipboardPictureUsable(w, h)) return false;
    QImage flat(w, h, QImage::Format_RGB32);
    if (flat.isNull()) support::RaiseFailure(support::kOutOfMemory);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }
    // The copy is built aside and swapped in at the end, so a failed Create leaves picture as it
    // was.
    Image made(picture.storageMode);
    if (!made.Create(w, h, 24)) support::RaiseFailure(support::kOutOfMemory);
    {
        // The inner block ends the access before made's contents are swapped away.
        const canvora::imaging::ImageAccess access(&made);
        for (int y = 0; y < h; ++y) {
            // Stored rows run bottom-up.
            std::uint8_t* row = access.Row(h - 1 - y);
            const auto* source = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                // Stored pixels are three bytes in the order blue, green, red.
                row[3 * x] = static_cast<std::uint8_t>(qBlue(source[x]));
                row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(source[x]));
                row[3 * x + 2] = static_cast<std::uint8_t>(qRed(source[x]));
            }
        }
    }
    picture.SwapContents(made);
    return true;
}

}  // namespace canvora::launcher::ui
