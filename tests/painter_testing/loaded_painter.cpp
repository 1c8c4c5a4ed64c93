/*
 * Looks up a module's Entry once at load, lets Ready turn a failure there into a test message, and
 * checks what a failed run leaves behind.
 */
#include "tests/painter_testing/loaded_painter.h"

#include "platform/program_folder.h"

namespace canvora::tests {

std::string InProgramFolder(const char* folder, const char* file) {
    return platform::JoinPath(platform::JoinPath(platform::ProgramFolder(), folder), file);
}

LoadedPainter::LoadedPainter(const std::string& path) : module(path) {
    // Without an open module entry stays null, so call Ready before using it.
    if (module.IsOpen()) entry = module.Function<EntryFn>("Entry");
}

testing::AssertionResult LoadedPainter::Ready() const {
    if (!module.IsOpen()) return testing::AssertionFailure() << module.Error();
    if (!entry) return testing::AssertionFailure() << module.Path() << " exports no Entry: " << module.Error();
    return testing::AssertionSuccess();
}

void PainterModuleTest::ExpectFailedRun(HostCall& call, const std::string& caption, const std::string& text) {
    SCOPED_TRACE(call.script);
    // Drops boxes kept from the load or earlier calls, so the count below covers this call alone.
    boxes.Forget();
    const auto before = call.Pixels();
    EXPECT_EQ(entry(&call.param), 0);
    EXPECT_EQ(call.Pixels(), before) << "a failed run leaves the picture alone";
    const auto shown = boxes.Messages();
    // ASSERT returns here, before shown[0] could read past an empty list; the calling test still
    // goes on.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, text);
    EXPECT_EQ(shown[0].caption, caption);
    EXPECT_EQ(shown[0].icon, platform::MessageIcon::Warning);
    ASSERT_FALSE(call.window.reports.empty());
    EXPECT_LT(call.window.reports.back().percent, 100) << "no final report after a failure";
}

}  // namespace canvora::tests
