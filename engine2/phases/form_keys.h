// Section "Form" (Deform slider): what the form phase reads to bend the mesh.
#pragma once

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"

namespace canvora::engine2 {

struct FormKeys {
    double centerZoom;  // zoom about the canvas centre (0 and 1: none)
    double cardioid;    // cardioid bulge amplitude (0: none)
    double center;      // height of the bulge's centre
    double scale;       // bulge scale (0 counts as 1)
    double zigzag;      // noise zigzag amplitude in mesh cells (0: none)
    engine::CurveTable zigzagByFocus;
    double frac;        // falloff of the zigzag noise
    double zoom;        // zoom about the focus points (0: none)
    double shearPow;    // shear exponent (0: none)
    double shearLen;    // shear length
    double userZoom;    // zoom inside the user's focus loops (0: none)
    double maxErr;      // mesh relaxation limit (0: none)
    engine::CurveTable smoothP;  // damping toward the frame; none when both ends are 0
};

namespace form_rows {
using enum engine::KeyKind;
using enum engine::KeyNeed;
using engine::Into;
using R = FormKeys;

inline constexpr engine::ProfileKey kRows[] = {
    {"CenterZoom", Real, 0, 4, 0, Into<&R::centerZoom>, "zoom about the canvas centre (0 and 1: none)"},
    {"Cardioid", Real, -1, 1, 0, Into<&R::cardioid>, "cardioid bulge amplitude (0: none)"},
    {"Center", Real, 0, 1, 0, Into<&R::center>, "height of the bulge's centre, a fraction of the height"},
    {"Scale", Real, 0, 4, 0, Into<&R::scale>, "bulge scale (0 counts as 1)"},
    {"Zigzag", Real, -4, 4, 0, Into<&R::zigzag>, "noise zigzag amplitude in mesh cells (0: none)"},
    {"Zigzag", Curve, Into<&R::zigzagByFocus>, "zigzag strength by focus", WhenSet, "Zigzag"},
    {"Frac", Real, 0, 1, 0, Into<&R::frac>, "falloff of the zigzag noise", WhenSet, "Zigzag"},
    {"Zoom", Real, 0, 8, 0, Into<&R::zoom>, "zoom about the focus points (0: none)"},
    {"ShearPow", Real, 0, 4, 0, Into<&R::shearPow>, "shear exponent (0: none)"},
    {"ShearLen", Real, -1, 1, 0, Into<&R::shearLen>, "shear length, a fraction of the diagonal", WhenSet, "ShearPow"},
    {"UserZoom", Real, 0, 8, 0, Into<&R::userZoom>, "zoom inside the user's focus loops (0: none)"},
    {"MaxErr", Real, 0, 10, 0, Into<&R::maxErr>, "mesh relaxation limit (0: none)"},
    {"SmoothP", Curve, Into<&R::smoothP>, "damping of the mesh toward the frame (none)", Optional},
};

}  // namespace form_rows

inline constexpr engine::RecordKeys<FormKeys> kFormKeys{"Form", form_rows::kRows};

}  // namespace canvora::engine2
