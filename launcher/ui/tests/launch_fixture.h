// A started KaLaunch for widget tests: its own home, runtime and picture
// folders, the build's program folder, a message recorder in place of the
// Qt boxes, a splash that goes at once and no scanner library.
#pragma once

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imaging/testing/test_pictures.h"
#include "imgio/imgio_lib.h"
#include "launcher/ui/child_frame.h"
#include "launcher/ui/launch_application.h"
#include "launcher/ui/launch_view.h"
#include "launcher/ui/main_frame.h"
#include "platform/message_recorder.h"
#include "platform/testing/temp_folder.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher::ui::testing {

struct LaunchFixture {
    // configure may change the options once the fixture's folders exist.
    explicit LaunchFixture(const std::vector<std::string>& arguments = {},
                           const std::function<void(StartOptions&)>& configure = {}) {
        StartOptions options;
        options.programFolder = CANVORA_PROGRAM_DIR;
        options.runtimeFolder = QString::fromStdString(runtime.Path());
        options.splashMilliseconds = 1;
        options.qtMessageBoxes = false;
        // No scanner unless a test names one (launch_scan_test.cpp).
        options.scannerLibrary = "libcanvora-no-scanner.so.1";
        if (configure) configure(options);
        app = std::make_unique<LaunchApplication>(options);
        started = app->Start(arguments, pictures.Path());
    }
    ~LaunchFixture() {
        if (app) app->Finish();
        app.reset();
    }

    // A width x height pattern picture written as name in the pictures folder.
    std::string WritePicture(const std::string& name, int width, int height) {
        Image picture;
        imaging::testing::MakePatternPicture(picture, width, height, 24);
        const std::string path = pictures / name;
        imgio::ImgioWriteImage(CANVORA_PROGRAM_DIR, path.c_str(), &picture, nullptr, nullptr, 0, 95);
        return path;
    }
    // Writes a pattern picture, opens it and gives its view, the active one.
    LaunchView& OpenView(const std::string& name, int width, int height) {
        if (!app->OpenDocumentFile(WritePicture(name, width, height))) qFatal("the picture did not open");
        Settle();
        return *Frame().ActiveView();
    }
    MainFrame& Frame() { return *app->Frame(); }
    std::size_t Documents() { return Frame().DocumentFrames().size(); }
    // Makes a view's client exactly width x height.
    static void SetClientSize(LaunchView& view, int width, int height) {
        // Scroll bars that come or go change the client again: a second round settles it.
        for (int round = 0; round < 3 && view.viewport()->size() != QSize(width, height); ++round) {
            QWidget* frame = view.parentWidget();
            frame->resize(frame->width() + width - view.viewport()->width(),
                          frame->height() + height - view.viewport()->height());
            Settle();
        }
    }
    // Lets posted events and zero timers run.
    static void Settle() {
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    support::testing::TempHome home;
    platform::testing::TempFolder runtime{"canvora-runtime"};
    platform::testing::TempFolder pictures{"canvora-pictures"};
    platform::MessageRecorder messages;
    std::unique_ptr<LaunchApplication> app;
    bool started = false;
};

}  // namespace canvora::launcher::ui::testing
