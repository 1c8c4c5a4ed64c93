// The painter menu step over the catalogue.
#include <gtest/gtest.h>

#include "launcher/core/painter_menu.h"
#include "support/settings/painter_registry.h"

namespace canvora::launcher {
namespace {

using Files = std::vector<std::pair<std::string, support::PainterDescription>>;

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
    for (int i = 0; i < support::kMaxPainters; ++i) menu.push_back({kFirstPainterCommand + i, "", false});
    menu.push_back({200, "Close", false});

    const std::vector<MenuItem> built = BuildPainterMenu(menu, r, 1);
    const std::vector<MenuItem> expected{{100, "Open", false},
                                         {kFirstPainterCommand, "Simmo caption\t<Simmo>", false},
                                         {kFirstPainterCommand + 1, "Brisa caption\t<Brisa>", true},
                                         {200, "Close", false}};
    EXPECT_EQ(built, expected);
    EXPECT_EQ(BuildPainterMenu(built, r, 0), built) << "no placeholder: built before";

    // The per-item step itself is stable too (the view's pop-up runs it each time).
    for (const MenuItem& item : built) {
        const auto again = PainterMenuItem(item, r, 1);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(*again, item);
    }
    EXPECT_FALSE(PainterMenuItem({kFirstPainterCommand + 2, "", false}, r, 0).has_value());

    support::PainterRegistry empty;
    EXPECT_EQ(BuildPainterMenu(menu, empty, 0),
              (std::vector<MenuItem>{{100, "Open", false}, {200, "Close", false}}));
}

}  // namespace
}  // namespace canvora::launcher
