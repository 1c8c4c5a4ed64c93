// ActApp's guard: whatever a body raises becomes the export's failure
// result and one box captioned "Act"; what it returns passes through.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "act/library/act_app.h"
#include "platform/message_recorder.h"
#include "support/ka_failure.h"

namespace canvora::act {
namespace {

// Runs each case through both forms of Guarded, the one with a result and the one without, and
// expects the same box from each.
TEST(ActApp, EveryFailureEndsInItsBoxAndTheFailureResult) {
    struct Case {
        const char* what;
        void (*raise)();
        const char* text;
    };
    // Only a raised KaFailure brings its own code. A thrown plain 5 is not read as code 5 but ends
    // as -999, like the runtime_error.
    const Case cases[] = {
        {"out of memory code", [] { support::RaiseFailure(-1); }, "Out of Memory Error / Act.dll"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "Out of Memory Error / Act.dll"},
        {"another code", [] { support::RaiseFailure(-2); }, "Error Code: -2 / Act.dll"},
        {"a library error", [] { throw std::runtime_error("x"); }, "Error Code: -999 / Act.dll"},
        {"a bare int", [] { throw 5; }, "Error Code: -999 / Act.dll"},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so the count below covers this case alone.
        platform::MessageRecorder boxes;
        EXPECT_EQ(ActApp::Guarded(0, [&] {
                      c.raise();
                      // Not reached, but it gives the body a value type, which this form of
                      // Guarded has to return.
                      return 1;
                  }),
                  0)
            << c.what;
        bool ran = false;
        ActApp::Guarded([&] {
            ran = true;
            c.raise();
        });
        EXPECT_TRUE(ran);
        const auto shown = boxes.Messages();
        // One box from each form of Guarded.
        ASSERT_EQ(shown.size(), 2u) << c.what;
        for (const auto& box : shown) {
            EXPECT_EQ(box.caption, "Act") << c.what;
            EXPECT_EQ(box.text, c.text) << c.what;
            EXPECT_EQ(box.icon, platform::MessageIcon::Warning) << c.what;
        }
    }
}

TEST(ActApp, ASuccessfulBodyShowsNothing) {
    platform::MessageRecorder boxes;
    // 7 differs from the failure value 0, so it can only be the body's own result.
    EXPECT_EQ(ActApp::Guarded(0, [] { return 7; }), 7);
    EXPECT_TRUE(boxes.Messages().empty());
}

}  // namespace
}  // namespace canvora::act
