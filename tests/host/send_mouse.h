// Mouse events sent straight to a window, as the focus editor's tests and
// look tool draw with them: a move (with or without the left button held),
// and a gesture pressed at its first point and released at its last.
#pragma once

#include <QApplication>
#include <QList>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>
#include <cmath>
#include <numbers>

namespace canvora::tests {

inline void SendMouse(QWidget& window, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), window.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

inline void HoverMouse(QWidget& window, QPoint at) { SendMouse(window, QEvent::MouseMove, at, Qt::NoButton); }

inline void MouseGesture(QWidget& window, const QList<QPoint>& points) {
    HoverMouse(window, points.front());
    SendMouse(window, QEvent::MouseButtonPress, points.front(), Qt::LeftButton);
    for (const QPoint& p : points) SendMouse(window, QEvent::MouseMove, p, Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, points.back(), Qt::NoButton);
}

// A loop drawn round an ellipse with semi-axes a and b.
inline QList<QPoint> DrawnLoop(QPoint centre, int a, int b) {
    QList<QPoint> points;
    for (int i = 0; i <= 60; ++i) {
        const double t = 2 * std::numbers::pi * i / 60;
        points << centre + QPoint(int(std::lround(a * std::cos(t))), int(std::lround(b * std::sin(t))));
    }
    return points;
}

}  // namespace canvora::tests
