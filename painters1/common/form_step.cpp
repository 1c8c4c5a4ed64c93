/*
 * Bends the canvas and its label and focus planes through one mesh, after a rule chosen by family
 * has moved the mesh nodes. A constant FormRecipe picks the family and says where its strength
 * comes from: profile keys read at the Deform slider, or three built-in anchors that Level
 * interpolates. FormStep builds the mesh, moves the nodes, warps the canvas, then the planes, and
 * sharpens if the recipe asks; these later stages share the context's work image. RandomByFocus
 * and Shear edit the node arrays in place, with CellsX + 1 nodes to a row.
 */
#include "painters1/common/form_step.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/curves/curve_table.h"
#include "engine/planes/image_plane.h"
#include "engine/random/noise_field.h"
#include "engine1/filters/gate_filter.h"
#include "engine1/form/form_mesh.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "painters1/common/wide_real_key.h"
#include "support/debug_message.h"

namespace canvora::painters1 {

using engine::KeyKind;
using engine1::FormMesh;

namespace {
using K = FormKeys;
constexpr double kBig = std::numeric_limits<double>::max();

constexpr engine::ProfileKey kSimmoRows[] = {
    {"Resolusion", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::resolution>, "mesh density (cells capped at 10..100)"},
    {"Zoom", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::zoom>, "pull toward the focus points"},
    {"MaxErr", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::maxError>, "mesh relaxation"}};
constexpr engine::ProfileKey kBrisaRows[] = {
    {"Zoom", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::zoom>, "pull toward the focus points"},
    {"MaxErr", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::maxError>, "mesh relaxation"}};
constexpr engine::ProfileKey kZolanRows[] = {
    {"Zoom", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::zoom>, "pull toward the focus points"},
    {"MaxErr", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::maxError>, "mesh relaxation"}};
constexpr engine::ProfileKey kHarlixRows[] = {
    {"CardioidPow", KeyKind::Real, -1, 0, 0, engine::Into<&K::cardioidPow>, "cardioid amplitude"},
    {"TopCut", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::topCut>, "lift of the top middle"},
    {"CardioidCenter", KeyKind::Real, -kWide, kWide, 0, engine::Into<&K::cardioidCenter>, "centre height"}};

double Level(const FormRecipe& r, int deform) {
    const double v = engine1::InterpolateSlider(r.anchors[0], r.anchors[1], r.anchors[2], deform, r.outerLow, r.outerHigh);
    // Corvic and Wyrest start from an anchor of 0, and the floor keeps a low slider from turning
    // their amplitude negative.
    return r.notBelowZero ? std::max(0.0, v) : v;
}

// The built-in "Random / Focus" record, filled afresh in every run.
engine::CurveTable RandomFocusCurve() {
    engine::CurveTable curve;
    engine1::FillCurve(&curve, "Random / Focus", 3, {0.01, 1, 0, 1}, engine1::kBuiltInLogisticTuning);
    return curve;
}
}  // namespace

// Constants at namespace level have internal linkage by default; the extern declarations in the
// included header make these and the recipes below visible to other files.
const engine::RecordKeys<FormKeys> kSimmoFormKeys{"Form", kSimmoRows};
const engine::RecordKeys<FormKeys> kBrisaFormKeys{"Form", kBrisaRows};
const engine::RecordKeys<FormKeys> kZolanFormKeys{"Form", kZolanRows};
const engine::RecordKeys<FormKeys> kHarlixFormKeys{"Form", kHarlixRows};

using F = FormFamily;
// The recipes are filled by position, so the field order of FormRecipe must not change without
// them. The false in second place makes Simmo's and Harlix's step run even at Deform 0. kBig
// leaves the zoom without an upper limit in practice.
const FormRecipe kSimmoForm{F::FocusZoom, false, &kSimmoFormKeys, true, {}, 0.5, 0.5, false, false, {1.5, kBig}};
const FormRecipe kBrisaForm{F::FocusZoom, true, &kBrisaFormKeys, false, {}, 0.5, 0.5, false, false, {0.1, 0.9}};
const FormRecipe kZolanForm{F::FocusZoom, true, &kZolanFormKeys, false, {}, 0.5, 0.5, false, false, {1.5, kBig}};
const FormRecipe kHarlixForm{F::Cardioid, false, &kHarlixFormKeys};
const FormRecipe kOrnalyForm{F::Cardioid, true, nullptr, false, {-0.02, -0.04, -0.06}};
const FormRecipe kNuvarForm{F::Cardioid, true, nullptr, false, {-0.02, -0.04, -0.06}};
const FormRecipe kJembreForm{F::Cardioid, true, nullptr, false, {-0.02, -0.04, -0.06}};
const FormRecipe kCorvicForm{F::Cardioid, true, nullptr, false, {0, 0.06, 0.12}, 0.5, 0.5, true};
const FormRecipe kWyrestForm{F::RandomByFocus, true, nullptr, false, {0, 0.5, 1.0}, 0.5, 0.5, true, true};
const FormRecipe kQuenbyForm{F::RandomByFocus, true, nullptr, false, {0, 0.4, 0.9}};
const FormRecipe kFendalForm{F::RandomByFocus, true, nullptr, false, {0, 0.3, 0.8}};
const FormRecipe kDravetForm{F::Shear, true, nullptr, false, {70, 50, 30}, 0.5, 0.25};

int RandomByFocus(FormMesh& mesh, double amplitude, double falloff, const Image* focus, const std::uint8_t* table) {
    const int W = mesh.Width(), H = mesh.Height(), C = mesh.CellsX(), R = mesh.CellsY();
    if (!mesh.Valid() || !table || !engine::Fits(focus, 8, W, H)) return 0;
    const auto seed = static_cast<std::uint32_t>(mesh.ImageID());
    auto field = [&] {
        engine::NoiseField f(seed);
        f.SetFalloff(falloff, 255);
        f.Generate(C + 1, R + 1, 0, seed);
        return f;
    };
    auto noiseX = std::make_unique<engine::NoiseField>(field());
    auto noiseY = std::make_unique<engine::NoiseField>(field());
    const engine::ImagePlane plane = engine::PlaneOf(focus);
    double* nx = mesh.NodeX();
    double* ny = mesh.NodeY();
    const std::size_t across = static_cast<std::size_t>(C) + 1;
    std::vector<std::uint8_t> around(across * (static_cast<std::size_t>(R) + 1), 0);
    // Each node takes the largest focus of the cells it borders.
    auto truncated = [](double v, int most) { return std::isfinite(v) ? std::clamp(static_cast<int>(v), 0, most) : 0; };
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) {
            // a is the cell's top left node and b its bottom right one. With 10 cells across, cell
            // (0, 0) has a = 0 and b = 12, and b - 1 = 11 is its bottom left.
            const std::size_t a = i * across + j, b = (i + 1) * across + j + 1;
            // The cell is measured as the upright box between these two nodes, borders included.
            // Clamping keeps the box on the plane, and a coordinate that is not finite counts as
            // 0.
            const int x0 = truncated(nx[a], W - 1), y0 = truncated(ny[a], H - 1);
            const int x1 = truncated(nx[b], W - 1), y1 = truncated(ny[b], H - 1);
            std::uint8_t m = 0;
            for (int y = y0; y <= y1; ++y) {
                const std::uint8_t* row = plane.Row(y);
                for (int x = x0; x <= x1; ++x) m = std::max(m, row[x]);
            }
            for (const std::size_t n : {a, a + 1, b - 1, b}) around[n] = std::max(around[n], m);
        }
    // Amplitude counts in cells: a width of 101 over 10 cells at amplitude 0.5 gives a step of 5
    // pixels, so a sample 64 above the middle value 128 shifts a node by 2.5 where u is 1.
    const double stepX = amplitude * (W - 1) / C, stepY = amplitude * (H - 1) / R;
    // Nodes move only after every cell has been measured, since the boxes above rely on the
    // unmoved positions.
    for (int i = 0; i <= R; ++i)
        for (int j = 0; j <= C; ++j) {
            const std::size_t n = i * across + j;
            // In floating point: whole-number arithmetic would leave only 0 or 1.
            const double u = (255 - table[around[n]]) / 255.0;
            const int dx = noiseX->SampleJitter(j, i) - 128;
            const int dy = noiseY->SampleJitter(j, i) - 128;
            nx[n] = std::clamp(nx[n] + dx * stepX / 128 * u, 0.0, W - 1.0);
            ny[n] = std::clamp(ny[n] + dy * stepY / 128 * u, 0.0, H - 1.0);
        }
    return 1;
}

