#include "imaging/qt/image_draw.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QVector>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "imaging/image_access.h"
#include "support/ka_failure.h"
#include "imaging/scale/image_scale.h"

namespace {

QImage::Format BandFormat(int bits) {
    switch (bits) {
        case 8: return QImage::Format_Indexed8;
        case 24: return QImage::Format_BGR888;
        case 32: return QImage::Format_RGB32;  // B, G, R, unused in memory
        default: return QImage::Format_Invalid;
    }
}

// The picture's palette as Qt's colour table.
QVector<QRgb> ColourTable(const Image& image) {
    QVector<QRgb> table(256, qRgb(0, 0, 0));
    const canvora::imaging::ImageAccess access(&image);
    const std::uint8_t* palette = access.Palette();
    const int count = std::min(image.paletteCount, 256);
    for (int i = 0; palette && i < count; ++i) {
        table[i] = qRgb(palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]);
    }
    return table;
}

// A destination rectangle Qt can hold, or false when it is empty.
bool ToQRect(const ImageRect& r, QRect& out) {
    const std::int64_t w = std::int64_t{r.right} - r.left;
    const std::int64_t h = std::int64_t{r.bottom} - r.top;
    if (w <= 0 || h <= 0 || w > std::numeric_limits<int>::max() ||
        h > std::numeric_limits<int>::max()) {
        return false;
    }
    out = QRect(r.left, r.top, static_cast<int>(w), static_cast<int>(h));
    return true;
}

// Draws stored rows [src.top, src.bottom) and columns [src.left, src.right)
// (already inside the picture and not empty) into target, band by band.
void DrawBands(QPainter& painter, const Image& image, const ImageRect& src, const QRect& target) {
    const canvora::imaging::ImageAccess access(&image);
    const int width = src.right - src.left;
    const int rows = src.bottom - src.top;
    const int bandRows = std::min(DrawBandRows(width), rows);
    QImage band(width, bandRows, BandFormat(image.bitsPerPixel));
    if (band.isNull()) canvora::support::RaiseFailure(canvora::support::kOutOfMemory);
    if (image.bitsPerPixel == 8) band.setColorTable(ColourTable(image));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * image.bytesPerPixel;
    const std::int64_t targetHeight = target.height();

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    int from = 0;  // destination row where the next band starts
    for (int first = 0; first < rows; first += bandRows) {
        const int count = std::min(bandRows, rows - first);
        // Display row first + j of the part is stored row src.bottom - 1 - first - j.
        for (int j = 0; j < count; ++j) {
            std::uint8_t* line = band.scanLine(j);
            std::memcpy(line, access.Row(src.bottom - 1 - first - j, src.left), rowBytes);
            // Qt reads the unused byte of a 32-bit pixel as alpha: make it opaque.
            if (image.bitsPerPixel == 32) {
                for (int x = 0; x < width; ++x) line[4 * x + 3] = 0xFF;
            }
        }
        const bool last = first + count >= rows;
        const int to = last ? static_cast<int>(targetHeight)
                            : static_cast<int>(targetHeight * (first + bandRows) / rows);
        if (to > from) {
            painter.drawImage(QRect(target.left(), target.top() + from, target.width(), to - from),
                              band, QRect(0, 0, width, count));
        }
        from = to;
    }
    painter.restore();
}

}  // namespace

int DrawBandRows(int width) { return width > 0 ? std::max(kDrawBandPixels / width, 1) : 1; }

int IMAGE_Draw(QPainter* painter, Image* image, const ImageRect* dst) {
    if (!painter || !image || !dst || !image->valid || image->bitsPerPixel != 24) return 0;
    QRect target;
    if (!ToQRect(*dst, target)) return 0;
    DrawBands(*painter, *image, ImageRect{0, 0, image->width, image->height}, target);
    return 1;
}

int DrawImageRect(QPainter* painter, Image* image, const ImageRect* dst, ImageRect* src) {
    if (!painter || !image || !dst || !src || !image->valid) return 0;
    if (BandFormat(image->bitsPerPixel) == QImage::Format_Invalid) return 0;
    ClampRect(image, src, src);
    QRect target;
    if (src->IsEmpty() || !ToQRect(*dst, target)) return 0;
    DrawBands(*painter, *image, *src, target);
    return 1;
}
