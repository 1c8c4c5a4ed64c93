// main as a filter of the fake editor: a first application through the
// dialog that records the settings, their replay without it, and what an
// editor may give or refuse (strips, selection, transparency, handles,
// descriptors), through the test build of Main.dll.
#include <gtest/gtest.h>

#include "host/filter/filter_params.h"
#include "platform/message_recorder.h"
#include "support/settings/testing/temp_home.h"
#include "tests/host/fake_editor/fake_editor.h"
#include "tests/host/host_program.h"
#include "tests/host/main_module.h"

namespace canvora::tests {
namespace {

using namespace host::filter;

// Red, green, blue (and alpha) per pixel, top row first: pixel (x, y) is
// (x * 7, y * 5, 100).
std::vector<std::uint8_t> Picture(int width, int height, int planes) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            pixels.push_back(static_cast<std::uint8_t>(x * 7));
            pixels.push_back(static_cast<std::uint8_t>(y * 5));
            pixels.push_back(100);
            if (planes == 4) pixels.push_back(x % 3 == 0 ? 0 : static_cast<std::uint8_t>(50 + y));
        }
    return pixels;
}

class FilterEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(editor.Failure().empty()) << editor.Failure();
        ASSERT_TRUE(main.script);
        main.Script("raise=-7");  // a dialog nobody asked for shows itself
        editor.SetPicture(48, 32, 3, Picture(48, 32, 3));
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const platform::MessageRequest& box : boxes.Messages()) texts.push_back(box.caption + ": " + box.text);
        return texts;
    }
    // A recording of painter id with the test painters' neutral settings.
    void Record(int id, int skill = 2) {
        editor.descriptor = {{kKeyPainter, id},   {kKeySkill, skill},     {kKeyOutputSize, 1},
                             {kKeyLevels[0], 50}, {kKeyLevels[1], 50},    {kKeyLevels[2], 50},
                             {kKeyLevels[3], 50}, {kKeyLevels[4], 50},    {kKeyLevels[5], 50},
                             {kKeyMaterial, 0},   {kKeyImageId, 31},      {kKeyFocusLoop, std::string()}};
        editor.hasDescriptor = true;
        editor.playInfo = kPlayDontDisplay;
    }

    support::testing::TempHome home;
    platform::MessageRecorder boxes;
    MainModule main{kHostProgram + "/Main.dll"};
    FakeEditor editor{kHostProgram + "/Main.dll"};
};

TEST_F(FilterEntryTest, AFirstApplicationRecordsWhatTheReplayPaintsAgain) {
    const std::vector<std::uint8_t> original = editor.Pixels();
    main.Script("painter=0;levels=50,50,50,70,50,50;paint;ok");
    EXPECT_EQ(editor.Apply(), kFilterNoError) << ::testing::PrintToString(Texts());
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    const std::vector<std::uint8_t> painted = editor.Pixels();
    EXPECT_NE(painted, original);
    ASSERT_TRUE(editor.hasDescriptor) << "finish recorded the settings";
    EXPECT_EQ(std::get<std::int32_t>(editor.descriptor[kKeyPainter]), 1) << "the painter by its ID";
    EXPECT_EQ(std::get<std::int32_t>(editor.descriptor[kKeySkill]), 2);
    EXPECT_EQ(std::get<std::int32_t>(editor.descriptor[kKeyLevels[3]]), 70);
    EXPECT_EQ(std::get<std::string>(editor.descriptor[kKeyFocusLoop]), "");
    EXPECT_EQ(editor.Params()->showDialog, 0);
    EXPECT_EQ(editor.Params()->painter, 0) << "a catalogue index after the dialog";

    // The replay: no dialog (it would raise), the painter found by its ID,
    // progress as (percent, 100), the same painting of the same picture.
    main.Script("raise=-7");
    editor.SetPicture(48, 32, 3, original);
    editor.playInfo = kPlayDontDisplay;
    EXPECT_EQ(editor.Apply(), kFilterNoError) << ::testing::PrintToString(Texts());
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(editor.Pixels(), painted);
    ASSERT_FALSE(editor.progress.empty());
    for (const auto& [done, total] : editor.progress) EXPECT_EQ(total, 100);
    EXPECT_EQ(editor.progress.back().first, 100);
    EXPECT_EQ(editor.Params()->painter, 0) << "an index again, so the next finish records the same painter";
    EXPECT_EQ(std::get<std::int32_t>(editor.descriptor[kKeyPainter]), 1);
    EXPECT_EQ(editor.StrayHandles(), 0) << "main disposed every handle it was given";
    EXPECT_TRUE(editor.mistakes.empty()) << ::testing::PrintToString(editor.mistakes);

    // A replay the editor asks to show: the dialog runs.
    main.Script("cancel");
    editor.playInfo = kPlayDisplay;
    EXPECT_EQ(editor.Apply(), kFilterUserCanceled);
    EXPECT_EQ(editor.Pixels(), painted) << "a cancelled start leaves the picture";
}

