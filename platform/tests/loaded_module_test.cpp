/*
 * Loads the module ResourceProbe.dl from the program's own folder and checks what LoadedModule
 * hands out: functions, raw symbols and embedded resources. ProbePath builds the absolute name
 * that the loader wants, so the tests do not depend on the current folder. Each test opens its own
 * LoadedModule and asserts that it is open before asking it for anything. The last test covers the
 * path helpers on their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/loaded_module.h"
#include "platform/program_folder.h"

using canvora::platform::JoinPath;
using canvora::platform::LoadedModule;
using canvora::platform::ProgramFolder;

namespace {
std::string ProbePath() { return JoinPath(ProgramFolder(), "ResourceProbe.dl"); }
using Counter = int (*)();
}  // namespace

TEST(LoadedModule, LoadsByAbsolutePathAndBindsExports) {
    LoadedModule module(ProbePath());
    ASSERT_TRUE(module.IsOpen()) << module.Error();
    auto counter = module.Function<Counter>("ProbeCounter");
    ASSERT_NE(counter, nullptr);
    // The module raises its counter before returning it, starting from 0: the first call gives 1,
    // the second 2. A call to ProbeCounter elsewhere in this process could shift both numbers.
    EXPECT_EQ(counter(), 1);
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(module.Symbol("ProbeHiddenHelper"), nullptr) << "only listed exports are visible";
}

TEST(LoadedModule, ReportsMissingFilesAndFunctionsWithoutCrashing) {
    LoadedModule missing(JoinPath(ProgramFolder(), "NoSuchModule.dl"));
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Error().empty());
    EXPECT_EQ(missing.Symbol("ProbeCounter"), nullptr);

    // The same file loads by its full path above, so the refusal here is due to the bare name
    // alone.
    LoadedModule relative("ResourceProbe.dl");
    EXPECT_FALSE(relative.IsOpen()) << "modules load by absolute path only";

    LoadedModule module(ProbePath());
    ASSERT_TRUE(module.IsOpen());
    // A failed lookup leaves its reason in Error() even though the module itself opened well.
    EXPECT_EQ(module.Symbol("NoSuchFunction"), nullptr);
    EXPECT_FALSE(module.Error().empty());
}

TEST(LoadedModule, FindsEmbeddedResourcesIgnoringCase) {
    LoadedModule module(ProbePath());
    ASSERT_TRUE(module.IsOpen());
    auto key = module.Resource("KEY", "Release");
    ASSERT_FALSE(key.empty());
    // Built from both ends of the range, so the comparison covers the exact length, final newline
    // included.
    EXPECT_EQ(std::string(key.begin(), key.end()), "probe identification text\n");
    EXPECT_EQ(module.Resource("key", "RELEASE").size(), key.size());
    EXPECT_FALSE(module.Resource("PRO", "probe").empty());
    EXPECT_TRUE(module.Resource("PRO", "Missing").empty());
    EXPECT_TRUE(module.Resource("CMP", "Probe").empty());
}

TEST(ProgramFolder, JoinsWithOneSlash) {
    EXPECT_EQ(JoinPath("/a/b", "c.dl"), "/a/b/c.dl");
    EXPECT_EQ(JoinPath("/a/b/", "c.dl"), "/a/b/c.dl");
    EXPECT_EQ(ProgramFolder().front(), '/');
    EXPECT_EQ(canvora::platform::AbsolutePath("/x/y.dl"), "/x/y.dl");
    const std::string relative = canvora::platform::AbsolutePath("y.dl");
    EXPECT_EQ(relative.front(), '/');
    // "/y.dl" is five characters long: the relative name must end up behind a folder and one
    // slash.
    EXPECT_EQ(relative.substr(relative.size() - 5), "/y.dl");
}
