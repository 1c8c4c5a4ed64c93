// A canvas on a 24-bit picture: one-pixel lines in a colour per pen, clipped
// to the picture, so a tool or a test can see an editor's outlines without a
// window.
#pragma once

#include <array>
#include <cstdint>

#include "act/render/outline/outline_canvas.h"
#include "imaging/image.h"

namespace canvora::act {

struct PenColour {
    std::uint8_t red = 0, green = 0, blue = 0;
};

class ImageOutlineCanvas : public OutlineCanvas {
public:
    // Draws into picture, which must outlive the canvas; nothing is drawn
    // unless it is a valid 24-bit image.
    explicit ImageOutlineCanvas(Image& picture);

    void SetPenColour(OutlinePen pen, PenColour colour);
    PenColour ColourOf(OutlinePen pen) const;

    OutlinePen SelectPen(OutlinePen pen) override;
    void Line(CanvasPoint from, CanvasPoint to) override;
    // Drawn as a closed polygon fine enough that no side is longer than a
    // few pixels (at most 4096 sides).
    void Ellipse(CanvasBox box) override;

private:
    bool Drawable() const;
    // Draws the line with the current pen into mapped pixels.
    void DrawLine(std::uint8_t* bits, CanvasPoint from, CanvasPoint to) const;

    Image& picture_;
    std::array<PenColour, 6> colours_;
    OutlinePen pen_ = OutlinePen::kDefault;
};

}  // namespace canvora::act
