/*
 * Moves the settings record to and from the ini file by way of one table, kKeys, which both
 * loading and saving walk, so a key added there is read, bounded and written without further code.
 * Loading starts from the default record, takes each value by its kind, and then applies the
 * limits that depend on something else: the smallest side against the largest, the painter index
 * against the painter count. The recent-file list stands outside the table and is handled after it
 * in both directions. Saving makes its writes within a batch, whose commit gives the result.
 */
#include "launcher/core/launch_settings.h"

#include <algorithm>
#include <climits>

#include "launcher/core/batch_estimates.h"
#include "support/cut_copy.h"
#include "support/plain_number.h"
#include "support/settings/data_folder.h"
#include "support/settings/ini_file.h"

namespace canvora::launcher {

namespace {

constexpr int kMaxWindowSide = 65535;

// A double-byte lead byte starts the default face name of some code pages:
// their character set follows it.
int DefaultCharSet(const std::string& face) {
    if (face.empty()) return 0;
    // Taken as unsigned because plain char may be signed, and a lead byte such as 0x83 would then
    // compare as negative and miss both ranges.
    const auto lead = static_cast<unsigned char>(face[0]);
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 128 : 0;
}

// One key of the file and the member it fills: numbers held to low..high,
// switches to 0 or 1, texts cut to high bytes on a character boundary, paths
// of more than high bytes refused whole (a cut path names another file),
// size lists of at most 8.
enum class Kind { Number, Switch, Text, Path, Sizes };
// Just one of number, text and sizes is set, the one the kind calls for. Loading and saving pick
// the pointer by kind without testing it, so kind and pointer must match; the helpers below see to
// that. For numbers low and high bound the value, while for texts and paths high is a byte count.
struct SettingKey {
    const char* section;
    const char* key;
    Kind kind;
    int LaunchSettings::*number = nullptr;
    std::string LaunchSettings::*text = nullptr;
    std::vector<RememberedSize> LaunchSettings::*sizes = nullptr;
    int low = 0;
    int high = 0;
};

constexpr SettingKey Number(const char* section, const char* key, int LaunchSettings::*member, int low, int high) {
    return {section, key, Kind::Number, member, nullptr, nullptr, low, high};
}
constexpr SettingKey Switch(const char* section, const char* key, int LaunchSettings::*member) {
    return {section, key, Kind::Switch, member, nullptr, nullptr, 0, 1};
}
constexpr SettingKey Text(const char* section, const char* key, std::string LaunchSettings::*member, int room) {
    return {section, key, Kind::Text, nullptr, member, nullptr, 0, room};
}
constexpr SettingKey Path(const char* section, const char* key, std::string LaunchSettings::*member, int room) {
    return {section, key, Kind::Path, nullptr, member, nullptr, 0, room};
}
// smallest: the least side; the resize list's 0 means the side follows the aspect.
constexpr SettingKey Sizes(const char* section, std::vector<RememberedSize> LaunchSettings::*member, int smallest) {
    return {section, "RECENT_N", Kind::Sizes, nullptr, nullptr, member, smallest, kMaxRecentSizes};
}

using S = LaunchSettings;
// The negated value also fits an int, so -kAny can serve as the lower bound of a key that takes
// either sign.
constexpr int kAny = INT_MAX;
constexpr int kSide = kMaxPictureSide;

// Every key in the order it is read and written.
constexpr SettingKey kKeys[] = {
    Number("IMAGE", "MINDOT", &S::minDot, 1, kSide),  // and at most MAXDOT, below
    Number("IMAGE", "MAXDOT", &S::maxDot, 1, kSide),
    Switch("WINDOW", "ZOOMED", &S::windowZoomed),
    Number("WINDOW", "X0", &S::windowX, -kMaxWindowSide, kMaxWindowSide),
    Number("WINDOW", "Y0", &S::windowY, -kMaxWindowSide, kMaxWindowSide),
    Number("WINDOW", "XL", &S::windowWidth, 1, kMaxWindowSide),
    Number("WINDOW", "YL", &S::windowHeight, 1, kMaxWindowSide),
    Switch("VIEW", "ZOOMED", &S::viewZoomed),
    Number("VIEW", "ROTATE", &S::rotate, 0, 4),
    Number("AGENT", "CURRENT_INDEX", &S::currentIndex, -kAny, kAny),  // held to the registry, below
    Switch("AGENT", "MODE", &S::mode),
    Switch("FILE", "MRU", &S::clearHistoryOnExit),
    Switch("FILE", "THUMB", &S::showThumbnails),
    Number("FILE", "JPEG", &S::jpegQuality, 1, 100),
    Path("FILE", "USER", &S::openFolder, kMaxFolderText),
    Text("FILE", "USEREXT", &S::openExtension, kMaxFolderText),
    Number("FILE", "USEREXTINDEX", &S::openFilterIndex, 1, kAny),
    Path("FILE", "SAVE", &S::saveFolder, kMaxFolderText),
    Text("FILE", "SAVEEXT", &S::saveExtension, kMaxFolderText),
    Number("FILE", "SAVEEXTINDEX", &S::saveFormatIndex, 0, kAny),
    Number("NEWDOC", "SIZEX", &S::newWidth, 1, kSide),
    Number("NEWDOC", "SIZEY", &S::newHeight, 1, kSide),
    Number("SELECTION", "SIZEX", &S::selectionWidth, 1, kSide),
    Number("SELECTION", "SIZEY", &S::selectionHeight, 1, kSide),
    Sizes("NEWDOC", &S::newSizes, 1),
    Sizes("RESIZE", &S::resizeSizes, 0),
    // The text bar takes 279 characters, but a settings value holds 259: the
    // message is held to what the file can keep.
    Text("TEXT", "MESSAGE", &S::textMessage, std::min(kMaxTextMessage, support::IniFile::kMaxValue)),
    Number("TEXT", "COLOR", &S::textColor, 0, 0xFFFFFF),
    Number("TEXT", "SHADOW", &S::textShadow, 0, 100),
    Switch("TEXT", "SHADE", &S::textShade),
    Number("TEXT", "TRANS", &S::textOpacity, 0, 255),
    Text("TEXT", "FONTFACE", &S::fontFace, kMaxFontFace),
    Number("TEXT", "FONTWIGHT", &S::fontWeight, 0, 1000),
    Switch("TEXT", "FONTITALIC", &S::fontItalic),
    Switch("TEXT", "FONTUNDER", &S::fontUnderline),
    Switch("TEXT", "FONTOUT", &S::fontStrikeOut),
    Number("TEXT", "FONTCHAR", &S::fontCharSet, 0, 255),
    Number("Settings", "PreviewPages", &S::previewPages, -kAny, kAny),
};

constexpr char kRecentSection[] = "Recent File List";

std::string Numbered(const char* stem, int i) { return stem + std::to_string(i); }

// A path that fits its room, else fallback.
std::string WholePath(std::string path, std::size_t room, std::string fallback) {
    return path.size() <= room ? path : fallback;
}

// A number key's value; one without digits (a typo, a word) is unreadable
// and keeps the default rather than becoming 0 (a MAXDOT of 1 would refuse
// every picture).
int ReadNumber(const support::IniFile& f, const char* section, const char* key, int fallback) {
    const std::string text = f.GetString(section, key, "");
    // A text of nothing but blanks gives npos, which is above every size and so ends in the
    // fallback below.
    std::size_t at = text.find_first_not_of(" \t");
    if (at != std::string::npos && (text[at] == '+' || text[at] == '-')) ++at;
    // Looks only at the first character after the blanks and one sign: "-12" and "12px" go on to
    // ParseInteger, while "-" and "large" take the fallback.
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return fallback;
    return support::ParseInteger(text);
}

std::vector<RememberedSize> ReadSizes(const support::IniFile& f, const char* section, int smallest) {
    // The count is held before the loop, so a RECENT_N of 5000 reads 8 pairs and a negative one
    // reads none.
    const int n = std::clamp(f.GetInt(section, "RECENT_N", 0), 0, kMaxRecentSizes);
    std::vector<RememberedSize> sizes;
    const RememberedSize fallback;
    for (int i = 1; i <= n; ++i) {
        RememberedSize s;
        // A side that does not read becomes 100 (width) or 50 (height) and is then held to its
        // range, so each counted pair gives an entry and the list keeps the length the file
        // states.
        s.width = std::clamp(ReadNumber(f, section, Numbered("RECENT_X_", i).c_str(), fallback.width), smallest, kSide);
        s.height = std::clamp(ReadNumber(f, section, Numbered("RECENT_Y_", i).c_str(), fallback.height), smallest, kSide);
        sizes.push_back(s);
    }
    return sizes;
}

void WriteSizes(support::IniFile& f, const char* section, const std::vector<RememberedSize>& sizes) {
    const int n = std::min<int>(static_cast<int>(sizes.size()), kMaxRecentSizes);
    f.WriteInt(section, "RECENT_N", n);
    // Keys are numbered from 1, the vector from 0. Pairs above n that a longer list once wrote are
    // not touched here; ReadSizes does not reach them because it stops at RECENT_N.
    for (int i = 1; i <= n; ++i) {
        f.WriteInt(section, Numbered("RECENT_X_", i), sizes[static_cast<std::size_t>(i - 1)].width);
        f.WriteInt(section, Numbered("RECENT_Y_", i), sizes[static_cast<std::size_t>(i - 1)].height);
    }
}

}  // namespace

LaunchSettings DefaultLaunchSettings(const std::string& picturesFolder) {
    LaunchSettings s;
    s.openFolder = WholePath(picturesFolder, kMaxFolderText, "");
    s.fontCharSet = DefaultCharSet(s.fontFace);
    return s;
}

LaunchSettings LoadLaunchSettings(const support::IniFile& f, const std::string& picturesFolder, int painterCount) {
    const LaunchSettings d = DefaultLaunchSettings(picturesFolder);
    LaunchSettings s = d;
    for (const SettingKey& k : kKeys) {
        switch (k.kind) {
            case Kind::Number:
                // Reading comes before holding: JPEG=500 becomes 100, the end of its range, while
                // JPEG=high keeps the default 70.
                s.*k.number = std::clamp(ReadNumber(f, k.section, k.key, d.*k.number), k.low, k.high);
                break;
            // A nonzero number means on, so 5 in the file is held as 1.
            case Kind::Switch: s.*k.number = ReadNumber(f, k.section, k.key, d.*k.number) != 0; break;
            case Kind::Text: s.*k.text = support::CutText(f.GetString(k.section, k.key, d.*k.text), k.high); break;
            case Kind::Path:
                s.*k.text = WholePath(f.GetString(k.section, k.key, d.*k.text), k.high, d.*k.text);
                break;
            case Kind::Sizes: s.*k.sizes = ReadSizes(f, k.section, k.low); break;
        }
    }
    // Done after the loop because MINDOT is read before MAXDOT is known: 500 and 200 in the file
    // give a smallest side of 200.
    s.minDot = std::min(s.minDot, s.maxDot);
    // With no painters the upper bound would be -1, below the lower one, which std::clamp does not
    // allow. With 5 painters an index of 12 becomes 4.
    s.currentIndex = painterCount > 0 ? std::clamp(s.currentIndex, 0, painterCount - 1) : 0;
    for (int i = 0; i < kRecentFiles; ++i)
        s.recentFiles[static_cast<std::size_t>(i)] =
            WholePath(f.GetString(kRecentSection, Numbered("File", i + 1), ""), kMaxFolderText, "");
    return s;
}

bool SaveLaunchSettings(support::IniFile& f, const LaunchSettings& s) {
    // Must be open before the first write and committed after the last, so that the table and the
    // recent files go out in the same rewrite.
    support::IniFile::Batch batch(f);
    for (const SettingKey& k : kKeys) {
        switch (k.kind) {
            case Kind::Number:
            // Numbers go out as the record holds them; the ranges in the table are applied when
            // they are next loaded.
            case Kind::Switch: f.WriteInt(k.section, k.key, s.*k.number); break;
            case Kind::Text: f.WriteString(k.section, k.key, support::CutText(s.*k.text, k.high)); break;
            case Kind::Path: f.WriteString(k.section, k.key, WholePath(s.*k.text, k.high, "")); break;
            case Kind::Sizes: WriteSizes(f, k.section, s.*k.sizes); break;
        }
    }
    for (int i = 0; i < kRecentFiles; ++i) {
        const std::string& file = s.recentFiles[static_cast<std::size_t>(i)];
        // Each of the ten slots is written even when the history is cleared, so names from an
        // earlier run are overwritten rather than left in the file.
        f.WriteString(kRecentSection, Numbered("File", i + 1),
                      s.clearHistoryOnExit ? std::string() : WholePath(file, kMaxFolderText, ""));
    }
    return batch.Commit();
}

std::string LaunchSettingsPath(const support::DataFolder& folder) {
    std::string path;
    folder.GetFilePath(kSettingsFileName, path, support::kLocalLocation, true, true);
    return path;
}

}  // namespace canvora::launcher
