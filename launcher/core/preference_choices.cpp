/*
 * Translates between the stored settings and the fields of a preferences form, in both directions.
 * Formats and qualities travel as list indexes, so both directions build the same list and check
 * the index against it before use. Values that fit no list entry or limit are replaced by a
 * default or held to the limit.
 */
#include "launcher/core/preference_choices.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "launcher/core/batch_estimates.h"
#include "launcher/core/file_dialog_choice.h"
#include "launcher/core/launch_settings.h"

namespace canvora::launcher {

namespace {

constexpr int kQualities = 10;
constexpr int kSmallestMaximum = 100;

}  // namespace

std::vector<std::string> SaveFormatList() {
    std::vector<std::string> list{"*"};
    for (const FileFilter& filter : ParseFileFilters(SaveFilterText())) {
        // The extension is cut from the first pattern only, so "*.jpg" gives "jpg"; filters that
        // do not start that way add no entry.
        if (filter.patterns.empty() || !filter.patterns[0].starts_with("*.") || filter.patterns[0] == "*.*") continue;
        list.push_back(filter.patterns[0].substr(2));
    }
    return list;
}

std::vector<std::string> JpegQualityList() {
    std::vector<std::string> list;
    for (int i = 0; i < kQualities; ++i) list.push_back(std::to_string(100 - 10 * i));
    return list;
}

PreferenceChoices PreferencesFromSettings(const LaunchSettings& settings) {
    PreferenceChoices choices;
    choices.thumbnails = settings.showThumbnails != 0;
    choices.clearHistory = settings.clearHistoryOnExit != 0;
    choices.maximumSide = std::to_string(settings.maxDot);
    choices.saveFolder = settings.saveFolder;
    const int formats = static_cast<int>(SaveFormatList().size());
    choices.formatIndex = settings.saveFormatIndex >= 0 && settings.saveFormatIndex < formats
                              ? settings.saveFormatIndex
                              : 0;
    const int quality = settings.jpegQuality;
    // Steps of ten map straight to an index: 80 gives (100 - 80) / 10 = 2. A stored 85 opens as
    // entry 3, and OK then stores 70.
    choices.qualityIndex = quality % 10 == 0 && quality >= 10 && quality <= 100 ? (100 - quality) / 10 : 3;
    return choices;
}

void ApplyPreferences(const PreferenceChoices& choices, LaunchSettings& settings) {
    settings.clearHistoryOnExit = choices.clearHistory ? 1 : 0;
    settings.showThumbnails = choices.thumbnails ? 1 : 0;
    if (static_cast<int>(choices.saveFolder.size()) <= kMaxFolderText) settings.saveFolder = choices.saveFolder;
    const std::vector<std::string> formats = SaveFormatList();
    const bool format = choices.formatIndex > 0 && choices.formatIndex < static_cast<int>(formats.size());
    settings.saveFormatIndex = format ? choices.formatIndex : 0;
    settings.saveExtension = format ? formats[choices.formatIndex] : "*";
    settings.jpegQuality =
        choices.qualityIndex >= 0 && choices.qualityIndex < kQualities ? 100 - 10 * choices.qualityIndex : 80;
    // strtoll sets errno on overflow but does not clear it, so a leftover ERANGE would turn a
    // typed 500 into the largest side.
    errno = 0;
    const long long typed = std::strtoll(choices.maximumSide.c_str(), nullptr, 10);
    const long long held = errno == ERANGE ? (typed < 0 ? kSmallestMaximum : kMaxPictureSide) : typed;
    // Text without a number reads as 0 and is raised to 100 here. Clamping before the cast keeps
    // the value within int.
    settings.maxDot = static_cast<int>(std::clamp<long long>(held, kSmallestMaximum, kMaxPictureSide));
}

}  // namespace canvora::launcher
