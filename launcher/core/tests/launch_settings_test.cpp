// ka.ini: every key with its default, a round trip, clamps, the recent-file
// list, and a data folder that cannot be written.
#include <gtest/gtest.h>

#include "launcher/core/launch_settings.h"
#include "launcher/core/tests/program_data_folder.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher {
namespace {

using support::IniFile;
using support::testing::ReadFileText;
using support::testing::TempFolder;
using support::testing::WriteFileText;

// Nothing has been written at this path, so the values are the defaults. The second argument
// supplies the default open folder, and the third is the number of painters, which bounds
// currentIndex.
TEST(LaunchSettings, FreshProfileGivesTheDefaults) {
    TempFolder folder;
    const IniFile file(folder / "ka.ini");
    const LaunchSettings s = LoadLaunchSettings(file, "/home/u/Pictures", 16);
    EXPECT_EQ(s.windowZoomed, 1);
    EXPECT_EQ(s.windowX, 0);
    EXPECT_EQ(s.windowY, 0);
    EXPECT_EQ(s.windowWidth, 640);
    EXPECT_EQ(s.windowHeight, 400);
    EXPECT_EQ(s.openFolder, "/home/u/Pictures");
    EXPECT_EQ(s.openFilterIndex, 2);
    EXPECT_EQ(s.openExtension, "JPG");
    EXPECT_EQ(s.minDot, 16);
    EXPECT_EQ(s.maxDot, 10000);
    EXPECT_EQ(s.jpegQuality, 70);
    EXPECT_EQ(s.mode, 1);
    EXPECT_EQ(s.textMessage, "Canvora Atelier");
    EXPECT_EQ(s.textColor, 0xFF0000);
    EXPECT_EQ(s.fontFace, "Times New Roman");
    EXPECT_EQ(s.fontWeight, 400);
    EXPECT_EQ(s.fontCharSet, 0);
    EXPECT_EQ(s.saveExtension, "*");
    EXPECT_TRUE(s.newSizes.empty());
    for (const std::string& f : s.recentFiles) EXPECT_EQ(f, "");
}

// Where the test above shows a default, the value here differs from it, so a key that is not saved
// or not read back shows up in the comparison.
TEST(LaunchSettings, EveryKeyRoundTrips) {
    TempFolder folder;
    IniFile file(folder / "ka.ini");
    LaunchSettings s = DefaultLaunchSettings("/p");
    s.minDot = 20;
    s.maxDot = 8000;
    s.windowZoomed = 0;
    s.windowX = -30;
    s.windowY = 40;
    s.windowWidth = 1200;
    s.windowHeight = 900;
    s.viewZoomed = 0;
    s.rotate = 4;  // Flip Horizontally, the last kind
    s.currentIndex = 5;
    s.mode = 0;
    // Has to be 0 here, since with 1 the recent files would come back empty.
    s.clearHistoryOnExit = 0;
    s.showThumbnails = 0;
    s.jpegQuality = 92;
    s.openFolder = "/home/u/my.photos";
    s.openExtension = "png";
    s.openFilterIndex = 4;
    s.saveFolder = "/home/u/out";
    s.saveExtension = "tif";
    s.saveFormatIndex = 3;
    s.newWidth = 640;
    s.newHeight = 480;
    s.selectionWidth = 33;
    s.selectionHeight = 44;
    s.newSizes = {{10, 20}, {30, 40}};
    // A 0 side in the resize list follows the aspect ratio.
    s.resizeSizes = {{0, 600}, {800, 0}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}};
    // 14 bytes of greeting and 245 more make 259, the most a message keeps, so it has to return
    // uncut.
    s.textMessage = "Hello, painter" + std::string(245, 'x');  // the longest value a setting holds
    s.textColor = 0x00FF00;
    s.textShadow = 12;
    s.textShade = 0;
    s.textOpacity = 128;
    s.fontFace = "@Vertical Face";
    s.fontWeight = 700;
    s.fontItalic = 1;
    s.fontUnderline = 1;
    s.fontStrikeOut = 1;
    s.fontCharSet = 128;
    for (int i = 0; i < kRecentFiles; ++i) s.recentFiles[i] = "/home/u/p" + std::to_string(i) + ".jpg";
    s.previewPages = 2;
    ASSERT_TRUE(SaveLaunchSettings(file, s));

    // The folder passed here differs from the saved one, so a lost open folder would come back as
    // /elsewhere. With 16 painters the saved index 5 is in range.
    const LaunchSettings back = LoadLaunchSettings(file, "/elsewhere", 16);
    EXPECT_TRUE(back == s) << "every key comes back as written";
    EXPECT_EQ(back.fontFace, "@Vertical Face");
    EXPECT_EQ(back.resizeSizes.size(), 8u);
    EXPECT_EQ(back.recentFiles[9], "/home/u/p9.jpg");

