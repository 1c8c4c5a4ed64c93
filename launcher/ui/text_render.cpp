/*
 * Stamps the settings' message onto a 24-bit picture. RenderText measures the text at a fixed
 * height, fits that measure to the picture, draws a larger mask, builds the effect layers from it,
 * reduces them to the fitted size and blends them in. Each stage needs the sizes or pixels of the
 * one before, so their order is fixed. A stage with nothing to work on ends in false before the
 * blend.
 */
#include "launcher/ui/text_render.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "imaging/image_access.h"
#include "launcher/core/text_stamp.h"
#include "launcher/ui/qt_text.h"

namespace canvora::launcher::ui {

namespace {

QSize Extent(const QFont& font, const QString& text) {
    return QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft, text).size();
}

// The canvas is twice the extent each way with the text centred, which leaves room for strokes
// that reach outside their box. An extent of 200 by 40 gives a 400 by 80 picture with the text box
// at (100, 20).
TextMask DrawMask(const QFont& font, const QString& text, QSize extent) {
    const int b = extent.width(), a = extent.height();
    QImage picture(2 * b, 2 * a, QImage::Format_Grayscale8);
    picture.fill(0);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRect(b / 2, a / 2, b, a), Qt::AlignCenter | Qt::TextDontClip, text);
    }
    TextMask mask{picture.width(), picture.height(), {}};
    mask.bits.resize(static_cast<std::size_t>(mask.width) * mask.height);
    for (int y = 0; y < mask.height; ++y) {
        // Image rows are padded to four bytes while the mask is packed: a row of 402 pixels takes
        // 404 bytes in the image, so each row is fetched by itself.
        const uchar* row = picture.constScanLine(y);
        for (int x = 0; x < mask.width; ++x) mask.bits[static_cast<std::size_t>(y) * mask.width + x] = row[x] > 127;
    }
    return mask;
}

}  // namespace

QFont TextFont(const LaunchSettings& s) {
    QFont font(ToQString(s.fontFace));
    // A weight of zero or less means 400, normal; larger values are held to QFont's limit of 1000.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(s.fontWeight > 0 ? s.fontWeight : 400, 1, 1000)));
    font.setItalic(s.fontItalic != 0);
    font.setUnderline(s.fontUnderline != 0);
    font.setStrikeOut(s.fontStrikeOut != 0);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

bool RenderText(Image& target, const LaunchSettings& s) {
    if (!target.valid || target.bitsPerPixel != 24 || target.width < 1 || target.height < 1) return false;
    const QString text = ToQString(CutTextMessage(s.textMessage)) + ' ';
    QFont font = TextFont(s);
    font.setPixelSize(kTextMeasureHeight);
    const QSize measured = Extent(font, text);
    const TextSize fitted = FitText(measured.width(), measured.height(), target.width, target.height);
    if (fitted.width < 1 || fitted.height < 1) return false;
    font.setPixelSize(TextDrawingHeight(fitted.width, measured.width(), measured.height()));
    // Measured again at the drawing size, since glyph widths need not scale evenly. DrawMask
    // doubles both sides, so 1000 by 100 here means a mask of 400000 pixels; the cap below counts
    // that in 64 bits.
    const QSize drawn = Extent(font, text);
    if (drawn.width() <= 1 || drawn.height() <= 1) return false;
    // The drawing height was chosen from the measure at 100 pixels; a face
    // that does not grow in step must not take more than the cap allows.
    if (std::int64_t{4} * drawn.width() * drawn.height() > 2 * kMaxTextMaskPixels) return false;
    const TextMask mask = DrawMask(font, text, drawn);
    const std::optional<LayoutRect> box = MaskBounds(mask);
    if (!box) return false;
    // The layers come out in the picture's byte order, B, G, R.
    const TextStyle style{static_cast<std::uint8_t>(s.textColor >> 16), static_cast<std::uint8_t>(s.textColor >> 8),
                          static_cast<std::uint8_t>(s.textColor), s.textShadow, s.textShade != 0, s.textOpacity};
    const TextLayers work = BuildTextLayers(mask, *box, style);
    if (work.opacity.empty()) return false;
    const TextLayers result = ReduceTextLayers(work, fitted.width, fitted.height);
    imaging::ImageAccess<Image> access(&target);
    std::uint8_t* bits = access.Bits();
    if (!bits) return false;
    // Rows are stored bottom-up: the top row as displayed is the last one.
    std::uint8_t* top = bits + static_cast<std::ptrdiff_t>(target.height - 1) * target.rowBytes;
    // The negative step walks down the displayed picture. With 3 rows of 300 bytes, top is at
    // offset 600 and the next rows are at 300 and 0.
    BlendTextLayers(result, top, target.width, target.height, -static_cast<std::ptrdiff_t>(target.rowBytes));
    return true;
}

}  // namespace canvora::launcher::ui
