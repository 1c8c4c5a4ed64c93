// Two skill-1 modules loaded in one process at once, their runs interleaved:
// each module keeps its own random state and run records, so each paints
// the same bytes every time whatever the other painted between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "tests/all_painters/painter_rows.h"

namespace {

using namespace all_painters;

const PainterRow* FinishedRow(const char* name, int skill) {
    const auto it = std::find_if(kRows.begin(), kRows.end(), [&](const PainterRow& row) {
        return std::strcmp(row.name, name) == 0 && row.skill == skill;
    });
    return it != kRows.end() && it->finished ? &*it : nullptr;
}

TEST(TwoModules, InterleavedRunsOfTwoLoadedModulesRepeatTheirBytes) {
    // A painter of random strokes and one of random borders.
    const PainterRow* first = FinishedRow("Simmo", 1);
    const PainterRow* second = FinishedRow("Nuvar", 1);
    ASSERT_TRUE(first && second) << "both skill-1 modules paint end to end";
    canvora::tests::LoadedPainter a(first->path), b(second->path);
    ASSERT_TRUE(a.Ready());
    ASSERT_TRUE(b.Ready());
    const FixedRun a1 = PaintFixed(a.entry, 1), b1 = PaintFixed(b.entry, 1);
    const FixedRun a2 = PaintFixed(a.entry, 1), b2 = PaintFixed(b.entry, 1);
    ASSERT_EQ(a1.outcome, 1);
    ASSERT_EQ(b1.outcome, 1);
    EXPECT_NE(a1.after, a1.before) << "the first module painted";
    EXPECT_NE(a1.after, b1.after) << "the two modules paint differently";
    EXPECT_EQ(a2.after, a1.after) << first->name << " again, after the other painted";
    EXPECT_EQ(b2.after, b1.after) << second->name << " again, after the other painted";
}

}  // namespace
