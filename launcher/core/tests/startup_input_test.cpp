// What KaLaunch reads at start-up: its command line, its help pages, the
// toolbar's face files and the splash's dialog units.
#include <gtest/gtest.h>

#include "launcher/core/command_line.h"
#include "launcher/core/command_table.h"
#include "launcher/core/help_pages.h"
#include "launcher/core/splash_layout.h"
#include "launcher/core/toolbar_face_files.h"

namespace canvora::launcher {
namespace {

TEST(StartupInput, TheCommandLineNamesFilesMadeAbsolute) {
    EXPECT_EQ(ParseCommandLine({"photo.jpg", "/abs/other.png", "-x", "--", "-dash.jpg"}, "/home/ann"),
              (CommandLine{{"/home/ann/photo.jpg", "/abs/other.png", "/home/ann/-dash.jpg"}, {"-x"}}));
    EXPECT_EQ(ParseCommandLine({}, "/"), CommandLine{});
}

TEST(StartupInput, HelpCommandsOpenTheirTopicPages) {
    EXPECT_EQ(HelpTopicOf(commands::kHelpPart1), 2100);
    EXPECT_EQ(HelpTopicOf(commands::kHelpPart2), 3000);
    EXPECT_EQ(HelpTopicOf(commands::kHelpSupport), 1400);
    EXPECT_EQ(HelpTopicOf(commands::kHelpContents), kHelpContentsTopic);
    EXPECT_EQ(HelpTopicOf(commands::kAppAbout), std::nullopt);
    EXPECT_EQ(HelpPagePath("/opt/ka", 2100), "/opt/ka/help/2100.html");
    EXPECT_EQ(HelpPagePath("/opt/ka", kHelpContentsTopic), "/opt/ka/help/index.html");
}

TEST(StartupInput, ToolbarFaceFilesAndSplashUnits) {
    EXPECT_EQ(ToolbarFaceFileNames("ACT_BAR_LOAD"),
              (std::array<std::string, 4>{"ACT_BAR_LOAD_d.bmp", "ACT_BAR_LOAD_f.bmp", "ACT_BAR_LOAD_i.bmp",
                                          "ACT_BAR_LOAD_u.bmp"}));
    // An 8 x 16 font: a unit is 2 pixels across and 2 down.
    EXPECT_EQ(DialogRect(0, 0, kSplashWidthUnits, kSplashHeightUnits, {8, 16}), (LayoutRect{0, 0, 336, 152}));
    EXPECT_EQ(DialogRect(3, 3, 162, 69, {7, 15}), (LayoutRect{5, 5, 288, 135}));
}

}  // namespace
}  // namespace canvora::launcher
