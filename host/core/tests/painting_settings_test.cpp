// Main.ini and the settings files (*.kao): what a context reads, clamps and
// writes back, and which focus points travel with which picture.
#include <gtest/gtest.h>

#include <string>

#include "base/base_api.h"
#include "host/core/main_app.h"
#include "host/core/painting_settings.h"
#include "platform/loaded_module.h"
#include "platform/program_folder.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::host {
namespace {

using support::testing::ReadFileText;
using support::testing::TempFolder;
using support::testing::WriteFileText;

// A context's catalogue and lists without a context: 16 painters (the
// first named P0 with CANVAS 5), 20 materials, 13 output sizes, and the
// real Base.dl for the focus texts.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() : base(platform::JoinPath(CANVORA_PROGRAM_DIR, "Base.dl")) {
        std::vector<std::pair<std::string, support::PainterDescription>> files;
        for (int i = 0; i < 16; ++i) {
            support::PainterDescription d;
            d.id = i + 1;
            d.name = "P" + std::to_string(i);
            d.canvas = i == 0 ? 5 : i == 1 ? 40 : 0;
            files.push_back({"p" + std::to_string(100 + i) + ".kai", d});
        }
        app.painters.Build(folder.Path(), files);
        app.materialNames.assign(20, "material");
        app.outputSizeNames.assign(13, "size");
        app.imageWidth = 640;
        app.imageHeight = 480;
        app.analysisWidth = 400;
        app.analysisHeight = 300;
        app.imageId = 4242;
        EXPECT_TRUE(BindHostBaseFunctions(base, app.base)) << base.Error();
    }

    // A FocusLoop text of two points measured on the analysis copy.
    std::string TwoPoints() {
        FocusSpot spots[2] = {};
        spots[0] = {10, 20, 110, 20, 60, 20, 100, 50, 0.0, 0.5, 1.0, 0.0};
        spots[1] = {200, 100, 200, 250, 200, 175, 150, 30, 1.57, 0.2, 0.0, 1.0};
        char text[256];
        app.base.EncodeUserFocus(2, app.analysisWidth, app.analysisHeight, spots, text, sizeof text);
        return text;
    }

    TempFolder folder;
    std::string ini = folder / "Main.ini";
    platform::LoadedModule base;
    CMainApp app{"/nonexistent", nullptr};
};

TEST_F(SettingsTest, IndicesAreClampedAndThePainterSectionWins) {
    struct Case {
        const char* file;
        int painter, outputSize, material;
    } cases[] = {
        {"[AGENT]\nNo=40\n", 15, 1, 0},
        {"[AGENT]\nNo=-3\n", 0, 1, 5},  // P0's Canvas comes from its description
        {"[AGENT]\nNo=1\n", 1, 1, 19},  // P1's CANVAS 40 is kept inside the table
        {"[CANVAS]\nSize=5\n[P0]\nOutSize=3\n", 0, 3, 5},
        {"[CANVAS]\nSize=5\n", 0, 1, 5},  // without OutSize the painter gets 1, not Size
        {"[P0]\nOutSize=99\nCanvas=-4\n", 0, 12, 0},
    };
    for (const Case& c : cases) {
        WriteFileText(ini, c.file);
        app.LoadMainIni(ini);
        EXPECT_EQ(app.currentPainter, c.painter) << c.file;
        EXPECT_EQ(app.outputSize, c.outputSize) << c.file;
        EXPECT_EQ(app.material, c.material) << c.file;
    }
}

TEST_F(SettingsTest, NoPainterGivesIndexZeroNeverMinusOne) {
    app.painters = support::PainterRegistry();
    app.outputSizeNames.clear();
    WriteFileText(ini, "[AGENT]\nNo=7\n[CANVAS]\nSize=4\n");
    app.LoadMainIni(ini);
    EXPECT_EQ(app.currentPainter, 0);
    EXPECT_EQ(app.outputSize, 0);
    app.SaveMainIni(ini);
    EXPECT_EQ(support::IniFile(ini).GetInt("AGENT", "No", -5), 0);
}

// The current painter's section is read twice (catalogue, then its
// settings): a skill there with no module kind must not come back raw.
TEST_F(SettingsTest, TheCurrentPaintersSkillIsHeldToOneOrTwo) {
    for (const char* skill : {"7", "0", "-1"}) {
        WriteFileText(ini, std::string("[AGENT]\nNo=2\n[P2]\nSkill=") + skill + "\n");
        app.LoadMainIni(ini);
        EXPECT_EQ(app.painters[2].skill, 2) << skill;
    }
}

TEST_F(SettingsTest, MainIniRoundTripsAndKeepsWhatItOnlyPassesThrough) {
    WriteFileText(ini, "[SYSTEM]\nMaxPixels=1234\n[P3]\nSkill=1\n[Other]\nKept=yes\n");
    app.LoadMainIni(ini);
    EXPECT_EQ(app.maxPixels, 1234);
    EXPECT_EQ(app.painters[3].skill, 1);
    app.currentPainter = 3;
    app.levels = {11, 22, 33, 44, 55, 66};
    app.material = 7;
    app.outputSize = 4;
    app.detailMode = 1;
    app.imageFolder = "/pictures/here";
    app.focusText = TwoPoints();
    app.focusCount = 2;
    app.SaveMainIni(ini);

    CMainApp again{"/nonexistent", nullptr};
    again.painters = app.painters;
    again.materialNames = app.materialNames;
    again.outputSizeNames = app.outputSizeNames;
    again.LoadMainIni(ini);
    EXPECT_EQ(again.maxPixels, 1234);
    EXPECT_EQ(again.currentPainter, 3);
    EXPECT_EQ(again.levels, app.levels);
    EXPECT_EQ(again.material, 7);
    EXPECT_EQ(again.outputSize, 4);
    EXPECT_EQ(again.detailMode, 1);
    EXPECT_EQ(again.focusCount, 2);
    // An INI value keeps no trailing blank, which the encoder ends its text with.
    EXPECT_EQ(again.focusText, app.focusText.substr(0, app.focusText.find_last_not_of(' ') + 1));
    EXPECT_EQ(again.storedFocusId, 4242);
    EXPECT_EQ(again.storedFocusWidth, 640);
    EXPECT_EQ(again.storedFocusHeight, 480);
    const support::IniFile file(ini);
    EXPECT_EQ(file.GetString("FILE", "Path"), "/pictures/here");
    EXPECT_EQ(file.GetString("Other", "Kept"), "yes");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(file.GetInt(app.painters[i].name, "Skill", 0), i == 3 ? 1 : 2);
}

