// The painter registry's order, refusals and module bits, and the painter
// menu step.
#include <gtest/gtest.h>

#include <set>

#include "launcher/core/painter_menu.h"
#include "launcher/core/painter_registry.h"
#include "platform/message_recorder.h"
#include "support/debug_message.h"

namespace canvora::launcher {
namespace {

using Files = std::vector<std::pair<std::string, PainterDescription>>;

PainterDescription Described(int id, const std::string& name) {
    PainterDescription d;
    d.id = id;
    d.name = name;
    d.caption = name + " caption";
    d.sample = name + ".jpg";
    return d;
}

// Lists the names in registry order, so one comparison checks both which painters were kept and
// how they were sorted.
std::vector<std::string> Names(const PainterRegistry& r) {
    std::vector<std::string> names;
    for (int i = 0; i < r.Count(); ++i) names.push_back(r[i].name);
    return names;
}

TEST(PainterRegistry, SortsByIdWithTiesInFileNameOrder) {
    PainterRegistry r;
    // Listed in any order: the files are taken by name, so a.kai, b.kai, c.kai.
    r.Build("/prog", Files{{"c.kai", Described(3, "C")}, {"a.kai", Described(5, "A")}, {"b.kai", Described(3, "B")}});
    // B and C share ID 3. C was listed first, but b.kai comes before c.kai, so B leads; A has the
    // highest ID and goes last though its file is first by name.
    EXPECT_EQ(Names(r), (std::vector<std::string>{"B", "C", "A"}));

    // Missing IDs (99) after every lower one, in file order; IDs of 100 and
    // more are placed too, after all others.
    PainterDescription unnumbered = Described(0, "N1");
    // Described took 0 as the ID; this puts in the value a description has when its file gives
    // none. Two such painters, listed as n2 before n1, show that the file name decides between
    // them.
    unnumbered.id = kUnnumberedPainterId;
    PainterDescription unnumbered2 = unnumbered;
    unnumbered2.name = "N2";
    // A second Build on the same registry replaces the first list: none of A, B and C remains.
    r.Build("/prog", Files{{"z.kai", Described(150, "Big")},
                           {"n2.kai", unnumbered2},
                           {"m.kai", Described(98, "M")},
                           {"n1.kai", unnumbered},
                           {"k.kai", Described(100, "Hundred")}});
    EXPECT_EQ(Names(r), (std::vector<std::string>{"M", "N1", "N2", "Hundred", "Big"}));
    // The base path stops before the digit; the module files add 1 or 2 to it, as in Both.ka1 and
    // Both.ka2.
    EXPECT_EQ(r[0].moduleBasePath, "/prog/M.ka");
    EXPECT_EQ(r[0].samplePath, "/prog/M.jpg");
}

TEST(PainterRegistry, HoldsThirtyTwoPaintersAndNeverAnIndexOfMinusOne) {
    Files files;
    for (int i = 0; i < 33; ++i) {
        char name[16];
        // Two digits with a leading zero make the order by name the same as the order by number,
        // so it is certain that p32.kai is the file left out.
        std::snprintf(name, sizeof name, "p%02d", i);
        // IDs fall as the names rise: p31 has 9 and p32 has 8. If the list were sorted by ID
        // before it is cut to 32, p32 would come first, so this tells the two orders of work
        // apart.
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
    // With no painters the clamped index is 0, which still names no painter. Callers have to look
    // at Count() before they use it.
    EXPECT_EQ(empty.ClampIndex(0), 0);
    EXPECT_EQ(empty.ClampIndex(-1), 0);
    EXPECT_EQ(empty.ClampIndex(5), 0);
}

TEST(PainterRegistry, RefusesNamesThatLeaveTheProgramFolder) {
    // Refused files are reported as debug messages, so these must be on, and the recorder in
    // place, before Build runs.
    canvora::support::SetDebugMessages(true);
    canvora::platform::MessageRecorder recorder;
    const char* bad[] = {"../x", "a/b", "a\\b", "/etc/passwd", "..", "", "x..y"};
    Files files{{"good.kai", Described(1, "Good")}};
    // The counter moves twice in each round, so the files are n0, s1, n2, s3 and so on, with no
    // name used twice. Seven bad names make 14 files, 15 with the good one, which stays below the
    // limit of 32; any file missing from the result was therefore refused.
    int i = 0;
    for (const char* name : bad) {
        files.push_back({"n" + std::to_string(i++) + ".kai", Described(2, name)});
        PainterDescription sample = Described(3, "Fine" + std::to_string(i));
        // The second file has a good name and a bad sample, which shows that the sample is checked
        // by itself.
        sample.sample = name;
        files.push_back({"s" + std::to_string(i++) + ".kai", sample});
    }
    PainterRegistry r;
    r.Build("/prog", files);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"Good"}));
    EXPECT_EQ(recorder.Messages().size(), 2 * std::size(bad)) << "one debug line per refused file";
    // Two dots in a row are refused even inside a name, as in "x..y", while single dots are fine.
    // An empty name is refused too.
    for (const char* name : bad) EXPECT_FALSE(IsPlainFileName(name)) << name;
    EXPECT_TRUE(IsPlainFileName("Simmo"));
    EXPECT_TRUE(IsPlainFileName("Simmo.Sample.jpg"));
}

