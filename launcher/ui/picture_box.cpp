/*
 * Draws one picture, unscaled and centred, over a filled background, and turns right clicks into a
 * signal. The setters store their value and call update(), so the drawing follows in a later paint
 * event.
 */
#include "launcher/ui/picture_box.h"

#include <QContextMenuEvent>
#include <QPainter>
#include <cmath>

#include "launcher/ui/slot_guard.h"

namespace canvora::launcher::ui {

PictureBox::PictureBox(QSize size, QWidget* parent) : QWidget(parent), background_(palette().color(QPalette::Base)) {
    setFixedSize(size);
    // paintEvent must therefore fill the whole widget itself, as Qt no longer clears it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::SetPicture(const QImage& picture, qreal pixelRatio) {
    picture_ = picture;
    if (!picture_.isNull()) picture_.setDevicePixelRatio(pixelRatio > 0 ? pixelRatio : 1.0);
    update();
}

void PictureBox::SetBackground(const QColor& colour) {
    background_ = colour;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    GuardedQuietly([&] {
        QPainter painter(this);
        painter.fillRect(rect(), background_);
        if (picture_.isNull()) return;
        // Centred on whole device pixels, so a picture pixel stays a screen pixel.
        const qreal ratio = picture_.devicePixelRatio();
        // At ratio 1.5 a 200-wide box has 300 device pixels; a picture of 201 leaves 99, so x is
        // floor(49.5) = 49 device pixels, or 49 / 1.5 in widget units.
        const qreal x = std::floor((width() * ratio - picture_.width()) / 2) / ratio;
        const qreal y = std::floor((height() * ratio - picture_.height()) / 2) / ratio;
        painter.drawImage(QPointF(x, y), picture_);
    });
}

void PictureBox::contextMenuEvent(QContextMenuEvent* event) {
    Guarded([&] { emit ContextMenuRequested(event->globalPos()); });
}

}  // namespace canvora::launcher::ui
