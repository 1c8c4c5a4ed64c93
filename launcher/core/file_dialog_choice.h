// What the open and save dialogs start with and what their filters mean:
// the folder, file name, extension and filter a save proposes for a
// document, the filters of the two dialogs, and the extension a save
// filter adds to a name typed without one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace canvora::launcher {

struct LaunchSettings;

// The open dialog's filters (Bitmap, Jpeg, Ping, Tiff, All Pictures, All
// Files) and the save dialog's (Bitmap, Jpeg, Ping, Tiff, All Files), as
// "name|patterns|" pairs; filter indices count from 1.
std::string_view OpenFilterText();
std::string_view SaveFilterText();

struct FileFilter {
    std::string name;                   // "Jpeg (*.jpg;*.jpeg)"
    std::vector<std::string> patterns;  // "*.jpg", "*.jpeg"
    bool operator==(const FileFilter&) const = default;
};
// The pairs of a filter text; a trailing name without patterns is dropped.
std::vector<FileFilter> ParseFileFilters(std::string_view text);
// A filter as a dialog line, "Jpeg (*.jpg *.JPG *.jpeg *.JPEG)": the name
// without its own pattern list, then every pattern in both cases, since
// file names are case-sensitive here and cameras write capitals.
std::string DialogFilterLine(const FileFilter& filter);

struct SaveDialogChoice {
    std::string folder;
    std::string fileName;   // the title without its extension
    std::string extension;  // "jpg", without the dot
    int filterIndex = 2;
    bool operator==(const SaveDialogChoice&) const = default;
};

// The save dialog's start for a document with title and path (empty for a
// document without a file). folderExists decides whether a folder is there;
// picturesFolder is the user's pictures folder.
SaveDialogChoice PrepareSaveDialog(const std::string& title, const std::string& path, const LaunchSettings& settings,
                                   const std::function<bool(const std::string&)>& folderExists,
                                   const std::string& picturesFolder);

// The extension a save filter stands for ("bmp", "jpg", "png", "tif"), or
// empty for All Files.
std::string SaveFilterExtension(int filterIndex);

}  // namespace canvora::launcher
