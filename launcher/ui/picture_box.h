// A fixed-size area that shows one picture centred over a background colour
// (the Profile dialog's portrait, badge and sample). A picture made at
// device pixels carries its pixel ratio and is drawn a picture pixel per
// device pixel, never scaled.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace canvora::launcher::ui {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(QSize size, QWidget* parent = nullptr);

    // picture (null: only the background) drawn at size / pixelRatio.
    void SetPicture(const QImage& picture, qreal pixelRatio);
    const QImage& Picture() const { return picture_; }
    void SetBackground(const QColor& colour);

signals:
    // A right click, at a screen point.
    void ContextMenuRequested(const QPoint& globalPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QImage picture_;
    QColor background_;
};

}  // namespace canvora::launcher::ui
