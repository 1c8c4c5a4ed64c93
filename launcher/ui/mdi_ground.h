// The MDI client of the main frame: the document windows' ground, painted
// with the ground tile under a shaded strip along its top edge, at device
// pixels (a tile pixel is a screen pixel, never blurred by scaling). A right
// click on the ground asks the active view for its pop-up menu.
#pragma once

#include <QImage>
#include <QMdiArea>
#include <QPixmap>

namespace canvora::launcher::ui {

class MdiGround : public QMdiArea {
    Q_OBJECT
public:
    explicit MdiGround(QWidget* parent = nullptr);
    // The ground tile and the strip (kGroundStripRows high), rows top-down.
    void SetPictures(const QImage& tile, const QImage& strip);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The pixmaps at the viewport's device pixel ratio, made again when it changes.
    void PreparePixmaps(qreal ratio);

    QImage tile_;
    QImage strip_;
    QPixmap tilePixmap_;
    QPixmap stripPixmap_;
    qreal pixmapRatio_ = 0;
};

}  // namespace canvora::launcher::ui
