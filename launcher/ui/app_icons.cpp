#include "launcher/ui/app_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <string>

#include "platform/resource_table.h"

namespace canvora::launcher::ui {

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

QPixmap EmbeddedIcon(int size) {
    const std::string name = "128-" + std::to_string(size);
    const std::span<const unsigned char> png = platform::FindOwnResource("ICON", name.c_str());
    QPixmap pixmap;
    if (!png.empty()) pixmap.loadFromData(png.data(), static_cast<uint>(png.size()), "PNG");
    return pixmap;
}

// The busy badge over an icon of side pixels: a light disc with a dark rim
// and a blue hourglass, a little over half the icon across.
void DrawBusyBadge(QPainter& painter, int side) {
    const qreal d = side * 0.56;
    const QRectF disc(side - d, 0, d, d);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(58, 46, 40), std::max(1.0, side / 24.0)));
    painter.setBrush(QColor(246, 238, 224));
    painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    const QRectF glass = disc.adjusted(d * 0.28, d * 0.2, -d * 0.28, -d * 0.2);
    QPainterPath hourglass;
    hourglass.moveTo(glass.topLeft());
    hourglass.lineTo(glass.topRight());
    hourglass.lineTo(glass.center());
    hourglass.lineTo(glass.bottomRight());
    hourglass.lineTo(glass.bottomLeft());
    hourglass.lineTo(glass.center());
    hourglass.closeSubpath();
    painter.setPen(QPen(QColor(46, 92, 154), std::max(1.0, side / 20.0), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.setBrush(QColor(46, 92, 154));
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
        image.fill(Qt::transparent);
        QPainter painter(&image);
        normal.paint(&painter, image.rect());
        DrawBusyBadge(painter, size);
        painter.end();
        busy.addPixmap(QPixmap::fromImage(image));
    }
    return busy;
}

QIcon ProductMark() { return ApplicationIcon(); }

}  // namespace canvora::launcher::ui
