/*
 * Turns the light's angles into a unit direction and a shadow vector once, in the constructor,
 * which the shade and offset methods then only read. Both shade methods mix a highlight and a
 * diffuse term by gloss, then pass through Scaled, where 128 is neutral. Shadow offsets grow
 * linearly with the caster's height.
 */
#include "act/render/compose/light_model.h"

#include <algorithm>
#include <cmath>

namespace canvora::act {

namespace {

constexpr double kAngleUnit = 0.02454296875;
// Steeper light than this would cast shadows without end.
constexpr double kSteepestShadow = 1.5;
constexpr std::int64_t kFarthestOffset = std::int64_t{1} << 30;

// Truncation toward zero that cannot overflow on a wild double.
std::int64_t Truncate(double v) {
    constexpr double kLimit = 9.0e18;
    // NaN passes through clamp unchanged, and casting it to an integer is undefined.
    if (!(v == v)) return 0;
    return static_cast<std::int64_t>(std::clamp(v, -kLimit, kLimit));
}

double Cube(double v) { return v * v * v; }

}  // namespace

LightModel::LightModel(const LightSettings& settings, int width, int height) : intensity_(settings.intensity) {
    const double a = settings.azimuth * kAngleUnit;
    const double t = settings.tilt * kAngleUnit;
    lx_ = std::sin(t) * std::cos(a);
    ly_ = std::sin(t) * std::sin(a);
    lz_ = std::cos(t);
    cosTilt_ = std::cos(t);
    const double length = std::sqrt(lx_ * lx_ + ly_ * ly_ + lz_ * lz_);
    cosTiltCubed_ = length == 0 ? 0 : Cube(cosTilt_ / length);
    const double reach = 0.1 * std::sqrt(double(width) * width + double(height) * height);
    // The cap applies to the tangent alone; the direction above keeps the full tilt.
    const double slope = std::tan(std::min(t, kSteepestShadow));
    shadowLength_ = reach * slope;
    shadowX_ = -reach * slope * std::cos(a);
    shadowY_ = -reach * slope * std::sin(a);
}

int LightModel::Scaled(double lit) const {
    constexpr std::int64_t kIntRange = 0x7FFFFFFF;
    const std::int64_t whole = std::clamp(Truncate(lit), -kIntRange, kIntRange);
    // With cosTilt_ 0.7071, gloss 0 and intensity 128, lit is 180.3, giving 180 - 128 = 52.
    return static_cast<int>(std::clamp((whole - 128) * intensity_ / 128, -kIntRange, kIntRange));
}

int LightModel::FlatShade(int gloss) const { return Scaled(gloss * cosTiltCubed_ + (255 - gloss) * cosTilt_); }

int LightModel::EdgeShade(const ProfileTables& tables, int f, std::int64_t distance, std::int64_t offsetX,
                          std::int64_t offsetY, int gloss) const {
    const double l = tables.normal[f], s = tables.slope[f];
    const double m = l * static_cast<double>(distance);
    if (m == 0 || l == 0) return 0;
    // Dividing by distance cancels the sums' common scale and sample count.
    const double u = -(s * static_cast<double>(offsetY)) / m;
    const double v = s * static_cast<double>(offsetX) / m;
    const double t = std::sqrt((2 * u - ly_) * (2 * u - ly_) + (2 * v - lx_) * (2 * v - lx_) + lz_ * lz_);
    if (t == 0) return 0;
    // With zero offsets t is the light vector's length, so this equals cosTiltCubed_.
    const double specular = Cube(lz_ / t);
    const double diffuse = lz_ / l + v * lx_ + u * ly_;
    return Scaled(specular * gloss + diffuse * (255 - gloss));
}

int LightModel::Offset(double perStep, std::int64_t u) {
    const std::int64_t step = std::clamp<std::int64_t>(Truncate(perStep), -kFarthestOffset, kFarthestOffset);
    // Both factors stay within 2^30, so the product fits 64 bits. A step of -70 at height 256
    // gives -7.
    const std::int64_t offset = step * std::clamp<std::int64_t>(u, -kFarthestOffset, kFarthestOffset) / 2560;
    return static_cast<int>(std::clamp(offset, -kFarthestOffset, kFarthestOffset));
}

}  // namespace canvora::act
