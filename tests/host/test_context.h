// A context over a 60 x 40 test picture, opened as KaLaunch opens one, with
// the worker's waits shortened for the tests.
#pragma once

#include <chrono>

#include "host/core/main_app.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/host_program.h"

namespace canvora::tests {

inline bool OpenTestContext(host::CMainApp& app, Image& picture) {
    support::SetDebugMessages(true);
    MakeTestPicture(picture, 60, 40);
    KaParam record{};
    record.outWidth = 60;
    record.outHeight = 40;
    record.image = &picture;
    if (app.BeginFromParam(&record) != 1) return false;
    app.Worker().SetWaits(std::chrono::milliseconds(1), std::chrono::milliseconds(1));
    return true;
}

// The dialogs' tests' context: a home of its own, the message boxes
// recorded, the test program's painters and no windows of the seam's.
struct DialogTestContext {
    DialogTestContext() { opened = OpenTestContext(app, picture); }
    ~DialogTestContext() { app.CloseContext(); }
    support::testing::TempHome home;
    platform::MessageRecorder boxes;
    host::CMainApp app{kHostProgram, std::make_unique<host::NoDialogs>()};
    Image picture;
    bool opened = false;
};

}  // namespace canvora::tests
