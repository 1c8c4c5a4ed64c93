// The windows of Main.dll: the main painting dialog over Qt. An image
// editor's call finds no application object in the process, so the windows
// make their own while a context is open.
#pragma once

#include <memory>

#include "host/core/host_ui.h"

class QApplication;

namespace canvora::act {
class ActLib;
}

namespace canvora::host::ui {

class QtHostUi : public HostUi {
public:
    QtHostUi();
    ~QtHostUi() override;

    void OpenWindows(CMainApp& app) override;
    void CloseWindows(CMainApp& app) override;
    int RunMainDialog(CMainApp& app) override;
    void EnableScaleItems(bool) override {}  // the dialog greys Scale from the painter's skill
    void RunAboutBox(CMainApp& app) override;

private:
    std::unique_ptr<QApplication> ownApplication_;
    std::unique_ptr<act::ActLib> act_;
};

}  // namespace canvora::host::ui
