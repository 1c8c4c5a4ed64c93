// A main dialog for tests: it works a script of steps over the open context
// the way the main painting dialog does (a painter, the levels, a preview,
// the full painting on the worker) and ends with OK or Cancel. Steps,
// separated by ';':
//   painter=<index>   skill=<1|2>   material=<index>
//   levels=<scale>,<base>,<touch>,<color>,<deform>,<focus>
//   preview           a preview of the picture at 100 pixels on the worker,
//                     waited for; a skill-2 run that stored the analysis
//                     makes the context's cache valid
//   paint             the full painting of the context picture on the
//                     worker, waited for
//   ok | cancel       the dialog's end (the default is cancel)
//   raise=<code>      raises that failure code
//   throw             raises something that is not a failure code
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/core/host_ui.h"
#include "platform/window_endpoint.h"

namespace canvora::host::testing {

class ScriptedDialog : public HostUi {
public:
    // script() is read at each dialog run.
    explicit ScriptedDialog(std::function<std::string()> script);

    void OpenWindows(CMainApp& app) override;
    void CloseWindows(CMainApp& app) override;
    int RunMainDialog(CMainApp& app) override;
    void EnableScaleItems(bool enable) override { scaleItems = enable; }
    void RunAboutBox(CMainApp&) override { ++aboutBoxes; }

    // What the dialog saw and did, for the tests to check.
    int opened = 0, closed = 0, dialogs = 0, aboutBoxes = 0;
    bool scaleItems = false;
    std::vector<std::intptr_t> endWords;  // the lParam of each worker end message
    std::vector<int> progress;            // the full painting's percents

private:
    // Waits for the worker's end and notes its word.
    void AwaitRun(CMainApp& app);
    static std::intptr_t Send(void* self, std::uint32_t message, std::uintptr_t w, std::intptr_t l);
    static int Post(void* self, std::uint32_t message, std::uintptr_t w, std::intptr_t l);

    std::function<std::string()> script_;
    platform::WindowEndpoint window_{this, &Send, &Post};
    std::atomic<std::intptr_t> lastEnd_{-1};
    std::atomic<int> lastPercent_{-1};
};

}  // namespace canvora::host::testing
