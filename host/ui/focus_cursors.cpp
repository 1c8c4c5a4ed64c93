/*
 * Draws the editor's mouse cursors as vector paths at run time. FocusCursor picks a shape and a
 * hot spot by ID, and Drawn turns the path into a cursor; Arrow adds the arrows that the move and
 * handle shapes share.
 */
#include "host/ui/focus_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <functional>

namespace canvora::host::ui {

namespace {

// The shapes below are given in pixels of this square, with 16, 16 as its centre.
constexpr int kSide = 32;

// A shape stroked white under black, so it shows on any picture.
QCursor Drawn(const std::function<void(QPainterPath&)>& shape, QPoint hotSpot) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    shape(path);
    // The order matters: the black line, 1.6 wide, goes over the white one, 4 wide, and leaves a
    // rim of about 1.2 on either side.
    painter.strokePath(path, QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.strokePath(path, QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.end();
    return QCursor(pixmap, hotSpot.x(), hotSpot.y());
}

void Arrow(QPainterPath& path, QPointF from, QPointF to) {
    path.moveTo(from);
    path.lineTo(to);
    // d is the direction at length 1 and n the same turned by a quarter. The lower bound of 1
    // avoids a division by zero when both points are the same. From 16, 16 to 28, 16, d is 1, 0
    // and n is 0, 1, so the head's wings start at 24, 19 and 24, 13.
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF n(-d.y(), d.x());
    path.moveTo(to - 4 * d + 3 * n);
    path.lineTo(to);
    path.lineTo(to - 4 * d - 3 * n);
}

}  // namespace

QCursor FocusCursor(int id) {
    const QPointF c(16, 16);
    switch (id) {
    case kDrawCursor:  // a pencil tip beside a dotted loop
        // The hot spot 2, 2 is the first corner of the triangle, the pencil's tip.
        return Drawn(
            [](QPainterPath& p) {
                p.moveTo(2, 2);
                p.lineTo(12, 8);
                p.lineTo(8, 12);
                p.closeSubpath();
                p.addEllipse(QPointF(19, 19), 10, 7);
            },
            {2, 2});
    case kMoveCursor:  // four arrows
        return Drawn(
            [c](QPainterPath& p) {
                // Arrows 12 long end at 4 and 28, which keeps the round-capped stroke within the
                // pixmap.
                for (QPointF d : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) Arrow(p, c, c + 12 * d);
            },
            {16, 16});
    case kHandleCursor:  // a handle with two arrows along its axis
        return Drawn(
            [c](QPainterPath& p) {
                p.addEllipse(c, 3, 3);
                Arrow(p, c + QPointF(5, -5), c + QPointF(13, -13));
                Arrow(p, c + QPointF(-5, 5), c + QPointF(-13, 13));
            },
            {16, 16});
    case kRotateCursor:  // an arc with an arrow head
        return Drawn(
            [c](QPainterPath& p) {
                // Moves to the arc's start first; arcTo alone would join it to the current
                // position by a line.
                p.arcMoveTo(QRectF(c - QPointF(11, 11), QSizeF(22, 22)), 200);
                // Angles run counter-clockwise from three o'clock: 200 and a sweep of 250 make
                // 450, the same as 90, so the arc ends at the top, at 16, 5, where the head is
                // drawn.
                p.arcTo(QRectF(c - QPointF(11, 11), QSizeF(22, 22)), 200, 250);
                const QPointF end = p.currentPosition();
                p.moveTo(end + QPointF(-6, -2));
                p.lineTo(end);
                p.lineTo(end + QPointF(1, -6));
            },
            {16, 16});
    case kDeleteCursor:  // a cross
        return Drawn(
            [](QPainterPath& p) {
                p.moveTo(7, 7);
                p.lineTo(25, 25);
                p.moveTo(25, 7);
                p.lineTo(7, 25);
            },
            {16, 16});
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

}  // namespace canvora::host::ui