    // Writing what was read changes nothing.
    const std::string text = ReadFileText(file.Path());
    // Saving what was just loaded has to give the same text, so repeated runs do not alter the
    // file.
    ASSERT_TRUE(SaveLaunchSettings(file, back));
    EXPECT_EQ(ReadFileText(file.Path()), text);
}

// Only the list is dropped. The flag itself is kept, so the next exit clears the list again.
TEST(LaunchSettings, RecentFilesAreClearedAtExitWhenAsked) {
    TempFolder folder;
    IniFile file(folder / "ka.ini");
    LaunchSettings s = DefaultLaunchSettings("/p");
    s.recentFiles[0] = "/a.jpg";
    s.clearHistoryOnExit = 1;
    ASSERT_TRUE(SaveLaunchSettings(file, s));
    const LaunchSettings back = LoadLaunchSettings(file, "/p", 1);
    EXPECT_EQ(back.recentFiles[0], "");
    EXPECT_EQ(back.clearHistoryOnExit, 1);
}

TEST(LaunchSettings, HandEditedValuesAreHeldToWhatTheProgramCanUse) {
    TempFolder folder;
    // Each value lies outside its range, and loading moves it to the nearest usable one instead of
    // refusing the file.
    WriteFileText(folder / "ka.ini",
                  "[AGENT]\nCURRENT_INDEX=99\n[IMAGE]\nMAXDOT=2000000\nMINDOT=-5\n"
                  "[VIEW]\nROTATE=17\n[NEWDOC]\nRECENT_N=4000\nRECENT_X_1=0\nSIZEX=-4\n"
                  "[FILE]\nJPEG=900\nUSEREXTINDEX=-2\nSAVEEXTINDEX=-1\n"
                  "[TEXT]\nTRANS=999\nSHADOW=-3\nCOLOR=-1\nFONTFACE=" + std::string(80, 'F') +
                  "\nMESSAGE=" + std::string(400, 'M') + "\n[RESIZE]\nRECENT_N=-3\n");
    const IniFile file(folder / "ka.ini");
    const LaunchSettings s = LoadLaunchSettings(file, "/p", 16);
    // With 16 painters the last index is 15, so 99 is brought down to that.
    EXPECT_EQ(s.currentIndex, 15);
    EXPECT_EQ(s.maxDot, 26000) << "held so no size downstream overflows";
    EXPECT_EQ(s.minDot, 1);
    EXPECT_EQ(s.rotate, 4);
    // The count of 4000 is held to 8 entries. The first has a width of 0, raised to 1. The second
    // has no keys in the file and takes the default of 100 x 50.
    EXPECT_EQ(s.newSizes.size(), 8u);
    EXPECT_EQ(s.newSizes[0].width, 1);
    EXPECT_EQ(s.newSizes[1], (RememberedSize{100, 50}));
    EXPECT_EQ(s.newWidth, 1);
    EXPECT_EQ(s.jpegQuality, 100);
    // The open filter counts from 1 and the save format from 0, so their negative values end at
    // different lower bounds.
    EXPECT_EQ(s.openFilterIndex, 1);
    EXPECT_EQ(s.saveFormatIndex, 0);
    EXPECT_EQ(s.textOpacity, 255);
    EXPECT_EQ(s.textShadow, 0);
    EXPECT_EQ(s.textColor, 0);
    EXPECT_EQ(s.fontFace.size(), 31u);
    EXPECT_EQ(s.textMessage.size(), 259u) << "what a settings value can hold";
    // A count of -3 gives an empty list.
    EXPECT_TRUE(s.resizeSizes.empty());

    // No painters: the index is 0, never -1.
    EXPECT_EQ(LoadLaunchSettings(file, "/p", 0).currentIndex, 0);
    // The IniFile made above sees this new text, so the file is read at each load. The old index
    // of 99 would have given 2 with three painters, not 0.
    WriteFileText(folder / "ka.ini", "[AGENT]\nCURRENT_INDEX=-7\n");
    EXPECT_EQ(LoadLaunchSettings(file, "/p", 3).currentIndex, 0);
}

// True when text is whole UTF-8 characters (no sequence cut at its end).
bool EndsOnACharacter(const std::string& text) {
    // Steps from lead byte to lead byte by the length each one announces. A last character that
    // was cut carries the index past the end: with two-byte characters in 259 bytes it goes from
    // 258 to 260 and never equals the size.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        i += length;
    }
    return i == text.size();
}