int Shear(FormMesh& mesh, double power, int shift) {
    if (!mesh.Valid()) return 0;
    const int W = mesh.Width(), H = mesh.Height();
    const double c = (H - 1) * 0.5;
    // Scaled so that the top and bottom rows move by the full shift: height 101 gives c = 50, and
    // shift 10 at power 1 gives k = 0.2. A picture one pixel high has c = 0 and is not shifted.
    const double k = c > 0 ? shift / std::pow(c, power) : 0;
    const std::size_t nodes = (static_cast<std::size_t>(mesh.CellsX()) + 1) * (static_cast<std::size_t>(mesh.CellsY()) + 1);
    double* nx = mesh.NodeX();
    double* ny = mesh.NodeY();
    for (std::size_t n = 0; n < nodes; ++n) {
        const double y = ny[n];
        // Splitting at the middle keeps the base of pow at zero or above, as a fractional power of
        // a negative number gives NaN. In the example a node at y = 75 goes 5 pixels left and one
        // at y = 25 goes 5 right.
        const double x = y >= c ? nx[n] - k * std::pow(y - c, power) : nx[n] + k * std::pow(c - y, power);
        nx[n] = std::clamp(x, 0.0, W - 1.0);
        ny[n] = std::clamp(y, 0.0, H - 1.0);
    }
    return 1;
}

