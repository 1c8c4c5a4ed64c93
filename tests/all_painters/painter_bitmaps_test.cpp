// Every skill-1 module carries every brush bitmap its steps name: a missing
// one would end a profile painter's run at its pass. Each loads through the
// module's own table at scale 1 and at the largest scale its passes reach
// into a mask with samples.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>

#include "engine1/strokes/brush_engine.h"
#include "painters1/common/brush_steps.h"
#include "platform/resource_table.h"
#include "tests/all_painters/painter_rows.h"

namespace {

using namespace all_painters;
using canvora::painters1::kBrisaBrushes;
using canvora::painters1::kHarlixBrushes;
using canvora::painters1::kKnives;
using canvora::painters1::kSimmoBrushes;

struct Bitmaps {
    std::span<const char* const> names;
    double largestScale;
};

const std::map<std::string, Bitmaps>& StepBitmaps() {
    static const std::map<std::string, Bitmaps> bitmaps = {
        {"Simmo", {kSimmoBrushes.bitmaps, 4}},
        {"Harlix", {kHarlixBrushes.bitmaps, 4}},
        {"Brisa", {kBrisaBrushes.bitmaps, 4}},
        {"Ornaly", {kKnives, 4}},
    };
    return bitmaps;
}

TEST(PainterBitmaps, EveryModuleCarriesTheBitmapsItsStepsName) {
    int checked = 0;
    for (const PainterRow& row : kRows) {
        const auto it = StepBitmaps().find(row.name);
        if (row.skill != 1 || it == StepBitmaps().end()) continue;
        canvora::tests::LoadedPainter painter(row.path);
        ASSERT_TRUE(painter.Ready()) << row.path;
        const auto lookup =
            painter.module.Function<canvora::platform::ResourceLookup>(canvora::platform::kResourceLookupName);
        ASSERT_NE(lookup, nullptr) << row.path;
        for (const char* name : it->second.names) {
            for (const double scale : {1.0, it->second.largestScale}) {
                canvora::engine1::BrushEngine engine(nullptr, nullptr, nullptr, nullptr);
                ASSERT_EQ(engine.LoadBrush(lookup, name, 0.9, scale, 1), 1) << row.name << " " << name;
                EXPECT_GT(engine.MaskPixels(), 0) << row.name << " " << name << " at " << scale;
            }
        }
        EXPECT_TRUE(painter.boxes.Messages().empty()) << row.name;
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(StepBitmaps().size())) << "a painter of the table was not built";
}

}  // namespace
