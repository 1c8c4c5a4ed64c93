// Table texts filled with values in one pass: a value is never a format.
#include <gtest/gtest.h>

#include "launcher/core/message_text.h"

namespace canvora::launcher {
namespace {

TEST(MessageText, ValuesFillTheConversionsInOrder) {
    EXPECT_EQ(FormatText("%d x %d (%d, %d)", {10, 40, 3, 4}), "10 x 40 (3, 4)");
    EXPECT_EQ(FormatText("Full  %d%%", {40}), "Full  40%");
    EXPECT_EQ(FormatText("%s  (%s)", {"Simmo", "Impasto oils"}), "Simmo  (Impasto oils)");
    // Numbers and texts where the other is asked for show as they are.
    EXPECT_EQ(FormatText("%s: %d", {7, "eight"}), "7: eight");
    EXPECT_EQ(FormatText("%d", {std::int64_t{5000000000}}), "5000000000");
}

TEST(MessageText, AValueHoldingConversionsShowsAsItIs) {
    // A file name with printf conversions and a numbered placeholder.
    const std::string name = "/home/ann/100%s %d %2 %1 %%.jpg";
    EXPECT_EQ(StringText(strings::kSaveChanges, {name}), "Save changes to " + name + " ?");
    EXPECT_EQ(FormatText("%s and %s", {"%s", "%2"}), "%s and %2");
}

TEST(MessageText, MissingValuesLeaveNothingAndOthersAreDropped) {
    EXPECT_EQ(FormatText("%d x %d", {3}), "3 x ");
    EXPECT_EQ(FormatText("%d", {1, 2, 3}), "1");
    // What is not a conversion stays as written, a last lone '%' too.
    EXPECT_EQ(FormatText("50%x %", {}), "50%x %");
}

TEST(MessageText, TheTableHoldsTheDesignTexts) {
    EXPECT_EQ(StringText(strings::kImageTooSmall, {12, 30, 16, 40}),
              "The image is too small (12 x 30 pixels).\nThe program will resize the image up to 16 x 40 pixels.");
    EXPECT_EQ(LaunchString(strings::kInsufficientMemory), "Action cancelled due to insufficient memory.");
    EXPECT_TRUE(LaunchString(1).empty());
    EXPECT_FALSE(HasLaunchString(1));
}

}  // namespace
}  // namespace canvora::launcher