double LimitedZoom(const FormRecipe& r, double zoom) { return std::clamp(zoom, r.zoomLimits[0], r.zoomLimits[1]); }

int ShearShift(const FormRecipe& r, int deform, int width, int height) {
    // The divisor is truncated and kept at 1 or more, so the division below cannot hit zero. A
    // shorter side of 800 and a divisor of 50 give a shift of -16; Dravet's falling anchors make
    // the shift grow with the slider.
    const int divisor = std::max(1, static_cast<int>(Level(r, deform)));
    return -(std::min(width, height) / divisor);
}

int FormStep(engine1::ExpertBase1& painter, int target, const FormRecipe& r, engine1::FocusPoints* points) {
    engine1::PaintContext1& c = painter.Context();
    if (r.skipsAtNoDeform && c.Deform <= 0) return 1;
    const FormKeys keys = r.keys ? painter.Read(*r.keys, c.Deform) : FormKeys{};
    auto mesh = std::make_unique<FormMesh>(&c, r.meshResolutionFromProfile ? keys.resolution : 1.0);
    if (!mesh->Valid()) return 0;
    const int parts = r.sharpensAfter ? 4 : 3;
    engine1::ProgressSpan progress(painter, target, parts);
    // A shaping call that refuses (no focus point, a value out of range)
    // leaves the regular grid, as the engine's own Form does.
    switch (r.family) {
        case F::FocusZoom:
            // Limited after the slider: the shipped anchors reach past the limits on purpose.
            mesh->FocusZoom(LimitedZoom(r, keys.zoom), std::max(keys.maxError, 0.1), points);
            break;
        case F::Cardioid:
            if (r.keys) mesh->Cardioid(keys.cardioidPow, keys.topCut, keys.cardioidCenter);
            else mesh->Cardioid(Level(r, c.Deform), 0, 0.5);
            break;
        case F::RandomByFocus: {
            // Held in a local because RandomByFocus gets a bare pointer into its table.
            const engine::CurveTable curve = RandomFocusCurve();
            RandomByFocus(*mesh, Level(r, c.Deform), 0.8, c.focusPlane, curve.table.data());
            break;
        }
        case F::Shear: Shear(*mesh, 1.0, ShearShift(r, c.Deform, c.canvasWidth, c.canvasHeight)); break;
    }
    if (!progress.Advance()) return 0;
    if (!mesh->WarpCanvas(c.canvas, c.work) || !progress.Advance()) return 0;
    // The planes follow the canvas through the same mesh, so that labels and focus still belong to
    // the pixels they describe.
    if (!mesh->WarpPlanes(c.labelPlane, c.focusPlane, c.work) || !progress.Advance()) return 0;
    if (r.sharpensAfter) {
        auto filter = std::make_unique<engine1::GateFilter>(c.canvas, c.work);
        // A refused pass leaves the canvas unsharpened or on the work image.
        if (!filter->Sharpen(7, true) || !filter->Sharpen(7, false)) {
            support::DebugMessage("%s: Form could not sharpen the warped canvas", painter.PainterName().c_str());
            return 0;
        }
        if (!progress.Advance()) return 0;
    }
    progress.Finish();
    return 1;
}

}  // namespace canvora::painters1
