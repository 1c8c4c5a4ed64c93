#include "engine2/expert_base.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "engine2/canvas_copy.h"
#include "imaging/debug_message.h"
#include "imaging/ka_failure.h"
#include "platform/message_hook.h"
#include "platform/program_folder.h"

namespace ka2 {

using canvora::KaFailure;
using canvora::RaiseFailure;

namespace {
template <typename F>
bool Bind(canvora::LoadedModule& library, F& slot, const char* name) {
    slot = library.Function<F>(name);
    return slot != nullptr;
}
}  // namespace

ExpertBase::ExpertBase(const std::string& folder) : moduleFolder(folder) {
    context.SetTag("ExpertBase");
    const std::string path = canvora::JoinPath(moduleFolder, kBaseFileName);
    if (!baseLibrary.Open(path)) RaiseFailure(canvora::kBaseMissing);
    // A library that lacks a function is not the base we expect: refuse it
    // here rather than call through a null pointer in a run.
    bool bound = Bind(baseLibrary, base.GetNumberOfOutsize, "GetNumberOfOutsize") &&
                 Bind(baseLibrary, base.GetOutsizeName, "GetOutsizeName") &&
                 Bind(baseLibrary, base.GetOutsizeDpi, "GetOutsizeDpi") &&
                 Bind(baseLibrary, base.GetNumberOfMaterial, "GetNumberOfMaterial") &&
                 Bind(baseLibrary, base.GetMaterialName, "GetMaterialName") &&
                 Bind(baseLibrary, base.GetMaterialDescription, "GetMaterialDescription") &&
                 Bind(baseLibrary, base.GetMaterialData, "GetMaterialData") &&
                 Bind(baseLibrary, base.EncodeUserFocus, "EncodeUserFocus") &&
                 Bind(baseLibrary, base.DecodeUserFocus, "DecodeUserFocus") &&
                 Bind(baseLibrary, base.GetImageID, "GetImageID");
    if (!bound) RaiseFailure(canvora::kBaseMissing);
}

ExpertBase::~ExpertBase() { ExpertBase::Clear(); }

int ExpertBase::Progress() {
    if (record->hwnd && record->message) {
        std::uintptr_t wParam = record->progressWParam;
        if (percent >= 100) {
            percent = 100;
            wParam = record->finalWParam;
        }
        if (record->flags & kKaSendProgress)
            canvora::SendWindowMessage(record->hwnd, record->message, wParam, percent);
        else
            canvora::PostWindowMessage(record->hwnd, record->message, wParam, percent);
    }
    int* word = cancel ? cancel : record->cancel;
    if (!word) return 1;
    return std::atomic_ref<int>(*word).load() == 0 ? 1 : 0;
}

void ExpertBase::Clear() {
    context.SetTag("Clear");
    canvasA.reset();
    canvasB.reset();
    regionImage.reset();
    focusImage.reset();
    analysisImage.reset();
    context.canvasA = context.canvasB = nullptr;
    context.focusPlane = context.regionMap = context.analysisImage = nullptr;
}

void ExpertBase::Setup() {
    context.SetTag("Setup");
    if (!record->cancel || !record->image || record->image->width <= 0 ||
        record->image->height <= 0 || record->outWidth == 0 || record->outHeight == 0)
        RaiseFailure(canvora::kBadParameters);
    // The painted picture is 24-bit; anything else would be misread row by row.
    if (!record->image->valid || record->image->bitsPerPixel != 24)
        RaiseFailure(canvora::kBadParameters);
    if (canvasA || canvasB || analysisImage) canvora::DebugMessage("Setup Base err");
    cancel = record->cancel;

    canvasA = std::make_unique<Image>(VMEM_VIRTUAL);
    canvasB = std::make_unique<Image>(VMEM_VIRTUAL);
    focusImage = std::make_unique<Image>(VMEM_VIRTUAL);
    regionImage = std::make_unique<Image>(VMEM_VIRTUAL);
    analysisImage = std::make_unique<Image>(VMEM_VIRTUAL);

    auto atLeast32 = [](long long v) { return static_cast<int>(v < 32 ? 32 : v); };
    context.outputWidth = atLeast32(record->outWidth);
    context.outputHeight = atLeast32(record->outHeight);
    const int sw = atLeast32(record->image->width);
    const int sh = atLeast32(record->image->height);
    context.sourceWidth = sw;
    context.sourceHeight = sh;
    context.diagonal = static_cast<int>(std::sqrt(double(sw) * sw + double(sh) * sh));

    canvasA->Create(sw, sh, 24);
    canvasB->Create(sw, sh, 24);
    focusImage->Create(sw, sh, 8);
    regionImage->Create(sw, sh, 8);
    CopyCanvas(canvasA.get(), record->image);

    int aw, ah;
    if (sw > sh) {
        aw = 400;
        ah = static_cast<int>(std::int64_t{sh} * 400 / sw);
    } else {
        ah = 400;
        aw = static_cast<int>(std::int64_t{sw} * 400 / sh);
    }
    context.analysisWidth = atLeast32(aw);
    context.analysisHeight = atLeast32(ah);
    analysisImage->Create(context.analysisWidth, context.analysisHeight, 24);
    CopyCanvas(analysisImage.get(), canvasA.get());

    materialData = base.GetMaterialData(context.Material, context.outputWidth,
                                        context.outputHeight, 0, context.Scale);
    context.materialData = materialData;
    context.cancel = cancel;
    context.analysisImage = analysisImage.get();
    context.canvasA = canvasA.get();
    context.canvasB = canvasB.get();
    context.focusPlane = focusImage.get();
    context.regionMap = regionImage.get();
    context.focusCount = 0;
}

void ExpertBase::CopyResult(Image* target) { CopyCanvas(target, context.Front()); }

void ExpertBase::ShowFailure(int code, bool integerCode) {
    char text[512];
    if (integerCode && code == canvora::kOutOfMemory)
        std::snprintf(text, sizeof text, "Error <Out of Memory> step:%d tag:%s", stepCounter, context.tag);
    else if (integerCode)
        std::snprintf(text, sizeof text, "Error <UnKnown> KAcode:%d step:%d tag:%s", code, stepCounter,
                      context.tag);
    else
        std::snprintf(text, sizeof text, "Error KAcode:%d step:%d tag:%s", code, stepCounter, context.tag);
    canvora::ShowMessageBox(painterName, text, canvora::MessageIcon::Warning);
}

int ExpertBase::Exe(KaParam* caller) {
    stepCounter = -2;
    percent = 0;
    cancel = nullptr;
    context.SetTag("Exe");
    try {
        if (!caller) RaiseFailure(canvora::kBadParameters);
        param = *caller;
        record = &param;
        stepCounter = -1;
        Setup();
        stepCounter = 0;
        context.front = 1;
        int outcome = 1;
        for (int i = 1; i <= numberOfSteps; ++i) {
            if (!Step() || !Progress()) {
                outcome = 0;
                break;
            }
        }
        if (outcome) CopyResult(record->image);
        percent = 100;
        Progress();
        Clear();
        return outcome;
    } catch (const KaFailure& failure) {
        ShowFailure(failure.code, true);
    } catch (const std::bad_alloc&) {
        ShowFailure(canvora::kOutOfMemory, true);
    } catch (...) {
        ShowFailure(canvora::kUnknownFailure, false);
    }
    Clear();
    return 0;
}

}  // namespace ka2
