// The painter menu step over the catalogue, and the painter list of the
// Paint menu and the view's pop-up menu built from their fresh form.
#include <gtest/gtest.h>

#include "launcher/core/painter_menu.h"
#include "support/settings/painter_registry.h"

namespace canvora::launcher {
namespace {

using Files = std::vector<std::pair<std::string, support::PainterDescription>>;

// The caption differs from the name because a menu text shows both, as in "Simmo
// caption\t<Simmo>"; equal strings would hide a swap.
support::PainterDescription Described(int id, const std::string& name) {
    support::PainterDescription d;
    d.id = id;
    d.name = name;
    d.caption = name + " caption";
    d.sample = name + ".jpg";
    return d;
}

TEST(PainterMenu, BuildsOnceAndTheSecondBuildChangesNothing) {
    support::PainterRegistry r;
    r.Build("/prog", Files{{"a.kai", Described(1, "Simmo")}, {"b.kai", Described(2, "Brisa")}});
    std::vector<MenuItem> menu{{100, "Open", false}, {kPainterMenuPlaceholder, "(painters)", false}};
    // The menu has room for every painter the registry can hold, between two entries that are not
    // painters. With two painters, the build must drop the placeholder and the 30 unused entries
    // and leave "Open" and "Close" alone.
    for (int i = 0; i < support::kMaxPainters; ++i) menu.push_back({kFirstPainterCommand + i, "", false});
    menu.push_back({200, "Close", false});

    const std::vector<MenuItem> built = BuildPainterMenu(menu, r, 1);
    const std::vector<MenuItem> expected{{100, "Open", false},
                                         {kFirstPainterCommand, "Simmo caption\t<Simmo>", false},
                                         {kFirstPainterCommand + 1, "Brisa caption\t<Brisa>", true},
                                         {200, "Close", false}};
    EXPECT_EQ(built, expected);
    // This build asks for painter 0, yet the mark stays on painter 1, because a menu without its
    // placeholder is returned untouched. To move the mark through BuildPainterMenu, start again
    // from a menu that still has the placeholder.
    EXPECT_EQ(BuildPainterMenu(built, r, 0), built) << "no placeholder: built before";

    // The per-item step itself is stable too (the view's pop-up runs it each time).
    for (const MenuItem& item : built) {
        const auto again = PainterMenuItem(item, r, 1);
        // An item comes back when it should be shown, including those that belong to no painter,
        // and no value means it is to be left out.
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(*again, item);
    }
    // The third painter's command, while the registry holds two: the entry has nobody to stand for
    // and is dropped.
    EXPECT_FALSE(PainterMenuItem({kFirstPainterCommand + 2, "", false}, r, 0).has_value());

    support::PainterRegistry empty;
    EXPECT_EQ(BuildPainterMenu(menu, empty, 0),
              (std::vector<MenuItem>{{100, "Open", false}, {200, "Close", false}}));
}

// The Paint menu's list and the view's pop-up, from their fresh form.
support::PainterRegistry Painters(int count) {
    std::vector<std::pair<std::string, support::PainterDescription>> files;
    for (int i = 0; i < count; ++i) {
        support::PainterDescription d;
        // IDs rise with i, so index i holds painter i + 1 even though "P10.kai" sorts before
        // "P2.kai" by name. The loops below count on that.
        d.id = i + 1;
        d.name = "P" + std::to_string(i + 1);
        d.caption = "Caption " + std::to_string(i + 1);
        d.sample = d.name + ".jpg";
        files.push_back({d.name + ".kai", d});
    }
    support::PainterRegistry registry;
    registry.Build("/prog", files);
    return registry;
}

TEST(PainterMenu, SixteenPaintersLeaveEntries17To32Out) {
    const std::vector<MenuItem> built = BuildPainterMenu(FreshPainterMenu(), Painters(16), 3);
    ASSERT_EQ(built.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(built[i].command, kFirstPainterCommand + i);
        // The chosen painter is a zero-based index, so 3 marks the fourth entry and no other.
        EXPECT_EQ(built[i].checked, i == 3) << i;
        // PainterOfCommand undoes the numbering: the command minus kFirstPainterCommand is the
        // registry index.
        EXPECT_EQ(PainterOfCommand(built[i].command), i);
    }
    EXPECT_EQ(built[0].text, "Caption 1\t<P1>");
    EXPECT_TRUE(BuildPainterMenu(FreshPainterMenu(), Painters(0), 0).empty());
    // A full registry uses all 32 entries, so just the placeholder goes.
    EXPECT_EQ(BuildPainterMenu(FreshPainterMenu(), Painters(32), 0).size(), 32u);
}

TEST(PainterMenu, OnlyPainterCommandsNameAPainter) {
    EXPECT_EQ(PainterOfCommand(kPainterMenuPlaceholder), -1);
    EXPECT_EQ(PainterOfCommand(kFirstPainterCommand + 31), 31);
    // The painter commands are 32 numbers in a row, and the one right after them belongs to
    // nobody. The placeholder gives -1 as well, so callers must test for it before indexing the
    // registry.
    EXPECT_EQ(PainterOfCommand(kFirstPainterCommand + 32), -1);
    // One placeholder and 32 entries. The entries' first texts are numbered from 1, so the last,
    // at index 32, is AGENT32.
    EXPECT_EQ(FreshPainterMenu().size(), 33u);
    EXPECT_EQ(FreshPainterMenu()[32].text, "AGENT32");
}

}  // namespace
}  // namespace canvora::launcher
