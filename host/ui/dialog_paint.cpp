/*
 * Paints the shared parts of the dialogs and makes the pictures they show. The picture makers
 * first prepare a ground, either a plain colour or a piece copied from another picture by
 * CopyRectTopDown, and then pass it to RenderAct, which draws on it in place. Each of them returns
 * null or false on failure, so a caller tests the result before painting. Rectangles count rows
 * from the top here; the flip to the stored row order happens in CopyRectTopDown alone.
 */
#include "host/ui/dialog_paint.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "act/client/act_lib.h"
#include "host/layout/fit_font.h"
#include "host/layout/chooser_layout.h"
#include "host/layout/highlight_frame.h"
#include "host/ui/window_place.h"
#include "imaging/image.h"
#include "imaging/qt/image_draw.h"
#include "imaging/scale/image_scale.h"
#include "platform/resource_table.h"

namespace canvora::host::ui {

int FittedPixelHeight(QFont font, const QStringList& texts, QSize room, int minHeight, int maxHeight) {
    // Measures at one probe size and gives FitFontHeight the widest advance and the line height
    // found there; an empty list counts as width 0.
    font.setPixelSize(kFitFontProbeHeight);
    const QFontMetrics probe(font);
    int width = 0;
    for (const QString& text : texts) width = std::max(width, probe.horizontalAdvance(text));
    return FitFontHeight(width, probe.height(), room.width(), room.height(), minHeight, maxHeight);
}

void DrawHighlight(QPainter& painter, const HighlightFrame& frame) {
    if (!frame.IsBuilt()) return;
    const auto strip = [&](const std::vector<std::uint32_t>& pixels, ImageRect r, bool across) {
        // The image borrows the vector's pixels without a copy, which holds because it is gone
        // before the strip can be. It is one pixel thick, and drawImage stretches it over the
        // rectangle. Four bytes a pixel keep even the one-pixel-wide image free of row padding, as
        // this constructor expects.
        const QImage line(reinterpret_cast<const uchar*>(pixels.data()), across ? int(pixels.size()) : 1,
                          across ? 1 : int(pixels.size()), QImage::Format_RGB32);
        painter.drawImage(ToQRect(r), line);
    };
    strip(frame.TopStrip(), frame.TopRect(), true);
    strip(frame.BottomStrip(), frame.BottomRect(), true);
    strip(frame.LeftStrip(), frame.LeftRect(), false);
    strip(frame.RightStrip(), frame.RightRect(), false);
}

void DrawSizeGrip(QPainter& painter, QSize size) {
    painter.setPen(QPen(QColor(180, 180, 180), 2));
    // d takes 0, 6 and 12: for a size of 100 by 80 the lines start at x 95, 89 and 83 on the
    // bottom edge and end at y 75, 69 and 63 on the right edge.
    for (int d = 0; d < 18; d += 6)
        painter.drawLine(size.width() - d - 5, size.height(), size.width(), size.height() - d - 5);
}

void DrawCards(QPainter& painter, const CardLayout& layout, int raised, const std::function<const Image&(int)>& picture) {
    const int h = layout.highlight;
    for (int i = 0; i < static_cast<int>(layout.cards.size()); ++i) {
        ImageRect place = layout.cards[static_cast<std::size_t>(i)];
        Image& cell = const_cast<Image&>(picture(i));
        if (i == raised) {
            // The shadow is placed from the card's own rectangle, so both fills must come before
            // place is shifted. With h 4, a card at 10..110 has its right shadow at 110..114 and
            // its picture at 6..106.
            painter.fillRect(QRect(place.right, place.top + h, h, place.Height()), Qt::black);
            painter.fillRect(QRect(place.left + h, place.bottom, place.Width(), h), Qt::black);
            place = {place.left - h, place.top - h, place.right - h, place.bottom - h};
        }
        if (cell.valid) IMAGE_Draw(&painter, &cell, &place);
        if (i == raised) {
            painter.setPen(QPen(QColor(66, 108, 207), 2));
            // A pen two wide reaches one pixel to either side of its line; drawing one pixel
            // further in keeps the frame within the picture.
            painter.drawRect(ToQRect(place).adjusted(1, 1, -1, -1));
        }
    }
}

int CopyRectTopDown(Image& to, ImageRect toRect, const Image& from, ImageRect fromRect) {
    // Top and bottom change places in the flip: in a picture 100 high, rows 10..30 from the top
    // become 70..90 from the bottom.
    const auto flipped = [](ImageRect r, int height) { return ImageRect{r.left, height - r.bottom, r.right, height - r.top}; };
    const ImageRect d = flipped(toRect, to.height), s = flipped(fromRect, from.height);
    // Rows clipped at one picture's edge shift the other's: clip both first.
    const int top = std::max({0, -toRect.top, -fromRect.top});
    // Both rectangles lose the same number of rows, so the rows stay paired. If toRect is 90..110
    // in a picture 100 high and fromRect is 0..20, bottom is 10 and they become 90..100 and 0..10.
    // Columns aren't clipped here but go to IMAGE_CopyRect as given.
    const int bottom = std::max({0, toRect.bottom - to.height, fromRect.bottom - from.height});
    if (top > 0 || bottom > 0) {
        const ImageRect t{toRect.left, toRect.top + top, toRect.right, toRect.bottom - bottom};
        const ImageRect f{fromRect.left, fromRect.top + top, fromRect.right, fromRect.bottom - bottom};
        if (t.Height() <= 0 || f.Height() <= 0) return 0;
        // The cut rectangles lie within both pictures' rows, so the second call finds top and
        // bottom 0 and goes straight to the copy.
        return CopyRectTopDown(to, t, from, f);
    }
    return IMAGE_CopyRect(&to, &from, &d, &s);
}

namespace {

// Uses one renderer for one drawing: create, load, set quality and light, render, delete. Settings
// are made after a successful load, and a render result other than 1 counts as failure.
bool RenderAct(const act::ActLib* act, const char* name, bool fromFile, Image& picture, ActLight light, int weight) {
    if (!act || !act->Loaded() || !picture.valid) return false;
    const act::ActHandle renderer = act->Create();
    const int loaded = fromFile ? act->Load(renderer, name) : act->LoadRes(renderer, &CanvoraFindResource, name);
    int rendered = 0;
    if (loaded) {
        act->SetQuality(renderer, 0.1, 2, 0);
        act->SetLight(renderer, light.azimuth, light.tilt, light.intensity, light.bevel, light.scale);
        if (weight != 256) act->SetWight(renderer, weight);
        rendered = act->Rendering(renderer, &picture);
    }
    // Also reached when the load failed, so the renderer is given back either way.
    act->Delete(renderer);
    return rendered == 1;
}

}  // namespace

std::unique_ptr<Image> RenderActPicture(const act::ActLib* act, const char* name, bool fromFile, QSize size,
                                        QColor background, ActLight light) {
    if (!act || !act->Loaded() || size.isEmpty()) return nullptr;
    auto picture = std::make_unique<Image>(VMEM_VIRTUAL);
    if (!picture->Create(size.width(), size.height(), 24)) return nullptr;
    picture->Fill(background.red(), background.green(), background.blue());
    return RenderAct(act, name, fromFile, *picture, light, 256) ? std::move(picture) : nullptr;
}

bool RenderActOver(const act::ActLib* act, const char* name, Image& picture, ActLight light, int weight) {
    return RenderAct(act, name, false, picture, light, weight);
}

std::unique_ptr<Image> ActPictureOver(const act::ActLib* act, const char* name, bool fromFile, const Image& background,
                                      QRect place, ActLight light, int weight) {
    if (!act || !act->Loaded() || !background.valid || place.isEmpty()) return nullptr;
    auto picture = std::make_unique<Image>(VMEM_VIRTUAL);
    // Takes the background's own depth, as the rows are copied over from it.
    if (!picture->Create(place.width(), place.height(), background.bitsPerPixel)) return nullptr;
    picture->Fill(255, 255, 255);
    // Only what lies within the background is copied and the rest stays white. For a place at
    // columns 90..130 over a background 100 wide, columns 90..100 go to 0..10 of the picture.
    const QRect part = place.intersected(QRect(0, 0, background.width, background.height));
    if (!part.isEmpty()) {
        if (!CopyRectTopDown(*picture, FromQRect(part.translated(-place.topLeft())), background, FromQRect(part)))
            return nullptr;
    }
    return RenderAct(act, name, fromFile, *picture, light, weight) ? std::move(picture) : nullptr;
}

std::unique_ptr<Image> SkillBadgeOver(const act::ActLib* act, QRect place, const Image* ground, const Image* portrait,
                                      QRect portraitPlace) {
    if (!act || !act->Loaded() || place.isEmpty()) return nullptr;
    Image under(VMEM_VIRTUAL);
    if (!under.Create(place.width(), place.height(), 24)) return nullptr;
    under.Fill(255, 255, 255);
    const auto lay = [&](const Image* picture, QRect where) {
        // A picture that isn't 24-bit is left out, since under is 24-bit. The picture's own size
        // then replaces that of where, so portraitPlace gives no more than the corner.
        if (!picture || !picture->valid || picture->bitsPerPixel != 24) return;
        where.setSize(QSize(picture->width, picture->height));
        const QRect part = place.intersected(where);
        if (!part.isEmpty())
            (void)CopyRectTopDown(under, FromQRect(part.translated(-place.topLeft())), *picture,
                                  FromQRect(part.translated(-where.topLeft())));
    };
    // The ground goes down first, so that the portrait covers it where they overlap.
    if (ground) lay(ground, QRect(0, 0, ground->width, ground->height));
    lay(portrait, portraitPlace);
    // under already has place's size and content, so the place in it starts at 0, 0.
    return ActPictureOver(act, "ACT_HI", false, under, QRect(QPoint(0, 0), place.size()), ActLight{});
}

}  // namespace canvora::host::ui
