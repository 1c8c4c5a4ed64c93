// A painter module loaded as a host loads it, with every box it shows from
// its load on recorded, and its Entry.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/loaded_module.h"
#include "platform/message_recorder.h"
#include "records/ka_param.h"
#include "tests/painter_testing/host_call.h"

namespace canvora::tests {

using EntryFn = int (*)(KaParam*);

// folder/file below the program folder, where the build puts test modules.
std::string InProgramFolder(const char* folder, const char* file);

class LoadedPainter {
public:
    explicit LoadedPainter(const std::string& path);
    LoadedPainter(const LoadedPainter&) = delete;
    LoadedPainter& operator=(const LoadedPainter&) = delete;

    // Success when the module opened and exports Entry; else why not.
    testing::AssertionResult Ready() const;

    platform::MessageRecorder boxes;  // first, so the load's boxes are seen
    platform::LoadedModule module;
    EntryFn entry = nullptr;
};

// A fixture over one painter module: SetUp fails the test unless it is ready.
class PainterModuleTest : public testing::Test, protected LoadedPainter {
protected:
    explicit PainterModuleTest(const std::string& path) : LoadedPainter(path) {}
    void SetUp() override { ASSERT_TRUE(Ready()); }

    // Calls Entry with call's record and expects a failed run: 0, the picture
    // as it was, exactly the one warning box (caption, text) shown during
    // the call, and no final report.
    void ExpectFailedRun(HostCall& call, const std::string& caption, const std::string& text);
};

}  // namespace canvora::tests
