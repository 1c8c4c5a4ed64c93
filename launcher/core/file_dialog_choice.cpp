/*
 * Supplies the open and save dialogs with their filters and with the values a save starts from. A
 * filter text is cut into names and patterns by ParseFileFilters, and DialogFilterLine turns one
 * such filter into the line a dialog shows. PrepareSaveDialog works from the document's title and
 * path and from the stored settings. Filter numbers tie the parts together: the table of known
 * extensions, SaveFilterExtension and the order of the save filter text have to agree.
 */
#include "launcher/core/file_dialog_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "launcher/core/extension_dot.h"
#include "launcher/core/launch_settings.h"
#include "platform/file_replace.h"

namespace canvora::launcher {

namespace {

// One spelling of an extension and the save format it leads to. The spelling has to be lower case,
// because PrepareSaveDialog lowers the path's extension before it compares.
struct KnownExtension {
    std::string_view spelling;
    std::string_view extension;
    int filterIndex;
};
constexpr std::array<KnownExtension, 8> kKnownExtensions{{
    {"bmp", "bmp", 1},
    {"dib", "bmp", 1},
    {"jpg", "jpg", 2},
    {"jpeg", "jpg", 2},
    {"png", "png", 3},
    {"ping", "png", 3},
    {"tif", "tif", 4},
    {"tiff", "tif", 4},
}};

// The cast to unsigned char matters: tolower is undefined for a negative char, which a byte of a
// non-ASCII name can be.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The text after the last '.' of the path's file name, or nothing.
std::string_view ExtensionOf(std::string_view path) {
    const std::size_t dot = ExtensionDot(path);
    return dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
}

}  // namespace

// The first four filters name the same formats in the same order as the save filters, so
// PrepareSaveDialog can carry an open filter index of 1 to 4 straight over to a save.
std::string_view OpenFilterText() {
    return "Bitmap (*.bmp;*.dib)|*.bmp;*.dib|Jpeg (*.jpg;*.jpeg)|*.jpg;*.jpeg|Ping (*.png)|*.png|"
           "Tiff (*.tif;*.tiff)|*.tif;*.tiff|All Pictures|*.bmp;*.dib;*.jpg;*.jpeg;*.png;*.tif;*.tiff|"
           "All Files (*.*)|*.*||";
}

std::string_view SaveFilterText() {
    return "Bitmap (*.bmp)|*.bmp|Jpeg (*.jpg)|*.jpg|Ping (*.png)|*.png|Tiff (*.tif)|*.tif|All Files|*.*||";
}

// Cuts the text at every bar, then reads the fields in pairs. The double bar that ends a text
// leaves one empty field without a partner, which the pair loop does not reach.
std::vector<FileFilter> ParseFileFilters(std::string_view text) {
    std::vector<std::string_view> fields;
    while (!text.empty()) {
        const std::size_t bar = text.find('|');
        fields.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos) break;
        text.remove_prefix(bar + 1);
    }
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        // An empty name or pattern list ends the list; pairs behind it are not read.
        if (fields[i].empty() || fields[i + 1].empty()) break;
        FileFilter filter{std::string(fields[i]), {}};
        std::string_view patterns = fields[i + 1];
        while (!patterns.empty()) {
            const std::size_t semicolon = patterns.find(';');
            if (!patterns.substr(0, semicolon).empty()) filter.patterns.emplace_back(patterns.substr(0, semicolon));
            if (semicolon == std::string_view::npos) break;
            patterns.remove_prefix(semicolon + 1);
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}

std::string DialogFilterLine(const FileFilter& filter) {
    std::string name = filter.name;
    // Only a bracketed list at the very end is cut: "Jpeg (*.jpg;*.jpeg)" becomes "Jpeg", while
    // "All Pictures" stays whole.
    if (const std::size_t open = name.rfind(" ("); open != std::string::npos && name.ends_with(')'))
        name.erase(open);
    std::string line = name + " (";
    bool first = true;
    for (const std::string& written : filter.patterns) {
        // "*.*" means every file, also one without an extension.
        const std::string pattern = written == "*.*" ? "*" : written;
        std::string upper = pattern;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        line += (first ? "" : " ") + pattern;
        // A pattern without letters has no second case, so "*" is written once and the line reads
        // "All Files (*)".
        if (upper != pattern) line += " " + upper;
        first = false;
    }
    return line + ")";
}

SaveDialogChoice PrepareSaveDialog(const std::string& title, const std::string& path, const LaunchSettings& settings,
                                   const std::function<bool(const std::string&)>& folderExists,
                                   const std::string& picturesFolder) {
    SaveDialogChoice choice;
    const std::size_t dot = title.rfind('.');
    choice.fileName = dot == std::string::npos ? title : title.substr(0, dot);

    // The folder of the last save wins, then the document's own folder, then the folder last
    // opened.
    if (!settings.saveFolder.empty())
        choice.folder = settings.saveFolder;
    else if (!path.empty())
        choice.folder = platform::FolderOfFile(path);
    else
        choice.folder = settings.openFolder;
    // A chosen folder that is gone leads straight to the pictures folder; the next candidate is
    // not tried. folderExists must hold a function, since it is called without a test.
    if (choice.folder.empty() || !folderExists(choice.folder)) choice.folder = picturesFolder;

    // The extension follows from the stored filter index: the stored text
    // beside it is not trusted to name a file.
    if (const std::string chosen = SaveFilterExtension(settings.saveFormatIndex); !chosen.empty()) {
        choice.extension = chosen;
        choice.filterIndex = settings.saveFormatIndex;
        return choice;
    }
    // For "scan.TIFF" this gives "tiff", which the table turns into "tif" and filter 4. An empty
    // path gives an empty extension, which matches no row.
    const std::string extension = Lower(ExtensionOf(path));
    for (const KnownExtension& known : kKnownExtensions)
        if (extension == known.spelling) {
            choice.extension = known.extension;
            choice.filterIndex = known.filterIndex;
            return choice;
        }
    // The open dialog's last filter, unless it names no one format.
    const std::string opened = SaveFilterExtension(settings.openFilterIndex);
    // Index 5 or 6 of the open dialog (All Pictures, All Files) has no extension here, so the save
    // starts as "jpg" with filter 2.
    choice.extension = opened.empty() ? "jpg" : opened;
    choice.filterIndex = opened.empty() ? 2 : settings.openFilterIndex;
    return choice;
}

std::string SaveFilterExtension(int filterIndex) {
    switch (filterIndex) {
        case 1: return "bmp";
        case 2: return "jpg";
        case 3: return "png";
        case 4: return "tif";
        default: return {};
    }
}

}  // namespace canvora::launcher
