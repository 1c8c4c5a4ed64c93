#include "tests/painter_testing/loaded_painter.h"

#include "platform/program_folder.h"

namespace canvora::tests {

std::string InProgramFolder(const char* folder, const char* file) {
    return platform::JoinPath(platform::JoinPath(platform::ProgramFolder(), folder), file);
}

LoadedPainter::LoadedPainter(const std::string& path) : module(path) {
    if (module.IsOpen()) entry = module.Function<EntryFn>("Entry");
}

testing::AssertionResult LoadedPainter::Ready() const {
    if (!module.IsOpen()) return testing::AssertionFailure() << module.Error();
    if (!entry) return testing::AssertionFailure() << module.Path() << " exports no Entry: " << module.Error();
    return testing::AssertionSuccess();
}

}  // namespace canvora::tests
