/*
 * Paints the MDI area's background from two source images and turns a right click on it into a
 * GroundContextMenu event for the top-level window. SetPictures keeps the images and marks the
 * cached pixmaps stale; the next paint rebuilds them through PreparePixmaps before it draws.
 */
#include "launcher/ui/mdi_ground.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include "launcher/ui/private_events.h"
#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

MdiGround::MdiGround(QWidget* parent) : QMdiArea(parent) {}

void MdiGround::SetPictures(const QImage& tile, const QImage& strip) {
    tile_ = tile;
    strip_ = strip;
    // Zero equals no real device pixel ratio, so the next paint converts the new images even when
    // the screen has not changed.
    pixmapRatio_ = 0;
    viewport()->update();
}

void MdiGround::PreparePixmaps(qreal ratio) {
    if (ratio == pixmapRatio_) return;
    tilePixmap_ = QPixmap::fromImage(tile_);
    stripPixmap_ = QPixmap::fromImage(strip_);
    tilePixmap_.setDevicePixelRatio(ratio);
    stripPixmap_.setDevicePixelRatio(ratio);
    pixmapRatio_ = ratio;
}

void MdiGround::paintEvent(QPaintEvent*) {
    GuardedQuietly([&] {
        QPainter painter(viewport());
        const QRectF area = viewport()->rect();
        if (tile_.isNull()) {
            painter.fillRect(area, palette().color(QPalette::Dark));
            return;
        }
        // This must come first: the strip's height is divided by pixmapRatio_, which is zero until
        // the pixmaps are made. At ratio 2 a strip of 16 rows is 8 logical units high, and the
        // tiles start at 8.
        PreparePixmaps(viewport()->devicePixelRatioF());
        // The strip's rows and the tile's pixels are device pixels.
        const qreal stripHeight = strip_.isNull() ? 0 : strip_.height() / pixmapRatio_;
        if (stripHeight > 0) painter.drawTiledPixmap(QRectF(0, 0, area.width(), stripHeight), stripPixmap_);
        painter.drawTiledPixmap(QRectF(0, stripHeight, area.width(), area.height() - stripHeight), tilePixmap_);
    });
}

void MdiGround::resizeEvent(QResizeEvent* event) {
    QMdiArea::resizeEvent(event);
    // The whole ground is painted again, never leaving stale strips.
    viewport()->update();
}

void MdiGround::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        Guarded([&] {
            // Posted, not sent, so the menu opens from the event loop after this press has been
            // handled; the queue owns the event.
            QCoreApplication::postEvent(window(),
                                        new GroundContextMenu(event->modifiers(), event->globalPosition().toPoint()));
        });
        event->accept();
        return;
    }
    QMdiArea::mousePressEvent(event);
}

}  // namespace canvora::launcher::ui
