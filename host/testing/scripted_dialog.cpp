/*
 * Plays a text script as if a user were working the main dialog, and records what happened for
 * tests to check. RunMainDialog carries out the steps in order on the application object; preview
 * and paint fill a KaParam, start the worker and wait for it. The worker's messages come back
 * through window_ to Send and Post, which leave the latest percent and end word in atomics that
 * the waiting side collects.
 */
#include "host/testing/scripted_dialog.h"

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "host/core/analysis_copy.h"
#include "host/core/main_app.h"
#include "imaging/image.h"
#include "imaging/scale/image_scale.h"
#include "support/ka_failure.h"

namespace canvora::host::testing {

namespace {

constexpr int kPreviewSide = 100;

// Empty parts are dropped, so "ok;" is one step. In a levels list this moves later values forward:
// "1,,3" sets the first two levels to 1 and 3.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

ScriptedDialog::ScriptedDialog(std::function<std::string()> script) : script_(std::move(script)) {}

void ScriptedDialog::OpenWindows(CMainApp&) { ++opened; }

void ScriptedDialog::CloseWindows(CMainApp&) { ++closed; }

// The endpoint holds plain function pointers, so the dialog itself arrives as self.
std::intptr_t ScriptedDialog::Send(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t l) {
    if (message == CMainApp::kPaintingProgressMessage) static_cast<ScriptedDialog*>(self)->lastPercent_ = int(l);
    return 0;
}

int ScriptedDialog::Post(void* self, std::uint32_t message, std::uintptr_t, std::intptr_t l) {
    auto* dialog = static_cast<ScriptedDialog*>(self);
    if (message == CMainApp::kWorkerDoneMessage) dialog->lastEnd_ = l;
    if (message == CMainApp::kPaintingProgressMessage) dialog->lastPercent_ = int(l);
    return 1;
}

void ScriptedDialog::AwaitRun(CMainApp& app) {
    while (!app.Worker().Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Taking the word puts -1 back, so a run that posts no end message records -1 and not the word
    // of the run before.
    endWords.push_back(lastEnd_.exchange(-1));
}

int ScriptedDialog::RunMainDialog(CMainApp& app) {
    ++dialogs;
    int result = 0;
    for (const std::string& step : Split(script_(), ';')) {
        // Without '=' the position is npos, and substr then takes the whole step as the name.
        const std::size_t equals = step.find('=');
        const std::string name = step.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : step.substr(equals + 1);
        if (name == "painter") {
            // The index is clamped before it is stored, and the settings are loaded after that.
            app.currentPainter = app.painters.ClampIndex(std::stoi(value));
            app.LoadPainterSettings(app.mainIniPath);
        } else if (name == "skill") {
            app.painters.SetSkill(app.currentPainter, std::stoi(value));
        } else if (name == "material") {
            app.material = std::stoi(value);
        } else if (name == "levels") {
            const std::vector<std::string> levels = Split(value, ',');
            for (std::size_t i = 0; i < levels.size() && i < app.levels.size(); ++i) app.levels[i] = std::stoi(levels[i]);
        } else if (name == "preview" || name == "paint") {
            const bool full = name == "paint";
            const int skill = app.painters.Count() ? app.painters[app.currentPainter].skill : 2;
            app.LoadPainter(app.currentPainter);
            Image preview(VMEM_VIRTUAL);
            if (!full) {
                const AnalysisSize size = AnalysisCopySize(app.imageWidth, app.imageHeight);
                // The preview takes its proportions from the analysis size; max keeps the short
                // side of a very long picture from becoming 0.
                const int w = std::max(1, size.width * kPreviewSide / kAnalysisLongSide);
                const int h = std::max(1, size.height * kPreviewSide / kAnalysisLongSide);
                (void)preview.Create(w, h, 24);
                (void)IMAGE_Scale(&preview, app.contextImage, nullptr, nullptr, 0, 0);
            }
            const std::string script = app.BuildScript(app.currentPainter);
            KaParam param{};
            param.hwnd = &window_;
            // Both values contain bit 2; a valid cache swaps bit 4 for bit 8. Bit 4 is tested
            // again after the run.
            param.flags = app.cacheValid ? 10 : 6;
            // A preview's output shrinks by the same ratio as its picture: output 3000, preview
            // 100 and image 1500 give 200. The product is made in 64 bits and before the division,
            // so it neither overflows an int nor loses the fraction early.
            param.outWidth = static_cast<std::uint32_t>(full ? app.outputWidth
                                                             : std::int64_t(app.outputWidth) * preview.width / app.imageWidth);
            param.outHeight = static_cast<std::uint32_t>(
                full ? app.outputHeight : std::int64_t(app.outputHeight) * preview.height / app.imageHeight);
            param.image = full ? app.contextImage : &preview;
            param.AbstDib = skill == 1 ? app.contextImage : app.analysisCopy.get();
            param.cache = app.analysisCache.data();
            param.cacheBytes = static_cast<std::uint32_t>(app.analysisCache.size());
            param.Script = script.c_str();
            param.cancel = app.Worker().StopWord();
            param.message = full ? CMainApp::kPaintingProgressMessage : 0;
            app.StartPainterRun(param, CMainApp::WorkerEnd::kMain);
            // The wait must stay inside this block: param points at script and preview, which are
            // destroyed when the block ends.
            AwaitRun(app);
            if (full) {
                // A preview is started with message 0, so percents are collected for full
                // paintings alone; -1 means none arrived.
                progress.push_back(lastPercent_.exchange(-1));
            } else if (endWords.back() == 1 && (param.flags & 4) && skill > 1) {
                app.cacheValid = true;
            }
        } else if (name == "ok") {
            // The script goes on after this step, so the last of ok and cancel decides:
            // "ok;cancel" returns 0.
            result = 1;
        } else if (name == "cancel") {
            result = 0;
        } else if (name == "raise") {
            support::RaiseFailure(std::stoi(value));
        } else if (name == "throw") {
            throw std::runtime_error("a failure without a code");
        }
    }
    return result;
}

}  // namespace canvora::host::testing
