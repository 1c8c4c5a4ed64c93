// The binding when Act.dl is missing or lacks a function: one box at
// construction, then nothing of the library is called and every call
// returns 0 or does nothing, so the caller's image keeps what it had.
#include <gtest/gtest.h>

#include <string>

#include "act/client/act_lib.h"
#include "platform/loaded_module.h"
#include "platform/message_recorder.h"
#include "platform/program_folder.h"

namespace canvora::act {
namespace {

std::vector<std::string> Texts(const platform::MessageRecorder& boxes) {
    std::vector<std::string> texts;
    for (const auto& box : boxes.Messages()) texts.push_back(box.text);
    return texts;
}

// Every call of a binding without a usable library: nothing drawn, no box.
void ExpectInert(const ActLib& lib, platform::MessageRecorder& boxes) {
    boxes.Forget();
    Image target;
    ASSERT_TRUE(target.Create(8, 8, 24));
    ASSERT_TRUE(target.Fill(1, 2, 3));
    const auto before = target.ToGlobal();
    ActHandle handle = lib.Create();
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(lib.Load(handle, "/nowhere.act"), 0);
    EXPECT_EQ(lib.LoadRes(handle, nullptr, "NAME"), 0);
    lib.SetQuality(handle, 0.1, 2, 0);
    lib.SetLight(handle, 1, 2, 3, 4, 5);
    lib.SetWight(handle, 9);
    EXPECT_EQ(lib.Rendering(handle, &target), 0);
    lib.Delete(handle);
    EXPECT_EQ(target.ToGlobal(), before);
    EXPECT_TRUE(boxes.Messages().empty());
}

TEST(ActLib, AMissingLibraryIsNamedOnceAndNothingIsDrawn) {
    platform::MessageRecorder boxes;
    const ActLib lib{"/nonexistent-act-folder"};
    EXPECT_FALSE(lib.Loaded());
    EXPECT_NE(lib.Failure().find("/nonexistent-act-folder/Act.dl"), std::string::npos) << lib.Failure();
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"Act.dl is not found."});
    ExpectInert(lib, boxes);
}

TEST(ActLib, ByDefaultTheLibraryIsLookedForBesideTheModuleHoldingTheBinding) {
    // This program's folder holds no Act.dl, so the failure names where it looked.
    platform::MessageRecorder boxes;
    const ActLib lib;
    EXPECT_FALSE(lib.Loaded());
    EXPECT_NE(lib.Failure().find(platform::JoinPath(platform::ProgramFolder(), kActLibraryName)), std::string::npos)
        << lib.Failure();
}

TEST(ActLib, ALibraryLackingAFunctionIsNeverCalled) {
    platform::MessageRecorder boxes;
    const ActLib lib{std::string(ACT_STAND_IN_DIR) + "/act_without_rendering"};
    EXPECT_FALSE(lib.Loaded());
    EXPECT_EQ(Texts(boxes), std::vector<std::string>{"DLL Function is not found. / Act.dl"});
    ExpectInert(lib, boxes);
    platform::LoadedModule standIn(std::string(ACT_STAND_IN_DIR) + "/act_without_rendering/Act.dl");
    EXPECT_EQ(standIn.Function<int (*)()>("StandInCalls")(), 0);
}

TEST(ActLib, ALibraryWithoutSetWightStillDraws) {
    platform::MessageRecorder boxes;
    const ActLib lib{std::string(ACT_STAND_IN_DIR) + "/act_without_setwight"};
    ASSERT_TRUE(lib.Loaded());
    ActHandle handle = lib.Create();
    EXPECT_NE(handle, nullptr);
    lib.SetWight(handle, 10);  // does nothing
    Image target;
    ASSERT_TRUE(target.Create(4, 4, 24));
    EXPECT_EQ(lib.Rendering(handle, &target), 1);
    lib.Delete(handle);
    EXPECT_TRUE(boxes.Messages().empty());
    platform::LoadedModule standIn(std::string(ACT_STAND_IN_DIR) + "/act_without_setwight/Act.dl");
    EXPECT_EQ(standIn.Function<int (*)()>("StandInCalls")(), 3);  // Create, Rendering, Delete
}

}  // namespace
}  // namespace canvora::act
