// Main.ini and the settings files (*.kao), read and written through IniFile.
// Indices are kept inside their tables (never below 0, also for an empty
// one) and the focus count to the eight points there is room for; levels are
// taken as they are.
#include "host/core/painting_settings.h"

#include <algorithm>

#include "host/core/main_app.h"
#include "platform/file_replace.h"
#include "platform/plain_files.h"
#include "support/settings/ini_document.h"
#include "support/settings/ini_file.h"

namespace canvora::host {

namespace {

// Must stay in the order of the Level enum, since the loops below use one index for both the key
// and the level. These are also the key names on disk: after a rename, existing files would fall
// back to the default levels.
constexpr const char* kLevelKeys[kLevelCount] = {"Scale", "Base", "Touch", "Color", "Deform", "Focus"};
constexpr const char* kSetting = "Setting";
constexpr int kFocusTextRoom = 256;  // 255 characters and the terminator
constexpr int kDefaultSkill = support::kDefaultSkill;

// The empty table is handled first because std::clamp is undefined when the upper bound, here -1,
// lies below the lower one. With 20 entries, 40 becomes 19 and -4 becomes 0.
int ClampIndex(int index, std::size_t count) {
    if (count == 0) return 0;
    return std::clamp(index, 0, static_cast<int>(count) - 1);
}

int ClampFocusCount(int count) { return std::clamp(count, 0, kMaxFocusSpots); }

// Text beyond the buffer is cut: a value of 400 characters comes back as its first 255.
std::string FocusTextOf(const support::IniFile& ini, const char* section, const char* key) {
    char text[kFocusTextRoom];
    ini.GetString(section, key, "", text, kFocusTextRoom);
    return text;
}

}  // namespace

// Level 3 gives (3 + 5) * 10 = 80. The range is tested before the arithmetic, so a huge number
// from a file cannot overflow it.
int LegacyLevelToValue(int level) { return level >= -5 && level <= 5 ? (level + 5) * 10 : 50; }

void CMainApp::LoadMainIni(const std::string& path) {
    const support::IniFile ini(path);
    maxPixels = ini.GetInt("SYSTEM", "MaxPixels", kDefaultMaxPixels);
    currentPainter = painters.ClampIndex(ini.GetInt("AGENT", "No", 0));
    // This value lasts only when there are no painters. Otherwise LoadPainterSettings replaces it
    // at the end with the painter's OutSize, so Size=5 without an OutSize key ends as 1.
    outputSize = ClampIndex(ini.GetInt("CANVAS", "Size", 1), outputSizeNames.size());
    detailMode = ini.GetInt("ORDER", "DetailMode", 0);
    focusCount = ClampFocusCount(ini.GetInt("FOCUSSPOT", "Number", 0));
    // Count and text are kept in step: a Number of -6 is clamped to 0, and the stored text is then
    // not taken either.
    focusText = focusCount > 0 ? FocusTextOf(ini, "FOCUSSPOT", "Script") : std::string();
    // The picture the points were saved with is only noted here. Unlike LoadOrderFile, this method
    // drops no points when it differs from the current picture.
    storedFocusId = ini.GetInt("FOCUSSPOT", "Id", 0);
    storedFocusWidth = ini.GetInt("FOCUSSPOT", "SizeX", 0);
    storedFocusHeight = ini.GetInt("FOCUSSPOT", "SizeY", 0);
    painters.ReadModules([](const std::string& module) { return platform::PathExists(module); },
                         [&ini](const std::string& name) { return ini.GetInt(name, "Skill", kDefaultSkill); });
    LoadPainterSettings(path);
}

void CMainApp::LoadPainterSettings(const std::string& path) {
    if (painters.Count() == 0) return;
    const support::IniFile ini(path);
    const support::Painter& painter = painters[currentPainter];
    // The painter is looked up without a clamp, so currentPainter must already lie inside the
    // table. LoadMainIni sees to that before it calls this method.
    painters.SetSkill(currentPainter, ini.GetInt(painter.name, "Skill", kDefaultSkill));
    const PainterSettings settings = ReadPainterSettings(path, currentPainter);
    levels = settings.levels;
    material = settings.material;
    outputSize = settings.outputSize;
}

// Changes nothing in the context, so the settings of a painter other than the current one can be
// read as well. With no painters the caller gets the defaults of PainterSettings.
PainterSettings CMainApp::ReadPainterSettings(const std::string& path, int index) const {
    PainterSettings settings;
    if (painters.Count() == 0) return settings;
    const support::IniFile ini(path);
    const support::Painter& painter = painters[painters.ClampIndex(index)];
    // Main.ini is outside data: a level outside the sliders' range is held to it.
    for (int i = 0; i < kLevelCount; ++i) settings.levels[i] = std::clamp(ini.GetInt(painter.name, kLevelKeys[i], 50), 0, 100);
    // The fallback is the painter's own canvas, and it is clamped like a stored value: a canvas of
    // 40 with 20 materials gives 19.
    settings.material = ClampIndex(ini.GetInt(painter.name, "Canvas", painter.canvas), materialNames.size());
    settings.outputSize = ClampIndex(ini.GetInt(painter.name, "OutSize", 1), outputSizeNames.size());
    return settings;
}

namespace {

// Stores the context's levels, material and output size under the current painter's name, so
// currentPainter and those values must belong together when it is called. The batch and its Commit
// are left to the caller.
void WritePainterSettings(const CMainApp& app, support::IniFile& ini) {
    if (app.painters.Count() == 0) return;
    const support::Painter& painter = app.painters[app.currentPainter];
    ini.WriteInt(painter.name, "Skill", painter.skill);
    for (int i = 0; i < kLevelCount; ++i) ini.WriteInt(painter.name, kLevelKeys[i], app.levels[i]);
    ini.WriteInt(painter.name, "Canvas", app.material);
    ini.WriteInt(painter.name, "OutSize", app.outputSize);
}

}  // namespace

void CMainApp::SaveMainIni(const std::string& path) {
    support::IniFile ini(path);
    support::IniFile::Batch batch(ini);
    ini.WriteInt("SYSTEM", "MaxPixels", maxPixels);
    ini.WriteString("FILE", "Path", imageFolder);
    ini.WriteInt("AGENT", "No", currentPainter);
    ini.WriteInt("CANVAS", "Size", outputSize);
    ini.WriteInt("ORDER", "DetailMode", detailMode);
    ini.WriteInt("FOCUSSPOT", "Number", focusCount);
    ini.WriteString("FOCUSSPOT", "Script", focusText);
    ini.WriteInt("FOCUSSPOT", "Id", imageId);
    ini.WriteInt("FOCUSSPOT", "SizeX", imageWidth);
    ini.WriteInt("FOCUSSPOT", "SizeY", imageHeight);
    // The skill is written for the whole catalogue, while levels, material and output size are
    // written for the current painter alone. The other painters' sections keep what the file
    // already holds for them.
    for (int i = 0; i < painters.Count(); ++i) ini.WriteInt(painters[i].name, "Skill", painters[i].skill);
    WritePainterSettings(*this, ini);
    batch.Commit();
}

void CMainApp::SavePainterSettings(const std::string& path) {
    support::IniFile ini(path);
    support::IniFile::Batch batch(ini);
    WritePainterSettings(*this, ini);
    batch.Commit();
}

void CMainApp::LoadOrderFile(const std::string& path) {
    const support::IniFile ini(path);
    // The count comes from decoding the text, not from NumFocus: a file with NumFocus=1000 and a
    // text of two points ends with 2. The points are decoded for the size of the analysis copy, so
    // analysisWidth and analysisHeight must be set before. Without a bound decoder the count is 0.
    auto decode = [this] {
        focusCount = base.DecodeUserFocus ? DecodeFocusLoop(base, focusText.c_str(), analysisWidth, analysisHeight,
                                                            focusSpots.data())
                                          : 0;
    };
    // Param100 tells the two formats apart; a missing key means a legacy file.
    if (ini.GetInt(kSetting, "Param100", 0) == 0) {
        // A legacy file: levels -5..5, no output size or mode, and focus
        // points kept for any picture.
        for (int i = 0; i < kLevelCount; ++i) levels[i] = LegacyLevelToValue(ini.GetInt(kSetting, kLevelKeys[i], 0));
        // Reset first, so that a file without focus text does not leave the previous points
        // counted.
        focusCount = 0;
        focusText = FocusTextOf(ini, kSetting, "FocusLoop");
        if (!focusText.empty()) decode();
        return;
    }
    for (int i = 0; i < kLevelCount; ++i) levels[i] = ini.GetInt(kSetting, kLevelKeys[i], 50);
    outputSize = ClampIndex(ini.GetInt(kSetting, "OutSize", 1), outputSizeNames.size());
    detailMode = ini.GetInt(kSetting, "DetailMode", 0);
    focusCount = ClampFocusCount(ini.GetInt(kSetting, "NumFocus", 0));
    // The former focusText stays in place here, but BuildScript and SaveOrderFile pass over it
    // while the count is 0.
    if (focusCount == 0) return;
    // All three values must match, because the points were placed on one particular picture. A
    // file saved at 641 x 480 loses its points on a 640 x 480 picture even with the same ImageID,
    // while the levels, output size and mode read above stay.
    const bool samePicture = ini.GetInt(kSetting, "ImageID", 0) == imageId &&
                             ini.GetInt(kSetting, "SizeX", 0) == imageWidth &&
                             ini.GetInt(kSetting, "SizeY", 0) == imageHeight;
    if (!samePicture) {
        focusCount = 0;
        focusText.clear();
        return;
    }
    focusText = FocusTextOf(ini, kSetting, "FocusLoop");
    decode();
}

void CMainApp::SaveOrderFile(const std::string& path) {
    // A settings file is saved whole: keys of the file it replaces (focus
    // points of another picture) must not survive into it.
    support::IniDocument file;
    auto put = [&file](const char* key, const std::string& value) { file.Set(kSetting, key, value); };
    // Without this mark LoadOrderFile would take the file for a legacy one and turn a level of 61
    // into 50.
    put("Param100", "1");
    for (int i = 0; i < kLevelCount; ++i) put(kLevelKeys[i], std::to_string(levels[i]));
    // The picture's identity goes in with the points, since LoadOrderFile rejects them without a
    // match. When there are none, the missing NumFocus reads back as 0.
    if (focusCount > 0) {
        put("ImageID", std::to_string(imageId));
        put("SizeX", std::to_string(imageWidth));
        put("SizeY", std::to_string(imageHeight));
        put("NumFocus", std::to_string(focusCount));
        put("FocusLoop", focusText);
    }
    put("OutSize", std::to_string(outputSize));
    put("DetailMode", std::to_string(detailMode));
    put("Material", std::to_string(material));
    platform::ReplaceFileContents(path, file.Text());
}

}  // namespace canvora::host