TEST_F(FilterEntryTest, ARecordingOfPaintersOrModulesNotHerePaintsNothing) {
    const std::vector<std::uint8_t> original = editor.Pixels();
    struct Case {
        int id, skill;
    } cases[] = {{99, 2}, {0, 2}, {4, 2}, {2, 1}};  // unknown IDs, Ghost (no module), Slow's missing .ka1
    for (const Case& c : cases) {
        Record(c.id, c.skill);
        EXPECT_EQ(editor.Apply(), kFilterUserCanceled) << c.id << " skill " << c.skill;
        EXPECT_EQ(editor.Pixels(), original);
        EXPECT_TRUE(editor.progress.empty());
    }
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());

    // The recorded skill chooses the module: Alpha's skill-1 module paints
    // another picture than its skill-2 module.
    Record(1, 1);
    EXPECT_EQ(editor.Apply(), kFilterNoError) << ::testing::PrintToString(Texts());
    const std::vector<std::uint8_t> skill1 = editor.Pixels();
    editor.SetPicture(48, 32, 3, original);
    Record(1, 2);
    EXPECT_EQ(editor.Apply(), kFilterNoError);
    EXPECT_NE(skill1, original);
    EXPECT_NE(editor.Pixels(), skill1);
}

TEST_F(FilterEntryTest, StripsGrowWithTheEditorsSpace) {
    editor.SetPicture(10, 50, 3, Picture(10, 50, 3));
    editor.offers.maxSpace = 900;
    ASSERT_EQ(editor.Call(kSelectParameters), kFilterNoError);
    ASSERT_EQ(editor.Call(kSelectPrepare), kFilterNoError);
    EXPECT_EQ(editor.rowsPerStrip(), 11);
    EXPECT_EQ(editor.maxSpaceUsed, 770);
    Record(1);
    EXPECT_EQ(editor.Call(kSelectStart), kFilterNoError);
    EXPECT_EQ(editor.strips, 2 * 5) << "50 rows in strips of 11, read and written";
    EXPECT_TRUE(editor.mistakes.empty()) << ::testing::PrintToString(editor.mistakes);
}

TEST_F(FilterEntryTest, OnlyTheSelectionAndTheVisiblePixelsArePainted) {
    const std::vector<std::uint8_t> original = editor.Pixels();
    std::vector<std::uint8_t> mask(48 * 32, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 20; ++x) mask[y * 48 + x] = 255;
    editor.SetSelection(mask);
    Record(1);
    ASSERT_EQ(editor.Apply(), kFilterNoError);
    int changedInside = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
            for (int p = 0; p < 3; ++p) {
                const std::size_t at = (std::size_t(y) * 48 + x) * 3 + p;
                if (x >= 20)
                    ASSERT_EQ(editor.Pixels()[at], original[at]) << x << ", " << y;
                else
                    changedInside += editor.Pixels()[at] != original[at];
            }
    EXPECT_GT(changedInside, 20 * 32);

    FakeEditor transparent{kHostProgram + "/Main.dll"};
    const std::vector<std::uint8_t> withAlpha = Picture(48, 32, 4);
    transparent.SetPicture(48, 32, 4, withAlpha);
    transparent.descriptor = editor.descriptor;
    transparent.hasDescriptor = true;
    transparent.playInfo = kPlayDontDisplay;
    ASSERT_EQ(transparent.Apply(), kFilterNoError) << ::testing::PrintToString(Texts());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const std::size_t at = (std::size_t(y) * 48 + x) * 4;
            EXPECT_EQ(transparent.Pixels()[at + 3], withAlpha[at + 3]) << "the alpha read in goes back";
            if (withAlpha[at + 3] == 0) {
                for (int p = 0; p < 3; ++p) ASSERT_EQ(transparent.Pixels()[at + p], withAlpha[at + p]);
            }
        }
    EXPECT_NE(transparent.Pixels(), withAlpha);
}

