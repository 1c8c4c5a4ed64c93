/*
 * Places linear and radial gradients on the target and turns a pixel into a ramp index.
 * MeasureGradientFrame supplies the size, centre and angle that both Place functions read, and
 * Index then works per pixel from what Place stored. Stored rows count upward, so a positive y
 * offset is subtracted and moves the centre down the picture. EdgeRampIndex needs no frame, since
 * it works from distances already summed for the pixel.
 */
#include "act/render/paint/gradient_geometry.h"

#include <algorithm>
#include <cmath>

#include "act/render/outline_builder.h"
#include "act/render/paint/color_ramp.h"

namespace canvora::act {
namespace {

constexpr double kGradientAngleUnit = 0.02453125;  // radians per unit of the angle parameter

// trunc(v), held to the outline's coordinate limit (not-a-number gives 0):
// every position and radius below stays there, so the 64-bit index
// arithmetic cannot overflow whatever the box, scales and percentages.
std::int64_t TruncHeld(double v) {
    // std::clamp lets not-a-number through, and casting that to an integer is undefined.
    if (std::isnan(v)) return 0;
    const double limit = kOutlineCoordinateLimit;
    return static_cast<std::int64_t>(std::clamp(v, -limit, limit));
}

std::int64_t Held(std::int64_t v) {
    return std::clamp<std::int64_t>(v, -kOutlineCoordinateLimit, kOutlineCoordinateLimit);
}

// Percent of the half diagonal, truncated.
std::int64_t Percent(const GradientFrame& frame, int percent) { return TruncHeld(frame.halfDiagonal * percent / 100); }

double Angle(const ActGradient& gradient, const GradientFrame& frame) {
    return gradient.params[0] * kGradientAngleUnit + frame.angle;
}

}  // namespace

GradientFrame MeasureGradientFrame(const ActShape& shape, const ShapePlacement& placement,
                                   const ViewTransform& view, const EdgeBounds& bounds, int shift,
                                   int targetHeight) {
    shift = std::clamp(shift, 0, 30);
    const int boxWidth = shape.boxRight - shape.boxLeft, boxHeight = shape.boxBottom - shape.boxTop;
    // An 800 by 600 box at scale 1 with a shift of 2 gives 100 and 75 pixels, so a half diagonal
    // of 125. A mirroring scale makes a half negative, and squaring drops the sign.
    const std::int64_t hx = TruncHeld(boxWidth * placement.scaleX * view.scaleX / 2) >> shift;
    const std::int64_t hy = TruncHeld(boxHeight * placement.scaleY * view.scaleY / 2) >> shift;
    GradientFrame frame;
    frame.halfDiagonal = std::sqrt(double(hx) * double(hx) + double(hy) * double(hy));
    frame.angle = std::isfinite(placement.angle) ? placement.angle : 0;
    // Without edges the centre stays at column 0, stored row 0.
    if (!bounds.Empty()) {
        const std::int64_t column = ((std::int64_t{bounds.left} + bounds.right) / 2) >> shift;
        const std::int64_t row = ((std::int64_t{bounds.top} + bounds.bottom) / 2) >> shift;
        frame.centreColumn = static_cast<int>(Held(column));
        frame.centreStoredRow = static_cast<int>(Held(targetHeight - row - 1));
    }
    return frame;
}

LinearGradient LinearGradient::Place(const ActGradient& gradient, const GradientFrame& frame) {
    const double angle = Angle(gradient, frame);
    const double reach = frame.halfDiagonal * gradient.params[3] / 100;
    const std::int64_t centreColumn = Held(frame.centreColumn + Percent(frame, gradient.params[1]));
    const std::int64_t centreRow = Held(frame.centreStoredRow - Percent(frame, gradient.params[2]));
    // Start and end lie opposite each other about the centre. At angle 0 with a reach of 100, i is
    // -100 and dx is 200, which gives a squared length of 40000, a length of 200 and a directionX
    // of 40000.
    const std::int64_t i = -TruncHeld(reach * std::cos(angle));
    const std::int64_t j = -TruncHeld(reach * std::sin(angle));
    LinearGradient g;
    g.startX = centreColumn + i;
    g.startY = centreRow - j;
    const std::int64_t dx = -2 * i, dy = 2 * j;  // end - start
    g.squaredLength = dx * dx + dy * dy;
    g.length = static_cast<int>(std::min<double>(std::sqrt(double(g.squaredLength)), ColorRamp::kMaxLength));
    g.directionX = g.length * dx;
    g.directionY = g.length * dy;
    return g;
}

int LinearGradient::Index(int x, int storedRow) const {
    if (squaredLength == 0) return 0;
    // Projects the pixel onto the line from start to end. For a horizontal gradient of length 200,
    // a pixel 50 columns past the start gives -50 * 40000 / 40000 = -50, negated to index 50.
    const std::int64_t along = (startX - x) * directionX + (startY - storedRow) * directionY;
    return static_cast<int>(std::clamp<std::int64_t>(-(along / squaredLength), 0, length));
}

RadialGradient RadialGradient::Place(const ActGradient& gradient, const GradientFrame& frame) {
    const double angle = Angle(gradient, frame);
    RadialGradient g;
    g.centreX = double(Held(frame.centreColumn + Percent(frame, gradient.params[1])));
    g.centreY = double(Held(frame.centreStoredRow - Percent(frame, gradient.params[2])));
    // A negative percentage gives a negative radius: the same ellipse.
    g.radiusX = std::abs(Held(1 + Percent(frame, gradient.params[3])));
    // A truncated percentage of -1 pixel cancels the added 1; Index tests for that radius of 0
    // before it divides.
    g.radiusY = std::abs(Held(1 + Percent(frame, gradient.params[4])));
    g.cosine = std::cos(angle);
    g.sine = std::sin(angle);
    g.length = static_cast<int>(std::min<std::int64_t>(std::max(g.radiusX, g.radiusY), ColorRamp::kMaxLength));
    return g;
}

int RadialGradient::Index(int x, int storedRow) const {
    // A flat ellipse on either axis has no inside to grade (and no divisor).
    if (radiusX == 0 || radiusY == 0) return 0;
    const double dx = x - centreX, dy = storedRow - centreY;
    // Turns the offset into the ellipse's own axes. Each part is then scaled by its own radius, so
    // the rim lands on length: with radii 100 and 50 and a length of 100, u = 0 and v = 25 give
    // index 50.
    const std::int64_t u = TruncHeld(dx * cosine - dy * sine);
    const std::int64_t v = TruncHeld(dx * sine + dy * cosine);
    const double gx = double(length * u / radiusX), gy = double(length * v / radiusY);
    return static_cast<int>(std::min<double>(std::sqrt(gx * gx + gy * gy), length));
}

int EdgeRampIndex(int count, std::int64_t relativeSum, int length, int paintMode) {
    if (count <= 0 || length <= 0) return 0;
    // A mean beyond the whole half-width reads the ramp's far end anyway.
    const std::int64_t mean = std::clamp<std::int64_t>(relativeSum / count, 0, 10000);
    // With a length of 256, a mean of 2500 gives 64, or 192 for an interior-only paint. The cap
    // keeps g at 255 or less, so the reversed index runs from 256 down to 1.
    const int g = static_cast<int>(std::min<std::int64_t>(length * mean / 10000, length - 1));
    return paintMode == kInteriorOnly ? length - g : g;
}

}  // namespace canvora::act
