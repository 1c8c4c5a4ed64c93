/*
 * Sets up and tears down what one painter run works on: two canvases, the focus and region planes,
 * the analysis picture and the helper objects. Unique pointers own these, while the shared context
 * carries raw pointers to most of them for the phases. Setup runs the frame's part first, fills
 * the pictures, reads the script, then publishes the pointers and builds the helpers; Clear frees
 * it all and empties the context again. The script's scale and the output size together give the
 * base stroke size.
 */
#include "engine2/expert_base.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/color/color_distance.h"
#include "engine/frame/painter_frame_impl.h"
#include "engine/frame/scale_by_slider.h"
#include "engine2/analysis/abstract.h"
#include "engine2/canvas_sizes.h"
#include "engine2/color/color_corrector.h"
#include "engine2/form/form_deformer.h"
#include "engine2/mask/ka_mask.h"
#include "engine2/profile_keys.h"
#include "engine2/strokes/mask_keys.h"
#include "imaging/scale/image_scale.h"
#include "support/debug_message.h"
#include "support/ka_failure.h"

template class canvora::engine::PainterFrame<canvora::engine2::PaintContext>;

namespace canvora::engine2 {

using canvora::support::RaiseFailure;

namespace {

// Skill 2's anchors sit at sliders 0, 50 and 100; the canvas goes back to
// the caller's picture as it is.
constexpr engine::FrameRules kSkill2Rules{ExpertBase::kAnchors, 1, 0};

}  // namespace

ExpertBase::ExpertBase(const std::string& folder) : PainterFrame(folder, kSkill2Rules) {
    context.SetTag("ExpertBase");
}

// A destructor reaches this class's Clear and not an override, because the derived part is already
// gone. A painter that extends Clear has to release its own objects in its own destructor.
ExpertBase::~ExpertBase() { ExpertBase::Clear(); }

// Can run on a fresh or already cleared object, since resetting an empty pointer does nothing. The
// images go before the helpers, while the context still holds their old addresses, so a helper's
// destructor must not reach for a picture through the context.
void ExpertBase::Clear() {
    context.SetTag("Clear");
    canvasA.reset();
    canvasB.reset();
    regionImage.reset();
    focusImage.reset();
    analysisImage.reset();
    formDeformer.reset();
    colorCorrector.reset();
    abstract.reset();
    colorDistance.reset();
    context.colorCorrector = nullptr;
    context.abstract = nullptr;
    context.colorDistance = nullptr;
    context.canvasA = context.canvasB = nullptr;
    context.focusPlane = context.regionMap = context.analysisImage = nullptr;
    PainterFrame::Clear();
}

std::span<const engine::SectionKeys* const> ExpertBase::DeclaredTables() const { return EngineTables(); }

// Short sides below the reference are lifted along a power curve. With the defaults, a side of 300
// gives 200 + 200 * (300/400)^2 = 312.5, cut to 312. At 400 the curve would give 400 itself, so
// there is no jump where it ends. The Scale slider is applied last.
int ExpertBase::BaseStrokeSize() const {
    double s = std::min(context.outputWidth, context.outputHeight);
    const double lower = lowerStrokeSize;
    const double reference = referenceStrokeSize;
    if (s < reference) s = std::trunc(lower + (reference - lower) * std::pow(s / reference, strokeExponent));
    s = engine::ScaleBySliderReal(s, 1.0, context.Scale);
    // Outputs near the int limit at Scale above 50 would overflow the int.
    return static_cast<int>(std::min<double>(s, INT_MAX));
}

// Scale and Material get their defaults first, and these stand when no script is given.
// BaseStrokeSize reads context.Scale, so it has to come after the script's value is stored.
void ExpertBase::ReadScript() {
    context.Scale = 50;
    context.Material = 0;
    const engine::SharedScript shared = ReadSharedScript();
    if (!shared.given) {
        canvora::support::DebugMessage("KaParam->Script == NULL");
    } else {
        context.Scale = engine::ScriptReader().GetInt(record->Script, "Scale=", 0, 100, 50);
        context.Material = shared.material;
    }
    context.baseStrokeSize = BaseStrokeSize();
    SettleRun(base.GetMaterialData(context.Material, context.outputWidth, context.outputHeight, 0, context.Scale),
              shared.focusLoop);
}

int ExpertBase::Setup() {
    context.SetTag("Setup");
    // Leftovers of an earlier run are only reported; the run goes on, and the assignments below
    // replace and free the old images.
    if (profile || canvasA || canvasB || analysisImage) canvora::support::DebugMessage("Setup Base err");
    PainterFrame::Setup();

    canvasA = std::make_unique<Image>(VMEM_VIRTUAL);
    canvasB = std::make_unique<Image>(VMEM_VIRTUAL);
    focusImage = std::make_unique<Image>(VMEM_VIRTUAL);
    regionImage = std::make_unique<Image>(VMEM_VIRTUAL);
    analysisImage = std::make_unique<Image>(VMEM_VIRTUAL);
    const SideSizes canvas{context.canvasWidth, context.canvasHeight};
    const int sw = canvas.width;
    const int sh = canvas.height;

    // Create raises -1 itself when memory fails; any other refusal, like a
    // refused copy of the picture, ends the run as well.
    if (!canvasA->Create(sw, sh, 24) || !canvasB->Create(sw, sh, 24) || !focusImage->Create(sw, sh, 8) ||
        !regionImage->Create(sw, sh, 8))
        support::RaiseFailure(canvora::support::kUnknownFailure);
    // canvasA takes the source picture at canvas size. This has to come before the analysis, which
    // may fall back to canvasA as its source.
    if (!IMAGE_Scale(canvasA.get(), record->image, nullptr, nullptr, IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED,
                     BOUND_CLAMP))
        support::RaiseFailure(canvora::support::kUnknownFailure);

    // The host's analysis copy is used at its own size when it fits the
    // analysis cache; a larger one is reduced to the analysis size, and an
    // empty or unreadable one is replaced by a copy of the source.
    Image* reduced = record->AbstDib;
    // Starts from the size derived from the canvas. A usable host copy that fits replaces it with
    // its own size. An oversized one leaves it as it is but stays the source, so the scaling below
    // shrinks it.
    SideSizes analysis = AnalysisSize(canvas);
    if (reduced) {
        const bool oversized = reduced->width > kAnalysisSide || reduced->height > kAnalysisSide;
        if (oversized || reduced->width <= 0 || reduced->height <= 0)
            canvora::support::DebugMessage("Error: const size %d %d", reduced->width, reduced->height);
        if (!reduced->valid || reduced->bitsPerPixel != 24 || reduced->width <= 0 || reduced->height <= 0)
            reduced = nullptr;
        else if (!oversized)
            analysis = CanvasSize(reduced->width, reduced->height);
    }
    context.analysisWidth = analysis.width;
    context.analysisHeight = analysis.height;
    if (!analysisImage->Create(context.analysisWidth, context.analysisHeight, 24) ||
        !IMAGE_Scale(analysisImage.get(), reduced ? reduced : canvasA.get(), nullptr, nullptr, 0, BOUND_CLAMP))
        support::RaiseFailure(canvora::support::kUnknownFailure);

    // The script is read before the helpers are built, so they get a context whose scale, material
    // and stroke size are settled.
    ReadScript();

    context.analysisImage = analysisImage.get();
    context.canvasA = canvasA.get();
    context.canvasB = canvasB.get();
    // canvasA holds the picture, so it has to start as the front canvas.
    context.front = 1;
    context.focusPlane = focusImage.get();
    context.regionMap = regionImage.get();
    context.focusCount = 0;
    // The low colours belong to one run: none of an earlier run may be read.
    context.paletteCount = 0;
    std::fill(std::begin(context.palette), std::end(context.palette), LowColor{});

    // The distance is published before Abstract is constructed on the context.
    colorDistance = std::make_unique<engine::ColorDistance>();
    context.colorDistance = colorDistance.get();
    abstract = std::make_unique<engine2::Abstract>(&context);
    context.abstract = abstract.get();
    formDeformer = std::make_unique<FormDeformer>(&context);
    colorCorrector = std::make_unique<ColorCorrector>(&context);
    context.colorCorrector = colorCorrector.get();
    return 1;
}

// The ValidColors table is passed when the rule holds: V4 above 0, or a last entry other than 0.
// Otherwise, and for Ignored, Reform gets null. The result lands in the back canvas and nothing is
// flipped here, so that is left to the caller.
int ExpertBase::ReformRegions(KaMask& regions, const MaskKeys& keys, const RegionParts& parts,
                               const MergeParams* merge, ValidColorsRule rule) {
    const bool withValid = rule == ValidColorsRule::WhenV4Positive     ? keys.validColors.values[3] > 0
                           : rule == ValidColorsRule::WhenLastEntrySet ? keys.validColors.table[255] != 0
                                                                       : false;
    return regions.Reform(context.Back(), context.Front(), parts, keys.twistSmooth, merge,
                          withValid ? keys.validColors.table.data() : nullptr);
}

}  // namespace canvora::engine2