TEST(PainterRegistry, ModuleBitsAndSkills) {
    PainterRegistry r;
    r.Build("/prog", Files{{"a.kai", Described(1, "Both")}, {"b.kai", Described(2, "OldOnly")},
                           {"c.kai", Described(3, "None")}});
    // These paths stand in for the disk: ReadModules gets its file test and its skill lookup as
    // functions, so no module has to exist.
    const std::set<std::string> modules = {"/prog/Both.ka1", "/prog/Both.ka2", "/prog/OldOnly.ka1"};
    r.ReadModules([&](const std::string& path) { return modules.count(path) > 0; },
                  [](const std::string& name) { return name == "OldOnly" ? 1 : kDefaultSkill; });
    // Each module found adds its own bit, so a painter with both has the two combined and one with
    // neither has 0.
    EXPECT_EQ(r[0].presence, kSkill1Module | kSkill2Module);
    EXPECT_EQ(r[1].presence, kSkill1Module) << "the .ka2 is missing, the .ka1 present";
    EXPECT_EQ(r[2].presence, 0);
    // The skill comes from the lookup by painter name, apart from the modules found; the others
    // get kDefaultSkill, which is 2.
    EXPECT_EQ(r[1].skill, 1);
    EXPECT_EQ(r[0].skill, 2);
    // The IDs come in registry order, one for each index.
    EXPECT_EQ(r.Ids(), (std::vector<int>{1, 2, 3}));
}

TEST(PainterMenu, BuildsOnceAndTheSecondBuildChangesNothing) {
    PainterRegistry r;
    r.Build("/prog", Files{{"a.kai", Described(1, "Simmo")}, {"b.kai", Described(2, "Brisa")}});
    std::vector<MenuItem> menu{{100, "Open", false}, {kPainterMenuPlaceholder, "(painters)", false}};
    for (int i = 0; i < kMaxPainters; ++i) menu.push_back({kFirstPainterCommand + i, "", false});
    menu.push_back({200, "Close", false});

    // The last argument is the index of the painter to mark, so 1 checks Brisa, the second by ID.
    const std::vector<MenuItem> built = BuildPainterMenu(menu, r, 1);
    const std::vector<MenuItem> expected{{100, "Open", false},
                                         {kFirstPainterCommand, "Simmo caption\t<Simmo>", false},
                                         {kFirstPainterCommand + 1, "Brisa caption\t<Brisa>", true},
                                         {200, "Close", false}};
    EXPECT_EQ(built, expected);
    // Asking for painter 0 here does not move the mark from Brisa, since the missing placeholder
    // makes the call hand back its input.
    EXPECT_EQ(BuildPainterMenu(built, r, 0), built) << "no placeholder: built before";

    // The per-item step itself is stable too (the view's pop-up runs it each time).
    for (const MenuItem& item : built) {
        // The same registry and index as in the build are passed, so each text and mark must come
        // out as it went in; "Open" and "Close" pass through unchanged.
        const auto again = PainterMenuItem(item, r, 1);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(*again, item);
    }
    // Index 2 is past the two painters in the registry, so the entry is dropped instead of shown
    // with an empty text.
    EXPECT_FALSE(PainterMenuItem({kFirstPainterCommand + 2, "", false}, r, 0).has_value());

    PainterRegistry empty;
    // Without painters the placeholder and all 32 entries go, and the rest of the menu keeps its
    // order.
    EXPECT_EQ(BuildPainterMenu(menu, empty, 0),
              (std::vector<MenuItem>{{100, "Open", false}, {200, "Close", false}}));
}

}  // namespace
}  // namespace canvora::launcher
