/*
 * Builds the script and the record a preview run works from, and afterwards notes whether the run
 * left an analysis that later previews can load. The record only points to the picture, script,
 * cache and stop word, so they must stay in place until the run has ended.
 */
#include "host/dialogs/preview_record.h"

#include <algorithm>

namespace canvora::host {

std::string PreviewScript(const CMainApp& app, int skill, const PainterSettings& settings, const std::string& focusLoop) {
    ScriptValues values;
    values.skill = skill;
    values.imageId = app.imageId;
    values.material = settings.material;
    values.outputSize = settings.outputSize;
    values.levels = settings.levels;
    values.focusLoop = focusLoop;
    return PaintingScript(values);
}

KaParam PreviewRecord(CMainApp& app, Image& work, int skill, const std::string& script,
                      platform::WindowEndpoint* window) {
    KaParam param{};
    param.hwnd = window;
    // Runs store the analysis until NoteAnalysisStored sets cacheValid; later ones load it.
    param.flags = app.cacheValid ? 2 | kKaLoadAnalysis : 2 | kKaStoreAnalysis;
    const int imageWidth = std::max(1, app.imageWidth), imageHeight = std::max(1, app.imageHeight);
    // An output 4000 wide for an image 1000 wide gives 800 at a preview width of 200. The product
    // is taken in 64 bits so that it cannot overflow 32.
    param.outWidth = static_cast<std::uint32_t>(std::int64_t{app.outputWidth} * work.width / imageWidth);
    param.outHeight = static_cast<std::uint32_t>(std::int64_t{app.outputHeight} * work.height / imageHeight);
    param.image = &work;
    param.message = 0;
    param.AbstDib = skill == 1 ? app.contextImage : app.analysisCopy.get();
    param.cache = app.analysisCache.data();
    param.cacheBytes = static_cast<std::uint32_t>(app.analysisCache.size());
    param.Script = script.c_str();
    param.cancel = app.Worker().StopWord();
    return param;
}

void NoteAnalysisStored(CMainApp& app, const KaParam& record, int skill, std::intptr_t code) {
    if (code == CMainApp::kRunPainted && (record.flags & kKaStoreAnalysis) && skill > 1) app.cacheValid = true;
}

}  // namespace canvora::host
