/*
 * Builds the height tables from splines or circle arcs, then derives slopes and normals from them.
 * The built-in set is made on first use and shared; a rendering works on its own copy, so
 * reversing slopes for one record leaves the shared set unchanged.
 */
#include "act/render/compose/edge_profile.h"

#include <algorithm>
#include <cmath>

#include "act/toolkit/spline_curve.h"

namespace canvora::act {

namespace {

constexpr int kFirstBuiltIn = 2;

// Heights through the points, evaluated as the layer block's curves are.
void CurveHeights(ProfileTables& tables, int count, std::span<const std::uint8_t> xs, std::span<const std::uint8_t> ys,
                  int kind) {
    SplineCurve(&count, xs, ys).CopyTable(tables.height.data(), kind);
}

std::array<ProfileTables, 5> MakeBuiltIns() {
    std::array<ProfileTables, 5> profiles;
    static constexpr std::uint8_t kLinearX[] = {0, 255}, kLinearY[] = {255, 0};
    static constexpr std::uint8_t kSplineX[] = {0, 65, 170, 255};
    static constexpr std::uint8_t kShoulderY[] = {255, 226, 50, 0};
    static constexpr std::uint8_t kRampY[] = {255, 158, 98, 0};
    CurveHeights(profiles[0], 2, kLinearX, kLinearY, SplineCurve::kSpline);
    for (int i = 0; i < 256; ++i) {
        const double d = i;
        // Quarter circles of radius 255 (65025 is 255 squared), both falling from 255 to 0. The
        // first stays high for longer, with 204 at i = 153; the second drops early, with 51 at i =
        // 102.
        profiles[1].height[i] = std::sqrt(65025.0 - d * d);
        profiles[2].height[i] = 255.0 - std::sqrt(65025.0 - (255.0 - d) * (255.0 - d));
    }
    CurveHeights(profiles[3], 4, kSplineX, kShoulderY, SplineCurve::kSpline);
    CurveHeights(profiles[4], 4, kSplineX, kRampY, SplineCurve::kSpline);
    for (ProfileTables& p : profiles) p.DeriveSlopes();
    return profiles;
}

}  // namespace

void ProfileTables::DeriveSlopes() {
    slope[0] = 0;
    normal[0] = 1;
    for (int i = 1; i < 256; ++i) {
        slope[i] = height[i] - height[i - 1];
        normal[i] = std::sqrt(slope[i] * slope[i] + 1);
    }
}

void ProfileTables::ReverseSlopes() {
    // The normals need no update because they depend on the slope's square.
    for (int i = 1; i < 256; ++i) slope[i] = -slope[i];
}

double ProfileTables::HighestHeight() const { return *std::max_element(height.begin(), height.end()); }

const ProfileTables& BuiltInProfile(int profile) {
    static const std::array<ProfileTables, 5> profiles = MakeBuiltIns();
    // Numbers outside the range take the nearest profile: 1 gives index 0, 9 gives index 4.
    return profiles[std::clamp(profile, kFirstBuiltIn, kLastProfile) - kFirstBuiltIn];
}

void EdgeProfile::Select(const ActLayer& layer, int paintMode) {
    const bool interiorOnly = paintMode == kInteriorOnly;
    if (layer.profile == kProfileCustom) {
        if (layer.data.size() < kProfileCurveBytes) return;  // the reader refuses such a block
        const ActProfileCurve curve = DecodeProfileCurve(layer.data);
        CurveHeights(tables_, curve.count, curve.x, curve.y, curve.kind);
        tables_.DeriveSlopes();
    } else if (layer.profile >= kFirstBuiltIn && layer.profile <= kLastProfile) {
        tables_ = BuiltInProfile(layer.profile);
    } else {
        // Leaves before the reversal below: the kept tables may already be reversed, and a second
        // sign change would undo the first.
        return;
    }
    if (interiorOnly) tables_.ReverseSlopes();
}

}  // namespace canvora::act
