// The record of a preview run, as every dialog of main fills it: the picture
// to paint at preview size, the output size scaled to it, the analysis picture
// of the painter's skill and the context's analysis cache (read when it is
// valid, else written), no progress messages, and the worker's stop word as
// the cancel word.
#pragma once

#include <string>

#include "host/core/main_app.h"
#include "records/ka_param.h"

namespace canvora::host {

// The script of a preview by a painter of skill with settings (the material
// among them) and the focus points' text (none when empty).
std::string PreviewScript(const CMainApp& app, int skill, const PainterSettings& settings, const std::string& focusLoop);

// work and script must outlive the run; window receives the end message.
KaParam PreviewRecord(CMainApp& app, Image& work, int skill, const std::string& script,
                      platform::WindowEndpoint* window);

// After a preview run of record ended with word (CMainApp::EndWord): only a
// skill-2 run allowed to write the analysis cache that painted leaves an
// analysis there, so only then does the cache become valid.
void NoteAnalysisStored(CMainApp& app, const KaParam& record, int skill, std::intptr_t code);

}  // namespace canvora::host