TEST_F(SettingsTest, HostileFocusNumbersAndTextsStayInTheirRoom) {
    WriteFileText(ini, "[FOCUSSPOT]\nNumber=1000\nScript=" + std::string(400, 'x') + "\n");
    app.LoadMainIni(ini);
    EXPECT_EQ(app.focusCount, 8) << "eight points at most";
    EXPECT_EQ(app.focusText.size(), 255u);
    WriteFileText(ini, "[FOCUSSPOT]\nNumber=-6\nScript=Focus Loop: 1\n");
    app.LoadMainIni(ini);
    EXPECT_EQ(app.focusCount, 0);
    EXPECT_EQ(app.focusText, "");

    const std::string kao = folder / "hostile.kao";
    WriteFileText(kao, "[Setting]\nParam100=1\nNumFocus=1000\nImageID=4242\nSizeX=640\nSizeY=480\nFocusLoop=" +
                           TwoPoints() + std::string(400, '7') + "\n");
    app.LoadOrderFile(kao);
    EXPECT_EQ(app.focusCount, 2) << "the count is the text's, read to its 255 characters";
    EXPECT_EQ(app.focusText.size(), 255u);
}

TEST_F(SettingsTest, SettingsFilesLevelsAndTheirFocusPoints) {
    EXPECT_EQ(LegacyLevelToValue(-5), 0);
    EXPECT_EQ(LegacyLevelToValue(0), 50);
    EXPECT_EQ(LegacyLevelToValue(3), 80);
    EXPECT_EQ(LegacyLevelToValue(5), 100);
    EXPECT_EQ(LegacyLevelToValue(7), 50);
    EXPECT_EQ(LegacyLevelToValue(-6), 50);

    const std::string points = TwoPoints();
    const std::string kao = folder / "a.kao";
    // A legacy file: levels converted, output size and mode untouched, and
    // its focus points taken for any picture.
    app.outputSize = 2;
    app.detailMode = 1;
    WriteFileText(kao, "[Setting]\nScale=3\nBase=7\nTouch=-5\nFocusLoop=" + points + "\nOutSize=9\n");
    app.LoadOrderFile(kao);
    EXPECT_EQ(app.levels, (Levels{80, 50, 0, 50, 50, 50}));
    EXPECT_EQ(app.outputSize, 2);
    EXPECT_EQ(app.detailMode, 1);
    EXPECT_EQ(app.focusCount, 2);

    // A current file with the points of another picture: levels, no points.
    for (const char* other : {"ImageID=4243\nSizeX=640\nSizeY=480\n", "ImageID=4242\nSizeX=641\nSizeY=480\n",
                              "ImageID=4242\nSizeX=640\nSizeY=479\n"}) {
        WriteFileText(kao, std::string("[Setting]\nParam100=1\nScale=61\nNumFocus=2\n") + other + "FocusLoop=" + points +
                               "\nOutSize=5\nDetailMode=0\n");
        app.focusCount = 2;
        app.LoadOrderFile(kao);
        EXPECT_EQ(app.levels[kScale], 61);
        EXPECT_EQ(app.levels[kBase], 50);
        EXPECT_EQ(app.outputSize, 5);
        EXPECT_EQ(app.detailMode, 0);
        EXPECT_EQ(app.focusCount, 0) << other;
        EXPECT_EQ(app.focusText, "");
    }

    // Saved and loaded again for the same picture: everything comes back.
    app.focusText = points;
    app.focusCount = 2;
    app.levels = {1, 2, 3, 4, 5, 6};
    app.material = 9;
    app.SaveOrderFile(kao);
    app.focusCount = 0;
    app.levels = {};
    app.LoadOrderFile(kao);
    EXPECT_EQ(app.levels, (Levels{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(app.focusCount, 2);
    EXPECT_EQ(support::IniFile(kao).GetInt("Setting", "Material", -1), 9);
}

TEST_F(SettingsTest, ASettingsFileSavedWithoutPointsHoldsNoPointKeys) {
    const std::string kao = folder / "b.kao";
    app.focusText = TwoPoints();
    app.focusCount = 2;
    app.SaveOrderFile(kao);
    EXPECT_NE(ReadFileText(kao).find("NumFocus"), std::string::npos);
    // Saved again over the same file without points: the old keys go too.
    app.focusCount = 0;
    app.SaveOrderFile(kao);
    const std::string text = ReadFileText(kao);
    for (const char* key : {"ImageID", "SizeX", "SizeY", "NumFocus", "FocusLoop"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    EXPECT_EQ(text.rfind("[Setting]\r\nParam100=1\r\nScale=", 0), 0u) << "in the order of the table";
}

}  // namespace
}  // namespace canvora::host
