#include "engine1/expert_base1.h"

#include <algorithm>

#include "engine/frame/painter_frame_impl.h"
#include "engine/profile/script_reader.h"
#include "engine1/profile/curve_records.h"
#include "engine1/profile/interpolate_slider.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

template class canvora::engine::PainterFrame<canvora::engine1::PaintContext1>;

namespace canvora::engine1 {

using canvora::support::RaiseFailure;

namespace {

// Bicubic where the canvas grows, supersampled where it shrinks.
constexpr int kCanvasScaling = IMAGE_SCALE_BICUBIC | IMAGE_SCALE_MASKED;
// Skill 1's anchors sit at sliders 10, 50 and 90; ImageID 0 is a picture's
// own; the canvas goes back scaled to the caller's size.
constexpr engine::FrameRules kSkill1Rules{ExpertBase1::kAnchors, 0, kCanvasScaling};

}  // namespace

ExpertBase1::ExpertBase1(const std::string& folder) : PainterFrame(folder, kSkill1Rules) {}

ExpertBase1::~ExpertBase1() { ExpertBase1::Clear(); }

void ExpertBase1::Clear() {
    canvas.reset();
    work.reset();
    labelPlane.reset();
    focusPlane.reset();
    context.canvas = context.work = context.focusPlane = context.labelPlane = nullptr;
    context.AbstDib = nullptr;
    PainterFrame::Clear();
}

void ExpertBase1::TuneCurve(engine::CurveTable* out) const { SetProfileTuning(out); }

void ExpertBase1::CreateWorkingImages() {
    canvas = std::make_unique<Image>(VMEM_VIRTUAL);
    work = std::make_unique<Image>(VMEM_VIRTUAL);
    focusPlane = std::make_unique<Image>(VMEM_VIRTUAL);
    labelPlane = std::make_unique<Image>(VMEM_VIRTUAL);
    const int w = context.canvasWidth;
    const int h = context.canvasHeight;
    context.shorterSide = std::min(w, h);

    // Create raises -1 itself when memory fails; any other refusal, like a
    // refused copy of the picture, ends the run as well.
    if (!canvas->Create(w, h, 24) || !work->Create(w, h, 24) || !focusPlane->Create(w, h, 8) ||
        !labelPlane->Create(w, h, 8))
        RaiseFailure(canvora::support::kUnknownFailure);
    if (!IMAGE_Scale(canvas.get(), record->image, nullptr, nullptr, kCanvasScaling, BOUND_CLAMP))
        RaiseFailure(canvora::support::kUnknownFailure);
}

void ExpertBase1::ReadScript() {
    const engine::SharedScript shared = ReadSharedScript();
    // Every output size base offers can be asked for, and none beyond.
    const int largestSize = std::max(base.GetNumberOfOutsize() - 1, 0);
    const int outputSize = shared.given
                               ? engine::ScriptReader().GetInt(record->Script, "OutSize=", 0, largestSize,
                                                               std::min(1, largestSize))
                               : 1;
    context.dpi = base.GetOutsizeDpi(outputSize, canvas.get());
    canvas->SetDpi(context.dpi);
    SettleRun(base.GetMaterialData(shared.material, context.outputWidth, context.outputHeight, context.dpi, 0),
              shared.focusLoop);
}

int ExpertBase1::Setup() {
    PainterFrame::Setup();
    CreateWorkingImages();
    ReadScript();
    context.AbstDib = record->AbstDib;
    context.canvas = canvas.get();
    context.work = work.get();
    context.focusPlane = focusPlane.get();
    context.labelPlane = labelPlane.get();
    // The palette belongs to one run: none of an earlier run may be read.
    context.paletteCount = 0;
    std::fill(std::begin(context.palette), std::end(context.palette), LowColor{});
    return 1;
}

}  // namespace canvora::engine1
