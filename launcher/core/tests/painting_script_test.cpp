// The script a painting hands its module: where its values come from
// (Main.ini, a batch job's settings file, the defaults), its two forms, and
// when the focus points go with it.
#include <gtest/gtest.h>

#include <string>

#include "launcher/core/painter_skills.h"
#include "launcher/core/painting_script.h"
#include "platform/message_recorder.h"
#include "platform/testing/temp_folder.h"
#include "support/debug_message.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher {
namespace {

using support::testing::WriteFileText;

// Compares the script MakeScript builds, character for character, with the text expected for each
// source of values. Each row of kCases supplies a Main.ini and perhaps a batch settings file; the
// first test writes them to a fresh folder, takes a one-painter registry from Kelvo and checks the
// script, module path and settings name that come back. The remaining tests cover the host route,
// a skill whose module is absent, and settings names. The values in this text all differ, so a
// slider read from the wrong key would show.
constexpr char kPainterIni[] =
    "[Kelvo]\nCanvas=5\nOutSize=4\nScale=60\nBase=10\nTouch=20\nColor=30\nDeform=40\nFocus=70\n";

struct ScriptCase {
    const char* what;
    int skill;
    const char* mainIni;       // Main.ini's text
    const char* settingsFile;  // the batch job's settings file, or null
    // Kept apart from settingsFile, because a batch job without a file takes the defaults, while a
    // painting outside a batch reads Main.ini.
    bool batch;
    int imageId;
    const char* script;
    const char* settingsName = "";
};

// Canvas in Main.ini appears as Material in the script, and the third entry depends on the skill:
// Scale for 2, OutSize for 1. In the batch rows the file's own ImageID is passed over, so 77 stays
// although the file says 5, and Material falls back to the painter's 3, not to Main.ini's 5.
const ScriptCase kCases[] = {
    {"skill 2 from Main.ini", 2, kPainterIni, nullptr, false, 77,
     "ImageID=77,Material=5,Scale=60,Base=10,Touch=20,Color=30,Deform=40,Focus=70"},
    {"skill 1 takes OutSize, and has no analysis copy", 1, kPainterIni, nullptr, false, 0,
     "ImageID=0,Material=5,OutSize=4,Base=10,Touch=20,Color=30,Deform=40,Focus=70"},
    {"an empty Main.ini gives the painter's canvas and sliders at 50", 2, "", nullptr, false, 77,
     "ImageID=77,Material=3,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"},
    {"focus points of this picture", 2, "[FOCUSSPOT]\nNumber=2\nId=77\nScript=1,2,3\n", nullptr, false, 77,
     "ImageID=77,Material=3,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50,FocusLoop=\"1,2,3\""},
    {"focus points of another picture", 2, "[FOCUSSPOT]\nNumber=2\nId=12\nScript=1,2,3\n", nullptr, false, 77,
     "ImageID=77,Material=3,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"},
    {"no focus points counted", 2, "[FOCUSSPOT]\nNumber=0\nId=77\nScript=1,2,3\n", nullptr, false, 77,
     "ImageID=77,Material=3,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"},
    {"skill 1 (identifier 0) takes points stored with identifier 0", 1,
     "[FOCUSSPOT]\nNumber=1\nId=0\nScript=9\n", nullptr, false, 0,
     "ImageID=0,Material=3,OutSize=1,Base=50,Touch=50,Color=50,Deform=50,Focus=50,FocusLoop=\"9\""},
    {"without base (identifier 0) only points stored with 0 apply", 2, "[FOCUSSPOT]\nNumber=1\nId=77\nScript=9\n",
     nullptr, false, 0, "ImageID=0,Material=3,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"},
    {"a quote in the focus text leaves the points out", 2, "[FOCUSSPOT]\nNumber=1\nId=77\nScript=9\",Scale=99\n",
     nullptr, false, 77, "ImageID=77,Material=3,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"},
    {"a batch file without Param100 keeps the sliders at 50, points whatever their identifier", 2, kPainterIni,
     "[Setting]\nImageID=5\nMaterial=7\nOutSize=2\nNumFocus=3\nFocusLoop=4,5\nScale=90\nBase=90\n", true, 77,
     "ImageID=77,Material=7,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50,FocusLoop=\"4,5\"", "night"},
    {"a batch file with Param100 0", 2, kPainterIni, "[Setting]\nParam100=0\nScale=90\n", true, 77,
     "ImageID=77,Material=3,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50", "night"},
    {"a batch file with Param100 1 sets the sliders", 1, kPainterIni,
     "[Setting]\nParam100=1\nOutSize=2\nScale=90\nBase=11\nTouch=12\nColor=13\nDeform=14\nFocus=15\n", true, 0,
     "ImageID=0,Material=3,OutSize=2,Base=11,Touch=12,Color=13,Deform=14,Focus=15", "night"},
    {"a batch job without a settings file takes the defaults, not Main.ini", 2, kPainterIni, nullptr, true, 77,
     "ImageID=77,Material=3,Scale=50,Base=50,Touch=50,Color=50,Deform=50,Focus=50"},
};

// Builds the registry without touching the disk: the first callback claims that each module file
// exists, and the second answers with the skill the case wants.
support::PainterRegistry Kelvo(int skill) {
    support::PainterDescription d;
    d.id = 7;
    d.name = "Kelvo";
    d.sample = "KelvoSample.jpg";
    // Differs from the Canvas of 5 in kPainterIni, so the Material in a script tells which source
    // it came from.
    d.canvas = 3;
    support::PainterRegistry registry;
    registry.Build("/prog", {{"Kelvo.kai", d}});
    registry.ReadModules([](const std::string&) { return true; }, [=](const std::string&) { return skill; });
    return registry;
}

TEST(PaintingScript, ValuesFormsAndFocusPoints) {
    platform::MessageRecorder boxes;
    // The recorder is already in place, so the box that the row with a quote in its focus text
    // raises is caught and can be counted after the loop.
    support::SetDebugMessages(true);
    for (const ScriptCase& c : kCases) {
        // A new folder for each case keeps one case's Main.ini or settings file from reaching the
        // next.
        platform::testing::TempFolder folder;
        WriteFileText(folder / "Main.ini", c.mainIni);
        BatchPainting batch;
        if (c.settingsFile) {
            // The name without folder and extension, night, is what the batch rows expect as
            // settingsName. Without a file the path stays empty, and so does the name.
            batch.adjustPath = folder / "night.kao";
            WriteFileText(batch.adjustPath, c.settingsFile);
        }
        const PaintingScript out =
            MakeScript(0, Kelvo(c.skill), "/prog/Main.dll", folder / "Main.ini", c.batch ? &batch : nullptr, c.imageId);
        EXPECT_EQ(out.script, c.script) << c.what;
        EXPECT_EQ(out.modulePath, "/prog/Kelvo.ka" + std::to_string(c.skill)) << c.what;
        EXPECT_EQ(out.settingsName, c.settingsName) << c.what;
    }
    // The quote was reported once, in the "Debug" box.
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_NE(boxes.Messages()[0].text.find("double quote"), std::string::npos);
}

TEST(PaintingScript, TheHostRouteGetsOnlyTheHostsPath) {
    // The host reads its own settings, so script and settings name stay empty, and neither the
    // identifier 77 nor the ini path leaves a trace in the result.
    EXPECT_EQ(MakeScript(kHostRoute, Kelvo(2), "/prog/Main.dll", "/nowhere/Main.ini", nullptr, 77),
              (PaintingScript{"/prog/Main.dll", "", ""}));
}

TEST(PaintingScript, ASkillWithoutItsModulePaintsWithTheOneThatIsThere) {
    support::PainterRegistry registry = Kelvo(2);
    // Only the .ka1 is reported as present while the skill still asks for 2, so the registry has
    // to settle on the module that exists.
    registry.ReadModules([](const std::string& path) { return path.ends_with("1"); },
                         [](const std::string&) { return 2; });
    const PaintingScript out = MakeScript(0, registry, "", "/nowhere/Main.ini", nullptr, 0);
    EXPECT_EQ(out.modulePath, "/prog/Kelvo.ka1");
    // The form of the script must follow the module really used: OutSize belongs to skill 1, where
    // skill 2 would have Scale.
    EXPECT_TRUE(out.script.find("OutSize=") != std::string::npos) << out.script;
}

TEST(PaintingScript, SettingsNamesLoseTheirFolderAndLastExtension) {
    // Only the last extension goes, so the inner dot survives. In the last line below, the dot
    // belongs to the folder and must not cut the name short.
    EXPECT_EQ(SettingsName("/a/b/night.sky.kao"), "night.sky");
    EXPECT_EQ(SettingsName("night"), "night");
    EXPECT_EQ(SettingsName("/a.b/night"), "night");
}

}  // namespace
}  // namespace canvora::launcher
