// KaLaunch's own settings (ka.ini in the per-user data folder): read once at
// start-up into one record, written back whole at exit. Between the two the
// program changes only the record. The painting parameters live in Main.ini.
//
// What a hand-edited file may hold is held to what the program can use:
// indices to what the registry and lists hold, sizes and counts to their
// ranges (a number that does not read keeps its default), texts to their
// fields' room on a character boundary, and a path too long for its field is
// refused whole (a cut path names another file). A run that ends normally rewrites
// every key, so an out-of-range value comes back as the program held it.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace canvora::support {
class IniFile;
class DataFolder;
}  // namespace canvora::support

namespace canvora::launcher {

inline constexpr int kMaxRecentSizes = 8;
inline constexpr int kRecentFiles = 10;
inline constexpr int kMaxTextMessage = 279;
inline constexpr int kMaxFontFace = 31;
inline constexpr int kMaxFolderText = 259;
inline constexpr char kSettingsFileName[] = "ka.ini";

struct RememberedSize {
    int width = 100;
    int height = 50;
    bool operator==(const RememberedSize&) const = default;
};

struct LaunchSettings {
    // IMAGE
    int minDot = 16;     // smallest picture side accepted on opening
    int maxDot = 10000;  // largest ("Maximum Pixels per Side"), at most kMaxPictureSide
    // WINDOW
    int windowZoomed = 1;
    int windowX = 0, windowY = 0, windowWidth = 640, windowHeight = 400;
    // VIEW
    int viewZoomed = 1;  // last zoom mode: 0 Actual Size, 1 Full
    int rotate = 0;      // last rotation chosen, 0..4 (4: Flip Horizontally)
    // AGENT
    int currentIndex = 0;  // painter index in the registry
    int mode = 1;          // Paint from Scratch
    // FILE
    int clearHistoryOnExit = 0;
    int showThumbnails = 1;
    int jpegQuality = 70;
    std::string openFolder;  // the user's pictures folder by default
    std::string openExtension = "JPG";
    int openFilterIndex = 2;  // counted from 1; 2 = JPEG
    std::string saveFolder;
    std::string saveExtension = "*";
    int saveFormatIndex = 0;
    // NEWDOC and SELECTION
    int newWidth = 200, newHeight = 100;
    int selectionWidth = 100, selectionHeight = 100;
    std::vector<RememberedSize> newSizes;     // oldest first, at most 8
    std::vector<RememberedSize> resizeSizes;  // at most 8
    // TEXT
    std::string textMessage = "Canvora Atelier";
    int textColor = 0xFF0000;  // 0xBBGGRR: red in the low byte, so blue
    int textShadow = 8;        // percent of the text's smaller side, 0 = none
    int textShade = 1;
    int textOpacity = 255;
    std::string fontFace = "Times New Roman";
    int fontWeight = 400;
    int fontItalic = 0, fontUnderline = 0, fontStrikeOut = 0;
    int fontCharSet = 0;
    // Keys the window layer keeps in the same file.
    std::array<std::string, kRecentFiles> recentFiles{};  // [Recent File List] File1..File10
    int previewPages = 0;                                 // [Settings] PreviewPages

    bool operator==(const LaunchSettings&) const = default;
};

// The record a fresh profile gives: the defaults, with picturesFolder as the
// folder the open dialog starts in.
LaunchSettings DefaultLaunchSettings(const std::string& picturesFolder);

// Reads every key (missing ones take their defaults) and holds the values
// to their ranges; the current painter index to 0..painterCount - 1 (0 when
// there are no painters).
LaunchSettings LoadLaunchSettings(const support::IniFile& file, const std::string& picturesFolder, int painterCount);

// Writes every key in the table's order in one rewrite of the file (a
// temporary file and a rename). The recent-file list is written empty when
// the user asked for it to be cleared at exit. False when the file could not
// be written (it then keeps its old contents); never raises.
bool SaveLaunchSettings(support::IniFile& file, const LaunchSettings& settings);

// ka.ini's path in the data folder, made (and logged) when missing. When it
// cannot be made the data folder's path is still given: reading it yields the
// defaults and saving fails quietly.
std::string LaunchSettingsPath(const support::DataFolder& folder);

}  // namespace canvora::launcher
