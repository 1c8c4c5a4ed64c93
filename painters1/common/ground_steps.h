// The flat-colour ground of the knife and string painters and the relief
// that closes them. Ground quantizes the canvas into colour regions per
// focus band and paints each with its mean colour into the work image,
// keeping its GroundPainter in the painter for the later steps; Brisa's
// GroundMaterial tints that ground with the material; Emboss (the profile
// painters) and Shape (Ornaly) light and shade the borders between regions
// on the canvas through the kept ground. Emboss and Shape without a kept
// ground skip with a debug line.
#pragma once

#include <array>
#include <memory>

#include "engine/curves/curve_table.h"
#include "engine/profile/profile_key.h"
#include "engine1/expert_base1.h"

namespace canvora::engine1 {
class GroundPainter;
}

namespace canvora::painters1 {

// Section "Ground" at the Touch slider: three focus bands.
struct GroundKeys {
    int fmax1 = 0, fmax2 = 0, fmax3 = 0;
    int colors1 = 1, colors2 = 1, colors3 = 1;
    int merge1 = 0, merge2 = 0, merge3 = 0;
};
// Section "Ground" at the Base slider: Brisa's tint by focus.
struct GroundMaterialKeys {
    engine::CurveTable material;
};
// Section "Emboss" at the Touch slider.
struct EmbossKeys {
    engine::CurveTable powerByLength, lengthByFocus, wightByColor, wightByFocus;
};

extern const engine::RecordKeys<GroundKeys> kGroundKeys;
extern const engine::RecordKeys<GroundMaterialKeys> kGroundMaterialKeys;
extern const engine::RecordKeys<EmbossKeys> kEmbossKeys;
extern const engine::RecordKeys<EmbossKeys> kSimmoEmbossKeys;  // "PowerByLength" a gaussian

// Where the region statistics fall among the step's progress reports.
enum class GroundOrder {
    StatsAfterSecondReport,   // Simmo: thirds
    StatsBeforeSecondReport,  // Harlix and Ornaly: thirds
    Halves,                   // Brisa: the statistics, then two halves
};

// The ground from section "Ground" (ground receives the painter). 1, or 0
// when cancelled.
int ProfileGround(engine1::ExpertBase1& painter, std::unique_ptr<engine1::GroundPainter>& ground, int target,
                  GroundOrder order);
// Ornaly's ground: two built-in bands.
int OrnalyGround(engine1::ExpertBase1& painter, std::unique_ptr<engine1::GroundPainter>& ground, int target);
// Brisa: without a material the work image turns white; with one the ground
// is tinted toward the shaded paper by the "Material" curve. 1, or 0 when
// cancelled (never without a material).
int BrisaGroundMaterial(engine1::ExpertBase1& painter, int target);

struct EmbossRecipe {
    std::array<double, 3> anchors;  // f at Touch 10, 50, 90
    bool byDpi;                     // scale: the output dpi (1..400), else 100
    int longest;                    // the relief length's cap
    const engine::RecordKeys<EmbossKeys>* keys;
};
extern const EmbossRecipe kSimmoEmboss, kBrisaEmboss, kHarlixEmboss;

// The relief length in pixels (3 at least) of a width x height canvas.
int EmbossLength(const EmbossRecipe& r, int width, int height, int dpi, int touch);
// Ornaly's: from the canvas diagonal, 3..20.
int ShapeLength(int diagonal, int touch);

// The relief on the kept ground with the section's curves.
int ProfileEmboss(engine1::ExpertBase1& painter, engine1::GroundPainter* ground, int target, const EmbossRecipe& r);
// Ornaly's relief with its built-in curves.
int OrnalyShape(engine1::ExpertBase1& painter, engine1::GroundPainter* ground, int target);
// Ornaly's four relief records at the Touch slider, in the order Emboss takes them.
std::array<engine::CurveTable, 4> OrnalyShapeCurves(int touch);

}  // namespace canvora::painters1
