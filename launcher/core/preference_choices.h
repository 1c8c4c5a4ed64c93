// The Preferences dialog's fields and what OK makes of them: the two
// switches, the largest picture side, the save folder and format, and the
// JPEG quality, read from and written back into the settings.
#pragma once

#include <string>
#include <vector>

namespace canvora::launcher {

struct LaunchSettings;

// The save-format list: "*" (no format chosen), then the extension of each
// save filter before All Files ("bmp", "jpg", "png", "tif").
std::vector<std::string> SaveFormatList();
// The JPEG-quality list, "100" down to "10": entry i is 100 - 10 x i.
std::vector<std::string> JpegQualityList();

struct PreferenceChoices {
    bool thumbnails = true;
    bool clearHistory = false;
    std::string maximumSide;  // the edit's text
    std::string saveFolder;
    int formatIndex = 0;   // in SaveFormatList, -1 none
    int qualityIndex = 3;  // in JpegQualityList, -1 none
    bool operator==(const PreferenceChoices&) const = default;
};

// The dialog as it opens: a quality not in the list shows as 70.
PreferenceChoices PreferencesFromSettings(const LaunchSettings& settings);

// OK: every field into settings. The largest side is raised to 100 and held
// to the largest picture the program handles (an empty or unreadable field
// is 100); no quality chosen is 80; no format is "*" (index 0); a folder
// longer than a settings path can hold leaves the stored one.
void ApplyPreferences(const PreferenceChoices& choices, LaunchSettings& settings);

}  // namespace canvora::launcher
