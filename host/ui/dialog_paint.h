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

#include "imaging/scale/image_rect.h"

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

// IMAGE_CopyRect with both rectangles counted from their pictures' top rows
// (as the window draws them), not from the stored bottom rows.
int CopyRectTopDown(Image& to, ImageRect toRect, const Image& from, ImageRect fromRect);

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

// The ACT drawing name (one of main's resources) rendered over what picture
// shows, its transparent parts leaving it (quality 0.1, shift 2, no wrap;
// weight 256 draws at full strength). False without act or when it did not
// load or render; the picture then keeps what it had.
bool RenderActOver(const act::ActLib* act, const char* name, Image& picture, ActLight light, int weight = 256);

// A picture of place's size holding the part of background under place
// (top-down; white where place leaves it) with the ACT drawing name (an
// .act file when fromFile) rendered over it: a badge, portrait or ledge
// that shows the dialog's own ground through its transparent parts. Null
// for an empty place or a drawing that did not load or render.
std::unique_ptr<Image> ActPictureOver(const act::ActLib* act, const char* name, bool fromFile, const Image& background,
                                      QRect place, ActLight light, int weight = 256);

// The skill badge ("ACT_HI") for place over what the window shows there:
// ground (null: white) with portrait drawn at portraitPlace over it, all in
// one set of coordinates. Null as ActPictureOver.
std::unique_ptr<Image> SkillBadgeOver(const act::ActLib* act, QRect place, const Image* ground, const Image* portrait,
                                      QRect portraitPlace);

}  // namespace canvora::host::ui
