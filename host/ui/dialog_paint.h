// Drawing helpers main's dialogs share: the fitted text height of a font,
// the highlight frame around a picture being painted, the size grip and the
// ACT pictures they render.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <functional>
#include <memory>

class Image;

class QPainter;

namespace canvora::act {
class ActLib;
}

namespace canvora::host {
class HighlightFrame;
struct CardLayout;
}

namespace canvora::host::ui {

// The pixel height at which the widest and tallest of texts, in font, fits
// one line of room, held to minHeight..maxHeight.
int FittedPixelHeight(QFont font, const QStringList& texts, QSize room, int minHeight, int maxHeight);

// The four strips of frame's current phase; nothing when it is not built.
void DrawHighlight(QPainter& painter, const HighlightFrame& frame);

// The size grip's three grey lines in the bottom-right corner of size.
void DrawSizeGrip(QPainter& painter, QSize size);

// A chooser's cells: picture(i) in card i; the raised one's shadow on its
// right and bottom, its picture shifted up and left, a blue frame around it.
void DrawCards(QPainter& painter, const CardLayout& layout, int raised, const std::function<const Image&(int)>& picture);

// The light an ACT picture is rendered with (act's SetLight).
struct ActLight {
    int azimuth = -1;
    int tilt = -1;
    int intensity = 128;
    int bevel = 0;
    int scale = 256;
};

// A picture of size over background with the ACT drawing name rendered on it
// (quality 0.1, shift 2, no wrap): one of main's resources, or an .act file
// when fromFile. Null without act, for an empty size or a drawing that did
// not load or render.
std::unique_ptr<Image> RenderActPicture(const act::ActLib* act, const char* name, bool fromFile, QSize size,
                                        QColor background, ActLight light);

}  // namespace canvora::host::ui
