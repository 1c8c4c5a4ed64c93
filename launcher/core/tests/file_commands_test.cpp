// The rules behind the file and window commands: the names of pictures
// opened twice, tiling, the save dialog's start, the dialogs' filters and
// where a paste goes.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "launcher/core/batch_estimates.h"
#include "launcher/core/duplicate_names.h"
#include "launcher/core/file_dialog_choice.h"
#include "launcher/core/launch_settings.h"
#include "launcher/core/paste_placement.h"
#include "launcher/core/window_tiling.h"

namespace canvora::launcher {
namespace {

TEST(DuplicateNames, CopiesCountOnFromTheHighestOpenCopy) {
    std::vector<std::string> open;
    EXPECT_EQ(NameForOpening("/p/a.jpg", open), (OpeningName{OpeningName::kOpen, "/p/a.jpg"}));
    open.push_back("/p/a.jpg");
    const OpeningName first = NameForOpening("/p/a.jpg", open);
    EXPECT_EQ(first, (OpeningName{OpeningName::kDuplicate, "/p/a_Dup1.jpg"}));
    open.push_back(first.name);
    const OpeningName second = NameForOpening("/p/a.jpg", open);
    EXPECT_EQ(second.name, "/p/a_Dup2.jpg");
    open.push_back(second.name);
    // a_Dup1 closed: the next copy goes above a_Dup2.
    open.erase(open.begin() + 1);
    EXPECT_EQ(NameForOpening("/p/a.jpg", open).name, "/p/a_Dup3.jpg");
    // Comparisons are case-sensitive: A.jpg is another file.
    EXPECT_EQ(NameForOpening("/p/A.jpg", open).action, OpeningName::kOpen);
}

TEST(DuplicateNames, ACopysNameStepsPastFilesAlreadyOnDisk) {
    // a_Dup1 was saved in an earlier session: the new copy must not take its name.
    const std::vector<std::string> open{"/p/a.jpg"};
    const std::vector<std::string> onDisk{"/p/a.jpg", "/p/a_Dup1.jpg", "/p/a_Dup2.jpg"};
    auto exists = [&](const std::string& p) { return std::find(onDisk.begin(), onDisk.end(), p) != onDisk.end(); };
    EXPECT_EQ(NameForOpening("/p/a.jpg", open, exists).name, "/p/a_Dup3.jpg");
    EXPECT_EQ(NameForOpening("/p/a.jpg", open).name, "/p/a_Dup1.jpg") << "no check given: open windows only";
}

TEST(DuplicateNames, TheExtensionIsCutInTheFileNameOnly) {
    const struct {
        std::string path;
        OpeningName expected;
    } cases[] = {
        // A dot in a folder is no extension: the copy stays in the folder.
        {"/home/u/my.photos/pic.jpg", {OpeningName::kDuplicate, "/home/u/my.photos/pic_Dup1.jpg"}},
        {"/home/u/my.photos/pic", {OpeningName::kNothing, ""}},
        {"/home/u/pic", {OpeningName::kNothing, ""}},
        {"/home/u/archive.tar.tif", {OpeningName::kDuplicate, "/home/u/archive.tar_Dup1.tif"}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> open{c.path};
        EXPECT_EQ(NameForOpening(c.path, open), c.expected) << c.path;
    }
}

TEST(WindowTiling, SquareCellsInTheNearestShapeCentred) {
    const struct {
        int count, width, height;
        TileGrid expected;
    } cases[] = {
        {5, 1000, 500, {4, 2, 250, 0, 0}},
        {1, 1000, 500, {1, 1, 500, 250, 0}},
        {3, 300, 900, {1, 3, 300, 0, 0}},
        {2, 1000, 1000, {1, 2, 500, 250, 0}},  // a tie keeps the fewer columns
    };
    for (const auto& c : cases) {
        const std::optional<TileGrid> grid = TileWindows(c.count, c.width, c.height);
        ASSERT_TRUE(grid) << c.count;
        EXPECT_EQ(*grid, c.expected) << c.count << " in " << c.width << " x " << c.height;
    }
    const TileGrid five = *TileWindows(5, 1000, 500);
    EXPECT_EQ(TileCell(five, 0), (LayoutRect{0, 0, 250, 250}));
    EXPECT_EQ(TileCell(five, 4), (LayoutRect{0, 250, 250, 500}));
    // No client area, no window, or cells under a pixel: nothing is arranged.
    EXPECT_FALSE(TileWindows(3, 1000, 0));
    EXPECT_FALSE(TileWindows(3, 0, 0));
    EXPECT_FALSE(TileWindows(0, 1000, 500));
    EXPECT_FALSE(TileWindows(50, 3, 3));
}

TEST(FileDialogChoice, TheSaveDialogStartsFromTheDocumentAndTheSettings) {
    const auto exists = [](const std::string& folder) { return folder != "/gone"; };
    LaunchSettings settings = DefaultLaunchSettings("/pictures");
    settings.openFolder = "/opened";
    // A .TIFF file: its name without the extension, its folder, tif and 4.
    EXPECT_EQ(PrepareSaveDialog("scan.TIFF", "/docs/scan.TIFF", settings, exists, "/pictures"),
              (SaveDialogChoice{"/docs", "scan", "tif", 4}));
    EXPECT_EQ(PrepareSaveDialog("a.b.Jpeg", "/docs/a.b.Jpeg", settings, exists, "/pictures"),
              (SaveDialogChoice{"/docs", "a.b", "jpg", 2}));
    // From the clipboard (no path): the open dialog's folder; its filter 7
    // names no one format, so Jpeg.
    settings.openFilterIndex = 7;
    EXPECT_EQ(PrepareSaveDialog("Untitled1", "", settings, exists, "/pictures"),
              (SaveDialogChoice{"/opened", "Untitled1", "jpg", 2}));
    settings.openFilterIndex = 3;
    settings.openExtension = "png";
    EXPECT_EQ(PrepareSaveDialog("x.gif", "/docs/x.gif", settings, exists, "/pictures"),
              (SaveDialogChoice{"/docs", "x", "png", 3}));
    // The save folder and format set in the settings lead; a missing folder
    // gives the pictures folder.
    settings.saveFolder = "/gone";
    settings.saveExtension = "bmp";
    settings.saveFormatIndex = 1;
    EXPECT_EQ(PrepareSaveDialog("scan.tif", "/docs/scan.tif", settings, exists, "/pictures"),
              (SaveDialogChoice{"/pictures", "scan", "bmp", 1}));
}

TEST(FileDialogChoice, TheSaveExtensionFollowsTheStoredIndexNotTheStoredText) {
    // ka.ini is hand-editable: its extension texts never reach the file name.
    const auto exists = [](const std::string&) { return true; };
    LaunchSettings settings = DefaultLaunchSettings("/pictures");
    settings.saveExtension = "x/../../elsewhere";
    settings.saveFormatIndex = 3;
    EXPECT_EQ(PrepareSaveDialog("a.jpg", "/docs/a.jpg", settings, exists, "/pictures"),
              (SaveDialogChoice{"/docs", "a", "png", 3}));
    // An index past the formats falls back to the document's own extension.
    settings.saveFormatIndex = 99;
    EXPECT_EQ(PrepareSaveDialog("a.tif", "/docs/a.tif", settings, exists, "/pictures"),
              (SaveDialogChoice{"/docs", "a", "tif", 4}));
    settings.saveFormatIndex = 0;
    settings.openExtension = "/../../elsewhere";
    settings.openFilterIndex = 1;
    EXPECT_EQ(PrepareSaveDialog("Untitled2", "", settings, exists, "/pictures"),
              (SaveDialogChoice{settings.openFolder, "Untitled2", "bmp", 1}));
}

TEST(FileDialogChoice, FiltersReadAsNamePatternPairs) {
    const std::vector<FileFilter> save = ParseFileFilters(SaveFilterText());
    ASSERT_EQ(save.size(), 5u);
    EXPECT_EQ(save[1], (FileFilter{"Jpeg (*.jpg)", {"*.jpg"}}));
    EXPECT_EQ(save[4], (FileFilter{"All Files", {"*.*"}}));
    const std::vector<FileFilter> open = ParseFileFilters(OpenFilterText());
    ASSERT_EQ(open.size(), 6u);
    EXPECT_EQ(open[4].patterns.size(), 7u);
    EXPECT_EQ(ParseFileFilters("Half|"), std::vector<FileFilter>{});
    EXPECT_EQ(DialogFilterLine(open[1]), "Jpeg (*.jpg *.JPG *.jpeg *.JPEG)");
    EXPECT_EQ(DialogFilterLine(save[4]), "All Files (*)");
    EXPECT_EQ(DialogFilterLine(open[4]).substr(0, 29), "All Pictures (*.bmp *.BMP *.d");
    for (int index = 1; index <= 4; ++index)
        EXPECT_EQ("*." + SaveFilterExtension(index), save[index - 1].patterns[0]) << index;
    EXPECT_EQ(SaveFilterExtension(5), "");
}

TEST(PastePlacement, ThePasteTakesTheVisibleCornerCutAtTheEdges) {
    EXPECT_EQ(PasteSelection(300, 200, 0, 0, 250, 400), (LayoutRect{0, 0, 250, 200}));
    EXPECT_EQ(PasteSelection(300, 200, 100, 300, 1000, 400), (LayoutRect{100, 300, 400, 400}));
    EXPECT_EQ(PasteSelection(10, 10, -5, -5, 100, 100), (LayoutRect{0, 0, 10, 10}));
    EXPECT_TRUE(ClipboardPictureUsable(1, kMaxPictureSide));
    EXPECT_FALSE(ClipboardPictureUsable(0, 10));
    EXPECT_FALSE(ClipboardPictureUsable(10, 0));
    EXPECT_FALSE(ClipboardPictureUsable(kMaxPictureSide + 1, 10));
}

}  // namespace
}  // namespace canvora::launcher
