/*
 * Turns a hit type into a cursor. Edges, corners and moving use the system's shapes, while a new
 * selection and scrolling get pictures painted on transparent 32 by 32 pixmaps, built afresh on
 * each call. Pixmaps need the GUI application to exist before the first call.
 */
#include "launcher/ui/view_cursors.h"

#include <QPainter>
#include <QPixmap>

#include "launcher/core/selection_band.h"

namespace canvora::launcher::ui {

namespace {

// A thin cross-hair, black with a white rim so it reads on any picture;
// its hot spot the centre pixel (15, 15).
QCursor CrossHair() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The wide white lines go first; the black ones over their middle leave one white pixel on
    // each side.
    painter.setPen(QPen(Qt::white, 3));
    painter.drawLine(15, 2, 15, 28);
    painter.drawLine(2, 15, 28, 15);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(15, 2, 15, 28);
    painter.drawLine(2, 15, 28, 15);
    // Painting must end before the cursor takes the pixmap.
    painter.end();
    return QCursor(picture, 15, 15);
}

// An open hand: palm and four fingers, hot spot (16, 16).
QCursor OpenHand() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    // Left edges fall at 8.5, 12.5, 16.5 and 20.5, so the last finger ends at 24.5, level with the
    // palm. The outer two start 3 pixels lower.
    for (int finger = 0; finger < 4; ++finger)
        painter.drawRoundedRect(QRectF(8.5 + finger * 4, 5.5 + (finger == 0 || finger == 3 ? 3 : 0), 4, 13), 2, 2);
    painter.drawRoundedRect(QRectF(4.5, 13.5, 5, 9), 2.5, 2.5);  // thumb
    // Drawn last so that it covers the lower ends of the fingers.
    painter.drawRoundedRect(QRectF(8.5, 14.5, 16, 13), 4, 4);   // palm
    painter.end();
    return QCursor(picture, 16, 16);
}

}  // namespace

QCursor CursorForHit(int hitType) {
    switch (hitType) {
        case kHitNewSelection: return CrossHair();
        case kHitMove: return Qt::SizeAllCursor;
        case kHitTop:
        case kHitBottom: return Qt::SizeVerCursor;
        case kHitLeft:
        case kHitRight: return Qt::SizeHorCursor;
        // Opposite corners share a diagonal, as opposite edges share an arrow.
        case kHitTopLeft:
        case kHitBottomRight: return Qt::SizeFDiagCursor;
        case kHitTopRight:
        case kHitBottomLeft: return Qt::SizeBDiagCursor;
        case kHitScroll: return OpenHand();
        default: return Qt::ArrowCursor;
    }
}

}  // namespace canvora::launcher::ui
