// Every shipped ACT picture (the user interface's compiled pictures and the
// painters' portraits) stays well under the rendering's work budget at any
// size a window may draw it, HiDPI screens included: a picture refused for
// its cost would leave its window blank. Buttons, badges and portraits are
// drawn a few hundred pixels wide; the scenes fill a window up to a screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "act/renderer/act_renderer.h"
#include "imaging/image.h"

namespace {

std::vector<std::filesystem::path> ShippedPictures() {
    std::vector<std::filesystem::path> pictures;
    for (const char* folder : {UI_PICTURES_DIR, CANVORA_PROGRAM_DIR})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().extension() == ".act") pictures.push_back(entry.path());
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// The scenes and the ground, which windows draw at their own size.
bool IsScene(const std::filesystem::path& picture) {
    const std::string folder = picture.parent_path().filename().string();
    return folder == "scenes" || folder == "ground";
}

TEST(UiPicturesBudget, EveryShippedPictureStaysWellUnderTheBudgetAtEverySize) {
    const std::vector<std::filesystem::path> pictures = ShippedPictures();
    ASSERT_GE(pictures.size(), 40u);
    // Square and wide targets, from a button to a scene on a large HiDPI
    // screen; beyond 1600 x 1000 only the scenes.
    const std::vector<std::pair<int, int>> sizes = {{32, 32}, {200, 200}, {512, 512}, {1024, 1024},
                                                    {1600, 1000}, {2048, 2048}, {3200, 2000}, {4096, 4096}};
    for (const auto& [width, height] : sizes) {
        Image target(VMEM_VIRTUAL);
        ASSERT_TRUE(target.Create(width, height, 24));
        for (const std::filesystem::path& path : pictures) {
            if (std::int64_t{width} * height > 1600 * 1000 && !IsScene(path)) continue;
            SCOPED_TRACE(path.filename().string() + " at " + std::to_string(width) + " x " + std::to_string(height));
            std::ifstream file(path, std::ios::binary);
            canvora::act::ActRenderer renderer;
            ASSERT_EQ(renderer.Read(file), 1);
            renderer.ApplyHeader();
            // The windows draw at shift 2; the pictures' own shifts are at most that.
            renderer.SetQuality(-1, 2, -1);
            const canvora::act::RenderCost cost = renderer.RenderingCost(&target, {0, 0, width, height});
            ASSERT_GT(cost.budget, 0);
            EXPECT_LT(cost.work, cost.budget / 2) << double(cost.work) / double(cost.budget) << " of the budget";
        }
    }
}

}  // namespace
