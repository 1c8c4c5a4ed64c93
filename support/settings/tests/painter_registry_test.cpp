// The painter catalogue's order, refusals and module bits, and the catalogue
// read from a folder's .kai files and Main.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/message_recorder.h"
#include "support/debug_message.h"
#include "support/settings/painter_registry.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::support {
namespace {

using testing::TempFolder;
using testing::WriteFileText;
using Files = std::vector<std::pair<std::string, PainterDescription>>;

// The sample is built from the name, so a name with a path in it spoils both; a test that wants
// only the sample refused must overwrite it afterwards.
PainterDescription Described(int id, const std::string& name) {
    PainterDescription d;
    d.id = id;
    d.name = name;
    d.caption = name + " caption";
    d.sample = name + ".jpg";
    return d;
}

// Reads through the index operator, so the result shows the order of the catalogue itself and not
// that of the files handed in.
std::vector<std::string> Names(const PainterRegistry& r) {
    std::vector<std::string> names;
    for (int i = 0; i < r.Count(); ++i) names.push_back(r[i].name);
    return names;
}

TEST(PainterRegistry, SortsByIdAndKeepsTheFirstFileOfAnId) {
    canvora::support::SetDebugMessages(true);
    canvora::platform::MessageRecorder recorder;
    PainterRegistry r;
    // Listed in any order: the files are taken by name, so a.kai, b.kai, c.kai;
    // c.kai repeats b.kai's ID and would share its batch bit.
    r.Build("/prog", Files{{"c.kai", Described(3, "C")}, {"a.kai", Described(5, "A")}, {"b.kai", Described(3, "B")}});
    // By file name, a.kai takes ID 5 and b.kai takes ID 3, then c.kai is skipped for its second 3.
    // Sorting by ID then puts B before A.
    EXPECT_EQ(Names(r), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(r.Ids(), (std::vector<int>{3, 5}));
    EXPECT_EQ(recorder.Messages().size(), 1u) << "one debug line for the skipped file";

    // Missing IDs (99) after every lower one, in file order; IDs of 100 and
    // more are placed too, after all others.
    PainterDescription unnumbered = Described(0, "N1");
    // Unlike a repeated real ID, this one may be shared: both unnumbered files stay in the
    // catalogue.
    unnumbered.id = kUnnumberedPainterId;
    PainterDescription unnumbered2 = unnumbered;
    unnumbered2.name = "N2";
    // A second Build on the same registry replaces its contents, so A and B are gone from the
    // names below. N1 precedes N2 because n1.kai sorts before n2.kai, although it is listed later.
    r.Build("/prog", Files{{"z.kai", Described(150, "Big")},
                           {"n2.kai", unnumbered2},
                           {"m.kai", Described(98, "M")},
                           {"n1.kai", unnumbered},
                           {"k.kai", Described(100, "Hundred")}});
    EXPECT_EQ(Names(r), (std::vector<std::string>{"M", "N1", "N2", "Hundred", "Big"}));
    // The base path stops before the digit of the skill; ReadModules looks for it with 1 and with
    // 2 appended.
    EXPECT_EQ(r[0].moduleBasePath, "/prog/M.ka");
    EXPECT_EQ(r[0].samplePath, "/prog/M.jpg");
}

TEST(PainterRegistry, HoldsThirtyTwoPaintersAndNeverAnIndexOfMinusOne) {
    Files files;
    // IDs fall as file names rise: p00 has 40, p31 has 9 and p32 has 8. The limit must therefore
    // apply in file name order, before sorting by ID; otherwise p32 would come first and p00 would
    // be the one left out.
    for (int i = 0; i < 33; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "p%02d", i);
        files.push_back({std::string(name) + ".kai", Described(40 - i, name)});
    }
    PainterRegistry r;
    r.Build("/prog", files);
    ASSERT_EQ(r.Count(), kMaxPainters);
    EXPECT_EQ(r[0].name, "p31") << "p32.kai, last by name, is not read";
    EXPECT_EQ(r.ClampIndex(40), 31);
    EXPECT_EQ(r.ClampIndex(-3), 0);

    PainterRegistry empty;
    empty.Build("/prog", {});
    EXPECT_EQ(empty.Count(), 0);
    // With no painters the last index would be -1, and the clamp gives 0 instead. No painter
    // stands behind that 0, so Count() has to be checked before it is used.
    EXPECT_EQ(empty.ClampIndex(0), 0);
    EXPECT_EQ(empty.ClampIndex(-1), 0);
    EXPECT_EQ(empty.ClampIndex(5), 0);
}

TEST(PainterRegistry, RefusesNamesThatLeaveTheProgramFolder) {
    SetDebugMessages(true);
    canvora::platform::MessageRecorder recorder;
    // A separator of either kind, an empty name or two dots in a row is enough for refusal, even
    // in x..y, which has no separator. Single dots pass, as Simmo.Sample.jpg shows below.
    const char* bad[] = {"../x", "a/b", "a\\b", "/etc/passwd", "..", "", "x..y"};
    Files files{{"good.kai", Described(1, "Good")}};
    int i = 0;
    // Each bad text is tried as a name and then as a sample, giving files n0, s1, n2, s3 and so
    // on. The first of either kind to be accepted would take ID 2 or 3 and show up in Names(r).
    for (const char* name : bad) {
        files.push_back({"n" + std::to_string(i++) + ".kai", Described(2, name)});
        PainterDescription sample = Described(3, "Fine" + std::to_string(i));
        // The name is a plain one here, so only the sample can cause the refusal.
        sample.sample = name;
        files.push_back({"s" + std::to_string(i++) + ".kai", sample});
    }
    PainterRegistry r;
    r.Build("/prog", files);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"Good"}));
    EXPECT_EQ(recorder.Messages().size(), 2 * std::size(bad)) << "one debug line per refused file";
    for (const char* name : bad) EXPECT_FALSE(IsPlainFileName(name)) << name;
    EXPECT_TRUE(IsPlainFileName("Simmo"));
    EXPECT_TRUE(IsPlainFileName("Simmo.Sample.jpg"));
}