TEST_F(FilterEntryTest, AnEditorThatRefusesOrLacksACallGetsNoPainting) {
    const std::vector<std::uint8_t> original = editor.Pixels();
    // Strips of one row: 32 to read, then 32 to write. A strip refused while
    // reading: no context, nothing painted; while writing: the editor has
    // only part of the painting, so the start fails.
    editor.offers.maxSpace = 3000;
    for (int refuse : {0, 3, 40}) {
        editor.offers.refuseStripAt = refuse;
        Record(1);
        EXPECT_EQ(editor.Apply(), kFilterUserCanceled) << refuse;
        EXPECT_EQ(editor.rowsPerStrip(), 1);
        EXPECT_EQ(editor.Pixels(), original);
    }
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    editor.offers.refuseStripAt = -1;

    Record(1);
    editor.offers.advanceState = false;
    EXPECT_EQ(editor.Apply(), kFilterUserCanceled);
    EXPECT_EQ(editor.strips, 0);
    EXPECT_EQ(editor.Params()->canRun, 0);
    editor.offers.advanceState = true;
    editor.offers.displayPixels = false;
    EXPECT_EQ(editor.Apply(), kFilterUserCanceled);
    editor.offers.displayPixels = true;

    // Fewer than three planes are no colour picture.
    editor.SetPicture(48, 32, 2, std::vector<std::uint8_t>(48 * 32 * 2, 9));
    EXPECT_EQ(editor.Apply(), kFilterUserCanceled);
    EXPECT_EQ(editor.strips, 0);
}

TEST_F(FilterEntryTest, WithoutTheEditorsHandlesMainKeepsItsOwn) {
    editor.offers.handleProcs = false;  // and so no descriptors
    main.Script("painter=0;paint;ok");
    const std::vector<std::uint8_t> original = editor.Pixels();
    EXPECT_EQ(editor.Apply(), kFilterNoError) << ::testing::PrintToString(Texts());
    EXPECT_NE(editor.Pixels(), original);
    ASSERT_TRUE(editor.Params());
    EXPECT_EQ(editor.Params()->skill, 2);
    EXPECT_FALSE(editor.hasDescriptor);
    // Without a descriptor the stored painter is a catalogue index, played
    // again without the dialog once the editor clears its flag.
    editor.SetPicture(48, 32, 3, original);
    EXPECT_EQ(editor.Apply(), kFilterNoError);
    EXPECT_TRUE(editor.mistakes.empty()) << ::testing::PrintToString(editor.mistakes);
}

TEST_F(FilterEntryTest, SelectorsBesideTheApplication) {
    EXPECT_EQ(editor.Call(kSelectAbout), 12345) << "about leaves the answer alone";
    EXPECT_EQ(editor.Params(), nullptr) << "and makes nothing";
    EXPECT_EQ(editor.Call(kSelectContinue), kFilterNoError);
    EXPECT_EQ(editor.Call(99), kFilterBadSelector);
    EXPECT_EQ(editor.Call(kSelectParameters), kFilterNoError);
    ASSERT_TRUE(editor.Params());
    EXPECT_EQ(editor.Params()->showDialog, 1);
    EXPECT_EQ(editor.Params()->skill, 2);
    EXPECT_EQ(editor.Params()->outputSize, 1);
    EXPECT_EQ(editor.Params()->levels[0], 0) << "the editor's uncleared block was cleared";
    EXPECT_EQ(editor.Params()->hostIsPremiere, 0);
    EXPECT_EQ(editor.Call(kSelectFinish), kFilterNoError);
    EXPECT_TRUE(editor.hasDescriptor) << "index 0 is a painter of the catalogue";
}

}  // namespace
}  // namespace canvora::tests
