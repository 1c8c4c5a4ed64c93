#include "launcher/ui/picture_images.h"

#include <QPainter>

#include "imaging/qt/image_draw.h"

namespace canvora::launcher::ui {

QImage ToQImage(Image& picture) {
    if (!picture.valid || picture.width < 1 || picture.height < 1) return {};
    QImage out(picture.width, picture.height, QImage::Format_RGB32);
    if (out.isNull()) return {};
    out.fill(Qt::black);
    QPainter painter(&out);
    ImageRect target{0, 0, picture.width, picture.height};
    ImageRect source{0, 0, picture.width, picture.height};
    if (!DrawImageRect(&painter, &picture, &target, &source)) return {};
    return out;
}

}  // namespace canvora::launcher::ui