TEST(PainterRegistry, CutsLongTextsOnACharacter) {
    PainterDescription d = Described(1, "Long");
    // Two bytes, then three-byte characters: the rooms 259 and 1023 fall inside one.
    d.caption = d.description = "ab";
    // The description comes to 2 + 400 * 3 = 1202 bytes, beyond its room of 1023.
    for (int i = 0; i < 400; ++i) d.description += "\xE2\x82\xAC";
    d.caption = d.description.substr(0, 400);
    PainterRegistry r;
    r.Build("/prog", Files{{"a.kai", d}});
    ASSERT_EQ(r.Count(), 1);
    // 259 = 2 + 85 * 3 + 2, so two bytes of the 86th character would fit; the cut goes back to
    // 257.
    EXPECT_EQ(r[0].caption.size(), 259u - 2) << "the split character is dropped whole";
    EXPECT_EQ(r[0].caption, d.caption.substr(0, 259 - 2));
    // 1023 = 2 + 340 * 3 + 1, so here a single stray byte is dropped.
    EXPECT_EQ(r[0].description.size(), 1022u);
}

TEST(PainterRegistry, ModuleBitsAndSkills) {
    PainterRegistry r;
    r.Build("/prog", Files{{"a.kai", Described(1, "Both")}, {"b.kai", Described(2, "OldOnly")},
                           {"c.kai", Described(3, "None")}});
    const std::set<std::string> modules = {"/prog/Both.ka1", "/prog/Both.ka2", "/prog/OldOnly.ka1"};
    // Both lookups are passed in, which keeps the test off the disk: the first is asked for full
    // module paths, the second for a stored skill by painter name.
    r.ReadModules([&](const std::string& path) { return modules.count(path) > 0; },
                  [](const std::string& name) { return name == "OldOnly" ? 1 : kDefaultSkill; });
    EXPECT_EQ(r[0].presence, kSkill1Module | kSkill2Module);
    EXPECT_EQ(r[1].presence, kSkill1Module) << "the .ka2 is missing, the .ka1 present";
    EXPECT_EQ(r[2].presence, 0);
    EXPECT_EQ(r[1].skill, 1);
    EXPECT_EQ(r[0].skill, 2);
    // A painter without modules keeps its place in the catalogue; only its presence bits are
    // empty.
    EXPECT_EQ(r.Ids(), (std::vector<int>{1, 2, 3}));
}

