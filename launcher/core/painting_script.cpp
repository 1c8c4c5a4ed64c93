/*
 * Collects a painting's settings and writes them as the key=value script a painter module
 * receives. MakeScript starts from the painter's canvas and built-in defaults, lets one source
 * override them (a batch job's settings file or Main.ini), then formats the values for the
 * module's generation. Focus points are added last, as they depend on the picture identifier.
 */
#include "launcher/core/painting_script.h"

#include <cstdio>

#include "launcher/core/painter_skills.h"
#include "platform/program_folder.h"
#include "support/cut_copy.h"
#include "support/debug_message.h"
#include "support/settings/ini_file.h"

namespace canvora::launcher {

namespace {

constexpr int kDefaultSlider = 50;

// The values a script carries, with their defaults.
struct ScriptValues {
    int material = 0;
    int outSize = 1;
    int sliders[6] = {kDefaultSlider, kDefaultSlider, kDefaultSlider, kDefaultSlider, kDefaultSlider, kDefaultSlider};
    int focusCount = 0;
    int storedId = 0;
    std::string focusText;
};

// Scale, Base, Touch, Color, Deform, Focus: the order of the script.
constexpr const char* kSliderKeys[6] = {"Scale", "Base", "Touch", "Color", "Deform", "Focus"};

void ReadSliders(const support::IniFile& file, const std::string& section, ScriptValues& values) {
    for (int i = 0; i < 6; ++i) values.sliders[i] = file.GetInt(section, kSliderKeys[i], kDefaultSlider);
}

// A batch job's settings file: [Setting], sliders only when Param100 says they were stored.
void ReadSettingsFile(const std::string& path, ScriptValues& values) {
    const support::IniFile file(path);
    constexpr char kSection[] = "Setting";
    values.storedId = file.GetInt(kSection, "ImageID", 0);
    // The value already held, the painter's canvas, is the fallback, so a file without Material
    // keeps it.
    values.material = file.GetInt(kSection, "Material", values.material);
    values.outSize = file.GetInt(kSection, "OutSize", 1);
    values.focusCount = file.GetInt(kSection, "NumFocus", 0);
    values.focusText = support::CutText(file.GetString(kSection, "FocusLoop"), kMaxFocusText);
    // When Param100 is 0 or missing, all six sliders stay at 50.
    if (file.GetInt(kSection, "Param100", 0) != 0) ReadSliders(file, kSection, values);
}

void ReadMainIni(const std::string& path, const std::string& painterName, ScriptValues& values) {
    const support::IniFile file(path);
    constexpr char kFocus[] = "FOCUSSPOT";
    // Focus points sit in one section shared by all painters, hence the stored Id that ties them
    // to a picture; material, size and sliders come from the painter's own section.
    values.focusCount = file.GetInt(kFocus, "Number", 0);
    values.storedId = file.GetInt(kFocus, "Id", 0);
    values.focusText = support::CutText(file.GetString(kFocus, "Script"), kMaxFocusText);
    values.material = file.GetInt(painterName, "Canvas", values.material);
    values.outSize = file.GetInt(painterName, "OutSize", 1);
    ReadSliders(file, painterName, values);
}

}  // namespace

std::string SettingsName(const std::string& path) {
    std::string name = platform::FileNameOf(path);
    // Only the last extension goes: soft.v2.ini gives soft.v2, and a name without a dot is kept
    // whole.
    if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos) name.resize(dot);
    return name;
}

PaintingScript MakeScript(int painter, const support::PainterRegistry& registry, const std::string& mainDllPath,
                          const std::string& mainIniPath, const BatchPainting* batch, int imageId) {
    PaintingScript out;
    if (painter == kHostRoute) {
        out.modulePath = mainDllPath;
        return out;
    }
    const support::Painter& p = registry[painter];
    ScriptValues values;
    values.material = p.canvas;
    // A batch job never reads Main.ini here: without a settings file it paints with the painter's
    // canvas, OutSize 1 and sliders at 50.
    if (batch) {
        if (!batch->adjustPath.empty()) {
            out.settingsName = SettingsName(batch->adjustPath);
            ReadSettingsFile(batch->adjustPath, values);
        }
    } else {
        ReadMainIni(mainIniPath, p.name, values);
    }

    const int skill = EffectiveSkill(p.skill, p.presence);
    // The base path lacks only the generation digit, so skill 2 turns a path ending in .ka into
    // .ka2.
    out.modulePath = p.moduleBasePath + std::to_string(skill);
    const int* s = values.sliders;
    char text[512];
    // Both forms take eight integers and differ only in the third key, fed by s[0] or outSize.
    // Eight values of up to 11 characters plus about 60 of keys fit easily in 512.
    std::snprintf(text, sizeof text,
                  skill >= 2 ? "ImageID=%d,Material=%d,Scale=%d,Base=%d,Touch=%d,Color=%d,Deform=%d,Focus=%d"
                             : "ImageID=%d,Material=%d,OutSize=%d,Base=%d,Touch=%d,Color=%d,Deform=%d,Focus=%d",
                  imageId, values.material, skill >= 2 ? s[0] : values.outSize, s[1], s[2], s[3], s[4], s[5]);
    out.script = text;

    // Outside a batch, points stored under Id 41 are left out when imageId is 42; a batch skips
    // this comparison because its points come from the job's own file.
    if (values.focusCount > 0 && (values.storedId == imageId || batch)) {
        if (values.focusText.find('"') != std::string::npos)
            support::DebugMessage("The focus points of %s hold a double quote; the painting goes without them.",
                                  p.name.c_str());
        else
            out.script += ",FocusLoop=\"" + values.focusText + "\"";
    }
    return out;
}

}  // namespace canvora::launcher
