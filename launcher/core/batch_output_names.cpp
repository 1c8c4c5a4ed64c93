/*
 * Works out the path of a batch job's output. BatchOutputPath joins the input's file name to the
 * output folder and sets the extension of the chosen format; MakeUniqueName can then number a path
 * that is already taken. An empty path or false means that no name could be made.
 */
#include "launcher/core/batch_output_names.h"

#include "launcher/core/batch_settings.h"
#include "launcher/core/extension_dot.h"

namespace canvora::launcher {

namespace {

const char* FormatExtension(int format) {
    switch (format) {
        case kFormatBmp: return ".bmp";
        case kFormatJpeg: return ".jpg";
        case kFormatTiff: return ".tif";
        case kFormatPng: return ".png";
        default: return nullptr;
    }
}

}  // namespace

bool MakeUniqueName(std::string& path, const FileExistsFn& fileExists) {
    if (!fileExists(path)) return true;
    const std::size_t dot = ExtensionDot(path);
    // A name without an extension fails only here, when it is already taken; a free one was
    // accepted above.
    if (dot == std::string::npos) return false;
    const std::string base = path.substr(0, dot);
    const std::string extension = path.substr(dot);
    for (int n = 1; n <= kMaxDuplicateNumber; ++n) {
        // Numbers are tried upwards and the first free one wins: if "/o/a.jpg" exists,
        // "/o/a_Dup1.jpg" is tried next.
        std::string candidate = base + "_Dup" + std::to_string(n) + extension;
        if (!fileExists(candidate)) {
            path = std::move(candidate);
            return true;
        }
    }
    // With every number taken, path is left as it was.
    return false;
}

std::string BatchOutputPath(const std::string& outputFolder, const std::string& inputPath, int outputFormat) {
    const std::size_t slash = inputPath.rfind('/');
    if (slash == std::string::npos || outputFolder.empty()) return {};
    const std::string name = inputPath.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A name without a dot gives no path, even when the format is to be kept.
    if (name.empty() || dot == std::string::npos) return {};
    std::string joined = outputFolder;
    if (joined.back() != '/') joined += '/';
    joined += name;
    if (outputFormat == kFormatSame) return joined;
    const char* extension = FormatExtension(outputFormat);
    if (!extension) return {};
    // The cut is counted from the end, so dots in the folder do no harm. For "/out/a.b.jpg" it
    // removes 7 - 3 = 4 characters, and PNG gives "/out/a.b.png".
    return joined.substr(0, joined.size() - (name.size() - dot)) + extension;
}

}  // namespace canvora::launcher