TEST(PainterRegistry, HoldsASkillToTheModulesThereAre) {
    PainterRegistry r;
    r.Build("/prog", Files{{"a.kai", Described(1, "Both")}, {"b.kai", Described(2, "OldOnly")},
                           {"c.kai", Described(3, "NewOnly")}, {"d.kai", Described(4, "None")}});
    const std::set<std::string> modules = {"/prog/Both.ka1", "/prog/Both.ka2", "/prog/OldOnly.ka1",
                                           "/prog/NewOnly.ka2"};
    const auto present = [&](const std::string& path) { return modules.count(path) > 0; };
    // The stored skill is read afresh on each pass, so one registry serves all values. One out of
    // range counts as 2, then gives way to 1 if only the .ka1 exists; with no module at all it
    // stays 2. The lowest int is written as a subtraction because 2147483648 does not fit an int.
    for (int stored : {-7, 0, 3, 2147483647, -2147483647 - 1}) {
        r.ReadModules(present, [&](const std::string&) { return stored; });
        EXPECT_EQ(r[0].skill, 2) << stored;
        EXPECT_EQ(r[1].skill, 1) << stored << ": only the skill-1 module is there";
        EXPECT_EQ(r[2].skill, 2) << stored;
        EXPECT_EQ(r[3].skill, 2) << stored;
    }
    r.ReadModules(present, [](const std::string&) { return 1; });
    EXPECT_EQ(r[0].skill, 1) << "a skill the program has is kept";
}

TEST(PainterFiles, ScanReadsTheFolderAndMainIni) {
    TempFolder program;
    WriteFileText(program / "b.kai", "[AGENT]\nID=3\nNAME=Beta\nCAPTION=Second\nSAMPLE=b.jpg\nYEAR=1900\n");
    // The extension is matched whatever its case, so Alpha is expected in the catalogue.
    WriteFileText(program / "a.KAI", "[AGENT]\nID=5\nNAME=Alpha\n");
    WriteFileText(program / "c.kai", "[AGENT]\nID=4\nNAME=Gamma\nTYPE=Oil Real\nCANVAS=6\n");
    // With the lowest ID of the .kai files, this one would come first if its name were accepted.
    WriteFileText(program / "evil.kai", "[AGENT]\nID=1\nNAME=../../bin/sh\n");
    WriteFileText(program / "notes.txt", "[AGENT]\nID=0\nNAME=Notes\n");
    // A folder is passed over even with the right extension, and without a debug message.
    std::filesystem::create_directory(program / "folder.kai");
    // Empty files will do, since a module's presence is all that is recorded.
    WriteFileText(program / "Beta.ka2", "");
    WriteFileText(program / "Gamma.ka1", "");
    WriteFileText(program / "Main.ini", "[Gamma]\nSkill=1\n");
    SetDebugMessages(true);
    canvora::platform::MessageRecorder recorder;

    const PainterRegistry r = ScanPainters(program.Path(), program / "Main.ini");
    ASSERT_EQ(r.Count(), 3);
    EXPECT_EQ(r[0].name, "Beta");
    EXPECT_EQ(r[1].name, "Gamma");
    EXPECT_EQ(r[2].name, "Alpha");
    EXPECT_EQ(r[0].caption, "Second");
    EXPECT_EQ(r[0].year, 1900);
    EXPECT_EQ(r[0].samplePath, program / "b.jpg");
    EXPECT_EQ(r[0].moduleBasePath, program / "Beta.ka");
    EXPECT_EQ(r[2].caption, "?") << "missing keys take their defaults";
    // The default sample passes the plain name check, so a file without a SAMPLE key is not
    // refused.
    EXPECT_EQ(r[2].samplePath, program / "?");
    EXPECT_EQ(r[1].type, "Oil Real");
    EXPECT_EQ(r[1].canvas, 6);
    EXPECT_EQ(r[0].presence, kSkill2Module);
    EXPECT_EQ(r[1].presence, kSkill1Module);
    EXPECT_EQ(r[2].presence, 0);
    EXPECT_EQ(r[0].skill, 2);
    EXPECT_EQ(r[1].skill, 1);
    EXPECT_EQ(recorder.Messages().size(), 1u) << "the refused file";

    // A folder that does not exist gives an empty catalogue, not an exception.
    const PainterRegistry none = ScanPainters(program / "missing", program / "Main.ini");
    EXPECT_EQ(none.Count(), 0);
}

}  // namespace
}  // namespace canvora::support
