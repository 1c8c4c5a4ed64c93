/*
 * Paints one-pixel lines and ellipses straight into a picture's pixel bytes. Line and Ellipse both
 * check Drawable and ask for the pixels, then hand the pointer to DrawLine, which clips and paints
 * in the colour of the pen selected last. An ellipse is a chain of such lines, so clipping and pen
 * choice sit in one place.
 */
#include "act/render/outline/image_outline_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "act/toolkit/line_walker.h"
#include "imaging/image_access.h"

namespace canvora::act {

namespace {

// The enum value is the index into colours_, so that array has to grow with any pen added to the
// enum.
std::size_t Slot(OutlinePen pen) { return static_cast<std::size_t>(pen); }

// Far enough out that any clipped line is right, near enough that no
// arithmetic on it overflows.
constexpr double kCoordinateLimit = 1 << 30;

// Clamps while the value is still a double, because converting one beyond int's range is
// undefined.
int ToCoordinate(double v) { return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit)); }

}  // namespace

ImageOutlineCanvas::ImageOutlineCanvas(Image& picture) : picture_(picture) {
    colours_[Slot(OutlinePen::kDefault)] = {0, 0, 0};
    colours_[Slot(OutlinePen::kMarkedOutline)] = {255, 40, 40};
    colours_[Slot(OutlinePen::kMarker)] = {40, 160, 255};
    colours_[Slot(OutlinePen::kOutline)] = {255, 230, 0};
    colours_[Slot(OutlinePen::kCornerStretch)] = {0, 220, 80};
    colours_[Slot(OutlinePen::kMarkedFrame)] = {255, 0, 255};
}

void ImageOutlineCanvas::SetPenColour(OutlinePen pen, PenColour colour) { colours_[Slot(pen)] = colour; }

PenColour ImageOutlineCanvas::ColourOf(OutlinePen pen) const { return colours_[Slot(pen)]; }

OutlinePen ImageOutlineCanvas::SelectPen(OutlinePen pen) { return std::exchange(pen_, pen); }

bool ImageOutlineCanvas::Drawable() const {
    return picture_.valid && picture_.bitsPerPixel == 24 && picture_.width > 0 && picture_.height > 0;
}

void ImageOutlineCanvas::Line(CanvasPoint from, CanvasPoint to) {
    if (!Drawable()) return;
    const imaging::ImageAccess access(&picture_);
    if (std::uint8_t* bits = access.Bits()) DrawLine(bits, from, to);
}

void ImageOutlineCanvas::Ellipse(CanvasBox box) {
    if (!Drawable()) return;
    const double cx = (double(box.left) + box.right) / 2, cy = (double(box.top) + box.bottom) / 2;
    const double rx = std::fabs(double(box.right) - box.left) / 2, ry = std::fabs(double(box.bottom) - box.top) / 2;
    // The side count follows the size: a box from 10 to 20 has both radii 5, so it gets 2 * (5 +
    // 5) = 20 sides of about 1.6 pixels. A box of no size still gets 8.
    const int sides = static_cast<int>(std::clamp(2 * (rx + ry), 8.0, 4096.0));
    const imaging::ImageAccess access(&picture_);
    std::uint8_t* bits = access.Bits();
    if (!bits) return;
    CanvasPoint last{ToCoordinate(cx + rx), ToCoordinate(cy)};
    for (int i = 1; i <= sides; ++i) {
        const double angle = 2 * std::numbers::pi * i / sides;
        const CanvasPoint next{ToCoordinate(cx + rx * std::cos(angle)), ToCoordinate(cy + ry * std::sin(angle))};
        DrawLine(bits, last, next);
        last = next;
    }
}

void ImageOutlineCanvas::DrawLine(std::uint8_t* bits, CanvasPoint from, CanvasPoint to) const {
    LineWalker walker;
    // A negative count means no part of the line lies inside the picture.
    const std::int64_t steps =
        walker.StartClipped(from.x, from.y, to.x, to.y, 0, 0, picture_.width - 1, picture_.height - 1);
    if (steps < 0) return;
    const PenColour colour = colours_[Slot(pen_)];
    // Kept in 64 bits so that the row offset is not computed in int. In a picture 10 rows high, y
    // = 1 is stored row 8.
    const std::int64_t rowBytes = picture_.rowBytes;
    // The end test comes after painting, so n steps paint n + 1 pixels: from x = 2 to x = 6 is 4
    // steps and 5 pixels.
    for (std::int64_t i = 0;; ++i) {
        // Rows run top-down here and are stored bottom-up.
        std::uint8_t* p = bits + (picture_.height - 1 - walker.Y()) * rowBytes + 3 * std::int64_t{walker.X()};
        p[0] = colour.blue;
        p[1] = colour.green;
        p[2] = colour.red;
        if (i == steps) break;
        walker.Step();
    }
}

}  // namespace canvora::act
