// A context over a 60 x 40 test picture, opened as KaLaunch opens one, with
// the worker's waits shortened for the tests.
#pragma once

#include <chrono>

#include "host/core/main_app.h"
#include "support/debug_message.h"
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

}  // namespace canvora::tests