// A shortened message can still be read, but a shortened path would name another file. So texts
// are cut back to a whole character, while a path that is too long is dropped altogether.
TEST(LaunchSettings, TextsAreCutOnACharacterAndPathsNeverCut) {
    TempFolder folder;
    // Two-byte characters: the odd rooms of the message (259) and the face (31) fall inside one.
    std::string accented;
    // 200 characters of two bytes make 400 bytes, too long for both fields. 259 falls back to 258
    // and 31 to 30.
    for (int i = 0; i < 200; ++i) accented += "\xC3\xA9";
    // 1 + 300 + 10 = 311 bytes.
    const std::string longPath = "/" + std::string(300, 'd') + "/photo.jpg";
    WriteFileText(folder / "ka.ini", "[TEXT]\nMESSAGE=" + accented + "\nFONTFACE=" + accented +
                                         "\n[FILE]\nUSER=" + longPath + "\nSAVE=" + longPath +
                                         "\n[Recent File List]\nFile1=" + longPath + "\nFile2=/short.jpg\n");
    IniFile file(folder / "ka.ini");
    const LaunchSettings s = LoadLaunchSettings(file, "/pictures", 1);
    EXPECT_EQ(s.textMessage.size(), 258u);
    EXPECT_EQ(s.fontFace.size(), 30u);
    EXPECT_TRUE(EndsOnACharacter(s.textMessage));
    EXPECT_TRUE(EndsOnACharacter(s.fontFace));
    EXPECT_EQ(s.openFolder, "/pictures") << "a path too long for its field keeps the default";
    EXPECT_EQ(s.saveFolder, "");
    EXPECT_EQ(s.recentFiles[0], "");
    // The dropped first entry leaves its place empty, and the second does not move up.
    EXPECT_EQ(s.recentFiles[1], "/short.jpg");
    EXPECT_EQ(DefaultLaunchSettings(longPath).openFolder, "");

    // What the program holds is saved as whole characters and whole paths.
    LaunchSettings held = s;
    // These values are set directly and have not been through a load, so saving has to apply the
    // same limits by itself.
    held.textMessage = accented;
    held.recentFiles[2] = longPath;
    held.saveFolder = longPath;
    ASSERT_TRUE(SaveLaunchSettings(file, held));
    const LaunchSettings back = LoadLaunchSettings(file, "/pictures", 1);
    EXPECT_TRUE(EndsOnACharacter(back.textMessage));
    EXPECT_EQ(back.recentFiles[2], "");
    EXPECT_EQ(back.saveFolder, "");
    // The file held the long paths before this save. None may be left over from the old text
    // either.
    EXPECT_EQ(ReadFileText(folder / "ka.ini").find(std::string(300, 'd')), std::string::npos);
}

TEST(LaunchSettings, ANumberThatDoesNotReadKeepsItsDefault) {
    TempFolder folder;
    // The values that do not read are a word, an empty value and a sign without digits. RECENT_N=1
    // does read, so the list has one entry, whose unreadable width takes the default of
    // RememberedSize.
    WriteFileText(folder / "ka.ini",
                  "[IMAGE]\nMAXDOT=large\nMINDOT=\n[FILE]\nJPEG=  -\nTHUMB=no\n[NEWDOC]\nRECENT_N=1\n"
                  "RECENT_X_1=x\n[WINDOW]\nXL= +700\n");
    const IniFile file(folder / "ka.ini");
    const LaunchSettings s = LoadLaunchSettings(file, "/p", 1);
    const LaunchSettings d = DefaultLaunchSettings("/p");
    EXPECT_EQ(s.maxDot, d.maxDot) << "not 1, which would refuse every picture";
    EXPECT_EQ(s.minDot, d.minDot);
    EXPECT_EQ(s.jpegQuality, d.jpegQuality);
    EXPECT_EQ(s.showThumbnails, d.showThumbnails);
    ASSERT_EQ(s.newSizes.size(), 1u);
    EXPECT_EQ(s.newSizes[0].width, RememberedSize{}.width);
    EXPECT_EQ(s.windowWidth, 700) << "a number with a sign and blanks reads";
}

TEST(LaunchSettings, UnwritableDataFolderFallsBackWithoutACrash) {
    const testing::ProgramDataFolder folder;
    // A file where the data folder would go: nothing can be made below it.
    WriteFileText(folder.home.Path() + "/.local", "not a folder");
    const std::string path = LaunchSettingsPath(folder.data);
    // A path is still given when the folder cannot be made, so the caller can go on: loading finds
    // no file and gives the defaults, and only the save reports the failure.
    EXPECT_FALSE(path.empty());
    IniFile file(path);
    const LaunchSettings s = LoadLaunchSettings(file, "/p", 4);
    EXPECT_EQ(s.windowWidth, 640) << "the defaults";
    EXPECT_FALSE(SaveLaunchSettings(file, s)) << "a failed save says so";
}

TEST(LaunchSettings, LivesInTheDataFolderAndIsLogged) {
    const testing::ProgramDataFolder folder;
    const std::string path = LaunchSettingsPath(folder.data);
    EXPECT_EQ(path, folder.DataPath("ka.ini"));
    IniFile file(path);
    EXPECT_TRUE(SaveLaunchSettings(file, DefaultLaunchSettings("/p")));
    // The log lies in the same data folder and names ka.ini once the settings have been saved.
    EXPECT_NE(ReadFileText(folder.DataPath("Datasweep.log")).find("ka.ini"), std::string::npos);
}

}  // namespace
}  // namespace canvora::launcher
