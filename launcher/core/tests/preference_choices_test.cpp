// The Preferences dialog's fields: what it shows and what OK stores.
#include <gtest/gtest.h>

#include "launcher/core/batch_estimates.h"
#include "launcher/core/launch_settings.h"
#include "launcher/core/preference_choices.h"

namespace canvora::launcher {
namespace {

// Checks the step between the launcher's settings and the fields of the Preferences dialog.
// PreferencesFromSettings turns stored values into list indexes and typed text, and
// ApplyPreferences turns them back, holding what was typed to its range. The second test keeps one
// settings object and one choices object from start to end, so a later expectation can depend on
// an earlier ApplyPreferences call.
TEST(PreferenceChoices, TheListsComeFromTheFilterAndTheQualitySteps) {
    EXPECT_EQ(SaveFormatList(), (std::vector<std::string>{"*", "bmp", "jpg", "png", "tif"}));
    const std::vector<std::string> qualities = JpegQualityList();
    ASSERT_EQ(qualities.size(), 10u);
    EXPECT_EQ(qualities.front(), "100");
    EXPECT_EQ(qualities.back(), "10");
}

TEST(PreferenceChoices, OkStoresEveryFieldHeldToItsRange) {
    LaunchSettings settings = DefaultLaunchSettings("/pictures");
    // The ten qualities run from 100 down to 10, so 75 is not listed and the dialog shows index 3,
    // which is 70. Pressing OK without touching the field then stores 70 in place of 75.
    settings.jpegQuality = 75;
    PreferenceChoices choices = PreferencesFromSettings(settings);
    EXPECT_EQ(choices.qualityIndex, 3) << "a quality off the list shows as 70";
    EXPECT_EQ(choices.maximumSide, "10000");
    ApplyPreferences(choices, settings);
    EXPECT_EQ(settings.jpegQuality, 70);
    EXPECT_EQ(settings.maxDot, 10000);

    // Text below the lowest side, empty text and a negative number all end at 100. A number too
    // long for an int must end at the upper limit and not wrap round.
    const struct {
        std::string typed;
        int stored;
    } maxima[] = {{"50", 100},     {"0", 100},       {"", 100},    {"-7", 100},
                  {"2400", 2400},  {"26001", kMaxPictureSide}, {"999999999999999999999", kMaxPictureSide}};
    for (const auto& m : maxima) {
        choices.maximumSide = m.typed;
        ApplyPreferences(choices, settings);
        EXPECT_EQ(settings.maxDot, m.stored) << m.typed;
    }

    choices.formatIndex = 3;
    choices.qualityIndex = -1;
    choices.thumbnails = false;
    choices.clearHistory = true;
    choices.saveFolder = "/out";
    ApplyPreferences(choices, settings);
    EXPECT_EQ(settings.saveFormatIndex, 3);
    EXPECT_EQ(settings.saveExtension, "png");
    EXPECT_EQ(settings.jpegQuality, 80) << "no quality chosen";
    EXPECT_EQ(settings.showThumbnails, 0);
    EXPECT_EQ(settings.clearHistoryOnExit, 1);
    EXPECT_EQ(settings.saveFolder, "/out");
    choices.formatIndex = 0;
    // A folder of 300 characters is refused whole, so the "/out" stored by the previous call has
    // to survive.
    choices.saveFolder = std::string(300, 'f');
    ApplyPreferences(choices, settings);
    EXPECT_EQ(settings.saveFormatIndex, 0);
    EXPECT_EQ(settings.saveExtension, "*");
    EXPECT_EQ(settings.saveFolder, "/out") << "a cut path would name another folder";
    EXPECT_EQ(PreferencesFromSettings(settings).formatIndex, 0);
}

}  // namespace
}  // namespace canvora::launcher
