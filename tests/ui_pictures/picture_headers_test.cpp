// What every user-interface picture's header and texture blocks promise: a
// shift of 1 or 2 (smooth edges a caller can afford; the buttons override it
// where they must), and a fixed seed for every noise generator it switches
// on, so a rendering never depends on the clock and faces cached on disk
// stay valid.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "act/format/act_fault.h"
#include "act/format/act_picture.h"

namespace {

namespace fs = std::filesystem;

// The compiled pictures of every family and the portraits in the program folder.
std::vector<fs::path> ShippedPictures() {
    std::vector<fs::path> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(UI_PICTURES_DIR))
        if (entry.path().extension() == ".act") pictures.push_back(entry.path());
    for (const auto& entry : fs::directory_iterator(CANVORA_PROGRAM_DIR))
        if (entry.path().extension() == ".act") pictures.push_back(entry.path());
    return pictures;
}

}  // namespace

TEST(UiPictureHeaders, EveryPictureHasAModestShiftAndFixedNoiseSeeds) {
    const std::vector<fs::path> pictures = ShippedPictures();
    ASSERT_GE(pictures.size(), 9u + 13u + 1u + 4u + 16u + 2u) << "every family compiled";
    for (const fs::path& path : pictures) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream file(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
        canvora::act::ActPicture picture;
        try {
            picture = canvora::act::DecodeActPicture(bytes);
        } catch (const canvora::act::ActFormatError& e) {
            ADD_FAILURE() << "refused: " << canvora::act::DescribeFault(e.fault);
            continue;
        }
        EXPECT_GE(picture.header.shift, 1);
        EXPECT_LE(picture.header.shift, 2);
        for (const canvora::act::ActRecord& record : picture.body.records) {
            if (!record.texture || record.texture->version != 1) continue;
            const canvora::act::ActTextureSetup setup = canvora::act::DecodeTextureSetup(record.texture->data);
            for (std::size_t g = 0; g < setup.amount.size(); ++g) {
                if (setup.amount[g] > 0) {
                    EXPECT_NE(setup.seed[g], 0) << "generator " << g << " would take the clock's seed";
                }
            }
        }
    }
}
