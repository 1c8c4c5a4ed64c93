/*
 * Builds the application icon from PNGs embedded in the program, one pixmap for each size found,
 * and derives a busy icon by painting a given icon at each size and drawing a badge over it. Both
 * walk the same size list.
 */
#include "launcher/ui/app_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <algorithm>
#include <string>

#include "platform/resource_table.h"

namespace canvora::launcher::ui {

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QPixmap EmbeddedIcon(int size) {
    const std::string name = "128-" + std::to_string(size);
    const std::span<const unsigned char> png = platform::FindOwnResource("ICON", name.c_str());
    QPixmap pixmap;
    // A size that is not embedded or does not decode stays a null pixmap, which ApplicationIcon
    // leaves out.
    if (!png.empty()) pixmap.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG");
    return pixmap;
}

// The busy badge over an icon of side pixels: a cream disc lit from the
// upper left like the icon, with a rim the brown of its brush handle and an
// hourglass in the blue of its paint, half the icon across.
void DrawBusyBadge(QPainter& painter, int side) {
    const qreal d = side * 0.5;
    // In the top right corner: at side 32 the disc covers x 16 to 32 and y 0 to 16.
    const QRectF disc(side - d, 0, d, d);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient light(disc.topLeft() + QPointF(d * 0.35, d * 0.3), d * 0.8);
    light.setColorAt(0, QColor(255, 252, 244));
    light.setColorAt(1, QColor(226, 214, 192));
    const qreal rim = std::max(1.0, side / 40.0);
    painter.setPen(QPen(QColor(92, 58, 34), rim));
    painter.setBrush(light);
    // A pen is centred on its outline, so the inset of half a rim keeps the stroke inside the
    // icon.
    painter.drawEllipse(disc.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
    const QRectF glass = disc.adjusted(d * 0.3, d * 0.22, -d * 0.3, -d * 0.22);
    QPainterPath hourglass;
    hourglass.moveTo(glass.topLeft());
    hourglass.lineTo(glass.topRight());
    // Passing through the centre twice makes two triangles that meet at the waist.
    hourglass.lineTo(glass.center());
    hourglass.lineTo(glass.bottomRight());
    hourglass.lineTo(glass.bottomLeft());
    hourglass.lineTo(glass.center());
    hourglass.closeSubpath();
    const QColor blue(52, 92, 176);
    painter.setPen(QPen(blue, std::max(1.0, side / 28.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(blue);
    painter.drawPath(hourglass);
}

}  // namespace

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : kIconSizes)
        if (const QPixmap pixmap = EmbeddedIcon(size); !pixmap.isNull()) icon.addPixmap(pixmap);
    return icon;
}

QIcon BusyIcon(const QIcon& normal) {
    QIcon busy;
    for (const int size : kIconSizes) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, which would show through wherever the icon is
        // transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        normal.paint(&painter, image.rect());
        DrawBusyBadge(painter, size);
        // The painter has to let go of the image before it is converted.
        painter.end();
        busy.addPixmap(QPixmap::fromImage(image));
    }
    return busy;
}

QIcon ProductMark() { return ApplicationIcon(); }

}  // namespace canvora::launcher::ui
