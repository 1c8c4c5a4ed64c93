// The Profile dialog's decisions: the skill menu on a portrait, Cancel and
// Paint, and the generation a Skill stands for.
#include <gtest/gtest.h>

#include "launcher/core/painter_skills.h"
#include "launcher/core/profile_choice.h"
#include "platform/testing/temp_folder.h"
#include "support/settings/ini_file.h"
#include "support/settings/testing/temp_home.h"

namespace canvora::launcher {
namespace {

// Painters A (both generations), B (only .ka1), C (only .ka2), each at skill.
support::PainterRegistry ThreePainters(int skill) {
    // The registry is built from pairs of description file name and description, in the order A,
    // B, C, which is why the tests can address the painters as 0, 1 and 2.
    std::vector<std::pair<std::string, support::PainterDescription>> files;
    for (const char* name : {"A", "B", "C"}) {
        support::PainterDescription d;
        d.id = name[0];
        d.name = name;
        d.sample = std::string(name) + ".jpg";
        files.push_back({std::string(name) + ".kai", d});
    }
    support::PainterRegistry registry;
    registry.Build("/prog", files);
    // No module file is needed on disk. The first callback answers which module paths exist, and
    // the second gives the same skill for whatever path it is asked about.
    registry.ReadModules(
        [](const std::string& path) {
            return path == "/prog/A.ka1" || path == "/prog/A.ka2" || path == "/prog/B.ka1" || path == "/prog/C.ka2";
        },
        [=](const std::string&) { return skill; });
    return registry;
}

// Two rules apply in turn. The skill is first held to 1 or 2, so 7 becomes 2 and -3 becomes 1;
// then, if just one generation is installed, that one wins, so -3 with only the second module
// gives 2. With no module at all (presence 0) there is nothing to move to and the skill stays as
// asked.
TEST(PainterSkills, ASkillIsHeldToAnInstalledGeneration) {
    constexpr int both = support::kSkill1Module | support::kSkill2Module;
    struct Case {
        int skill, presence, effective;
    };
    for (const Case& c : {Case{2, both, 2}, Case{1, both, 1}, Case{2, support::kSkill1Module, 1}, Case{1, support::kSkill2Module, 2},
                          Case{7, both, 2}, Case{7, support::kSkill1Module, 1}, Case{0, both, 1}, Case{-3, support::kSkill2Module, 2},
                          Case{2, 0, 2}, Case{1, 0, 1}})
        EXPECT_EQ(EffectiveSkill(c.skill, c.presence), c.effective) << c.skill << " with modules " << c.presence;
}

TEST(PainterSkills, ReadHeldToTheModulesAndWrittenBack) {
    platform::testing::TempFolder folder;
    const std::string path = folder / "Main.ini";
    // The three sections cover three outcomes: A's 1 is taken as it stands, B's 2 falls to 1
    // because its second module is absent, and C's 7 is out of range and becomes 2.
    support::testing::WriteFileText(path, "[A]\nSkill=1\n[B]\nSkill=2\n[C]\nSkill=7\n");
    support::PainterRegistry registry = ThreePainters(2);
    ReadPainterSkills(registry, support::IniFile(path));
    EXPECT_EQ(registry[0].skill, 1);
    EXPECT_EQ(registry[1].skill, 1) << "B has only its .ka1";
    EXPECT_EQ(registry[2].skill, 2);
    registry.SetSkill(0, 2);
    support::IniFile ini(path);
    EXPECT_TRUE(WritePainterSkills(registry, ini));
    // A new IniFile is opened on the path for the check, so the value comes from the written file
    // and not from the object that wrote it. C's stored 7 has been replaced by the 2 that was in
    // force.
    EXPECT_EQ(support::IniFile(path).GetInt("A", "Skill", 0), 2);
    EXPECT_EQ(support::IniFile(path).GetInt("C", "Skill", 0), 2);
}

// In the expected menus the first and third flags follow the skill in force. The second and fourth
// are true just for the generation that could be switched to, so both are false when a painter has
// a single module.
TEST(ProfileChoice, TheSkillMenuFollowsTheSkillAndTheInstalledModules) {
    struct Case {
        const char* what;
        int painter, skill;
        SkillMenuState menu;
    };
    const Case cases[] = {
        {"both, high skill", 0, 2, {false, true, true, false}},
        {"both, previous skill", 0, 1, {true, false, false, true}},
        {"only the .ka1: nothing to choose", 1, 1, {true, false, false, false}},
        {"only the .ka2: nothing to choose", 2, 2, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        // The registry is built anew for each case, because SetSkill changes it and one painter's
        // skill would otherwise carry over into the next case.
        support::PainterRegistry registry = ThreePainters(2);
        registry.SetSkill(c.painter, c.skill);
        int current = c.painter;
        const ProfileChoice choice(registry, current);
        EXPECT_EQ(choice.SkillMenu(), c.menu) << c.what;
        EXPECT_EQ(choice.ShowsBadge(), c.skill == 2) << c.what;
    }
}

// The choice works directly on the caller's registry and current index, so changes show at once
// and Restore must undo them. Here painters 0 and 2 both go from skill 2 to 1 and the index moves
// from 0 to 2; Restore has to bring back the index and both skills, not merely those of the
// painter shown last.
TEST(ProfileChoice, CancelPutsBackThePainterAndEverySkill) {
    support::PainterRegistry registry = ThreePainters(2);
    int current = 0;
    ProfileChoice choice(registry, current);
    choice.SetSkill(1);
    // Select answers true only when the painter changes: the current index, one past the end (3 of
    // three painters) and -1 are all refused.
    EXPECT_FALSE(choice.Select(0)) << "already current";
    EXPECT_FALSE(choice.Select(3));
    EXPECT_FALSE(choice.Select(-1));
    EXPECT_TRUE(choice.Select(2));
    EXPECT_EQ(current, 2) << "the application's current painter follows the list";
    choice.SetSkill(1);
    choice.Restore();
    EXPECT_EQ(current, 0);
    EXPECT_EQ(registry[0].skill, 2);
    EXPECT_EQ(registry[2].skill, 2);
}

TEST(ProfileChoice, PaintKeepsTheChoiceAndWritesEverySkill) {
    platform::testing::TempFolder folder;
    support::PainterRegistry registry = ThreePainters(2);
    int current = 1;
    ProfileChoice choice(registry, current);
    choice.Select(0);
    choice.SetSkill(1);
    support::IniFile ini(folder / "Main.ini");
    // Keep writes the painters that were not touched as well: B was current at the start and was
    // left at 2, yet its skill is in the file too.
    EXPECT_TRUE(choice.Keep(ini));
    EXPECT_EQ(current, 0);
    EXPECT_EQ(support::IniFile(folder / "Main.ini").GetInt("A", "Skill", 0), 1);
    EXPECT_EQ(support::IniFile(folder / "Main.ini").GetInt("B", "Skill", 0), 2);
}

TEST(ProfileChoice, AnIndexOutsideTheRegistryShowsNothing) {
    support::PainterRegistry registry = ThreePainters(2);
    // An index past the three painters is a state the class must bear. Nothing is shown, the menu
    // is the default one with no badge, and SetSkill must return without reaching into the
    // registry.
    int current = 5;
    ProfileChoice choice(registry, current);
    EXPECT_EQ(choice.Shown(), nullptr);
    EXPECT_EQ(choice.SkillMenu(), SkillMenuState{});
    choice.SetSkill(1);  // nothing to set
    EXPECT_FALSE(choice.ShowsBadge());
}

TEST(ProfileChoice, TwoSlashesGiveThreeLinesAndThePortraitSitsInTheProgramFolder) {
    // Each slash in the description becomes a line break.
    EXPECT_EQ(DescriptionLines("Ink/Pen/Paper"), "Ink\nPen\nPaper");
    support::PainterRegistry registry = ThreePainters(2);
    EXPECT_EQ(PortraitPath("/prog", registry[1]), "/prog/B.act");
}

}  // namespace
}  // namespace canvora::launcher
